/*
 * Checks how a cup turns its round rows and club list into a tree of ties, and the helpers that
 * fill those rows. A cup gets its rows and clubs in the constructor, and start has to succeed
 * before the tree is inspected; a stage has its tree as soon as it is constructed. Each tie points
 * forward to the round and tie its winner enters, and the tests follow these links. Pairings that
 * involve chance are checked by properties that hold for any draw. The remaining tests cover
 * seeding, match importance and limits that end in a report or a fatal error.
 */
#include <algorithm>
#include <set>

#include "code/comp/cup_stage.h"
#include "tests/comp/cup_world.h"

namespace cup_test {
namespace {

using test_support::cup_row;
using test_support::TEST_CUP;

class CUP_MODEL : public CUP_WORLD {};

TEST_F(CUP_MODEL, loser_places_walk_back_from_the_final)
{
    const DATE d = day_of(1, 0, 2001);
    // Round 1 has 8 ties and so 16 places: 12 for the winners of round 0 and 4 for new clubs,
    // whose entrants start at index 24.
    std::vector<CUP_ROUND> rows = {cup_row(0, 12, 24, 0, 90, 1, 0, d, d, 2001), cup_row(1, 8, 4, 24, 110, 1, 0, d, d, 2001),
                                   cup_row(2, 4, 0, 0, 120, 1, 0, d, d, 2001), cup_row(3, 2, 0, 0, 130, 1, 0, d, d, 2001),
                                   cup_row(4, 1, 0, 0, 150, 1, 0, d, d, 2001)};
    TEST_CUP cup(2, 2001, clubs(28), rows);
    ASSERT_EQ(cup.start(), 1);
    // A round's losers are placed right behind the clubs that fit into the next round: round 0 is
    // followed by 8 ties with 16 clubs, so its losers get 17, and the semi-finals are followed by
    // 2 finalists, which gives 3.
    const int expected[4] = {17, 9, 5, 3};
    for (int r = 0; r < 4; ++r) EXPECT_EQ(+cup.round_table[static_cast<std::size_t>(r)].loser_place, expected[r]) << r;
    // Every entrant sits in exactly one slot and every winner has a way to the final.
    std::multiset<int> placed;
    for (const auto& row : cup.tie_table)
        for (const CUP_TIE& t : row)
            for (int home = 0; home < 2; ++home)
                if (tie_entrant(t, home) >= 0) placed.insert(tie_entrant(t, home));
    EXPECT_EQ(placed.size(), 28u);
    // Equal sizes of multiset and set mean that no entrant was placed twice; 28 means that none
    // was left out.
    EXPECT_EQ(std::set<int>(placed.begin(), placed.end()).size(), 28u);
    for (int r = 0; r < 4; ++r)
        for (const CUP_TIE& t : cup.tie_table[static_cast<std::size_t>(r)]) EXPECT_EQ(+t.next_round, r + 1);
    EXPECT_EQ(+cup.tie_table[4][0].next_tie, -1);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CUP_MODEL, fixed_pairing_feeds_half_the_index_and_fills_ties_in_order)
{
    const DATE d = day_of(1, 0, 2001);
    std::vector<CUP_ROUND> rows = {cup_row(0, 4, 8, 0, 120, 1, 0, d, d, 2001, round_rule_fixed_pairing),
                                   cup_row(1, 2, 0, 0, 130, 1, 0, d, d, 2001, round_rule_fixed_pairing),
                                   cup_row(2, 1, 0, 0, 150, 1, 0, d, d, 2001, round_rule_fixed_pairing)};
    TEST_CUP cup(2, 2001, clubs(8), rows);
    ASSERT_EQ(cup.start(), 1);
    for (int j = 0; j < 4; ++j) {
        const CUP_TIE t = cup.tie_table[0][static_cast<std::size_t>(j)];
        // Either of the two may be at home, so the pair is compared by its lower and higher index:
        // tie 3 holds entrants 6 and 7 and feeds tie 3 / 2 = 1.
        EXPECT_EQ(std::min<int>(t.home_entrant, t.away_entrant), 2 * j);
        EXPECT_EQ(std::max<int>(t.home_entrant, t.away_entrant), 2 * j + 1);
        EXPECT_EQ(+t.next_tie, j / 2);
    }
    for (int j = 0; j < 2; ++j) EXPECT_EQ(+cup.tie_table[1][static_cast<std::size_t>(j)].next_tie, 0);
}

TEST_F(CUP_MODEL, a_thin_next_round_makes_some_winners_skip_it)
{
    const DATE d = day_of(1, 0, 2001);
    std::vector<CUP_ROUND> rows = {cup_row(0, 6, 12, 0, 100, 1, 0, d, d, 2001), cup_row(1, 2, 0, 0, 120, 1, 0, d, d, 2001),
                                   cup_row(2, 2, 0, 0, 130, 1, 0, d, d, 2001), cup_row(3, 1, 0, 0, 150, 1, 0, d, d, 2001)};
    // Round 1 has room for 4 of the 6 winners, so 2 must go straight to round 2, where they join
    // the 2 winners of round 1. Which ties skip may depend on the draw, hence the 50 seeds.
    for (std::int32_t seed = 1; seed <= 50; ++seed) {
        seed_random_numbers(seed);
        TEST_CUP cup(2, 2001, clubs(12), rows);
        ASSERT_EQ(cup.start(), 1);
        int skipping = 0;
        for (const CUP_TIE& t : cup.tie_table[0]) skipping += t.next_round == 2;
        EXPECT_EQ(skipping, 2);
        for (const CUP_TIE& t : cup.tie_table[2]) EXPECT_TRUE(t.home_feeder_tie != -1 && t.away_feeder_tie != -1);
    }
}

TEST_F(CUP_MODEL, a_television_slot_out_of_range_stops_the_game)
{
    std::vector<CUP_ROUND> rows(1);
    // Slot 7 and code 3 are the highest accepted values. Each call below breaks just one of the
    // two limits.
    set_round_tv_slot(rows, 0, 7, 6, 2, 3, 0);
    EXPECT_EQ(+rows[0].tv_slots[7].tv_code, 3);
    EXPECT_THROW(set_round_tv_slot(rows, 0, 8, 6, 2, 0, 0), test_support::FATAL_ERROR_REACHED);
    EXPECT_THROW(set_round_tv_slot(rows, 0, 0, 6, 2, 4, 0), test_support::FATAL_ERROR_REACHED);
}

TEST_F(CUP_MODEL, round_dates_are_moved_to_the_weekday)
{
    std::vector<CUP_ROUND> rows(2);
    // Weekday -1 leaves the date as it is, so 10 March stays.
    set_round_draw_date(rows, 0, 10, 2, 0, -1, 2001);
    EXPECT_EQ(+rows[0].draw_day, +day_of(10, 2, 2001).day);
    // Weekday 5 is Saturday, counted from Monday as 0. The move back to 29 December crosses the
    // new year, so the year offset falls from 1 to 0.
    set_round_match_date(rows, 1, 1, 0, 1, 5, 1, 2001, 7);  // 1 January 2002 is a Tuesday: the Saturday before
    EXPECT_EQ(+rows[1].match_year_offset, 0);
    EXPECT_EQ(+rows[1].match_day, +day_of(29, 11, 2001).day);
    EXPECT_EQ(+rows[1].part_of_day, 1);
    EXPECT_EQ(+rows[1].venue, 7);
}

TEST_F(CUP_MODEL, better_seed_is_the_club_of_the_lower_division_value)
{
    DATABASE_TABLES& tables = database_tables();
    tables.comps[0].reputation = 10;
    tables.comps[1].reputation = 5;
    TEST_CUP cup(2, 2001, clubs(8), {});
    // Clubs whose divisions have the same value give no better seed. The two calls after this swap
    // the arguments to show that their order does not matter.
    EXPECT_EQ(cup.better_seeded_team(tables.clubs.get(0), tables.clubs.get(1)), nullptr);
    EXPECT_EQ(cup.better_seeded_team(tables.clubs.get(0), tables.clubs.get(4)), tables.clubs.get(4));
    EXPECT_EQ(cup.better_seeded_team(tables.clubs.get(4), tables.clubs.get(0)), tables.clubs.get(4));
    EXPECT_EQ(cup.has_team(tables.clubs.get(7)), 1);
    EXPECT_EQ(cup.has_team(tables.clubs.get(8)), 0);
}

TEST_F(CUP_MODEL, match_importance_and_the_first_leg_stake)
{
    const DATE d = day_of(1, 0, 2001);
    TEST_CUP cup(2, 2001, clubs(8), test_support::knockout_rows(8, d, 2001, 2, 0, 0, 0, 0));
    cup.importance = 20;
    FIXTURE final_fixture = make_fixture(2, 0, 1, 10, 2001);
    final_fixture.round_key = 2;
    std::uint8_t stake = 7;
    // With importance 20 and three rounds, the final gives 20 - 1 = 19 and the first round 20 - 3
    // = 17.
    EXPECT_EQ(cup.get_match_importance(final_fixture, 1, &stake), 19);
    EXPECT_EQ(stake, 7);  // no first leg: untouched
    FIXTURE second_leg = make_fixture(2, 0, 1, 10, 2001);
    second_leg.round_key = 0;
    second_leg.home_first_leg = 0;
    second_leg.away_first_leg = 2;
    EXPECT_EQ(cup.get_match_importance(second_leg, 1, &stake), 17);
    // The stake fits the side's first-leg lead plus one, held in an unsigned byte: the home side
    // gives 0 - 2 + 1 = -1, stored as 255, and the away side 2 - 0 + 1 = 3.
    EXPECT_EQ(stake, 255);
    cup.get_match_importance(second_leg, 0, &stake);
    EXPECT_EQ(stake, 3);
    cup.importance = 1;
    // The result does not drop below 1, and a caller that does not want the stake may pass null.
    EXPECT_EQ(cup.get_match_importance(second_leg, 0, nullptr), 1);
}

TEST_F(CUP_MODEL, a_stage_with_its_own_tree_pairs_its_teams_in_order)
{
    const DATE d = day_of(1, 0, 2001);
    TEST_CUP parent(2, 2001, clubs(8), {});
    std::vector<CUP_ROUND> rows = {cup_row(0, 4, 8, 0, 120, 1, 0, d, d, 2001, round_rule_fixed_pairing)};
    const std::vector<std::int32_t> teams = {10, 11, 12, 13, 14, 15, 16, 17};
    // No start call is needed here. The last argument holds the seeds; with null, each entrant's
    // seed is its own index.
    CUP_STAGE stage(parent, teams, parent.record, rows, 2001, 0, 1, 1052, 20, 1, 1, 1000, nullptr);
    ASSERT_EQ(stage.tie_table.size(), 1u);
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(+stage.tie_table[0][static_cast<std::size_t>(j)].home_entrant, 2 * j);
        EXPECT_EQ(+stage.tie_table[0][static_cast<std::size_t>(j)].away_entrant, 2 * j + 1);
    }
    for (int j = 0; j < 8; ++j) EXPECT_EQ(+stage.entrants[static_cast<std::size_t>(j)].seed, j);
    EXPECT_EQ(+stage.entrants[0].team, 10);
    EXPECT_EQ(+stage.stage_index, 0);
    EXPECT_EQ(+stage.last_stage, -1);
    EXPECT_EQ(+stage.stage_count, -1);
    const std::int8_t seeds[8] = {5, 5, 5, 5, 1, 1, 1, 1};
    CUP_STAGE seeded(parent, teams, parent.record, rows, 2001, 0, 1, 1052, 20, 1, 1, 1000, seeds);
    EXPECT_EQ(+seeded.entrants[4].seed, 1);
}

TEST_F(CUP_MODEL, a_round_without_ties_is_refused_by_a_cup)
{
    const DATE d = day_of(1, 0, 2001);
    // The row brings in two clubs but has no tie to put them in, so start answers -1 and reports
    // once.
    TEST_CUP cup(2, 2001, clubs(2), {cup_row(0, 0, 2, 0, 150, 1, 0, d, d, 2001)});
    EXPECT_EQ(cup.start(), -1);
    EXPECT_EQ(reports.error_count(), 1u);
}

}  // namespace
}  // namespace cup_test
