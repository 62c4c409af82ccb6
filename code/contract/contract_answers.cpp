/*
 * Passes contract questions and orders from other subsystems on to one contract manager, and
 * changes single contract fields itself where that is enough. The contract to change is found by a
 * named club, by the club the person is now at, or by person id alone. Edits go straight through
 * the pointer the manager returns, with no later step to store them. A missing contract is no
 * error: edits are dropped and queries give null, false, 0 or -1. The object holds only a
 * reference to the manager, which must outlive it, so its methods can be const even though
 * contracts change.
 */
#include "code/contract/contract_answers.h"

#include <algorithm>

#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/services/player_stories.h"
#include "code/services/service_slot.h"
#include "code/database/attributes.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"

namespace {

// The sum is made as an int and clamped before it is narrowed, so the stored mood stays within
// -100 to 100 and cannot wrap. A mood of -98 with a change of -5 gives -103 and is stored as -100.
void move_mood(STAFF_CONTRACT& contract, int change)
{
    contract.contentment = static_cast<std::int8_t>(std::clamp(contract.contentment + change, -100, 100));
}

}  // namespace

STAFF_CONTRACT* CONTRACT_ANSWERS::with_club(const STAFF& person, const CLUB& club) const
{
    // The cast lets callers write to the very contract the manager found. Null means no contract
    // with this club, so test the result before using it.
    return const_cast<STAFF_CONTRACT*>(contracts_.get_contract_with_club(person, club));
}

bool CONTRACT_ANSWERS::get_player_value(const STAFF& person, const CLUB& club, std::int32_t* value) const
{
    // The value pointer is optional, and the result is true either way, so true does not show that
    // a contract exists.
    if (value) *value = contracts_.get_player_value(person, &club, 0, -1, 0);
    return true;
}

bool CONTRACT_ANSWERS::get_starting_value(const STAFF& person, const CLUB* club, std::int32_t* value) const
{
    if (value) *value = contracts_.get_player_value(person, club, 0, -1, 0);
    return true;
}

void CONTRACT_ANSWERS::set_automatic_asking_price(const STAFF& person, const CLUB& club) const
{
    if (STAFF_CONTRACT* contract = with_club(person, club))
        contract->listing_flags = static_cast<std::uint8_t>(contract->listing_flags | contract_automatic_price);
}

STAFF_CONTRACT* CONTRACT_ANSWERS::edit_contract_with_club(const STAFF& person, const CLUB& club) const
{
    return with_club(person, club);
}

// The leading :: is needed because the member of the same name hides the free function inside this
// class.
int CONTRACT_ANSWERS::assess_squad_status(const STAFF& person, const STAFF_CONTRACT& contract) const
{
    return ::assess_squad_status(&person, &contract);
}

void CONTRACT_ANSWERS::add_training_grievance(const STAFF& person, const CLUB& club) const
{
    STAFF_CONTRACT* contract = with_club(person, club);
    if (!contract) return;
    contract->add_grievances(grievance_unhappy_with_training, nullptr);
    // The mood drops by 5 on each call, whether or not the grievance was already recorded.
    move_mood(*contract, -5);
}

// Returns true if at least one of the given bits was set, so a caller can tell a real change from
// a call that did nothing. With grievances 4 and bits 6 the overlap is 4, and the whole mask 6 is
// then handed on for removal.
bool CONTRACT_ANSWERS::remove_grievances(const STAFF& person, std::int32_t bits) const
{
    STAFF_CONTRACT* contract = contracts_.get_contract(person.id);
    if (!contract || (contract->grievances & bits) == 0) return false;
    contract->remove_grievances(static_cast<std::uint32_t>(bits));
    return true;
}

void CONTRACT_ANSWERS::change_mood(const STAFF& person, int change) const
{
    // Looks the contract up by person id, whereas get_mood and set_mood go through the person's
    // present club.
    if (STAFF_CONTRACT* contract = contracts_.get_contract(person.id)) move_mood(*contract, change);
}

bool CONTRACT_ANSWERS::has_upset_flags(const STAFF& person, const CLUB& club, std::uint32_t bits) const
{
    const STAFF_CONTRACT* contract = with_club(person, club);
    // One matching bit is enough; a missing contract answers false, the same as no match.
    return contract && (contract->get_upset_flags() & bits) != 0;
}

void CONTRACT_ANSWERS::add_upset_flags(const STAFF& person, const CLUB& club, std::uint32_t bits) const
{
    if (STAFF_CONTRACT* contract = with_club(person, club)) contract->add_upset_flags(bits);
}

void CONTRACT_ANSWERS::clear_upset_flags(const STAFF& person, const CLUB& club, std::uint32_t bits) const
{
    if (STAFF_CONTRACT* contract = with_club(person, club)) contract->clear_upset_flags(bits);
}

std::uint32_t CONTRACT_ANSWERS::get_grievances(const STAFF& person, const CLUB& club) const
{
    const STAFF_CONTRACT* contract = with_club(person, club);
    // Zero stands both for no grievances and for no contract with the club.
    return contract ? static_cast<std::uint32_t>(std::int32_t{contract->grievances}) : 0;
}

void CONTRACT_ANSWERS::add_grievances(const STAFF& person, const CLUB& club, std::uint32_t bits) const
{
    if (STAFF_CONTRACT* contract = with_club(person, club)) contract->add_grievances(bits, nullptr);
}

void CONTRACT_ANSWERS::remove_grievances(const STAFF& person, const CLUB& club, std::uint32_t bits) const
{
    if (STAFF_CONTRACT* contract = with_club(person, club)) contract->remove_grievances(bits);
}

// Goes from the person's club to the contract held with it. The result is null when no club is
// found or when he has no contract there, and a contract with some other club is not returned.
STAFF_CONTRACT* CONTRACT_ANSWERS::at_own_club(const STAFF& person) const
{
    const CLUB* club = contract_detail::club_of(person.club);
    return club ? with_club(person, *club) : nullptr;
}

bool CONTRACT_ANSWERS::has_contract(const STAFF& person) const { return at_own_club(person) != nullptr; }

std::int32_t CONTRACT_ANSWERS::get_club_valuation(const STAFF& person) const
{
    // Asks for the valuation with no buyer and no reason wanted, and with the length and youth
    // flags both on.
    return contracts_.get_club_valuation(contract_detail::club_of(person.club), nullptr, person, nullptr, 1, 1);
}

std::int32_t CONTRACT_ANSWERS::get_player_value(const STAFF& person) const
{
    return contracts_.get_player_value(person, contract_detail::club_of(person.club), 0, -1, 0);
}

void CONTRACT_ANSWERS::list_for_transfer(const STAFF& person) const
{
    // The loan listing is cleared as the transfer request is set, so the two do not stand together
    // after this call; the other listing flags are kept.
    if (STAFF_CONTRACT* contract = at_own_club(person))
        contract->listing_flags =
            static_cast<std::uint8_t>((contract->listing_flags & ~contract_listed_for_loan) | contract_transfer_requested);
}

int CONTRACT_ANSWERS::get_mood(const STAFF& person) const
{
    const STAFF_CONTRACT* contract = at_own_club(person);
    // No contract reads as mood 0, the same as a neutral mood; has_contract tells the two apart.
    return contract ? contract->contentment : 0;
}

// Replaces the mood rather than shifting it, within the same bounds as move_mood: 150 is stored as
// 100.
void CONTRACT_ANSWERS::set_mood(const STAFF& person, int mood) const
{
    if (STAFF_CONTRACT* contract = at_own_club(person))
        contract->contentment = static_cast<std::int8_t>(std::clamp(mood, -100, 100));
}

void CONTRACT_ANSWERS::add_grievances(const STAFF& person, std::int32_t bits) const
{
    if (STAFF_CONTRACT* contract = at_own_club(person)) contract->add_grievances(static_cast<std::uint32_t>(bits), nullptr);
}

void CONTRACT_ANSWERS::adjust_player_morale(const STAFF& person, int change) const
{
    ::adjust_player_morale(&person, static_cast<std::int8_t>(std::clamp(change, -128, 127)), 1);
}

void CONTRACT_ANSWERS::count_interested_clubs(const STAFF& person, int any_rating) const
{
    // Handled by the shortlist service, not by the contract manager.
    service<SHORTLIST_SERVICES>().count_interested_clubs(person, any_rating);
}

void CONTRACT_ANSWERS::add_transfer_request_news(const STAFF& person, const CLUB* club) const
{
    contracts_.add_transfer_request_news(person, club);
}

// The result says only that a contract was found and the answer passed on; it is 1 whether the
// request was granted or refused.
int CONTRACT_ANSWERS::answer_transfer_request(const STAFF& person, const CLUB& club, int grant) const
{
    STAFF_CONTRACT* contract = with_club(person, club);
    if (!contract) return 0;
    contracts_.answer_transfer_request(*contract, grant);
    return 1;
}

void CONTRACT_ANSWERS::request_transfer(STAFF_CONTRACT& contract) const { contracts_.request_transfer(&contract); }

void CONTRACT_ANSWERS::add_request_withdrawn_news(const STAFF_CONTRACT& contract, std::uint32_t previous) const
{
    contracts_.add_request_withdrawn_news(&contract, previous);
}

int CONTRACT_ANSWERS::terminate_contract(const STAFF& person) const { return contracts_.terminate_contract(person); }

void CONTRACT_ANSWERS::set_squad_status(const STAFF& person, int status) const
{
    if (STAFF_CONTRACT* contract = at_own_club(person)) contract->set_squad_status(status);
}

std::int32_t CONTRACT_ANSWERS::get_asking_price(const CLUB* seller, const CLUB* buyer, const STAFF& person) const
{
    return contracts_.get_asking_price(seller, buyer, person);
}

std::int32_t CONTRACT_ANSWERS::get_club_valuation(const CLUB* seller, const CLUB* buyer, const STAFF& person,
                                                  std::uint16_t* reason, int length_flag, int youth_flag) const
{
    return contracts_.get_club_valuation(seller, buyer, person, reason, length_flag, youth_flag);
}

int CONTRACT_ANSWERS::valuation_buyer_key(const CLUB& seller, const CLUB& buyer) const
{
    return CONTRACT_MANAGER::valuation_buyer_key(seller, buyer);
}

void CONTRACT_ANSWERS::sign_loan_contract(const STAFF_CONTRACT& loan) const { contracts_.sign_loan_contract(loan); }

void CONTRACT_ANSWERS::end_loan_contract(const STAFF& person) const { contracts_.end_loan_contract(person); }

void CONTRACT_ANSWERS::switch_team_if_reserve(const CLUB& club, const STAFF& person) const
{
    // The manager needs a person it can change, so the record is fetched from the staff table by
    // id instead of casting away const. An id that is not in the table makes the call do nothing.
    STAFF* who = contract_detail::db().staff.get(person.id);
    if (who) contracts_.switch_team_if_reserve(const_cast<CLUB*>(&club), *who);
}

void CONTRACT_ANSWERS::switch_team_if_first(const CLUB& club, const STAFF& person) const
{
    STAFF* who = contract_detail::db().staff.get(person.id);
    if (who) contracts_.switch_team_if_first_team(const_cast<CLUB*>(&club), *who);
}

void CONTRACT_ANSWERS::add_contract_offer(const STAFF_CONTRACT& terms, std::int32_t offer_slot, std::int32_t transfer_id,
                                          int job, int /*flag*/, int add_decision, int accepted) const
{
    // The unnamed flag is dropped here, so the manager receives add_decision straight after the
    // job, then accepted. Keep that order, as both are plain ints and a swap would still compile.
    contracts_.add_contract_offer(terms, offer_slot, transfer_id, job, add_decision, accepted);
}

void CONTRACT_ANSWERS::remove_contract_offer(std::int32_t person, std::int32_t club) const
{
    contracts_.remove_contract_offer(person, club);
}

void CONTRACT_ANSWERS::remove_transfer_contract_offer(std::int32_t person, std::int32_t offer_slot) const
{
    contracts_.remove_transfer_contract_offer(person, offer_slot);
}

void CONTRACT_ANSWERS::remove_all_contract_offers(std::int32_t person) const { contracts_.remove_all_contract_offers(person); }

int CONTRACT_ANSWERS::mark_transfer_agreed(std::int32_t offer_slot, std::int32_t club, std::int32_t person) const
{
    return contracts_.mark_transfer_agreed(offer_slot, club, person);
}

// A result of 1 does not prove that an offer was filed. With out set, the terms are only copied
// there; otherwise kind 2 files, and kind 1 files only when an existing contract with the club
// runs far enough ahead. Even with out set, the manager clears the person's linked-person slots,
// so this is not a pure query. A person missing from the staff table gives 0, the same as no
// offer.
int CONTRACT_ANSWERS::offer_ai_contract(const STAFF& person, const CLUB* club, STAFF_CONTRACT* out, std::int32_t offer_slot,
                                        double factor, int kind) const
{
    STAFF* who = contract_detail::db().staff.get(person.id);
    return who ? contracts_.offer_ai_contract(*who, club, out, offer_slot, factor, kind) : 0;
}

int CONTRACT_ANSWERS::restore_declined_offers(std::int32_t person) const { return contracts_.restore_declined_offers(person); }

void CONTRACT_ANSWERS::remove_declined_offers(std::int32_t person) const { contracts_.remove_declined_offers(person); }

std::int32_t CONTRACT_ANSWERS::find_accepted_contract_offer(std::int32_t person) const
{
    const CONTRACT_OFFER* offer = contracts_.find_accepted_contract_offer(person);
    // Gives the id of the club whose offer was accepted, not an id of the offer, or -1 if there is
    // none.
    return offer ? std::int32_t{offer->terms.club} : -1;
}

void CONTRACT_ANSWERS::end_loan_tomorrow(std::int32_t person, std::int32_t club) const { contracts_.end_loan_tomorrow(person, club); }

// Both outputs are optional and stay untouched when no offer is found. The terms are copied out,
// so changing them does not alter the filed offer.
bool CONTRACT_ANSWERS::find_contract_offer(std::int32_t person, std::int32_t club, STAFF_CONTRACT* terms, int* job) const
{
    const CONTRACT_OFFER* offer = contracts_.find_contract_offer(person, club);
    if (!offer) return false;
    if (terms) *terms = offer->terms;
    if (job) *job = offer->job;
    return true;
}

int CONTRACT_ANSWERS::sign_staff_contract(const STAFF_CONTRACT& terms, int job) const { return contracts_.sign_staff_contract(terms, job); }

int CONTRACT_ANSWERS::contract_offer_state(std::int32_t club, std::int32_t person) const
{
    // The manager takes the person first and this method the club first. Both are 32-bit ids, so
    // the compiler would not catch a swap.
    const CONTRACT_OFFER* offer = contracts_.find_contract_offer(person, club);
    return offer ? int{offer->state} : -1;
}

void CONTRACT_ANSWERS::offer_ai_contract(std::int32_t person, double factor, int kind) const
{
    // The null club makes the manager use the club of the person's main contract, so nothing is
    // offered to someone without one. With no out, the terms are filed or dropped according to
    // kind. The -1 means no transfer offer, which leaves the floor for a minimum release fee at
    // 50000. The manager's result is discarded, so the caller cannot see a refusal.
    if (STAFF* who = contract_detail::db().staff.get(person)) contracts_.offer_ai_contract(*who, nullptr, nullptr, -1, factor, kind);
}

void CONTRACT_ANSWERS::trigger_relegation_clauses(const CLUB& club, const CLUB_COMP* division) const
{
    contracts_.trigger_relegation_clauses(club, division);
}

void CONTRACT_ANSWERS::trigger_non_promotion_clauses(const CLUB& club, const CLUB_COMP* division) const
{
    contracts_.trigger_non_promotion_clauses(club, division);
}

void CONTRACT_ANSWERS::reset_move_clauses(const CLUB& club, int numbers_needed) const
{
    // The manager knows this operation as reset_league_clauses; search for that name to follow the
    // call.
    contracts_.reset_league_clauses(club, numbers_needed);
}
