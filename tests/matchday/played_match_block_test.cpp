// The played-match record made from a statistics block: the byte places of a player line, the empty and
// unlisted rows, minutes of -1, penalties from the event list, the man of the match and an abandoned score.
#include "code/matchday/played_match_block.h"

#include <gtest/gtest.h>

#include "code/comp/fix_man.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/match_stats_block.h"
#include "code/services/played_match.h"

namespace {

FIXTURE cup_tie()
{
    FIXTURE f = make_fixture(7, 3, 4, 100, 2001);
    f.home_level = 1;
    f.away_level = 0;
    return f;
}

// A line with every figure the record takes set to a value of its own.
void fill_line(MATCH_STATS_EDITOR& edit, int side, int row, std::int32_t staff, std::int32_t player)
{
    edit.set_line(side, row, staff, player);
    const std::pair<std::size_t, std::uint8_t> bytes[] = {
        {32, 87},  {33, 2},   {37, 5},  {38, 3},  {39, 1},  {40, 9},   {44, 1},  {45, 1},  {46, 10}, {47, 12},
        {48, 255}, {50, 255}, {51, 63}, {52, 77}, {53, 8},  {62, 41},  {63, 33}, {65, 6},  {72, 1},
    };
    for (const auto& [offset, value] : bytes) edit.set_line_byte(side, row, offset, value);
}

TEST(PLAYED_MATCH_BLOCK, a_line_takes_each_figure_from_its_byte)
{
    MATCH_STATS_BLOCK block = make_stats_block();
    MATCH_STATS_EDITOR edit(block);
    fill_line(edit, 1, 4, 250, 90);
    const PLAYED_MATCH match = played_match_from_block(cup_tie(), block);
    const PLAYED_MATCH_LINE line = match.lines[1][4];
    EXPECT_EQ(line.person, 250);
    EXPECT_EQ(line.end_condition, 8700);
    EXPECT_EQ(line.goals, 2);
    EXPECT_EQ(line.shots, 5);
    EXPECT_EQ(line.shots_on_target, 3);
    EXPECT_EQ(line.assists, 1);
    EXPECT_EQ(line.dribbles, 9);
    EXPECT_EQ(line.yellow_cards, 1);
    EXPECT_EQ(line.red_cards, 1);
    EXPECT_EQ(line.offence_first, 10);
    EXPECT_EQ(line.offence_second, 12);
    EXPECT_EQ(line.minute_off, played_minute_none);  // -1 in the block
    EXPECT_EQ(line.minute_on, played_minute_none);
    EXPECT_EQ(line.minute_injured, 63);
    EXPECT_TRUE(line.injured);
    EXPECT_EQ(line.minute_sent_off, 77);
    EXPECT_EQ(line.rating, 8);
    EXPECT_EQ(line.passes, 41);
    EXPECT_EQ(line.passes_completed, 33);
    EXPECT_EQ(line.tackles, 6);
    EXPECT_EQ(line.closing_flag, 1);
    EXPECT_EQ(line.penalties_taken, 0);
}

TEST(PLAYED_MATCH_BLOCK, the_match_takes_the_fixture_the_events_and_the_named_player)
{
    MATCH_STATS_BLOCK block = make_stats_block();
    MATCH_STATS_EDITOR edit(block);
    fill_line(edit, 0, 9, 200, 70);
    fill_line(edit, 1, 2, 300, 80);
    edit.set_line(1, 3, 301, -1);  // a person without a player record takes no part
    edit.set_team_byte(0, 0, 3);
    edit.set_team_byte(1, 0, 1);
    block.player_of_the_match = 80;
    block.quick_play = 1;
    block.minute = 120;
    // A penalty scored and one missed by the home row 9, one missed by the away row 2, then the list's end.
    const BLOCK_EVENT events[] = {{0, 9, block_penalty_goal, 10}, {0, 9, block_missed_penalty, 50},
                                  {1, 2, block_missed_penalty, 60}, {0, 9, block_goal, 70}, {block_event_end, 0, 0, 0}};
    for (std::size_t i = 0; i < std::size(events); ++i) block.events[i] = events[i];

    const FIXTURE fixture = cup_tie();
    const PLAYED_MATCH match = played_match_from_block(fixture, block);
    EXPECT_EQ(match.fixture_comp, 7);
    EXPECT_EQ(match.home, 3);
    EXPECT_EQ(match.away, 4);
    EXPECT_EQ(match.date, fixture_date(fixture));
    EXPECT_EQ(match.home_side, 1);
    EXPECT_EQ(match.away_side, 0);
    EXPECT_TRUE(match.quick);
    EXPECT_EQ(match.length, 120);
    EXPECT_EQ(match.goals[0], 3);
    EXPECT_EQ(match.goals[1], 1);
    EXPECT_EQ(match.man_of_the_match, 20 + 2);
    EXPECT_EQ(match.lines[0][9].penalties_taken, 2);
    EXPECT_EQ(match.lines[0][9].penalties_scored, 1);
    EXPECT_EQ(match.lines[1][2].penalties_taken, 1);
    EXPECT_EQ(match.lines[1][2].penalties_scored, 0);
    EXPECT_EQ(match.lines[1][3].person, -1);
    EXPECT_EQ(match.lines[0][0].person, -1);  // a row without a player
}

TEST(PLAYED_MATCH_BLOCK, an_abandoned_match_counts_no_goals_and_a_block_without_a_length_plays_ninety)
{
    MATCH_STATS_BLOCK block = make_stats_block();
    MATCH_STATS_EDITOR edit(block);
    edit.set_team_byte(0, 0, 253);
    edit.set_team_byte(1, 0, 253);
    block.player_of_the_match = -1;
    const PLAYED_MATCH match = played_match_from_block(cup_tie(), block);
    EXPECT_EQ(match.goals[0], 0);
    EXPECT_EQ(match.goals[1], 0);
    EXPECT_EQ(match.length, 90);
    EXPECT_EQ(match.man_of_the_match, -1);
    EXPECT_FALSE(match.quick);
}

}  // namespace
