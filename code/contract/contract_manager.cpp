// The contract manager's store: the table of contracts with its free slots, the per-person links, the
// decision calendar and the new-game build of every person's contract.
#include "code/contract/contract_manager.h"

#include <algorithm>
#include <cstddef>

#include "base/random.h"
#include "base/report.h"
#include "code/contract/contract_context.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/service_slot.h"

using namespace contract_detail;

namespace {

constexpr int table_growth = 200;

// Such a date stands for none given; the new-game build replaces it with a drawn one.
bool is_placeholder(DATE date) { return date.day == 31 && date.year == 1900; }

}  // namespace

CONTRACT_MANAGER::CONTRACT_MANAGER() { reset(); }

CONTRACT_MANAGER::~CONTRACT_MANAGER() = default;

// The date must be set before this runs, since the last two calls count from today. The links are
// emptied here and grow again when a person is next asked for.
void CONTRACT_MANAGER::reset()
{
    table_.clear();
    count_ = 0;
    decisions_.clear();
    current_decision_ = 0;
    unsorted_decisions_ = 0;
    promises_.clear();
    offers_.reset();
    declined_.reset();
    // The index holds raw pointers to nodes of the list just destroyed, so the two must go
    // together.
    forget_offer_index();
    links_.clear();
    kept_values_.clear();
    view_stamps_.clear();
    refresh_horizon_dates();
    refresh_rule_change_dates();
}

// The dates stay fixed until the next call; they do not follow the clock by themselves.
void CONTRACT_MANAGER::refresh_horizon_dates()
{
    static const std::int16_t days[10] = {7, 30, 60, 91, 121, 152, 182, 365, 550, 1095};
    const DATE now = today();
    for (int i = 0; i < 10; ++i) horizon[i] = now.add_days(days[i]);
}

void CONTRACT_MANAGER::refresh_rule_change_dates()
{
    static const std::int16_t days[6] = {7, 30, 42, 60, 70, 91};
    const DATE now = today();
    for (int i = 0; i < 6; ++i) rule_change[i] = now.add_days(days[i]);
}

// Sized by the staff table's allocation rather than its count, so that people added within it need
// no further growth. It never shrinks, and growing may move the entries, which invalidates
// pointers got from links().
void CONTRACT_MANAGER::size_links()
{
    const std::size_t people = static_cast<std::size_t>(std::max(0, db().staff.allocated()));
    if (links_.size() < people) links_.resize(people);
}

// Grows the links on demand, so a null answer means the id is outside the staff table. The last
// index relies on the staff count not exceeding the allocation.
CONTRACT_MANAGER::PERSON_LINKS* CONTRACT_MANAGER::links(std::int32_t person)
{
    if (person < 0 || person >= db().staff.count) return nullptr;
    if (static_cast<std::size_t>(person) >= links_.size()) size_links();
    return &links_[static_cast<std::size_t>(person)];
}

// Cannot grow the links, so a person beyond their present size has no entry yet and reads as null.
const CONTRACT_MANAGER::PERSON_LINKS* CONTRACT_MANAGER::links(std::int32_t person) const
{
    if (person < 0 || person >= db().staff.count || static_cast<std::size_t>(person) >= links_.size()) return nullptr;
    return &links_[static_cast<std::size_t>(person)];
}

namespace {

// The const `links` test in line, for the two slot look-ups that every daily pass asks person after person: the
// person's entry, or null.
template <class LINKS>
[[gnu::always_inline]] inline const typename LINKS::value_type* linked_entry(const LINKS& links, std::int32_t person)
{
    const bool linked = person >= 0 && person < db().staff.count && static_cast<std::size_t>(person) < links.size();
    return linked ? &links[static_cast<std::size_t>(person)] : nullptr;
}

}  // namespace

// Answers -1 both for a person without an entry and for one without a main contract; slot() turns
// either into null.
std::int32_t CONTRACT_MANAGER::main_slot(std::int32_t person) const
{
    const auto* l = linked_entry(links_, person);
    return l ? l->main : -1;
}

std::int32_t CONTRACT_MANAGER::loan_slot(std::int32_t person) const
{
    const auto* l = linked_entry(links_, person);
    return l ? l->loan : -1;
}

STAFF_CONTRACT* CONTRACT_MANAGER::get_contract(std::int32_t person) { return slot(main_slot(person)); }

STAFF_CONTRACT* CONTRACT_MANAGER::get_loan_contract(std::int32_t person) { return slot(loan_slot(person)); }

const STAFF_CONTRACT* CONTRACT_MANAGER::get_contract(const STAFF& person) const
{
    const auto* l = linked_entry(links_, person.id);
    return l ? slot(l->main) : nullptr;
}

const STAFF_CONTRACT* CONTRACT_MANAGER::get_contract_with_club(const STAFF& person, const CLUB& club) const
{
    // The usual answer, his main contract with the club itself, reads his links and that contract and nothing else.
    const PERSON_LINKS* l = linked_entry(links_, person.id);
    // A loan counts only beside a main contract.
    const STAFF_CONTRACT* main = l ? slot(l->main) : nullptr;
    if (!main) return nullptr;
    if (main->club == club.id) return main;
    return contract_with_partner(*main, slot(l->loan), club);
}

// His main contract or loan with the club or with the partner it counts with (a reserve or B club's parent), for
// a main contract that is not with the club itself.
const STAFF_CONTRACT* CONTRACT_MANAGER::contract_with_partner(const STAFF_CONTRACT& main, const STAFF_CONTRACT* loan,
                                                              const CLUB& club) const
{
    // Example: for a club 20 whose parent is 5, wanted becomes 5 and a contract at 5 or 20
    // answers. When is_parent comes back set, wanted stays the club's own id, so a contract at its
    // B club does not count.
    std::int32_t wanted = club.id;
    int is_parent = 0;
    if (CLUB* partner = get_affiliated_club(const_cast<CLUB*>(&club), &is_parent, 1); partner && !is_parent)
        wanted = partner->id;
    // The main contract is tried first and wins if both would match.
    for (const STAFF_CONTRACT* c : {&main, loan})
        if (c && (c->club == wanted || c->club == club.id)) return c;
    return nullptr;
}

// Trusts the link without looking at the record, so ending a loan must clear the link, as
// free_staff_contract does.
bool CONTRACT_MANAGER::has_loan_contract(const STAFF& person) const { return loan_slot(person.id) >= 0; }

void CONTRACT_MANAGER::ask_contracts_ahead(const std::int32_t* people, std::size_t count) const
{
    // The links first, all of them, so that their reads below overlap; then each contract. The people linked are
    // those linked_entry finds: below both the staff table's count and the links' size, asked once.
    const std::size_t linked = std::min(links_.size(), static_cast<std::size_t>(std::max(db().staff.count, 0)));
    const auto link_of = [&](std::int32_t person) {
        return person >= 0 && static_cast<std::size_t>(person) < linked ? &links_[static_cast<std::size_t>(person)] : nullptr;
    };
    for (std::size_t at = 0; at < count; ++at)
        if (const PERSON_LINKS* l = link_of(people[at])) __builtin_prefetch(l);
    for (std::size_t at = 0; at < count; ++at) {
        const PERSON_LINKS* l = link_of(people[at]);
        const std::int32_t main = l ? l->main : -1;
        // Prefetching changes no result, so this test only keeps the address inside the table; it
        // goes by the capacity, not count_.
        if (main >= 0 && static_cast<std::size_t>(main) < table_.size()) {
            // Both lines the record may straddle: its club first, its type and listing at the end.
            const char* record = reinterpret_cast<const char*>(&table_[static_cast<std::size_t>(main)]);
            __builtin_prefetch(record + offsetof(STAFF_CONTRACT, club));
            __builtin_prefetch(record + sizeof(STAFF_CONTRACT) - 1);
        }
    }
}

void CONTRACT_MANAGER::ask_contract_links_ahead(std::int32_t person) const
{
    if (const auto* l = linked_entry(links_, person)) __builtin_prefetch(l);
}

// Takes the first slot whose person is -1, or appends. A reused slot still holds its old terms and
// stays free until its person is written, so the caller must fill it before asking again.
// append_only skips the scan, which would otherwise repeat for each person of the new-game build.
std::int32_t CONTRACT_MANAGER::get_free_staff_contract_space(bool append_only)
{
    if (!append_only) {
        for (std::int32_t i = 0; i < count_; ++i)
            if (table_[static_cast<std::size_t>(i)].person == -1) return i;
    }
    // With 1,000 slots all counted, the table grows to 1,200 and slot 1000 is handed out. Growth
    // may move the records, so pointers and references to contracts taken earlier must not be used
    // afterwards.
    if (count_ >= static_cast<std::int32_t>(table_.size())) table_.resize(table_.size() + table_growth);
    return count_++;
}

// Makes a main contract in an appended slot and links it. An earlier main contract would keep its
// slot but lose its link, so free it first.
std::int32_t CONTRACT_MANAGER::add_staff_contract(const STAFF& person, std::int32_t value)
{
    PERSON_LINKS* l = links(person.id);
    if (!l) {
        REPORT_ERROR();
        return -1;
    }
    const std::int32_t index = get_free_staff_contract_space(true);
    // Taken only after the slot is found, since finding it may move the table.
    STAFF_CONTRACT& c = table_[static_cast<std::size_t>(index)];
    c = STAFF_CONTRACT();
    l->main = index;
    c.person = person.id;
    c.initialise(person, value);
    return index;
}

// The slot stays in the table and count_ does not drop, so the indices held by other people remain
// right. Freeing a slot twice does nothing more, because person -1 has no links.
void CONTRACT_MANAGER::free_staff_contract(std::int32_t index)
{
    STAFF_CONTRACT* c = slot(index);
    if (!c) return;
    // The owner is read before the person is wiped below. Only the link naming this slot is
    // cleared, so ending a loan leaves the main contract linked.
    if (PERSON_LINKS* l = links(c->person)) {
        if (l->main == index) l->main = -1;
        if (l->loan == index) l->loan = -1;
    }
    c->person = -1;
}

void CONTRACT_MANAGER::add_decision_date(const DECISION_DATE& decision)
{
    decisions_.push_back(decision);
    ++unsorted_decisions_;
}

// Sorts by date, then part of day, from the current decision on. Entries before it keep their
// places, so current_decision_ stays valid: with five decisions and the index at 3, only entries 3
// and 4 can move. The sort is stable, so decisions due at the same time keep their filing order.
void CONTRACT_MANAGER::sort_pending_decisions()
{
    if (unsorted_decisions_ == 0) return;
    const std::size_t first = static_cast<std::size_t>(std::clamp<std::int32_t>(current_decision_, 0, static_cast<std::int32_t>(decisions_.size())));
    std::stable_sort(decisions_.begin() + static_cast<std::ptrdiff_t>(first), decisions_.end(),
                     [](const DECISION_DATE& a, const DECISION_DATE& b) {
                         const DATE da = a.date, dbb = b.date;
                         if (da != dbb) return da < dbb;
                         return a.part_of_day < b.part_of_day;
                     });
    unsorted_decisions_ = 0;
}

// Even a search through this creates the empty list; has_offer_list tells without creating one.
// The reference is good until reset() destroys the list.
BLOB_LIST& CONTRACT_MANAGER::offers()
{
    if (!offers_) offers_ = std::make_unique<BLOB_LIST>();
    return *offers_;
}

BLOB_LIST& CONTRACT_MANAGER::declined_offers()
{
    if (!declined_) declined_ = std::make_unique<BLOB_LIST>();
    return *declined_;
}

// Rebuilds the table and links from the staff records in one walk, discarding what they held. Each
// person is valued first, then given missing or renewed end dates, and last, if his club job
// carries a contract, a main contract.
void CONTRACT_MANAGER::initialise_all_staff_contracts()
{
    DATABASE_TABLES& tables = db();
    const std::int32_t people = tables.staff.count;
    // One slot per person is enough for the walk, which adds at most one contract each, so the
    // table does not grow during it.
    table_.assign(static_cast<std::size_t>(std::max(0, people)), STAFF_CONTRACT());
    count_ = 0;
    links_.assign(static_cast<std::size_t>(std::max(0, tables.staff.allocated())), PERSON_LINKS{});
    std::vector<STAFF_RUNTIME_INFO>& runtime = game_state().staff_runtime;
    const DATE now = today();
    const DATE keep_after = game_start().add_weeks(8);
    const LEAGUE_SERVICES& leagues = service<LEAGUE_SERVICES>();
    for (std::int32_t id = 0; id < people; ++id) {
        STAFF& person = tables.staff.records[static_cast<std::size_t>(id)];
        // Clears the top bit and keeps the other seven; the runtime list may be shorter than the
        // staff table.
        if (static_cast<std::size_t>(id) < runtime.size()) runtime[static_cast<std::size_t>(id)].flags &= 0x7F;
        const CLUB* club = tables.clubs.get(person.club);
        // He has no contract in the table yet, as the links were just emptied, so the price is
        // worked out without one.
        const std::int32_t asking_price = get_player_value(person, club, 1, -1, 0);
        person.value = asking_price;
        if (club) {
            DATE end = person.contract_end;
            if (is_placeholder(end)) {
                DATE season_end = DATE::DATE_from_dmy(31, 4, now.year);  // the season ends in May when unknown
                leagues.get_club_season_end(*club, &season_end);
                // Ten days past the season's end decide the month: 31 May gives 10 June, so month
                // 5 counting from 0. Drawing among 28 days keeps the date valid even in February.
                const int month = season_end.add_days(10).get_month();
                const int day = 1 + random_number(28);
                const int year = now.year + 1 + random_number(6);
                end = DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month),
                                          static_cast<std::uint16_t>(year));
            }
            // Moves an end that is too early forward in steps of 52 weeks: one 60 weeks before
            // keep_after takes two steps and lands 44 weeks after it. The guard stops after 200
            // steps, whatever date that reaches.
            for (int guard = 0; end < keep_after && guard < 200; ++guard) end = end.add_weeks(52);
            person.contract_end = end;
        }
        if (tables.clubs.get(person.national_side) && is_placeholder(person.national_until)) {
            // Month 5 is June, as months count from 0.
            person.national_until = DATE::DATE_from_dmy(10, 5, static_cast<std::uint16_t>(now.year + 1 + random_number(5)));
        }
        if (club && job_has_contract(person.club_job)) {
            const std::int32_t index = add_staff_contract(person, asking_price);
            // The failure is already reported; he keeps the value and dates set above.
            if (index < 0) continue;
            if (const PLAYER* player = tables.players.get(person.player)) {
                // The number is held to 1..50 and stored negated: 9 becomes -9, 0 becomes -1 and
                // 73 becomes -50. The clamp also makes it fit the 8-bit field.
                const int number = std::clamp<int>(player->squad_number, 1, 50);
                table_[static_cast<std::size_t>(index)].squad_number = static_cast<std::int8_t>(-number);
            }
        }
    }
}
