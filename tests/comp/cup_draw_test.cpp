/*
 * Checks the draw of a cup round and the steps around it: pairing by seed or nation, choosing the
 * home side, keeping clubs with one ground apart, putting a draw off and sending the news. Since
 * the draw is random, most rules are tested as properties that must hold over hundreds of seeds,
 * not as fixed pairings. Ties form a tree in which a tie names the place its winner goes to and a
 * later side names the tie that feeds it; a draw may rearrange a round, but both directions must
 * still agree afterwards.
 */
#include <algorithm>
#include <map>
#include <set>

#include "tests/comp/cup_world.h"

namespace cup_test {
namespace {

using test_support::cup_row;
using test_support::TEST_CUP;

class CUP_DRAW : public CUP_WORLD {
protected:
    // A cup of 16 entrants in 8 ties, then 4, 2 and the final; round 0 drawn with the given flags.
    std::unique_ptr<TEST_CUP> make_cup(const std::vector<std::int32_t>& teams, std::int16_t rules, std::int16_t flags)
    {
        const DATE d = day_of(1, 2, 2001);
        auto rows = test_support::knockout_rows(static_cast<int>(teams.size()), d, 2001, 1, 0, rules, 0, 0);
        // The flags go to the first round alone, while the rules are handed to the function that
        // builds the rows.
        rows[0].draw_flags = flags;
        auto cup = std::make_unique<TEST_CUP>(2, 2001, teams, rows);
        // This helper returns a value, and gtest's ASSERT macros work only in functions returning
        // void, so a failed start is recorded without stopping here.
        EXPECT_EQ(cup->start(), 1);
        return cup;
    }
    static std::multiset<int> placed(const CUP& cup, int round)
    {
        // A multiset keeps duplicates, so an entrant drawn twice shows up in the count. Sides
        // still at -1 are left out.
        std::multiset<int> out;
        for (const CUP_TIE& t : cup.tie_table[static_cast<std::size_t>(round)])
            for (int home = 0; home < 2; ++home)
                if (tie_entrant(t, home) >= 0) out.insert(tie_entrant(t, home));
        return out;
    }
    // Every slot fed by an earlier tie is the one that tie's winner goes to.
    static void expect_tree_consistent(const CUP& cup)
    {
        for (std::size_t r = 0; r < cup.tie_table.size(); ++r)
            for (std::size_t j = 0; j < cup.tie_table[r].size(); ++j)
                for (int home = 0; home < 2; ++home) {
                    const CUP_TIE t = cup.tie_table[r][j];
                    const int fr = tie_feeder_round(t, home), ft = tie_feeder_tie(t, home);
                    // A negative feeder round means the side is not fed by an earlier tie, so
                    // there is no link to compare.
                    if (fr < 0) continue;
                    const CUP_TIE feeder = cup.tie_table[static_cast<std::size_t>(fr)][static_cast<std::size_t>(ft)];
                    EXPECT_EQ(+feeder.next_round, static_cast<int>(r));
                    EXPECT_EQ(+feeder.next_tie, static_cast<int>(j));
                    EXPECT_EQ(+feeder.next_side, home);
                }
    }
};

TEST_F(CUP_DRAW, every_draw_places_each_entrant_once_over_a_thousand_seeds)
{
    // Clubs 0-7 are English, 8-15 Scottish: the nation draw keeps them apart in every tie.
    const struct {
        std::int16_t rules, flags;
        bool apart;
    } kinds[] = {{0, 0, false}, {round_rule_seeded_draw, 0, false}, {0, cup_draw_nations_apart, true},
                 {round_rule_seeded_draw, cup_draw_nations_apart, true}};
    for (const auto& kind : kinds)
        for (std::int32_t seed = 1; seed <= 1000; ++seed) {
            // Seeding before the cup is built makes each pass repeatable from its seed number
            // alone.
            seed_random_numbers(seed);
            auto cup = make_cup(clubs(16), kind.rules, kind.flags);
            ASSERT_EQ(cup->make_draw(0), 1);
            const std::multiset<int> in = placed(*cup, 0);
            ASSERT_EQ(in.size(), 16u);
            // Sixteen placed entrants of which sixteen are different means that each was placed
            // exactly once.
            ASSERT_EQ(std::set<int>(in.begin(), in.end()).size(), 16u);
            for (const CUP_TIE& t : cup->tie_table[0]) {
                ASSERT_EQ(+t.state, tie_drawn);
                if (kind.apart) {
                    ASSERT_NE(+cup->entrant_club(t.home_entrant)->nation, +cup->entrant_club(t.away_entrant)->nation);
                }
            }
            expect_tree_consistent(*cup);
        }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CUP_DRAW, winners_moved_by_a_later_draw_keep_the_tree_consistent)
{
    for (std::int32_t seed = 1; seed <= 1000; ++seed) {
        seed_random_numbers(seed);
        auto cup = make_cup(clubs(16), 0, 0);
        cup->make_draw(0);
        // Four ties of round 0 are decided: their home sides move on; the other four are still to play.
        for (int j = 0; j < 4; ++j) {
            const CUP_TIE t = cup->tie_table[0][static_cast<std::size_t>(j)];
            // The winner is put where its tie's links point, the way a decided tie passes it on.
            // It must happen before round 1 is drawn, so that the draw has to move real entrants
            // and open sides together.
            set_tie_entrant(cup->tie_table[static_cast<std::size_t>(t.next_round)][static_cast<std::size_t>(t.next_tie)],
                            t.next_side, t.home_entrant);
        }
        ASSERT_EQ(cup->make_draw(1), 1);
        EXPECT_EQ(placed(*cup, 1).size(), 4u);
        int blanks = 0;
        for (const CUP_TIE& t : cup->tie_table[1])
            for (int home = 0; home < 2; ++home) blanks += tie_entrant(t, home) == -1;
        // Round 1 has four ties and so eight sides: four hold winners and four wait for ties still
        // to be played.
        EXPECT_EQ(blanks, 4);
        // If the draw moved an entrant or an open side without its links, a later winner would be
        // sent to the wrong tie.
        expect_tree_consistent(*cup);
    }
}

TEST_F(CUP_DRAW, five_clubs_of_one_nation_and_three_of_another)
{
    for (std::int32_t seed = 1; seed <= 200; ++seed) {
        seed_random_numbers(seed);
        auto cup = make_cup({0, 1, 2, 3, 4, 8, 9, 10}, 0, cup_draw_nations_apart);
        cup->make_draw(0);
        int doubles = 0;
        for (const CUP_TIE& t : cup->tie_table[0]) {
            const int english = (cup->entrant_club(t.home_entrant)->nation == 0) + (cup->entrant_club(t.away_entrant)->nation == 0);
            // Three clubs of the other nation spread over four ties must never meet each other, so
            // each tie holds at least one club of nation 0.
            EXPECT_GE(english, 1);
            doubles += english == 2;
        }
        // Three ties take one of the five each, and the two left over have to meet, so exactly one
        // such tie is unavoidable.
        EXPECT_EQ(doubles, 1);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CUP_DRAW, a_seeded_draw_pairs_the_two_halves)
{
    for (std::int32_t seed = 1; seed <= 200; ++seed) {
        seed_random_numbers(seed);
        auto cup = make_cup(clubs(8), round_rule_seeded_draw, 0);
        // Seeds 1 to 8 are set after the cup has started and before the draw, which is when they
        // are used.
        for (int e = 0; e < 8; ++e) cup->entrants[static_cast<std::size_t>(e)].seed = static_cast<std::int8_t>(e + 1);
        cup->make_draw(0);
        for (const CUP_TIE& t : cup->tie_table[0]) {
            const int a = cup->entrants[static_cast<std::size_t>(t.home_entrant)].seed;
            const int b = cup->entrants[static_cast<std::size_t>(t.away_entrant)].seed;
            // Each tie needs one seed from 1 to 4 and one from 5 to 8, at home or away alike.
            EXPECT_TRUE((a <= 4 && b >= 5) || (a >= 5 && b <= 4)) << a << " " << b;
        }
    }
}

TEST_F(CUP_DRAW, seeds_of_minus_one_are_placed_and_blanks_sort_last)
{
    auto cup = make_cup(clubs(8), round_rule_seeded_draw, 0);
    for (CUP_ENTRANT& e : cup->entrants) e.seed = -1;
    cup->entrants[3].seed = -5;
    cup->make_draw(0);
    // Negative seeds are ordinary values to the draw: clubs with -1 and -5 must not be mistaken
    // for empty sides.
    EXPECT_EQ(placed(*cup, 0).size(), 8u);
    // The low item has the smallest 8-bit value in its last field but holds entrant 2, so it must
    // still come before the blank, which has no entrant.
    const CUP_DRAW_ITEM blank{-1, -1, -1, -1}, low{2, -1, -1, -128};
    EXPECT_TRUE(compare_draw_items(low, blank));
    EXPECT_FALSE(compare_draw_items(blank, low));
}

TEST_F(CUP_DRAW, the_larger_seed_plays_at_home)
{
    auto cup = make_cup(clubs(8), round_rule_fixed_pairing, cup_draw_larger_seed_at_home);
    cup->entrants[0].seed = 2;
    cup->entrants[1].seed = 5;
    CUP_TIE& t = cup->tie_table[0][0];
    t.home_entrant = 0;
    t.away_entrant = 1;
    // Entrant 1 has seed 5 against 2, so the two sides must change places.
    cup->set_home_sides(0, 0);
    EXPECT_EQ(+cup->tie_table[0][0].home_entrant, 1);
    EXPECT_EQ(+cup->tie_table[0][0].away_entrant, 0);
}

TEST_F(CUP_DRAW, an_undecided_entrant_puts_the_draw_off_a_day)
{
    auto cup = make_cup(clubs(16), 0, 0);
    cup->entrants[5].team = -1;
    const DATE draw = cup->round_draw_date(0);
    cup->set_round_draw_date_to(1, draw);  // a later row whose draw date would fall before the new one
    cup->make_draw(0);
    EXPECT_EQ(+cup->tie_table[0][0].state, tie_not_drawn);
    EXPECT_EQ(cup->round_draw_date(0), draw.add_days(1));
    // Round 1 was to be drawn on the old date and is pushed along, since it may not be drawn
    // before round 0. Round 2 lies 42 days after the first draw date and does not need to move.
    EXPECT_EQ(cup->round_draw_date(1), draw.add_days(1));
    EXPECT_EQ(cup->round_draw_date(2), draw.add_days(42));
}

TEST_F(CUP_DRAW, a_round_of_blanks_is_drawn_without_moving_anything)
{
    auto cup = make_cup(clubs(8), 0, 0);
    const std::vector<CUP_TIE> before = cup->tie_table[1];
    // No tie of round 0 is decided, so both sides of each tie are open. The round still counts as
    // drawn, and its feeder links stay as they were.
    cup->make_draw(1);
    for (std::size_t j = 0; j < before.size(); ++j) {
        EXPECT_EQ(+cup->tie_table[1][j].home_feeder_tie, +before[j].home_feeder_tie);
        EXPECT_EQ(+cup->tie_table[1][j].away_feeder_tie, +before[j].away_feeder_tie);
        EXPECT_EQ(+cup->tie_table[1][j].home_entrant, -1);
        EXPECT_EQ(+cup->tie_table[1][j].state, tie_drawn);
    }
}

TEST_F(CUP_DRAW, draw_news_goes_to_the_human_managed_entrants)
{
    const STAFF& manager = human_at(3);
    auto cup = make_cup(clubs(8), 0, 0);
    cup->make_draw(0);
    EXPECT_EQ(+cup->draw_round, 1);
    const auto items = news_of(manager, cup_news_draw_today);
    ASSERT_EQ(items.size(), 1u);
    // The item carries the competition in field 0, the round code in field 2 and the manager's
    // club in field 3.
    EXPECT_EQ(+items[0].fields[0], 2);
    EXPECT_EQ(+items[0].fields[2], +cup->round_table[0].round_code);
    EXPECT_EQ(+items[0].fields[3], 3);
    // A round with fixed pairing and the final send nothing and leave draw_round where it was.
    auto fixed = make_cup(clubs(8), round_rule_fixed_pairing, 0);
    fixed->make_draw(0);
    EXPECT_EQ(+fixed->draw_round, 0);
    // Eight clubs give rounds of 4, 2 and 1 ties, so round 2 is the final.
    fixed->make_draw(2);
    EXPECT_EQ(+fixed->draw_round, 0);
    // The one item is still that of the first cup; the second cup added none.
    EXPECT_EQ(news_of(manager, cup_news_draw_today).size(), 1u);
}

TEST_F(CUP_DRAW, clubs_sharing_a_ground_are_at_home_in_different_legs)
{
    database_tables().clubs[2].stadium = 0;  // club 2 shares club 0's ground
    const DATE d = day_of(1, 2, 2001);
    auto rows = test_support::knockout_rows(8, d, 2001, 2, 0, round_rule_fixed_pairing, 0, 0);
    TEST_CUP cup(2, 2001, clubs(8), rows);
    ASSERT_EQ(cup.start(), 1);
    // The pairs are set by hand so that clubs 0 and 2, which share a ground, are both at home in
    // the first leg.
    cup.tie_table[0][0].home_entrant = 0;
    cup.tie_table[0][0].away_entrant = 1;
    cup.tie_table[0][1].home_entrant = 2;
    cup.tie_table[0][1].away_entrant = 3;
    cup.separate_shared_grounds(0);
    // Turning the second tie round puts club 2 away in the first leg and at home in the second,
    // when club 0 is away.
    EXPECT_EQ(+cup.tie_table[0][1].home_entrant, 3);
    EXPECT_EQ(+cup.tie_table[0][1].away_entrant, 2);
}

TEST_F(CUP_DRAW, entrant_comparators_order_by_seed_then_reputation)
{
    database_tables().clubs[0].reputation = 50;
    database_tables().clubs[1].reputation = 40;
    std::vector<CUP_ENTRANT> list = {{0, 3, 0}, {1, 3, 0}, {2, 9, 0}, {3, 1, 0}};
    std::sort(list.begin(), list.end(), compare_entrants_seed_desc);
    EXPECT_EQ(+list[0].team, 2);
    // Clubs 0 and 1 both have seed 3, and the lower reputation, 40 against 50, comes first.
    EXPECT_EQ(+list[1].team, 1);
    EXPECT_EQ(+list[2].team, 0);
    std::sort(list.begin(), list.end(), compare_entrants_seed_asc);
    EXPECT_EQ(+list[0].team, 3);
    // Reputation is not turned round with the seed: the lower one leads here too, so this order is
    // not the reverse of the other.
    EXPECT_EQ(+list[1].team, 1);
}

}  // namespace
}  // namespace cup_test
