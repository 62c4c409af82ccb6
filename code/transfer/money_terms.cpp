// The money terms a completed move leaves: the fee paid by the month, the sell-on share of the next sale
// and the money paid when the player reaches a number of appearances or caps.
#include <algorithm>
#include <climits>
#include <cstring>

#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/transfer/transfer_manager.h"

namespace {

// Clears the flag and deletes the person's first record; the later records move down.
template <class RECORD>
void remove_person_record(std::vector<RECORD>& records, std::vector<STAFF_TRANSFER_INFO>& info, std::int32_t person,
                          std::uint8_t flag)
{
    // The id doubles as the index into info, so an id outside it only skips the flag; the search
    // of the records still runs.
    if (person >= 0 && person < static_cast<std::int32_t>(info.size())) {
        STAFF_TRANSFER_INFO& record = info[static_cast<std::size_t>(person)];
        record.flags = static_cast<std::uint8_t>(record.flags & ~flag);
    }
    // Erasing in place keeps the other records in their order, which add_sorted needs for its next
    // insertion.
    const auto at = std::find_if(records.begin(), records.end(), [person](const RECORD& r) { return r.person == person; });
    if (at != records.end()) records.erase(at);
}

// Sets the given bit and keeps the person's other flags; an id outside the array is passed over
// silently.
void set_flag(std::vector<STAFF_TRANSFER_INFO>& info, std::int32_t person, std::uint8_t flag)
{
    if (person < 0 || person >= static_cast<std::int32_t>(info.size())) return;
    STAFF_TRANSFER_INFO& record = info[static_cast<std::size_t>(person)];
    record.flags = static_cast<std::uint8_t>(record.flags | flag);
}

// Adds a signed change to the rate the club already has, so several deals running at once add up
// in one figure.
void change_instalment_rate(const CLUB* club, std::int64_t change)
{
    if (!club || change == 0) return;
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    // The sum is made in 64 bits and clamped afterwards, because two large 32-bit values could
    // overflow before the clamp saw them.
    const std::int64_t rate = std::int64_t{finance.get_instalment_rate(*club)} + change;
    finance.set_instalment_rate(*club, static_cast<std::int32_t>(std::clamp<std::int64_t>(rate, INT32_MIN, INT32_MAX)));
}

// Money from the payer's club to the beneficiary's, through both ledgers and the club records.
void pay_between(const CLUB* payer, const CLUB* beneficiary, std::int32_t amount)
{
    // Either club may be null; the other side is still booked in full.
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    if (payer) finance.pay_transfer_fee(*payer, amount);
    if (beneficiary) finance.add_transfer_income(*beneficiary, amount);
    const bool payer_booked = payer && finance.has_club_finance(*payer);
    const bool beneficiary_booked = beneficiary && finance.has_club_finance(*beneficiary);
    // With finances on both sides or on neither there is nothing to set apart. With one side only,
    // the amount is kept in the manager's own totals: a payer with finances and no beneficiary
    // adds it to paid_out, the reverse case to taken_in.
    if (payer_booked == beneficiary_booked) return;
    if (TRANSFER_MANAGER* market = get_transfer_manager()) {
        TRANSFER_MANAGER::UNACCOUNTED_MONEY& apart = market->unaccounted_money();
        (payer_booked ? apart.paid_out : apart.taken_in) += amount;
    }
}

// Appends a copy and keeps the array in its order.
template <class RECORD, class COMPARE>
void add_sorted(std::vector<RECORD>& records, const RECORD& record, COMPARE compare)
{
    // upper_bound puts the new record behind those that compare equal, so a search from the front
    // meets the oldest one first. The array must already be in the order of the same compare
    // function.
    records.insert(std::upper_bound(records.begin(), records.end(), record,
                                    [&](const RECORD& a, const RECORD& b) { return compare(&a, &b) < 0; }),
                   record);
}

// Follows the qsort convention of negative, zero or positive. Comparing instead of subtracting the
// ids avoids overflow, and records of one person count as equal whatever their amounts.
int compare_by_person(const void* a, const void* b)
{
    APPEARANCE_MONEY x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x.person < y.person ? -1 : x.person > y.person ? 1 : 0;
}

}  // namespace

// Pays the first month at once and stores what is still owed. The seller is looked up through the
// player, not read from the offer, so this has to run while that lookup still gives the club he is
// leaving.
void TRANSFER_MANAGER::pay_transfer_terms(const TRANSFER_OFFER& offer)
{
    const DATABASE_TABLES& t = database_tables();
    const CLUB* buyer = t.clubs.get(offer.buying_club);
    const std::int32_t seller_id = transfer_selling_club(offer.player);
    const CLUB* seller = t.clubs.get(seller_id);
    const std::int32_t fee = offer.fee;
    const int months = offer.instalment_months;
    // Without instalments the whole fee is due now. Otherwise the division rounds down: 1,000,000
    // over 12 months gives 83,333.
    const std::int32_t monthly = months > 0 ? fee / months : fee;
    // The totals take the full fee here, which is why pay_monthly_instalments moves money without
    // adding to them again.
    service<TRANSFER_RECORD_CALLS>().add_transfer_totals(buyer, seller, fee);
    pay_between(buyer, seller, monthly);
    // Terms that run on name both clubs; without a selling club (a trial or free agent) there is nobody to pay
    // later, and a record naming no club would make the saved game unreadable.
    if (!buyer || !seller) return;
    if (months > 1) {
        // One month fewer than agreed, since the first payment has just been made.
        instalments_.push_back(INSTALMENT{monthly, offer.buying_club, seller_id, static_cast<std::uint8_t>(months - 1)});
        // What the division leaves over is paid with the last instalment, so the payments add up to the fee.
        const std::int32_t remainder = fee - monthly * months;
        // The minus sign marks the record as a remainder, to be held back until its months run
        // out. For 1,000,000 over 12 months, 12 times 83,333 is 999,996, so -4 is stored beside
        // the regular record.
        if (remainder > 0)
            instalments_.push_back(INSTALMENT{-remainder, offer.buying_club, seller_id, static_cast<std::uint8_t>(months - 1)});
        // The cast drops the fraction, so 83,333 a month gives 19,840. The buyer's rate falls and
        // the seller's rises by the same figure; the monthly run later moves both the other way.
        const auto adjustment = static_cast<std::int64_t>(monthly * 0.23809523809523808);
        change_instalment_rate(buyer, -adjustment);
        change_instalment_rate(seller, adjustment);
    }
    const std::int32_t person = offer.player;
    // The buyer is stored as the holding club and the seller as beneficiary;
    // pay_next_sale_percentage matches on that holder. The flag goes with the record and is
    // cleared when the record is removed.
    if (offer.sell_on_percentage > 0) {
        add_next_sale_percentage(NEXT_SALE_PERCENTAGE{static_cast<std::uint8_t>(offer.sell_on_percentage), offer.buying_club, seller_id, person});
        set_flag(staff_info_, person, staff_next_sale);
    }
    if (offer.first_team_appearance_fee > 0) {
        add_first_team_appearance_money(APPEARANCE_MONEY{person, offer.first_team_appearance_fee, offer.first_team_appearances, seller_id});
        set_flag(staff_info_, person, staff_first_team_money);
    }
    if (offer.international_appearance_fee > 0) {
        add_international_team_appearance_money(APPEARANCE_MONEY{person, offer.international_appearance_fee, offer.international_caps, seller_id});
        set_flag(staff_info_, person, staff_international_money);
    }
}

void TRANSFER_MANAGER::add_next_sale_percentage(const NEXT_SALE_PERCENTAGE& record)
{
    add_sorted(next_sale_percentages_, record, compare_next_sale_records);
}

void TRANSFER_MANAGER::add_first_team_appearance_money(const APPEARANCE_MONEY& record)
{
    add_sorted(first_team_money_, record, compare_by_person);
}

void TRANSFER_MANAGER::add_international_team_appearance_money(const APPEARANCE_MONEY& record)
{
    add_sorted(international_money_, record, compare_by_person);
}

// Each call counts as one month for every stored instalment, so a second call in the same month
// would pay twice.
void TRANSFER_MANAGER::pay_monthly_instalments()
{
    const DATABASE_TABLES& t = database_tables();
    // One byte for each club id, with a bit for each role, because a club can be paying for one
    // player and receiving for another.
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(t.clubs.size()), 0);
    constexpr std::uint8_t still_receiving = 1;
    constexpr std::uint8_t still_paying = 2;
    const auto mark = [&](std::int32_t club, std::uint8_t bit) {
        if (club >= 0 && club < static_cast<std::int32_t>(marks.size())) marks[static_cast<std::size_t>(club)] |= bit;
    };
    std::erase_if(instalments_, [&](INSTALMENT& record) {
        const CLUB* payer = t.clubs.get(record.payer);
        const CLUB* payee = t.clubs.get(record.payee);
        const std::int32_t amount = record.amount;
        const int left = record.months_left - 1;
        // A record that already stands at zero would give -1 here, which would wrap to 255 in the
        // unsigned byte.
        record.months_left = static_cast<std::uint8_t>(std::max(left, 0));
        if (amount < 0) {
            // The remainder of the fee, due with the last instalment.
            if (left <= 0) pay_between(payer, payee, -amount);
        } else {
            pay_between(payer, payee, amount);
            // The share depends on the months left after this payment: a fifth for 3 to 0, a tenth
            // for 7 to 4, nothing earlier. With 83,333 a month the change is 8,333 at 5 left and
            // 16,666 at 3 left.
            const double share = left < 4 ? 0.2 : left < 8 ? 0.1 : 0.0;
            const auto adjustment = static_cast<std::int64_t>(amount * share);
            change_instalment_rate(payer, adjustment);
            change_instalment_rate(payee, -adjustment);
        }
        // Finished records are dropped before the marks are set, so a club whose last instalment
        // was just paid counts as having none.
        if (left <= 0) return true;
        mark(record.payee, still_receiving);
        mark(record.payer, still_paying);
        return false;
    });
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    for (std::int32_t id = 0; id < static_cast<std::int32_t>(marks.size()); ++id) {
        const CLUB* club = t.clubs.get(id);
        if (!club || !finance.has_club_finance(*club)) continue;
        const std::uint8_t held = marks[static_cast<std::size_t>(id)];
        const std::int32_t rate = finance.get_instalment_rate(*club);
        // Takes out what the stepwise changes leave behind. A buyer starting from 0 with 83,333
        // over 12 months goes to -19,840, then -11,507, -3,174 and 5,159; being positive for a
        // club that only pays, that becomes 0. A club with both marks keeps its rate.
        if ((held == 0 && rate != 0) || (held == still_paying && rate > 0) || (held == still_receiving && rate < 0))
            finance.set_instalment_rate(*club, 0);
    }
}

// Returns 1 when a share was paid and 0 otherwise. The record stays in the list;
// remove_next_sale_percentage takes it out. The person must still be at the club that sells him,
// since that club is the payer.
int TRANSFER_MANAGER::pay_next_sale_percentage(std::int32_t person_id, const TRANSFER_OFFER* offer)
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* person = t.staff.get(person_id);
    const CLUB* club = person ? t.clubs.get(person->club) : nullptr;
    if (!club) return 0;
    const std::int32_t holder = club->id;
    // Both person and holder must match, so a clause agreed by another club is not charged to his
    // present one.
    const auto at = std::find_if(next_sale_percentages_.begin(), next_sale_percentages_.end(),
                                 [&](const NEXT_SALE_PERCENTAGE& r) { return r.person == person_id && r.holding_club == holder; });
    if (at == next_sale_percentages_.end()) return 0;
    std::int64_t base = 0;
    // For the player the offer is about, the base is the fee plus the values of the players given
    // in exchange. Anyone else, such as a player in the exchange, is taken at his own value; if
    // none can be had, the base stays 0 and nothing is paid.
    if (offer && offer->player == person_id) {
        base = offer->fee;
        if (offer->part_exchange)
            for (const PART_EXCHANGE_ENTRY& entry : *offer->part_exchange)
                if (const STAFF* other = t.staff.get(entry.person)) base += other->value;
    } else {
        std::int32_t value = 0;
        if (service<CONTRACT_VALUE_SERVICES>().get_player_value(*person, *club, &value)) base = value;
    }
    // Multiplying first, in 64 bits, keeps the precision: 20 percent of 2,500,000 is 500,000.
    // Shares below 1000 are dropped, so 20 percent of 4,900, which is 980, pays nothing.
    const std::int64_t share = base * at->percentage / 100;
    if (share < 1000) return 0;
    const CLUB* beneficiary = t.clubs.get(at->beneficiary);
    const auto paid = static_cast<std::int32_t>(std::min<std::int64_t>(share, INT32_MAX));
    if (offer) post_sell_on_news(*at, paid, *offer, offer->player == person_id ? 1 : 0);
    pay_between(club, beneficiary, paid);
    service<TRANSFER_RECORD_CALLS>().add_transfer_totals(club, beneficiary, paid);
    return 1;
}

// A count of -1 pays whatever the target is; any other count must equal it exactly. With a target
// of 20, a call with 20 pays and one with 21 does not, so the count has to be reported as it is
// reached.
int TRANSFER_MANAGER::pay_appearance_money(std::int32_t person_id, int appearances, int kind, const TRANSFER_OFFER* offer)
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* person = t.staff.get(person_id);
    const CLUB* club = person ? t.clubs.get(person->club) : nullptr;
    if (!club || (appearances != -1 && appearances <= 0)) return 0;
    // Kind 5 selects the caps records; every other value falls to the first-team ones.
    const std::vector<APPEARANCE_MONEY>& records = kind == 5 ? international_money_ : first_team_money_;
    const auto at = std::find_if(records.begin(), records.end(), [person_id](const APPEARANCE_MONEY& r) { return r.person == person_id; });
    if (at == records.end() || (appearances != -1 && appearances != at->appearances)) return 0;
    const CLUB* beneficiary = t.clubs.get(at->beneficiary);
    post_appearance_fee_news(*at, appearances, kind, offer);
    pay_between(club, beneficiary, at->amount);
    service<TRANSFER_RECORD_CALLS>().add_transfer_totals(club, beneficiary, at->amount);
    return 1;
}

void TRANSFER_MANAGER::remove_next_sale_percentage(std::int32_t person)
{
    // List and flag must be the same pair that pay_transfer_terms sets together, here and in the
    // two methods below.
    remove_person_record(next_sale_percentages_, staff_info_, person, staff_next_sale);
}

void TRANSFER_MANAGER::remove_first_team_appearance_money(std::int32_t person)
{
    remove_person_record(first_team_money_, staff_info_, person, staff_first_team_money);
}

void TRANSFER_MANAGER::remove_international_appearance_money(std::int32_t person)
{
    remove_person_record(international_money_, staff_info_, person, staff_international_money);
}
