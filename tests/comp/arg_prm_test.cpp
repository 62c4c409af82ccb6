// The Argentine first division: its build, the two stage calendars, the double result entry and the
// relegation by points average.
#include <gtest/gtest.h>

#include "base/comp_text.h"
#include "code/comp/comp_schedule.h"
#include "code/comp/league_stage.h"
#include "tests/comp/argentina_world.h"

namespace league_test {
namespace {

// Adds nothing to the base fixture but a suite name. Each test calls build_leagues before it uses
// first, as the leagues are what that call builds.
class ARG_PRM : public ARGENTINA_WORLD {};

TEST_F(ARG_PRM, builds_the_season_with_both_stages_and_the_seeded_averages)
{
    build_leagues();
    EXPECT_FALSE(first->loaded);
    EXPECT_EQ(first->team_count, 20);
    // Twenty clubs that meet once in a stage need 19 match days of 10 matches, which gives the 190
    // fixtures counted below.
    EXPECT_EQ(first->match_day_count, 19);
    EXPECT_EQ(first->round_code, 1076);
    EXPECT_EQ(first->ruling_body, 3);
    EXPECT_EQ(first->importance, 15);
    EXPECT_EQ(first->prize_fund, 4200000);
    EXPECT_EQ(first->next_id, arg_second_comp);
    EXPECT_EQ(first->last_stage, 1);
    // The league object itself is the opening stage, known as stage -1 in fixtures. Stage 0 is the
    // closing stage and stage 1 the season table, which has no fixtures of its own.
    const LEAGUE* closing = first->league_stage(0);
    const LEAGUE* season = first->league_stage(1);
    ASSERT_NE(closing, nullptr);
    ASSERT_NE(season, nullptr);
    EXPECT_EQ(closing->round_code, 1077);
    EXPECT_EQ(closing->match_day_count, 19);
    EXPECT_EQ(closing->prize_fund, 4200000);
    EXPECT_EQ(season->league_flags, 0);
    EXPECT_EQ(season->round_count, 2);
    // 190 matches in each stage, none for the season table.
    std::size_t opening = 0, closing_matches = 0;
    // The conditional selects which counter to increase. Whatever is not stage -1 goes to the
    // second one, so a fixture wrongly made for the season table would push it above 190.
    for (const FIXTURE& f : fixtures_of(arg_first_comp)) (f.stage_index == -1 ? opening : closing_matches)++;
    EXPECT_EQ(opening, 190u);
    EXPECT_EQ(closing_matches, 190u);
    ASSERT_EQ(first->points_averages.size(), 20u);
    EXPECT_EQ(+first->points_averages.front().team, 0);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(ARG_PRM, opening_stage_is_nineteen_sundays_from_the_second_week_of_august)
{
    build_leagues();
    ASSERT_EQ(first->match_days.size(), 19u);
    DATE previous;
    for (std::size_t r = 0; r < 19; ++r) {
        const DATE date = match_day_date(first->match_days[r], 2001);
        // Weekdays count from Monday as 0, so 6 is Sunday; months count from 0 as well, which
        // makes 7 August. The days 8 to 14 contain exactly one Sunday.
        EXPECT_EQ(date.get_weekday(), 6) << r;
        if (r == 0) {
            EXPECT_EQ(date.get_month(), 7);
            EXPECT_GE(date.get_day_of_month(), 8);
            EXPECT_LE(date.get_day_of_month(), 14);
        } else {
            EXPECT_EQ(date.days_since(previous), 7) << r;
        }
        previous = date;
    }
    EXPECT_EQ(first->match_days[0].slots[0].weekday, 4);
    // The first match day uses slots 0 to 2, and the end mark closes the list.
    EXPECT_EQ(first->match_days[0].slots[3].kind, slot_kind_end);
    // An end mark in the first slot means that the last match day has no slots at all.
    EXPECT_EQ(first->match_days[18].slots[0].kind, slot_kind_end);
    const LEAGUE* closing = first->league_stage(0);
    // The Closing Stage's midweek rounds: 10 February 2002 is a Sunday, so row 2 moves to Wednesday the 13th.
    const DATE midweek = match_day_date(closing->match_days[2], 2001);
    EXPECT_EQ(midweek.get_weekday(), 2);
    EXPECT_EQ(closing->match_days[2].part_of_day, 2);
    // The offset of one year is why a date asked for season 2001 falls in 2002.
    EXPECT_EQ(+closing->match_days[2].year_offset, 1);
}

TEST_F(ARG_PRM, a_result_counts_in_its_stage_and_in_the_season_table)
{
    build_leagues();
    FIXTURE opening = played(arg_first_comp, 0, 1, 2, 0);
    first->process_fixture(opening, nullptr);
    FIXTURE closing = played(arg_first_comp, 1, 0, 1, 1);
    // The stage must be set before the fixture is processed, as it decides which stage's table
    // gets the result besides the season table.
    closing.stage_index = 0;
    first->process_fixture(closing, nullptr);
    // Entering the result twice must not leave the fixture pointing at another stage.
    EXPECT_EQ(closing.stage_index, 0);
    EXPECT_EQ(+first->find_table_row(0)->overall.points, 3);
    EXPECT_EQ(+first->league_stage(0)->find_table_row(0)->overall.points, 1);
    const LEAGUE_TABLE_ROW* season = first->league_stage(1)->find_table_row(0);
    // Club 0 won 2-0 and drew 1-1, so the season table shows 3 + 1 = 4 points from 2 matches,
    // while each stage holds only its own share.
    EXPECT_EQ(+season->overall.points, 4);
    EXPECT_EQ(+season->overall.played, 2);
    EXPECT_NE(first->stats, nullptr);
}

TEST_F(ARG_PRM, the_two_worst_averages_go_down_in_all_three_tables)
{
    build_leagues();
    first->record_winners();
    // With no game played this season the seeds decide: Nueva Chicago and Banfield (clubs 19 and 18, no
    // past seasons) have 0.0, Banfield ranks first on its lower id.
    for (std::int32_t team : {18, 19}) {
        EXPECT_EQ(first->find_table_row(team)->fate, fate_relegated) << team;
        EXPECT_EQ(first->league_stage(0)->find_table_row(team)->fate, fate_relegated) << team;
        EXPECT_EQ(first->league_stage(1)->find_table_row(team)->fate, fate_relegated) << team;
    }
    // Club 17 marks the border: only two places go down.
    EXPECT_EQ(first->find_table_row(17)->fate, fate_open);
}

TEST_F(ARG_PRM, a_free_entry_among_the_worst_is_reported_and_skipped)
{
    build_leagues();
    // Two spare free entries (0.0) end up last once the two clubs without past seasons have points.
    first->points_averages.push_back(free_points_average(2001));
    first->points_averages.push_back(free_points_average(2001));
    // Three points from one match lift both clubs above the 0.0 of the free entries, which then
    // take the two lowest places.
    for (std::int32_t team : {18, 19}) {
        LEAGUE_TABLE_ROW* row = first->league_stage(1)->find_table_row(team);
        row->overall.points = 3;
        row->overall.played = 1;
    }
    const std::size_t before = reports.error_count();
    first->record_winners();
    // One report for each of the two free entries.
    EXPECT_EQ(reports.error_count(), before + 2);
    // The skipped places are not passed on to the next worst clubs, so nobody is relegated.
    for (const LEAGUE_TABLE_ROW& row : first->table.rows) EXPECT_NE(row.fate, fate_relegated) << +row.team;
}

TEST_F(ARG_PRM, relegation_by_average_has_its_own_text)
{
    build_leagues();
    COMP_TEXT text;
    first->describe_team_fate(4, fate_relegated, -1, 0, nullptr, 0, 0, 0, 1, text);
    // This has to be asserted first, since building a std::string from a null pointer is
    // undefined.
    ASSERT_NE(text.text(), nullptr);
    EXPECT_NE(std::string(text.text()).find("poor average of points over the last three seasons"), std::string::npos);
}

TEST_F(ARG_PRM, outcome_codes_are_capped_at_eighteen_in_the_league)
{
    build_leagues();
    // With stage -1 the codes 20 and 25 both come back as 18; the call with -2 further down keeps
    // its 20, so the cap depends on the stage.
    first->record_team_outcome(&club(2), -1, 20, 19, 25);
    std::uint8_t codes[3] = {};
    ASSERT_TRUE(first->get_team_outcome_codes(&club(2), codes));
    EXPECT_EQ(codes[0], 18);
    EXPECT_EQ(codes[2], 18);
    first->record_team_outcome(&club(2), -2, 20, 20, 20);
    ASSERT_TRUE(first->get_team_outcome_codes(&club(2), codes));
    EXPECT_EQ(codes[0], 20);
}

}  // namespace
}  // namespace league_test
