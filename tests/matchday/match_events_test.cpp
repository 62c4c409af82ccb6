/*
 * Follows match events from the moment they are posted to the lines, sounds, reports and files
 * they end in. A MATCH_EVENT_HANDLER takes each posted event into a ring of twelve slots, may
 * merge it with the one before, and copies important stretches to a log. next_line() then hands
 * out what the commentary mode lets through, and show_line() turns it into text, time and sound.
 * Logs are saved to event files and found again through an EVENT_LOG_REF. Event ids are 8000 plus
 * the number in the events file, so 8140 is "=140". The last fixture checks how players are named.
 */
#include "code/matchday/match_events.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/os.h"
#include "code/match/match_engine.h"
#include "code/matchday/match_event_config.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"
#include "tests/match/match_world.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"
#include "tools/langtool/ldb_writer.h"

namespace {

// The sounds the commentary asked for, each on a channel of its own that has always ended.
class RECORDING_SOUNDS : public MATCH_SOUND_CALLS {
public:
    // The interface declares this const, so the list it adds to is mutable. Ordinary sounds get
    // channels 0 to 5 from the length of the list, which cannot meet the loop's channel 7.
    int play_sound(int pan, const char* file, bool loop) const override
    {
        played.push_back(std::string(file) + (loop ? " loop" : "") + " pan " + std::to_string(pan));
        return loop ? looping_channel : static_cast<int>(played.size() % 6);
    }
    // A loop plays on; every other sound has ended.
    bool is_playing(int channel) const override { return channel == looping_channel; }
    static constexpr int looping_channel = 7;
    mutable std::vector<std::string> played;
};

// The events of these tests: an ordinary one, an important one, a key one with a context of 3, a key one of
// three parts with a tracked sound, a follow-on one, and one with three report variants.
const char* const test_events =
    "=2,0,0,0,0,0,1,0,0\n>1,600,\nG<P1> runs.\n"
    "=9,1,0,0,0,0,1,0,0\n>1,600,\nGImportant.\n"
    "=140,2,0,0,1,3,0,1,0\n>1,700,cheer1.wav\nGGoal by <P1>!\nR<P1> scored.\n"
    "=10,2,0,0,0,0,1,1,0\n>1,700,whistle1.wav\nGOne|Two|Three\n"
    "=57,1,0,1,0,0,1,0,0\n>1,700,\nGFree kick.\n"
    "=639,1,0,0,0,0,1,0,0\n>1,600,\nGNothing comes of it.\n=640,1,0,0,0,0,1,0,0\n>1,600,\nGOver.\n"
    "=675,1,0,0,0,0,1,0,0\n>1,600,\nGRelief.\n"
    "=24,2,0,0,0,1,1,0,0\n>1,700,\nGHurt.\nRfirst\n>1,700,\nGHurt.\nRsecond\n>1,700,\nGHurt.\nRthird\n";

class MATCH_EVENTS : public ::testing::Test {
protected:
    // The language has to be loaded before read_config(), which picks events_eng.cfg by it. The
    // temporary folder also serves as ZEV_TEMP, where the handler puts its event files.
    void SetUp() override
    {
        langtool::LDB_CONTENT content;
        content.version = 1;
        content.languages = {LANGUAGE_ENGLISH};
        std::string error;
        const std::string path = folder_.file("language.ldb");
        ASSERT_TRUE(langtool::write_language_file(path, content, error)) << error;
        setup_language(path.c_str());
        ASSERT_EQ(load_language(LANGUAGE_ENGLISH, 0), 1);
        for (const char* key : {"ZEV_DATA", "ZEV_SOUNDS", "ZEV_TEMP"}) set_folder_override(key, folder_.path().string().c_str());
        std::ofstream(folder_.file("events_eng.cfg"), std::ios::binary) << test_events;
        match_event_table().free_config();
        {
            // Catches the reports for the many events that test_events does not define. The inner
            // block ends the recording, so they do not mix with what a test records itself.
            test_support::RECORDING_REPORTS undefined_events;
            match_event_table().read_config();
        }
        install_service<MATCH_SOUND_CALLS>(&sounds_);
        engine_->period_end = first_half_end;
        // Puts the match in minute 10 of the first half. One follow-on case needs a shot in that
        // same minute.
        engine_->clock = 110;
        // -1 stands for no shot so far.
        engine_->last_shot_minute = -1;
    }
    // The services are reset while sounds_ still exists, because the installed service is a
    // pointer to that member.
    void TearDown() override
    {
        match_event_table().free_config();
        for (const char* key : {"ZEV_DATA", "ZEV_SOUNDS", "ZEV_TEMP"}) set_folder_override(key, nullptr);
        reset_services();
        free_language();
    }

    // Takes the side ahead of the player, while post_event() wants the player first. The defaults
    // give a plain event by player 3 with no second player, -1 standing for none.
    void post(MATCH_EVENT_HANDLER& h, int id, int side, int first = 3, int second = -1, int second_side = -1, int value = 0)
    {
        h.post_event(id, *engine_, first, side, second, second_side, value);
    }
    static std::vector<int> logged_ids(const MATCH_EVENT_HANDLER& h)
    {
        // Just the first log_length entries of the log hold events; the rest of the array must not
        // be read.
        std::vector<int> ids;
        for (int n = 0; n < h.log_length; ++n) ids.push_back(h.log[static_cast<std::size_t>(n)].id);
        return ids;
    }

    test_support::TEMP_FOLDER folder_;
    RECORDING_SOUNDS sounds_;
    // One engine serves a whole test while handlers are made anew for each case, so a test that
    // changes its fields has to set them again for every case that depends on them.
    std::unique_ptr<ZEV_MATCH_ENGINE> engine_ = std::make_unique<ZEV_MATCH_ENGINE>();
};

TEST_F(MATCH_EVENTS, a_thirteenth_unread_event_overwrites_the_first_and_the_reading_starts_after_it)
{
    MATCH_EVENT_HANDLER h;
    // Mode 0 comments on every event posted here, so the lines read can be counted against the
    // slots.
    h.commentary_mode = 0;
    // Twelve posts fill the ring, and the thirteenth goes into slot 0 and leaves write_position at
    // 1. The unread event there is lost, so read_position moves on to 1 as well. The remainder
    // keeps the player number within 0 to 10.
    for (int n = 0; n < 13; ++n) post(h, 8002, 0, n % 11);
    EXPECT_EQ(h.write_position, 1);
    EXPECT_EQ(h.read_position, 1);
    EXPECT_TRUE(h.wrapped);
    const MATCH_EVENT* first = h.next_line();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->first_player, 1);  // the second event posted: the first was overwritten
    int read = 1;
    while (h.next_line()) ++read;
    EXPECT_EQ(read, 12);
}

TEST_F(MATCH_EVENTS, a_context_of_three_logs_the_event_and_the_two_before_it_but_never_a_slot_twice)
{
    MATCH_EVENT_HANDLER h;
    post(h, 8002, 0);
    post(h, 8009, 0);
    // The context of 3 counts the event itself, so the two before it are logged with it, in the
    // order they were posted.
    post(h, 8140, 0);
    EXPECT_EQ(logged_ids(h), (std::vector<int>{8002, 8009, 8140}));
    // The context reaches back over 8009 and the first 8140 again, but both are in the log
    // already, so one entry is added.
    post(h, 8140, 1);
    EXPECT_EQ(logged_ids(h), (std::vector<int>{8002, 8009, 8140, 8140}));
    post(h, 8002, 0);
    // 8002 has no context, so it is not logged by its own post. It got in above because 8140
    // followed it.
    EXPECT_EQ(h.log_length, 4);
}

TEST_F(MATCH_EVENTS, the_mode_decides_which_events_are_commented)
{
    struct CASE {
        int mode;
        int id;
        // Follows from the priority in test_events: 0 for 8002, 1 for 8009 and 2 for 8140. Mode 0
        // takes them all, mode 1 wants 2, and mode 3 is content with 1.
        bool commented;
    } const cases[] = {{0, 8002, true}, {1, 8002, false}, {1, 8009, false}, {1, 8140, true},
                       {3, 8002, false}, {3, 8009, true},  {3, 8140, true},  {2, 8009, false}};
    for (const CASE& c : cases) {
        MATCH_EVENT_HANDLER h;
        h.commentary_mode = static_cast<std::uint8_t>(c.mode);
        post(h, c.id, 0);
        // Read before next_line(), while the line still waits to be fetched.
        EXPECT_EQ(h.pending != 0, c.commented) << "mode " << c.mode << " id " << c.id;
        EXPECT_EQ(h.next_line() != nullptr, c.commented) << "mode " << c.mode << " id " << c.id;
    }
}

TEST_F(MATCH_EVENTS, a_follow_on_sequence_comments_every_event_up_to_the_other_side_and_closes_it)
{
    struct CASE {
        int ending;
        int shot_minute;  // the engine's minute of the last shot (-1 none)
        // An event the handler adds by itself once the sequence is over: 8640 after a plain
        // ending, 8675 if the side that had the sequence shot in this very minute, and 8639 after
        // 8053. 8080 gets none.
        int closer;       // 0 none
        int closer_side;
    } const cases[] = {{8006, -1, 8640, 1}, {8006, 10, 8675, 1}, {8053, -1, 8639, 1}, {8080, -1, 0, 0}};
    for (const CASE& c : cases) {
        MATCH_EVENT_HANDLER h;
        h.commentary_mode = 3;
        engine_->last_shot_minute = static_cast<std::int16_t>(c.shot_minute);
        engine_->last_shot_side = 0;
        // Mode 3 passes over 8002 on its own, as the last post of the loop shows. The follow-on
        // flag of 8057 opens a sequence in which both are told all the same.
        post(h, 8057, 0);
        post(h, 8002, 0);
        post(h, 8002, 0);
        // The ending comes from side 1 and a different player. Its id has no entry in test_events
        // and so uses the default variant, yet the open sequence still hands it out.
        post(h, c.ending, 1, 4);
        std::vector<int> lines;
        std::vector<int> sides;
        while (const MATCH_EVENT* e = h.next_line()) {
            lines.push_back(event_id_of(*e));
            sides.push_back(e->side);
        }
        std::vector<int> expected{8057, 8002, 8002, c.ending};
        if (c.closer) expected.push_back(c.closer);
        EXPECT_EQ(lines, expected) << c.ending;
        if (c.closer) {
            EXPECT_EQ(sides.back(), c.closer_side) << c.ending;
        }
        // The sequence is over: an ordinary event is silent again.
        post(h, 8002, 0);
        EXPECT_EQ(h.next_line(), nullptr) << c.ending;
    }
}

TEST_F(MATCH_EVENTS, added_time_is_told_as_the_periods_last_minute)
{
    struct CASE {
        // Minutes count from 0, so the 45th is 44. A clock of 500 in the first half has run past
        // it and is held there, while 110 is still within the half and gives 10. The other periods
        // are held to 89, 104 and 119.
        int period_end;
        int clock;
        int minute;
    } const cases[] = {{first_half_end, 500, 44}, {first_half_end, 110, 10}, {second_half_end, 1000, 89},
                       {extra_first_half_end, 1200, 104}, {extra_second_half_end, 1400, 119}};
    for (const CASE& c : cases) {
        MATCH_EVENT_HANDLER h;
        engine_->period_end = static_cast<std::int16_t>(c.period_end);
        engine_->clock = static_cast<std::int16_t>(c.clock);
        post(h, 8140, 0);
        // A new handler puts its first event in slot 0.
        EXPECT_EQ(h.queue[0].minute, c.minute) << c.clock;
    }
}

TEST_F(MATCH_EVENTS, a_text_of_three_parts_is_three_lines_with_the_sound_on_the_first)
{
    MATCH_EVENT_HANDLER h;
    MATCH_STATS_BLOCK block = make_stats_block();
    post(h, 8010, 0);
    std::vector<std::string> texts;
    // next_line() returns the one posted event three times, once for each part of "One|Two|Three",
    // and show_line() renders the part whose turn it is.
    while (const MATCH_EVENT* e = h.next_line()) {
        MATCH_LINE_TEXT line;
        h.show_line(e, &block, -1, &line, 690, false, 3);
        texts.push_back(line.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"One", "Two", "Three"}));
    // The crowd loop, then the event's sound once, on the event side's channel.
    EXPECT_EQ(sounds_.played, (std::vector<std::string>{"fxloop2.wav loop pan 2", "whistle1.wav pan 2"}));
}

TEST_F(MATCH_EVENTS, the_speed_scales_the_lines_time_and_the_faster_speeds_play_no_sound)
{
    struct CASE {
        int speed;
        // The variant's 700 scaled by the speed as a percentage: 700 * 90 / 100 = 630 and 700 *
        // 150 / 100 = 1050. A smaller speed number means a shorter line.
        int time;
        bool sound;
    } const cases[] = {{90, 630, false}, {150, 1050, true}, {20, 140, false}, {125, 875, true}};
    for (const CASE& c : cases) {
        // The recorder is shared by all four cases, so the sounds of the last one have to go
        // before counting.
        sounds_.played.clear();
        MATCH_EVENT_HANDLER h;
        h.commentary_speed = static_cast<std::uint8_t>(c.speed);
        MATCH_STATS_BLOCK block = make_stats_block();
        post(h, 8140, 0);
        MATCH_LINE_TEXT line;
        h.show_line(h.next_line(), &block, -1, &line, 690, false, 3);
        EXPECT_EQ(h.display_time, c.time * 700 / 700) << c.speed;
        // The crowd loop starts at any of these speeds and makes up the 1. The second sound is
        // cheer1.wav, which speeds 20 and 90 leave out.
        EXPECT_EQ(sounds_.played.size(), c.sound ? 2u : 1u) << c.speed;
        // Slot 0 holds 1 and the others 0. With that a line shown a moment ago must not count as
        // finished.
        const std::int32_t watching[event_player_slots] = {1};
        EXPECT_FALSE(h.is_line_finished(watching)) << c.speed;
    }
}

TEST_F(MATCH_EVENTS, a_player_token_without_a_first_player_names_nobody)
{
    MATCH_EVENT_HANDLER h;
    MATCH_STATS_BLOCK block = make_stats_block();
    // A first player of -1 leaves <P1> empty, while the words around the token stay as they are.
    post(h, 8140, 0, -1);
    MATCH_LINE_TEXT line;
    h.show_line(h.next_line(), &block, -1, &line, 690, false, 3);
    EXPECT_EQ(line.text, "Goal by !");
    EXPECT_EQ(line.type, 0x1001u);
}

TEST_F(MATCH_EVENTS, a_logged_variant_beyond_the_count_reports_with_the_last_and_a_negative_one_gives_nothing)
{
    MATCH_EVENT_HANDLER h;
    MATCH_STATS_BLOCK block = make_stats_block();
    // Built by hand instead of posted, so that the variant can take values outside the three that
    // event 24 has. Their game texts are alike and their report texts differ, which shows the
    // variant used.
    MATCH_EVENT event{8024, 0, 10, -1, 0, -1, -1, 0, 255};
    std::string text;
    struct CASE {
        int variant;
        const char* report;
    } const cases[] = {{0, "first"}, {1, "second"}, {2, "third"}, {5, "third"}};
    for (const CASE& c : cases) {
        event.variant = static_cast<std::int16_t>(c.variant);
        ASSERT_TRUE(h.get_report_text(event, &block, -1, 0, text)) << c.variant;
        EXPECT_EQ(text, c.report);
        // Each report text has a single part, so asking for part 1 ends the text with false.
        EXPECT_FALSE(h.get_report_text(event, &block, -1, 1, text)) << c.variant;
    }
    // Numbers past the end fall back to the last variant, but a negative one has no variant to
    // fall back to.
    event.variant = -1;
    EXPECT_FALSE(h.get_report_text(event, &block, -1, 0, text));
}

// One row per combination rule: P then N posted; what the queue then holds.
TEST_F(MATCH_EVENTS, each_combination_rule_merges_the_new_event_with_the_one_before)
{
    // The defaults match those of post(), so a row spells out just what its rule depends on.
    struct SIDE_EVENT {
        int id;
        int side = 0;
        int first = 3;
        int second = -1;
        int second_side = -1;
        int value = 0;
    };
    struct CASE {
        const char* rule;
        SIDE_EVENT p;
        SIDE_EVENT n;
        int z;  // ball row: 0 (z -1), 5 (z 0) or 11 (z +1)
        int a;  // possession side
        // More than one outcome means the rule also depends on a draw. Every listed outcome must
        // turn up within the 40 seeds, and nothing else may.
        std::set<std::vector<int>> outcomes;  // the queue's ids after the posts: one or two events
    };
    // A merge takes one of three shapes. The pair can become a single event, as 8004 and 8003
    // become 8511; the new event can change its id, as 8082 after 8044 is stored as 8092; or the
    // earlier one can, as 8062 turns into 8604 before 8080. Rows such as "17 other player" and "40
    // other side" change one condition to show that the plain pair is then kept.
    const CASE cases[] = {
        {"1", {8002}, {8047, 1}, 5, 1, {{8635}}},
        {"2", {8044}, {8082}, 5, 0, {{8044, 8092}}},
        {"3", {8061}, {8006, 1, 4}, 5, 0, {{8061, 8605}}},
        {"4", {8062}, {8080}, 5, 0, {{8604, 8080}}},
        {"5", {8000}, {8080}, 5, 0, {{8603, 8080}}},
        {"6", {8004}, {8003}, 5, 0, {{8511}}},
        {"7", {8041}, {8093}, 5, 0, {{8600}, {8041, 8093}}},
        {"8", {8250}, {8006, 1, 4}, 11, 0, {{8250, 8568}}},
        {"9", {8047}, {8006, 1, 4}, 11, 0, {{8567}}},
        {"10", {8465}, {8006}, 5, 0, {{8512}}},
        {"11", {8463}, {8006}, 5, 0, {{8513}}},
        {"12", {8166}, {8006}, 5, 0, {{8514}}},
        {"13", {8049}, {8006}, 5, 0, {{8006}}},
        {"14", {8510}, {8001}, 5, 0, {{8510}}},
        {"15", {8001}, {8006}, 5, 0, {{8006}}},
        {"16", {8467}, {8080}, 5, 0, {{8080}, {8467, 8080}}},
        {"17", {8007}, {8004}, 5, 0, {{8004}}},
        {"17 other player", {8007}, {8004, 0, 4}, 5, 0, {{8007, 8004}}},
        {"17 tail", {8007}, {8005, 0, 4}, 5, 0, {{8007, 8005}}},
        {"18", {8013}, {8010}, 5, 0, {{8010}, {8013, 8010}}},
        {"19", {8003}, {8093}, 5, 0, {{8003}, {8003, 8093}}},
        {"20", {8034}, {8006}, 5, 0, {{8034}}},
        {"21", {8029}, {8047, 1}, 5, 0, {{8515}}},
        {"22", {8250, 0, 3, 5, 1}, {8006, 1, 5}, 5, 0, {{8250}}},
        {"23", {8032}, {8047, 1}, 5, 0, {{8047}}},
        {"24", {8006}, {8048}, 5, 0, {{8048}}},
        {"25", {8068}, {8053}, 5, 0, {{8516}, {8068, 8053}}},
        {"26", {8069}, {8053}, 5, 0, {{8517}, {8069, 8053}}},
        {"27", {8064}, {8006}, 5, 0, {{8064}}},
        {"28", {8030}, {8006, 0, 4}, 5, 0, {{8519}, {8030, 8006}}},
        {"29", {8520}, {8031}, 5, 0, {{8521}}},
        {"30", {8522}, {8031}, 5, 0, {{8523}}},
        {"31", {8524}, {8031}, 5, 0, {{8525}}},
        {"32", {8250, 0, 3, 5, 0, 5}, {8260, 0, 5, 3, 0, 7}, 5, 0, {{8526}}},
        {"33", {8250, 0, 3, 5, 1, 10}, {8007, 1, 5}, 5, 0, {{8250}, {8250, 8007}}},
        {"34", {8527}, {8082}, 5, 0, {{8527}}},
        {"35", {8050}, {8053}, 5, 0, {{8529}}},
        {"36 (met by rule 5 first: 8093 is one of 8071..8125)", {8000}, {8093}, 5, 0, {{8603, 8093}}},
        {"37", {8225}, {8035, 0, -1}, 5, 0, {{8225, 8531}}},
        {"38", {8021}, {8000}, 5, 0, {{8021, 8530}}},
        {"39", {8467}, {8034, 0, -1}, 5, 0, {{8467, 8531}}},
        {"40", {8250}, {8048}, 5, 0, {{8250, 8535}}},
        {"40 other side", {8250}, {8048, 1}, 5, 0, {{8250, 8048}}},
        {"T1", {8467}, {8320}, 5, 0, {{8467, 8537}}},
        {"T2", {8540}, {8048}, 5, 0, {{8540, 8535}}},
        {"T3", {8048}, {8054, 1}, 5, 0, {{8549}}},
        {"T4", {8528}, {8053}, 5, 0, {{8529}}},
        {"T5", {8012}, {8014}, 5, 0, {{8012, 8553}, {8012, 8014}}},
        {"T6", {8558}, {8004}, 5, 0, {{8558}}},
        {"T7", {8496}, {8006}, 5, 0, {{8496}}},
        {"T8", {8051}, {8007}, 5, 0, {{8051}}},
        {"none", {8002}, {8006}, 5, 0, {{8002, 8006}}},
    };
    for (const CASE& c : cases) {
        std::set<std::vector<int>> seen;
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            // A new handler for every seed, so the pair is alone in the queue and no earlier event
            // can meet a rule.
            MATCH_EVENT_HANDLER h;
            h.post_random.seed(seed * 7919u);
            h.seed_from_match(0, 0, 0, 0);
            // Seeding again after seed_from_match() makes the draws of the two posts depend on
            // this round's seed, whatever that call left behind.
            h.post_random.seed(seed * 7919u);
            // Set for every case, because the engine keeps the row and the possession of the case
            // before.
            engine_->ball_cell_y = static_cast<std::int8_t>(c.z);
            engine_->possession_side = static_cast<std::int8_t>(c.a);
            post(h, c.p.id, c.p.side, c.p.first, c.p.second, c.p.second_side, c.p.value);
            post(h, c.n.id, c.n.side, c.n.first, c.n.second, c.n.second_side, c.n.value);
            std::vector<int> ids;
            // Two posts cannot go round the ring of twelve, so the slots below write_position are
            // exactly what the rules left.
            for (int k = 0; k < h.write_position; ++k) ids.push_back(event_id_of(h.queue[static_cast<std::size_t>(k)]));
            seen.insert(ids);
        }
        EXPECT_EQ(seen, c.outcomes) << "rule " << c.rule;
    }
}

TEST_F(MATCH_EVENTS, a_log_goes_into_the_event_files_and_comes_back_byte_for_byte)
{
    MATCH_EVENT_HANDLER h;
    post(h, 8002, 0);
    post(h, 8009, 1);
    post(h, 8140, 1, 7, 2, 0, 123456);
    ASSERT_EQ(h.log_length, 3);
    EVENT_LOG_REF ref{};
    // The 1 asks for the human file, which is why "human events1.tmp" is read below and the
    // reference has human set.
    ASSERT_TRUE(h.save_event_log(&ref, 1));
    // The first log starts right behind the 12-byte header. The unary plus passes a copy of the
    // field's value, where EXPECT_EQ would otherwise bind a reference to the field itself.
    EXPECT_EQ(+ref.offset, 12);
    EXPECT_EQ(+ref.count, 3);
    EXPECT_EQ(ref.human, 1);
    std::ifstream file(folder_.file("human events1.tmp"), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A header of three 32-bit numbers and 14 bytes for each of the three events: 12 + 42 = 54.
    ASSERT_EQ(bytes.size(), 12u + 3u * 14u);
    EXPECT_EQ(load_le<std::int32_t>(bytes.data()), 1);
    // The serial in the header ties a reference to the file it was made for. A file begun anew has
    // another serial, and old references to it are then refused.
    EXPECT_EQ(load_le<std::int32_t>(bytes.data() + 4), +ref.file_serial);
    EXPECT_EQ(load_le<std::int32_t>(bytes.data() + 8), 1);
    EXPECT_EQ(std::memcmp(bytes.data() + 12, h.log.data(), 3 * 14), 0);
    // Fixes where the value lies in a record: the third one starts at 12 + 28 = 40 and its value 9
    // bytes later, at 49, low byte first.
    EXPECT_EQ(load_le<std::int32_t>(bytes.data() + 12 + 2 * 14 + 9), 123456);

    MATCH_EVENT_HANDLER again;
    // A second handler, so the log can come from nowhere but the file.
    ASSERT_TRUE(again.load_event_log(ref));
    ASSERT_EQ(again.log_length, 3);
    EXPECT_EQ(std::memcmp(again.log.data(), h.log.data(), 3 * 14), 0);
    // Refused: a count over the log's room, an unknown serial, the other kind of file.
    for (EVENT_LOG_REF bad : {EVENT_LOG_REF{12, 701, ref.file_serial, 1}, EVENT_LOG_REF{12, 3, ref.file_serial + 9, 1},
                              EVENT_LOG_REF{12, 3, ref.file_serial, 0}})
        EXPECT_FALSE(again.load_event_log(bad));
}

TEST_F(MATCH_EVENTS, the_2501st_log_goes_to_the_other_file_and_when_both_are_full_the_older_is_made_anew)
{
    MATCH_EVENT_HANDLER h;
    post(h, 8140, 0);
    // Kept apart from ref, which every later save overwrites, so the first log can be asked for
    // again once its file has been replaced.
    EVENT_LOG_REF first{};
    EVENT_LOG_REF ref{};
    // 2,500 logs fill the first file, and the serial stays the same throughout.
    for (int n = 0; n < 2500; ++n) ASSERT_TRUE(h.save_event_log(n == 0 ? &first : &ref, 0));
    EXPECT_EQ(+ref.file_serial, +first.file_serial);
    ASSERT_TRUE(h.save_event_log(&ref, 0));
    EXPECT_NE(+ref.file_serial, +first.file_serial);
    EXPECT_EQ(+ref.offset, 12);
    const EVENT_LOG_REF second = ref;
    // The log saved just above was the second file's first, so 2,499 more fill it. Both files are
    // now full and the first is still readable.
    for (int n = 1; n < 2500; ++n) ASSERT_TRUE(h.save_event_log(&ref, 0));
    EXPECT_EQ(+ref.file_serial, +second.file_serial);
    MATCH_EVENT_HANDLER reader;
    EXPECT_TRUE(reader.load_event_log(first));
    // The 5,001st log has no room in either file, so the one with the lower serial is begun again
    // under a higher one. References into it stop loading, while those into the second file stay
    // good.
    ASSERT_TRUE(h.save_event_log(&ref, 0));
    EXPECT_GT(+ref.file_serial, +second.file_serial);
    EXPECT_EQ(+ref.offset, 12);
    EXPECT_FALSE(reader.load_event_log(first));
    EXPECT_TRUE(reader.load_event_log(second));
    EXPECT_TRUE(reader.load_event_log(ref));
}

TEST_F(MATCH_EVENTS, a_damaged_event_file_is_made_anew_with_a_report)
{
    MATCH_EVENT_HANDLER h;
    post(h, 8140, 0);
    // The first damage is shorter than the 12-byte header; the second is a whole header that
    // starts with 2 where a good one has 1. The lengths are given because the texts contain zero
    // bytes, at which a plain C string would end.
    for (const std::string& damage : {std::string("\x01\x00", 2), std::string("\x02\x00\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00", 12)}) {
        std::ofstream(folder_.file("computer events1.tmp"), std::ios::binary) << damage;
        test_support::RECORDING_REPORTS reports;
        EVENT_LOG_REF ref{};
        // Saving still succeeds: the damaged file costs one report, and the new log can be read
        // back at once.
        ASSERT_TRUE(h.save_event_log(&ref, 0));
        EXPECT_EQ(reports.error_count(), 1u);
        MATCH_EVENT_HANDLER reader;
        EXPECT_TRUE(reader.load_event_log(ref));
        // Both files go, so the second damage meets the same empty start as the first.
        std::remove(folder_.file("computer events1.tmp").c_str());
        std::remove(folder_.file("computer events2.tmp").c_str());
    }
}


// The name commentary gives a player: his short form, or the namesake form when anybody else in either
// squad has the same short form (case counts), and now and then his full name on a short line.
class MATCH_PLAYER_NAMES : public match_test::MATCH_WORLD {
protected:
    // The order matters. The tables must exist before they are filled, and the names must be given
    // before the loop at the end copies them into the block, which is what the naming function is
    // handed.
    void SetUp() override
    {
        MATCH_WORLD::SetUp();
        DATABASE_TABLES& db = database_tables();
        // A name's position in its list is its id, so 1 is John here and Smith below. Position 0
        // is the empty text, which is how a common_name of 0 means the person has none.
        fill(db.first_names, {"", "John", "Peter", "Paul", "Mark"});
        fill(db.second_names, {"", "Smith", "Jones", "Brown", "smith", "Green", "Kerr"});
        fill(db.common_names, {"", "Pele"});
        add_two_squads_of_sixteen();
        // Everybody a Kerr but for these.
        for (STAFF& person : db.staff.records) person.first_name = 4, person.second_name = 6, person.common_name = 0;
        name(home(0), 1, 1);   // John Smith, home
        name(away(15), 2, 1);  // Peter Smith, away: the home John's namesake across the squads
        name(home(1), 3, 2);   // Paul Jones, alone
        name(home(2), 1, 3);   // John Brown and Mark Brown in one squad
        name(home(3), 4, 3);
        name(away(0), 3, 4);   // Paul smith: another case, no namesake
        name(away(1), 2, 5);   // Peter Green, with Pele's common name
        db.staff.records[static_cast<std::size_t>(away(1))].common_name = 1;
        name(away(2), 3, 5);   // Paul Green: "Pele" is not "Green"
        block = make_stats_block();
        block.home_id = 0;
        block.away_id = 1;
        for (int side = 0; side < 2; ++side)
            for (int line = 0; line < 16; ++line) {
                const STAFF& person = db.staff.records[static_cast<std::size_t>(side == 0 ? home(line) : away(line))];
                MATCH_PLAYER_LINE& row = block.teams[side].lines[line];
                row.person = person.id;
                row.first_name = person.first_name;
                row.second_name = person.second_name;
                row.common_name = person.common_name;
            }
    }
    // Ids count up from 0 with the position, so a name can be reached by using its id as the
    // index.
    static void fill(RECORD_TABLE<PERSON_NAME>& table, std::initializer_list<const char*> texts)
    {
        table.allocate(static_cast<std::int32_t>(texts.size()), static_cast<std::int32_t>(texts.size()));
        std::int32_t id = 0;
        for (const char* text : texts) {
            PERSON_NAME& row = table.records[static_cast<std::size_t>(id)];
            test_support::set_text(row.text, text);
            row.id = id++;
            row.nation_id = -1;
            row.weight = 1;
        }
    }
    // The persons of the two squads in the order they were added (home 0-15, then away 0-15).
    static std::int32_t home(int n) { return n; }
    // The away squad follows the sixteen home players, so away(15) is person 31.
    static std::int32_t away(int n) { return 16 + n; }
    static void name(std::int32_t person, std::int32_t first, std::int32_t second)
    {
        STAFF& record = database_tables().staff.records[static_cast<std::size_t>(person)];
        record.first_name = first;
        record.second_name = second;
    }
    MATCH_STATS_BLOCK block;
};

TEST_F(MATCH_PLAYER_NAMES, two_players_named_alike_in_the_two_squads_are_both_named_in_the_namesake_form)
{
    struct CASE {
        // Side first and line second, the other way round from the call below.
        int side, line;
        const char* named;
    } const cases[] = {
        {0, 0, "John Smith"}, {1, 15, "Peter Smith"},  // alike across the squads, the away one the last of his
        {0, 2, "John Brown"}, {0, 3, "Mark Brown"},    // alike in one squad
        {0, 1, "Jones"},      {1, 0, "smith"},         // nobody alike; another case is another name
        {1, 1, "Pele"},       {1, 2, "Green"},         // a common name stands for the short form
        {0, 4, "Mark Kerr"},                           // everybody else's
    };
    for (const CASE& c : cases)
        EXPECT_EQ(get_match_player_name(&block, c.line, c.side, false, 1, nullptr), c.named) << c.side << " " << c.line;
    // The namesake form is the caller's; a line or side outside the block, or an empty line, names nobody.
    EXPECT_EQ(get_match_player_name(&block, 0, 0, false, 2, nullptr), "J.Smith");
    // A person of -1 makes the line an empty one.
    block.teams[0].lines[5].person = -1;
    // One empty line, then a line of -1 and sides of 2 and -1, which lie outside the block.
    for (const auto& [line, side] : {std::pair{5, 0}, std::pair{-1, 0}, std::pair{0, 2}, std::pair{0, -1}})
        EXPECT_EQ(get_match_player_name(&block, line, side, false, 1, nullptr), "") << line << " " << side;
    // A short line gives the full name about once in five, namesake or not.
    COMMENTARY_RANDOM random;
    // A fixed seed gives the same thousand names on every run, so the bounds below cannot fail by
    // chance.
    random.seed(7);
    int full = 0;
    for (int n = 0; n < 1000; ++n) {
        const std::string named = get_match_player_name(&block, 1, 0, true, 1, &random);
        ASSERT_TRUE(named == "Jones" || named == "Paul Jones") << named;
        full += named == "Paul Jones";
    }
    // One in five of 1,000 is 200, and the bounds leave 50 on either side.
    EXPECT_GT(full, 150);
    EXPECT_LT(full, 250);
}

// Logs saved while the statistics store runs a batch: the event files end byte for byte as when every log is
// saved on its own (the 2,501st going to the other file), with the same references, whether the batch ends
// or the store goes first; a log loads while the batch still holds its file.
TEST_F(MATCH_EVENTS, logs_saved_in_a_batch_make_the_same_files_and_load_while_it_lasts)
{
    MATCH_EVENT_HANDLER h;
    post(h, 8002, 0);
    post(h, 8140, 1, 7, 2, 0, 99);
    const char* const files[] = {"computer events1.tmp", "computer events2.tmp", "human events1.tmp", "human events2.tmp"};
    // The three ways a log can reach its file: written at once, written when the batch ends, or
    // written when the store is destroyed with the batch still open.
    enum class HOW { one_by_one, batch_ended, store_gone };
    const auto run = [&](HOW how) {
        // Each run has to start without event files, or it would add to those of the run before
        // and the bytes could not agree.
        for (const char* name : files) std::remove(folder_.file(name).c_str());
        create_match_stats(nullptr, 8);
        if (how != HOW::one_by_one) get_match_stats()->begin_batch();
        std::vector<char> refs;
        for (int n = 0; n < 2800; ++n) {
            EVENT_LOG_REF ref{};
            // Every tenth log is a human one, which gives 280 of them and 2,520 for the computer.
            // The computer's 2,501st comes at n = 2778 and opens its second file.
            EXPECT_TRUE(h.save_event_log(&ref, n % 10 == 0 ? 1 : 0)) << n;
            refs.insert(refs.end(), reinterpret_cast<const char*>(&ref), reinterpret_cast<const char*>(&ref) + sizeof ref);
            // n = 3 is the computer's third log. n = 2791 is its 2,512th and so the twelfth in the
            // second file.
            if (n == 3 || n == 2791) {  // in the first file, then in the second
                MATCH_EVENT_HANDLER reader;
                EXPECT_TRUE(reader.load_event_log(ref)) << n;
                EXPECT_EQ(std::memcmp(reader.log.data(), h.log.data(), 2 * 14), 0) << n;
            }
        }
        if (how == HOW::batch_ended) {
            EXPECT_EQ(get_match_stats()->end_batch(), 1);
        }
        // The store goes before the files are read, since in the store_gone run the logs of the
        // batch may not be on disk until then.
        destroy_match_stats();
        // Element 0 holds the references and elements 1 to 4 the files in the order listed, so
        // comparing two runs compares everything they produced.
        std::vector<std::vector<char>> bytes{refs};
        for (const char* name : files) {
            std::ifstream file(folder_.file(name), std::ios::binary);
            bytes.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        return bytes;
    };
    test_support::RECORDING_REPORTS reports;
    const std::vector<std::vector<char>> one_by_one = run(HOW::one_by_one);
    // Guards the comparisons below: with nothing behind the header in the second file, the change
    // of files would not have been tried.
    ASSERT_GT(one_by_one[2].size(), 12u);  // the computer's second file began
    EXPECT_EQ(run(HOW::batch_ended), one_by_one);
    EXPECT_EQ(run(HOW::store_gone), one_by_one);
    EXPECT_EQ(reports.error_count(), 0u);
}
}  // namespace
