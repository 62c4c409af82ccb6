// The clubs' answers to an offer: rejection, withdrawal, cancellation and agreement, and a computer selling
// club's answer to a bid with its counter-proposals and refusal reasons.
#include <algorithm>
#include <memory>
#include <vector>

#include "base/langlib.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_news.h"

namespace {

const STAFF* person_of(std::int32_t id) { return database_tables().staff.get(id); }
const CLUB* club_record(std::int32_t id) { return database_tables().clubs.get(id); }

// Run by an active human manager (first team).
bool human_run(std::int32_t club)
{
    const CLUB* record = club_record(club);
    return record && service<MANAGER_SERVICES>().is_human_managed_club(*record, 0, 1, nullptr, 0);
}

const PLAYER* player_record(const STAFF* person) { return person ? database_tables().players.get(person->player) : nullptr; }

}  // namespace

// ---- the common steps of closing an offer ----

namespace {

// The buyer loses interest in the player (his place for him goes, the follow-up of a lost interest).
void drop_from_buyer(SHORTLIST_MANAGER* shortlists, const TRANSFER_OFFER& offer)
{
    if (!shortlists) return;
    const int staff = offer.job != 11;
    // The flag that picks the kind of place to search comes from the job in the offer, while the
    // removal goes by the kind of the place found.
    const SHORTLIST_ENTRY* place = shortlists->find_entry(offer.buying_club, offer.player, staff, 0);
    if (place) shortlists->remove_player(offer.player, offer.buying_club, 1, place->kind != 11);
}

// The contract offers of the deal: the player's from the buyer and the part-exchange players' tied to it.
void drop_contract_offers(TRANSFER_OFFER& offer)
{
    // Clears the terms noted in the deal along with the contract offers, so the deal no longer
    // points to terms that are gone. The main player's contract offer is named by the buying club,
    // those of the exchanged players by the index of this deal.
    const CONTRACT_OFFER_CALLS& contracts = service<CONTRACT_OFFER_CALLS>();
    contracts.remove_contract_offer(offer.player, offer.buying_club);
    offer.player_terms = 0;
    if (offer.part_exchange)
        for (PART_EXCHANGE_ENTRY& entry : *offer.part_exchange) {
            contracts.remove_transfer_contract_offer(entry.person, offer.index);
            entry.terms = 0;
        }
}

// A computer seller forgets the buyer's players it was offered.
void drop_exchange_players(SHORTLIST_MANAGER* shortlists, const TRANSFER_OFFER& offer)
{
    const std::int32_t seller = transfer_selling_club(offer.player);
    if (!shortlists || !offer.part_exchange || seller == -1 || human_run(seller)) return;
    for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange)
        if (shortlists->find_entry(offer.buying_club, entry.person, 0, 0)) shortlists->remove_player(entry.person, offer.buying_club, 1, 0);
}

}  // namespace

void TRANSFER_MANAGER::close_tied_contract_offers(const TRANSFER_OFFER& offer)
{
    // Goes by the deal's index for all its players and leaves the terms noted in the offer as they
    // are; drop_contract_offers resets those.
    const CONTRACT_OFFER_CALLS& contracts = service<CONTRACT_OFFER_CALLS>();
    contracts.remove_transfer_contract_offer(offer.player, offer.index);
    if (offer.part_exchange)
        for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange) contracts.remove_transfer_contract_offer(entry.person, offer.index);
}

void TRANSFER_MANAGER::release_offer_places(const TRANSFER_OFFER& offer)
{
    // Undoes the links between shortlist places and this deal on both sides: the buyer's place for
    // the player and the seller's places for the exchanged players, which accept_offer had tied to
    // the slot.
    if (!shortlist_) return;
    shortlist_->clear_offer(offer.buying_club, offer.player);
    const std::int32_t seller = transfer_selling_club(offer.player);
    if (offer.part_exchange && seller != -1)
        for (const PART_EXCHANGE_ENTRY& entry : *offer.part_exchange) shortlist_->clear_offer(seller, entry.person);
}

void TRANSFER_MANAGER::check_involvement(const TRANSFER_OFFER& offer)
{
    // Call this after the new state is set, because an offer that is still open makes it return at
    // once. The flag stays while get_player_offers still counts another offer for the player.
    if (!offer.is_closed() || get_player_offers(offer.player, nullptr, 0) > 0) return;
    if (offer.player >= 0 && static_cast<std::size_t>(offer.player) < staff_info_.size())
        staff_info_[static_cast<std::size_t>(offer.player)].flags &= static_cast<std::uint8_t>(~staff_involved);
}

void TRANSFER_MANAGER::reject_offer(std::int32_t slot, int make_public, std::int16_t reason)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    // The slot number and the index kept in the offer must agree; a mismatch is reported and
    // nothing is changed.
    if (!offer || offer->index != slot) {
        REPORT_ERROR();
        return;
    }
    if (make_public) offer->made_public = 1;
    // The state must be tested before it is overwritten, as 19 is the only sign here that a future
    // transfer has to be taken out.
    if (offer->state == 19) remove_future_transfer(*offer);
    offer->state = 2;
    release_offer_places(*offer);
    close_tied_contract_offers(*offer);
    post_offer_refused_news(*offer, reason);
    // The second argument is a number of days, as in cancel_offer, so a refused offer comes up
    // again after 25 and a withdrawn one after 10.
    schedule_decision(*offer, 25, 0);
    check_involvement(*offer);
    drop_from_buyer(shortlist_.get(), *offer);
    drop_contract_offers(*offer);
    drop_exchange_players(shortlist_.get(), *offer);
}

void TRANSFER_MANAGER::withdraw_offer(std::int32_t slot, int make_public, std::int16_t reason)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!offer || offer->index != slot) {
        REPORT_ERROR();
        return;
    }
    if (make_public) offer->made_public = 1;
    if (offer->state == 19) remove_future_transfer(*offer);
    // This also reads the old state and so has to come before the assignment below. A deal at 19
    // passes both tests: its future transfer is removed and the player's declined offers are
    // restored.
    if (offer->state > 10) service<CONTRACT_OFFER_CALLS>().restore_declined_offers(offer->player);
    offer->state = 3;
    close_tied_contract_offers(*offer);
    release_offer_places(*offer);
    schedule_decision(*offer, 10, 0);
    check_involvement(*offer);
    drop_from_buyer(shortlist_.get(), *offer);
    post_offer_refused_news(*offer, reason);
    drop_contract_offers(*offer);
    drop_exchange_players(shortlist_.get(), *offer);
}

void TRANSFER_MANAGER::cancel_offer(std::int32_t slot, std::int32_t club, std::int16_t reason, int remove_future, int days)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!offer || offer->index != slot) {
        REPORT_ERROR();
        return;
    }
    // For a deal already arranged, the flag is taken from the main player and from every exchanged
    // one, since each of them was due to move. This has to happen before the state becomes 16.
    if (offer->state == 19) {
        const auto clear_arranged = [this](std::int32_t person) {
            if (person >= 0 && static_cast<std::size_t>(person) < staff_info_.size())
                staff_info_[static_cast<std::size_t>(person)].flags &= static_cast<std::uint8_t>(~staff_move_arranged);
        };
        clear_arranged(offer->player);
        if (offer->part_exchange)
            for (const PART_EXCHANGE_ENTRY& entry : *offer->part_exchange) clear_arranged(entry.person);
        // A caller passing 0 keeps the future transfer in place and has to deal with it itself.
        if (remove_future) remove_future_transfer(*offer);
    }
    offer->state = 16;
    close_tied_contract_offers(*offer);
    release_offer_places(*offer);
    post_transfer_cancelled_news(*offer, club, reason);
    schedule_decision(*offer, days, 0);
    check_involvement(*offer);
    if (shortlist_) {
        const SHORTLIST_ENTRY* place = shortlist_->find_entry(offer->buying_club, offer->player, offer->job != 11, 0);
        if (place) shortlist_->remove_player(offer->player, offer->buying_club, 1, place->kind != 11);
    }
    drop_contract_offers(*offer);
}

// Acceptance by the club is not the end: the player may refuse the buyer, exchanged players may
// drop out, and the offer can be closed again by the time this returns. Callers must check its
// state before going on.
void TRANSFER_MANAGER::accept_offer(std::int32_t slot, int make_public)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!offer || offer->index != slot) {
        REPORT_ERROR();
        return;
    }
    offer->round = 0;
    if (make_public) {
        offer->made_public = 1;
        // Other clubs are alerted only when the acceptance is made public; the player's list of
        // offers is passed along with the buyer.
        if (shortlist_) shortlist_->alert_interested_clubs(offer->player, offer->buying_club, offer->player_offers.get());
    }
    offer->state = 5;
    post_offer_accepted_news(*offer);
    const STAFF* person = person_of(offer->player);
    const CLUB* buyer = club_record(offer->buying_club);
    if (offer->job == 11 && person && buyer && shortlist_) {
        // A human buyer is given status 1 without a lookup; for a computer buyer the shortlist
        // supplies the status it has in mind for the player.
        const int status = human_run(offer->buying_club) ? 1 : shortlist_->get_squad_status(offer->player, offer->buying_club, nullptr);
        std::int32_t why = 0;
        // A rating below 0.75 ends the deal here: 0.74 refuses, 0.75 goes on. The reason written
        // to why goes into the news, and the places and flags are released as for any other
        // ending.
        if (shortlist_->rate_player_for_club(*person, *buyer, 0, 0, status, &why) < 0.75) {
            post_move_refused_news(*offer, why);
            offer->state = 15;
            offer->round = 3;
            release_offer_places(*offer);
            schedule_decision(*offer, 10, 0);
            check_involvement(*offer);
            drop_from_buyer(shortlist_.get(), *offer);
            return;
        }
    }
    const STAFF_CONTRACT* contract = person ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) : nullptr;
    // A club that has the player only on trial does not count as seller, so the checks of the
    // exchanged players and the seller's news are skipped.
    const CLUB* seller = contract && contract->get_type() != contract_trial ? club_record(contract->club) : nullptr;
    if (offer->part_exchange && seller && buyer) {
        const bool seller_human = human_run(seller->id);
        const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
        // The index moves on only when an entry is kept, because erasing one brings the next to
        // the same position. The list is tested again on each pass since answer_bid may have
        // worked on the offer in between.
        for (std::size_t i = 0; offer->part_exchange && i < offer->part_exchange->size();) {
            PART_EXCHANGE_ENTRY& entry = (*offer->part_exchange)[i];
            const STAFF* swapped = person_of(entry.person);
            if (!swapped) {
                ++i;
                continue;
            }
            if (seller_human) entry.squad_status = 2;
            STAFF_CONTRACT wanted;
            wanted.set_to_desired_contract(*swapped, seller, -1, entry.squad_status, 11, nullptr, nullptr);
            const double budget = static_cast<double>(finance.get_transfer_budget(*seller, swapped, entry.squad_status));
            // The player stays in the deal if the wage he wants is at most one and a half times
            // the budget figure: a figure of 10,000 allows a wage of 15,000 but not 15,001.
            if (1.5 * budget >= wanted.wage) {
                ++i;
                continue;
            }
            // His recorded value is the fallback; the service may replace it with his value at the
            // buying club.
            std::int32_t value = swapped->value;
            service<CONTRACT_VALUE_SERVICES>().get_player_value(*swapped, *buyer, &value);
            // The player who drops out is replaced by cash. With a fee of 1,000,000 and a value of
            // 400,000 the buyer now owes 1,400,000; the sum is made in 64 bits so that the clamp
            // works on the true figure.
            const std::int64_t fee = std::clamp<std::int64_t>(std::int64_t{value} + offer->fee, 0, INT32_MAX);
            // News and count come before the erase, because entry refers into the list and is no
            // longer valid once its element has gone.
            post_swap_refused_news(*offer, entry.person, static_cast<std::int32_t>(fee));
            change_part_exchange_count(entry.person, -1);
            offer->part_exchange->erase(offer->part_exchange->begin() + static_cast<std::ptrdiff_t>(i));
            offer->fee = static_cast<std::int32_t>(fee);
            if (!seller_human) {
                // A computer seller judges the changed deal again. In this mode answer_bid either
                // leaves the offer standing or closes it, and it neither accepts nor makes a
                // counter-proposal, so it cannot lead back into this method.
                answer_bid(slot, 1);
                if (offer->is_closed()) {
                    if (offer->part_exchange && offer->part_exchange->empty()) offer->part_exchange.reset();
                    return;
                }
            }
        }
    }
    // An emptied list is released so that a deal without exchanged players is again one with a
    // null pointer, which is what the tests on part_exchange look for.
    if (offer->part_exchange && offer->part_exchange->empty()) offer->part_exchange.reset();
    schedule_decision(*offer, 0, 1);
    if (transfer_news::has_human(offer->buying_club) || (seller && transfer_news::has_human(seller->id))) {
        post_contract_talks_news(*offer);
        // A manager who cannot answer has offered his contract as the news reached him, or withdrawn.
        if (offer->is_closed()) return;
    }
    // Ties the computer seller's places for the exchanged players to this slot. It comes last so
    // that an offer closed during the news leaves no such link behind.
    if (offer->part_exchange && seller && !human_run(seller->id) && shortlist_)
        for (const PART_EXCHANGE_ENTRY& entry : *offer->part_exchange)
            if (SHORTLIST_ENTRY* place = shortlist_->edit_entry(seller->id, entry.person, 0, 0)) place->offer = slot;
}

// ---- the selling club's answer ----

std::int16_t TRANSFER_MANAGER::bid_rejection_reason(std::int32_t total, std::int32_t value, std::int16_t reason, int reconsider)
{
    // Two limits turn the reason into 10, and both need a gap in money as well as in proportion. A
    // bid of 2,500,000 for a value of 5,000,000 is below 55 percent and 2,500,000 short, so it
    // gets 10; 1,000,000 for 3,000,000 is exactly 2,000,000 short and keeps its reason. The
    // tenth-of-value limit is skipped on a second look.
    const double t = total;
    const double u = value;
    if ((t < 0.55 * u && u - t > 2000000) || (!reconsider && t < 0.1 * u && u - t > 100000)) return 10;
    return reason;
}

// The plain proposal, asking the valuation with no extra clause. Its weight of 50 is the lowest
// given, so it is the best one only when there is no prospect proposal.
std::unique_ptr<TRANSFER_OFFER> TRANSFER_MANAGER::make_valuation_proposal(std::int32_t buyer, std::int32_t person, int* weight,
                                                                          std::int32_t valuation)
{
    auto proposal = std::make_unique<TRANSFER_OFFER>();
    const CLUB* club = club_record(buyer);
    if (!club || !service<FINANCE_SERVICES>().has_club_finance(*club)) REPORT_ERROR();
    proposal->init_transfer_offer(person_of(person), club, valuation);
    *weight = 50;
    return proposal;
}

// Offers a lower fee in return for one later payment. It returns null, with the weight untouched,
// when the player, the buyer or the clauses do not suit.
std::unique_ptr<TRANSFER_OFFER> TRANSFER_MANAGER::make_prospect_proposal(std::int32_t buyer, std::int32_t person, int* weight,
                                                                         std::int32_t valuation)
{
    const STAFF* staff = person_of(person);
    const PLAYER* player = player_record(staff);
    const CLUB* buying = club_record(buyer);
    const CLUB* seller = club_record(transfer_selling_club(person));
    if (!staff || !player || !buying) return nullptr;
    const int b = buying->reputation;
    const int s = seller ? seller->reputation : 0;
    // The division brings the player's reputation to the scale of the clubs' so that the two can
    // be subtracted: 7,500 becomes 15.
    const int p = player->current_reputation / 500;
    // The buyer must stand at least 4 above the seller, the player must have at least 25 points
    // left to grow, and he may be 30 at most. Without a selling club the seller counts as 0.
    if (b - s <= 3 || player->potential_ability - player->current_ability < 25 || get_age_at_date(staff, game_state().today) > 30)
        return nullptr;
    auto proposal = std::make_unique<TRANSFER_OFFER>();
    proposal->init_transfer_offer(staff, buying, valuation);
    // Read only after the proposal is set up, since both parts derive from that fee. From
    // 1,000,000 the cut fee is 800,000 and the appearance money 300,000, so the seller ends above
    // the full price if the target is met.
    const std::int32_t fee = proposal->fee;
    const auto cut = static_cast<std::int32_t>(fee * 0.8);
    const auto appearance_fee = static_cast<std::int32_t>(fee * 0.3);
    const NATION* nation = database_tables().nations.get(staff->nation);
    // The first clause that fits wins, so the order matters. A buyer at 14 and a player at 17 lead
    // to the sell-on share even if he has no caps; a buyer at 15 and a player at 11 reach the
    // first-team clause only if the caps clause did not fit.
    if (b < 15 && p - b > 2) {
        proposal->sell_on_percentage = 20;
        *weight = 80;
    } else if (nation && nation->reputation > 5000 && staff->international_caps == 0) {
        proposal->international_appearance_fee = appearance_fee;
        proposal->international_caps = 10;
        *weight = 70;
    } else if (p - b < -3) {
        proposal->first_team_appearance_fee = appearance_fee;
        proposal->first_team_appearances = 20;
        *weight = 60;
    } else {
        return nullptr;
    }
    proposal->fee = cut;
    return proposal;
}

// With reconsider set, a deal already agreed is looked at again: where a first look would accept,
// this one just returns and leaves it standing, and where it would make a counter-proposal, it
// rejects.
void TRANSFER_MANAGER::answer_bid(std::int32_t slot, int reconsider)
{
    TRANSFER_OFFER* offer = get_offer_slot(slot);
    if (!offer || offer->index != slot) {
        REPORT_ERROR();
        return;
    }
    const STAFF* person = person_of(offer->player);
    // Without a player record there is nothing to value, so the offer is put to state 16 and comes
    // up again a day later.
    if (!player_record(person)) {
        offer->state = 16;
        schedule_decision(*offer, 1, 0);
        return;
    }
    if (offer->type == 1) {
        if (!reconsider) reject_offer(slot, 0, 0);
        return;
    }
    if (must_accept_offer(*offer, nullptr, nullptr)) {
        if (!reconsider) accept_offer(slot, 0);
        return;
    }
    const std::int32_t seller_id = transfer_selling_club(offer->player);
    const CLUB* seller = club_record(seller_id);
    const CLUB* buyer = club_record(offer->buying_club);
    if (seller && service<MANAGER_SERVICES>().is_human_managed_club(*seller, 1, 1, nullptr, 0)) {
        const STAFF* manager = person_of(seller->manager);
        const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
        // For a manager on holiday the setting decides first: 1 refuses every bid, any other value
        // but 0 refuses bids that include players. What is left is answered below like a computer
        // club's bid.
        if (manager && humans.is_on_holiday(*manager)) {
            const int setting = humans.get_holiday_setting(0, *manager);
            if ((setting != 0 && offer->part_exchange_size() > 0) || setting == 1) {
                reject_offer(slot, 0, 0);
                return;
            }
        }
    }

    std::uint16_t reason_bits = 0;
    double valuation = service<CONTRACT_PRICE_CALLS>().get_club_valuation(seller, buyer, *person, &reason_bits, 1, 1);
    std::int16_t reason = static_cast<std::int16_t>(reason_bits);
    // On a first look another open bid can set the price. If it is worth more than the club's own
    // valuation, the seller asks for that amount, and the reason is cleared because it belonged to
    // the valuation that was replaced.
    if (!reconsider && offer->player_offers)
        for (const std::int32_t other_slot : *offer->player_offers) {
            const TRANSFER_OFFER* other = get_offer_slot(other_slot);
            if (!other || other_slot == slot || other->is_closed()) continue;
            const std::int32_t cost = other->get_expected_cost(0, 0, 1, 0, 1);
            if (cost > valuation) {
                valuation = cost;
                reason = 0;
            }
        }
    const std::int32_t total = offer->get_total_value(1, 0, 0, 1);
    const std::int32_t expected = offer->get_expected_cost(0, 0, 1, 1, 1);
    const std::int32_t cash = offer->get_expected_cost(0, 1, 1, 1, 1);
    // Until the seller can weigh a player offered to it against its own plan, any player in the bid counts as
    // one it does not want: such a bid is never accepted outright.
    const bool unwanted_player = !reconsider && offer->part_exchange_size() > 0;
    if (valuation < cash) valuation = cash;
    // The valuation is a double and may lie beyond 32 bits; converting it without the limit would
    // be undefined.
    const auto price = static_cast<std::int32_t>(std::min<double>(valuation, INT32_MAX));

    std::vector<std::pair<std::unique_ptr<TRANSFER_OFFER>, int>> proposals;
    int weight = 0;
    // The weight is passed on by reference, so the pair reads it after the call has filled it in,
    // whichever argument is evaluated first.
    proposals.emplace_back(make_valuation_proposal(offer->buying_club, offer->player, &weight, price), weight);
    if (auto prospect = make_prospect_proposal(offer->buying_club, offer->player, &weight, price))
        proposals.emplace_back(std::move(prospect), weight);

    const TRANSFER_OFFER* best = nullptr;
    int best_weight = -1;
    for (const auto& [proposal, proposal_weight] : proposals) {
        if (proposal_weight > best_weight) {
            best = proposal.get();
            best_weight = proposal_weight;
        }
        // A bid wins as soon as it exceeds 85 percent of what any one proposal would bring:
        // against 1,000,000, a bid of 850,001 is accepted and 850,000 is not. A bid with players
        // in it goes on to the tests below instead.
        if (0.85 * proposal->get_expected_cost(0, 0, 1, 1, 1) < expected && !unwanted_player) {
            if (!reconsider) accept_offer(slot, 0);
            return;
        }
    }
    if (!best) {
        REPORT_ERROR();
        reject_offer(slot, 1, reason);
        return;
    }
    const int basis = static_cast<int>(offer->fee_basis & 0x0F);
    // At three quarters of the best proposal or less the bid is too far off to negotiate. If both
    // ways of costing that proposal give 1,000,000, a bid up to 750,000 is rejected and one from
    // there to 850,000 gets the counter-proposal.
    if (0.75 * best->get_expected_cost(0, 0, 0, 0, 1) >= expected || basis == 1 || basis == 2 || reconsider) {
        reject_offer(slot, 1, bid_rejection_reason(total, person->value, reason, reconsider));
        return;
    }
    // Works on a copy because the proposals own the original; the kind of deal is carried over
    // from the buyer's bid.
    TRANSFER_OFFER proposal(*best);
    proposal.deal_kind = offer->deal_kind;
    add_counter_proposal(*offer, proposal, 0);
}

// ---- refusal reasons ----

namespace {

struct REJECTION_REASON {
    std::int16_t code;
    const char* text;
};

// Looked up by exact code, not by testing bits: a value combining two reasons would find no text.
// Code 10 comes from bid_rejection_reason, and 512, 1024 and 8192 also come from the squad status.
constexpr REJECTION_REASON rejection_reasons[] = {
    {0, "None<%s - COMMENT - no reason for rejecting transfer bid>"},
    {10, "The offer is totally unacceptable"},
    {512, "This player is indispensable to the club"},
    {1024, "This player is an important first team player"},
    {2048, "Do not want to sell to a rival club"},
    {4096, "Do not want to sell to a club in the same division"},
    {8192, "This player is a hot prospect for the future"},
};

// Looks at one club's own list only. One club may name the other without being named in return, so
// reason_applies asks in both directions.
bool names_as_rival(const CLUB& club, std::int32_t other)
{
    for (std::size_t at = 0; at < sizeof(club.rivals) / sizeof(club.rivals[0]); ++at)
        if (std::int32_t{club.rivals[at]} == other) return true;
    return false;
}

}  // namespace

// Turns the contract's squad status into a refusal code; no contract or any other status gives 0.
// Statuses 2 and 3 share 1024, so get_reason_squad_status, which works the other way, gives back 2
// for both.
std::int16_t TRANSFER_MANAGER::get_squad_status_reason(const TRANSFER_OFFER& offer) const
{
    const STAFF* person = person_of(offer.player);
    const STAFF_CONTRACT* contract = person ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*person) : nullptr;
    if (!contract) return 0;
    switch (contract->get_squad_status()) {
    case 1: return 512;
    case 2:
    case 3: return 1024;
    case 5: return 8192;
    default: return 0;
    }
}

// Tells whether a reason can be given truthfully for this deal. Codes without a test of their own,
// such as 512 or 10, are accepted as they come.
bool TRANSFER_MANAGER::reason_applies(std::int16_t reason, const TRANSFER_OFFER& offer) const
{
    const STAFF* person = person_of(offer.player);
    const CLUB* seller = club_record(transfer_selling_club(offer.player));
    const CLUB* buyer = club_record(offer.buying_club);
    switch (reason) {
    // The hot-prospect reason holds up to the age of 23; for an unknown person it does not apply.
    case 8192: return person && get_age_at_date(person, game_state().today) < 24;
    // A missing seller lets the reason stand, while a missing buyer rules it out, because there is
    // then no division to compare.
    case 4096: return !seller || (buyer && std::int32_t{seller->division} == std::int32_t{buyer->division});
    case 2048:
        if (!seller || !buyer) return true;
        // Between two human-run clubs the rival reason is accepted without looking further;
        // otherwise a crucial league match or an entry in either club's list of rivals is needed.
        if (human_run(seller->id) && human_run(buyer->id)) return true;
        if (service<COMPETITION_STANDING_SERVICES>().is_crucial_league_match(*seller, *buyer)) return true;
        return names_as_rival(*seller, buyer->id) || names_as_rival(*buyer, seller->id);
    default: return true;
    }
}

void TRANSFER_MANAGER::get_rejection_reason_text(std::int16_t reason, char* text, int size)
{
    // The buffer must hold at least 50 characters. An unknown code writes nothing, so the caller's
    // text keeps what it held before.
    if (!text || size < 50) {
        REPORT_ERROR();
        return;
    }
    for (const REJECTION_REASON& entry : rejection_reasons)
        if (entry.code == reason) {
            // The "no reason" text's translator comment keeps a %s: it is given an empty value.
            format_message(text, static_cast<std::size_t>(size), entry.text, "");
            return;
        }
}

int TRANSFER_MANAGER::get_reason_squad_status(std::int32_t person, std::int16_t reason) const
{
    switch (reason) {
    case 512: return 1;
    case 1024: return 2;
    case 8192: return 5;
    default: break;
    }
    // Other codes say nothing about the squad, so the status in the player's present contract is
    // used, or 0 if he has none.
    const STAFF* staff = person_of(person);
    const STAFF_CONTRACT* contract = staff ? service<CONTRACT_MANAGER_SERVICES>().get_contract(*staff) : nullptr;
    return contract ? contract->get_squad_status() : 0;
}
