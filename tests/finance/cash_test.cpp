/*
 * Pins down how amounts of money become text, how large a step an amount moves by, and how CASH
 * converts between stored and displayed units. The chosen currency is shared state that
 * formatting, steps and conversion all read, so a test sets it before using them and it is reset
 * afterwards. CASH stores an amount in base units and applies the currency's rate when displaying,
 * stepping or taking a preset. The last test goes through FINANCE_PROVIDER, which treats a short
 * buffer differently from format_money.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "code/finance/cash.h"
#include "tests/support/recording_reports.h"

namespace {

class MONEY_TEXT : public ::testing::Test {
protected:
    // The currency would otherwise carry over into the next test; currency_selection relies on
    // starting with none chosen.
    void TearDown() override { reset_currency_settings(); }

    static std::string text(CURRENCY currency, std::int64_t amount, int flags)
    {
        set_currency(currency);
        char buffer[64];
        EXPECT_EQ(format_money(buffer, sizeof buffer, amount, flags), 1);
        return buffer;
    }
};

TEST_F(MONEY_TEXT, examples_in_each_currency)
{
    struct CASE {
        CURRENCY currency;
        std::int64_t amount;
        int flags;
        const char* expected;
    };
    // Short forms are cut, not rounded: 1999 gives 1.99K and 2,645,300,000 gives 2.64B. Trailing
    // zeros go, so 1000 is 1K. Currency 20 stays in millions, 2645 of them, with a dot as
    // thousands mark. Currency 10 groups 12345 but not 1500. The pound sign is a separate literal
    // because a hex escape would swallow the digits after it.
    const CASE cases[] = {
        {0, 5, 0, "\xA3" "5"},
        {0, 1050, 0, "\xA3" "1.05K"},
        {0, 12300, 0, "\xA3" "12.3K"},
        {0, 123456, 0, "\xA3" "123.45K"},
        {0, 1250000, 0, "\xA3" "1.25M"},
        {0, 2645300000, 0, "\xA3" "2.64B"},
        {0, 1999, 0, "\xA3" "1.99K"},
        {0, 1000, 0, "\xA3" "1K"},
        {0, 999, 0, "\xA3" "999"},
        {0, 1234567, MONEY_FULL, "\xA3" "1,234,567"},
        {0, 0, 0, "\xA3" "0"},
        {0, -5, 0, "-\xA3" "5"},
        {0, -1250000, 0, "-\xA3" "1.25M"},
        {0, -1234567, MONEY_FULL, "-\xA3" "1,234,567"},
        {10, 1500, MONEY_FULL, "1500|DM"},
        {10, 12345, MONEY_FULL, "12.345|DM"},
        {10, 1500, 0, "1,5|T|DM"},
        {10, 0, 0, "0|DM"},
        {20, 2645300000, 0, "2.645M|Ptas."},
        {4, 1000, MONEY_FULL, "R$1.000,00"},
        {4, 1000, 0, "R$1K"},
        {4, 0, 0, "R$0,00"},
        {3, 1500, 0, "1.5|K|BF"},
        {3, 500, 0, "500|BF"},
        {21, 12345, MONEY_FULL, "12|345|:-"},
        {13, 2500000, 0, "IR|\xA3" "2.5M"},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(text(c.currency, c.amount, c.flags), c.expected) << int(c.currency) << " " << c.amount;
}

TEST_F(MONEY_TEXT, writes_are_bounded_and_bad_arguments_refused)
{
    test_support::RECORDING_REPORTS reports;
    set_currency(25);
    // 25 bytes is the smallest size shown to be accepted; 24 is refused below even for a one-digit
    // amount.
    char small[25];
    // Leaves no zero byte in the buffer, so a length below 25 means that format_money wrote the
    // terminator itself.
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(format_money(small, sizeof small, 2645300000, 0), 1);
    EXPECT_LT(std::strlen(small), sizeof small);
    EXPECT_EQ(format_money(small, 24, 5, 0), 0);
    EXPECT_EQ(format_money(nullptr, 64, 5, 0), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(MONEY_TEXT, currency_selection)
{
    test_support::RECORDING_REPORTS reports;
    EXPECT_EQ(get_currency(), -1);
    EXPECT_EQ(set_currency(26), 0);
    EXPECT_EQ(set_currency(-1), 0);
    // The refused numbers on either side of the range 0 to 25 left the selection as it was.
    EXPECT_EQ(get_currency(), -1);
    ASSERT_EQ(set_currency(13), 1);
    EXPECT_EQ(get_currency(), 13);
    // Counts the separator too: I, R, the bar and the pound sign make 4.
    EXPECT_EQ(get_currency_symbol_length(), 4);
    char name[50];
    // The name asked for is that of currency 7, although 13 is the chosen one.
    ASSERT_EQ(get_currency_name(name, sizeof name, 7), 1);
    EXPECT_STREQ(name, "\xA4uro");
    EXPECT_EQ(get_currency_name(name, 49, 7), 0);
    EXPECT_EQ(get_currency_name(name, 50, 30), 0);
    // Two refused selections, one buffer a byte too small and one unknown currency number.
    EXPECT_EQ(reports.error_count(), 4u);
}

TEST_F(MONEY_TEXT, step_bands)
{
    set_currency(0);
    struct CASE {
        std::int64_t amount;
        int flags;
        std::int64_t step;
    };
    // A band includes its upper bound: 10,000 still steps by 1000 and 10,001 by 2000. With both
    // flags the coarse steps win, since the fine step for 5 would be 1. Without flags the step is
    // 1000 whatever the amount.
    const CASE cases[] = {
        {10000, MONEY_COARSE_STEPS, 1000},      {10001, MONEY_COARSE_STEPS, 2000},
        {50000001, MONEY_COARSE_STEPS, 1000000}, {10, MONEY_FINE_STEPS, 1},
        {11, MONEY_FINE_STEPS, 5},                {100000, MONEY_FINE_STEPS, 5000},
        {100001, MONEY_FINE_STEPS, 10000},        {250001, MONEY_FINE_STEPS, 25000},
        {5, MONEY_FINE_STEPS | MONEY_COARSE_STEPS, 1000}, {123456789, 0, 1000},
    };
    for (const CASE& c : cases) EXPECT_EQ(get_money_step(c.amount, c.flags), c.step) << c.amount;
    // The bands belong to the currency: the same amount of 5 gets a far larger coarse step here.
    set_currency(23);
    EXPECT_EQ(get_money_step(5, 0), 1000);
    EXPECT_EQ(get_money_step(5, MONEY_COARSE_STEPS), 1000000000);
}

TEST_F(MONEY_TEXT, steps_up_from_a_bound_use_the_next_band)
{
    set_currency(0);
    CASH cash(10000);
    // 10,000 closes the band of 1000, so going up takes the 2000 of the band above, while going
    // down from the same amount takes 1000.
    cash.step_up(MONEY_COARSE_STEPS);
    EXPECT_EQ(cash.amount, 12000);
    cash = CASH(10000);
    cash.step_down(MONEY_COARSE_STEPS);
    EXPECT_EQ(cash.amount, 9000);
    cash = CASH(0);
    cash.step_down(MONEY_COARSE_STEPS);
    EXPECT_EQ(cash.amount, -1000);
    // In currency 4 the display amount is rounded to the step first, and stored back through the rate.
    set_currency(4);
    cash = CASH(1000);  // 2730 display units, rounded to 3000
    EXPECT_EQ(cash.get_display_amount(0), 3000);
    EXPECT_EQ(cash.get_display_amount(MONEY_EXACT), 2730);
    cash.step_up(0);
    // The step starts from the rounded 3000, giving 4000 display units, and 4000 / 2.73 is cut to
    // 1465. Adding a converted step to the stored 1000 would have given 1366.
    EXPECT_EQ(cash.amount, static_cast<std::int32_t>(4000 / 2.73));
}

TEST_F(MONEY_TEXT, presets_and_lists)
{
    test_support::RECORDING_REPORTS reports;
    set_currency(4);
    CASH cash(7);
    cash.set_preset_amount(3);
    EXPECT_EQ(cash.amount, static_cast<std::int32_t>(3000000 / 2.73));
    // This and the next two calls are refused with one report each, and the amount keeps the
    // preset set before.
    cash.set_preset_amount(7);
    cash.set_from_list(-1, MONEY_PRESETS, 7);
    cash.set_from_list(0, nullptr, 7);
    EXPECT_EQ(cash.amount, static_cast<std::int32_t>(3000000 / 2.73));
    EXPECT_EQ(reports.error_count(), 3u);
    char buffer[64];
    set_currency(0);
    ASSERT_EQ(CASH(1250000).get_text(buffer, sizeof buffer, 0), 1);
    EXPECT_STREQ(buffer, "\xA3" "1.25M");
}

}  // namespace

#include "code/database/records/club_record.h"
#include "code/finance/finance_provider.h"

namespace {

TEST(FINANCE_PROVIDER_TEXT, money_texts_through_the_interface)
{
    set_currency(0);
    FINANCE_PROVIDER provider;
    char text[64];
    provider.format_money(text, sizeof text, -1250000, 5);
    EXPECT_STREQ(text, "-\xA3" "1.25M");
    // Unlike format_money, which refuses a buffer this small, the provider cuts the text to three
    // characters and a terminator.
    char small[4];
    provider.format_money(small, sizeof small, 1234567, MONEY_FULL);
    EXPECT_STREQ(small, "\xA3" "1,");
    EXPECT_EQ(provider.get_display_amount(1234, MONEY_EXACT), 1234);
    EXPECT_FALSE(provider.has_club_finance(CLUB{}));
    // This test has no fixture to reset the currency for it.
    reset_currency_settings();
}

}  // namespace
