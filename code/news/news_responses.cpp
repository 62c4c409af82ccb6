/*
 * Decides whether a news item still asks something of a manager and, if so, how urgently, under
 * which caption and through which screen. get_response hands the item to evaluate, which picks a
 * rule by type number and passes bans, cup draws, contracts and transfers on to functions of their
 * own. The rules compare the item's stored fields with the present state of offers, clubs, dates
 * and competitions, so the same item can be open one day and closed the next. Most rules only
 * read, but a few also write a closing value into the manager's stored copy, which keeps the item
 * closed from then on.
 */
#include "code/news/news_responses.h"

#include <algorithm>
#include <cstring>

#include "base/langlib.h"
#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/database/squad_checks.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/human_managers.h"
#include "code/services/news_decisions.h"
#include "code/services/service_slot.h"

namespace {

// What a type's row of the response table gives: the result, the caption's English format and the screen.
struct RESPONSE {
    // The members are filled by position in the braces of the rules below, so their order matters.
    // Left at their defaults they mean that there is nothing to answer.
    int result = news_response_none;
    const char* caption = nullptr;
    NEWS_RESPONSE_OPENER opener = nullptr;
};

// The common way out of the rules: no result, no caption and no screen.
RESPONSE news_responses_none() { return {}; }

const NEWS_RESPONSE_SCREENS& screens() { return service<NEWS_RESPONSE_SCREENS>(); }

// Writes a field of the manager's stored copy of the item (and of the item itself when it is writable).
void close_stored(const NEWS_ITEM& item, const STAFF& manager, int field, std::int32_t value)
{
    // The null last argument means that no separate copy is updated, just the slot in the
    // manager's ring. If there is no news store, nothing is written and the rule is worked out
    // afresh next time.
    if (NEWS* news = get_news()) news->set_item_field(&manager, item.item_id, field, value, nullptr);
}

bool manages(const STAFF& manager, std::int32_t club)
{
    // Accepts the manager's club or his national side. The test against -1 comes first because a
    // missing club is stored as -1: without it, an item with no club would match a manager who has
    // none.
    const std::int32_t own = manager.club;
    const std::int32_t side = manager.national_side;
    return club != -1 && (own == club || side == club);
}

bool his_club_is(const STAFF& manager, std::int32_t club)
{
    // The narrower test: a national side does not count. It is used where the item concerns the
    // club's own business, such as contracts, squad numbers and registration.
    const std::int32_t own = manager.club;
    return club != -1 && own == club;
}

DATE stored_date(std::int32_t day, std::int32_t year)
{
    // Items keep dates as two plain fields, the day of the year and the year; both are narrowed to
    // 16 bits here.
    DATE date = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), static_cast<std::uint16_t>(year));
    return date;
}

bool get_offer(std::int32_t slot, NEWS_OFFER_VIEW* offer)
{
    // A slot of -1 means no offer and is refused without asking the service. Callers test this
    // result before they read the offer, so it has to stay first in their conditions.
    return slot != -1 && service<TRANSFER_RESPONSE_CALLS>().get_offer(slot, offer);
}

// The contract club of a person, -1 when none.
std::int32_t contract_club_of(std::int32_t person)
{
    const STAFF* staff = database_tables().staff.get(person);
    return staff ? static_cast<std::int32_t>(staff->club) : -1;
}

RESPONSE cup_draw_response(const NEWS_ITEM& item, const STAFF& manager)
{
    // Field 6 is the item's closed mark. The other fields used, 0, 1, 4 and 5, identify the draw
    // for the service.
    const std::int32_t f[7] = {item.fields[0], item.fields[1], item.fields[2], item.fields[3],
                               item.fields[4], item.fields[5], item.fields[6]};
    if (f[6] != 0) return news_responses_none();
    const int state = service<COMP_RESPONSE_CALLS>().cup_draw_state(f[0], f[1], f[4], f[5]);
    // State 2 closes the item for good: field 6 becomes 1 and the test above then ends the rule
    // before the service is asked. State 1 is open, while other states give no response now but
    // leave the item as it is.
    if (state == 2) {
        close_stored(item, manager, 6, 1);
        return news_responses_none();
    }
    if (state != 1) return news_responses_none();
    return {news_response_optional, "View Draw", screens().cup_draw};
}

RESPONSE ban_response(const NEWS_ITEM& item, const STAFF& manager)
{
    // An appeal needs fields 0 and 12 to be zero and a kind other than 0, 1 and 4. These cheap
    // tests come before the ban records, the club's nation and the dates are looked at.
    const std::int32_t kind = item.fields[10];
    if (item.fields[0] != 0 || item.fields[12] != 0 || kind == 0 || kind == 1 || kind == 4) return news_responses_none();
    if (!service<BAN_RESPONSE_CALLS>().ban_records_allow_appeal(manager, item)) return news_responses_none();
    if (!club_is_not_argentine(database_tables().clubs.get(manager.club))) return news_responses_none();
    const DATE today = game_state().today;
    // Open before the date in fields 4 and 5, or on exactly the date in fields 15 and 16. If the
    // first is day 100 and the second day 102 of the same year, day 99 passes, days 100 and 101
    // fail, day 102 passes and day 103 fails.
    if (!(today < stored_date(item.fields[4], item.fields[5]) || today == stored_date(item.fields[15], item.fields[16])))
        return news_responses_none();
    return {news_response_optional, "Appeal", screens().ban_appeal};
}

RESPONSE contract_rejection_response(const NEWS_ITEM& item, const STAFF& manager)
{
    // Field 7 is the offer slot and field 8 the check value noted with it. An offer whose check
    // differs from the noted one does not count as this item's offer.
    const std::int32_t slot = item.fields[7];
    NEWS_OFFER_VIEW offer;
    const std::int32_t f6 = item.fields[6];
    // With field 6 at 3 the answer is required, provided that the offer is in state 7 or 8 and the
    // contract service reports state 3 for this club and person.
    if (f6 == 3 && get_offer(slot, &offer) && offer.check == item.fields[8] && (offer.state == 7 || offer.state == 8) &&
        service<CONTRACT_RESPONSE_CALLS>().contract_offer_state(item.fields[5], item.fields[0]) == 3)
        return {news_response_required, "Negotiate", screens().contract_negotiation};
    // With field 6 at 4 the answer is optional and limited by the round counter: 2 still allows
    // another attempt, 3 does not. Field 9 must be zero and the manager must be at the club in
    // field 5.
    if (f6 == 4 && item.fields[9] == 0 && get_offer(slot, &offer) && offer.check == item.fields[8] &&
        his_club_is(manager, item.fields[5]) && offer.state == 15 && offer.round_counter < 3)
        return {news_response_optional, "Negotiate", screens().contract_negotiation};
    // Reached when neither case holds. Writing -1 over the slot makes get_offer refuse it from
    // then on, so the item cannot open again; when it is already -1 the write is skipped.
    if (slot != -1) close_stored(item, manager, 7, -1);
    return news_responses_none();
}

RESPONSE transfer_response(const NEWS_ITEM& item, const STAFF& manager)
{
    // Shared by the cases below. It has no useful content until get_offer has returned true, so
    // each case that uses it makes that call first.
    NEWS_OFFER_VIEW offer;
    const std::int32_t own = manager.club;
    switch (item.type_id) {
    case 4000:
    case 4021: {
        // Types 4000 and 4021 go to the manager of the club or national side in field 5, and only
        // while the offer is in state 0. Type 4000 is also closed by the values 1, 2, 5 and 17 in
        // field 9.
        if (!get_offer(item.fields[6], &offer) || !manages(manager, item.fields[5]) || offer.check != item.fields[7])
            return news_responses_none();
        if (item.type_id == 4000) {
            const std::int32_t f9 = item.fields[9];
            if (f9 == 1 || f9 == 2 || f9 == 5 || f9 == 17) return news_responses_none();
        }
        if (offer.state != 0) return news_responses_none();
        return {news_response_required, "Respond", item.type_id == 4000 ? screens().bid : screens().loan};
    }
    case 4002:
    case 4032:
        // Two checks must match here: the offer's own, and that of the negotiation in field 9. A
        // negotiation check of -1 is refused separately, since a -1 in field 9 would otherwise
        // match it.
        if (!get_offer(item.fields[6], &offer) || offer.check != item.fields[7] || offer.negotiation_check == -1 ||
            offer.negotiation_check != item.fields[9] || offer.state != 1)
            return news_responses_none();
        return {news_response_required, "Respond", item.type_id == 4002 ? screens().counter_offer : screens().loan_counter};
    case 4012: {
        const std::int32_t f9 = item.fields[9];
        if (f9 == 1 || f9 == 4) return news_responses_none();
        if (!get_offer(item.fields[7], &offer) || offer.check != item.fields[8] || offer.closed || offer.state == 1)
            return news_responses_none();
        // Two clubs may have something to answer. The bidding club may while the offer's flag is 0
        // or its state is 5 or 6; the club that holds the player's contract may while the part
        // exchange flag for the person in field 0 is 0.
        bool open = false;
        if (own != -1 && own == offer.bidding_club) {
            open = offer.flag == 0 || offer.state == 5 || offer.state == 6;
        } else if (own != -1 && own == contract_club_of(offer.player)) {
            // Starts at 1, the closed value, so the case opens only if the call succeeds and the
            // flag is 0 afterwards.
            std::uint8_t flag = 1;
            open = service<TRANSFER_RESPONSE_CALLS>().get_part_exchange_flag(item.fields[7], item.fields[0], &flag) &&
                   flag == 0;
        }
        if (!open) return news_responses_none();
        return {news_response_required, "Offer Contract", screens().transfer_contract_offer};
    }
    case 4004: return contract_rejection_response(item, manager);
    case 4005: {
        const std::int32_t f9 = item.fields[9];
        // These values of field 9 end the matter whatever the state of the offer, so they are
        // tested before it is fetched.
        for (const int closed : {2, 3, 12, 13, 14, 16, 17, 18})
            if (f9 == closed) return news_responses_none();
        if (!get_offer(item.fields[6], &offer) || offer.check != item.fields[7]) return news_responses_none();
        // Both clubs confirm, and the state tells whose turn is left: at 11 either may, at 12 the
        // buyer alone, at 13 the seller alone. The seller also needs the confirmation flag to be
        // 0.
        const bool buyer = own != -1 && own == offer.bidding_club && (offer.state == 11 || offer.state == 12);
        const bool seller = own != -1 && own == contract_club_of(offer.player) && offer.confirmation_flag == 0 &&
                            (offer.state == 11 || offer.state == 13);
        if (!buyer && !seller) return news_responses_none();
        return {news_response_required, "Confirm", screens().deal_confirmation};
    }
    case 4011:
        if (!(his_club_is(manager, item.fields[0]) || his_club_is(manager, item.fields[1])) || item.fields[7] != 0)
            return news_responses_none();
        return {news_response_required, "Respond", screens().transfer_reply};
    case 4020:
        // The contract club is tested against -1 as well as against field 5, so that a player
        // without a club does not match an item whose field 5 is -1. The manager has to be at the
        // bidding club.
        if (!get_offer(item.fields[11], &offer) || own == -1 || offer.bidding_club != own ||
            contract_club_of(item.fields[0]) == -1 || contract_club_of(item.fields[0]) != item.fields[5] ||
            offer.check != item.fields[12] || offer.confirmation_flag != 0 || offer.state != 1 ||
            item.fields[13] != 0 || item.fields[10] != 1)
            return news_responses_none();
        return {news_response_required, "Re-Negotiate", screens().renegotiation};
    case 4028:
        if (item.fields[4] == -1 || !manages(manager, item.fields[4]) || item.fields[7] != 0) return news_responses_none();
        return {news_response_required, "Respond", screens().media};
    // Purely informative, so it depends on no field and stays open as long as the item exists.
    case 4033: return {news_response_optional, "Details", screens().transfer_rules};
    default: return news_responses_none();
    }
}

RESPONSE contract_response(const NEWS_ITEM& item, const STAFF& manager)
{
    // Items of the 3000 range. Most carry a field that is zero until the matter is settled, but
    // its position differs from type to type, so a rule cannot be copied to another type without
    // checking its field numbers.
    switch (item.type_id) {
    case 3000: {
        if (!his_club_is(manager, item.fields[4])) return news_responses_none();
        // The negotiation may or may not come from a transfer offer. With a slot in field 8 that
        // offer must still match its check; without one, the value 5 in field 10 closes the item.
        // Either way the contract service must then report state 3.
        if (item.fields[8] != -1) {
            NEWS_OFFER_VIEW offer;
            if (!get_offer(item.fields[8], &offer) || offer.check != item.fields[9]) return news_responses_none();
        } else if (item.fields[10] == 5) {
            return news_responses_none();
        }
        if (service<CONTRACT_RESPONSE_CALLS>().contract_offer_state(item.fields[4], item.fields[0]) != 3) return news_responses_none();
        return {news_response_required, "Negotiate", screens().contract_negotiation};
    }
    case 3007:
        if (!his_club_is(manager, item.fields[0]) || item.fields[7] != 0) return news_responses_none();
        return {news_response_required, "Respond", screens().transfer_request};
    case 3009:
        if (!his_club_is(manager, item.fields[0]) || item.fields[6] != 0) return news_responses_none();
        return {news_response_required, "Respond", screens().assurance};
    case 3010:
        if (!his_club_is(manager, item.fields[0]) || item.fields[7] != 0) return news_responses_none();
        return {news_response_optional, "Offer Contract", screens().contract_offer};
    case 3024:
    case 3033:
        // The two types share the rest of the rule, but 3033 has one more closing field, number 8.
        if (item.type_id == 3033 && item.fields[8] != 0) return news_responses_none();
        if (!manages(manager, item.fields[4]) || item.fields[10] != 0) return news_responses_none();
        return {news_response_required, "Respond", screens().media};
    case 3037:
        if (!manages(manager, item.fields[4]) || item.fields[13] != 0) return news_responses_none();
        return {news_response_required, "Respond", screens().media};
    case 3039: {
        const std::int32_t code = item.fields[9];
        // These four codes in field 9 never ask for an answer, even when the item is otherwise
        // open.
        if (code == 62 || code == 80 || code == 81 || code == 94) return news_responses_none();
        if (!manages(manager, item.fields[4]) || item.fields[10] != 0) return news_responses_none();
        return {news_response_required, "Respond", screens().media};
    }
    case 3046:
        if (!manages(manager, item.fields[9]) || item.fields[20] != 0) return news_responses_none();
        return {news_response_required, "Respond", screens().media};
    case 3048:
        if (!manages(manager, item.fields[8]) || item.fields[18] != 0 || item.fields[15] != 0) return news_responses_none();
        return {news_response_required, "Respond", screens().media};
    default: return news_responses_none();
    }
}

RESPONSE evaluate(const NEWS_ITEM& item, const STAFF& manager)
{
    // Fetched once for the cases below. A screen may be null; get_response then drops the
    // response, so the rules need not test for it.
    const NEWS_RESPONSE_SCREENS& open = screens();
    switch (item.type_id) {
    case 6004:
        if (item.fields[1] != 0) return news_responses_none();
        return {news_response_required, "Respond", open.job_offer};
    case 6022: {
        const std::int32_t f2 = item.fields[2];
        if (item.fields[1] == 5 || f2 == 0 || f2 == 6 || item.fields[5] != 0) return news_responses_none();
        return {news_response_optional, "Ultimatum<%s - COMMENT (Issue ultimatum to board)>", open.ultimatum};
    }
    case 6: {
        const std::int32_t status = item.fields[5];
        if (status == 3 || status == 4) return news_responses_none();
        const std::int32_t proposer = item.fields[2];
        // Fields 0 and 1 are the two sides and field 2 is the proposer; the answer belongs to the
        // other side. With sides 12 and 30, proposer 12 gives 30 and proposer 30 gives 12.
        const std::int32_t offered = item.fields[0] != proposer ? item.fields[0] : item.fields[1];
        if (!manages(manager, offered)) return news_responses_none();
        if (!service<FRIENDLY_RESPONSE_CALLS>().friendly_request_valid(proposer, item.fields[3], item.fields[4]))
            return news_responses_none();
        return {news_response_required, "Respond", open.friendly_offer};
    }
    case 9: {
        const std::int32_t status = item.fields[3];
        if (status == 3 || status == 4) return news_responses_none();
        if (!service<FRIENDLY_RESPONSE_CALLS>().tournament_invitation_valid(item.fields[2], item.fields[5], item.fields[6],
                                                                            item.fields[1]))
            return news_responses_none();
        return {news_response_required, "Respond", open.tournament_invitation};
    }
    case 22:
        // The application is open only for the year that the competitions last seeded, so an item
        // left over from another year closes by itself.
        if (!his_club_is(manager, item.fields[1]) ||
            item.fields[2] != service<COMP_RESPONSE_CALLS>().last_seeding_year() || item.fields[0] != 0)
            return news_responses_none();
        return {news_response_required, "Respond", open.cup_application};
    case 24:
        if (!his_club_is(manager, item.fields[0]) || item.fields[1] != 0) return news_responses_none();
        return {news_response_required, "Respond", open.squad_numbers};
    case 25:
        if (!his_club_is(manager, item.fields[0]) || item.fields[3] != 0) return news_responses_none();
        return {news_response_required, "Respond", open.squad_registration};
    case 28:
        if (service<COMP_RESPONSE_CALLS>().award_nomination_count(item.fields[0], item.fields[1]) < 1) return news_responses_none();
        return {news_response_optional, "Nominations", open.award_vote};
    case 30:
        if (item.fields[2] != 0) return news_responses_none();
        return {news_response_required, "Respond", open.national_squad_request};
    case 34: {
        if (item.fields[7] != 0) return news_responses_none();
        const DATE created = item.created;
        // This request lasts for the day it was created. On any other day field 7 is set to 1, and
        // later calls stop at the test above without comparing dates.
        if (!(game_state().today == created)) {
            close_stored(item, manager, 7, 1);
            return news_responses_none();
        }
        const NATIONAL_RESPONSE_CALLS& national = service<NATIONAL_RESPONSE_CALLS>();
        // The nation is read from the side's club record, so a missing record has to end the rule
        // before it is used.
        const CLUB* side = database_tables().clubs.get(item.fields[4]);
        if (!side) return news_responses_none();
        const std::int32_t nation = side->nation;
        if (!national.can_call_up(nation, national.get_squad_kind(item.fields[4], item.fields[5]))) return news_responses_none();
        return {news_response_required, "Respond", open.national_replacement};
    }
    case 39: return cup_draw_response(item, manager);
    case 40:
        if (service<COMP_RESPONSE_CALLS>().cup_bye_offer_flag() != 1 || item.fields[0] != 1) return news_responses_none();
        return {news_response_required, "Respond", open.cup_bye};
    case 2002:
    case 2003: return ban_response(item, manager);
    case 5000: return {news_response_optional, "Reply", open.reply_message};
    default:
        // Reached by types without a case of their own. The ranges are half open: 3999 goes to the
        // contracts, 4000 to the transfers, and anything outside both has no response.
        if (item.type_id >= 3000 && item.type_id < 4000) return contract_response(item, manager);
        if (item.type_id >= 4000 && item.type_id < 5000) return transfer_response(item, manager);
        return news_responses_none();
    }
}

}  // namespace

int NEWS_ITEM::get_response(const STAFF* manager, char* caption, int size, NEWS_RESPONSE_OPENER* opener) const
{
    // The caller must provide room for news_caption_size bytes, even when the caption turns out to
    // be short. On bad arguments neither output is touched.
    if (!manager || !caption || size < news_caption_size || !opener) {
        REPORT_ERROR();
        return news_response_none;
    }
    // Both outputs are cleared before the rules run, so a caller that gets no response finds an
    // empty caption and a null opener.
    caption[0] = '\0';
    *opener = nullptr;
    const RESPONSE response = evaluate(*this, *manager);
    // A response whose screen does not exist yet cannot be given, so it never holds the clock.
    if (response.result == news_response_none || !response.opener) return news_response_none;
    // Only the ultimatum caption contains a %s, and the last argument is there for it.
    format_message(caption, static_cast<std::size_t>(size), response.caption, "");
    *opener = response.opener;
    return response.result;
}
