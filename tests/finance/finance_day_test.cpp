/*
 * Runs the daily finance routine on chosen dates and checks the accounts afterwards: interest and
 * the month roll on the last day of a month, wages and season tickets on a Sunday, balance bounds
 * on an ordinary weekday. Tests set a club up by hand, run a day through the fixture and read the
 * account back. Months count from 0 in these dates, so day 31 of month 6 is 31 July. The current
 * date, the key nations and the index globals are shared state, which the fixture prepares and
 * then resets after a test.
 */
#include <cmath>

#include "code/comp/key_nation.h"
#include "code/finance/finance_ledger.h"
#include "code/services/finance_calls.h"
#include "tests/finance/finance_fixture.h"
#include "tests/support/recording_reports.h"

namespace {

using finance_test::club;
using finance_test::FINANCE_WORLD;
using finance_test::stadium;

class FINANCE_DAYS : public FINANCE_WORLD {
protected:
    void SetUp() override
    {
        FINANCE_WORLD::SetUp();
        ASSERT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
        // The start date has to be no later than the days being run, because days before the start
        // of the game change nothing in the accounts.
        game_state().game_start_date = game_state().today;
    }
    void TearDown() override
    {
        // Undone in reverse order of the set-up: the key nations were built on top of the finance
        // world, so they go first.
        reset_key_nations();
        reset_index_globals();
        FINANCE_WORLD::TearDown();
    }
    KEY_NATION& england() { return get_key_nation(find_key_nation(database_tables().nations.get(0))); }
    // Moves the game's own date along with the argument. The finance code also reads the date from
    // the game state, as days_to_season_start does, so the two must agree.
    void run_day(const DATE& day)
    {
        game_state().today = day;
        finance->process_day(day);
    }
};

TEST_F(FINANCE_DAYS, month_end_interest_by_band)
{
    const std::int64_t R = 5000;
    club(0).reputation = static_cast<std::int16_t>(R);
    club(0).training_facilities = 1;  // 400 a month
    // Without a stadium or attendance the training ground is the one cost left, so the balance
    // that interest is worked out on can be set exactly.
    club(0).stadium = -1;
    club(0).average_attendance = 0;
    struct CASE {
        std::int64_t balance_at_interest;
        std::int32_t paid;
        std::int32_t received;
    };
    // At reputation 5,000 the rate steps up at -5,000,000 and again at -12,500,000, and the
    // boundary itself belongs to the dearer band. A debt of 5,000,000 costs 1.8 per cent, 90,000,
    // while one unit less costs 1.2 per cent, 59,999 after the cast drops the fraction. A credit
    // of 1,000,000 earns 0.25 per cent.
    const CASE cases[] = {
        {0, 0, 0},
        {-1000 * R, static_cast<std::int32_t>(1000 * R * 0.018), 0},
        {-1000 * R + 1, static_cast<std::int32_t>((1000 * R - 1) * 0.012), 0},
        {-2500 * R, static_cast<std::int32_t>(2500 * R * 0.024), 0},
        {-2500 * R + 1, static_cast<std::int32_t>((2500 * R - 1) * 0.018), 0},
        {1000000, 0, 2500},
    };
    for (const CASE& c : cases) {
        // The 400 for the training ground is taken before interest, so it is added here to land
        // exactly on the band boundary.
        accounts(0).balance = c.balance_at_interest + 400;
        run_day(DATE::DATE_from_dmy(31, 6, 2001));
        // Interest is booked and the month rolled on the same day, so the amounts are already in
        // last_month and this_month starts again from zero.
        EXPECT_EQ(+accounts(0).last_month.interest_paid, c.paid) << c.balance_at_interest;
        EXPECT_EQ(+accounts(0).last_month.interest_received, c.received) << c.balance_at_interest;
        EXPECT_EQ(+accounts(0).this_month.interest_paid, 0);
    }
}

TEST_F(FINANCE_DAYS, small_clubs_are_held_within_bounds)
{
    // Argentina is not chosen and its clubs are below 5,000: bounds only.
    struct CASE {
        std::int8_t status;
        std::int16_t reputation;
        std::int64_t balance;
        std::int64_t expected;
    };
    // The bound depends on status and reputation. Status 2 is held within 25,000 either way up to
    // reputation 2,500 and within 250,000 at 2,501; status 3 at reputation 1,000 has uneven
    // bounds, 2,500 above and 10,000 below. A balance already inside, such as 30,000 at 2,501,
    // stays as it is.
    const CASE cases[] = {
        {2, 2500, 30000, 25000},   {2, 2500, -30000, -25000}, {2, 2501, 30000, 30000},
        {2, 2501, 300000, 250000}, {2, 2501, -300000, -250000}, {3, 1000, 3000, 2500},
        {3, 1000, -20000, -10000}, {3, 1000, 0, 0},
    };
    FINANCE_LEDGER ledger(*finance);
    for (const CASE& c : cases) {
        club(16).professional_status = c.status;
        club(16).reputation = c.reputation;
        accounts(16).balance = c.balance;
        // Taken after the balance has been set by hand, so the check covers just the day's own
        // correction, which must be booked as well as applied.
        FINANCE_LEDGER step(*finance);
        run_day(DATE::DATE_from_dmy(3, 6, 2001));
        EXPECT_EQ(+accounts(16).balance, c.expected) << int(c.status) << " " << c.reputation << " " << c.balance;
        EXPECT_TRUE(step.check().empty());
    }
    // Any other status: past 2,250,000 back to the bound, or one time in five to -175,000.
    club(16).professional_status = 1;
    int low = 0, high = 0;
    // About 40 low and 160 high results are expected in 200 draws; the limits below are wide
    // enough for chance.
    for (int i = 0; i < 200; ++i) {
        accounts(16).balance = 3000000;
        run_day(DATE::DATE_from_dmy(3, 6, 2001));
        if (accounts(16).balance == -175000) ++low;
        else if (accounts(16).balance == 2250000) ++high;
    }
    EXPECT_EQ(low + high, 200);
    EXPECT_GT(low, 15);
    EXPECT_GT(high, 120);
}

TEST_F(FINANCE_DAYS, sunday_books_the_wage_bill_with_the_allowance_for_a_short_squad)
{
    club(0).reputation = 6000;
    for (int i = 0; i < 10; ++i) club(0).squad[i] = i % 8;  // ten persons, no contracts
    club(0).coaches[0] = 9;                                 // staff do not count towards the 15
    const std::int64_t before = accounts(0).this_month.wages;
    run_day(DATE::DATE_from_dmy(1, 6, 2001));
    // The squad is five short of 15, so the bill is 5 x 4,050 + 36,000 = 56,250. Had the coach
    // counted, there would be one allowance fewer.
    EXPECT_EQ(+accounts(0).wage_bill, 5 * 4050 + 36000);
    EXPECT_EQ(+accounts(0).this_month.wages - before, 5 * 4050 + 36000);
    EXPECT_GT(+accounts(0).this_month.merchandising, 0);
}

// Person 1 earns 1,000, of which 400 is covered by the loan; anyone else earns 500 with nothing
// covered.
struct LOAN_CONTRACTS : FINANCE_CONTRACT_SERVICES {
    bool get_wage_with_club(const STAFF& person, const CLUB&, std::int32_t* wage) const override
    {
        *wage = person.id == 1 ? 1000 : 500;
        return true;
    }
    std::int32_t get_loan_wage(const STAFF& person, const CLUB&) const override { return person.id == 1 ? 400 : 0; }
};

TEST_F(FINANCE_DAYS, a_player_out_on_loan_costs_only_the_uncovered_wage)
{
    LOAN_CONTRACTS contracts;
    SCOPED_SERVICE<FINANCE_CONTRACT_SERVICES> installed(&contracts);
    club(4).reputation = 1000;
    // Fifteen filled places leave no allowance for a short squad. Person 2 fills fourteen of them
    // and is paid for once per place.
    for (int i = 0; i < 15; ++i) club(4).squad[i] = i == 0 ? 1 : 2;
    finance->calculate_budgets(&accounts(4));
    EXPECT_EQ(+accounts(4).highest_wage, 600);
    EXPECT_EQ(+accounts(4).wage_bill, 600 + 14 * 500 + static_cast<std::int32_t>(1000.0 * 1000 * 0.0006));
}

TEST_F(FINANCE_DAYS, season_ticket_window_opens_before_the_start_across_the_year_end)
{
    KEY_NATION& entry = england();
    struct CASE {
        std::uint8_t start_month;
        DATE start;
        DATE today;
        bool open;
    };
    // The window opens on the first day of the month two before the start month, wrapping over the
    // year end: 1 June for an August start, November for January, December for February. It is
    // shut again once the start has passed. On 1 June the result for 15 August is 75 days.
    const CASE cases[] = {
        {7, DATE::DATE_from_dmy(15, 7, 2001), DATE::DATE_from_dmy(1, 5, 2001), true},
        {7, DATE::DATE_from_dmy(15, 7, 2001), DATE::DATE_from_dmy(30, 4, 2001), false},
        {7, DATE::DATE_from_dmy(15, 7, 2001), DATE::DATE_from_dmy(16, 7, 2001), false},
        {0, DATE::DATE_from_dmy(20, 0, 2002), DATE::DATE_from_dmy(5, 10, 2001), true},
        {0, DATE::DATE_from_dmy(20, 0, 2002), DATE::DATE_from_dmy(5, 9, 2001), false},
        {1, DATE::DATE_from_dmy(10, 1, 2002), DATE::DATE_from_dmy(5, 0, 2002), true},
        {1, DATE::DATE_from_dmy(10, 1, 2002), DATE::DATE_from_dmy(5, 11, 2001), true},
    };
    for (const CASE& c : cases) {
        entry.start_rule.month = c.start_month;
        entry.season_start = c.start;
        game_state().today = c.today;
        // Starts at a value the call should replace, which shows that the output is written even
        // when the window is shut and 0 is returned.
        int past = -1;
        const int days = finance->days_to_season_start(&club(0), &past);
        EXPECT_EQ(days, c.open ? c.start.days_since(c.today) : 0) << int(c.start_month) << " " << c.today.day;
        EXPECT_EQ(past, c.today.year >= 2002 ? 1 : 0);
    }
}

TEST_F(FINANCE_DAYS, first_season_sells_tickets_without_booking_them)
{
    KEY_NATION& entry = england();
    entry.start_rule.month = 7;
    entry.season_start = DATE::DATE_from_dmy(18, 7, 2001);
    club(0).reputation = 6000;
    CLUB_FINANCE& r = accounts(0);
    ASSERT_EQ(+r.season_ticket_campaigns, 3);
    run_day(DATE::DATE_from_dmy(1, 6, 2001));  // a Sunday in the window
    // Target: 20,000 x 0.15 = 3,000 x 1.5 = 4,500; first campaign takes up half.
    EXPECT_EQ(+r.season_ticket_campaigns, 4);
    // The take-up varies by 5 per cent around 2,250, which integer division turns into 2,137 to
    // 2,362 holders.
    EXPECT_GE(+r.season_ticket_holders, 4500 / 2 * 95 / 100);
    EXPECT_LE(+r.season_ticket_holders, 4500 / 2 * 105 / 100);
    EXPECT_FLOAT_EQ(+r.season_ticket_fraction, static_cast<float>(r.season_ticket_holders / (0.875 * 30000)));
    EXPECT_EQ(+r.this_month.season_tickets, 0);
    // A year later the sale is booked.
    game_state().today = DATE::DATE_from_dmy(1, 6, 2002);
    // Cleared so that the campaign count starts over. The sale is then called directly, since
    // season_start still holds 18 August 2001, which is behind this date.
    r.season_ticket_holders = 0;
    r.season_ticket_campaigns = 0;
    finance->sell_season_tickets(&r, 1);
    EXPECT_EQ(+r.season_ticket_campaigns, 1);
    EXPECT_GT(+r.this_month.season_tickets, 0);
    // Outside the window the sale state resets.
    run_day(DATE::DATE_from_dmy(7, 9, 2001));  // a Sunday after the start
    EXPECT_EQ(+r.season_ticket_holders, 0);
    EXPECT_EQ(+r.season_ticket_campaigns, 0);
}

TEST_F(FINANCE_DAYS, month_roll_skips_b_clubs_and_clubs_without_full_accounts)
{
    database_tables().nations.get(2)->selection_flags = 1;  // Argentina played, standing in for a B-club nation
    // These index globals mark club 17 as the B club of club 16; the tear-down resets them for the
    // tests that follow.
    SPAIN = 2;
    ATHLETIC_CLUB_DE_BILBAO = 16;
    ATHLETIC_CLUB_DE_BILBAO_B = 17;
    club(16).has_affiliated_club = 1;
    club(17).has_affiliated_club = 1;
    FINANCE::book(&accounts(17), FINANCE_CATEGORY::prize_money, 100);
    FINANCE::book(&accounts(16), FINANCE_CATEGORY::prize_money, 100);
    run_day(DATE::DATE_from_dmy(31, 6, 2001));
    EXPECT_EQ(+accounts(17).this_month.prize_money, 100);
    EXPECT_EQ(+accounts(16).this_month.prize_money, 0);
    EXPECT_EQ(+accounts(16).last_month.prize_money, 100);
}

TEST_F(FINANCE_DAYS, nothing_happens_before_the_game_starts)
{
    // A snapshot of the whole finance state, so a change to any stored account would show up, not
    // just one in a chosen field.
    const std::vector<std::uint8_t> before = finance->to_bytes();
    game_state().game_start_date = DATE::DATE_from_dmy(1, 7, 2001);
    run_day(DATE::DATE_from_dmy(31, 6, 2001));
    finance->season_end(&england());
    EXPECT_EQ(finance->to_bytes(), before);
    test_support::RECORDING_REPORTS reports;
    finance->season_end(nullptr);
    EXPECT_EQ(reports.error_count(), 1u);
}

}  // namespace
