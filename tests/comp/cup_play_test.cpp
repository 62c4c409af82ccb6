/*
 * Plays whole cups with random scores and checks the finished tree, not single results. Each cup
 * is built from round rows, started, and driven by play_cup up to a last date. The large test
 * mixes rule sets, cup sizes and third-place matches, and then checks by totals that the rare
 * paths were really taken. The second test follows a cup whose first round feeds a separate
 * knock-out stage. The random seed comes from the loop index, so a failing cup can be played again
 * by its number.
 */
#include <algorithm>
#include <map>

#include "tests/comp/cup_world.h"

namespace cup_test {
namespace {

using test_support::TEST_CUP;

class CUP_PLAY : public CUP_WORLD {
protected:
    // Every decided tie has exactly one winner: of its two entrants exactly one goes on (to its next tie,
    // or to place 1 or 3), and the places of the cup are handed out once each.
    static void expect_one_winner_per_tie(const CUP& cup, bool third_place, int cup_number)
    {
        // Indexing the map creates a count of 0 for a place nobody holds, so absent places can be
        // compared directly. A failed ASSERT leaves only this helper, and the calling test goes
        // on.
        std::map<int, int> places;
        for (const CUP_ENTRANT& e : cup.entrants) ++places[e.place];
        ASSERT_EQ(places[0], 0) << cup_number;
        ASSERT_EQ(places[1], 1) << cup_number;
        ASSERT_EQ(places[2], 1) << cup_number;
        ASSERT_EQ(places[3], third_place ? 1 : 0) << cup_number;
        ASSERT_EQ(places[4], third_place ? 1 : 0) << cup_number;
        for (std::size_t r = 0; r < cup.tie_table.size(); ++r)
            for (const CUP_TIE& t : cup.tie_table[r]) {
                ASSERT_TRUE(t.home_entrant >= 0 && t.away_entrant >= 0) << cup_number;
                int through = 0;
                for (int home = 0; home < 2; ++home) {
                    const int e = tie_entrant(t, home);
                    // The final and the third-place match lead nowhere, so their winners are known
                    // by place 1 or 3. In other ties the winner is the entrant found on next_side
                    // of the next tie; a semi-final loser who moves to the third-place match is
                    // not counted, because the link names the winner's way.
                    if (t.next_tie == -1) {
                        const int p = cup.entrants[static_cast<std::size_t>(e)].place;
                        through += p == 1 || p == 3;
                        continue;
                    }
                    const CUP_TIE n = cup.tie_table[static_cast<std::size_t>(t.next_round)][static_cast<std::size_t>(t.next_tie)];
                    through += tie_entrant(n, t.next_side) == e;
                }
                ASSERT_EQ(through, 1) << cup_number << " round " << r;
            }
    }
};

TEST_F(CUP_PLAY, ten_thousand_cups_with_random_scores_all_complete)
{
    struct KIND {
        int legs, replays;
        std::int16_t rules1, rules2, rules3;
    };
    const KIND kinds[] = {
        {1, 2, 0, 0, 0},                                                          // replays, a drawn second replay
        {1, 2, 0, 0, cup_rule_penalties},                                         // replays, then penalties
        {2, 0, 0, cup_rule_extra_time | cup_rule_penalties, cup_rule_penalties},  // away goals, extra time, penalties
        {2, 0, 0, 0, 0},                                                          // away goals, else a deciding match
        {2, 1, cup_rule_wins_system, 0, cup_rule_wins_system},                    // wins system with deciders
        {2, 0, cup_rule_points_system, 0, cup_rule_points_system},                // points system with deciders
    };
    int matches = 0, replays = 0, second_replays = 0, deciders = 0, settled = 0;
    for (int i = 0; i < 10000; ++i) {
        // State left by the cup before is removed first. The debug text matters most, because it
        // is searched below for a message that must come from this cup alone.
        clear_debug_text();
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(i + 1);
        // The three divisions step through all 6 * 2 * 2 = 24 combinations every 24 cups. Cup 20,
        // for example, takes kind 2, 16 teams (20 / 6 = 3, odd) and a third-place match (20 / 12 =
        // 1).
        const KIND kind = kinds[i % 6];
        const int teams = (i / 6) % 2 ? 16 : 8;
        const bool third_place = (i / 12) % 2 == 1;
        const DATE draw = day_of(5, 0, 2001);
        auto rows = test_support::knockout_rows(teams, draw, 2001, kind.legs, kind.replays, kind.rules1, kind.rules2,
                                                kind.rules3);
        // This comes before the third-place row is added, while the last row is still the final.
        rows.back().replays_allowed = 1;
        if (third_place) test_support::add_third_place_row(rows, 2001);
        TEST_CUP cup(2, 2001, clubs(teams, (i * 7) % 100), rows);
        ASSERT_EQ(cup.start(), 1);
        matches += test_support::play_cup(cup, draw, day_of(30, 11, 2001));
        ASSERT_EQ(+cup.all_rounds_played, 1) << "cup " << i;
        ASSERT_TRUE(cup.is_completed(1, 1));
        expect_one_winner_per_tie(cup, third_place, i);
        ASSERT_EQ(reports.error_count(), 0u) << "cup " << i << "\n" << get_debug_text();
        for (const auto& row : cup.tie_table)
            for (const CUP_TIE& t : row) {
                // extra_matches counts replays in a one-leg tie but the deciding match in a
                // two-leg tie, so second_leg_due keeps the two apart. A tie with two replays adds
                // to both replay totals.
                replays += t.second_leg_due == 0 && t.extra_matches >= 1;
                second_replays += t.second_leg_due == 0 && t.extra_matches == 2;
                deciders += t.second_leg_due == 1 && t.extra_matches == 1;
            }
        settled += get_debug_text().find("drawn third match") != std::string::npos;
    }
    // The smallest cup has 4 + 2 + 1 = 7 ties, hence 7 matches per cup as the floor. The limits
    // below guard against a run that passes because replays or deciders hardly ever happened.
    EXPECT_GT(matches, 10000 * 7);
    EXPECT_GT(replays, 1000);
    EXPECT_GT(second_replays, 100);
    EXPECT_GT(deciders, 1000);
    EXPECT_GT(settled, 10);
}

TEST_F(CUP_PLAY, a_cup_with_a_knock_out_stage_plays_the_stage_to_its_end)
{
    const DATE draw = day_of(5, 0, 2001);
    // Round 0: four ties, each its own last round (its winners qualify); then a stage of semi-finals and final.
    std::vector<CUP_ROUND> rows = {test_support::cup_row(0, 4, 8, 0, 100, 1, 1, draw, draw.add_days(3), 2001,
                                                         round_rule_fixed_pairing, 0, cup_rule_penalties)};
    // 150 is the code that the finals carry in these tests; here it marks all four ties as a last
    // round, although a stage follows.
    rows[0].round_code = 150;
    TEST_CUP cup(2, 2001, clubs(8), rows);
    // The stage has to be planned before start. Its semi-finals are drawn 30 days after the cup's
    // own draw, well after round 0 is played on day 3.
    cup.stage_count = 1;
    cup.stage_rounds.push_back({test_support::cup_row(0, 2, 4, 0, 130, 1, 1, draw.add_days(30), draw.add_days(33), 2001,
                                                      round_rule_fixed_pairing, 0, cup_rule_penalties),
                                test_support::cup_row(1, 1, 0, 0, 150, 1, 1, draw.add_days(40), draw.add_days(43), 2001,
                                                      round_rule_fixed_pairing, 0, cup_rule_penalties)});
    ASSERT_EQ(cup.start(), 1);
    test_support::play_cup(cup, draw, day_of(30, 11, 2001));
    ASSERT_EQ(+cup.last_stage, 0);
    // The stage is itself a cup with its own entrants and places, so its winner is looked for
    // there and not among the entrants of the parent.
    auto* stage = dynamic_cast<CUP*>(cup.stages[0].get());
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(+stage->all_rounds_played, 1);
    EXPECT_TRUE(cup.is_completed(1, 1));
    EXPECT_EQ(+cup.season_closed, 1);
    int winners = 0;
    for (const CUP_ENTRANT& e : stage->entrants) winners += e.place == entrant_winner;
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

}  // namespace
}  // namespace cup_test
