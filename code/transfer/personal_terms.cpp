// The people of an agreed deal: their contracts offered, the clubs' confirmations and delays.
#include <algorithm>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

// Carries an agreed deal through its contract offers, the two clubs' confirmations and their
// delays, using the offer's state as the shared record of progress. Contract offers to the player
// and to the exchange players may come in either order, through 6 or 7, and meet in state 8.
// Confirmations work alike, from 11 through 12 or 13 to 14, after which the deal is either dated
// for later or put up for an immediate decision. A failed contract or a refused delay withdraws or
// rejects the offer. Computer-run clubs, told apart by the helper here, may lose patience by a
// random draw.
bool computer_run(const CLUB* club) { return club && !service<MANAGER_SERVICES>().is_human_managed_club(*club, 1, 1, nullptr, 0); }

}  // namespace

void TRANSFER_MANAGER::note_player_contract_offer(std::int32_t slot)
{
    if (slot < 0 || slot >= offer_capacity()) {
        REPORT_ERROR();
        return;
    }
    TRANSFER_OFFER* offer = offers_[static_cast<std::size_t>(slot)].get();
    if (!offer || offer->type == 1) return;
    // State 6 means the part-exchange players already hold their offers, so the player's own
    // completes the set.
    offer->state = offer->state == 6 ? 8 : 7;
}

void TRANSFER_MANAGER::note_exchange_contract_offer(std::int32_t slot, std::int32_t person)
{
    if (slot < 0 || slot >= offer_capacity()) {
        REPORT_ERROR();
        return;
    }
    TRANSFER_OFFER* offer = offers_[static_cast<std::size_t>(slot)].get();
    if (!offer) return;
    PART_EXCHANGE_ENTRY* entry = offer->find_part_exchange_entry(person);
    if (!entry) return;
    // Taking the larger value keeps terms that have already gone further from dropping back to 1.
    entry->terms = std::max<std::uint8_t>(entry->terms, 1);
    // The state moves on once every part-exchange player holds his contract offer.
    const bool all_offered =
        std::all_of(offer->part_exchange->begin(), offer->part_exchange->end(), [](const PART_EXCHANGE_ENTRY& e) { return e.terms >= 1; });
    // Mirrors note_player_contract_offer: 7 means the player was served first, so 8 is reached
    // whichever side comes last.
    if (all_offered) offer->state = offer->state == 7 ? 8 : 6;
}

// Returns true once a contract offer is registered. If none can be made to the player himself the
// whole deal is withdrawn; if it fails for a part-exchange player only he is dropped and the deal
// goes on without him.
bool TRANSFER_MANAGER::offer_deal_contract(std::int32_t club_id, std::int32_t person_id, std::int32_t slot)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    const DATABASE_TABLES& t = database_tables();
    const STAFF* person = t.staff.get(person_id);
    const CLUB* club = t.clubs.get(club_id);
    // The index is compared with the slot so that an offer which does not belong to this slot is
    // never acted on.
    if (!offer || offer->index != slot || !person) {
        REPORT_ERROR();
        return false;
    }
    STAFF_CONTRACT contract;
    const CONTRACT_OFFER_CALLS& contracts = service<CONTRACT_OFFER_CALLS>();
    if (contracts.offer_ai_contract(*person, club, &contract, slot, 1.0, 0)) {
        contracts.add_contract_offer(contract, slot, offer->transfer_id, 11, 0, 1, 0);
        return true;
    }
    if (person_id == offer->player) {
        if (shortlist_ && shortlist_->find_entry(club_id, person_id, offer->job != 11, 0)) shortlist_->remove_player(person_id, club_id, 1, 0);
        withdraw_offer(slot, 0, 22);
    } else if (offer->names_in_part_exchange(person_id)) {
        offer->remove_part_exchange_player(person_id);
        // Asked after the removal, so that a computer-run seller answers the bid without this
        // player in it.
        if (computer_run(t.clubs.get(transfer_selling_club(offer->player)))) answer_bid(slot, 1);
    }
    return false;
}

void TRANSFER_MANAGER::close_player_offers(std::int32_t person)
{
    if (get_staff_info(person).offer_count == 0) return;
    std::vector<std::int32_t> slots;
    get_player_offers(person, &slots, 0);
    for (const std::int32_t slot : slots) {
        TRANSFER_OFFER* offer = get_offer_slot(slot);
        if (!offer) continue;
        // Takes the move off the dated list and clears its flags; otherwise an entry would remain
        // for an offer that is being closed.
        if (offer->state == 19) remove_future_transfer(*offer);
        offer->state = 15;
        offer->round = 3;
        schedule_decision(*offer, 10, 0);
    }
}

// Records one club's confirmation and acts once both are in. With the buyer first the state goes
// 11, 13, 14; with the seller first 11, 12, 14. A second confirmation from the same club changes
// nothing while the other is awaited.
void TRANSFER_MANAGER::confirm_completion(std::int32_t slot, std::int32_t club)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!offer || offer->index != slot) {
        REPORT_ERROR();
        return;
    }
    const std::uint8_t state = offer->state;
    if (club == offer->buying_club) {
        if (state == 11) offer->state = 13;
        else if (state == 12) offer->state = 14;
    } else {
        if (state == 11) offer->state = 12;
        else if (state == 13) offer->state = 14;
    }
    if (offer->state != 14) return;
    DATE date = game_state().today;
    // The deal waits only if it has a kind, get_move_date returns 0 and the date is still to come;
    // otherwise a decision is scheduled with a delay of 0.
    if (offer->deal_kind != 0 && get_move_date(*offer, &date) == 0 && game_state().today.is_before(date)) {
        // The player and his part-exchange players leave every other deal; theirs are closed.
        std::vector<std::int32_t> naming;
        get_part_exchange_offers(offer->player, &naming);
        // This deal's own slot is left out, or its own part-exchange list could be altered.
        for (const std::int32_t other : naming)
            if (TRANSFER_OFFER* named = get_offer_slot(other); named && other != slot) named->remove_part_exchange_player(offer->player);
        if (offer->part_exchange)
            for (const PART_EXCHANGE_ENTRY& entry : std::vector<PART_EXCHANGE_ENTRY>(*offer->part_exchange)) {
                std::vector<std::int32_t> his;
                get_part_exchange_offers(entry.person, &his);
                for (const std::int32_t other : his)
                    if (TRANSFER_OFFER* named = get_offer_slot(other); named && other != slot) named->remove_part_exchange_player(entry.person);
                close_player_offers(entry.person);
            }
        service<CONTRACT_OFFER_CALLS>().remove_declined_offers(offer->player);
        post_transfer_agreed_news(*offer, date);
        // Comes after the closing of the exchange players' other offers; it sets state 19 and the
        // arranged flags that the closing step could clear again.
        add_future_transfer(*offer, date);
        return;
    }
    schedule_decision(*offer, 0, 1);
}

// Puts a deal off by a week at one club's request, 18 for the buyer and 17 for the other side.
// From the second round a computer-run club opposite may end the deal instead: a buyer's delay
// leads to a rejection, a seller's to a withdrawal.
void TRANSFER_MANAGER::request_delay(std::int32_t slot, std::int32_t club, std::int16_t reason)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!offer || offer->index != slot) {
        REPORT_ERROR();
        return;
    }
    if (offer->state == 17 || offer->state == 18) return;
    // Stops at 255 because the field is one byte; wrapping to 0 would make a long-delayed deal
    // look new.
    offer->round = static_cast<std::uint8_t>(std::min(offer->round + 1, 255));
    const int round = offer->round;
    const DATABASE_TABLES& t = database_tables();
    const CLUB* buyer = t.clubs.get(offer->buying_club);
    const STAFF* person = t.staff.get(offer->player);
    const STAFF_CONTRACT* contract = person ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) : nullptr;
    const CLUB* seller = contract ? t.clubs.get(contract->club) : nullptr;  // a trial club included
    if (club == offer->buying_club) {
        offer->state = 18;
        // With this reason the buyer gets his week without any draw, and no delay news is posted.
        if (reason == 8) {
            schedule_decision(*offer, 7, 0);
            return;
        }
        // `seller` is set only when there is a contract, so the contract can be read once `seller`
        // has been tested.
        const bool patient_seller = seller && contract->get_type() != contract_trial && !computer_run(seller);
        if (!patient_seller && round > 1 && random_number(2 * round) != 0) {
            reject_offer(slot, 0, 6);
            return;
        }
    } else {
        offer->state = 17;
        if (reason == 8) {
            // A buyer who is not computer-run always waits here, while a computer-run one draws
            // even in the first round, unlike in the test further down.
            if (!computer_run(buyer) || random_number(2 * round) == 0) schedule_decision(*offer, 7, 0);
            else withdraw_offer(slot, 0, 6);
            return;
        }
        if (computer_run(buyer) && round > 1 && random_number(2 * round) != 0) {
            withdraw_offer(slot, 0, 6);
            return;
        }
    }
    schedule_decision(*offer, 7, 0);
    post_delay_news(*offer, reason);
}
