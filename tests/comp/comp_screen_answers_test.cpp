// What the competition pages read of a league: a table in its home or away order is a sorted copy, so the
// live table (and the season end that reads it) keeps its overall order; a fixture row still to be played
// carries an id to follow the match by.
#include <gtest/gtest.h>

#include <string>

#include "base/comp_text.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_records.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_screen_answers.h"
#include "code/services/fixtures.h"
#include "tests/comp/calendar_world.h"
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

// This season's best average attendance is worked out by sorting the statistics; the history screen's look at it
// leaves the statistics and the running records as they were (a save after it is the same as before).
TEST_F(COMP_SCREEN_TABLES, this_seasons_records_are_read_without_changing_the_statistics)
{
    TEST_LEAGUE league(0, range(0, 4));
    COMP_STATS stats(&league);
    COMP_STATS* own = league.stats;
    league.stats = &stats;
    ASSERT_TRUE(set_comp_object(0, &league));
    const std::int32_t home_attendance[3] = {9000, 30000, 12000};
    for (std::int32_t club = 0; club < 3; ++club) {
        COMP_TEAM_STATS team{};
        team.club_id = club;
        team.home_games = 1;
        team.home_attendance = home_attendance[club];
        stats.teams.push_back(team);
    }
    stats.team_sort_key = stats_unsorted;
    stats.current_records.average_attendance = -1;
    const COMP_SCREEN_ANSWERS answers;
    COMP_TEXT text;
    ASSERT_TRUE(answers.comp_records_text(0, 2, 8, text));
    ASSERT_NE(text.text(), nullptr);
    EXPECT_NE(std::string(text.text()).find("30000"), std::string::npos) << text.text();
    EXPECT_EQ(stats.teams[0].club_id, 0) << "the teams keep their order";
    EXPECT_EQ(stats.teams[1].club_id, 1);
    EXPECT_EQ(stats.team_sort_key, stats_unsorted);
    EXPECT_EQ(stats.current_records.average_attendance, -1) << "the running records are not filled in by a look";
    EXPECT_TRUE(answers.comp_record_applies(0, 8));
    EXPECT_FALSE(answers.comp_record_applies(0, 23));
    EXPECT_FALSE(answers.comp_record_applies(5, 8)) << "no competition object";
    league.stats = own;
    set_comp_object(0, nullptr);
}

}  // namespace
}  // namespace league_test

namespace calendar_test {
namespace {

// The ids the fixture rows carry: each given id counted; none is known before one is given.
class COUNTING_FIXTURE_IDS : public FIXTURE_SERVICES {
public:
    std::int32_t find_fixture(const std::uint8_t*) const override { return given++; }
    mutable std::int32_t given = 40;
};

// A row of a match still to be played carries an id, so that the follow link is offered on it; a played
// match is given none.
TEST_F(CALENDAR_WORLD, a_club_fixture_row_still_to_be_played_carries_an_id_to_follow_it_by)
{
    COUNTING_FIXTURE_IDS ids;
    install_service<FIXTURE_SERVICES>(&ids);
    FIXTURE played = on(0, 0, 1, 4, 8, 2001);
    played.home_goals = 2;
    played.away_goals = 1;
    ASSERT_NE(fixture_manager->insert_fixture(played), 0);
    ASSERT_NE(fixture_manager->insert_fixture(on(0, 2, 0, 11, 8, 2001)), 0);
    const std::vector<COMP_FIXTURE_LINE> lines =
        COMP_SCREEN_ANSWERS().get_club_fixtures(0, DATE::DATE_from_dmy(1, 8, 2001), DATE::DATE_from_dmy(1, 9, 2001), true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].home_goals, 2);
    EXPECT_EQ(lines[0].fixture_id, -1);
    EXPECT_EQ(lines[1].home_goals, -1);
    EXPECT_EQ(lines[1].fixture_id, 40);
    EXPECT_EQ(ids.given, 41) << "only the unplayed match is given an id";
}

}  // namespace
}  // namespace calendar_test
