// The Portuguese third level: three regional groups, the reserve-club rules of the premier division's season
// change, the exchange with the fourth level and the regrouping by latitude.
#include <set>

#include "code/comp/league_stage.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/portugal.h"
#include "code/database/names/names_seam.h"
#include "code/database/national_sides.h"
#include "tests/comp/nation_world.h"

namespace nation_test {
namespace {

AFFILIATED_PAIR portuguese_third_pairs[2];

void portuguese_third_level_expect_in(std::int32_t comp_id, std::initializer_list<std::int32_t> clubs)
{
    for (std::int32_t c : clubs) EXPECT_EQ(+club(c).division, comp_id) << "club " << c;
}

// Clubs: 0-17 premier, 18-35 second, 36-55 north, 56-75 central, 76-95 south, 96-115 the fourth level. The
// groups live from north to south; the other clubs in between.
class PORTUGUESE_THIRD_LEVEL : public NATION_WORLD {
protected:
    void SetUp() override
    {
        make_nation(&PORTUGAL, {{"Portuguese Premier Division", &PORTUGUESE_PREMIER_DIVISION, 18},
                                {"Portuguese Second Division", &PORTUGUESE_SECOND_DIVISION, 18},
                                {"Portuguese Second Division B North", &PORTUGUESE_SECOND_DIVISION_B_NORTH, 20},
                                {"Portuguese Second Division B Central", &PORTUGUESE_SECOND_DIVISION_B_CENTRAL, 20},
                                {"Portuguese Second Division B South", &PORTUGUESE_SECOND_DIVISION_B_SOUTH, 20},
                                {"Portuguese Third Division", &PORTUGUESE_THIRD_DIVISION, 20}});
        // As in the default world, the level's record is the North division's.
        PORTUGUESE_SECOND_DIVISION_B = PORTUGUESE_SECOND_DIVISION_B_NORTH;
        database_tables().nations.records[0].selection_flags = 7;
        names_seam().named_record = [](NAMED_RECORD r) { return r == NAMED_RECORD::portugal ? 0 : -1; };
        names_seam().affiliated_pairs = [] { return std::span<const AFFILIATED_PAIR>(portuguese_third_pairs); };
        for (std::int32_t c = 0; c < 116; ++c) place(c, -8, c >= 36 && c < 96 ? 41 - 2 * ((c - 36) / 20) : 40);
    }
    void build()
    {
        top = static_cast<POR_PRM*>(keep(make_division("por_prm", 2001, comp_record(PORTUGUESE_PREMIER_DIVISION))));
        second =
            static_cast<TABLE_LEAGUE*>(keep(make_division("por_second", 2001, comp_record(PORTUGUESE_SECOND_DIVISION))));
        third = static_cast<POR_SECOND_B*>(
            keep(make_division("por_second_b", 2001, comp_record(PORTUGUESE_SECOND_DIVISION_B))));
    }
    std::size_t group_size(std::int32_t group) const
    {
        std::size_t n = 0;
        for (const std::int32_t c : members(PORTUGUESE_SECOND_DIVISION_B)) n += club(c).other_division == group ? 1 : 0;
        return n;
    }
    POR_PRM* top = nullptr;
    TABLE_LEAGUE* second = nullptr;
    POR_SECOND_B* third = nullptr;
};

TEST_F(PORTUGUESE_THIRD_LEVEL, two_seasons_with_the_reserve_club_rules)
{
    // Club 17 goes down with its B club 25 mid-table in the second division; club 16 goes down while its B club
    // 36 wins the North group.
    portuguese_third_pairs[0] = AFFILIATED_PAIR{17, 25};
    portuguese_third_pairs[1] = AFFILIATED_PAIR{16, 36};
    build();
    EXPECT_EQ(+second->next_id, PORTUGUESE_SECOND_DIVISION_B);
    ASSERT_EQ(third->last_stage, 1);
    EXPECT_EQ(+third->round_code, 1107);
    EXPECT_EQ(+third->league_stage(0)->round_code, 1111);
    EXPECT_EQ(+third->league_stage(1)->round_code, 1110);
    EXPECT_EQ(third->match_day_count, 38);
    std::vector<std::int32_t> teams;
    third->get_team_list(teams);
    ASSERT_EQ(teams.size(), 60u);
    EXPECT_EQ(std::set<std::int32_t>(teams.begin(), teams.end()).size(), 60u);
    EXPECT_EQ(teams[20], 56);

    play_until(on(2, 7, 2002), 1, 7);
    ASSERT_EQ(season_changes, 1);
    EXPECT_EQ(members(PORTUGUESE_PREMIER_DIVISION).size(), 18u);
    EXPECT_EQ(members(PORTUGUESE_SECOND_DIVISION).size(), 18u);
    EXPECT_EQ(members(PORTUGUESE_SECOND_DIVISION_B).size(), 60u);
    // The B club goes down with its parent; the best relegated club, 33, stays up.
    portuguese_third_level_expect_in(PORTUGUESE_SECOND_DIVISION_B, {25, 34, 35});
    portuguese_third_level_expect_in(PORTUGUESE_SECOND_DIVISION, {33, 15, 16, 17});
    // The North group's winner is a B club of a relegated parent: it stays, and the runner-up goes up.
    portuguese_third_level_expect_in(PORTUGUESE_SECOND_DIVISION_B, {36});
    portuguese_third_level_expect_in(PORTUGUESE_SECOND_DIVISION, {37, 56, 76});
    // The last four of each group go down, and twelve fourth-level clubs come up.
    for (const std::int32_t c : {52, 55, 72, 75, 92, 95}) EXPECT_EQ(+club(c).division, PORTUGUESE_THIRD_DIVISION) << c;
    EXPECT_EQ(members(PORTUGUESE_THIRD_DIVISION).size(), 20u);
    for (const std::int32_t g : portuguese_third_level_groups()) EXPECT_EQ(group_size(g), 20u) << g;
    ASSERT_EQ(third->last_stage, 1);

    play_until(on(2, 7, 2003), 1, 7);
    EXPECT_EQ(season_changes, 2);
    EXPECT_EQ(members(PORTUGUESE_SECOND_DIVISION).size(), 18u);
    EXPECT_EQ(members(PORTUGUESE_SECOND_DIVISION_B).size(), 60u);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(PORTUGUESE_THIRD_LEVEL, a_short_fourth_level_sends_down_only_as_many_as_come_up)
{
    portuguese_third_pairs[0] = portuguese_third_pairs[1] = AFFILIATED_PAIR{-1, -1};
    for (std::int32_t c = 101; c < 116; ++c) club(c).division = no_link;
    build();
    play_until(on(2, 7, 2002), 1, 7);
    ASSERT_EQ(season_changes, 1);
    // Five fourth-level clubs for twelve places: reported once, five go down.
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(members(PORTUGUESE_SECOND_DIVISION_B).size(), 60u);
    EXPECT_EQ(members(PORTUGUESE_THIRD_DIVISION).size(), 5u);
}

}  // namespace
}  // namespace nation_test
