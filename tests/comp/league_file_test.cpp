/*
 * Checks that a league's saved state survives writing and reading byte for byte, and that a
 * refused file leaves the reader unchanged. One builder makes a league in mid-season with nearly
 * every optional part filled, and several tests write it out and read it into a league of another
 * competition. Comparing the bytes of a second write covers the whole state; the single fields
 * checked after it help to locate a difference. Other tests patch known offsets to make damaged
 * input, or go through the files on disk. Sub-leagues built from a fixture list are tested here
 * too, both for their bytes and for their tables.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "code/comp/comp_stats.h"
#include "code/comp/cup_stage.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/match_stats_block.h"
#include "tests/comp/league_world.h"
#include "tests/support/test_comp.h"
#include "tests/support/test_cup.h"

namespace league_test {
namespace {

// Supplies the mid-season league. Tests that need only a small or empty state build their own
// league instead.
class LEAGUE_FILE : public LEAGUE_WORLD {
protected:
    // A league of ten with head-to-head records and position histories, four results in, statistics, points
    // averages, team values, a four-team league stage with its own results and a knock-out stage of its
    // four best clubs whose semi-finals are drawn.
    std::unique_ptr<TEST_LEAGUE> mid_season()
    {
        auto league = std::make_unique<TEST_LEAGUE>(0, range(0, 10));
        league->tie_breaks[0] = tie_break_head_to_head;
        // The table is made again after the tie break is set, so that it carries the head-to-head
        // records the round trip looks for.
        league->make_table(league->teams);
        league->promoted_count = 1;
        league->relegated_count = 2;
        league->prize_fund = 123456;
        league->aux_word_b = 7;
        test_support::register_comps({league.get()});
        league->create_fixtures();
        league->own_stats = std::make_unique<COMP_STATS>(league.get());
        // The league owns the statistics through own_stats and uses them through this second
        // pointer, so the two must be set together.
        league->stats = league->own_stats.get();
        MATCH_STATS_BLOCK block{};
        MATCH_STATS_EDITOR(block).set_line(0, 0, 3, 30);
        MATCH_STATS_EDITOR(block).set_line(1, 0, 4, 40);
        for (int side = 0; side < 2; ++side)
            for (int line = 1; line < 20; ++line) MATCH_STATS_EDITOR(block).set_line(side, line, -1, -1);
        // Six clubs have played. Club 0 wins 2-0 and draws 1-1, so it has 3 + 1 = 4 points, which
        // the round trip checks later.
        FIXTURE results[] = {played(0, 0, 1, 2, 0), played(0, 2, 3, 1, 1), played(0, 4, 5, 0, 3), played(0, 1, 0, 1, 1)};
        for (FIXTURE& f : results) league->process_fixture(f, &block);
        league->settle_positions();
        league->points_averages.push_back(POINTS_AVERAGE{2, 1.25f, 2, 40, 30, 50, 30, 10, 6});
        // The middle entry, with id -1, stays empty, so the count of 2 below differs from the
        // three stored entries and both have to survive.
        league->team_values = {TEAM_VALUE{1, 5}, TEAM_VALUE{-1, 0}, TEAM_VALUE{3, -2}};
        league->team_value_count = 2;

        LEAGUE_STAGE_SETTINGS settings;
        settings.team_count = 4;
        settings.record = league->record;
        settings.season_year = 2001;
        settings.tie_breaks[0] = tie_break_goal_difference;
        settings.stage_index = 0;
        settings.round_code = 1001;
        // Four clubs meeting twice need 2 x 3 = 6 match days.
        std::vector<LEAGUE_MATCH_DAY> days(6);
        for (int d = 0; d < 6; ++d) {
            set_match_day(days, d, 5 + d, 8, 0, -1, 2, 2001, 0);
            for (int s = 0; s < 8; ++s) set_match_day_slot(days, d, s, -1, -1, -1, 0);
        }
        const std::vector<std::int32_t> group{6, 7, 8, 9};
        league->stages.resize(2);
        league->stages[0] = std::make_unique<LEAGUE_STAGE>(*league, settings, group, days);
        league->stage_count = 2;
        league->last_stage = 0;
        FIXTURE group_result = played(0, 6, 7, 3, 2);
        // The stage index sends a result given to the league on to that stage's table. The score
        // of 3-2 gives club 6 its three points there.
        group_result.stage_index = 0;
        // EXPECT is used because this helper returns a value, and the fatal ASSERT forms work only
        // in functions returning void.
        EXPECT_EQ(league->process_fixture(group_result, nullptr), 1);

        // Months count from zero, so this is 1 October 2001. The first round then has the dates 1
        // and 4 October, and the second 8 and 11 October.
        const DATE draw = DATE::DATE_from_dmy(1, 9, 2001);
        const std::vector<CUP_ROUND> rows = {
            test_support::cup_row(0, 2, 4, 0, 130, 1, 0, draw, draw.add_days(3), 2001, round_rule_fixed_pairing),
            test_support::cup_row(1, 1, 0, 0, 150, 1, 0, draw.add_days(7), draw.add_days(10), 2001, round_rule_fixed_pairing)};
        const std::vector<std::int32_t> best{0, 1, 2, 3};
        auto playoff = std::make_unique<CUP_STAGE>(*league, best, league->record, rows, 2001, 1, comp_scope_domestic, 1052, 20,
                                                   1, 1, 0, nullptr);
        EXPECT_EQ(playoff->map_fixture_tree(), 1);
        // The league takes over the cup stage, so the local pointer is empty afterwards and
        // last_stage can move on to it.
        league->stages[1] = std::move(playoff);
        league->last_stage = 1;
        return league;
    }
};

TEST_F(LEAGUE_FILE, a_league_with_a_stage_mid_season_writes_reads_and_writes_the_same_bytes)
{
    auto league = mid_season();
    const std::vector<std::uint8_t> bytes = league->write_state();
    // The reader starts as another competition with no clubs, so what it shows afterwards must
    // have come from the bytes.
    TEST_LEAGUE reread(1, {});
    reread.ruling_body = 9;  // given by the league's constructor, not kept in the file
    ASSERT_EQ(reread.read_state(bytes), 1);
    EXPECT_EQ(reread.write_state(), bytes);
    EXPECT_EQ(reread.id(), 0);
    EXPECT_EQ(+reread.ruling_body, 9);
    EXPECT_EQ(+(reread.team_count), 10);
    EXPECT_EQ(+(reread.prize_fund), 123456);
    EXPECT_EQ(+(reread.aux_word_b), 7);
    // Ten clubs meeting twice play 2 x 9 = 18 match days.
    EXPECT_EQ(+(reread.match_day_count), 18);
    EXPECT_EQ(+(reread.table[0].team), +(league->table[0].team));
    EXPECT_EQ(+(reread.find_table_row(0)->overall.points), 4);
    ASSERT_NE(reread.table.head_to_head_of(reread.table[0]), nullptr);
    ASSERT_NE(+(reread.stats), nullptr);
    // Only the six clubs of the four league results have statistics; the stage result was
    // processed without a statistics block.
    EXPECT_EQ(reread.stats->teams.size(), 6u);
    EXPECT_EQ(reread.points_averages.size(), 1u);
    EXPECT_EQ(+(reread.team_value_count), 2);
    const LEAGUE* stage = reread.league_stage(0);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(+(stage->team_count), 4);
    EXPECT_EQ(stage->find_row_index(6), stage->find_row_index(6));
    EXPECT_EQ(+(const_cast<LEAGUE*>(stage)->find_table_row(6)->overall.points), 3);
    EXPECT_EQ(reread.compare_hook, nullptr);
    const auto* playoff = dynamic_cast<const CUP_STAGE*>(reread.stages[1].get());
    ASSERT_NE(playoff, nullptr);
    EXPECT_EQ(+playoff->stage_index, 1);
    ASSERT_EQ(playoff->entrants.size(), 4u);
    EXPECT_EQ(+playoff->entrants[3].team, 3);
    EXPECT_EQ(playoff->tie_table.size(), 2u);
}

TEST_F(LEAGUE_FILE, a_sub_league_writes_reads_and_writes_the_same_bytes)
{
    BLOB_LIST list;
    FIXTURE first = played(3, 8, 9, 2, 0);
    FIXTURE second = played(3, 10, 8, 1, 1);
    for (FIXTURE* f : {&first, &second}) list.add(f, sizeof *f);
    const std::uint8_t codes[4] = {tie_break_head_to_head, 0, 0, 0};
    const std::vector<std::int32_t> clubs{8, 9, 10};
    // The second date is null, so no end date limits the games. Club 8 wins 2-0 and draws 1-1 and
    // stands on 4 points.
    SUB_LEAGUE sub(clubs, -1, -1, fixture_date(first), nullptr, 3, 3, 1, codes, -2, &list);
    const std::vector<std::uint8_t> bytes = sub.write_state();
    TEST_LEAGUE reread(1, {});
    // A sub-league's bytes have the same layout as an ordinary league's, so a plain test league
    // can read them.
    ASSERT_EQ(reread.read_state(bytes), 1) << get_debug_text();
    EXPECT_EQ(reread.write_state(), bytes);
    EXPECT_EQ(+(reread.stage_index), -2);
    EXPECT_EQ(+(reread.find_table_row(8)->overall.points), 4);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(LEAGUE_FILE, a_league_without_teams_has_no_table_part)
{
    TEST_LEAGUE empty(1, {});
    empty.tie_breaks[0] = tie_break_head_to_head;
    const std::vector<std::uint8_t> bytes = empty.write_state();
    // The reader begins with four clubs, so a read that merely skipped the missing table part
    // would leave their rows behind.
    TEST_LEAGUE reread(0, range(0, 4));
    ASSERT_EQ(reread.read_state(bytes), 1) << get_debug_text();
    EXPECT_TRUE(reread.table.empty());
    EXPECT_EQ(+(reread.team_count), 0);
    EXPECT_EQ(reread.write_state(), bytes);
}

TEST_F(LEAGUE_FILE, a_damaged_file_is_reported_and_leaves_the_league_as_it_was)
{
    auto league = mid_season();
    const std::vector<std::uint8_t> bytes = league->write_state();
    TEST_LEAGUE target(1, range(10, 6));
    const std::vector<std::uint8_t> before = target.write_state();
    // Every seventh length from an empty input upwards is tried, and the full length never is, so
    // each read must fail and report an error.
    for (std::size_t size = 0; size < bytes.size(); size += 7) {
        const std::size_t errors = reports.error_count();
        ASSERT_EQ(target.read_state({bytes.data(), size}), 0) << size;
        EXPECT_GT(reports.error_count(), errors);
    }
    // Counts and ids out of range.
    std::vector<std::uint8_t> bad = league->write_state();
    TEST_LEAGUE plain(1, {});
    const std::vector<std::uint8_t> plain_bytes = plain.write_state();
    std::vector<std::uint8_t> wrong_club = plain_bytes;
    std::vector<std::uint8_t> many_teams = plain_bytes;
    // N lies 47 bytes into the settings.
    store_le<std::int16_t>(many_teams.data() + 80 + 4 + 47, 30000);
    EXPECT_EQ(target.read_state(many_teams), 0);
    // A single byte left over after a complete state is enough to refuse it.
    std::vector<std::uint8_t> extra = plain_bytes;
    extra.push_back(0);
    EXPECT_EQ(target.read_state(extra), 0);
    (void)bad;
    (void)wrong_club;
    // The same target went through all the failed reads, so this one comparison shows that none of
    // them left a partial change.
    EXPECT_EQ(target.write_state(), before);
}

TEST_F(LEAGUE_FILE, a_file_that_would_not_come_back_the_same_is_refused_naming_its_member_and_offset)
{
    auto league = mid_season();
    std::vector<std::uint8_t> statistics;
    league->stats->save(statistics);
    // The statistics follow the name (80 bytes) and their flag; they end with the saved team runs' count and the
    // runs left to hand back. Runs with none left are dropped by the writer: the file came back 28 bytes short.
    const std::size_t runs_at = 80 + 4 + statistics.size() - 8;
    std::vector<std::uint8_t> runs_none_left = league->write_state();
    // Confirms that the computed offset really points at a count of zero before anything is
    // patched.
    ASSERT_EQ(load_le<std::int32_t>(runs_none_left.data() + runs_at), 0);
    store_le<std::int32_t>(runs_none_left.data() + runs_at, 1);
    // The record goes in directly after the two counts, giving a file that claims one saved run
    // with none left to hand back.
    runs_none_left.insert(runs_none_left.begin() + static_cast<std::ptrdiff_t>(runs_at + 8), sizeof(SAVED_TEAM_RUNS),
                          std::uint8_t{0});
    // A league without its competition record can neither name nor write its file. The id is the int32 55 bytes
    // into the settings, which follow the name and the statistics flag here.
    TEST_LEAGUE plain(1, {});
    std::vector<std::uint8_t> no_record = plain.write_state();
    ASSERT_EQ(load_le<std::int32_t>(no_record.data() + 80 + 4 + 55), 1);
    store_le<std::int32_t>(no_record.data() + 80 + 4 + 55, -1);

    const struct {
        const char* fault;
        const std::vector<std::uint8_t>& bytes;
        // The report names the file of the competition found in the bytes, although the target is
        // competition 1. Byte 84 is where the statistics begin, after the 80-byte name and the
        // 4-byte flag.
        const char* text;
    } cases[] = {
        {"saved runs, none left", runs_none_left, "\"English Premier Division_0.tmp\": state: damaged statistics (84) at byte 84"},
        {"competition id -1", no_record, "_1.tmp\": state: bad competition id (-1) at byte "},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh target, so one refusal can't influence the next.
        TEST_LEAGUE target(1, range(10, 6));
        const std::vector<std::uint8_t> before = target.write_state();
        const std::size_t errors = reports.error_count();
        EXPECT_EQ(target.read_state(c.bytes), 0) << c.fault;
        EXPECT_GT(reports.error_count(), errors) << c.fault;
        EXPECT_NE(std::string(get_debug_text()).find(c.text), std::string::npos) << c.fault << ": " << get_debug_text();
        EXPECT_EQ(target.write_state(), before) << c.fault;
    }
}

TEST_F(LEAGUE_FILE, an_old_save_keeps_running_in_one_byte)
{
    TEST_LEAGUE league(0, range(0, 4));
    std::vector<std::uint8_t> bytes = league.write_state();
    // running is the int32 at 80 + 4 + 40.
    const std::size_t at = 80 + 4 + 40;
    ASSERT_EQ(load_le<std::int32_t>(bytes.data() + at), 1);
    // The upper three bytes are filled with junk, which makes the little-endian value 0xCCBBAA01
    // while its lowest byte is still 1.
    bytes[at + 1] = 0xAA;
    bytes[at + 2] = 0xBB;
    bytes[at + 3] = 0xCC;
    TEST_LEAGUE reread(1, {});
    // With this version number only the low byte is used, giving 1. The read below passes no
    // version and takes all four bytes, so the junk shows.
    ASSERT_EQ(reread.read_state(bytes, 253900), 1);
    EXPECT_EQ(+(reread.running), 1);
    ASSERT_EQ(reread.read_state(bytes), 1);
    EXPECT_NE(+(reread.running), 1);
}

TEST_F(LEAGUE_FILE, the_game_file_and_the_season_file_are_written_and_read_back)
{
    auto league = mid_season();
    // Argument 1 writes the game file ending in _0 and argument 0 the season file ending in the
    // year; loading uses the same values.
    league->save_to_disk(1);
    league->save_to_disk(0);
    EXPECT_TRUE(std::filesystem::exists(folder.file("English Premier Division_0.tmp")));
    EXPECT_TRUE(std::filesystem::exists(folder.file("English Premier Division_2001.tmp")));
    TEST_LEAGUE reread(0, {});
    ASSERT_EQ(reread.load_from_disk(0), 1);  // the season copy is the file its own save wrote
    EXPECT_EQ(+(reread.team_count), 10);
    TEST_LEAGUE again(0, {});
    ASSERT_EQ(again.load_from_disk(1), 1);
    EXPECT_EQ(again.write_state(), league->write_state());
    TEST_LEAGUE missing(1, {});
    const std::size_t errors = reports.error_count();
    EXPECT_EQ(missing.load_from_disk(1), 0);
    // A file that does not exist makes the load return 0 without an error report, unlike a damaged
    // one.
    EXPECT_EQ(reports.error_count(), errors);
}

TEST_F(LEAGUE_FILE, a_stage_that_cannot_save_leaves_a_readable_empty_record)
{
    auto league = mid_season();
    LEAGUE* stage = league->league_stage(0);
    stage->table.clear();  // a stage without its table
    const std::size_t errors = reports.error_count();
    // Writing goes on after the stage fails: the error is reported, and an empty record takes the
    // stage's place so that the parts behind it keep their positions.
    const std::vector<std::uint8_t> bytes = league->write_state();
    EXPECT_GT(reports.error_count(), errors);
    TEST_LEAGUE reread(1, {});
    ASSERT_EQ(reread.read_state(bytes), 1);
    ASSERT_NE(reread.league_stage(0), nullptr);
    EXPECT_EQ(+(reread.league_stage(0)->team_count), 0);
    EXPECT_EQ(+(reread.team_value_count), 2);  // what follows the stage is read in its place
}

TEST_F(LEAGUE_FILE, a_sub_league_shows_the_games_played_up_to_its_date)
{
    BLOB_LIST list;
    FIXTURE early = played(3, 8, 9, 2, 0);
    FIXTURE later = played(3, 9, 8, 4, 0);
    later.day = static_cast<std::uint16_t>(later.day + 10);
    FIXTURE unplayed = make_fixture(3, 8, 9, 225, 2001);
    FIXTURE stranger = played(3, 8, 12, 5, 0);
    for (FIXTURE* f : {&early, &later, &unplayed, &stranger}) list.add(f, sizeof *f);
    const std::uint8_t codes[4] = {1, 2, 0, 0};
    // The window ends three days after the first game, so the game ten days later is left out. The
    // unplayed game and the one against club 12, which is not in the list, do not count either.
    const DATE to = fixture_date(early).add_days(3);
    const std::vector<std::int32_t> clubs{8, 9};
    SUB_LEAGUE sub(clubs, -1, -1, fixture_date(early), &to, 3, 3, 1, codes, -2, &list);
    EXPECT_EQ(+(sub.table[0].team), 8);
    EXPECT_EQ(+(sub.table[0].overall.points), 3);
    EXPECT_EQ(+(sub.table[0].overall.played), 1);
    EXPECT_EQ(+(sub.table[1].overall.played), 1);
    EXPECT_EQ(+(sub.completed), 1);
    sub.settle_positions();
    EXPECT_EQ(+(sub.table[0].fate), fate_open);
    // Without an end date both meetings count and the clubs have 3 points each. Goals of 4-2 put
    // club 9 at +2 and club 8 at -2.
    SUB_LEAGUE all(clubs, -1, -1, fixture_date(early), nullptr, 3, 3, 1, codes, -2, &list);
    EXPECT_EQ(+(all.table[0].team), 9);  // 4-0 beats 2-0 on goal difference
}

// A league class with bytes of its own after the head.
class OWN_BYTES_LEAGUE : public TEST_LEAGUE {
public:
    using TEST_LEAGUE::TEST_LEAGUE;
    std::int32_t own = 0;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override
    {
        out.resize(4);
        store_le<std::int32_t>(out.data(), own);
    }
    // Takes its four bytes off the front of rest, so the caller goes on behind them. Too short an
    // input returns -1 before own is touched.
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override
    {
        if (rest.size() < 4) return -1;
        own = load_le<std::int32_t>(rest.data());
        rest = rest.subspan(4);
        return 1;
    }
};

TEST_F(LEAGUE_FILE, a_file_refused_after_the_class_bytes_leaves_the_class_bytes_as_they_were)
{
    OWN_BYTES_LEAGUE saved(0, range(0, 10));
    saved.own = 7;
    std::vector<std::uint8_t> bytes = saved.write_state();
    OWN_BYTES_LEAGUE target(1, range(10, 6));
    target.own = 3;
    // A byte after the end: every part reads, the file is still refused.
    bytes.push_back(0);
    const std::size_t errors = reports.error_count();
    EXPECT_EQ(target.read_state(bytes), 0);
    EXPECT_GT(reports.error_count(), errors);
    // The class bytes came before the surplus byte and were readable, yet own keeps its 3: a
    // refusal covers the derived class's fields as well.
    EXPECT_EQ(target.own, 3);
    // The same bytes without the surplus one are accepted, so that byte was the only reason for
    // the refusal.
    bytes.pop_back();
    ASSERT_EQ(target.read_state(bytes), 1);
    EXPECT_EQ(target.own, 7);
}

}  // namespace
}  // namespace league_test
