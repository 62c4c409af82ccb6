// The commentary as it ships: every events file of data/ read in each language that reads it, every text
// rendered, every sound it names made by soundgen; and a match played with its lines read is the match
// played without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/os.h"
#include "base/random.h"
#include "code/match/match_engine.h"
#include "code/matchday/match_event_config.h"
#include "code/matchday/match_events.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/fixtures.h"
#include "tests/match/default_world_sides.h"
#include "tests/support/recording_reports.h"
#include "tools/langtool/ldb_writer.h"
#include "tools/soundgen/soundgen.h"

namespace {

// Prepares a language file with three languages and no texts of its own, and points the data
// folder at the source tree. The temporary folder is a member, so the file exists for as long as
// the test runs.
class SHIPPED_COMMENTARY : public ::testing::Test {
protected:
    void SetUp() override
    {
        langtool::LDB_CONTENT content;
        content.version = 1;
        content.languages = {LANGUAGE_ENGLISH, LANGUAGE_ENGLISH_US, LANGUAGE_POLISH};
        std::string error;
        const std::string path = folder_.file("language.ldb");
        ASSERT_TRUE(langtool::write_language_file(path, content, error)) << error;
        setup_language(path.c_str());
        set_folder_override("ZEV_DATA", (std::string(TACTIVO_SOURCE_DIR) + "/data").c_str());
        // Drops any event table read earlier, so that the next reading takes place with the folder
        // set above.
        match_event_table().free_config();
    }
    void TearDown() override
    {
        // The table is freed along with the folder setting, so a later test does not go on with
        // the shipped events.
        match_event_table().free_config();
        set_folder_override("ZEV_DATA", nullptr);
        free_language();
    }
    test_support::TEMP_FOLDER folder_;
};

TEST_F(SHIPPED_COMMENTARY, every_events_file_reads_and_renders_without_a_report_in_each_language_that_reads_it)
{
    const std::set<std::string> sounds(soundgen::sound_names().begin(), soundgen::sound_names().end());
    // One known name shows that the list is filled and that its names carry the file extension,
    // the form in which the variants' sounds are looked up below.
    EXPECT_TRUE(sounds.count("fxloop2.wav"));
    for (const LANGUAGE_ID language : {LANGUAGE_ENGLISH, LANGUAGE_ENGLISH_US, LANGUAGE_POLISH}) {
        ASSERT_EQ(load_language(language, 0), 1);
        // Created anew for each language, so the error counts start from 0 and a report can be
        // traced to the language that caused it.
        test_support::RECORDING_REPORTS reports;
        match_event_table().read_config();
        EXPECT_EQ(reports.error_count(), 0u) << "language " << language;
        // Sample values for what a text can ask for. Each is non-empty, so an empty line further
        // down comes from the text and not from these values.
        EVENT_TEXT_VALUES values;
        values.competition = "League";
        values.final_name = "League Final";
        values.value = 3;
        values.first_player = "Able";
        values.second_player = "Baker";
        values.club = "Home Town";
        values.other_club = "Away Rovers";
        std::set<std::string> named;
        for (int number = 0; number < match_event_count; ++number) {
            const MATCH_EVENT_DEF& def = match_event_table().event(number);
            // This has to stop the test: an event of priority 2 has its first variant read by
            // index further down.
            ASSERT_FALSE(def.variants.empty()) << number;
            EXPECT_GE(def.priority, 0) << number;
            for (const MATCH_EVENT_VARIANT& variant : def.variants) {
                ASSERT_TRUE(variant.game_text) << number;
                // Goes through both forms of a variant. The game text is required by the check
                // above, while a missing report text is simply passed over.
                for (const bool report : {false, true}) {
                    const std::optional<std::string>& text = report ? variant.report_text : variant.game_text;
                    if (!text) continue;
                    values.report = report;
                    // A text can have several parts, and each is rendered alone. One empty part
                    // fails even where the others have words.
                    for (int part = 0; part < count_event_text_parts(*text); ++part) {
                        // Starts from the own-kit look for each part, since the rendering of a
                        // token gets it by reference and what one part leaves there must not reach
                        // the next.
                        EVENT_LINE_LOOK look = EVENT_LINE_LOOK::own_kit;
                        const std::string line = render_event_text_part(
                            *text, part, [&](const EVENT_TEXT_TOKEN& token) { return event_token_text(token, values, look); });
                        EXPECT_FALSE(line.empty()) << number << " part " << part;
                    }
                }
                if (variant.sound[0]) named.insert(variant.sound);
            }
            // Key events have a report line; the events of the statistics block's list are logged.
            if (def.priority == 2) {
                EXPECT_TRUE(def.variants[0].report_text) << number;
            }
            // The table counts events from 0, while the statistics block knows them by id, so the
            // first event's id is added before asking.
            if (block_event_kind(first_match_event + number)) {
                EXPECT_GE(def.context, 1) << number;
            }
        }
        // The first check covered the reading of the file. This one covers the reports raised
        // while the texts were rendered.
        EXPECT_EQ(reports.error_count(), 0u) << "language " << language;
        // Guards the loop below, which would pass without checking anything if no variant named a
        // sound.
        EXPECT_GE(named.size(), 30u);
        for (const std::string& sound : named) EXPECT_TRUE(sounds.count(sound)) << sound;
    }
}

// A match played tick by tick twice from one seed: once with nobody reading its commentary, once as a watched
// match reads it (mode 3, every line rendered). The match, the game's random stream and the log are the same.
class COMMENTARY_AND_MATCH : public match_test::DEFAULT_WORLD_SIDES {
protected:
    void SetUp() override
    {
        // Comes first because the league is then looked up among the clubs that the base class
        // provides.
        DEFAULT_WORLD_SIDES::SetUp();
        league = largest_league(clubs);
        set_folder_override("ZEV_DATA", (std::string(TACTIVO_SOURCE_DIR) + "/data").c_str());
        match_event_table().free_config();
    }
    void TearDown() override
    {
        match_event_table().free_config();
        set_folder_override("ZEV_DATA", nullptr);
        DEFAULT_WORLD_SIDES::TearDown();
    }

    // What is compared between the two runs: the match's outcome, the position in the random
    // stream (cursor and offset), the event log and the events seen. The count of lines is the one
    // value meant to differ.
    struct PLAYED {
        int goals[2] = {};
        int clock = 0;
        int cursor = 0;
        std::int32_t offset = 0;
        int lines = 0;
        std::vector<MATCH_EVENT> log;
        std::array<std::array<std::int32_t, 1000>, 2> seen{};
    };

    // Plays one whole match from a fixed start and returns what it left behind. Both runs take the
    // same path, and read_lines switches on only the commentary.
    PLAYED play(bool read_lines)
    {
        PLAYED played;
        MATCH_FIXTURE fixture;
        fixture.home = clubs[0];
        fixture.away = clubs[1];
        fixture.comp_id = league;
        fixture.comp = database_tables().comps.get(league);
        // The fresh tactics and the fixed seed give both runs the same start. Without them the
        // first match could influence the second through shared state.
        fresh_tactics_store();
        seed_random_numbers(17);
        auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
        MATCH_EVENT_HANDLER handler;
        // A failed setup returns an empty result. The test then fails on its minimum numbers of
        // lines and log entries, so two empty runs are not taken for equal matches.
        if (!engine->setup(&fixture, 0, &handler, 1)) return played;
        if (read_lines) handler.commentary_mode = 3;
        MATCH_STATS_BLOCK block = make_stats_block();
        fill_stats_block(engine.get(), &block, 1);
        MATCH_LINE_TEXT line;
        // The limit ends the loop even if the engine reports neither the end nor an abandonment.
        for (int step = 0; step < 20000; ++step) {
            const int result = engine->step(1);
            // Reads all lines waiting after this step and is skipped altogether in the quiet run.
            // It stands before the check for the end, so the lines of the last step are shown too.
            while (read_lines) {
                const MATCH_EVENT* event = handler.next_line();
                if (!event) break;
                handler.show_line(event, &block, league, &line, 690, false, 3);
                ++played.lines;
            }
            if (result == step_over || result == step_abandoned) break;
        }
        played.goals[0] = engine->team_stats[0].goals;
        played.goals[1] = engine->team_stats[1].goals;
        played.clock = engine->clock;
        played.cursor = get_random_state().cursor;
        played.offset = get_random_state().offset;
        // Only the first log_length entries belong to this match, so only these are copied.
        played.log.assign(handler.log.begin(), handler.log.begin() + handler.log_length);
        played.seen = engine->event_seen;
        return played;
    }

    std::vector<CLUB*> clubs;
    std::int32_t league = -1;
};

TEST_F(COMMENTARY_AND_MATCH, reading_the_lines_changes_neither_the_match_nor_the_games_random_stream)
{
    ASSERT_GE(clubs.size(), 2u);
    test_support::RECORDING_REPORTS reports;
    const PLAYED quiet = play(false);
    const PLAYED watched = play(true);
    // Proves that the second run really rendered its commentary; otherwise the comparisons below
    // would say nothing.
    EXPECT_GT(watched.lines, 50);
    EXPECT_EQ(quiet.goals[0], watched.goals[0]);
    EXPECT_EQ(quiet.goals[1], watched.goals[1]);
    EXPECT_EQ(quiet.clock, watched.clock);
    EXPECT_EQ(quiet.cursor, watched.cursor);
    EXPECT_EQ(quiet.offset, watched.offset);
    EXPECT_EQ(quiet.seen, watched.seen);
    // The loop below indexes both logs by the length of the first, so unequal lengths have to end
    // the test here.
    ASSERT_EQ(quiet.log.size(), watched.log.size());
    EXPECT_GT(quiet.log.size(), 10u);
    // Only the parts shown differ between the logs of the two: the events are the same.
    for (std::size_t n = 0; n < quiet.log.size(); ++n) {
        EXPECT_EQ(+quiet.log[n].id, +watched.log[n].id) << n;
        EXPECT_EQ(+quiet.log[n].variant, +watched.log[n].variant) << n;
        EXPECT_EQ(quiet.log[n].minute, watched.log[n].minute) << n;
    }
}

}  // namespace
