// The points average of the Argentine leagues: the order of the entries, the season's figures, the move to
// a new season and the bytes the league's state file keeps of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "code/comp/leagues/points_average.h"
#include "tests/comp/argentina_world.h"

namespace league_test {
namespace {

// Takes points and games in pairs, oldest season first. It starts from a free entry of season 2001
// and leaves the average alone, so a test must call finish_points_averages before relying on it.
POINTS_AVERAGE entry(std::int32_t team, int p2, int g2, int p1, int g1, int p0, int g0)
{
    POINTS_AVERAGE e = free_points_average(2001);
    e.team = team;
    e.points_two_seasons_ago = static_cast<std::int16_t>(p2);
    e.games_two_seasons_ago = static_cast<std::int8_t>(g2);
    e.points_last_season = static_cast<std::int16_t>(p1);
    e.games_last_season = static_cast<std::int8_t>(g1);
    e.points_this_season = static_cast<std::int16_t>(p0);
    e.games_this_season = static_cast<std::int8_t>(g0);
    return e;
}

// Lists the team ids in table order, so one comparison checks the sorting; a free entry shows as
// -1.
std::vector<std::int32_t> teams_of(const std::vector<POINTS_AVERAGE>& table)
{
    std::vector<std::int32_t> out;
    for (const POINTS_AVERAGE& e : table) out.push_back(+e.team);
    return out;
}

TEST(POINTS_AVERAGE_ORDER, averages_sort_by_value_then_lower_id_with_free_entries_first)
{
    // 7: 60/38 = 1.578; 3 and 5: 30/19 = 1.578 as well; 9: no games at all, 0.0; a free entry ties with 9.
    std::vector<POINTS_AVERAGE> table = {entry(9, 0, 0, 0, 0, 0, 0), entry(5, 30, 19, 0, 0, 0, 0),
                                         free_points_average(2001), entry(7, 30, 19, 30, 19, 0, 0),
                                         entry(3, 0, 0, 0, 0, 30, 19), entry(4, 10, 10, 10, 10, 11, 10)};
    // With false the seasons stay where they are, and only the averages and the order are worked
    // out.
    finish_points_averages(table, false);
    // Points weigh the same whichever season they come from, so 3, 5 and 7 tie exactly and go by
    // id. Free entries are not put first overall: -1 merely precedes 9 as the lower id among those
    // on 0.0.
    EXPECT_EQ(teams_of(table), (std::vector<std::int32_t>{3, 5, 7, 4, -1, 9}));
    const float no_games = table[5].average;
    // A team without games gets exactly zero, not the result of dividing by zero.
    EXPECT_EQ(no_games, 0.0f);
    const float fourth = table[3].average;
    // Club 4 has 10 + 10 + 11 points from three seasons of ten games, about 1.03.
    EXPECT_FLOAT_EQ(fourth, 31.0f / 30.0f);
}

TEST(POINTS_AVERAGE_ORDER, season_end_moves_the_seasons_on)
{
    std::vector<POINTS_AVERAGE> table = {entry(1, 50, 38, 60, 38, 70, 38)};
    // With true the oldest season (50 from 38) drops out, the other two move back one place and
    // the current one starts at zero.
    finish_points_averages(table, true);
    const POINTS_AVERAGE e = table[0];
    EXPECT_EQ(+e.points_two_seasons_ago, 60);
    EXPECT_EQ(+e.points_last_season, 70);
    EXPECT_EQ(+e.points_this_season, 0);
    EXPECT_EQ(+e.games_this_season, 0);
    EXPECT_EQ(+e.seasons_counted, 2002);
    const float average = e.average;
    // The average is taken after the move: 60 + 70 points over 76 games, about 1.71. Before it,
    // 180 over 114 would have given 1.58.
    EXPECT_FLOAT_EQ(average, 130.0f / 76.0f);
}

// Adds nothing to the Argentine world; it only gives these tests their own suite name. The order
// tests above need no world and use plain TEST.
class POINTS_AVERAGE_TABLE : public ARGENTINA_WORLD {};

TEST_F(POINTS_AVERAGE_TABLE, season_figures_set_and_add_and_take_free_entries)
{
    TEST_LEAGUE league(arg_first_comp, {0, 1, 2});
    league.table[0].overall.points = 10;
    league.table[0].overall.played = 5;
    league.table[1].overall.points = 4;
    league.table[1].overall.played = 5;
    // Club 1's 99 points from 9 games are there to be overwritten, which tells setting from
    // adding.
    std::vector<POINTS_AVERAGE> table = {entry(1, 0, 0, 0, 0, 99, 9), free_points_average(2001)};
    take_season_figures(table, league.table, false);
    // Club 1 keeps its entry with this season's figures; club 0 takes the free entry; club 2 finds none.
    EXPECT_EQ(teams_of(table), (std::vector<std::int32_t>{1, 0}));
    // The entries are still in their old places, club 1 before club 0 despite fewer points: taking
    // figures does not sort.
    EXPECT_EQ(+table[0].points_this_season, 4);
    EXPECT_EQ(+table[1].points_this_season, 10);
    // With true the same figures are added on top: club 1 goes from 4 points to 8 and from 5 games
    // to 10.
    take_season_figures(table, league.table, true);
    EXPECT_EQ(+table[0].points_this_season, 8);
    EXPECT_EQ(+table[0].games_this_season, 10);
}

TEST_F(POINTS_AVERAGE_TABLE, seed_is_discarded_when_a_named_club_plays_elsewhere)
{
    std::vector<POINTS_AVERAGE> table;
    EXPECT_TRUE(seed_points_averages(table, 20, ARG_PRM::seed_table(), arg_first_comp, 2001));
    EXPECT_EQ(+table.front().team, 0);  // River Plate's 164 points in 76 games lead
    const std::vector<std::int32_t> seeded = teams_of(table);
    EXPECT_EQ(std::count(seeded.begin(), seeded.end(), -1), 0);
    // One club in another division is enough to reject the whole seed. The table still holds the
    // first seed at this point, so the checks below also show that old entries are replaced by
    // twenty free ones.
    club(5).division = arg_second_comp;
    EXPECT_FALSE(seed_points_averages(table, 20, ARG_PRM::seed_table(), arg_first_comp, 2001));
    // Without this check an empty table would pass the loop below unnoticed.
    ASSERT_EQ(table.size(), 20u);
    for (const POINTS_AVERAGE& e : table) {
        EXPECT_EQ(+e.team, -1);
        EXPECT_EQ(+e.seasons_counted, 2001);
        EXPECT_EQ(+e.points_last_season, 0);
    }
}

// The block of the state file: presence word, count, then the 19-byte records, little-endian.
std::vector<std::uint8_t> average_block()
{
    // clang-format off
    return {
        0x01, 0x00, 0x00, 0x00,  0x02, 0x00,
        // team 3, 1.5f, season 2001, 60 / 40, 0 / 0, 0 / 0
        0x03, 0x00, 0x00, 0x00,  0x00, 0x00, 0xC0, 0x3F,  0xD1, 0x07,  0x3C, 0x00, 0x28,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,
        // free entry, 0.0f, season 2001, everything 0
        0xFF, 0xFF, 0xFF, 0xFF,  0x00, 0x00, 0x00, 0x00,  0xD1, 0x07,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,
    };
    // clang-format on
}

TEST_F(POINTS_AVERAGE_TABLE, both_leagues_keep_the_averages_byte_for_byte)
{
    build_leagues();
    // The two leagues have different types, so both are cast to the common base to stand in one
    // list.
    for (LEAGUE* league : {static_cast<LEAGUE*>(first.get()), static_cast<LEAGUE*>(second.get())}) {
        league->points_averages = {entry(3, 60, 40, 0, 0, 0, 0), free_points_average(2001)};
        // Works out 60 / 40 = 1.5, which a float holds exactly, and puts club 3 ahead of the free
        // entry, as the expected bytes have it.
        finish_points_averages(league->points_averages, false);
        const std::vector<std::uint8_t> bytes = league->write_state(1);
        const std::vector<std::uint8_t> block = average_block();
        // The block is searched for anywhere in the state, so the test does not depend on what the
        // league writes before it.
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), block.begin(), block.end()), bytes.end());
        LEAGUE again;
        // The new league is given its record before it reads the state; the averages must come
        // from the bytes alone.
        again.record = league->record;
        ASSERT_EQ(again.read_state(bytes), 1);
        EXPECT_EQ(again.write_state(1), bytes);
        ASSERT_EQ(again.points_averages.size(), 2u);
        EXPECT_EQ(+again.points_averages[1].team, -1);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(POINTS_AVERAGE_TABLE, damaged_average_block_is_refused)
{
    build_leagues();
    first->points_averages = {entry(3, 60, 40, 0, 0, 0, 0), free_points_average(2001)};
    finish_points_averages(first->points_averages, false);
    std::vector<std::uint8_t> bytes = first->write_state(1);
    const std::vector<std::uint8_t> block = average_block();
    const auto at = std::search(bytes.begin(), bytes.end(), block.begin(), block.end());
    // This must hold before the write below, which goes through the iterator. Six bytes of
    // presence word and count come first, so offset 6 + 3 is the top byte of the first team id,
    // and 3 becomes 0x7F000003.
    ASSERT_NE(at, bytes.end());
    // A team id beyond the club table.
    at[6 + 3] = 0x7F;
    LEAGUE again;
    again.record = first->record;
    EXPECT_EQ(again.read_state(bytes), 0);
    // A refused state leaves no averages behind, not even the entries that could be read.
    EXPECT_TRUE(again.points_averages.empty());
    EXPECT_GE(reports.error_count(), 1u);
}

}  // namespace
}  // namespace league_test
