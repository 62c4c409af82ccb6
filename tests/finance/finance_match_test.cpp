/*
 * Checks what a played match books into the two clubs' accounts: gate receipts, television money,
 * ground maintenance and the balance. Each test starts from one standard league match and changes
 * a few fields to reach another case. The booking tests copy both accounts, process the match and
 * compare differences, because the accounts need not start the month at zero. The gate formula is
 * also called directly, where the expected figures can be worked out by hand.
 */
#include <cstring>

#include "tests/finance/finance_fixture.h"
#include "tests/support/recording_reports.h"

namespace {

using finance_test::club;
using finance_test::FINANCE_WORLD;
using finance_test::stadium;

class MATCH_ACCOUNTS : public FINANCE_WORLD {
protected:
    // Taking the competition from the home club's division is what makes this a league match;
    // callers overwrite that field for a cup. The crowd of 10000 paying 150000 comes to 15 a head.
    FINANCE_MATCH league_match(std::int32_t home, std::int32_t away)
    {
        FINANCE_MATCH m;
        m.home = home;
        m.away = away;
        m.competition = club(home).division;
        m.stadium = club(home).stadium;
        m.attendance = 10000;
        m.gate_receipts = 150000;
        m.tv_level = 1;
        return m;
    }
};

TEST_F(MATCH_ACCOUNTS, gate_receipts_cut_by_season_tickets_only_in_league_matches)
{
    club(0).reputation = 6000;  // 6000 / 500 = 12
    // A quarter of the league gate is already paid for: 1000 x 16 = 16000, less 4000, leaves
    // 12000.
    accounts(0).season_ticket_fraction = 0.25f;
    FINANCE_MATCH m = league_match(0, 1);
    struct CASE {
        std::int32_t competition;
        bool friendly;
        bool shared;
        std::int32_t expected;
    };
    const CASE cases[] = {
        {0, false, false, 1000 * 16 - 1000 * 16 / 4},  // league: a x (12 + 4) less the season-ticket share
        {2, false, false, 1000 * 16},                  // cup: taken whole
        {2, true, false, 1000 * 6},                    // friendly: (12 x 0.5) x a
        {-1, false, false, 1000 * 6},                  // no competition
        {2, false, true, 1000 * (10 + 8)},             // shared gate: a x (comp reputation + 8)
    };
    // One match object serves all the cases, so each case sets all three fields again.
    for (const CASE& c : cases) {
        m.competition = c.competition;
        m.friendly = c.friendly;
        m.shared_gate = c.shared;
        EXPECT_EQ(finance->get_gate_receipts(&m, 1000), c.expected) << c.competition;
    }
    EXPECT_EQ(finance->get_gate_receipts(&m, 0), 0);
    database_tables().nations.get(0)->economy_class = 2;
    // Built afresh because the last case left shared_gate set. With economy class 2 the cup gate
    // is a quarter: 16000 / 4 = 4000.
    m = league_match(0, 1);
    m.competition = 2;
    EXPECT_EQ(finance->get_gate_receipts(&m, 1000), 1000 * 16 / 4);
    // Pointing this index at club 0 raises its gate by half, from 4000 to 6000.
    CHELSEA = 0;
    EXPECT_EQ(finance->get_gate_receipts(&m, 1000), 1000 * 16 / 4 * 3 / 2);
    // Clubs 0-23 belong to the three nations, so 24 is the first national side and takes no gate.
    m.home = 24;
    EXPECT_EQ(finance->get_gate_receipts(&m, 1000), 0);
    test_support::RECORDING_REPORTS reports;
    EXPECT_EQ(finance->get_gate_receipts(nullptr, 1000), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(MATCH_ACCOUNTS, league_match_at_home_books_three_quarters_of_tv_and_the_whole_gate)
{
    const FINANCE_MATCH m = league_match(0, 1);
    // Copies, not references: process_match changes the live records.
    const CLUB_FINANCE home = accounts(0), away = accounts(1);
    finance->process_match(&m);
    // The two shares add up to 75000: 56250 is three quarters and 18750 one quarter.
    EXPECT_EQ(+accounts(0).this_month.tv_revenue - home.this_month.tv_revenue, 56250);
    EXPECT_EQ(+accounts(1).this_month.tv_revenue - away.this_month.tv_revenue, 18750);
    EXPECT_EQ(+accounts(1).this_month.gate_receipts, +away.this_month.gate_receipts);
    const std::int32_t maintenance = accounts(0).this_month.ground_maintenance;
    EXPECT_GE(maintenance, static_cast<std::int32_t>(0.86 * 30000));
    EXPECT_LE(maintenance, static_cast<std::int32_t>(1.0 * 30000));
    // Net gate: spending 17,500 + 150,000 - running costs - stadium cost 30000 x 0.625.
    const std::int32_t gate = accounts(0).this_month.gate_receipts;
    // Lowest running costs: (12500 + 3000 + 300) x 1.25 = 19750, where 6000 is the home club's
    // reputation. The net gate is then at most 167500 - 19750 - 18750 = 129000, and the lower
    // bound allows 250 more in costs.
    const std::int32_t k_min = static_cast<std::int32_t>((1.25 * 10000 + 0.5 * 6000 + 300) * 1.25);
    EXPECT_LE(gate, 17500 + 150000 - k_min - 18750);
    EXPECT_GE(gate, 17500 + 150000 - k_min - 250 - 18750);
    // The balance must move by exactly what the month's totals moved, so no sum is booked in one
    // place and missed in the other.
    EXPECT_EQ(+accounts(0).balance - home.balance, net_of_totals(accounts(0).this_month) - net_of_totals(home.this_month));
}

TEST_F(MATCH_ACCOUNTS, shared_and_cup_matches_halve_tv_and_net_gate_without_maintenance)
{
    // Both passes run on the same accounts, so the copies are taken anew in each one. The 75000 of
    // television money now splits into 37500 apiece.
    for (const bool shared : {true, false}) {
        FINANCE_MATCH m = league_match(0, 1);
        m.shared_gate = shared;
        if (!shared) m.competition = 2;
        const CLUB_FINANCE home = accounts(0), away = accounts(1);
        finance->process_match(&m);
        EXPECT_EQ(+accounts(0).this_month.tv_revenue - home.this_month.tv_revenue, 37500);
        EXPECT_EQ(+accounts(1).this_month.tv_revenue - away.this_month.tv_revenue, 37500);
        EXPECT_EQ(+accounts(0).this_month.gate_receipts - home.this_month.gate_receipts,
                  accounts(1).this_month.gate_receipts - away.this_month.gate_receipts);
        EXPECT_EQ(+accounts(0).this_month.ground_maintenance, +home.this_month.ground_maintenance);
    }
}

TEST_F(MATCH_ACCOUNTS, small_crowd_at_a_large_ground_books_a_negative_gate)
{
    FINANCE_MATCH m = league_match(0, 1);
    m.attendance = 500;
    m.gate_receipts = 2000;
    // At the league test's rate of 0.625 a place, 60000 places cost 37500, far more than 500
    // spectators bring in.
    stadium(0).capacity = 60000;
    finance->process_match(&m);
    EXPECT_LT(+accounts(0).this_month.gate_receipts, 0);
}

TEST_F(MATCH_ACCOUNTS, national_sides_book_nothing)
{
    // Comparing the whole saved form catches a change in any account, not just in those of the two
    // sides.
    const std::vector<std::uint8_t> before = finance->to_bytes();
    // A national side at home, away, and on both sides; one is enough to stop the booking for the
    // club it meets.
    for (const auto& [home, away] : {std::pair{24, 0}, std::pair{0, 27}, std::pair{24, 25}}) {
        FINANCE_MATCH m = league_match(0, 1);
        m.home = home;
        m.away = away;
        finance->process_match(&m);
    }
    EXPECT_EQ(finance->to_bytes(), before);
    test_support::RECORDING_REPORTS reports;
    finance->process_match(nullptr);
    EXPECT_EQ(reports.error_count(), 1u);
}

}  // namespace
