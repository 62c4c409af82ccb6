/*
 * Orders the transfer records for sorting and searching with comparators of the kind qsort and
 * bsearch take: negative, zero or positive. Each copies its two records out of raw memory, then
 * compares key by key, going on to a later key only when the earlier ones tie. Past transfers by
 * date and window dates expect arrays of pointers to records; the other comparators expect the
 * records themselves.
 */
#include "code/transfer/transfer_records.h"

#include <cstring>

#include "base/utils.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"

namespace {

// Copying bytes avoids any demand on the alignment of p; T must be trivially copyable.
template <class T>
T read(const void* p)
{
    T record;
    std::memcpy(&record, p, sizeof record);
    return record;
}

// Takes a 64-bit difference so that two 32-bit ids far apart cannot overflow and flip the order.
int sign_of(long long difference) { return difference < 0 ? -1 : difference > 0 ? 1 : 0; }

int compare_dates(DATE a, DATE b) { return a.is_before(b) ? -1 : a.is_after(b) ? 1 : 0; }

void full_name(std::int32_t person, char (&name)[128])
{
    // An id with no staff record leaves the name empty, so the comparison never reads an
    // uninitialised buffer.
    name[0] = '\0';
    if (const STAFF* staff = database_tables().staff.get(person)) get_staff_name(staff, name, sizeof name, 1);
}

}  // namespace

int compare_next_sale_records(const void* a, const void* b)
{
    const auto x = read<NEXT_SALE_PERCENTAGE>(a);
    const auto y = read<NEXT_SALE_PERCENTAGE>(b);
    if (x.person != y.person) return sign_of(static_cast<long long>(x.person) - y.person);
    return sign_of(static_cast<long long>(x.holding_club) - y.holding_club);
}

// Highest fee first; at equal fees a loan comes after any other kind.
int compare_past_transfers_by_fee(const void* a, const void* b)
{
    const auto x = read<PAST_TRANSFER>(a);
    const auto y = read<PAST_TRANSFER>(b);
    if (x.fee != y.fee) return x.fee > y.fee ? -1 : 1;
    const bool x_loan = x.kind == past_transfer_loan;
    const bool y_loan = y.kind == past_transfer_loan;
    if (x_loan == y_loan) return 0;
    return x_loan ? 1 : -1;
}

int compare_past_transfers_by_date(const void* a, const void* b)
{
    // The element is itself a pointer, hence the extra dereference before the copy.
    const auto x = read<PAST_TRANSFER>(*static_cast<const PAST_TRANSFER* const*>(a));
    const auto y = read<PAST_TRANSFER>(*static_cast<const PAST_TRANSFER* const*>(b));
    return compare_dates(x.date, y.date);
}

int compare_window_dates(const void* a, const void* b)
{
    const auto x = read<TRANSFER_WINDOW_DATE>(*static_cast<const TRANSFER_WINDOW_DATE* const*>(a));
    const auto y = read<TRANSFER_WINDOW_DATE>(*static_cast<const TRANSFER_WINDOW_DATE* const*>(b));
    // Month goes before day and the year plays no part: 31 January (1, 31) sorts before 1 February
    // (2, 1).
    if (x.month != y.month) return static_cast<std::int8_t>(x.month) - static_cast<std::int8_t>(y.month);
    return static_cast<std::int8_t>(x.day) - static_cast<std::int8_t>(y.day);
}

int compare_work_permits(const void* a, const void* b)
{
    const std::int32_t x = read<WORK_PERMIT>(a).person;
    const std::int32_t y = read<WORK_PERMIT>(b).person;
    if (x == y) return 0;
    // Person -1 goes last despite being the lowest number: 7, -1, 3 sorts to 3, 7, -1.
    if (x == -1) return 1;
    if (y == -1) return -1;
    return x < y ? -1 : 1;
}

int compare_future_transfer_rows(const void* a, const void* b)
{
    const auto x = read<FUTURE_TRANSFER_ROW>(a);
    const auto y = read<FUTURE_TRANSFER_ROW>(b);
    if (x.stage != y.stage) return static_cast<std::int8_t>(x.stage) - static_cast<std::int8_t>(y.stage);
    if (const int by_date = compare_dates(x.date, y.date)) return by_date;
    // Names are looked up only when stage and date both tie.
    char first[128];
    char second[128];
    full_name(x.person, first);
    full_name(y.person, second);
    return compare_localised_text(first, second, 0);
}
