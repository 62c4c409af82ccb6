// Money terms of completed deals: a fee by the month with the clubs' adjustments, sell-on shares and
// appearance money.
#include <numeric>

#include "tests/transfer/transfer_world.h"

namespace transfer_test {
namespace {

std::int64_t total(const std::vector<std::pair<std::int32_t, std::int64_t>>& booked, std::int32_t club)
{
    std::int64_t sum = 0;
    for (const auto& [who, amount] : booked)
        if (who == club) sum += amount;
    return sum;
}

TEST_F(TRANSFER_TEST, a_fee_over_24_months_is_paid_whole_with_the_remainder_in_the_last_month)
{
    // Club 6 buys player 3 of club 3 for 10,000,000 over 24 months.
    // Both clubs are deep in other instalments, so the month's end never clears their adjustments early.
    budgets.instalment_rates[6] = -2000000;
    budgets.instalment_rates[3] = 2000000;
    TRANSFER_OFFER offer;
    offer.init_transfer_offer(&database_tables().staff[player(3)], &database_tables().clubs[6], 10000000);
    offer.instalment_months = 24;
    manager->pay_transfer_terms(offer);
    ASSERT_EQ(budgets.fees_paid.size(), 1u);
    EXPECT_EQ(budgets.fees_paid[0], std::make_pair(std::int32_t{6}, std::int64_t{416666}));
    EXPECT_EQ(budgets.income[0], std::make_pair(std::int32_t{3}, std::int64_t{416666}));
    EXPECT_EQ(budgets.instalment_rates[6], -2000000 - 99206);
    EXPECT_EQ(budgets.instalment_rates[3], 2000000 + 99206);

    std::vector<std::int32_t> raised;  // how each month moves the buyer's adjustment
    for (int month = 1; month <= 23; ++month) {
        const std::int32_t before = budgets.instalment_rates[6];
        budgets.fees_paid.clear();
        manager->pay_monthly_instalments();
        EXPECT_EQ(total(budgets.fees_paid, 6), month < 23 ? 416666 : 416682) << month;
        if (month < 23) raised.push_back(budgets.instalment_rates[6] - before);
    }
    const std::vector<std::int32_t> expected_raises = [] {
        std::vector<std::int32_t> r(15, 0);
        r.insert(r.end(), 4, 41666);
        r.insert(r.end(), 3, 83333);
        return r;
    }();
    EXPECT_EQ(raised, expected_raises);
    EXPECT_TRUE(manager->instalments().empty());
    EXPECT_EQ(total(budgets.income, 3), 10000000);
    EXPECT_EQ(budgets.instalment_rates[6], 0);  // the last instalment paid: both adjustments end
    EXPECT_EQ(budgets.instalment_rates[3], 0);

    // A buyer's adjustment never turns positive while he still pays, nor a seller's negative while paid.
    budgets.instalment_rates[6] = 0;
    budgets.instalment_rates[3] = 0;
    offer.fee = 300000;
    offer.instalment_months = 3;
    manager->pay_transfer_terms(offer);
    EXPECT_EQ(budgets.instalment_rates[6], -23809);
    manager->pay_monthly_instalments();  // one month left: the buyer's is raised by 20,000 and kept
    EXPECT_EQ(budgets.instalment_rates[6], -3809);
    EXPECT_EQ(budgets.instalment_rates[3], 3809);
    manager->pay_monthly_instalments();
    EXPECT_EQ(budgets.instalment_rates[6], 0);
}

TEST_F(TRANSFER_TEST, money_to_and_from_a_club_without_accounts_is_counted_apart)
{
    // Club 6 buys player 3 of club 3 for 300,000 over 3 months; the first month is paid at once.
    TRANSFER_OFFER offer;
    offer.init_transfer_offer(&database_tables().staff[player(3)], &database_tables().clubs[6], 300000);
    offer.instalment_months = 3;
    manager->pay_transfer_terms(offer);  // both keep accounts: nothing apart
    EXPECT_EQ(manager->unaccounted_money().paid_out, 0);
    EXPECT_EQ(manager->unaccounted_money().taken_in, 0);
    budgets.without_accounts = {3};
    manager->pay_monthly_instalments();  // the second month, to a seller without accounts
    EXPECT_EQ(manager->unaccounted_money().paid_out, 100000);
    EXPECT_EQ(manager->unaccounted_money().taken_in, 0);
    budgets.without_accounts = {6};
    manager->pay_monthly_instalments();  // the last, from a buyer without accounts
    EXPECT_EQ(manager->unaccounted_money().paid_out, 100000);
    EXPECT_EQ(manager->unaccounted_money().taken_in, 100000);
}

TEST_F(TRANSFER_TEST, a_deal_without_a_selling_club_leaves_no_terms_behind_and_the_market_still_saves_and_loads)
{
    contracts.main.erase(player(3));  // a free agent: the buyer pays, nobody receives, nothing runs on
    TRANSFER_OFFER offer;
    offer.init_transfer_offer(&database_tables().staff[player(3)], &database_tables().clubs[6], 600000);
    offer.instalment_months = 6;
    offer.sell_on_percentage = 10;
    offer.first_team_appearance_fee = 20000;
    offer.first_team_appearances = 10;
    manager->pay_transfer_terms(offer);
    EXPECT_EQ(total(budgets.fees_paid, 6), 100000);
    EXPECT_TRUE(budgets.income.empty());
    EXPECT_TRUE(manager->instalments().empty());
    EXPECT_TRUE(manager->next_sale_percentages().empty());
    EXPECT_TRUE(manager->first_team_appearance_money().empty());
    EXPECT_NE(TRANSFER_MANAGER::read_member(manager->write_member(), transfer_save_version_current), nullptr);
}

TEST_F(TRANSFER_TEST, a_sell_on_share_is_paid_from_the_fee_and_the_part_exchange_values)
{
    STAFF& sold = database_tables().staff[player(3)];
    const std::int32_t holder = sold.club;  // club 3 holds him; club 9 sold him with 10 per cent
    manager->add_next_sale_percentage(NEXT_SALE_PERCENTAGE{10, holder, 9, player(3)});
    TRANSFER_OFFER offer;
    offer.init_transfer_offer(&sold, &database_tables().clubs[6], 500000);
    database_tables().staff[player(8)].value = 400000;
    offer.part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>(1, PART_EXCHANGE_ENTRY{player(8), 0, 0, 0});
    EXPECT_EQ(manager->pay_next_sale_percentage(player(3), &offer), 1);
    EXPECT_EQ(total(budgets.income, 9), 90000);
    EXPECT_EQ(total(budgets.fees_paid, holder), 90000);

    // A share below 1,000 is not paid; nor is one for another holding club.
    offer.part_exchange.reset();
    offer.fee = 9000;
    EXPECT_EQ(manager->pay_next_sale_percentage(player(3), &offer), 0);
    manager->add_next_sale_percentage(NEXT_SALE_PERCENTAGE{10, 11, 9, player(4)});
    EXPECT_EQ(manager->pay_next_sale_percentage(player(4), nullptr), 0);
    EXPECT_EQ(total(budgets.income, 9), 90000);
}

TEST_F(TRANSFER_TEST, appearance_money_is_paid_at_its_count_or_when_he_moves_on)
{
    const std::int32_t person = player(3);
    manager->add_first_team_appearance_money(APPEARANCE_MONEY{person, 70000, 10, 9});
    manager->add_international_team_appearance_money(APPEARANCE_MONEY{person, 250000, 10, 9});
    struct CASE {
        int appearances;
        int kind;
        int paid;
    } const cases[] = {{1, 2, 0}, {9, 2, 0}, {0, 2, 0}, {-5, 2, 0}, {60, 2, 0}, {10, 2, 1}, {4, 5, 0}, {-1, 5, 1}};
    for (const CASE& c : cases) EXPECT_EQ(manager->pay_appearance_money(person, c.appearances, c.kind, nullptr), c.paid) << c.appearances;
    EXPECT_EQ(total(budgets.income, 9), 70000 + 250000);
    manager->remove_international_appearance_money(person);
    EXPECT_EQ(manager->pay_appearance_money(person, -1, 5, nullptr), 0);
    EXPECT_EQ(manager->first_team_appearance_money().size(), 1u);
}

}  // namespace
}  // namespace transfer_test
