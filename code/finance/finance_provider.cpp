/*
 * Answers other subsystems' questions about money by passing them on to the running FINANCE
 * object, keeping no state of its own. Club calls fetch that object anew and look up the club's
 * record, since either can be missing; the queries then return a fallback such as -1, 0 or false.
 * Payments and income go to static FINANCE functions together with the record. Amounts for display
 * take another path, through CASH and the global money writer, and need no club. The currency
 * class at the end reads and sets the one currency that the whole game shares.
 */
#include "code/finance/finance_provider.h"

#include <algorithm>
#include <cstring>

#include "code/finance/cash.h"
#include "code/finance/finance.h"

std::int64_t FINANCE_PROVIDER::get_display_amount(std::int64_t amount, int flags) const
{
    // CASH is built from a 32-bit amount, so larger values are held at the limit instead of
    // wrapping: 3,000,000,000 is converted as 2,147,483,647.
    const auto clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, INT32_MIN, INT32_MAX));
    return CASH(clamped).get_display_amount(flags);
}

int FINANCE_PROVIDER::currency_prefix_length() const { return get_currency_symbol_length(); }

void FINANCE_PROVIDER::format_money(char* text, int length, std::int64_t amount, int flags) const
{
    // With no room at all, not even a terminator is written, so the caller's buffer keeps what it
    // had.
    if (!text || length <= 0) return;
    // The money writer needs room for its longest text; shorter buffers get a cut copy.
    char buffer[64];
    // The leading :: is needed to reach the free function, as the plain name would find this
    // method. The amount is passed on as given, without the conversion that get_display_amount
    // does.
    if (!::format_money(buffer, sizeof buffer, amount, flags)) buffer[0] = 0;
    // One character is kept back for the terminator: with a length of 4, a text of 7 characters is
    // cut to 3. The check above makes length at least 1, so the subtraction can't wrap.
    const std::size_t size = std::min<std::size_t>(std::strlen(buffer), static_cast<std::size_t>(length) - 1);
    std::copy(buffer, buffer + size, text);
    text[size] = 0;
}

bool FINANCE_PROVIDER::has_club_finance(const CLUB& club) const
{
    FINANCE* finance = get_finance();
    return finance && finance->get_club_finance(&club) != nullptr;
}

void FINANCE_PROVIDER::calculate_budgets(const CLUB& club) const
{
    FINANCE* finance = get_finance();
    if (CLUB_FINANCE* record = finance ? finance->get_club_finance(&club) : nullptr) finance->calculate_budgets(record);
}

// The others' "transfer budget" of a person is the weekly wage the club will go to for him, not its transfer
// funds: the contracts cap their offers with it and the market checks wage demands against it.
std::int64_t FINANCE_PROVIDER::get_transfer_budget(const CLUB& club, const STAFF* person, int squad_status) const
{
    FINANCE* finance = get_finance();
    CLUB_FINANCE* record = finance ? finance->get_club_finance(&club) : nullptr;
    if (!record) return -1;
    // Only the low eight bits of squad_status are passed on.
    return finance->get_wage_budget(record, person, static_cast<std::uint8_t>(squad_status));
}

std::int64_t FINANCE_PROVIDER::get_available_balance(const CLUB& club, const STAFF* person) const
{
    int capped = 0;
    // The same figure as the board limit; whether it was cut is dropped.
    return get_board_limit(club, person, &capped);
}

std::int64_t FINANCE_PROVIDER::get_transfer_funds(const CLUB& club, const STAFF* person, int include_listed, int include_commitments) const
{
    int cut = 0;
    FINANCE* finance = get_finance();
    CLUB_FINANCE* record = finance ? finance->get_club_finance(&club) : nullptr;
    // The caller picks the two include switches here, while get_board_limit fixes them at 0 and 1.
    // Called with those values, both methods make the same request.
    return record ? finance->get_available_balance(record, person, include_listed, &cut, 1, include_commitments) : -1;
}

std::int64_t FINANCE_PROVIDER::get_board_limit(const CLUB& club, const STAFF* person, int* capped) const
{
    int cut = 0;
    FINANCE* finance = get_finance();
    CLUB_FINANCE* record = finance ? finance->get_club_finance(&club) : nullptr;
    const std::int64_t amount = record ? finance->get_available_balance(record, person, 0, &cut, 1, 1) : -1;
    // Written even when the club has no record; it is then 0, alongside an amount of -1.
    if (capped) *capped = cut;
    return amount;
}

// Steps a copy held in a CASH and returns it, so the caller has to store the result. Any non-zero
// up steps upwards, and flags go to the step itself.
std::int32_t FINANCE_PROVIDER::step_amount(std::int32_t amount, int up, int flags) const
{
    CASH cash(amount);
    up ? cash.step_up(flags) : cash.step_down(flags);
    return cash.amount;
}

// The way back from get_display_amount: a figure in the shown currency becomes a stored amount.
std::int32_t FINANCE_PROVIDER::from_display_amount(std::int64_t display) const
{
    CASH cash;
    cash.set_display_amount(display);
    return cash.amount;
}

std::int32_t FINANCE_PROVIDER::get_highest_wage(const CLUB& club) const
{
    FINANCE* finance = get_finance();
    const CLUB_FINANCE* record = finance ? finance->get_club_finance(&club) : nullptr;
    return record ? std::int32_t{record->highest_wage} : 0;
}

// get_financial_state hands FINANCE's number out unchanged as an int. If either of these two
// states were renumbered on one side, callers would misread it, so the build stops instead.
static_assert(FINANCE_INSECURE == financial_state_insecure && FINANCE_BANKRUPT == financial_state_bankrupt);

bool FINANCE_PROVIDER::get_financial_state(const CLUB& club, int* state, int* crisis_level) const
{
    FINANCE* finance = get_finance();
    const CLUB_FINANCE* record = finance ? finance->get_club_finance(&club) : nullptr;
    if (!record) return false;
    if (state) *state = finance->get_financial_state(record);
    if (crisis_level) *crisis_level = record->crisis_level;
    return true;
}

bool FINANCE_PROVIDER::get_money_totals(const CLUB& club, CLUB_MONEY_TOTALS* four) const
{
    FINANCE* finance = get_finance();
    const CLUB_FINANCE* record = finance ? finance->get_club_finance(&club) : nullptr;
    if (!record || !four) return false;
    // This order is what the caller's four entries mean: this month, last month, this year, last
    // year.
    const FINANCE_TOTALS blocks[4] = {record->this_month, record->last_month, record->this_year, record->last_year};
    // Each amount is stored under its category's number, so callers index the result with
    // FINANCE_CATEGORY values.
    for (int b = 0; b < 4; ++b)
        for (int i = 0; i < finance_category_count; ++i)
            four[b].amount[i] = get_total(blocks[b], static_cast<FINANCE_CATEGORY>(i));
    return true;
}

namespace {

// Joins the two lookups that can fail into one null result, for the methods below that need the
// record but not the FINANCE object.
CLUB_FINANCE* club_finance(const CLUB& club)
{
    FINANCE* finance = get_finance();
    return finance ? finance->get_club_finance(&club) : nullptr;
}

}  // namespace

bool FINANCE_PROVIDER::finances_running() const { return get_finance() != nullptr; }

bool FINANCE_PROVIDER::get_balance(const CLUB& club, std::int64_t* balance) const
{
    const CLUB_FINANCE* record = club_finance(club);
    if (!record) return false;
    if (balance) *balance = record->balance;
    return true;
}

bool FINANCE_PROVIDER::get_wage_budget_figure(const CLUB& club, std::int32_t* figure) const
{
    const CLUB_FINANCE* record = club_finance(club);
    if (!record) return false;
    // The figure stored in the record, unlike get_transfer_budget, which works one out for a given
    // person and squad status.
    if (figure) *figure = record->wage_budget;
    return true;
}

void FINANCE_PROVIDER::scale_wage_budget(const CLUB& club, int percent) const
{
    // The percentage is narrowed to a signed byte, so it has to lie between -128 and 127.
    if (CLUB_FINANCE* record = club_finance(club)) FINANCE::scale_wage_budget(record, static_cast<std::int8_t>(percent));
}

void FINANCE_PROVIDER::add_prize_money(const CLUB& club, std::int32_t amount) const
{
    // The record is passed on without a test here and in the other payment methods, so the case of
    // a club without one is left to FINANCE.
    FINANCE::add_prize_money(club_finance(club), amount);
}

void FINANCE_PROVIDER::add_tv_income(const CLUB& club, std::int32_t amount) const
{
    FINANCE::add_tv_income(club_finance(club), amount);
}

void FINANCE_PROVIDER::pay_fine(const CLUB& club, std::int32_t amount) const { FINANCE::pay_fine(club_finance(club), amount); }

void FINANCE_PROVIDER::pay_bonus(const CLUB& club, std::int32_t amount) const { FINANCE::pay_bonus(club_finance(club), amount); }

void FINANCE_PROVIDER::pay_transfer_fee(const CLUB& club, std::int64_t amount) const
{
    FINANCE::pay_transfer_fee(club_finance(club), amount);
}

void FINANCE_PROVIDER::add_transfer_income(const CLUB& club, std::int64_t amount) const
{
    FINANCE::add_transfer_income(club_finance(club), amount);
}

void FINANCE_PROVIDER::pay_wages(const CLUB& club, std::int32_t amount) const { FINANCE::pay_wages(club_finance(club), amount); }

std::int32_t FINANCE_PROVIDER::get_instalment_rate(const CLUB& club) const
{
    const CLUB_FINANCE* record = club_finance(club);
    return record ? std::int32_t{record->instalment_rate} : 0;
}

void FINANCE_PROVIDER::set_instalment_rate(const CLUB& club, std::int32_t rate) const
{
    // Replaces the stored rate; it does not add to it.
    if (CLUB_FINANCE* record = club_finance(club)) record->instalment_rate = rate;
}

bool FINANCE_PROVIDER::plan_stadium_expansion(const CLUB& club, std::int32_t seats, std::int32_t capacity,
                                              const CLUB_COMP* competition, int board_may_refuse) const
{
    FINANCE* finance = get_finance();
    if (!finance) return false;
    // Only a missing FINANCE object is answered here; the record goes on untested.
    return finance->plan_stadium_expansion(finance->get_club_finance(&club), seats, capacity, competition,
                                           board_may_refuse);
}

void CURRENCY_PROVIDER::set_currency(int currency) const
{
    // An index outside the list is ignored and the present currency stays.
    if (currency >= 0 && currency < currency_count) ::set_currency(static_cast<CURRENCY>(currency));
}

int CURRENCY_PROVIDER::shown_currency() const
{
    const CURRENCY current = get_currency();
    // A negative value is reported as 0, so callers can use the result as an index.
    return current < 0 ? 0 : current;
}
