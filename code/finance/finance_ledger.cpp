/*
 * Keeps a second set of books beside the live accounts, so that money moved outside the observed
 * calls shows up. The constructor copies every record's balance and nets, the observer calls apply
 * each reported change to the copies, and check compares the two. Copies are indexed by record
 * number and the callbacks use club_id, so the two must agree.
 */
#include "code/finance/finance_ledger.h"

FINANCE_LEDGER::FINANCE_LEDGER(FINANCE& finance) : finance_(finance), previous_(finance.observer())
{
    expected_.resize(static_cast<std::size_t>(finance.record_count()));
    for (std::int32_t id = 0; id < finance.record_count(); ++id) {
        const CLUB_FINANCE* record = finance.get_record(id);
        expected_[static_cast<std::size_t>(id)] = {record->balance, net_of_totals(record->this_month),
                                                   net_of_totals(record->this_year)};
    }
    // Installed last, so no callback can arrive before the copies are filled.
    finance.set_observer(this);
}

// Ledgers that overlap must be destroyed in reverse order, or an outdated observer is put back.
FINANCE_LEDGER::~FINANCE_LEDGER() { finance_.set_observer(previous_); }

void FINANCE_LEDGER::booked(const CLUB_FINANCE& record, FINANCE_CATEGORY category, std::int64_t amount)
{
    const std::int64_t signed_amount = finance_category_sign(category) * amount;
    by_category_[static_cast<int>(category)] += signed_amount;
    const auto id = static_cast<std::size_t>(record.club_id);
    // The category total above already includes a booking for a record without a copy.
    if (id >= expected_.size()) return;
    expected_[id].balance += signed_amount;
    expected_[id].month_net += signed_amount;
    expected_[id].year_net += signed_amount;
}

void FINANCE_LEDGER::balance_set(const CLUB_FINANCE& record, std::int64_t before)
{
    const auto id = static_cast<std::size_t>(record.club_id);
    // Only the balance moves, because setting it is not a booking and leaves the nets alone.
    if (id < expected_.size()) expected_[id].balance += record.balance - before;
}

void FINANCE_LEDGER::month_rolled(const CLUB_FINANCE& record)
{
    const auto id = static_cast<std::size_t>(record.club_id);
    if (id < expected_.size()) expected_[id].month_net = 0;
}

void FINANCE_LEDGER::year_rolled(const CLUB_FINANCE& record)
{
    const auto id = static_cast<std::size_t>(record.club_id);
    if (id < expected_.size()) expected_[id].year_net = 0;
}

std::vector<std::int32_t> FINANCE_LEDGER::check() const
{
    std::vector<std::int32_t> wrong;
    for (std::int32_t id = 0; id < finance_.record_count(); ++id) {
        const CLUB_FINANCE* record = finance_.get_record(id);
        const EXPECTED& e = expected_[static_cast<std::size_t>(id)];
        if (record->balance != e.balance || net_of_totals(record->this_month) != e.month_net ||
            net_of_totals(record->this_year) != e.year_net)
            wrong.push_back(id);
    }
    return wrong;
}

std::int64_t FINANCE_LEDGER::total_booked(FINANCE_CATEGORY category) const
{
    return by_category_[static_cast<int>(category)];
}
