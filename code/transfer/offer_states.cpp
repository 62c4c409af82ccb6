// The offer state machine: what happens when an offer's decision falls due, and the buying club's answer to a
// counter-proposal.
#include "code/transfer/offer_states.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

// Moves transfer and loan offers from state to state. advance_offer looks up the action for an
// offer's state and round, then accepts, refuses, removes or executes the offer, or changes its
// state and sets a new decision date when a human-run club has to decide. The other functions
// carry out single answers or sweep the slots when a window closes or a club drops its business.
// Offers are reached by slot number, and one counts as live here when its index equals its slot.
const CLUB* club_record(std::int32_t id) { return database_tables().clubs.get(id); }

// An id that yields no club record counts as computer-run, so callers need not check the club
// first.
bool human_run(std::int32_t club)
{
    const CLUB* record = club_record(club);
    return record && service<MANAGER_SERVICES>().is_human_managed_club(*record, 0, 1, nullptr, 0);
}

}  // namespace

// A computer buyer's answer: it compares what the player is worth to it with the cost of the
// proposal, trims the part exchange to fit, and files the result as a new offer. With
// on_offer_itself set, the offer's own terms are tested and may be withdrawn, but no new offer is
// added.
void TRANSFER_MANAGER::answer_counter_proposal(std::int32_t slot, int on_offer_itself)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!offer || offer->index != slot) {
        REPORT_ERROR();
        return;
    }
    const TRANSFER_OFFER* proposal = on_offer_itself ? offer : get_negotiation_slot(offer->negotiation);
    // Without a usable proposal there is nothing to answer. State 16 maps to the remove action, so
    // the offer leaves its slot once the one-day date falls due.
    if (!on_offer_itself && (offer->negotiation < 0 || offer->negotiation >= negotiation_capacity() || !proposal)) {
        offer->state = 16;
        schedule_decision(*offer, 1, 0);
        return;
    }
    // The trimming below works on a copy, so the stored proposal keeps its terms. A negotiation of
    // -1 unlinks the copy from it.
    TRANSFER_OFFER copy(*proposal);
    copy.negotiation = -1;
    const std::int32_t buyer_id = offer->buying_club;
    const std::int32_t person_id = offer->player;
    const SHORTLIST_ENTRY* place = shortlist_ ? shortlist_->find_entry(buyer_id, person_id, 0, 0) : nullptr;
    if (!place) {
        withdraw_offer(slot, 0, 2);
        return;
    }
    const SHORTLIST_ENTRY held_place = *place;
    const double price = shortlist_->rate_candidate(buyer_id, person_id, held_place, nullptr, -1, 1);
    double cost = copy.get_expected_cost(0, 1, 1, 1, 1);
    double dropped = 0;
    const DATABASE_TABLES& t = database_tables();
    const CLUB* buyer = club_record(buyer_id);
    // Cost grows with each swapped player kept. With price 10m, cost 6m and players valued at 3m
    // and 2m, the first fits (cost 9m) and the second would make 11m, so he is erased and 2m goes
    // into dropped. After an erase the index stays, because the next entry has moved into its
    // place.
    if (copy.part_exchange && buyer) {
        for (std::size_t i = 0; i < copy.part_exchange->size();) {
            const STAFF* swapped = t.staff.get((*copy.part_exchange)[i].person);
            const double value = swapped ? service<CONTRACT_PRICE_CALLS>().get_club_valuation(buyer, t.clubs.get(swapped->club), *swapped,
                                                                                              nullptr, 1, 1)
                                         : 0.0;
            if (price < value + cost) {
                copy.part_exchange->erase(copy.part_exchange->begin() + static_cast<std::ptrdiff_t>(i));
                dropped += value;
            } else {
                cost += value;
                ++i;
            }
        }
        if (copy.part_exchange->empty()) copy.part_exchange.reset();
    }
    // Sets the low four bits to 2 and keeps the upper ones: 0x31 becomes 0x32.
    copy.fee_basis = (copy.fee_basis & ~0x0Fu) | 2u;
    if (price < cost) {
        shortlist_->remove_player(person_id, buyer_id, 1, 0);
        withdraw_offer(slot, 0, 2);
        return;
    }
    // Dropped players are made good in cash, up to the room left under the price: with price 10m,
    // cost 9m and 2m dropped, the fee rises by 1m. The test above guarantees price >= cost, which
    // clamp needs for its bounds to be in order.
    dropped = std::clamp(dropped, 0.0, price - cost);
    copy.fee = static_cast<std::int32_t>(std::min<double>(copy.fee + dropped, INT32_MAX));
    // A buyer without a record gets -1, which fails against any total of zero or more.
    const std::int64_t balance = buyer ? service<FINANCE_SERVICES>().get_transfer_funds(*buyer, nullptr, 0, 0) : -1;
    if (balance < copy.get_total_value(0, 1, 0, 1)) {
        shortlist_->remove_player(person_id, buyer_id, 1, 0);
        withdraw_offer(slot, 0, 2);
        return;
    }
    if (!on_offer_itself) add_transfer_offer(copy, nullptr);
}

// The calls made here can close or remove the offer, so the pointer must not be used after one of
// them without fetching the slot again.
void TRANSFER_MANAGER::advance_offer(std::int32_t slot)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!offer || offer->index != slot) {
        REPORT_ERROR();
        return;
    }
    const std::int32_t seller = transfer_selling_club(offer->player);
    const std::int32_t buyer = offer->buying_club;
    switch (due_action(offer->state, offer->round)) {
    case DUE_ACTION::seller_answers:
        if (seller == -1) {
            accept_offer(slot, 0);
        } else if (human_run(seller)) {
            // State 4 maps to remove, so an offer the human seller leaves alone goes when the 14
            // days are up. The human buyer below gets ten days on the same terms.
            offer->state = 4;
            schedule_decision(*offer, 14, 0);
            release_offer_places(*offer);
        } else if (offer->type == 1) {
            // Only stance 0 accepts the loan. Without a shortlist manager the stance is taken as
            // 2, a refusal.
            const int stance = shortlist_ ? shortlist_->get_seller_stance(seller, offer->player, 0, buyer, -1, 1) : 2;
            if (stance != 0) reject_loan_offer(slot, 0, 0);
            else accept_loan_offer(slot, 0);
        } else {
            answer_bid(slot, 0);
        }
        break;
    case DUE_ACTION::buyer_answers:
        if (human_run(buyer)) {
            offer->state = 4;
            release_offer_places(*offer);
            schedule_decision(*offer, 10, 0);
        } else if (offer->type == 1) {
            offer_proposed_loan(slot);
        } else {
            answer_counter_proposal(slot, 0);
        }
        break;
    case DUE_ACTION::remove:
        remove_offer(slot);
        break;
    case DUE_ACTION::last_grace:
        // Round 3 makes due_action return remove for state 15, so this extension is given once.
        offer->round = 3;
        schedule_decision(*offer, 10, 0);
        break;
    case DUE_ACTION::buyer_offers_contract:
        if (human_run(buyer)) {
            offer->state = 9;
            schedule_decision(*offer, 10, 0);
        } else {
            offer_deal_contract(buyer, offer->player, slot);
        }
        break;
    case DUE_ACTION::exchange_contracts:
        if (offer->part_exchange_size() == 0 || seller == -1) break;
        if (human_run(seller)) {
            offer->state = 8;
            schedule_decision(*offer, 10, 0);
            break;
        }
        // The loop runs over a copy of the entries, because offering a contract may change or
        // close the offer. The slot is fetched again after each player, and the loop stops if the
        // deal has ended.
        for (const PART_EXCHANGE_ENTRY& entry : std::vector<PART_EXCHANGE_ENTRY>(*offer->part_exchange)) {
            offer_deal_contract(seller, entry.person, slot);
            offer = get_offer_slot(slot);
            if (!offer || offer->index != slot || offer->is_closed()) break;
        }
        break;
    case DUE_ACTION::delay_over: {
        // Back in state 0, the offer goes through seller_answers when its next date falls due. For
        // a human seller that means the 28 days set below, then state 4 and its 14 days.
        offer->state = 0;
        if (offer->player_terms) {
            check_deal_complete(slot);
            break;
        }
        const CLUB* selling = club_record(seller);
        if (selling && service<MANAGER_SERVICES>().is_human_managed_club(*selling, 1, 1, nullptr, 0)) {
            schedule_decision(*offer, 28, 0);
            post_bid_news(*offer);
        } else if (shortlist_) {
            // The stance is now judged against the expected cost of the bid. Values other than 0,
            // 1 and 2 leave the offer waiting in state 0.
            const int stance = shortlist_->get_seller_stance(seller, offer->player, offer->get_expected_cost(0, 0, 1, 1, 1), buyer, -1, 0);
            if (stance == 0) accept_offer(slot, 0);
            else if (stance == 1 || stance == 2) reject_offer(slot, 0, 0);
        }
        break;
    }
    case DUE_ACTION::work_permits:
        decide_work_permits(slot, 0);
        break;
    case DUE_ACTION::execute:
        execute_transfer(slot, 0);
        break;
    case DUE_ACTION::wait:
        break;
    }
}

// Refuses a loan and clears what hung on it: the buyer's contract offer to the player, his terms
// and his shortlist entry. State 2 keeps the refused offer in its slot for ten days before
// removal.
void TRANSFER_MANAGER::reject_loan_offer(std::int32_t slot, int make_public, std::int16_t reason)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!offer || offer->index != slot) {
        REPORT_ERROR();
        return;
    }
    if (make_public) offer->made_public = 1;
    offer->state = 2;
    release_offer_places(*offer);
    post_offer_refused_news(*offer, reason);
    schedule_decision(*offer, 10, 0);
    check_involvement(*offer);
    service<CONTRACT_OFFER_CALLS>().remove_contract_offer(offer->player, offer->buying_club);
    offer->player_terms = 0;
    if (shortlist_ && shortlist_->find_entry(offer->buying_club, offer->player, 0, 0))
        shortlist_->remove_player(offer->player, offer->buying_club, 1, 0);
}

void TRANSFER_MANAGER::accept_loan_offer(std::int32_t slot, int make_public)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!offer || offer->index != slot) {
        REPORT_ERROR();
        return;
    }
    if (make_public) offer->made_public = 1;
    // A non-zero result means the move is refused straight after the clubs agreed, so both the
    // accepted and the refused news are posted. With zero the offer stays in state 8, waiting for
    // an event.
    const int above = service<CONTRACT_OFFER_CALLS>().mark_transfer_agreed(slot, offer->buying_club, offer->player);
    offer->state = 8;
    post_offer_accepted_news(*offer);
    if (!above) return;
    post_move_refused_news(*offer, 0);
    // State 15 with round 3 goes straight to removal after ten days, skipping the last_grace
    // extension.
    offer->state = 15;
    offer->round = 3;
    release_offer_places(*offer);
    schedule_decision(*offer, 10, 0);
    check_involvement(*offer);
}

// Turns a deal caught by the window back to the buyer: state 1 brings buyer_answers a day later.
// The low four bits of deal_kind become 1 (0x20 gives 0x21), and contract offers to the player and
// the part-exchange players are dropped, since their terms belong to the old timing.
void TRANSFER_MANAGER::hold_offer_for_window(TRANSFER_OFFER& offer)
{
    const CONTRACT_OFFER_CALLS& contract_offers = service<CONTRACT_OFFER_CALLS>();
    offer.state = 1;
    offer.deal_kind = static_cast<std::uint8_t>((offer.deal_kind & 0xF0) | 1);
    contract_offers.remove_contract_offer(offer.player, offer.buying_club);
    offer.player_terms = 0;
    if (offer.part_exchange)
        for (PART_EXCHANGE_ENTRY& entry : *offer.part_exchange) {
            contract_offers.remove_transfer_contract_offer(entry.person, offer.index);
            entry.terms = 0;
        }
    schedule_decision(offer, 1, 0);
    // A computer buyer lets the deal go.
    if (!human_run(offer.buying_club)) {
        // The one-day date set above still stands, so in state 3 the offer is removed when it
        // falls due.
        offer.state = 3;
        release_offer_places(offer);
        check_involvement(offer);
    }
}

// Sweeps the slots for a nation's closing window. Offers in state 14 are executed at once, before
// any nation is compared; the others are held if the rules no longer let the club sign.
void TRANSFER_MANAGER::close_window_offers(std::int32_t nation)
{
    TRANSFER_RULES* rules = find_nation_rules(nation);
    const DATABASE_TABLES& t = database_tables();
    const DATE today = game_state().today;
    for (std::int32_t slot = 0; slot < offer_capacity(); ++slot) {
        TRANSFER_OFFER* offer = offers_[static_cast<std::size_t>(slot)].get();
        if (!offer || offer->index != slot) continue;
        if (offer->state == 14) {
            execute_transfer(slot, 1);
            continue;
        }
        if (offer->is_closed() || offer->state == 19) continue;
        const CLUB* buyer = club_record(offer->buying_club);
        const std::int32_t seller_id = transfer_selling_club(offer->player);
        const CLUB* seller = club_record(seller_id);
        const STAFF* person = t.staff.get(offer->player);
        const bool plays = person && t.players.get(person->player);
        // Needs a deal_kind with its low bits at 0, so an offer already held, which carries 1, is
        // not held again here. With no rules for the nation, the buyer counts as unable to buy.
        if (buyer && buyer->nation == nation && plays && (offer->deal_kind & 0x0F) == 0 &&
            (!rules || !rules->can_buy(*offer, *buyer, today, nullptr))) {
            hold_offer_for_window(*offer);
        } else if (offer->part_exchange_size() > 0 && seller && seller->nation == nation && rules &&
                   !rules->can_buy(*offer, *seller, today, nullptr)) {
            // In a part exchange the seller signs players too, so its own nation's rules can hold
            // the deal. Here missing rules do not.
            hold_offer_for_window(*offer);
        } else {
            continue;
        }
        // After the hold, state 1 remains for a human-run buyer, while a computer buyer's offer is
        // already in state 3, so a deal it let go brings no such news.
        if (offer->state == 1 && (human_run(offer->buying_club) || human_run(seller_id))) post_transfer_on_hold_news(*offer, nation);
    }
}

// Cancels the club's own bids first, then the offers for players in its squad. Closed offers and
// those in state 19 are left alone, as are contract_only offers for its players.
void TRANSFER_MANAGER::withdraw_club_offers(std::int32_t club_id)
{
    CLUB* club = database_tables().clubs.get(club_id);
    if (!club || is_national_team(club)) return;
    for (std::int32_t slot = 0; slot < offer_capacity(); ++slot) {
        const TRANSFER_OFFER* offer = offers_[static_cast<std::size_t>(slot)].get();
        if (offer && offer->index == slot && offer->buying_club == club_id && !offer->is_closed() && offer->state != 19)
            cancel_offer(slot, club_id, 11, 0, 10);
    }
    for (std::size_t at = 0; at < sizeof(club->squad) / sizeof(club->squad[0]); ++at) {
        const RECORD_LINK link = club->squad[at];
        if (link < 0 || link >= database_tables().staff.count) continue;
        // The slots are gathered before anything is cancelled, and each is checked again, because
        // one cancellation may close or clear another offer on the list.
        std::vector<std::int32_t> slots;
        get_player_offers(link, &slots, 0);
        for (const std::int32_t slot : slots) {
            const TRANSFER_OFFER* offer = get_offer_slot(slot);
            if (offer && offer->index == slot && !offer->is_closed() && offer->state != 19 && !offer->contract_only)
                cancel_offer(slot, club_id, 11, 0, 10);
        }
    }
}
