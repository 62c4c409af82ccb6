// The Argentine second division: its build, the groups by first-phase position, the Second Promotion's
// clubs, the play-off outcomes and two scripted seasons of the whole Argentine chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "code/comp/cup_stage.h"
#include "code/comp/league_stage.h"
#include "tests/comp/argentina_world.h"
#include "tests/comp/scripted_days.h"

namespace league_test {
namespace {

class ARG_SECOND : public ARGENTINA_WORLD {
protected:
    // Gives the first phase a final order: club 20 first, 44 last.
    void order_first_phase()
    {
        for (LEAGUE_TABLE_ROW& row : second->table.rows) {
            row.overall.points = static_cast<std::int16_t>(100 - row.team);
            row.overall.played = 24;
        }
        second->sort_table();
    }
    static std::set<std::int32_t> teams_of(const LEAGUE& league)
    {
        std::set<std::int32_t> out;
        for (const LEAGUE_TABLE_ROW& row : league.table.rows) out.insert(+row.team);
        return out;
    }
};

TEST_F(ARG_SECOND, builds_the_first_phase_with_its_seeded_averages)
{
    build_leagues();
    EXPECT_EQ(second->team_count, 25);
    EXPECT_EQ(second->match_day_count, 25);
    EXPECT_EQ(second->prize_fund, 1300000);
    EXPECT_EQ(second->parent_id, arg_first_comp);
    EXPECT_EQ(second->stage_count, 6);
    EXPECT_EQ(second->last_stage, -1);
    EXPECT_EQ(fixtures_of(arg_second_comp).size(), 300u);
    ASSERT_EQ(second->points_averages.size(), 25u);
    EXPECT_EQ(+second->points_averages.front().team, 20);  // Instituto: 71 points in 32 games
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(ARG_SECOND, a_club_without_a_zone_is_not_collected)
{
    club(30).other_division = no_link;
    build_leagues();
    EXPECT_EQ(second->team_count, 24);
    EXPECT_GE(reports.error_count(), 1u);
}

TEST_F(ARG_SECOND, groups_follow_the_first_phase_positions)
{
    build_leagues();
    order_first_phase();
    second->next_stage();
    ASSERT_EQ(second->last_stage, 2);
    // Positions 2, 11-16, 25; 3, 8-10, 17-19, 24; 4-7, 20-23 (club = 19 + position).
    const std::set<std::int32_t> expected[3] = {{21, 30, 31, 32, 33, 34, 35, 44},
                                                {22, 27, 28, 29, 36, 37, 38, 43},
                                                {23, 24, 25, 26, 39, 40, 41, 42}};
    for (int g = 0; g < 3; ++g) {
        const LEAGUE* group = second->league_stage(g);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(teams_of(*group), expected[g]) << g;
        EXPECT_EQ(group->round_code, 1000 + g);
        EXPECT_EQ(group->match_day_count, 14);
        EXPECT_EQ(group->league_flags, 8);
        EXPECT_EQ(+group->promoted_count, 1);
    }
    std::size_t group_matches = 0;
    for (const FIXTURE& f : fixtures_of(arg_second_comp)) group_matches += f.stage_index >= 0 ? 1 : 0;
    EXPECT_EQ(group_matches, 3u * 56u);
}

TEST_F(ARG_SECOND, second_promotion_places_skip_the_champion_and_clubs_relegated_by_average)
{
    build_leagues();
    order_first_phase();
    second->next_stage();
    // Each group's first club leads its table; group 1's leader (21) goes down by average, so 30 takes its place.
    for (int g = 0; g < 3; ++g) {
        LEAGUE* group = second->league_stage(g);
        for (LEAGUE_TABLE_ROW& row : group->table.rows) row.overall.points = static_cast<std::int16_t>(100 - row.team);
        group->sort_table();
    }
    second->find_table_row(21)->fate = fate_relegated;
    // This season's points: the first-phase figures (100 - id) decide the other five places.
    second->update_points_average(0);
    const std::vector<std::int32_t> places = second->second_promotion_entrants();
    // Place 1, 3, 5 the group winners; then 24, 25, 26, 27, 28 by points (20 is the champion, 21 relegated,
    // 22 and 23 already in).
    EXPECT_EQ(places, (std::vector<std::int32_t>{30, 24, 22, 25, 23, 26, 27, 28}));
}

TEST_F(ARG_SECOND, play_off_outcomes_move_the_right_rows)
{
    build_leagues();
    // A first-division club that loses goes down in all three of its tables; one that wins stays.
    EXPECT_EQ(second->update_staff_records(&club(16), 2, 4, nullptr, nullptr, nullptr), arg_first_comp);
    EXPECT_EQ(first->find_table_row(16)->fate, fate_relegated);
    EXPECT_EQ(first->league_stage(0)->find_table_row(16)->fate, fate_relegated);
    EXPECT_EQ(first->league_stage(1)->find_table_row(16)->fate, fate_relegated);
    EXPECT_EQ(second->update_staff_records(&club(17), 1, 5, nullptr, nullptr, nullptr), arg_first_comp);
    EXPECT_EQ(first->find_table_row(17)->fate, fate_safe);
    // A second-division club that wins goes up; one that loses stays.
    EXPECT_EQ(second->update_staff_records(&club(30), 1, 4, nullptr, nullptr, nullptr), arg_second_comp);
    EXPECT_EQ(second->find_table_row(30)->fate, fate_promoted);
    EXPECT_EQ(second->update_staff_records(&club(31), 2, 5, nullptr, nullptr, nullptr), arg_second_comp);
    EXPECT_EQ(second->find_table_row(31)->fate, fate_safe);
    // The Second Promotion's winner goes up, without a news item of the league's own.
    EXPECT_EQ(second->update_staff_records(&club(32), 1, 3, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(second->find_table_row(32)->fate, fate_promoted);
}

TEST_F(ARG_SECOND, asked_past_its_last_stage_it_reports_and_changes_nothing)
{
    build_leagues();
    second->last_stage = 5;
    second->next_stage();
    EXPECT_EQ(second->last_stage, 5);
    EXPECT_EQ(reports.error_count(), 1u);
    second->last_stage = -1;
}

// Two seasons of the chain through the daily updates and the evening order, results from the table.
TEST_F(ARG_SECOND, two_scripted_seasons_keep_the_counts_and_move_the_right_clubs)
{
    build_leagues();
    const std::vector<std::int32_t> comps = {arg_first_comp, arg_second_comp};
    DATE today = game_state().today;
    int changes = 0;
    bool third_and_fourth_waited = false;
    // The first season's ties go to the lower id (the first division keeps its play-off places), the
    // second's to the higher (the second division wins them).
    const RESULT_TABLE results = [](const FIXTURE& f, bool knock_out) {
        if (!knock_out || f.season_year == 2001) return table_result(f, knock_out);
        return f.home_id > f.away_id ? SCRIPTED_SCORE{2, 0} : SCRIPTED_SCORE{0, 1};
    };
    const int expected_up[2] = {2, 4};
    for (int day = 0; day < 760 && changes < 2; ++day, today = today.add_days(1)) {
        run_scripted_day(today, comps, results);
        if (second->last_stage == 3 && !first->league_stage(0)->is_completed(0, 1)) third_and_fourth_waited = true;
        std::vector<std::int32_t> before(60);
        for (std::int32_t c = 0; c < 60; ++c) before[static_cast<std::size_t>(c)] = club(c).division;
        std::set<std::int32_t> going_down, rising;
        for (const LEAGUE_TABLE_ROW& row : first->table.rows)
            if (row.fate == fate_relegated) going_down.insert(+row.team);
        for (const LEAGUE_TABLE_ROW& row : second->table.rows)
            if (row.fate == fate_promoted || row.fate == fate_champion) rising.insert(+row.team);
        const std::int32_t stages_played = second->last_stage;
        if (run_season_ends({arg_first_comp}) == 0) continue;
        EXPECT_EQ(stages_played, 5);

        ++changes;
        SCOPED_TRACE(changes);
        EXPECT_EQ(first->team_count, 20);
        EXPECT_EQ(second->team_count, 25);
        int down = 0, up = 0, to_third = 0, from_third = 0;
        for (std::int32_t c = 0; c < 60; ++c) {
            const std::int32_t was = before[static_cast<std::size_t>(c)], now = club(c).division;
            down += was == arg_first_comp && now == arg_second_comp;
            up += was == arg_second_comp && now == arg_first_comp;
            to_third += was == arg_second_comp && now == arg_third_comp;
            from_third += was == arg_third_comp && now == arg_second_comp;
            if (was == arg_first_comp && now == arg_second_comp) {
                EXPECT_TRUE(going_down.count(c)) << c;
            }
            if (was == arg_second_comp && now == arg_first_comp) {
                EXPECT_TRUE(rising.count(c)) << c;
            }
        }
        EXPECT_EQ(down, static_cast<int>(going_down.size()));
        EXPECT_EQ(down, up);
        EXPECT_EQ(up, expected_up[changes - 1]);
        EXPECT_EQ(to_third, 2);
        EXPECT_EQ(from_third, 2);
        EXPECT_EQ(second->last_stage, -1);
        EXPECT_EQ(first->last_stage, 1);
    }
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(third_and_fourth_waited);
}

}  // namespace
}  // namespace league_test
