// What the competition pages read of a league: a table in its home or away order is a sorted copy, so the
// live table (and the season end that reads it) keeps its overall order.
#include <gtest/gtest.h>

#include "code/comp/comp_objects.h"
#include "code/comp/comp_screen_answers.h"
#include "tests/comp/league_world.h"

namespace league_test {
namespace {

using COMP_SCREEN_TABLES = LEAGUE_WORLD;

std::vector<std::int32_t> live_order(const LEAGUE& league)
{
    std::vector<std::int32_t> teams;
    for (const LEAGUE_TABLE_ROW& row : league.table.rows) teams.push_back(std::int32_t{row.team});
    return teams;
}

TEST_F(COMP_SCREEN_TABLES, home_and_away_tables_leave_the_live_table_in_its_overall_order)
{
    TEST_LEAGUE league(0, range(0, 4));
    ASSERT_TRUE(set_comp_object(0, &league));
    // Club 3 wins away twice, club 0 wins at home once: the home table puts 0 first, the away table 3.
    for (FIXTURE f : {played(0, 1, 3, 0, 2), played(0, 2, 3, 0, 1), played(0, 0, 1, 1, 0)}) league.process_fixture(f, nullptr);
    league.sort_table();
    const std::vector<std::int32_t> before = live_order(league);
    ASSERT_EQ(before.front(), 3);

    const COMP_SCREEN_ANSWERS answers;
    const std::vector<COMP_TABLE_LINE> home = answers.get_table_lines(0, -1, 1);
    const std::vector<COMP_TABLE_LINE> away = answers.get_table_lines(0, -1, 2);
    const std::vector<COMP_TABLE_LINE> overall = answers.get_table_lines(0, -1, 0);
    ASSERT_EQ(home.size(), 4u);
    EXPECT_EQ(home.front().team, 0);
    EXPECT_EQ(home.front().points, 3);
    EXPECT_EQ(away.front().team, 3);
    EXPECT_EQ(away.front().played, 2);
    EXPECT_EQ(overall.front().team, 3);
    EXPECT_EQ(overall.front().points, 6);
    // The live table is untouched and sorts by its overall totals afterwards as before.
    EXPECT_EQ(league.table_view, 0);
    EXPECT_EQ(live_order(league), before);
    league.sort_table();
    EXPECT_EQ(live_order(league), before);
    COMP_STAGE_FACTS facts;
    ASSERT_TRUE(answers.get_stage_facts(0, -1, facts));
    EXPECT_EQ(facts.kind, 2);
    EXPECT_EQ(facts.teams, 4);
    EXPECT_EQ(answers.team_place(0, -1, 3), 0);
    EXPECT_EQ(answers.team_place(0, -1, 9), -1);
    set_comp_object(0, nullptr);
}

}  // namespace
}  // namespace league_test
