// The rules of the transfers list and the status, listing, release and trial dialogs, apart from drawing.
#include <algorithm>
#include <cstdlib>

#include "base/date.h"
#include "code/transfer/screens/transfer_list_screens.h"
#include "code/transfer/transfer_records.h"

namespace {
// Months counted from year 0, so that two periods compare as numbers.
int month_index(int month, int year) { return year * 12 + month; }
}  // namespace

// Moves one month or one year, according to the view, but not before `start` or after `today`. At
// the limit it returns false and leaves the period alone.
bool step_transfer_period(TRANSFER_PERIOD& period, int direction, const DATE& start, const DATE& today)
{
    if (period.month_view) {
        const int shown = month_index(period.month, period.year);
        const int limit = direction < 0 ? month_index(start.get_month(), start.year) : month_index(today.get_month(), today.year);
        if (direction < 0 ? shown <= limit : shown >= limit) return false;
        // Months run from 0 to 11, so the count turns the year by itself: December 2001 is 2001 *
        // 12 + 11 = 24023, and one more gives month 0 of 2002.
        const int next = shown + (direction < 0 ? -1 : 1);
        period.month = next % 12;
        period.year = next / 12;
        return true;
    }
    // The year view leaves the month alone, so it may then lie outside the range;
    // switch_transfer_view corrects that.
    const int limit = direction < 0 ? start.year : today.year;
    if (direction < 0 ? period.year <= limit : period.year >= limit) return false;
    period.year += direction < 0 ? -1 : 1;
    return true;
}

TRANSFER_PERIOD switch_transfer_view(TRANSFER_PERIOD period, bool month_view, const DATE& start, const DATE& today)
{
    period.month_view = month_view;
    if (month_view) {
        // With a start in month 6, month 3 of the start year becomes 6. When start and today share
        // a year, both limits apply.
        if (period.year == start.year) period.month = std::max<int>(period.month, start.get_month());
        if (period.year == today.year) period.month = std::min<int>(period.month, today.get_month());
    }
    return period;
}

int step_transfer_page(int page, int action, int pages)
{
    // An empty list still has one page, so the result of a step is never 0.
    pages = std::max(1, pages);
    switch (action) {
    // Ten pages back stops at 1: page 11 gives 1, and so does page 4.
    case 5: return page <= 10 ? 1 : page - 10;
    case 6: return std::max(1, page - 1);
    case 7: return std::min(pages, page + 1);
    case 8: return std::min(pages, page + 10);
    default: return page;
    }
}

void keep_nation_transfers(std::vector<PAST_TRANSFER>& list, std::int32_t nation,
                           const std::function<std::int32_t(std::int32_t club)>& nation_of)
{
    std::size_t i = 0;
    while (i < list.size()) {
        const std::int32_t to = list[i].to_club, from = list[i].from_club;
        // -1 stands for no club and is not passed to nation_of. One side in the nation is enough
        // to keep the transfer.
        const bool touches = (to != -1 && nation_of(to) == nation) || (from != -1 && nation_of(from) == nation);
        if (touches) {
            ++i;
            continue;
        }
        // The last entry fills the gap and `i` stays, so that entry is tested next. This loses the
        // order: removing A from A, B, C leaves C, B.
        list[i] = list.back();
        list.pop_back();
    }
}

void sort_transfers_by_fee(std::vector<PAST_TRANSFER>& list)
{
    // Transfers that compare as equal keep the order they had.
    std::stable_sort(list.begin(), list.end(),
                     [](const PAST_TRANSFER& a, const PAST_TRANSFER& b) { return compare_past_transfers_by_fee(&a, &b) < 0; });
}

const char* free_fee_word(int kind)
{
    switch (kind) {
    case 1: return "Exch";
    case 2: return "Loan";
    case 4: return "Bos";
    default: return "Free";
    }
}

int transfer_rows_per_page(int font_height)
{
    // A height of 16 gives 21 rows. A font taller than 349 gives 0, which the clamp raises to 1.
    const int rows = font_height > 0 ? 349 / font_height : 1;
    return std::clamp(rows & 0xFF, 1, 255);
}

std::int64_t release_compensation(int contract_type, std::int32_t days_to_run, std::int32_t weekly_wage, bool unsettled)
{
    if (contract_type != 2 || days_to_run < 1) return 0;
    // Multiplied in 64 bits before the division. A wage of 7,000 with 100 days left gives 100,000,
    // or 25,000 for an unsettled player.
    const std::int64_t owed = static_cast<std::int64_t>(weekly_wage) * days_to_run / 7;
    return unsettled ? owed / 4 : owed;
}

int step_trial_weeks(int weeks, int up) { return std::clamp(weeks + (up ? 1 : -1), 1, 4); }

TRANSFER_CHOICES toggle_transfer_choice(TRANSFER_CHOICES c, int action)
{
    switch (action) {
    // Choosing one clears the other two, and choosing the one already set leaves none. The codes
    // are those of the `action` names in status_screen.cpp.
    case 9: return {!c.listed, false, false};
    case 8: return {false, !c.loan, false};
    case 10: return {false, false, !c.request};
    default: return c;
    }
}

bool can_raise_asking_price(std::int32_t price, bool expired_or_rolling, bool crisis, std::int32_t value)
{
    if (price > 29999999 || expired_or_rolling) return false;
    // In a crisis the price may rise only while it is below the value: with a value of 5,000,000,
    // a price of 4,900,000 can rise and 5,000,000 cannot.
    return !(crisis && price >= value);
}

std::uint8_t set_listing_flags(std::uint8_t flags, bool by_request, bool auto_price)
{
    // A request sets 0x08 and clears 0x02; without one only 0x08 is cleared. Flags of 0x02 with a
    // request and an automatic price become 0x0C.
    if (by_request) flags = static_cast<std::uint8_t>((flags & ~0x02) | 0x08);
    else flags = static_cast<std::uint8_t>(flags & ~0x08);
    return static_cast<std::uint8_t>(auto_price ? flags | 0x04 : flags & ~0x04);
}

// Whole division: 6000 gives 17 and 9000 gives 7. The result stays above 0 up to a reputation of
// 11099.
int shortlist_rumour_odds(int reputation) { return 37 - reputation / 300; }
