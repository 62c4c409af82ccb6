// The people of an agreed deal answer their contracts; a deal whose terms are complete is confirmed by both
// clubs, its permits decided, and the move executed or put off to its date.
#include <algorithm>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/discipline.h"
#include "code/services/managers.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/transfer/rules/rules_support.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

CLUB* club_record(std::int32_t id) { return database_tables().clubs.get(id); }

// A null club is neither computer run nor human run, so the two tests are not opposites. Code that
// needs "no club" handled must test for it separately, as check_deal_complete does for the selling
// side.
bool computer_run(const CLUB* club) { return club && !service<MANAGER_SERVICES>().is_human_managed_club(*club, 1, 1, nullptr, 0); }

// Run by a human manager, holidaying ones included.
bool human_run(const CLUB* club) { return club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 1, 1, nullptr, 0); }

// The deal's one-off consequences of the completion checks are marked in the high bits of the fee basis.
constexpr std::uint32_t squad_room_made = 0x100;
// A separate bit from squad_room_made, so both marks can stand together (0x100 | 0x200 = 0x300)
// without touching the low bits of the fee basis.
constexpr std::uint32_t reputation_cut_made = 0x200;

}  // namespace

// An index out of range is reported as an error and leaves *offer untouched. An empty slot inside
// the range quietly gives false with *offer null.
bool TRANSFER_MANAGER::offer_in_slot(std::int32_t slot, TRANSFER_OFFER** offer) const
{
    if (slot < 0 || slot >= offer_capacity()) {
        REPORT_ERROR();
        return false;
    }
    *offer = offers_[static_cast<std::size_t>(slot)].get();
    return *offer != nullptr;
}

// Marks the person's terms as agreed, then splits by deal type. A permanent deal goes to
// check_deal_complete, which waits until everybody in it has agreed, while a loan is checked and
// carried out here at once.
void TRANSFER_MANAGER::accept_personal_terms(std::int32_t person, std::int32_t slot, const STAFF_CONTRACT& contract, int job,
                                             const std::int32_t* turned_down, int turned_down_count)
{
    TRANSFER_OFFER* offer = nullptr;
    if (!offer_in_slot(slot, &offer)) return;
    // The count of rounds starts afresh with agreed terms. check_deal_complete asks for a work
    // permit only in round 0, and answer_as_buyer withdraws instead of delaying once the round is
    // above 2.
    offer->round = 0;
    const std::int32_t seller = transfer_selling_club(offer->player);
    // The transferred player goes from seller to buyer. A part-exchange player goes the other way,
    // so his branch below swaps the two clubs.
    std::int32_t receiving = offer->buying_club;
    std::int32_t giving = seller;
    if (person == offer->player) {
        offer->player_terms = 2;
        offer->job = static_cast<std::uint8_t>(job);
    } else if (PART_EXCHANGE_ENTRY* entry = offer->find_part_exchange_entry(person)) {
        entry->terms = 2;
        entry->job = static_cast<std::uint8_t>(job);
        receiving = seller;
        giving = offer->buying_club;
    } else {
        // Someone who is on neither side of the deal changes nothing. It is an error only if the
        // deal has no part exchange at all; with a list present, he may simply have been taken off
        // it.
        if (!offer->part_exchange) REPORT_ERROR();
        return;
    }
    if (offer->type == 0) {
        post_terms_decision_news(person, receiving, giving, 2, *offer, &contract, turned_down, turned_down_count, offer->fee);
        check_deal_complete(slot);
        return;
    }
    // A loan: the receiving club needs a squad place, and its nation's rules must allow it.
    DATABASE_TABLES& t = database_tables();
    CLUB* to = club_record(receiving);
    STAFF* moving = t.staff.get(person);
    // Zero means the loan may go ahead; any other value cancels it and is passed on to the news.
    std::int16_t reason = 0;
    if (!to || !moving) {
        reason = 4;
    } else if (count_club_squad_players(to, 0, 0) + 1 > 50) {
        // The limit is 50 including the newcomer: a count of 49 gives 50 and passes, a count of 50
        // gives 51 and is refused.
        reason = 4;
    } else if (TRANSFER_RULES* rules = find_nation_rules(to->nation)) {
        std::int16_t code = 0;
        // A refusal counts only when the rules also supply a code. A refusal with code 0 leaves
        // the reason at 0 and the loan proceeds.
        if (!rules->can_loan(*club_record(offer->buying_club), *t.staff.get(offer->player), nullptr, &code) && code != 0) reason = code;
    }
    // Every check comes before the first change to contract, squad or history, so a cancelled loan
    // has nothing to undo beyond the offer itself.
    if (reason != 0) {
        post_loan_cancelled_news(*offer, reason);
        offer->state = 16;
        close_tied_contract_offers(*offer);
        release_offer_places(*offer);
        schedule_decision(*offer, 5, 0);
        check_involvement(*offer);
        return;
    }
    post_loan_accepted_news(*offer, contract);
    if (TRANSFER_RULES* rules = find_nation_rules(club_record(offer->buying_club) ? club_record(offer->buying_club)->nation : -1))
        rules->loan_completed(*offer);
    service<CONTRACT_LOAN_CALLS>().sign_loan_contract(contract);
    if (moving->european_squad_status == 2) moving->european_squad_status = 16;
    service<STAFF_RECORD_SERVICES>().add_loan(*moving, club_record(giving), to);
    if (shortlist_ && shortlist_->find_entry(receiving, person, 0, 0)) shortlist_->remove_player(person, receiving, 5, 0);
    service<LOAN_BAN_CALLS>().suspend_bans_on_transfer(*moving, to);
    set_staff_flag_bits(moving, 1);
    const SQUAD_NUMBER_SERVICES& numbers = service<SQUAD_NUMBER_SERVICES>();
    // Only a computer-run club gets its squad numbers assigned here, and only if it uses them.
    if (computer_run(to) && numbers.uses_squad_numbers(*to)) numbers.assign_squad_numbers(*to);
    service<TRANSFER_RECORD_CALLS>().clear_awol(*moving);
    // The fee is recorded as 0 because this is a loan entry in the history.
    add_past_transfer(*moving, receiving, giving, 0, past_transfer_loan);
    offer->state = 20;
    schedule_decision(*offer, 5, 0);
    check_involvement(*offer);
    close_tied_contract_offers(*offer);
    if (shortlist_) shortlist_->reconsider_player(person, 1);
}

// The player's own refusal ends the offer, while a part-exchange player's refusal only takes him
// out of the deal and raises the fee in his place. A non-null accepted suppresses the refusal news
// and the rise in reputation.
void TRANSFER_MANAGER::refuse_personal_terms(std::int32_t person, std::int32_t slot, const STAFF_CONTRACT* accepted)
{
    TRANSFER_OFFER* offer = nullptr;
    if (!offer_in_slot(slot, &offer)) return;
    DATABASE_TABLES& t = database_tables();
    const CLUB* buyer = club_record(offer->buying_club);
    const std::int32_t seller_id = transfer_selling_club(offer->player);
    const CLUB* seller = club_record(seller_id);
    if (person == offer->player) {
        offer->player_terms = 4;
        offer->state = 15;
        // Round 3 is the last. Only an outright refusal to a human-run buyer on a deal that is not
        // type 1 moves up one step at a time, 0 to 1 or 2 to 3, and stays at 3; all other cases go
        // straight there.
        if (accepted || !human_run(buyer) || offer->type == 1) offer->round = 3;
        else offer->round = static_cast<std::uint8_t>(std::min(offer->round + 1, 3));
        release_offer_places(*offer);
        if (computer_run(buyer) && shortlist_ && shortlist_->find_entry(offer->buying_club, person, 0, 0))
            shortlist_->remove_player(person, offer->buying_club, 1, 0);
        schedule_decision(*offer, 10, 0);
        check_involvement(*offer);
        // With the main deal gone, the contracts the seller offered to the part-exchange players
        // have no purpose and are removed.
        if (offer->part_exchange && seller)
            for (const PART_EXCHANGE_ENTRY& entry : *offer->part_exchange)
                service<CONTRACT_OFFER_CALLS>().remove_contract_offer(entry.person, seller_id);
        // Turning down a bigger club outright raises his standing.
        STAFF* staff = t.staff.get(person);
        PLAYER* player = staff ? t.players.get(staff->player) : nullptr;
        if (!accepted && buyer && seller && player && buyer->reputation > seller->reputation) {
            const int o = buyer->reputation;
            // The rise is a share of the reputation gap between the clubs. A buyer at 8000, a
            // seller at 5000 and a player at 4000 give a gap of 3000 and a share of 0.075, so he
            // gains 225 and stands at 4225. A buyer at 4250 or below uses 0.025, other cases 0.05,
            // and the result is capped at 10000.
            const int gap = o - seller->reputation;
            const double f = o >= 7751 && player->current_reputation <= 4749 ? 0.075 : o <= 4250 ? 0.025 : 0.05;
            player->current_reputation = static_cast<std::int16_t>(std::min(10000.0, player->current_reputation + gap * f));
            t.note_player_figures(player);
        }
        if (!accepted) post_terms_decision_news(person, offer->buying_club, seller_id, 4, *offer, nullptr, nullptr, 0, offer->fee);
        return;
    }
    if (offer->find_part_exchange_entry(person)) {
        const STAFF* staff = t.staff.get(person);
        std::int32_t value = 0;
        // His worth is taken as the buying club sees him, since that club is the one losing him
        // from its payment. Without a staff record or a buyer it stays 0 and the fee does not
        // change.
        if (staff && buyer) service<CONTRACT_VALUE_SERVICES>().get_player_value(*staff, *buyer, &value);
        offer->remove_part_exchange_player(person);
        change_part_exchange_count(person, -1);
        // The sum is made in 64 bits and capped, so it cannot overflow the 32-bit fee. A fee of
        // 4,000,000 and a value of 500,000 give 4,500,000.
        const auto raised = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{offer->fee} + value, INT32_MAX));
        if (!accepted) post_terms_decision_news(person, seller_id, offer->buying_club, 4, *offer, nullptr, nullptr, 0, raised);
        offer->fee = raised;
        // The terms have changed, so each computer-run club answers the new fee before the deal
        // can go on, the seller first.
        if (computer_run(seller)) {
            answer_bid(slot, 1);
            // The answer may have closed or replaced the offer, so the old pointer is not used
            // again. The slot is read afresh, and its index must still match.
            offer = get_offer_slot(slot);
            if (!offer || offer->index != slot || offer->is_closed()) return;
        }
        if (computer_run(buyer)) {
            answer_counter_proposal(slot, 1);
            offer = get_offer_slot(slot);
            if (!offer || offer->index != slot || offer->is_closed()) return;
        }
    } else if (!offer->part_exchange) {
        REPORT_ERROR();
    }
    // The person who dropped out may have been the last one without agreed terms, so the deal can
    // now be complete.
    check_deal_complete(slot);
}

// Both answer_as_buyer and execute_transfer come through here with the code from their checks, so
// the same failure can arrive several times for one offer. The mark in the fee basis keeps the
// penalty from being applied again.
void TRANSFER_MANAGER::settle_completion_checks(TRANSFER_OFFER& offer, std::int16_t code)
{
    DATABASE_TABLES& t = database_tables();
    // The board's failed medical costs the player standing, once per offer.
    if (code == 36 && !(offer.fee_basis & reputation_cut_made)) {
        offer.fee_basis |= reputation_cut_made;
        const STAFF* staff = t.staff.get(offer.player);
        if (PLAYER* player = staff ? t.players.get(staff->player) : nullptr) {
            // Each of the three reputations loses a tenth, with the fraction cut off: 5005 becomes
            // 4504.
            player->home_reputation = static_cast<std::int16_t>(player->home_reputation * 0.9);
            player->current_reputation = static_cast<std::int16_t>(player->current_reputation * 0.9);
            player->world_reputation = static_cast<std::int16_t>(player->world_reputation * 0.9);
            t.note_player_figures(player);
        }
    }
}

// Lets a computer-run buyer release at most one player when the newcomer would take the squad past
// 50. Deals with part exchange are left out, as are newcomers whose job does not include playing.
void TRANSFER_MANAGER::make_squad_room(TRANSFER_OFFER& offer)
{
    if (offer.fee_basis & squad_room_made) return;
    CLUB* buyer = club_record(offer.buying_club);
    if (!buyer || offer.part_exchange_size() != 0 || !job_includes_playing(offer.job) || !computer_run(buyer)) return;
    // The squad rule's count, as the room check makes it: the buyer's own places and its affiliated club's, each
    // once (count_club_squad_players counts a pair's two sides together already).
    int is_parent = 0;
    const CLUB* affiliated = get_affiliated_club(buyer, &is_parent, 0);
    const int squad = count_squad(*buyer, squad_all) + (affiliated ? count_squad(*affiliated, squad_all) : 0);
    // A squad of 49 still has room for one more; at 50 the newcomer would be the 51st and somebody
    // has to go.
    if (squad + 1 <= 50) return;
    // Marked before the search, so an attempt that finds nobody to release also counts and is not
    // repeated when execute_transfer calls again.
    offer.fee_basis |= squad_room_made;
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    STAFF* list[50] = {};
    get_club_squad_list(buyer, list, 0);
    // The list is walked from its last place to its first, and empty places are skipped. The first
    // player who passes every test below is released and the search ends.
    for (int i = 49; i >= 0; --i) {
        STAFF* person = list[i];
        if (!person || person->id == offer.player || !job_includes_playing(person->club_job)) continue;
        const STAFF_CONTRACT* main = contracts.get_contract(*person);
        // Only players whose main contract is with the buyer itself qualify; trialists and players
        // with a loan contract are passed over.
        if (!main || main->club != buyer->id || main->get_type() == contract_trial || contracts.has_loan_contract(*person)) continue;
        // A player already involved in another offer, a part exchange or an arranged move stays,
        // since releasing him would upset that business.
        const STAFF_TRANSFER_INFO info = get_staff_info(person->id);
        if (info.offer_count || info.part_exchange_count || (info.flags & staff_move_arranged) || is_free_transfer_staff(person->id))
            continue;
        // Contented players are kept, and so are valuable ones. At contentment -20 the factor is
        // 80, so a value of 10,000 gives 800,000 and he may go, while 12,500 gives 1,000,000 and
        // he stays.
        if (main->contentment > 0 || (main->contentment + 100.0) * person->value >= 1000000.0) continue;
        free_transfer_staff(person->id, buyer->id, 1, -1, 0);
        return;
    }
}

// Called whenever something that held up the deal may have been settled. It returns without effect
// while anyone's terms are open; otherwise it closes rival offers, waits for work permits if
// needed, announces the agreement and collects the clubs' answers.
void TRANSFER_MANAGER::check_deal_complete(std::int32_t slot)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!offer || offer->index != slot) {
        REPORT_ERROR();
        return;
    }
    // State 10 is the wait for work permits, entered below after these same tests. Skipping them
    // on the way back keeps the deal from being sent to wait again.
    if (offer->state != 10) {
        if (offer->player_terms != 2) return;
        if (offer->part_exchange)
            for (const PART_EXCHANGE_ENTRY& entry : *offer->part_exchange)
                if (entry.terms != 2) return;
        if (offer->player_offers)
            for (const std::int32_t other : std::vector<std::int32_t>(*offer->player_offers)) {
                // Rival offers for the player are closed now that one is agreed. The loop runs
                // over a copy of the list, so changes to the original cannot disturb it.
                TRANSFER_OFFER* sibling = get_offer_slot(other);
                if (other == slot || !sibling || sibling->index != other || sibling->is_closed() || sibling->state == 19) continue;
                sibling->state = 15;
                sibling->round = 3;
                schedule_decision(*sibling, 20, 0);
                release_offer_places(*sibling);
            }
        // A permit is waited for only when the low four bits of the deal kind are zero and the
        // round is 0, which accept_personal_terms has set.
        if ((offer->deal_kind & 0x0F) == 0 && offer->round == 0 && offer_needs_work_permit(*offer)) {
            post_work_permit_delay_news(*offer);
            offer->state = 10;
            schedule_decision(*offer, 18 + random_number(7), 0);
            return;
        }
    }
    offer->state = 11;
    post_deal_agreed_news(*offer);
    // A manager on holiday answers the agreed deal as its news reaches him; a delay or a withdrawal of his
    // leaves nothing more for the other side to do here.
    offer = get_offer_slot(slot);
    // State 11 awaits both clubs, 12 only the buyer and 13 only the seller. Outside that range
    // there is no confirmation left to collect.
    if (!offer || offer->index != slot || offer->is_closed() || offer->state < 11 || offer->state > 13) return;
    CLUB* buyer = club_record(offer->buying_club);
    const std::int32_t seller_id = transfer_selling_club(offer->player);
    CLUB* seller = club_record(seller_id);
    if (computer_run(buyer)) {
        // False means the buyer delayed or withdrew, so the seller is not asked.
        if (!answer_as_buyer(slot, *offer, *buyer)) return;
        offer = get_offer_slot(slot);
        // The buyer's confirmation may have moved the offer on, so it is read again before the
        // seller's side is handled.
        if (!offer || offer->index != slot || offer->state == 19 || offer->is_closed()) return;
    }
    // A contract-only deal asks nothing of the selling side (the player is free, or free once his contract
    // ends): its confirmation is given here, or the deal would wait in state 13 for ever.
    if (offer->contract_only) {
        confirm_completion(slot, seller_id);
        return;
    }
    // With no selling club there is nobody to ask, and the confirmation is given at once. A
    // human-run seller gets no answer here; the deal stays open for him.
    if (!seller) confirm_completion(slot, seller_id);
    else if (computer_run(seller)) answer_as_seller(slot, *offer, seller_id, *seller);
}

// Returns true when the buyer has confirmed and false when he has delayed or withdrawn. Room in
// the squad is made before the check, so that the check sees the result.
bool TRANSFER_MANAGER::answer_as_buyer(std::int32_t slot, TRANSFER_OFFER& offer, const CLUB& buyer)
{
    make_squad_room(offer);
    std::int16_t code = 0;
    const int answer = check_transfer_can_proceed(offer, buyer, &code, 1);
    settle_completion_checks(offer, code);
    if (answer != 1) {
        // Only answer 1 holds the deal up here. Other answers confirm it, and execute_transfer
        // checks both clubs again before the move.
        confirm_completion(slot, offer.buying_club);
        return true;
    }
    // Rounds 0 to 2 ask for a delay; from round 3 on the buyer gives up.
    if (offer.round > 2) withdraw_offer(slot, 0, code);
    else request_delay(slot, offer.buying_club, code);
    return false;
}

// Unlike the buyer, the seller never withdraws here: answer 1 asks for a delay whatever the round,
// and anything else confirms.
void TRANSFER_MANAGER::answer_as_seller(std::int32_t slot, const TRANSFER_OFFER& offer, std::int32_t seller_id, const CLUB& seller)
{
    std::int16_t code = 0;
    if (check_transfer_can_proceed(offer, seller, &code, 1) == 1) request_delay(slot, seller_id, 0);
    else confirm_completion(slot, seller_id);
}

bool TRANSFER_MANAGER::awaits_confirmation(std::int32_t slot, std::int32_t club) const
{
    const TRANSFER_OFFER* offer = get_offer_slot(slot);
    // A negative club is turned away first, so that an id standing for no club cannot match a side
    // of the deal.
    if (!offer || offer->index != slot || offer->is_closed() || club < 0) return false;
    if (club == offer->buying_club) return offer->state == 11 || offer->state == 12;
    return club == transfer_selling_club(offer->player) && (offer->state == 11 || offer->state == 13);
}

// Gives a club's answer by the same rules as a computer-run club, without asking who runs it. The
// test at the top makes a second call harmless once that side has answered, and also guarantees
// that the slot holds a live offer.
void TRANSFER_MANAGER::answer_deal_for_absent_manager(std::int32_t slot, std::int32_t club)
{
    if (!awaits_confirmation(slot, club)) return;
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    const CLUB* side = club_record(club);
    if (!side) return;
    if (club == offer->buying_club) answer_as_buyer(slot, *offer, *side);
    else answer_as_seller(slot, *offer, club, *side);
}

// Repeats the completion checks for both clubs, since things may have changed after they
// confirmed. It then clears away competing business and either completes the move or stores it for
// a later date.
void TRANSFER_MANAGER::execute_transfer(std::int32_t slot, int at_window_close)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!offer || offer->index != slot) {
        REPORT_ERROR();
        return;
    }
    CLUB* buyer = club_record(offer->buying_club);
    const std::int32_t seller_id = transfer_selling_club(offer->player);
    CLUB* seller = club_record(seller_id);
    make_squad_room(*offer);
    // The buyer is checked first, and a delay or cancellation on his side returns before the
    // seller is looked at. A missing club is skipped.
    for (CLUB* club : {buyer, seller}) {
        if (!club) continue;
        std::int16_t code = 0;
        const int answer = check_transfer_can_proceed(*offer, *club, &code, 0);
        settle_completion_checks(*offer, code);
        // Answer 0 passes. When at_window_close is set, code 9 is also let through.
        if (answer == 0 || (at_window_close && code == 9)) continue;
        // Only a computer-run buyer with answer 1 gets more time; every other failure cancels the
        // offer in the name of the club that failed.
        if (club == buyer && answer == 1 && computer_run(buyer)) {
            request_delay(slot, offer->buying_club, 0);
            return;
        }
        cancel_offer(slot, club->id, code, 1);
        return;
    }
    // Other deals involving these people are settled before the move, while the offer can still be
    // read from its slot.
    close_offers_for_deal(slot);
    service<CONTRACT_OFFER_CALLS>().remove_declined_offers(offer->player);
    post_transfer_completed_news(*offer);
    const STAFF* person = database_tables().staff.get(offer->player);
    const STAFF_CONTRACT* present = person ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) : nullptr;
    // The player sees out his present contract: the move is stored for that contract's end date
    // instead of being made now. Without a present contract there is no date to wait for, and it
    // completes at once.
    if (offer->contract_only && seller && (offer->deal_kind & 0x0F) == 3 && present) {
        add_future_transfer(*offer, DATE(present->end_date));
        return;
    }
    complete_transfer(slot);
}

// Returns 1 if the contract was signed and 0 if a record is missing, the work permit is refused or
// the signing fails.
int TRANSFER_MANAGER::sign_contract_offer(const STAFF_CONTRACT& terms, int job)
{
    DATABASE_TABLES& t = database_tables();
    STAFF* person = t.staff.get(terms.person);
    CLUB* club = club_record(terms.club);
    if (!person || !club) {
        REPORT_ERROR();
        return 0;
    }
    if (needs_work_permit(person, club, 1) &&
        !would_grant_work_permit(*person, t.nations.get(club->nation), &terms, nullptr, 0)) {
        const STAFF_CONTRACT* present = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person);
        if (present && present->get_type() == contract_trial) {
            // A trialist's refusal is reported through the transfer news, which needs an offer.
            // This local one only carries the names and is gone when the block ends.
            TRANSFER_OFFER template_offer;
            template_offer.init_transfer_offer(person, club, 0);
            template_offer.type = 0;
            post_transfer_cancelled_news(template_offer, club->id, 19);
        } else {
            post_contract_offer_cancelled_news(person->id, terms);
        }
        return 0;
    }
    return service<CONTRACT_OFFER_CALLS>().sign_staff_contract(terms, job) ? 1 : 0;
}

// The player is tested against the buying club's rules and each part-exchange player against the
// seller's, since they move in opposite directions. One person in need of a permit is enough.
int TRANSFER_MANAGER::offer_needs_work_permit(const TRANSFER_OFFER& offer) const
{
    const DATABASE_TABLES& t = database_tables();
    if (needs_work_permit(t.staff.get(offer.player), club_record(offer.buying_club), 0)) return 1;
    const CLUB* seller = club_record(transfer_selling_club(offer.player));
    if (offer.part_exchange)
        for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange)
            if (needs_work_permit(t.staff.get(entry.person), seller, 0)) return 1;
    return 0;
}

// A refusal for the player himself ends the deal and returns 0. A refusal for a part-exchange
// player only drops him for a higher fee, and the result is still 1. With quiet set, the granted
// news and the final completion step are left out, but refusals still take effect and are
// announced.
int TRANSFER_MANAGER::decide_work_permits(std::int32_t slot, int quiet)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!offer || offer->index != slot) {
        REPORT_ERROR();
        return 0;
    }
    DATABASE_TABLES& t = database_tables();
    const CONTRACT_OFFER_CALLS& contract_offers = service<CONTRACT_OFFER_CALLS>();
    STAFF* player = t.staff.get(offer->player);
    CLUB* buyer = club_record(offer->buying_club);
    STAFF_CONTRACT terms;
    // The permit is judged on the contract offered, so without a contract offer no refusal is made
    // here.
    if (player && buyer && needs_work_permit(player, buyer, 0) &&
        contract_offers.find_contract_offer(offer->player, offer->buying_club, &terms, nullptr) &&
        !would_grant_work_permit(*player, t.nations.get(buyer->nation), &terms, nullptr, 0)) {
        post_transfer_cancelled_news(*offer, offer->buying_club, 19);
        offer->state = 16;
        close_tied_contract_offers(*offer);
        release_offer_places(*offer);
        schedule_decision(*offer, 10, 0);
        check_involvement(*offer);
        return 0;
    }
    if (!quiet && player && buyer && needs_work_permit(player, buyer, 0)) post_work_permit_granted_news(offer->player, offer->buying_club, *offer);
    const std::int32_t seller_id = transfer_selling_club(offer->player);
    CLUB* seller = club_record(seller_id);
    // Removing a refused player changes the list, so the loop below runs over a copy.
    if (offer->part_exchange && seller)
        for (const PART_EXCHANGE_ENTRY& entry : std::vector<PART_EXCHANGE_ENTRY>(*offer->part_exchange)) {
            STAFF* swapped = t.staff.get(entry.person);
            if (!swapped || !needs_work_permit(swapped, seller, 0)) continue;
            // No contract offer counts as a pass, just as for the main player.
            if (!contract_offers.find_contract_offer(entry.person, seller_id, &terms, nullptr) ||
                would_grant_work_permit(*swapped, t.nations.get(seller->nation), &terms, nullptr, 0)) {
                if (!quiet) post_work_permit_granted_news(entry.person, seller_id, *offer);
                continue;
            }
            // The dropped player's value is added to the fee, so 1,000,000 with a player worth
            // 200,000 becomes 1,200,000, capped at the 32-bit maximum.
            const auto raised = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{offer->fee} + swapped->value, INT32_MAX));
            post_work_permit_refused_news(*offer, entry.person, raised);
            offer->remove_part_exchange_player(entry.person);
            change_part_exchange_count(entry.person, -1);
            offer->fee = raised;
        }
    // An emptied list is removed altogether, because other code here takes a present list to mean
    // that the deal has a part exchange.
    if (offer->part_exchange && offer->part_exchange->empty()) offer->part_exchange.reset();
    if (!quiet) check_deal_complete(slot);
    return 1;
}

// Takes a person out of the part exchange of every open deal but one, adding his value to each
// fee. Pass the slot of the deal going ahead as the exception, or he would be dropped from that
// one too.
void TRANSFER_MANAGER::remove_part_exchange_everywhere(std::int32_t person, std::int32_t except)
{
    if (get_staff_info(person).part_exchange_count == 0) return;
    const STAFF* staff = database_tables().staff.get(person);
    std::vector<std::int32_t> slots;
    get_part_exchange_offers(person, &slots);
    for (const std::int32_t slot : slots) {
        // Each slot is checked afresh, because completing one deal at the end of the loop can
        // close or change another that is still on the list.
        TRANSFER_OFFER* offer = get_offer_slot(slot);
        if (slot == except || !offer || offer->index != slot || offer->is_closed() || !offer->names_in_part_exchange(person))
            continue;
        offer->remove_part_exchange_player(person);
        change_part_exchange_count(person, -1);
        const std::int64_t value = staff ? staff->value : 0;
        offer->fee = static_cast<std::int32_t>(std::min<std::int64_t>(offer->fee + value, INT32_MAX));
        // He may have been the only one whose terms were open, so his removal can make that deal
        // complete.
        check_deal_complete(slot);
    }
}

// The player is taken out of part exchanges in other deals. The part-exchange players are too, and
// offers for them are also closed, as they now move with this deal.
void TRANSFER_MANAGER::close_offers_for_deal(std::int32_t slot)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!offer) return;
    remove_part_exchange_everywhere(offer->player, slot);
    // Other deals may have been completed during the call above, so the offer is fetched again
    // before its list is read.
    offer = get_offer_slot(slot);
    if (!offer || !offer->part_exchange) return;
    for (const PART_EXCHANGE_ENTRY& entry : std::vector<PART_EXCHANGE_ENTRY>(*offer->part_exchange)) {
        remove_part_exchange_everywhere(entry.person, slot);
        close_player_offers(entry.person);
    }
}
