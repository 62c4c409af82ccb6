/*
 * Checks the block of figures kept for one match and the store that keeps such blocks in numbered
 * slots. The layout tests fill a block by hand, from an engine or from an event log, then compare
 * fields or raw bytes. The store tests pass fixtures to store_match, which takes a slot from the
 * cursor of the match's group and leaves its number in the fixture's spare_id for later reads and
 * repeated stores. Two more turn the store's index into bytes and back. The store tests share
 * global tables, services and settings, so their class resets these after each test.
 */
#include "code/matchday/match_stats.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "code/comp/fix_man.h"
#include "code/match/match_engine.h"
#include "code/match/match_events.h"
#include "code/match/match_player.h"
#include "code/matchday/matchday_common.h"
#include "code/services/fixtures.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"
#include "tests/support/recording_reports.h"
#include "tests/support/test_world.h"

namespace {

// Builds a log entry with one player and no second one (-1 for player and side). The int arguments
// are narrowed to the event's small fields, so ids must fit 16 bits and rows 8 signed bits.
MATCH_EVENT logged(int id, int minute, int side, int row)
{
    MATCH_EVENT e{};
    e.id = static_cast<std::int16_t>(id);
    e.minute = static_cast<std::uint8_t>(minute);
    e.side = static_cast<std::uint8_t>(side);
    e.first_player = static_cast<std::int8_t>(row);
    e.second_player = -1;
    e.second_side = -1;
    e.part = event_part_unshown;
    return e;
}

// Views the block as raw bytes without copying, so the pointer is valid only as long as the block
// is. Reading any object through unsigned bytes is allowed by the language.
const std::uint8_t* bytes_of(const MATCH_STATS_BLOCK& block) { return reinterpret_cast<const std::uint8_t*>(&block); }

}  // namespace

// Gives each store test a fresh world and a temporary folder of its own, reached through ZEV_TEMP.
// A store must be constructed inside the test body, after SetUp has set the variable.
class MATCH_STATS_STORE : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old value is copied into a string because setenv may invalidate the pointer getenv
        // returned. The null check comes first, as a string cannot be built from a null pointer.
        previous_ = std::getenv("ZEV_TEMP") ? std::getenv("ZEV_TEMP") : "";
        // Tells an unset variable from one set to an empty text, since previous_ is empty in both
        // cases.
        had_previous_ = std::getenv("ZEV_TEMP") != nullptr;
        ::setenv("ZEV_TEMP", temp_.path().string().c_str(), 1);
        test_support::make_test_world();
        reset_match_day_settings();
    }
    void TearDown() override
    {
        // A variable that was not set before is removed again rather than left as an empty text,
        // so the environment ends as it began.
        if (had_previous_) ::setenv("ZEV_TEMP", previous_.c_str(), 1);
        else ::unsetenv("ZEV_TEMP");
        database_tables().reset();
        reset_services();
        reset_match_day_settings();
    }
    // Makes a fixture of competition 0 in 2001 with kind 2. Its slot group therefore depends on
    // the reputation of competition 0, which some tests change before storing.
    FIXTURE league_fixture(std::int32_t home, std::int32_t away, int day = 100)
    {
        FIXTURE f = make_fixture(0, home, away, static_cast<std::uint16_t>(day), 2001);
        f.kind = 2;
        return f;
    }

    test_support::RECORDING_REPORTS reports_;
    test_support::TEMP_FOLDER temp_;
    std::string previous_;
    bool had_previous_ = false;
};

// Writes fields by name and reads them back at fixed byte offsets, so a moved, resized or padded
// field fails here. The offsets fit together: 50 events of 4 bytes from 87 end at 287, where the
// first team starts; a team takes 113 + 20 * 73 = 1573 bytes, so the second starts at 1860.
TEST(MATCH_STATS_BLOCK_LAYOUT, a_filled_block_has_the_byte_map_of_the_file)
{
    MATCH_STATS_BLOCK block = make_stats_block();
    // Four different bytes make the byte order visible: the lowest, 0x04, has to come first in the
    // block.
    block.home_id = 0x01020304;
    block.away_id = 7;
    block.day = 100;
    block.year = 2001;
    block.attendance = 45000;
    block.referee = 12;
    block.quick_play = 1;
    block.minute = 90;
    block.period_end = 990;
    block.shootout = 1;
    block.teams[0].goals = 2;
    block.teams[1].shootout_goals = 4;
    block.teams[0].passes = 0x1234;
    block.teams[1].manager = 33;
    block.teams[1].club_reputation = 6000;
    block.teams[0].lines[0].person = 55;
    block.teams[0].lines[0].shirt_number = 9;
    block.teams[0].lines[0].pitch_state = 4;
    block.teams[1].lines[19].rating = 8;
    block.teams[1].lines[19].world_reputation = 7000;
    block.weather[2] = 0xFE;
    const std::uint8_t* b = bytes_of(block);
    EXPECT_EQ(load_le<std::int32_t>(b + 0), 0x01020304);
    EXPECT_EQ(b[0], 0x04);
    EXPECT_EQ(load_le<std::int32_t>(b + 4), 7);
    EXPECT_EQ(load_le<std::int16_t>(b + 8), 100);
    EXPECT_EQ(load_le<std::int16_t>(b + 10), 2001);
    EXPECT_EQ(load_le<std::int32_t>(b + 52), 45000);
    // This test never sets the field; -1 is what make_stats_block leaves there.
    EXPECT_EQ(load_le<std::int32_t>(b + 60), -1);  // no player of the match
    EXPECT_EQ(load_le<std::int32_t>(b + 64), 12);
    EXPECT_EQ(b[76], 1);
    EXPECT_EQ(load_le<std::int16_t>(b + 77), 90);
    EXPECT_EQ(load_le<std::int16_t>(b + 79), 990);
    EXPECT_EQ(load_le<std::int32_t>(b + 83), 1);
    EXPECT_EQ(b[87], 255);  // an empty event list
    EXPECT_EQ(b[287], 2);
    EXPECT_EQ(b[1860 + 1], 4);
    EXPECT_EQ(load_le<std::int16_t>(b + 287 + 17), 0x1234);
    EXPECT_EQ(load_le<std::int32_t>(b + 1860 + 101), 33);
    EXPECT_EQ(load_le<std::int16_t>(b + 1860 + 111), 6000);
    EXPECT_EQ(load_le<std::int32_t>(b + 287 + 113), 55);
    EXPECT_EQ(b[287 + 113 + 28], 9);
    EXPECT_EQ(b[287 + 113 + 29], 4);
    // 1860 + 113 + 1387 = 3360 is the start of the away side's last line; adding its 73 bytes
    // gives 3433, the end of the second team.
    const std::size_t last_line = 1860 + 113 + 19 * 73;
    EXPECT_EQ(b[last_line + 53], 8);
    EXPECT_EQ(load_le<std::int16_t>(b + last_line + 60), 7000);
    EXPECT_EQ(b[1860 + 113 + 18 * 73 + 29], line_without_player);
    EXPECT_EQ(load_le<std::int32_t>(b + 1860 + 113 + 18 * 73), -1);
    EXPECT_EQ(b[3446 + 2], 0xFE);
    EXPECT_EQ(last_line + 73, 3433u);
}

// The action zones' figures: the block takes the engine's counts of where the ball was, period by period
// (first half, second half, extra time, whole match, last 55 ticks), and each side's share of the ball in
// each third; a third nobody had the ball in gives both sides 0, and a quick match (no counts) all zeros.
TEST(MATCH_STATS_BLOCK_LAYOUT, the_block_takes_where_the_ball_was_from_the_engines_counts)
{
    test_support::RECORDING_REPORTS reports;
    MATCH_FIXTURE fixture;
    auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
    engine->fixture = &fixture;
    MATCH_STATS_BLOCK block = make_stats_block();
    // The engine is still all zeros here, so this first fill also covers shares whose divisor is
    // 0.
    ASSERT_EQ(fill_stats_block(engine.get(), &block, 1), 1);
    for (int period = 0; period < 5; ++period) {
        EXPECT_EQ(block.first_third_time[period] + block.middle_third_time[period] + block.last_third_time[period], 0);
        // The unary plus hands the macro an int copy instead of the field itself. Fields of the
        // block can lie at odd offsets, as the 16-bit minute does at 77.
        EXPECT_EQ(+block.in_play_time[period], 0);
        EXPECT_EQ(block.teams[0].possession_middle_third[period] + block.teams[1].possession_middle_third[period], 0);
    }
    ZEV_MATCH_ENGINE::TERRITORY& t = engine->territory;
    t.ticks[0] = 300, t.ticks[1] = 250, t.total = 550;
    // Rows are thirds and columns are periods. The columns add up to the ticks above: 100 + 150 +
    // 50 = 300 for the first half and 50 + 150 + 50 = 250 for the second.
    const std::int16_t thirds[3][3] = {{100, 50, 0}, {150, 150, 0}, {50, 50, 0}};
    std::memcpy(t.third_ticks, thirds, sizeof thirds);
    t.third_total[0] = 150, t.third_total[1] = 300, t.third_total[2] = 100;
    t.third_recent[0] = 10, t.third_recent[1] = 30, t.third_recent[2] = 15;
    t.side_ticks[0][0][0] = 60, t.side_ticks[1][0][0] = 20;  // the first third in the first half: 75 to 25
    t.side_ticks[0][2][1] = 10, t.side_ticks[1][2][1] = 20;  // the last third in the second half: 33 to 67
    t.side_total[0][1] = 0, t.side_total[1][1] = 90;          // the middle third overall: all the away side's
    t.side_recent[0][0] = 5, t.side_recent[1][0] = 5;
    ASSERT_EQ(fill_stats_block(engine.get(), &block, 1), 1);
    // Each row holds the five periods in the block's order: three from third_ticks, then the
    // total, then the recent count. The recent counts 10 + 30 + 15 make the 55 expected as the
    // last in-play time.
    const std::int16_t first[5] = {100, 50, 0, 150, 10}, middle[5] = {150, 150, 0, 300, 30}, last[5] = {50, 50, 0, 100, 15};
    const std::int16_t in_play[5] = {300, 250, 0, 550, 55};
    for (int period = 0; period < 5; ++period) {
        EXPECT_EQ(+block.first_third_time[period], first[period]) << period;
        EXPECT_EQ(+block.middle_third_time[period], middle[period]) << period;
        EXPECT_EQ(+block.last_third_time[period], last[period]) << period;
        EXPECT_EQ(+block.in_play_time[period], in_play[period]) << period;
    }
    EXPECT_EQ(+block.teams[0].possession_first_third[0], 75);
    EXPECT_EQ(+block.teams[1].possession_first_third[0], 25);
    EXPECT_EQ(+block.teams[0].possession_last_third[1], 33);
    EXPECT_EQ(+block.teams[1].possession_last_third[1], 67);
    EXPECT_EQ(+block.teams[0].possession_middle_third[3], 0);
    EXPECT_EQ(+block.teams[1].possession_middle_third[3], 100);
    EXPECT_EQ(+block.teams[0].possession_first_third[4], 50);
    // The ball spent 150 ticks in this third, but no side's ticks were set for it. The share thus
    // depends on the sides' own ticks, not on the time of the third.
    EXPECT_EQ(+block.teams[0].possession_middle_third[0], 0);  // nobody had the ball there
    EXPECT_EQ(+block.teams[1].possession_middle_third[0], 0);
    EXPECT_EQ(reports.error_count(), 0u);
}

// The side's corners, throw-ins and won tackles: a played match's from the restarts and its players, a quick
// match's from the quick path's own counters.
TEST(MATCH_STATS_BLOCK_LAYOUT, a_played_match_gives_its_corners_throw_ins_and_won_tackles)
{
    test_support::RECORDING_REPORTS reports;
    MATCH_FIXTURE fixture;
    auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
    engine->fixture = &fixture;
    TEAM_STATS& side = engine->team_stats[1];
    // Each pair of possible sources holds different numbers, so a figure taken from the wrong one
    // shows: corners 4 against set_pieces 9, and challenges won 7 against tackles_won 3.
    side.corners = 4, side.set_pieces = 9, side.throw_ins = 12, side.tackles_won = 3;
    side.player_totals[stat_challenges] = 20, side.player_totals[stat_challenges_won] = 7;
    MATCH_STATS_BLOCK block = make_stats_block();
    ASSERT_EQ(fill_stats_block(engine.get(), &block, 1), 1);
    EXPECT_EQ(+block.teams[1].corners, 4);
    EXPECT_EQ(+block.teams[1].throw_ins, 12);
    EXPECT_EQ(+block.teams[1].tackles, 20);
    EXPECT_EQ(+block.teams[1].tackles_won, 7);
    // The same engine is filled again with only the mode and the throw-ins changed. Corners now
    // come from set_pieces (9), though corners still holds 4, and won tackles from tackles_won (3)
    // instead of the players' 7.
    engine->quick_mode = 1;
    side.throw_ins = 0;
    ASSERT_EQ(fill_stats_block(engine.get(), &block, 1), 1);
    EXPECT_EQ(+block.teams[1].corners, 9);
    EXPECT_EQ(+block.teams[1].throw_ins, 0);
    EXPECT_EQ(+block.teams[1].tackles_won, 3);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST(MATCH_STATS_BLOCK_LAYOUT, the_event_list_puts_the_penalty_first_and_keeps_log_order)
{
    MATCH_STATS_BLOCK block = make_stats_block();
    // Five events are logged but four are listed: 8100 has no entry in the block. 8143 is logged
    // fourth and comes out first.
    const std::vector<MATCH_EVENT> log = {logged(8140, 10, 0, 3), logged(8100, 11, 0, 1), logged(8215, 10, 1, 7),
                                          logged(8143, 5, 1, 2), logged(8181, 3, 0, 4)};
    EXPECT_FALSE(build_block_events(block, log));
    ASSERT_EQ(count_block_events(block), 4);
    // An entry is side, player row, kind, minute. The last one, from minute 3, stays behind those
    // of minute 10, so the list is not sorted by minute. Side 255 ends the list, with the other
    // three bytes 0.
    const std::uint8_t expected[5][4] = {{1, 2, 3, 5}, {0, 3, 1, 10}, {1, 7, 1, 10}, {0, 4, 5, 3}, {255, 0, 0, 0}};
    EXPECT_EQ(std::memcmp(block.events, expected, sizeof expected), 0);
}

// The result is true here and false for the log without shoot-out kicks. In these entries the
// fourth byte is the number of the kick, 0, 1, 2, in place of the logged minutes 120, 20 and 5.
TEST(MATCH_STATS_BLOCK_LAYOUT, shoot_out_kicks_keep_log_order_whatever_their_minutes)
{
    MATCH_STATS_BLOCK block = make_stats_block();
    const std::vector<MATCH_EVENT> log = {logged(8192, 120, 0, 1), logged(8200, 20, 1, 2), logged(8192, 5, 0, 3)};
    EXPECT_TRUE(build_block_events(block, log));
    const std::uint8_t expected[4][4] = {{0, 1, 7, 0}, {1, 2, 8, 1}, {0, 3, 7, 2}, {255, 0, 0, 0}};
    EXPECT_EQ(std::memcmp(block.events, expected, sizeof expected), 0);
}

// Fifty entries fill the list's 200 bytes, which leaves no room for the 255 marker, so counting
// has to stop at 50 by itself. The events of minutes 50 to 59 are dropped.
TEST(MATCH_STATS_BLOCK_LAYOUT, more_than_fifty_events_keep_the_first_fifty_without_an_end_marker)
{
    MATCH_STATS_BLOCK block = make_stats_block();
    std::vector<MATCH_EVENT> log;
    for (int n = 0; n < 60; ++n) log.push_back(logged(8022, n, n & 1, n % 20));
    build_block_events(block, log);
    EXPECT_EQ(count_block_events(block), 50);
    for (int n = 0; n < 50; ++n) {
        EXPECT_EQ(+block.events[n].minute, n);
        EXPECT_EQ(+block.events[n].side, n & 1);
        EXPECT_EQ(+block.events[n].kind, block_injured);
    }
}

TEST_F(MATCH_STATS_STORE, the_rings_wrap_within_their_group_and_a_stored_fixture_is_stored_again_in_place)
{
    // Group 2 owns slots 5000 to 7499, that is 2,500 slots, because group 3 starts at 7500.
    MATCH_STATS store(nullptr, 10000);
    EXPECT_EQ(store.group_start(2), 5000);
    EXPECT_EQ(store.group_start(3), 7500);
    // Group 2: a second-team match that is no friendly.
    FIXTURE f = league_fixture(0, 1);
    f.home_level = 0;
    MATCH_STATS_BLOCK block = make_stats_block();
    ASSERT_EQ(store.get_slot_group(f, block), 2);
    // Move the ring to its last slot by storing 2,499 matches' worth through the cursor.
    for (int n = 0; n < 2499; ++n) {
        // Every pass stores a new copy of f, which has no slot from an earlier store, so each
        // takes the next slot even though the days repeat after 300. The cursor goes from 5000 to
        // 5000 + 2499 = 7499.
        FIXTURE g = f;
        g.day = static_cast<std::uint16_t>(n % 300);
        ASSERT_EQ(store.store_match(&g, &block, nullptr), 1);
    }
    EXPECT_EQ(store.cursor(2), 7499);
    FIXTURE last = f;
    ASSERT_EQ(store.store_match(&last, &block, nullptr), 1);
    EXPECT_EQ(+last.spare_id, 7499);
    EXPECT_EQ(store.cursor(2), 5000);
    FIXTURE next = f;
    // Day 301 does not occur in the loop, whose days run from 0 to 299, so the check on slot 5000
    // can tell this match from the one it replaces.
    next.day = 301;
    ASSERT_EQ(store.store_match(&next, &block, nullptr), 1);
    EXPECT_EQ(+next.spare_id, 5000);
    // Stored again: the same slot, no cursor moves.
    block.attendance = 1234;
    // The fixture now carries slot 5000 and that slot still holds this match, so the block is
    // overwritten there and the cursor stays at 5001.
    ASSERT_EQ(store.store_match(&next, &block, nullptr), 1);
    EXPECT_EQ(+next.spare_id, 5000);
    EXPECT_EQ(store.cursor(2), 5001);
    MATCH_STATS_BLOCK read = make_stats_block();
    ASSERT_EQ(store.read_slot(5000, &read), 1);
    EXPECT_EQ(std::memcmp(&read, &block, sizeof block), 0);
    // The two calls differ only in the day, so the day alone is enough to refuse a match. Both
    // pass club 1 before club 0, although club 0 is at home in the fixture.
    EXPECT_EQ(store.slot_matches(5000, 1, 0, 301, 2001), 1);
    EXPECT_EQ(store.slot_matches(5000, 1, 0, 300, 2001), 0);
}

// A part of the day's blocks stored in one batch (ring slots in a row, a fixture stored again in place, a
// read in between) leave the same file as the same blocks stored one by one.
TEST_F(MATCH_STATS_STORE, a_batch_of_stored_blocks_writes_the_same_file_and_reads_see_it)
{
    // Runs the same stores with or without a batch and returns the whole file. Both runs use the
    // same path, so the bytes of the first are held in memory before the second begins.
    const auto run = [this](bool batched) {
        MATCH_STATS store(nullptr, 16);
        if (batched) store.begin_batch();
        FIXTURE again = league_fixture(0, 1);
        for (int n = 0; n < 6; ++n) {
            FIXTURE f = league_fixture(n % 4, (n + 1) % 4, 100 + n);
            MATCH_STATS_BLOCK block = make_stats_block();
            block.attendance = 1000 + n;
            EXPECT_EQ(store.store_match(&f, &block, nullptr), 1);
            if (n == 1) again = f;
        }
        MATCH_STATS_BLOCK block = make_stats_block();
        block.attendance = 77;
        EXPECT_EQ(store.store_match(&again, &block, nullptr), 1);  // in place, behind the last write
        MATCH_STATS_BLOCK read = make_stats_block();
        // This read happens while the batch is still open, so it must give the block just stored
        // and not an older state of the file.
        EXPECT_EQ(store.read_slot(again.spare_id, &read), 1);
        EXPECT_EQ(+read.attendance, 77);
        block.attendance = 88;
        FIXTURE f = league_fixture(2, 3, 200);
        EXPECT_EQ(store.store_match(&f, &block, nullptr), 1);
        // The batch has to end before the file is opened below, so that all its blocks are in it.
        // Without an open batch the call also returns 1.
        EXPECT_EQ(store.end_batch(), 1);
        std::ifstream in(temp_.path() / match_stats_file, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::vector<char> one_by_one = run(false);
    const std::vector<char> batched = run(true);
    EXPECT_EQ(one_by_one.size(), 16u * match_stats_block_size);
    EXPECT_EQ(batched, one_by_one);
    EXPECT_EQ(reports_.error_count(), 0u);
}

TEST_F(MATCH_STATS_STORE, slot_matches_takes_minus_one_quietly_and_reports_a_slot_past_the_store)
{
    MATCH_STATS store(nullptr, 16);
    EXPECT_EQ(store.slot_matches(-1, 0, 1, 0, 2001), 0);
    EXPECT_EQ(reports_.error_count(), 0u);
    // Slots count from 0, so 16 is the first number past a store of 16.
    EXPECT_EQ(store.slot_matches(16, 0, 1, 0, 2001), 0);
    EXPECT_EQ(reports_.error_count(), 1u);
    // A new store's slots match no match.
    EXPECT_EQ(store.slot_matches(0, -1, -1, -1, -1), 0);
}

TEST_F(MATCH_STATS_STORE, slot_groups_follow_the_importance_of_the_match)
{
    MATCH_STATS store(nullptr, 16);
    MATCH_STATS_BLOCK block = make_stats_block();
    FIXTURE f = league_fixture(0, 1);
    struct CASE {
        std::int8_t kind;
        std::int16_t round;
        std::int16_t reputation;
        int group;
    };
    // Columns are kind, round code, competition reputation and expected group. The rows stand on
    // both sides of the limits: kind 2 gives group 1 at 14, group 2 from 13 down to 7 and group 3
    // at 6; kind 6 in round 131 moves from group 1 to 0 between 12 and 13.
    const CASE cases[] = {{1, 0, 0, 3}, {5, 0, 0, 1}, {9, 0, 0, 1}, {6, 150, 0, 0}, {6, 131, 12, 1}, {6, 131, 13, 0},
                          {6, 10, 0, 1}, {8, 122, 0, 0}, {8, 10, 0, 1}, {2, 0, 14, 1}, {2, 0, 13, 2}, {2, 0, 7, 2},
                          {2, 0, 6, 3}};
    for (const CASE& c : cases) {
        f.kind = c.kind;
        f.round_code = c.round;
        database_tables().comps[0].reputation = c.reputation;
        EXPECT_EQ(store.get_slot_group(f, block), +c.group) << int(c.kind) << " " << c.round << " " << c.reputation;
    }
    // A match of an active human manager's club is group 0, even quick-simulated.
    test_support::make_human_manager(0, 0);
    block.quick_play = 1;
    EXPECT_EQ(store.get_slot_group(f, block), 0);
}

TEST_F(MATCH_STATS_STORE, match_stats_dat_round_trips_byte_for_byte)
{
    MATCH_STATS store(nullptr, 8);
    MATCH_STATS_BLOCK block = make_stats_block();
    FIXTURE f = league_fixture(2, 3, 45);
    database_tables().comps[0].reputation = 20;
    ASSERT_EQ(store.store_match(&f, &block, nullptr), 1);  // group 1: slot 2
    store.event_file_serial() = 9;
    std::vector<std::uint8_t> expected;
    // The expected bytes are put together by hand: slot count, 12 bytes for each of 8 slots, four
    // cursors, the count again and the serial, 4 + 96 + 16 + 4 + 4 = 124 in all.
    append_le(expected, std::int32_t{8});
    for (int slot = 0; slot < 8; ++slot) {
        const bool used = slot == 2;
        append_le(expected, std::int32_t{used ? 2 : -1});
        append_le(expected, std::int32_t{used ? 3 : -1});
        append_le(expected, std::int16_t{static_cast<std::int16_t>(used ? 45 : -1)});
        append_le(expected, std::int16_t{static_cast<std::int16_t>(used ? 2001 : -1)});
    }
    // With 8 slots the groups start at 0, 2, 4 and 6; the one stored match moved the cursor of
    // group 1 from 2 to 3.
    for (std::int32_t c : {0, 3, 4, 6}) append_le(expected, c);
    append_le(expected, std::int32_t{8});
    append_le(expected, std::int32_t{9});
    EXPECT_EQ(store.member_bytes(), expected);
    // The copy is made with 4 slots on purpose: reading must take the size from the bytes, not
    // keep its own.
    MATCH_STATS copy(nullptr, 4);
    ASSERT_EQ(copy.read_member(expected), 1);
    EXPECT_EQ(copy.member_bytes(), expected);
}

TEST_F(MATCH_STATS_STORE, a_damaged_member_is_refused_and_changes_nothing)
{
    MATCH_STATS store(nullptr, 8);
    const std::vector<std::uint8_t> good = store.member_bytes();
    const std::vector<std::uint8_t> before = good;
    struct DAMAGE {
        std::size_t at;
        std::int32_t value;
    };
    // In order: a count of 0, one more slot than the bytes hold, a negative count, a first cursor
    // of 2 where group 0 has only slots 0 and 1, and a closing count of 7 that disagrees with the
    // 8 at the front.
    const DAMAGE damages[] = {{0, 0}, {0, 9}, {0, -4}, {4 + 96, 2}, {4 + 96 + 16, 7}};
    for (const DAMAGE& d : damages) {
        std::vector<std::uint8_t> bad = good;
        store_le(bad.data() + d.at, d.value);
        EXPECT_EQ(store.read_member(bad), 0);
    }
    std::vector<std::uint8_t> short_member(good.begin(), good.end() - 1);
    EXPECT_EQ(store.read_member(short_member), 0);
    EXPECT_EQ(store.member_bytes(), before);
    // Five damaged copies and the one cut short by a byte make six refusals, each reported once.
    EXPECT_EQ(reports_.error_count(), 6u);
}

// A keeper's line carries the goals he let in (byte 34), which the competitions' statistics add up and rank keepers
// by. The fault: the byte stayed 0, so every keeper's goals conceded read 0 and no award by goals conceded a game
// was ever decided.
TEST(MATCH_STATS_BLOCK_LAYOUT, a_keepers_line_carries_the_goals_he_let_in)
{
    test_support::RECORDING_REPORTS reports;
    MATCH_FIXTURE fixture;
    auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
    engine->fixture = &fixture;
    STAFF keeper{};
    keeper.id = 0;
    keeper.player = -1;
    MATCH_PLAYER& p = engine->players[squad_size];  // the away side's first line
    p.person = &keeper;
    p.stats[stat_goals_conceded] = 3;
    MATCH_STATS_BLOCK block = make_stats_block();
    ASSERT_EQ(fill_stats_block(engine.get(), &block, 1), 1);
    EXPECT_EQ(+block.teams[1].lines[0].figures_34[0], 3);
    EXPECT_EQ(+block.teams[0].lines[0].figures_34[0], 0);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&block);
    EXPECT_EQ(bytes[1860 + 113 + 34], 3);  // where the competitions' statistics read it
    // The keeper is a local declared after the engine and is destroyed before it, so the engine
    // must not keep a pointer to him.
    p.person = nullptr;
}
