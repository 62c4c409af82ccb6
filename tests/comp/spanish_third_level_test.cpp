// The Spanish third level: four regional groups (one may play with 19), the promotion groups, the relegation
// play-off and its final, and the first division's season change with it: the reserve clubs' settling, the
// exchange with the fourth level and the regrouping.
#include <algorithm>
#include <set>

#include "code/comp/cup.h"
#include "code/comp/league_stage.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/spain.h"
#include "code/database/names/names_seam.h"
#include "code/database/national_sides.h"
#include "tests/comp/nation_world.h"

namespace nation_test {
namespace {

void spanish_third_level_expect_in(std::int32_t comp_id, std::initializer_list<std::int32_t> clubs)
{
    for (std::int32_t c : clubs) EXPECT_EQ(+club(c).division, comp_id) << "club " << c;
}

TEST(SPANISH_PROMOTION_GROUPS, every_layout_deals_each_place_of_each_group_once)
{
    for (int layout = 0; layout < 3; ++layout) {
        std::set<std::pair<int, int>> dealt;  // (group, place)
        for (int j = 0; j < 4; ++j) {
            std::set<int> sources;
            for (int k = 0; k < 4; ++k) {
                const int group = spanish_promotion_source(layout, j, k);
                ASSERT_GE(group, 1);
                ASSERT_LE(group, 4);
                sources.insert(group);
                dealt.insert({group, k});
            }
            EXPECT_EQ(sources.size(), 4u) << "layout " << layout << " group " << j;
        }
        EXPECT_EQ(dealt.size(), 16u) << "layout " << layout;
    }
    EXPECT_EQ(spanish_promotion_source(2, 3, 3), 4);
    EXPECT_EQ(spanish_promotion_source(3, 0, 0), 0);
}

AFFILIATED_PAIR third_level_pairs[1];

// Clubs: 0-19 first division, 20-41 second, 42-61 group 1, 62-81 group 2, 82-101 group 3, then group 4 (20 or
// 19 clubs), then 30 fourth-level clubs. Group 4 lives in the south, groups 1-3 further north from west to east,
// so the regrouping keeps the groups' places; the clubs of the other levels live in the east.
class SPANISH_THIRD_LEVEL : public NATION_WORLD {
protected:
    void make(int fourth_group)
    {
        fourth_first = 102;
        lower_first = 102 + fourth_group;
        make_nation(&SPAIN, {{"Spanish First Division", &SPANISH_FIRST_DIVISION, 20},
                             {"Spanish Second Division", &SPANISH_SECOND_DIVISION, 22},
                             {"Spanish Second Division B1", &SPANISH_SECOND_DIVISION_B1, 20},
                             {"Spanish Second Division B2", &SPANISH_SECOND_DIVISION_B2, 20},
                             {"Spanish Second Division B3", &SPANISH_SECOND_DIVISION_B3, 20},
                             {"Spanish Second Division B4", &SPANISH_SECOND_DIVISION_B4, fourth_group},
                             {"Spanish Second Division B", &SPANISH_SECOND_DIVISION_B, 0},
                             {"Spanish Lower Division", &SPANISH_LOWER_DIVISION, 30}});
        database_tables().nations.records[0].selection_flags = 7;
        names_seam().named_record = [](NAMED_RECORD r) { return r == NAMED_RECORD::spain ? 0 : -1; };
        names_seam().affiliated_pairs = [] { return std::span<const AFFILIATED_PAIR>(third_level_pairs); };
        third_level_pairs[0] = AFFILIATED_PAIR{-1, -1};
        for (std::int32_t c = 0; c < lower_first + 30; ++c) {
            if (c >= 42 && c < 102) place(c, 1 + (c - 42) / 20, 40);
            else if (c >= 102 && c < lower_first) place(c, 0, 30);
            else place(c, 5, 40);
        }
    }
    void build()
    {
        top = static_cast<SPA_FIRST*>(keep(make_division("spa_first", 2001, comp_record(SPANISH_FIRST_DIVISION))));
        second =
            static_cast<TABLE_LEAGUE*>(keep(make_division("spa_second", 2001, comp_record(SPANISH_SECOND_DIVISION))));
        third = static_cast<SPA_SECOND_B*>(
            keep(make_division("spa_second_b", 2001, comp_record(SPANISH_SECOND_DIVISION_B))));
    }
    std::vector<std::int32_t> group_members(std::int32_t group) const
    {
        std::vector<std::int32_t> out;
        for (const std::int32_t c : members(SPANISH_SECOND_DIVISION_B))
            if (club(c).other_division == group) out.push_back(c);
        return out;
    }
    std::int32_t fourth_first = 0, lower_first = 0;
    SPA_FIRST* top = nullptr;
    TABLE_LEAGUE* second = nullptr;
    SPA_SECOND_B* third = nullptr;
};

TEST_F(SPANISH_THIRD_LEVEL, two_seasons_with_a_group_of_nineteen_and_a_dragged_b_club)
{
    make(19);
    // Club 19 goes down from the first division; its B club 25 plays mid-table in the second.
    third_level_pairs[0] = AFFILIATED_PAIR{19, 25};
    build();
    EXPECT_EQ(+second->next_id, SPANISH_SECOND_DIVISION_B);
    // The group competitions fold into the level, each club keeping its group.
    EXPECT_EQ(members(SPANISH_SECOND_DIVISION_B).size(), 79u);
    EXPECT_EQ(+club(62).other_division, SPANISH_SECOND_DIVISION_B2);
    ASSERT_EQ(third->last_stage, 2);
    ASSERT_EQ(third->league_stage(2)->table.size(), 19u);
    EXPECT_EQ(+third->league_stage(2)->relegated_count, 3);
    std::vector<std::int32_t> teams;
    third->get_team_list(teams);
    EXPECT_EQ(teams.size(), 79u);

    // The play-off's first round is over before the promotion groups end: its final is made at once.
    play_until(on(3, 6, 2002));
    ASSERT_EQ(third->last_stage, 8);
    EXPECT_FALSE(third->stages[3]->is_completed(0, 0));
    const CUP* final_round = static_cast<const CUP*>(third->stages[8].get());
    ASSERT_EQ(final_round->entrants.size(), 2u);
    // The 16th-placed clubs are 57, 77, 97 and 117 (also 16th of the group of 19); lower ids win, so 117 loses
    // both rounds.
    bool has_117 = false;
    for (const CUP_ENTRANT& e : final_round->entrants) has_117 = has_117 || e.team == 117;
    EXPECT_TRUE(has_117);

    play_until(on(2, 7, 2002), 1, 7);
    ASSERT_EQ(season_changes, 1);
    EXPECT_EQ(members(SPANISH_FIRST_DIVISION).size(), 20u);
    EXPECT_EQ(members(SPANISH_SECOND_DIVISION).size(), 22u);
    EXPECT_EQ(members(SPANISH_SECOND_DIVISION_B).size(), 80u);
    // The four promotion groups are won by the first group's top four (each group holds one of them).
    spanish_third_level_expect_in(SPANISH_SECOND_DIVISION, {42, 43, 44, 45});
    // The B club goes down with its first team; the best relegated club of the second division stays up.
    spanish_third_level_expect_in(SPANISH_SECOND_DIVISION_B, {25, 39, 40, 41});
    spanish_third_level_expect_in(SPANISH_SECOND_DIVISION, {38});
    // Down to the fourth level: the last four of each group of 20, the last three of the group of 19 and the
    // play-off's loser; one more fourth-level club than that comes up.
    for (const std::int32_t c : {58, 61, 78, 81, 98, 101, 118, 119, 120, 117})
        EXPECT_EQ(+club(c).division, SPANISH_LOWER_DIVISION) << c;
    spanish_third_level_expect_in(SPANISH_SECOND_DIVISION_B, {57, 77, 97});
    int up = 0;
    for (std::int32_t c = lower_first; c < lower_first + 30; ++c)
        up += club(c).division == SPANISH_SECOND_DIVISION_B ? 1 : 0;
    EXPECT_EQ(up, 17);
    // Four groups of twenty, the southernmost as the fourth.
    for (const std::int32_t g : spanish_third_level_groups()) EXPECT_EQ(group_members(g).size(), 20u) << g;
    EXPECT_EQ(+club(102).other_division, SPANISH_SECOND_DIVISION_B4);
    ASSERT_EQ(third->last_stage, 2);
    for (int g = 0; g < 3; ++g) EXPECT_EQ(third->league_stage(g)->table.size(), 20u);

    play_until(on(2, 7, 2003), 1, 7);
    EXPECT_EQ(season_changes, 2);
    EXPECT_EQ(members(SPANISH_FIRST_DIVISION).size(), 20u);
    EXPECT_EQ(members(SPANISH_SECOND_DIVISION).size(), 22u);
    EXPECT_EQ(members(SPANISH_SECOND_DIVISION_B).size(), 80u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SPANISH_THIRD_LEVEL, a_b_club_never_rises_to_its_first_teams_division)
{
    make(20);
    // Club 42 tops the first group, but its first team 30 plays in the second division: the group's fifth
    // takes its promotion place.
    third_level_pairs[0] = AFFILIATED_PAIR{30, 42};
    build();
    play_until(on(2, 7, 2002), 1, 7);
    ASSERT_EQ(season_changes, 1);
    EXPECT_EQ(+club(42).division, SPANISH_SECOND_DIVISION_B);
    EXPECT_EQ(+club(46).division, SPANISH_SECOND_DIVISION);
    EXPECT_EQ(members(SPANISH_SECOND_DIVISION).size(), 22u);
    EXPECT_EQ(members(SPANISH_SECOND_DIVISION_B).size(), 80u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SPANISH_THIRD_LEVEL, regrouping_needs_exactly_eighty_clubs)
{
    make(20);
    build();
    club(42).division = SPANISH_LOWER_DIVISION;
    const std::int32_t before = club(43).other_division;
    EXPECT_FALSE(SPA_FIRST::regroup_third_level());
    EXPECT_EQ(+club(43).other_division, before);
    EXPECT_EQ(reports.error_count(), 1u);
}

}  // namespace
}  // namespace nation_test
