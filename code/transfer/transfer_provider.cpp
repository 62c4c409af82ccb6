/*
 * Answers the rest of the game's questions about transfers by passing them to the running transfer
 * manager and its shortlist manager. Every call looks the manager up afresh and, when there is
 * none, does nothing or returns a neutral answer. Callers name an offer by slot number, and since
 * a slot can be emptied or reused, most calls check the slot and the offer's own index before
 * acting. The answers to bids also depend on the offer's state: 0 waits for the seller, 1 for the
 * buyer. Results are copied into plain views or caller buffers, with a few exceptions that hand
 * out a pointer or write straight into a stored offer or club plan.
 */
#include "code/transfer/transfer_provider.h"

#include <algorithm>
#include <vector>

#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/fixtures.h"
#include "code/services/service_slot.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

// Copies up to `room` slots out.
int copy_slots(const std::vector<std::int32_t>& found, std::int32_t* slots, int room)
{
    // Returns how many were found, not how many were copied. With 5 found and room for 3, three
    // slots are written and 5 comes back, so a caller must limit its loop to its own room. A null
    // buffer gives just the count.
    if (slots && room > 0) std::copy_n(found.begin(), std::min<std::size_t>(found.size(), static_cast<std::size_t>(room)), slots);
    return static_cast<int>(found.size());
}

// Gives the offer only when it carries the slot's number as its index; an unused, out-of-range or
// mismatched slot gives null. The pointer belongs to the manager.
const TRANSFER_OFFER* offer_at(std::int32_t slot)
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!manager || slot < 0 || slot >= manager->offer_capacity()) return nullptr;
    const TRANSFER_OFFER* offer = manager->get_offer_slot(slot);
    return offer && offer->index == slot ? offer : nullptr;
}

// The offer a stored news item names, when the slot still holds it and it is still open (a closed offer takes
// no more answers); `state` -1 takes any open state.
const TRANSFER_OFFER* open_offer_at(std::int32_t slot, int state = -1)
{
    const TRANSFER_OFFER* offer = offer_at(slot);
    // Closing depends on the round too, so an offer in state 15 passes in round 2 and is turned
    // away from round 3 on.
    return offer && !offer->is_closed() && (state == -1 || offer->state == state) ? offer : nullptr;
}

// Reasons are stored in 16 bits, so a larger number is cut to the limit instead of wrapping to a
// negative one: 40000 becomes 32767 and -1 becomes 0.
std::int16_t reason_code(int reason) { return static_cast<std::int16_t>(std::clamp(reason, 0, INT16_MAX)); }

// The offer rejected with its reason: a loan's by the loan's rejection.
void reject_by_kind(const TRANSFER_OFFER& offer, std::int32_t slot, std::int16_t reason)
{
    // Used without a null test: both callers reach this through open_offer_at, which finds an
    // offer only while a manager is running.
    TRANSFER_MANAGER* manager = get_transfer_manager();
    if (offer.type == 1) manager->reject_loan_offer(slot, 0, reason);
    else manager->reject_offer(slot, 0, reason);
}

}  // namespace

void TRANSFER_DAY_PROVIDER::process_time_of_day(const DATE& today, std::uint8_t time_of_day) const
{
    if (TRANSFER_MANAGER* manager = get_transfer_manager()) manager->process_time_of_day(today, time_of_day);
}

void TRANSFER_DAY_PROVIDER::rebuild_position_lists(int flag) const
{
    if (TRANSFER_MANAGER* manager = get_transfer_manager()) manager->shortlist_manager()->rebuild_candidate_index(flag);
}

void TRANSFER_DAY_PROVIDER::update_position_lists() const
{
    if (TRANSFER_MANAGER* manager = get_transfer_manager()) manager->shortlist_manager()->refresh_candidate_index();
}

int TRANSFER_OFFER_PROVIDER::get_player_offer_count(const STAFF& person) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    // With no list to fill, only the count is wanted; the final 0 leaves closed offers out.
    return manager ? manager->get_player_offers(person.id, nullptr, 0) : 0;
}

int TRANSFER_OFFER_PROVIDER::get_part_exchange_offer_count(const STAFF& person) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    return manager ? manager->get_part_exchange_offers(person.id, nullptr) : 0;
}

bool TRANSFER_OFFER_PROVIDER::is_on_free_transfer_list(const STAFF& person) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    return manager && manager->is_free_transfer_staff(person.id);
}

// Reports whether the slot holds an offer and, when a view is given, fills it. Closed offers are
// reported too, marked in the closed field, so the caller can tell a finished deal from an empty
// slot.
bool TRANSFER_RESPONSE_PROVIDER::get_offer(std::int32_t slot, NEWS_OFFER_VIEW* out) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!manager || slot < 0 || slot >= manager->offer_capacity()) return false;
    const TRANSFER_OFFER* offer = manager->get_offer_slot(slot);
    if (!offer) return false;
    if (out) {
        // The offer's transfer_id goes out as a check value. A caller that kept the earlier value
        // can compare the two to see whether the slot now holds another offer.
        out->check = offer->transfer_id;
        out->state = offer->state;
        out->type = offer->type;
        out->bidding_club = offer->buying_club;
        out->player = offer->player;
        const std::int32_t negotiation = offer->negotiation;
        // The counter-proposal lives in a separate array with its own capacity, so its slot is
        // tested against that one. Without a proposal the check value is -1.
        const TRANSFER_OFFER* proposal =
            negotiation >= 0 && negotiation < manager->negotiation_capacity() ? manager->get_negotiation_slot(negotiation) : nullptr;
        out->negotiation_check = proposal ? std::int32_t{proposal->transfer_id} : -1;
        out->flag = offer->player_terms;
        out->confirmation_flag = offer->contract_only;
        out->round_counter = offer->round;
        out->closed = offer->is_closed() ? 1 : 0;
    }
    return true;
}

bool TRANSFER_RESPONSE_PROVIDER::can_confirm_deal(std::int32_t slot, std::int32_t club) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    return manager && slot >= 0 && slot < manager->offer_capacity() && manager->awaits_confirmation(slot, club);
}

// Doesn't ask can_confirm_deal first; the manager's own answer routine decides what happens.
// decline_confirmation ends up here as well.
void TRANSFER_RESPONSE_PROVIDER::confirm_deal(std::int32_t slot, std::int32_t club) const
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    if (manager && slot >= 0 && slot < manager->offer_capacity()) manager->answer_deal_for_absent_manager(slot, club);
}

bool TRANSFER_RESPONSE_PROVIDER::wants_to_keep_player(std::int32_t club, std::int32_t player, std::int32_t bidder) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    const SHORTLIST_MANAGER* shortlist = manager ? manager->shortlist_manager() : nullptr;
    const DATABASE_TABLES& t = database_tables();
    // A club or person the item no longer names keeps him: nothing is given away on a stale item.
    if (!shortlist || !t.clubs.get(club) || !t.staff.get(player)) return true;
    // A stance of 0 is the one answer that lets him go; any other value means the club wants to
    // keep him.
    return shortlist->get_seller_stance(club, player, 0, bidder, -1, 1) != 0;
}

void TRANSFER_RESPONSE_PROVIDER::accept_offer(std::int32_t slot) const
{
    // State 0 is required here, in reject_offer and in decide_offer_as_seller. A request for an
    // offer that has moved on to another state is dropped silently.
    const TRANSFER_OFFER* offer = open_offer_at(slot, 0);
    if (!offer) return;
    TRANSFER_MANAGER* manager = get_transfer_manager();
    if (offer->type == 1) manager->accept_loan_offer(slot, 0);
    else manager->accept_offer(slot, 0);
}

void TRANSFER_RESPONSE_PROVIDER::reject_offer(std::int32_t slot) const
{
    if (const TRANSFER_OFFER* offer = open_offer_at(slot, 0)) reject_by_kind(*offer, slot, 0);
}

void TRANSFER_RESPONSE_PROVIDER::decide_offer_as_seller(std::int32_t slot) const
{
    const TRANSFER_OFFER* offer = open_offer_at(slot, 0);
    // Loans are left out: the seller's answer to a loan goes through accept_offer or reject_offer,
    // which pick the loan calls by type.
    if (offer && offer->type != 1) get_transfer_manager()->answer_bid(slot, 0);
}

void TRANSFER_RESPONSE_PROVIDER::decide_offer_as_buyer(std::int32_t slot) const
{
    // State 1 is the buyer's turn, where a counter-proposal waits for an answer.
    // decide_loan_as_buyer takes the same state but accepts loans only, so each offer fits just
    // one of the two.
    const TRANSFER_OFFER* offer = open_offer_at(slot, 1);
    if (offer && offer->type != 1) get_transfer_manager()->answer_counter_proposal(slot, 0);
}

void TRANSFER_RESPONSE_PROVIDER::decide_loan_as_buyer(std::int32_t slot) const
{
    const TRANSFER_OFFER* offer = open_offer_at(slot, 1);
    if (offer && offer->type == 1) get_transfer_manager()->offer_proposed_loan(slot);
}

// Checks that the club and person belong together in this deal before a contract is offered. State
// 1 is refused, as are closed offers and ids that no longer name a club or a person.
bool TRANSFER_RESPONSE_PROVIDER::player_decides_contract(std::int32_t club, std::int32_t person, std::int32_t slot) const
{
    const TRANSFER_OFFER* offer = open_offer_at(slot);
    if (!offer || offer->state == 1 || !database_tables().clubs.get(club) || !database_tables().staff.get(person)) return false;
    TRANSFER_MANAGER* manager = get_transfer_manager();
    // The buyer talks to the player, the seller to a player it takes in part exchange; nobody else.
    const bool buyer_with_player = person == offer->player && club == offer->buying_club;
    // If club 12 bids for player 300 of club 40 and gives player 450 in exchange, the pairs 12
    // with 300 and 40 with 450 pass. Club 12 with 450 does not, since he is the one leaving it.
    const bool seller_with_exchange = offer->names_in_part_exchange(person) && club == transfer_selling_club(offer->player);
    // The contract offer is made only after one of the pairs fits, because && stops before the
    // call otherwise. Its result is the answer.
    return (buyer_with_player || seller_with_exchange) && manager->offer_deal_contract(club, person, slot);
}

void TRANSFER_RESPONSE_PROVIDER::set_round_counter(std::int32_t slot, int rounds) const
{
    // The lookup gives a const offer, so the slot is fetched again for writing. The round is one
    // byte: 300 is held at 255 and a negative number at 0. The count also matters for closing, as
    // a state 15 offer with a round of 3 or more is closed.
    if (open_offer_at(slot)) get_transfer_manager()->get_offer_slot(slot)->round = static_cast<std::uint8_t>(std::clamp(rounds, 0, 255));
}

void TRANSFER_RESPONSE_PROVIDER::decline_confirmation(std::int32_t slot, std::int32_t club) const
{
    // The same answer as a confirmation: the completion checks decide between confirming, a delay and a
    // withdrawal, and nothing is done when the deal no longer waits for this side.
    confirm_deal(slot, club);
}

void TRANSFER_RESPONSE_PROVIDER::withdraw_offer(std::int32_t slot, int reason) const
{
    // Any open state will do, unlike the accept and reject calls that require state 0. The same
    // goes for refuse_offer.
    if (open_offer_at(slot)) get_transfer_manager()->withdraw_offer(slot, 0, reason_code(reason));
}

void TRANSFER_RESPONSE_PROVIDER::refuse_offer(std::int32_t slot, int reason) const
{
    if (const TRANSFER_OFFER* offer = open_offer_at(slot)) reject_by_kind(*offer, slot, reason_code(reason));
}

// The person must be one of the offer's part-exchange players; asking about the wanted player
// himself gives false unless he is listed there too.
bool TRANSFER_RESPONSE_PROVIDER::get_part_exchange_flag(std::int32_t slot, std::int32_t person, std::uint8_t* flag) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!manager || slot < 0 || slot >= manager->offer_capacity()) return false;
    TRANSFER_OFFER* offer = manager->get_offer_slot(slot);
    const PART_EXCHANGE_ENTRY* entry = offer ? offer->find_part_exchange_entry(person) : nullptr;
    if (!entry) return false;
    if (flag) *flag = entry->terms;
    return true;
}

bool TRANSFER_MARKET_PROVIDER::is_market_running() const { return get_transfer_manager() != nullptr; }

int TRANSFER_MARKET_PROVIDER::get_club_future_transfers(const CLUB& club, FUTURE_TRANSFER_ENTRY* entries, int room) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!manager || !entries || room <= 0) return 0;
    const std::vector<FUTURE_TRANSFER_ROW> rows = manager->get_club_future_transfer_list(club.id);
    // Returns the number of rows written, never more than room: 5 rows with room for 3 give 3.
    // There is no sign that rows were left out.
    const int count = std::min(room, static_cast<int>(rows.size()));
    for (int i = 0; i < count; ++i) {
        const FUTURE_TRANSFER_ROW& row = rows[static_cast<std::size_t>(i)];
        entries[i].person = row.person;
        // Direction 0 is a move into this club.
        entries[i].incoming = row.direction == 0;
        // The entry's kind is filled from the row's stage, not from the row's own kind.
        // get_club_future_rows passes on both.
        entries[i].kind = row.stage;
        entries[i].fee = row.fee;
    }
    return count;
}

std::vector<FUTURE_MOVE_ROW> TRANSFER_MARKET_PROVIDER::get_club_future_rows(const CLUB& club) const
{
    std::vector<FUTURE_MOVE_ROW> rows;
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!manager) return rows;
    // Gives the whole list with no limit on rows, each date split into its day and year.
    for (const FUTURE_TRANSFER_ROW& row : manager->get_club_future_transfer_list(club.id))
        rows.push_back(FUTURE_MOVE_ROW{row.date.day, row.date.year, row.person, row.other_club, row.direction, row.fee,
                                       row.kind, row.stage, row.made_public});
    return rows;
}

bool TRANSFER_ARRANGED_PROVIDER::is_transfer_arranged(const STAFF& person) const
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    return manager && manager->is_transfer_arranged(person.id, nullptr);
}

bool TRANSFER_ARRANGED_PROVIDER::get_arranged_transfer(const STAFF& person, std::int32_t& buyer, std::int32_t& day, std::int32_t& year) const
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    FUTURE_TRANSFER found{};
    // Zero is a valid slot, so the zeroed record is set to -1 first. If the manager fills in no
    // offer, the lookup below is skipped and doesn't land on slot 0.
    found.offer = -1;
    if (!manager || !manager->is_transfer_arranged(person.id, &found)) return false;
    const TRANSFER_OFFER* offer = found.offer >= 0 ? manager->get_offer_slot(found.offer) : nullptr;
    // The arranged move keeps a slot number, so the offer found there must still carry it. The
    // three results are written only after this test; on false they keep the caller's values.
    if (!offer || offer->index != found.offer) return false;
    buyer = offer->buying_club;
    day = found.date.day;
    year = found.date.year;
    return true;
}

// Differs from get_arranged_transfer in following a part-exchange player to the club he is really
// going to, where the other call names the buying club for everyone in the deal.
bool TRANSFER_ARRANGED_PROVIDER::get_arranged_destination(const STAFF& person, std::int32_t& club, std::int32_t& day,
                                                          std::int32_t& year) const
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    FUTURE_TRANSFER found{};
    found.offer = -1;
    if (!manager || !manager->is_transfer_arranged(person.id, &found)) return false;
    const TRANSFER_OFFER* offer = found.offer >= 0 ? manager->get_offer_slot(found.offer) : nullptr;
    if (!offer) return false;
    club = offer->buying_club;
    // A person who is not the wanted player moves the other way. If club 12 buys player 300 from
    // club 40 and gives player 450, the club returned for 450 is 40, found through player 300's
    // present contract. Without such a contract it is -1, and the call still returns true.
    if (std::int32_t{offer->player} != person.id) {
        const STAFF* player = database_tables().staff.get(offer->player);
        const STAFF_CONTRACT* contract = player ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*player) : nullptr;
        club = contract ? std::int32_t{contract->club} : -1;
    }
    day = found.date.day;
    year = found.date.year;
    return true;
}

void TRANSFER_RELEASE_PROVIDER::add_free_transfer_staff(const STAFF& person, int immediate, std::int32_t pay_off) const
{
    if (TRANSFER_MANAGER* manager = get_transfer_manager()) manager->add_free_transfer_staff(person.id, immediate, pay_off);
}

void TRANSFER_RELEASE_PROVIDER::free_transfer_staff(const STAFF& person, const CLUB* club, int immediate, std::int32_t pay_off,
                                                    int record_only) const
{
    if (TRANSFER_MANAGER* manager = get_transfer_manager())
        manager->free_transfer_staff(person.id, club ? std::int32_t{club->id} : -1, immediate, pay_off, record_only);
}

void TRANSFER_RELEASE_PROVIDER::add_past_transfer(const STAFF& person, std::int32_t to_club, std::int32_t from_club,
                                                  std::int32_t fee, int kind) const
{
    if (TRANSFER_MANAGER* manager = get_transfer_manager()) manager->add_past_transfer(person, to_club, from_club, fee, kind);
}

void TRANSFER_RELEASE_PROVIDER::get_past_moves(int from_month, int from_year, int to_month, int to_year,
                                               std::vector<PAST_MOVE>& moves) const
{
    // Cleared before the manager is looked up, so the caller gets an empty list and not old rows
    // when no market runs.
    moves.clear();
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!manager) return;
    std::vector<PAST_TRANSFER> records;
    manager->get_past_transfers(from_month, from_year, to_month, to_year, records);
    for (const PAST_TRANSFER& record : records)
        moves.push_back(PAST_MOVE{record.person, record.to_club, record.from_club, record.fee, record.first_name,
                                  record.second_name, record.common_name, record.kind, record.date.day, record.date.year});
}

// Fills the caller's buffer as far as it goes but returns the full count; include_closed decides
// whether finished offers are listed as well.
int TRANSFER_CONTRACT_PROVIDER::get_player_offers(std::int32_t person, std::int32_t* slots, int room, int include_closed) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!manager) return 0;
    std::vector<std::int32_t> found;
    manager->get_player_offers(person, &found, include_closed);
    return copy_slots(found, slots, room);
}

int TRANSFER_CONTRACT_PROVIDER::get_part_exchange_offers(std::int32_t person, std::int32_t* slots, int room) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!manager) return 0;
    std::vector<std::int32_t> found;
    manager->get_part_exchange_offers(person, &found);
    return copy_slots(found, slots, room);
}

// Both results must be real pointers, as they are set to 0 before anything is checked. An empty or
// out-of-range slot leaves them at 0.
void TRANSFER_CONTRACT_PROVIDER::get_first_decision_delay(std::int32_t offer_slot, int* days, int* extra_parts) const
{
    *days = 0;
    *extra_parts = 0;
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    const TRANSFER_OFFER* offer =
        manager && offer_slot >= 0 && offer_slot < manager->offer_capacity() ? manager->get_offer_slot(offer_slot) : nullptr;
    if (offer) manager->get_first_decision_delay(*offer, days, extra_parts);
}

bool TRANSFER_CONTRACT_PROVIDER::is_free_transfer_staff(const STAFF& person) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    return manager && manager->is_free_transfer_staff(person.id);
}

bool TRANSFER_CONTRACT_PROVIDER::has_accepted_contract_offer(const STAFF& person) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    // Tests the one bit for an accepted contract offer; the other flags in the person's record
    // have no effect.
    return manager && (manager->get_staff_info(person.id).flags & staff_accepted_contract_offer) != 0;
}

void TRANSFER_CONTRACT_PROVIDER::set_accepted_contract_offer_flag(std::int32_t person) const
{
    if (TRANSFER_MANAGER* manager = get_transfer_manager()) manager->set_accepted_contract_offer_flag(person);
}

void TRANSFER_CONTRACT_PROVIDER::clear_accepted_contract_offer_flag(std::int32_t person) const
{
    if (TRANSFER_MANAGER* manager = get_transfer_manager()) manager->clear_accepted_contract_offer_flag(person);
}

void TRANSFER_CONTRACT_PROVIDER::mark_contract_offered(std::int32_t slot, std::int32_t person) const
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    const TRANSFER_OFFER* offer = manager ? manager->get_offer_slot(slot) : nullptr;
    if (!offer || offer->index != slot) return;
    // The wanted player and a part-exchange player have their terms kept in different places, so
    // each goes to its own manager call. An offer that no longer carries this slot number is
    // ignored.
    if (offer->player == person) manager->note_player_contract_offer(slot);
    else manager->note_exchange_contract_offer(slot, person);
}

// Records terms value 1 for the person directly in the stored offer. This is the offered stage,
// below the accepted 2.
void TRANSFER_CONTRACT_PROVIDER::set_contract_agreed_flag(std::int32_t slot, std::int32_t person) const
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    TRANSFER_OFFER* offer = manager ? manager->get_offer_slot(slot) : nullptr;
    if (!offer || offer->index != slot) return;
    if (offer->player == person) {
        offer->player_terms = 1;
    } else if (PART_EXCHANGE_ENTRY* entry = offer->find_part_exchange_entry(person)) {
        // Only an entry still at 0 moves to 1; one that already holds 2 or 4 keeps its answer.
        if (entry->terms < 1) entry->terms = 1;
    }
}

bool TRANSFER_CONTRACT_PROVIDER::has_undecided_offer(std::int32_t person) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    // A quick way out for people in no deal, before a list of slots is built.
    if (!manager || !manager->is_involved_in_transfer(person)) return false;
    std::vector<std::int32_t> slots;
    manager->get_player_offers(person, &slots, 0);
    for (const std::int32_t slot : slots) {
        const TRANSFER_OFFER* offer = manager->get_offer_slot(slot);
        // Looks for open offers still in state 0, 1, 5 or 6; one is enough, so the loop stops at
        // the first.
        if (offer && (offer->state == 0 || offer->state == 1 || offer->state == 5 || offer->state == 6)) return true;
    }
    return false;
}

// The serial is the offer's transfer_id, which tells apart two offers that used the same slot at
// different times.
bool TRANSFER_CONTRACT_PROVIDER::get_offer_serial(std::int32_t slot, std::int32_t* serial) const
{
    const TRANSFER_OFFER* offer = offer_at(slot);
    if (!offer) return false;
    if (serial) *serial = offer->transfer_id;
    return true;
}

std::int64_t TRANSFER_CONTRACT_PROVIDER::get_weighted_value(std::int32_t slot) const
{
    const TRANSFER_OFFER* offer = offer_at(slot);
    // Nothing is excluded and the sell-on share is counted, while part-exchange players are not
    // priced by the contracts service. A stale slot is worth 0.
    return offer ? offer->get_expected_cost(0, 0, 0, 0, 1) : 0;
}

std::int64_t TRANSFER_CONTRACT_PROVIDER::get_total_value(std::int32_t slot) const
{
    const TRANSFER_OFFER* offer = offer_at(slot);
    // Unlike get_weighted_value, this takes the plain total and has the part-exchange players
    // valued as the contracts service values them.
    return offer ? offer->get_total_value(0, 0, 1, 1) : 0;
}

// Puts a contract approach on the market as an offer. The offer is built, given a deal kind from
// the person's present contract, tested against the signing rules and stored; slot and serial are
// reported only if it is found in its slot afterwards.
bool TRANSFER_CONTRACT_PROVIDER::add_contract_transfer_offer(const STAFF& person, const CLUB& buyer, int make_public,
                                                             int immediate_unprotected, int job, std::int32_t* index,
                                                             std::int32_t* serial) const
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!manager) return false;
    DATABASE_TABLES& t = database_tables();
    STAFF* player = t.staff.get(person.id);
    TRANSFER_OFFER offer;
    // A builder that cannot make the offer leaves the record unset: the plain template is the start then.
    if (!offer.build(player, &buyer, nullptr, -1, 1, nullptr)) offer.init_transfer_offer(player, &buyer, 0);
    // Overwrites whatever the builder or the template chose, including the template's random
    // chance of 1. A public offer made here carries 2.
    offer.made_public = make_public ? 2 : 0;
    offer.job = static_cast<std::uint8_t>(job);
    // This mark is what wants_long_answer reads, and get_profile_offer turns it into no_quote.
    offer.contract_only = 1;
    const STAFF_CONTRACT* present = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
    // A club that has him on trial is not treated as a seller, so no compensation is worked out
    // and no wait for the contract's end applies.
    const CLUB* seller = present && present->get_type() != contract_trial ? t.clubs.get(present->club) : nullptr;
    int kind = offer.deal_kind & 0x0F;
    DATE move = game_state().today;
    // Applies to people whose club job includes playing and who have a selling club; everyone else
    // keeps the builder's kind and moves today.
    if (job_includes_playing(person.club_job) && seller) {
        if (immediate_unprotected) {
            // An immediate move replaces the fee with the compensation and becomes kind 5. The
            // rule check below is skipped for it.
            offer.fee = manager->get_compensation_fee(&person, &buyer, 0);
            kind = 5;
        } else if (present->get_type() != contract_rolling) {
            // Otherwise the move waits for the present contract's end date, and the signing rules
            // are tested for that date. A rolling contract keeps today's date and the builder's
            // kind.
            kind = 3;
            move = present->end_date;
        }
    }
    if ((job == 11 || job == 13 || job == 15) && kind != 5) {
        std::int16_t reason = 0;
        // Breaking a signing rule does not stop the offer. It is marked in the kind instead: 0
        // becomes 1 and 3 becomes 4, while other kinds stay as they are.
        if (!manager->check_signing_rules(buyer, move, player, seller, 1, &reason)) {
            if (kind == 0) kind = 1;
            else if (kind == 3) kind = 4;
        }
    }
    // The kind shares its byte with four upper bits that must survive. With 0x20 in the byte and
    // kind 4, the result is 0x24.
    offer.deal_kind = static_cast<std::uint8_t>((offer.deal_kind & 0xF0) | kind);
    offer.index = -1;  // the slot the market stores it in; none when it could not
    manager->add_transfer_offer(offer, nullptr);
    // The offer is read back because storing it can fail. Checking the person as well as the index
    // makes sure the slot reported really holds his offer; index and serial may each be null.
    const TRANSFER_OFFER* stored = manager->get_offer_slot(offer.index);
    if (!stored || stored->index != offer.index || stored->player != person.id) return false;
    if (index) *index = offer.index;
    if (serial) *serial = stored->transfer_id;
    return true;
}

bool TRANSFER_CONTRACT_PROVIDER::wants_long_answer(std::int32_t slot) const
{
    const TRANSFER_OFFER* offer = offer_at(slot);
    return offer && offer->contract_only != 0;
}

// A valid offer gets 3 days and no extra parts, whatever its terms; a stale slot gets 0. Neither
// pointer may be null.
void TRANSFER_CONTRACT_PROVIDER::get_answer_time(std::int32_t slot, int* days, int* parts) const
{
    *days = offer_at(slot) ? 3 : 0;
    *parts = 0;
}

int TRANSFER_CONTRACT_PROVIDER::get_part_exchange_status(std::int32_t slot, std::int32_t person) const
{
    const TRANSFER_OFFER* offer = offer_at(slot);
    // -1 stands for a stale slot, an offer without part exchange and a person who is not in it, so
    // the caller can't tell these apart.
    if (!offer || !offer->part_exchange) return -1;
    for (const PART_EXCHANGE_ENTRY& entry : *offer->part_exchange)
        if (entry.person == person) return entry.squad_status;
    return -1;
}

void TRANSFER_CONTRACT_PROVIDER::accept_personal_terms(std::int32_t person, std::int32_t slot, const STAFF_CONTRACT& contract,
                                                       int job, const std::int32_t* turned_down, int count) const
{
    if (TRANSFER_MANAGER* manager = get_transfer_manager()) manager->accept_personal_terms(person, slot, contract, job, turned_down, count);
}

void TRANSFER_CONTRACT_PROVIDER::refuse_personal_terms(std::int32_t person, std::int32_t slot, const STAFF_CONTRACT* chosen) const
{
    if (TRANSFER_MANAGER* manager = get_transfer_manager()) manager->refuse_personal_terms(person, slot, chosen);
}

int TRANSFER_CONTRACT_PROVIDER::sign_contract_offer(const STAFF_CONTRACT& contract, int job) const
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    // -1 means no market is running.
    return manager ? manager->sign_contract_offer(contract, job) : -1;
}

std::int32_t TRANSFER_CONTRACT_PROVIDER::get_compensation_fee(const STAFF& person, const CLUB* new_club, int force) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    // A null new club gives 0, as does the lack of a manager, so 0 does not always mean that he
    // can move for nothing.
    return manager && new_club ? manager->get_compensation_fee(&person, new_club, force) : 0;
}

// Works out the same fee under a contract the caller supplies, where get_compensation_fee leaves
// the choice of contract to the manager.
std::int32_t TRANSFER_CONTRACT_PROVIDER::get_compensation_fee_under(const STAFF& person, const STAFF_CONTRACT* main,
                                                                    const CLUB* new_club, int force) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    return manager && new_club ? manager->get_compensation_fee(&person, main, new_club, force) : 0;
}

bool TRANSFER_CONTRACT_PROVIDER::uses_new_transfer_rules(const STAFF& person) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    return manager && manager->uses_new_transfer_rules(&person);
}

int TRANSFER_CONTRACT_PROVIDER::uses_new_transfer_rules_at(std::int32_t club) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    return manager && manager->uses_new_transfer_rules_at(club) ? 1 : 0;
}

namespace {

// Turns a fixture into the form the rules work with. Home goes first and away second, and the
// number of substitutes is worked out by the fixture.
RULES_MATCH match_of(const MATCH_FIXTURE& fixture)
{
    RULES_MATCH match;
    match.comp_id = fixture.comp_id;
    match.clubs[0] = fixture.home;
    match.clubs[1] = fixture.away;
    match.round = fixture.round;
    match.stage = fixture.stage_index;
    match.substitutes = fixture.substitutes_named();
    return match;
}

}  // namespace

// The result points to a member of this provider that the next call overwrites. Copy the counts
// before asking about another person; two results held together would show the same figures. Null
// means he has no permit on record.
const WORK_PERMIT_COUNTS* TRANSFER_RULE_PROVIDER::get_work_permit(const STAFF& person) const
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    const WORK_PERMIT* permit = manager ? manager->get_work_permit(person.id) : nullptr;
    if (!permit) return nullptr;
    counts_.appearances_needed = permit->played;
    counts_.appearances_missed = permit->missed;
    return &counts_;
}

bool TRANSFER_RULE_PROVIDER::needs_work_permit(const STAFF& person, const CLUB& club, int ignore_held) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    return manager && manager->needs_work_permit(&person, &club, ignore_held);
}

int TRANSFER_RULE_PROVIDER::would_grant_work_permit(const STAFF& person, std::int32_t nation) const
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    // An unknown nation has no record to judge him by, so the answer is 0, the same as without a
    // manager.
    const NATION* record = database_tables().nations.get(nation);
    return manager && record ? manager->would_grant_work_permit(person, record, nullptr, nullptr, 1) : 0;
}

namespace {

// His eligibility for the competition as a player of his own club; `held`, when given, keeps the rules found.
int eligibility_at_own_club(const STAFF& person, std::int32_t comp_id, ELIGIBILITY_RULES_HELD* held)
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!manager) return 0;
    RULES_MATCH match;
    match.comp_id = comp_id;
    // Only the first club is filled in, as there is no real match. The second club, the round and
    // the rest keep the defaults of RULES_MATCH.
    match.clubs[0] = database_tables().clubs.get(person.club);
    return manager->check_player_eligibility(person, &match, held);
}

}  // namespace

int TRANSFER_RULE_PROVIDER::check_player_eligibility(const STAFF& person, std::int32_t comp_id) const
{
    return eligibility_at_own_club(person, comp_id, nullptr);
}

int TRANSFER_RULE_PROVIDER::check_player_eligibility_held(const STAFF& person, std::int32_t comp_id, ELIGIBILITY_RULES_HELD& held) const
{
    return eligibility_at_own_club(person, comp_id, &held);
}

int TRANSFER_RULE_PROVIDER::check_squad_selection_rules(const CLUB& club, const MATCH_FIXTURE* fixture, STAFF* const* chosen, int count,
                                                        SQUAD_RULE& rule) const
{
    // Reset before any early return, so the caller never sees a rule left from an earlier check.
    // get_match_squad_restriction does the same.
    rule = SQUAD_RULE{};
    TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!manager || !fixture) return 0;
    return manager->check_squad_selection_rules(club, match_of(*fixture), nullptr, chosen, count, &rule);
}

void TRANSFER_RULE_PROVIDER::get_match_squad_restriction(const MATCH_FIXTURE* fixture, SQUAD_RULE& rule) const
{
    rule = SQUAD_RULE{};
    TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!manager || !fixture) return;
    const RULES_MATCH match = match_of(*fixture);
    manager->get_selection_limit(&match, rule);
}

void TRANSFER_RULE_PROVIDER::get_selection_limits(const MATCH_FIXTURE* fixture, std::uint8_t limits[42]) const
{
    REGISTRATION_LIMITS record;
    // Cleared first because the copy at the end always runs: without a manager or a fixture, the
    // caller gets the cleared limits and not its old bytes.
    record.clear();
    TRANSFER_MANAGER* manager = get_transfer_manager();
    if (manager && fixture) {
        const RULES_MATCH match = match_of(*fixture);
        manager->get_registration_limits(&match, record, 0);
    }
    // The size in the parameter is not enforced, since an array parameter is just a pointer. The
    // caller's array must have room for all of record.bytes.
    std::copy(std::begin(record.bytes), std::end(record.bytes), limits);
}

int TRANSFER_RULE_PROVIDER::can_approach_player(const STAFF& person, const CLUB* club, std::int16_t* code) const
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    if (code) *code = 0;
    // With no market running nothing forbids an approach, so the answer is 1 with code 0. The
    // other yes-or-no calls here say no in that case.
    return manager ? manager->can_approach_player(&person, club, code, 0) : 1;
}

double TRANSFER_RATING_PROVIDER::rate_player_for_club(const STAFF& person, const CLUB& club, int with_wage_check, int loan,
                                                      int squad_status, std::int32_t* reasons) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    // Ratings are needed even while no market runs, so the shared SHORTLIST_RATING_CALLS version
    // answers when there is no shortlist manager. The staff rating and the price limit below fall
    // back the same way.
    if (manager && manager->shortlist_manager()) return manager->shortlist_manager()->rate_player_for_club(person, club, with_wage_check, loan, squad_status, reasons);
    return SHORTLIST_RATING_CALLS::rate_player_for_club(person, club, with_wage_check, loan, squad_status, reasons);
}

double TRANSFER_RATING_PROVIDER::rate_staff_for_club(const STAFF& person, const CLUB& club, int with_wage_check, int job,
                                                     std::int32_t* reasons) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    if (manager && manager->shortlist_manager()) return manager->shortlist_manager()->rate_staff_for_club(person, club, with_wage_check, job, reasons);
    return SHORTLIST_RATING_CALLS::rate_staff_for_club(person, club, with_wage_check, job, reasons);
}

std::int32_t TRANSFER_RATING_PROVIDER::get_status_price_limit_for_person(const CLUB& club, const STAFF& person, int squad_status) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    if (manager && manager->shortlist_manager())
        return manager->shortlist_manager()->get_status_price_limit_for_person(club.id, person.id, squad_status);
    return SHORTLIST_RATING_CALLS::get_status_price_limit_for_person(club, person, squad_status);
}

int TRANSFER_RATING_PROVIDER::moves_at_regulated_fee(const STAFF_CONTRACT* contract, const CLUB& buyer, std::int32_t need,
                                                     std::int32_t standard) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!contract || !manager || !manager->shortlist_manager()) return 0;
    // A throwaway place carries just the need and standard that the rule looks at. The fee worked
    // out is dropped; only whether the rule applies is returned.
    SHORTLIST_ENTRY place{};
    place.need = need;
    place.standard = standard;
    std::int32_t fee = 0;
    return manager->shortlist_manager()->get_regulation_fee(&place, contract, buyer.id, &fee) != 0 ? 1 : 0;
}

namespace {

SHORTLIST_MANAGER* running_shortlists()
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    return manager ? manager->shortlist_manager() : nullptr;
}

// Plans are stored by club id. A negative id is refused before the cast, which would turn it into
// a huge index. The pointer leads into the manager's own array, so writes through it change the
// live plan, and it should not be kept between calls.
CLUB_PLAN* plan_of(std::int32_t club)
{
    SHORTLIST_MANAGER* shortlists = running_shortlists();
    if (!shortlists || club < 0 || static_cast<std::size_t>(club) >= shortlists->plans().size()) return nullptr;
    return &shortlists->plans()[static_cast<std::size_t>(club)];
}

}  // namespace

int TRANSFER_DAY_PROVIDER::shortlist_days(std::int32_t club) const
{
    const CLUB_PLAN* plan = plan_of(club);
    return plan ? plan->days_since_assessment : 0;
}

void TRANSFER_DAY_PROVIDER::set_shortlist_days(std::int32_t club, int days) const
{
    // The counter is one byte and is held to 0..200, so 300 days are stored as 200.
    if (CLUB_PLAN* plan = plan_of(club)) plan->days_since_assessment = static_cast<std::uint8_t>(std::clamp(days, 0, 200));
}

int TRANSFER_DAY_PROVIDER::shortlist_state(std::int32_t club) const
{
    const CLUB_PLAN* plan = plan_of(club);
    // A club without a plan reports 2, the same state that note_new_manager sets.
    return plan ? plan->state : 2;
}

bool TRANSFER_DAY_PROVIDER::shortlist_has_live_entries(std::int32_t club) const
{
    SHORTLIST_MANAGER* shortlists = running_shortlists();
    return shortlists && shortlists->count_open_bids(club, -1) > 0;
}

void TRANSFER_DAY_PROVIDER::club_buying_step(std::int32_t club) const
{
    if (SHORTLIST_MANAGER* shortlists = running_shortlists()) shortlists->make_daily_bids(club);
}

void TRANSFER_DAY_PROVIDER::ask_clubs_ahead(std::int32_t next, std::int32_t after) const
{
    if (const SHORTLIST_MANAGER* shortlists = running_shortlists()) shortlists->ask_plans_ahead(next, after);
}

void TRANSFER_DAY_PROVIDER::end_shortlist_renewals() const
{
    if (SHORTLIST_MANAGER* shortlists = running_shortlists()) shortlists->end_renewals();
}

void TRANSFER_DAY_PROVIDER::withdraw_club_offers(std::int32_t club) const
{
    // Goes to the transfer manager and not the shortlists, because the bids already made live
    // there.
    if (TRANSFER_MANAGER* manager = get_transfer_manager()) manager->withdraw_club_offers(club);
}

void TRANSFER_DAY_PROVIDER::refresh_shortlist(std::int32_t club) const
{
    if (SHORTLIST_MANAGER* shortlists = running_shortlists()) shortlists->update_club(club);
}

void TRANSFER_DAY_PROVIDER::initial_assessment() const
{
    if (SHORTLIST_MANAGER* shortlists = running_shortlists()) shortlists->create_initial_shortlists();
}

void TRANSFER_DAY_PROVIDER::rebuild_club_plan(std::int32_t club) const
{
    if (SHORTLIST_MANAGER* shortlists = running_shortlists()) shortlists->rebuild_club_plan(club);
}

void TRANSFER_DAY_PROVIDER::note_new_manager(std::int32_t club) const
{
    // Only marks the plan; nothing is rebuilt here.
    if (CLUB_PLAN* plan = plan_of(club)) plan->state = 2;
}

std::int32_t TRANSFER_MARKET_PROVIDER::get_shortlist_standing(const CLUB& club) const
{
    const CLUB_PLAN* plan = plan_of(club.id);
    // The standing is the reputation kept in the club's plan, which is 0 for a club with no plan.
    return plan ? std::int32_t{plan->reputation} : 0;
}

int TRANSFER_CONTRACT_PROVIDER::get_squad_status(const STAFF& person, const CLUB& club) const
{
    const SHORTLIST_MANAGER* shortlists = running_shortlists();
    // 7 is the answer when there is no shortlist manager to judge him.
    return shortlists ? shortlists->get_squad_status(person.id, club.id, nullptr) : 7;
}

bool SHORTLIST_PROVIDER::find_entry(const CLUB& club, const STAFF& person) const
{
    const SHORTLIST_MANAGER* shortlists = running_shortlists();
    // The last argument is 0 here, so a place he merely holds is not counted. find_entry_state and
    // find_player_place pass 1 and count it.
    return shortlists && shortlists->find_entry(club.id, person.id, 0, 0);
}

int SHORTLIST_PROVIDER::find_entry_state(const CLUB& club, const STAFF& person) const
{
    // The club's view of its own player: the place he holds counts as well as the one he is targeted for.
    const SHORTLIST_MANAGER* shortlists = running_shortlists();
    const SHORTLIST_ENTRY* place = shortlists ? shortlists->find_entry(club.id, person.id, 0, 1) : nullptr;
    // Gives the place's status, or -1 when the club has no place for him.
    return place ? place_status(*place) : -1;
}

void SHORTLIST_PROVIDER::remove_player(const STAFF& person, const CLUB& club, int reason, int kind) const
{
    if (SHORTLIST_MANAGER* shortlists = running_shortlists()) shortlists->remove_player(person.id, club.id, reason, kind);
}

void SHORTLIST_PROVIDER::get_shortlisting_clubs(const STAFF& person, std::vector<std::int32_t>& clubs) const
{
    clubs.clear();
    const SHORTLIST_MANAGER* shortlists = running_shortlists();
    if (!shortlists) return;
    std::vector<SHORTLIST_PAIR> pairs;
    shortlists->get_interested_clubs(person.id, &pairs, 0, 0, 0);
    // The plus sign makes a temporary copy, so push_back takes a reference to that and not to the
    // field inside the pair.
    for (const SHORTLIST_PAIR& pair : pairs) clubs.push_back(+pair.club);
}

bool SHORTLIST_PROVIDER::find_player_place(const CLUB& club, const STAFF& person, std::int32_t* holder) const
{
    const SHORTLIST_MANAGER* shortlists = running_shortlists();
    const SHORTLIST_ENTRY* place = shortlists ? shortlists->find_entry(club.id, person.id, 0, 1) : nullptr;
    // The holder is written even when no place is found, as -1, so the caller need not set it
    // first. A place can exist with any holder; the return value says whether there is one.
    if (holder) *holder = place ? std::int32_t{place->holder} : -1;
    return place != nullptr;
}

void SHORTLIST_PROVIDER::set_shortlist_urgent(const CLUB& club) const
{
    // Urgency is expressed through the day counter: the plan looks as if its last assessment were
    // 100 days ago, and shortlist_days reports that figure.
    if (CLUB_PLAN* plan = plan_of(club.id)) plan->days_since_assessment = 100;
}

void SHORTLIST_PROVIDER::flag_clubs_shortlisting(const STAFF& person) const
{
    if (SHORTLIST_MANAGER* shortlists = running_shortlists()) shortlists->reconsider_player(person.id, 0);
}

int SHORTLIST_PROVIDER::get_interested_clubs(const STAFF& person, int flags, std::int32_t* clubs, int limit) const
{
    TRANSFER_MANAGER* manager = get_transfer_manager();
    return manager ? manager->get_interested_clubs(person.id, flags, clubs, limit) : 0;
}

void TRANSFER_CONTRACT_PROVIDER::add_release_clause_news(const STAFF& person, const CLUB_COMP* division, int kind,
                                                         const STAFF_CONTRACT& contract) const
{
    // A null division posts nothing, as the news needs its id.
    if (TRANSFER_MANAGER* manager = get_transfer_manager(); manager && division)
        manager->post_release_clause_news(person.id, division->id, kind, contract);
}

int TRANSFER_CONTRACT_PROVIDER::get_move_refusal_reasons(std::int32_t current_club, std::int32_t offering_club, std::int32_t reasons,
                                                         double rating, char* out, int size) const
{
    // A static call that needs no running manager; the two -1 arguments say that no further ids
    // are supplied.
    return TRANSFER_MANAGER::get_move_refusal_reasons(current_club, offering_club, -1, -1, reasons, rating, out, size);
}

// Fills the view for a profile page. Unlike offer_at it does not compare the offer's index with
// the slot, and a null view just asks whether the slot is filled.
bool TRANSFER_CONTRACT_PROVIDER::get_profile_offer(std::int32_t slot, PROFILE_OFFER* out) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!manager || slot < 0 || slot >= manager->offer_capacity()) return false;
    const TRANSFER_OFFER* offer = manager->get_offer_slot(slot);
    if (!offer) return false;
    if (out) {
        out->bidding_club = offer->buying_club;
        out->player = offer->player;
        // The arguments leave out the terms and the part-exchange players but count the sell-on
        // share. Whether players are part of the deal is told separately by part_exchange.
        out->total_value = offer->get_total_value(1, 1, 0, 1);
        out->type = offer->type;
        out->part_exchange = offer->part_exchange && !offer->part_exchange->empty();
        out->no_quote = offer->contract_only != 0;
        out->disclosed = offer->made_public != 0;
    }
    return true;
}

// Gathers the later payments tied to a person from three separate lists: a share of his next sale,
// money for first-team matches and money for caps. If a list has several records for him, the last
// one wins.
bool TRANSFER_CONTRACT_PROVIDER::get_potential_fees(const STAFF& person, POTENTIAL_FEES* out) const
{
    const TRANSFER_MANAGER* manager = get_transfer_manager();
    if (!manager || !out) return false;
    POTENTIAL_FEES fees;
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
    // The share counts only while his present contract is with the club that holds it. Someone
    // without a contract gets none, even if a record is still kept.
    for (const NEXT_SALE_PERCENTAGE& record : manager->next_sale_percentages())
        if (std::int32_t{record.person} == person.id && contract && std::int32_t{record.holding_club} == std::int32_t{contract->club})
            fees.next_sale_percentage = record.percentage;
    for (const APPEARANCE_MONEY& record : manager->first_team_appearance_money())
        if (std::int32_t{record.person} == person.id) {
            fees.league_money = record.amount;
            fees.league_appearances = record.appearances;
            // The two counts use different selectors, 2 for first-team matches and 4 for caps, so
            // that each can be set against its own target.
            fees.league_so_far = manager->get_appearance_count(person.id, 2);
        }
    for (const APPEARANCE_MONEY& record : manager->international_appearance_money())
        if (std::int32_t{record.person} == person.id) {
            fees.cap_money = record.amount;
            fees.caps = record.appearances;
            fees.caps_so_far = manager->get_appearance_count(person.id, 4);
        }
    // A negative percentage means no share, while 0 counts as a record. The money is judged by its
    // match target, so an amount with a target of 0 is not enough for a true answer. On false the
    // caller's data stays untouched.
    if (fees.next_sale_percentage < 0 && fees.league_appearances == 0 && fees.caps == 0) return false;
    *out = fees;
    return true;
}
