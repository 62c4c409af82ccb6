/*
 * Sets up, compares, edits and stores a single bid for a person. Both init calls share one
 * template that fills nearly the whole record, and later code changes the fee, state and lists
 * from there. Offers for the same person hold one group of slot indexes through a shared pointer,
 * while each has its own part-exchange list. Copies therefore take the list but never the group,
 * and the destructor takes an offer's index out of the group. Saving and loading run through the
 * same routine, which rebuilds the sharing as it reads.
 */
#include "code/transfer/transfer_offer.h"

#include <algorithm>
#include <cstring>

#include "base/random.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/service_slot.h"
#include "code/transfer/transfer_manager.h"

namespace {

// A group or part-exchange list in transfer.dat holds at most this many entries (an int16 count).
constexpr std::size_t largest_list = 32767;

// Comparisons in has_same_terms go through this display form, so two raw amounts that come out as
// the same displayed figure count as equal.
std::int64_t shown(std::int64_t amount) { return service<FINANCE_SERVICES>().get_display_amount(amount, 4); }

// Both positive and equal, or neither positive.
bool same_positive(std::int64_t a, std::int64_t b) { return (a <= 0 && b <= 0) || (a > 0 && b > 0 && a == b); }

// Leaves index and the decision date and time as they were, so a caller that reuses an offer must
// set those itself.
void init_template(TRANSFER_OFFER& offer, const STAFF& person, const CLUB& club, std::uint8_t type)
{
    offer.player_offers.reset();
    offer.part_exchange.reset();
    offer.made_public = 0;
    offer.job = 11;
    offer.buying_club = club.id;
    offer.player = person.id;
    offer.fee = 0;
    offer.first_team_appearances = 10;
    offer.international_caps = 10;
    offer.first_team_appearance_fee = 0;
    offer.international_appearance_fee = 0;
    offer.negotiation = -1;
    offer.transfer_id = -1;
    offer.sell_on_percentage = 0;
    offer.instalment_months = 0;
    offer.state = 0;
    offer.player_terms = 0;
    offer.round = 0;
    offer.contract_only = 0;
    offer.type = type;
    offer.deal_kind = 0;
    offer.fee_basis = 0;
}

}  // namespace

bool is_closed_offer_state(int state, int round)
{
    // State 15 depends on the round: in round 2 the offer is still open, in round 3 it is closed.
    // The other listed states are closed whatever the round.
    return state == 2 || state == 3 || state == 4 || state == 16 || state == 20 || (state == 15 && round >= 3);
}

TRANSFER_OFFER::TRANSFER_OFFER() : TRANSFER_OFFER_RECORD{}
{
    decision_date = DATE();
    index = -1;
    transfer_id = -1;
    negotiation = -1;
}

TRANSFER_OFFER::TRANSFER_OFFER(const TRANSFER_OFFER& other) : TRANSFER_OFFER_RECORD(other)
{
    // The record part is copied by the base constructor. The group pointer stays null, so
    // destroying a temporary copy with the same index does not take the original out of its group.
    if (other.part_exchange) part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>(*other.part_exchange);
}

TRANSFER_OFFER& TRANSFER_OFFER::operator=(const TRANSFER_OFFER& other)
{
    if (this == &other) return *this;
    // The copy is made in full before anything here changes, so a failed allocation leaves this
    // offer intact. The assignment does not touch player_offers: the target keeps the group it
    // had.
    TRANSFER_OFFER copy(other);
    static_cast<TRANSFER_OFFER_RECORD&>(*this) = copy;
    part_exchange = std::move(copy.part_exchange);
    return *this;
}

TRANSFER_OFFER::~TRANSFER_OFFER()
{
    if (!player_offers) return;
    // The record is packed and std::find takes the value by reference, so it gets an ordinary
    // local copy of the index.
    const std::int32_t own = index;
    const auto at = std::find(player_offers->begin(), player_offers->end(), own);
    if (at != player_offers->end()) player_offers->erase(at);
}

void TRANSFER_OFFER::init_loan_offer(const STAFF* person, const CLUB* buying_club)
{
    if (!person || !buying_club) {
        REPORT_ERROR();
        return;
    }
    init_template(*this, *person, *buying_club, 1);
}

void TRANSFER_OFFER::init_transfer_offer(const STAFF* person, const CLUB* buying_club, std::int32_t offered_fee)
{
    if (!person || !buying_club) {
        REPORT_ERROR();
        return;
    }
    init_template(*this, *person, *buying_club, 0);
    fee = offered_fee;
    const DATABASE_TABLES& t = database_tables();
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person);
    const CLUB* his_club = contract ? t.clubs.get(contract->club) : nullptr;
    // The bid can go public at once when his club and the buyer share a division, the draw gives 0
    // and his current reputation is above 7000.
    if (his_club && his_club->division == buying_club->division && random_number(20) == 0) {
        const PLAYER* record = t.players.get(person->player);
        if (record && record->current_reputation >= 7001) made_public = 1;
    }
}

bool TRANSFER_OFFER::is_closed() const { return is_closed_offer_state(state, round); }

std::int32_t TRANSFER_OFFER::get_appearance_fees() const
{
    std::int32_t sum = 0;
    // Zero and negative fees are skipped, so they can't lower the sum: 5000 and -1 give 5000.
    if (first_team_appearance_fee > 0) sum += first_team_appearance_fee;
    if (international_appearance_fee > 0) sum += international_appearance_fee;
    return sum;
}

std::uint8_t TRANSFER_OFFER::get_person_terms(std::int32_t person)
{
    if (person == player) {
        // Asking has a side effect: in state 3 the refusal is written into the record, so later
        // direct reads of player_terms see 4 as well.
        if (state == 3) player_terms = 4;
        return player_terms;
    }
    if (const PART_EXCHANGE_ENTRY* entry = find_part_exchange_entry(person)) return entry->terms;
    return 4;
}

int TRANSFER_OFFER::has_same_terms(const TRANSFER_OFFER& other) const
{
    if (shown(fee) != shown(other.fee)) return 0;
    // The number of matches counts only when a fee is payable. A fee of 0 after 10 matches equals
    // a fee of -1 after 20, but 5000 after 10 differs from 5000 after 20.
    const bool first_team = (first_team_appearance_fee <= 0 && other.first_team_appearance_fee <= 0) ||
                            (shown(first_team_appearance_fee) == shown(other.first_team_appearance_fee) &&
                             first_team_appearances == other.first_team_appearances);
    const bool international = (international_appearance_fee <= 0 && other.international_appearance_fee <= 0) ||
                               (shown(international_appearance_fee) == shown(other.international_appearance_fee) &&
                                international_caps == other.international_caps);
    if (!first_team || !international) return 0;
    if (!same_positive(sell_on_percentage, other.sell_on_percentage)) return 0;
    if (!same_positive(instalment_months, other.instalment_months)) return 0;
    if ((deal_kind & 0x0F) != (other.deal_kind & 0x0F)) return 0;
    if (!part_exchange && !other.part_exchange) return 1;
    // With equal sizes, the entries are matched by person alone, in whatever order; their terms
    // and squad status play no part.
    if (!part_exchange || !other.part_exchange || part_exchange->size() != other.part_exchange->size()) return 0;
    for (const PART_EXCHANGE_ENTRY& entry : *other.part_exchange)
        if (!names_in_part_exchange(std::int32_t{entry.person})) return 0;
    return 1;
}

PART_EXCHANGE_ENTRY* TRANSFER_OFFER::find_part_exchange_entry(std::int32_t person)
{
    if (!part_exchange) return nullptr;
    for (PART_EXCHANGE_ENTRY& entry : *part_exchange)
        if (entry.person == person) return &entry;
    return nullptr;
}

bool TRANSFER_OFFER::names_in_part_exchange(std::int32_t person) const
{
    if (!part_exchange) return false;
    return std::any_of(part_exchange->begin(), part_exchange->end(),
                       [person](const PART_EXCHANGE_ENTRY& entry) { return entry.person == person; });
}

void TRANSFER_OFFER::remove_part_exchange_player(std::int32_t person)
{
    if (!part_exchange) {
        REPORT_ERROR();
        return;
    }
    std::erase_if(*part_exchange, [person](const PART_EXCHANGE_ENTRY& entry) { return entry.person == person; });
    // An emptied list is dropped because has_same_terms treats a null list and an empty one as
    // different.
    if (part_exchange->empty()) part_exchange.reset();
    const DATABASE_TABLES& t = database_tables();
    if (const STAFF* staff = t.staff.get(person)) {
        // His stored value is the fallback; the contract service's price at his present club
        // replaces it when it can give one.
        std::int32_t value = staff->value;
        const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*staff);
        const CLUB* his_club = contract ? t.clubs.get(contract->club) : nullptr;
        std::int32_t valued = 0;
        if (his_club && service<CONTRACT_VALUE_SERVICES>().get_player_value(*staff, *his_club, &valued)) value = valued;
        // The money asked goes up by what he was worth in the deal: a fee of 500000 with a player
        // valued at 200000 becomes 700000.
        fee += value;
    }
    if (TRANSFER_MANAGER* manager = get_transfer_manager()) manager->change_part_exchange_count(person, -1);
}

void TRANSFER_OFFER::describe(STATE_STREAM& s, const std::vector<std::unique_ptr<TRANSFER_OFFER>>* offers)
{
    // A copy goes through the stream, so the two list words can be zeroed for the file without
    // touching the live offer.
    TRANSFER_OFFER_RECORD block = *this;
    block.player_offers_word = 0;
    block.part_exchange_word = 0;
    s.value(block);
    const std::int32_t people = database_tables().staff.size();
    const std::int32_t clubs = database_tables().clubs.size();
    if (s.reading()) {
        static_cast<TRANSFER_OFFER_RECORD&>(*this) = block;
        player_offers_word = 0;
        part_exchange_word = 0;
        if (s.ok() && (player < 0 || player >= people)) s.fail("offer person", player);
        if (s.ok() && (buying_club < 0 || buying_club >= clubs)) s.fail("offer club", buying_club);
        if (s.ok() && (state > 20 || decision_time_of_day > 2)) s.fail("offer state", state);
    }

    OFFER_GROUP group = player_offers ? *player_offers : OFFER_GROUP{};
    s.ids<std::int16_t>(group, largest_list, 0, offers ? static_cast<long long>(offers->size()) : 0, "offer group");
    if (s.reading() && s.ok() && !group.empty()) {
        if (!offers) return s.fail("a counter-proposal with a group", index);
        // A group is stored with each of its members, but must be one object in memory. With
        // members 3, 7 and 12, offer 3 finds no lower index and creates the group; offers 7 and 12
        // then find slot 3 and share its pointer. This relies on offers being read in rising slot
        // order.
        for (const std::int32_t member : group) {
            if (member >= index) continue;
            const TRANSFER_OFFER* earlier = (*offers)[static_cast<std::size_t>(member)].get();
            if (!earlier || !earlier->player_offers) return s.fail("offer group names an empty slot", member);
            player_offers = earlier->player_offers;
            break;
        }
        if (!player_offers) player_offers = std::make_shared<OFFER_GROUP>(std::move(group));
    }

    std::vector<PART_EXCHANGE_ENTRY> entries = part_exchange ? *part_exchange : std::vector<PART_EXCHANGE_ENTRY>{};
    s.counted<std::int16_t>(entries, largest_list, "part-exchange entries");
    if (s.reading() && s.ok()) {
        for (const PART_EXCHANGE_ENTRY& entry : entries)
            if (entry.person < 0 || entry.person >= people) return s.fail("part-exchange person", std::int32_t{entry.person});
        if (!entries.empty()) part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>(std::move(entries));
    }
}
