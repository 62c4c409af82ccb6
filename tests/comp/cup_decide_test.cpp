/*
 * Checks how a score becomes a decision about who goes through, for single matches and for ties
 * over two legs. The matches are bare fixtures that are never put in the calendar; the decision
 * methods return which side of the given fixture wins, or that another match is needed, and write
 * outcome codes into that same fixture. For two legs the first score comes from the tie and the
 * second from the fixture, and second_leg_due tells which leg is being judged. The last test pays
 * out a round's prize money and follows the club balances and the fund.
 */
#include "code/finance/finance.h"
#include "code/finance/finance_provider.h"
#include "code/services/service_slot.h"
#include "tests/comp/cup_world.h"

namespace cup_test {
namespace {

using test_support::TEST_CUP;

FIXTURE leg(int home_goals, int away_goals, std::int16_t rules, int home_extra = -1, int away_extra = -1,
            int home_pens = -1, int away_pens = -1)
{
    // Club 1 is at home and club 0 away, the sides of a second leg when club 0 is the tie's home
    // entrant. Scores left at -1 become 255 in the byte fields, meaning that this stage was not
    // played.
    FIXTURE f = make_fixture(2, 1, 0, 100, 2001, 4);
    f.result_rules = rules;
    f.home_goals = static_cast<std::uint8_t>(home_goals);
    f.away_goals = static_cast<std::uint8_t>(away_goals);
    f.home_goals_extra = static_cast<std::uint8_t>(home_extra);
    f.away_goals_extra = static_cast<std::uint8_t>(away_extra);
    f.home_shootout = static_cast<std::uint8_t>(home_pens);
    f.away_shootout = static_cast<std::uint8_t>(away_pens);
    // Both codes start at 0, so what a test reads afterwards was written by the decision.
    f.home_outcome = f.away_outcome = 0;
    return f;
}

class CUP_DECIDE : public CUP_WORLD {
protected:
    // Entrant 0 is club 0 and entrant 1 is club 1. There are no rounds, as the rules are read from
    // the fixture passed in.
    TEST_CUP cup{2, 2001, {0, 1}, {}};
};

TEST_F(CUP_DECIDE, second_legs_as_a_table)
{
    // Leg 1: X (tie home, entrant 0 = club 0) at home; leg 2: Y (club 1) at home.
    const struct CASE {
        int x1, y1;  // leg 1: X's goals, Y's goals
        int y2, x2;  // leg 2 full time: home Y, away X
        int y2e, x2e, y2p, x2p;
        std::int16_t rules;
        // The decision names a side of the second leg, not of the tie: decision_home means Y goes
        // through and decision_away means X.
        int result;
        int home_code, away_code;  // the leg-2 fixture's codes after the decision
    } cases[] = {
        {1, 1, 1, 1, -1, -1, -1, -1, 0, decision_decider, 0, 0},                              // level, away goals level
        {1, 1, 1, 1, 2, 1, -1, -1, cup_rule_extra_time, decision_home, outcome_extra_time, 0},  // Y scores in extra time
        {1, 1, 1, 1, 2, 2, 4, 3, cup_rule_extra_time | cup_rule_penalties, decision_home, outcome_penalties, 0},
        {1, 1, 1, 1, 2, 2, 3, 4, cup_rule_extra_time | cup_rule_shootout, decision_away, 0, outcome_shootout},
        {1, 1, 1, 1, 2, 2, -1, -1, cup_rule_extra_time, decision_decider, 0, 0},
        {1, 0, 2, 1, -1, -1, -1, -1, 0, decision_away, 0, outcome_away_goals},  // 1-0 and 2-1: X on away goals
        {1, 0, 2, 1, -1, -1, -1, -1, cup_rule_no_away_goals, decision_decider, 0, 0},
        {0, 2, 3, 0, -1, -1, -1, -1, 0, decision_home, 0, 0},                 // Y ahead on aggregate
        {2, 0, 0, 0, -1, -1, -1, -1, 0, decision_away, 0, 0},                 // X ahead on aggregate
        {1, 1, 1, 1, -1, -1, -1, -1, cup_rule_home_through, decision_home, outcome_by_rule, 0},
        {0, 0, 1, 1, 2, 2, -1, -1, cup_rule_extra_time | cup_rule_extra_time_away_goals, decision_away, 0, outcome_away_goals},
    };
    // For 1-0 and then 2-1 both clubs have two goals in all, but X scored 1 away and Y 0, so X
    // goes through with outcome_away_goals. With 0-2 and 3-0, Y leads 5-0 on aggregate and both
    // codes stay 0, as no further rule was needed.
    for (const CASE& c : cases) {
        CUP_TIE tie{};
        tie.home_entrant = 0;
        tie.away_entrant = 1;
        // Filling with 0xFF marks the results as not played, so only the first leg, written next,
        // holds a score.
        std::memset(tie.results, 0xFF, sizeof tie.results);
        tie.results[0].home_goals = static_cast<std::uint8_t>(c.x1);
        tie.results[0].away_goals = static_cast<std::uint8_t>(c.y1);
        // Without this the fixture would be taken for the first leg and the answer would be
        // decision_first_leg.
        tie.second_leg_due = 1;
        FIXTURE f = leg(c.y2, c.x2, c.rules, c.y2e, c.x2e, c.y2p, c.x2p);
        EXPECT_EQ(cup.decide_two_legged_tie(tie, f), +c.result) << c.x1 << c.y1 << c.y2 << c.x2 << " rules " << c.rules;
        EXPECT_EQ(+f.home_outcome, +c.home_code) << c.x1 << c.y1 << c.y2 << c.x2;
        EXPECT_EQ(+f.away_outcome, +c.away_code) << c.x1 << c.y1 << c.y2 << c.x2;
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CUP_DECIDE, level_penalties_are_reported_and_leave_a_deciding_match)
{
    CUP_TIE tie{};
    tie.home_entrant = 0;
    tie.away_entrant = 1;
    tie.results[0].home_goals = 1;
    tie.results[0].away_goals = 1;
    tie.second_leg_due = 1;
    // Everything is level, including penalties at 4-4, a score no shoot-out can end with. It
    // counts as one reported error, yet the tie still gets an answer and goes on to a deciding
    // match.
    FIXTURE f = leg(1, 1, cup_rule_extra_time | cup_rule_penalties, 1, 1, 4, 4);
    EXPECT_EQ(cup.decide_two_legged_tie(tie, f), decision_decider);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(CUP_DECIDE, wins_and_points_systems_over_two_legs)
{
    CUP_TIE tie{};
    tie.home_entrant = 0;
    tie.away_entrant = 1;
    // Wins system: one leg each gives a deciding match with both codes 1.
    FIXTURE first = leg(1, 0, cup_rule_wins_system);
    EXPECT_EQ(cup.decide_two_legged_tie(tie, first), decision_first_leg);
    EXPECT_EQ(+first.home_outcome, 1);
    // The first leg's score is entered by hand, since the decision is called directly and the test
    // does not rely on it to fill in the tie.
    tie.results[0].home_goals = 1;
    tie.results[0].away_goals = 0;
    tie.second_leg_due = 1;
    FIXTURE second = leg(1, 0, cup_rule_wins_system);
    EXPECT_EQ(cup.decide_two_legged_tie(tie, second), decision_decider);
    EXPECT_EQ(+second.home_outcome, 1);
    EXPECT_EQ(+second.away_outcome, 1);
    FIXTURE both = leg(0, 2, cup_rule_wins_system);  // X wins leg 2 as well
    EXPECT_EQ(cup.decide_two_legged_tie(tie, both), decision_away);
    EXPECT_EQ(+both.away_outcome, outcome_wins_system);
    // Points system: a win and a draw give -4 and -1, no side below -5.
    tie.second_leg_due = 0;
    FIXTURE p1 = leg(2, 0, cup_rule_points_system);
    EXPECT_EQ(cup.decide_two_legged_tie(tie, p1), decision_first_leg);
    EXPECT_EQ(+p1.home_outcome, -3);
    tie.second_leg_due = 1;
    FIXTURE p2 = leg(1, 1, cup_rule_points_system);
    // X was at home in the first leg and is away now, so the codes change sides. From 0 and -3,
    // the draw takes one more off each, giving -1 and -4.
    p2.home_outcome = p1.away_outcome;  // the codes travel with the clubs
    p2.away_outcome = p1.home_outcome;
    EXPECT_EQ(cup.decide_two_legged_tie(tie, p2), decision_decider);
    EXPECT_EQ(+p2.home_outcome, -1);
    EXPECT_EQ(+p2.away_outcome, -4);
    // The deciding match still level after everything: both fall by 1 and the lower code goes through.
    FIXTURE decider = leg(0, 0, cup_rule_points_system);
    decider.home_outcome = -1;
    decider.away_outcome = -4;
    // The codes fall from -1 and -4 to -2 and -5, and -5 is the lower, so the away side goes
    // through.
    EXPECT_EQ(cup.decide_single_match(decider), decision_away);
    EXPECT_EQ(+decider.home_outcome, -2);
    EXPECT_EQ(+decider.away_outcome, -5);
    FIXTURE even = leg(0, 0, cup_rule_points_system);  // home club 1 has seed 1, away club 0 seed 0
    // With equal codes the seeds settle it, and the side with seed 0 goes through ahead of seed 1.
    EXPECT_EQ(cup.decide_single_match(even), decision_away);
}

TEST_F(CUP_DECIDE, single_matches_as_a_table)
{
    const struct CASE {
        int h, a, he, ae, hp, ap;
        std::int16_t rules;
        int result, home_code, away_code;
    } cases[] = {
        {2, 1, -1, -1, -1, -1, 0, decision_home, 0, 0},
        {1, 1, -1, -1, -1, -1, 0, decision_replay, 0, 0},
        {1, 1, -1, -1, -1, -1, cup_rule_home_through, decision_home, outcome_by_rule, 0},
        {1, 1, -1, -1, -1, -1, cup_rule_away_through, decision_away, 0, outcome_by_rule},
        {1, 1, 1, 2, -1, -1, cup_rule_extra_time, decision_away, 0, outcome_extra_time},
        {1, 1, 1, 1, 5, 4, cup_rule_extra_time | cup_rule_penalties, decision_home, outcome_penalties, 0},
        {1, 1, 1, 1, 2, 3, cup_rule_shootout, decision_away, 0, outcome_shootout},
        {0, 1, -1, -1, -1, -1, cup_rule_wins_system, decision_away, 1, outcome_wins_system},
        {3, 1, -1, -1, -1, -1, cup_rule_points_system, decision_home, -3, 0},
    };
    // A level score with no rule to break it gives decision_replay here, where the two-legged
    // decision gives decision_decider. In the points system a 3-1 win leaves -3 with the winner
    // and 0 with the loser.
    for (const CASE& c : cases) {
        FIXTURE f = leg(c.h, c.a, c.rules, c.he, c.ae, c.hp, c.ap);
        EXPECT_EQ(cup.decide_single_match(f), +c.result) << c.h << c.a << " rules " << c.rules;
        EXPECT_EQ(+f.home_outcome, +c.home_code) << c.h << c.a << " rules " << c.rules;
        EXPECT_EQ(+f.away_outcome, +c.away_code) << c.h << c.a << " rules " << c.rules;
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(CUP_DECIDE, prize_money_shared_in_the_quarter_finals)
{
    create_finance(nullptr);
    const FINANCE_PROVIDER finances;
    SCOPED_SERVICE<FINANCE_SERVICES> finance_slot(&finances);
    const DATE d = day_of(1, 0, 2001);
    auto rows = test_support::knockout_rows(16, d, 2001, 1, 0, 0, 0, 0);
    rows.insert(rows.begin(), test_support::cup_row(0, 8, 0, 0, 100, 1, 0, d, d, 2001));  // five rows: QF is row 2
    for (int r = 0; r < 5; ++r) {
        // The inserted row shifted the others by one, so the keys are numbered again to match
        // their positions.
        rows[static_cast<std::size_t>(r)].round_key = static_cast<std::int16_t>(r);
        // With -1 in both prizes the row names no amount of its own, and the money is shared out
        // of prize_fund.
        rows[static_cast<std::size_t>(r)].winner_prize = -1;
        rows[static_cast<std::size_t>(r)].loser_prize = -1;
    }
    TEST_CUP five(2, 2001, clubs(16), rows);
    five.prize_fund = 1000000;
    ASSERT_EQ(+five.round_table[2].tie_count, 4);
    // The balances are noted first because the clubs may start with money; the checks compare the
    // change only.
    const std::int64_t before_w = get_finance()->get_club_finance(database_tables().clubs.get(0))->balance;
    const std::int64_t before_l = get_finance()->get_club_finance(database_tables().clubs.get(1))->balance;
    FIXTURE f = leg(1, 0, 0);
    five.pay_round_prize_money(0, 1, 2, f);
    // The amounts fit a third of the fund spread over four ties, 83333 each, split three to one
    // with fractions dropped: 62499.75 becomes 62499 and 20833.25 becomes 20833.
    EXPECT_EQ(+get_finance()->get_club_finance(database_tables().clubs.get(0))->balance - before_w, 62499);
    EXPECT_EQ(+get_finance()->get_club_finance(database_tables().clubs.get(1))->balance - before_l, 20833);
    EXPECT_EQ(+five.prize_fund, 1000000 - 62499 - 20833);
    destroy_finance();
}

}  // namespace
}  // namespace cup_test
