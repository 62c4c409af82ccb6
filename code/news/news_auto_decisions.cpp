// The automatic decisions of open required responses, taken for a manager on holiday or one who leaves his
// job or the game.
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_responses.h"
#include "code/news/news_store.h"
#include "code/services/human_managers.h"
#include "code/services/media.h"
#include "code/services/news_decisions.h"
#include "code/services/service_slot.h"

namespace {

// Writes the answer into the manager's stored item and into the item at hand.
void set(NEWS_ITEM& item, const STAFF& manager, int field, std::int32_t value)
{
    // If there is no news store or it does not take the change, the field is set directly on the
    // item at hand, so code that goes on reading that item still sees the answer.
    NEWS* news = get_news();
    if (!news || !news->set_item_field(&manager, item.item_id, field, value, &item)) item.set_field(field, value);
}

// The personal attribute that follows determination in a person's record.
int attribute_after_determination(const STAFF& person)
{
    // The stored byte is signed, so the callers put a floor under what they compute from it.
    const std::int8_t value = person.personal_89[0];
    return value;
}

// Answers with 1 for yes and 2 for no in field 1. Yes is possible only for a manager on holiday
// who either has no club or has holiday setting 1 switched on; in every other case the offer is
// turned down.
void decide_job_offer(NEWS_ITEM& item, const STAFF& manager)
{
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    const DATABASE_TABLES& tables = database_tables();
    const CLUB* own = tables.clubs.get(manager.club);
    if (humans.is_on_holiday(manager) && (!own || humans.get_holiday_setting(1, manager) != 0)) {
        const CLUB* offering = tables.clubs.get(item.fields[0]);
        // An offering club that cannot be found counts as reputation 0, so a manager whose own
        // club has any positive reputation refuses it.
        const int offering_reputation = offering ? offering->reputation : 0;
        // Only a strictly higher reputation of his own club leads to a refusal: 6000 against 5999
        // refuses, 6000 against 6000 accepts. A manager without a club always accepts.
        if (own && own->reputation > offering_reputation) {
            set(item, manager, 1, 2);
        } else {
            set(item, manager, 1, 1);
            service<JOB_RESPONSE_CALLS>().appoint_manager(item.fields[0], manager);
        }
        return;
    }
    set(item, manager, 1, 2);
}

// Field 8 receives the decision, 1 agreed or 0 refused, and field 7 is set to 1 on every path. If
// the player is gone or has no contract, no decision is written, but field 7 is still set.
void decide_transfer_request(NEWS_ITEM& item, const STAFF& manager, const CLUB* club)
{
    const CONTRACT_RESPONSE_CALLS& contracts = service<CONTRACT_RESPONSE_CALLS>();
    const STAFF* player = database_tables().staff.get(item.fields[2]);
    if (player && player->player != no_link && contracts.has_contract(*player)) {
        const double valuation = contracts.get_club_valuation(*player);
        const double value = contracts.get_player_value(*player);
        // The request is granted when one and a half times the player's value exceeds the club's
        // valuation. With a value of 1,000,000, a valuation of 1,400,000 is granted and one of
        // 1,500,000 refused.
        if (value * 1.5 > valuation) {
            set(item, manager, 8, 1);
            contracts.list_for_transfer(*player);
            contracts.adjust_player_morale(*player, 12);
            contracts.count_interested_clubs(*player, 1);
            contracts.add_transfer_request_news(*player, club);
        } else {
            set(item, manager, 8, 0);
            // A refused request lowers his contentment: the change is a fall, never a gain.
            const int mood =
                std::clamp(contracts.get_mood(*player) - std::max(0, attribute_after_determination(*player) * 5 + 56), -100, 100);
            // An attribute of 10 gives a fall of 10 * 5 + 56 = 106, so a mood of 50 becomes -56.
            // With 20 the fall is 156, and the result of -106 is held at -100.
            contracts.set_mood(*player, mood);
            // The same step of 12 that an agreed request adds.
            contracts.adjust_player_morale(*player, -12);
            // A low mood and a low attribute would make the bound negative; no chance is below none.
            const int bound = std::max(0, mood + attribute_after_determination(manager) * 20 + 200);
            // The wider the first draw, the less often it falls below the second, so a better mood
            // and a higher attribute of the manager make grievances rarer. With a mood of -56 and
            // an attribute of 10 the bound is -56 + 200 + 200 = 344, against 50.
            if (random_number(bound) < random_number(50)) contracts.add_grievances(*player, 0x10000);
        }
    }
    set(item, manager, 7, 1);
}

// The offer is accepted unless the given club wants to keep the player from this bidder. If the
// slot holds no offer, nothing happens.
void decide_loan(std::int32_t slot, std::int32_t club)
{
    const TRANSFER_RESPONSE_CALLS& transfers = service<TRANSFER_RESPONSE_CALLS>();
    NEWS_OFFER_VIEW offer;
    if (!transfers.get_offer(slot, &offer)) return;
    if (!transfers.wants_to_keep_player(club, offer.player, offer.bidding_club)) {
        transfers.accept_offer(slot);
    } else {
        transfers.reject_offer(slot);
    }
}

void decide_national_squad_request(NEWS_ITEM& item, const STAFF& manager)
{
    const NATIONAL_RESPONSE_CALLS& national = service<NATIONAL_RESPONSE_CALLS>();
    const CLUB* side = database_tables().clubs.get(item.fields[0]);
    std::uint8_t last_flags = 0;
    // Without the side or its match no squad is picked and field 2 stays unset, so the request is
    // not marked as answered.
    if (!side || !national.find_side_match(item.fields[0], item.fields[6], item.fields[7], &last_flags)) {
        REPORT_ERROR();
        return;
    }
    const std::int32_t nation = side->nation;
    // The squad of kind 0 is picked for any side that is not a youth team. For a youth team it is
    // picked only when the match lookup sets one of the two lowest flag bits.
    if ((last_flags & 3) != 0 || !is_national_youth_team(side)) {
        if (!national.is_squad_picked(nation, 0)) national.pick_squad(nation, 0, item.fields[0]);
    }
    const int kind = national.get_squad_kind(item.fields[0], item.fields[1]);
    // Kind 0 was dealt with above, so only another kind needs picking here. In both places a squad
    // already picked is left as it is.
    if (kind != 0 && !national.is_squad_picked(nation, kind)) national.pick_squad(nation, kind, item.fields[0]);
    set(item, manager, 2, 1);
}

// Chooses the decision by item type. Some cases write the answer into the item here, others only
// call the service that acts on it, so a new case must settle which of the two it needs. The club
// is used for the transfer request alone and may be null.
void decide_for_club(NEWS_ITEM& item, const STAFF& manager, const CLUB* club)
{
    const TRANSFER_RESPONSE_CALLS& transfers = service<TRANSFER_RESPONSE_CALLS>();
    const CONTRACT_RESPONSE_CALLS& contracts = service<CONTRACT_RESPONSE_CALLS>();
    const COMP_RESPONSE_CALLS& comps = service<COMP_RESPONSE_CALLS>();
    switch (item.type_id) {
    case 6: service<FRIENDLY_RESPONSE_CALLS>().answer_friendly_request(item.fields[2], item.fields[3], item.fields[4]); break;
    case 9: {
        // The service takes the decision, and its reply is stored as the answer unchanged.
        const std::int32_t reply = service<FRIENDLY_RESPONSE_CALLS>().answer_tournament_invitation(
            item.fields[2], item.fields[5], item.fields[6], item.fields[1]);
        set(item, manager, 3, reply);
        break;
    }
    case 22: set(item, manager, 0, 1); break;
    case 24:
        comps.assign_division_squad_numbers(item.fields[0]);
        set(item, manager, 1, 1);
        break;
    case 25:
        comps.register_european_squad(item.fields[0], item.fields[2]);
        set(item, manager, 3, 1);
        set(item, manager, 6, -1);
        break;
    case 40: set(item, manager, 0, 3); break;
    case 3007: decide_transfer_request(item, manager, club); break;
    case 3009: {
        if (const STAFF* person = database_tables().staff.get(item.fields[2])) {
            // The squad status changes only for a person under contract, but the item is closed
            // below even when he cannot be found.
            if (contracts.has_contract(*person)) contracts.set_squad_status(*person, 3);
        }
        set(item, manager, 6, 1);
        set(item, manager, 9, -1);
        break;
    }
    case 3000:
        // Field 8 other than -1 leaves the contract decision to the player. Otherwise a 5 in field
        // 10 asks for a squad number, and only what is left over leads to a new contract offer.
        if (item.fields[8] != -1) {
            transfers.player_decides_contract(item.fields[4], item.fields[0], item.fields[8]);
        } else if (item.fields[10] == 5) {
            contracts.assign_squad_number(item.fields[4]);
            set(item, manager, 11, 1);
        } else {
            contracts.offer_ai_contract(item.fields[0], 1.05, 2);
        }
        break;
    case 4000: {
        NEWS_OFFER_VIEW offer;
        if (!transfers.get_offer(item.fields[6], &offer)) break;
        // Type 1 goes the loan way, which asks whether the player's present club wants to keep
        // him; an unknown player gives -1 for the club. Other types are decided as a sale.
        if (offer.type == 1) {
            const STAFF* player = database_tables().staff.get(offer.player);
            decide_loan(item.fields[6], player ? static_cast<std::int32_t>(player->club) : -1);
        } else {
            transfers.decide_offer_as_seller(item.fields[6]);
        }
        break;
    }
    // The club to ask is named in the item, so unlike case 4000 the offer need not be read first.
    case 4021: decide_loan(item.fields[6], item.fields[5]); break;
    case 4002: transfers.decide_offer_as_buyer(item.fields[6]); break;
    case 4012:
        // The contract put to him answers the permission: the item notes it (1 a contract has been offered), so
        // a later walk of his news does not offer it again.
        if (transfers.player_decides_contract(item.fields[5], item.fields[0], item.fields[7])) set(item, manager, 9, 1);
        break;
    case 4004: transfers.set_round_counter(item.fields[7], 3); break;
    case 4005:
        // A deal that cannot be confirmed is declined, so the confirmation is settled either way.
        if (transfers.can_confirm_deal(item.fields[6], item.fields[16])) {
            transfers.confirm_deal(item.fields[6], item.fields[16]);
        } else {
            transfers.decline_confirmation(item.fields[6], item.fields[16]);
        }
        break;
    case 4011: {
        set(item, manager, 7, 1);
        set(item, manager, 8, 0);
        NEWS_OFFER_VIEW offer;
        if (transfers.get_offer(item.fields[9], &offer)) {
            // The item's fields are already set, so it counts as answered even if the offer has
            // gone. State 17 is withdrawn and any other state refused, both with 6 as the second
            // argument.
            if (offer.state == 17) {
                transfers.withdraw_offer(item.fields[9], 6);
            } else {
                transfers.refuse_offer(item.fields[9], 6);
            }
        }
        break;
    }
    case 4020: transfers.withdraw_offer(item.fields[11], 0); break;
    case 4032: transfers.decide_loan_as_buyer(item.fields[6]); break;
    case 3024:
    case 3033:
    case 3037:
    case 3039:
    case 3046:
    case 3048:
    case 4028: {
        // The press question: the computer's answer for him, carried out once.
        const PRESS_ANSWER_CALLS& press = service<PRESS_ANSWER_CALLS>();
        press.answer_press_item(item, manager, press.computer_answer(item, manager));
        break;
    }
    default: break;  // every other open question stays open
    }
}

}  // namespace

// Acts only on an item that still requires a response from this manager, so one that no longer
// does is left alone. A missing manager is reported as an error.
void NEWS_ITEM::auto_respond(const STAFF* manager, const CLUB* club)
{
    if (!manager) {
        REPORT_ERROR();
        return;
    }
    char caption[news_caption_size];
    NEWS_RESPONSE_OPENER opener = nullptr;
    // Only the returned status matters here; the caption and the opener are required by the call
    // and then dropped.
    if (get_response(manager, caption, sizeof caption, &opener) != news_response_required) return;
    const bool national_side = club && is_national_team(club);
    // The job offer is tested before the kind of side, so it is decided alike for managers of
    // clubs, of national sides and of none.
    if (type_id == 6004) {
        decide_job_offer(*this, *manager);
    } else if (national_side) {
        // For a national side only types 30 and 34 are decided. Other types stay open and never
        // reach the club decisions.
        if (type_id == 30) decide_national_squad_request(*this, *manager);
        if (type_id == 34) {
            service<NATIONAL_RESPONSE_CALLS>().call_up_replacement(fields[11], fields[10], fields[9], fields[0]);
            set(*this, *manager, 7, 1);
        }
    } else {
        // Also taken when club is null, since a missing club does not count as a national side.
        decide_for_club(*this, *manager, club);
    }
}

// Passes on the item's own status and discards the caption and the opener, for callers that only
// need to know whether an answer is due.
int NEWS_RESPONSES::get_response(const NEWS_ITEM& item, const STAFF& manager) const
{
    char caption[news_caption_size];
    NEWS_RESPONSE_OPENER opener = nullptr;
    return item.get_response(&manager, caption, sizeof caption, &opener);
}

// The manager comes as a reference, so the item's error path for a missing manager is not meant to
// be reached from here; club may still be null.
void NEWS_RESPONSES::auto_respond(NEWS_ITEM& item, const STAFF& manager, const CLUB* club) const
{
    item.auto_respond(&manager, club);
}
