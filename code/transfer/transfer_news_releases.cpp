// Transfer news of players leaving a deal: a part-exchange player dropped by the selling club (4013), and a
// player released on a free transfer (4017), with what the release does to the offers that name him.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_news.h"

using namespace transfer_news;
using news_text::add_text;
using news_text::set_text;

namespace {

// A person's name as his record now has it (format 1).
std::string current_name(std::int32_t id)
{
    char text[500] = {};
    // An id without a staff record leaves the buffer empty, so the result is then an empty string.
    if (const STAFF* person = database_tables().staff.get(id)) get_staff_name(person, text, sizeof text, 1);
    return text;
}

}  // namespace

// ---- 4013: a part-exchange player dropped ----

void TRANSFER_MANAGER::post_exchange_player_dropped_news(const TRANSFER_OFFER& offer, std::int32_t person, std::int32_t new_fee,
                                                         std::int16_t reason)
{
    // Only a human manager of the buying club gets this news. For other clubs the method ends
    // before building anything.
    if (!has_human(offer.buying_club)) return;
    NEWS_ITEM item(4013, 0);
    item.set_field(0, transfer_selling_club(offer.player));
    item.set_field(1, offer.buying_club);
    // The two persons are stored four fields apart, the wanted player from 2 and the dropped one
    // from 6. The text method reads them back at the same indexes.
    store_person(item, 2, offer.player);
    store_person(item, 6, person);
    item.set_field(10, new_fee);
    // This is the fee the offer holds at the time of the call. The news must therefore be posted
    // before new_fee is written to the offer, or both fields would be equal and the text would
    // leave out the adjustment.
    item.set_field(11, offer.fee);
    item.set_field(12, reason);
    send_to(item, offer.buying_club);
}

// The headline names only the dropped player. The body chooses among four texts by two questions:
// whether the reason is 22, the player's wages, and whether the fee goes up.
int TRANSFER_MANAGER::get_exchange_player_dropped_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    if (mode == 0) {
        const PERSON_TEXT dropped = person(f, 6, 5);
        set_text(text, "<%s - Player Name(e.g.Piet Dornan)> removed from transfer deal", dropped.text);
        link_person_name(text, dropped);
        return 1;
    }
    const PERSON_TEXT dropped = person(f, 6, 1);
    const PERSON_TEXT bought = person(f, 2, 1);
    // The names are kept here: the texts point into them.
    const NAME name1 = short_name(f[0]);
    const NAME name2 = short_name(f[1]);
    const auto c1 = name_of(name1);
    const auto c2 = name_of(name2);
    const std::string cash = money(f[10], 100);
    // Only a rise is announced. A fee going from 500000 to 600000 adds the last sentence with the
    // new amount, while an equal or lower fee leaves it out.
    const bool adjusted = f[11] < f[10];
    // All four texts take their arguments in the same order: selling club, dropped player, buying
    // club, wanted player. The adjusted ones add the amount at the end.
    if (f[12] == 22 && adjusted)
        set_text(text, "{}<%s - Club Name(e.g.Falkirk)>{} have removed <%s - Player 1(e.g.Piet Dornan)> from {}<%s - Club Name(e.g.Hearts)>{s} part exchange deal for <%s - Player Name 2(e.g.Rob Tallant)> as they cannot afford the player's wages.\n\nThe transfer fee will be adjusted to <%s - Cash amount(e.g.\xA3" "10,000,000)>.",
                 c1, dropped.text, c2, bought.text, cash.c_str());
    else if (f[12] == 22)
        set_text(text, "{}<%s - Club Name(e.g.Falkirk)>{} have removed <%s - Player 1(e.g.Piet Dornan)> from {}<%s - Club Name(e.g.Hearts)>{s} part exchange deal for <%s - Player Name 2(e.g.Rob Tallant)> as they cannot afford the player's wages.",
                 c1, dropped.text, c2, bought.text);
    else if (adjusted)
        set_text(text, "{}<%s - Club Name(e.g.Falkirk)>{} have decided that they do not want <%s - Player 1(e.g.Piet Dornan)> in part exchange for {}<%s - Club Name 2(e.g.Rangers)>{s} <%s - Player Name 2(e.g.Rob Tallant)>.\n\nThe transfer fee will be adjusted to <%s - Cash amount(e.g.\xA3" "10,000,000)>.",
                 c1, dropped.text, c2, bought.text, cash.c_str());
    else
        set_text(text, "{}<%s - Club Name(e.g.Falkirk)>{} have decided that they do not want <%s - Player 1(e.g.Piet Dornan)> in part exchange for {}<%s - Club Name 2(e.g.Rangers)>{s} <%s - Player Name 2(e.g.Rob Tallant)>.",
                 c1, dropped.text, c2, bought.text);
    link_club_name(text, full_name(f[0]), f[0]);
    link_club_name(text, full_name(f[1]), f[1]);
    link_person_name(text, bought);
    link_person_name(text, dropped);
    return 1;
}

// ---- 4017: a free transfer ----

void TRANSFER_MANAGER::post_free_transfer_news(std::int32_t person)
{
    const CONTRACT_OFFER_CALLS& contract_offers = service<CONTRACT_OFFER_CALLS>();
    const STAFF* released = database_tables().staff.get(person);
    // The club is read once at the start and used in all three steps. It is -1 when the person has
    // no record.
    const std::int32_t his_club = released ? std::int32_t{released->club} : -1;
    // Collects the human clubs that got a specific message in step 1 or 2, so that step 3 does not
    // send them the plain one too.
    std::vector<std::int32_t> told;
    NEWS_ITEM item(4017, 0);
    store_person(item, 0, person);
    // 1. His own offers are cancelled; each human bidder hears of it.
    std::vector<std::int32_t> slots;
    get_player_offers(person, &slots, 0);
    for (const std::int32_t slot : slots) {
        TRANSFER_OFFER* offer = get_offer_slot(slot);
        if (!offer) continue;
        // The old state has to be tested before the next line overwrites it, otherwise the future
        // transfer of an offer in state 19 would stay behind.
        if (offer->state == 19) remove_future_transfer(*offer);
        offer->state = 16;
        schedule_decision(*offer, 10, 0);
        contract_offers.remove_contract_offer(person, offer->buying_club);
        // The players offered in exchange are released from the deal as well: each loses the
        // contract offer tied to this slot and has his count lowered by one. The list is reset
        // only after the loop, since the loop reads it.
        if (offer->part_exchange) {
            for (const PART_EXCHANGE_ENTRY& entry : *offer->part_exchange) {
                contract_offers.remove_transfer_contract_offer(entry.person, slot);
                change_part_exchange_count(entry.person, -1);
            }
            offer->part_exchange.reset();
        }
        // The cancellation above happens for each bidder, but only human ones are told and
        // remembered.
        if (has_human(offer->buying_club)) {
            item.set_field(12, 0);
            item.set_field(4, offer->buying_club);
            item.set_field(5, his_club);
            send_to(item, offer->buying_club);
            // The plus turns the field into a plain value, so push_back is not given a reference
            // to the offer's own member.
            told.push_back(+offer->buying_club);
        }
    }
    // 2. He leaves the part exchanges his club offered; each human seller hears of the fee raised.
    slots.clear();
    get_part_exchange_offers(person, &slots);
    for (const std::int32_t slot : slots) {
        TRANSFER_OFFER* offer = get_offer_slot(slot);
        // The offer is checked again for his name, so a slot that is empty or no longer lists him
        // is passed over.
        if (!offer || !offer->names_in_part_exchange(person)) continue;
        // The fee is saved before the removal, which may change it. The text compares the two and
        // mentions an increase only if the later one is higher.
        const std::int32_t old_fee = offer->fee;
        offer->remove_part_exchange_player(person);
        const std::int32_t seller = transfer_selling_club(offer->player);
        // He has already been taken out of the exchange at this point, so a club without a human
        // manager misses only the news, not the change.
        if (!has_human(seller)) continue;
        // A separate item is used because this variant fills fields 6 to 11 with the fees and the
        // second player. The shared item stays free of them for step 3.
        NEWS_ITEM swap(4017, 0);
        store_person(swap, 0, person);
        swap.set_field(12, 1);
        swap.set_field(4, seller);
        swap.set_field(5, his_club);
        swap.set_field(6, old_fee);
        swap.set_field(7, offer->fee);
        store_person(swap, 8, offer->player);
        send_to(swap, seller);
        told.push_back(seller);
    }
    // 3. The clubs interested in him that were not told already.
    std::int32_t clubs[20];
    const int count = get_interested_clubs(person, 10, clubs, 20);
    // The item from step 1 is used again, so its variant and clubs are set anew. Field 4 may still
    // hold the last bidder and is cleared, as this variant has no second club.
    item.set_field(12, 2);
    item.set_field(4, 0);
    item.set_field(5, his_club);
    for (int i = 0; i < count; ++i)
        if (std::find(told.begin(), told.end(), clubs[i]) == told.end()) send_to(item, clubs[i]);
}

// Field 12 selects the body: 0 for a bidder whose offer was cancelled, 1 for a seller whose
// exchange lost a player, and otherwise the plain announcement. The headline is the same for all
// and uses the stored name, while the body uses the present one.
int TRANSFER_MANAGER::get_free_transfer_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const PERSON_TEXT stored = person(f, 0, mode == 0 ? 5 : 1);
    if (mode == 0) {
        set_text(text, "<%s - Player Name(e.g.Dornan)> given free transfer", stored.text);
        link_person_name(text, stored);
        return 1;
    }
    const std::string released = current_name(f[0]);
    const int variant = f[12];
    // The short names made inside the call are temporaries that last until the end of the full
    // statement, long enough for set_text to read them.
    if (variant == 0) {
        set_text(text, "<%s - Player Name(e.g.Rob Tallant)> has been released on a free tranfer by {}<%s - Club Name 1(e.g.Falkirk)>{}.\n\n{}<%s - Club Name 2(e.g.Hearts)>{s} transfer bid for the player has thus been cancelled.",
                 released.c_str(), name_of(short_name(f[5])), name_of(short_name(f[4])));
    } else if (variant == 1) {
        const std::string bought = current_name(f[8]);
        const NAME his_name = short_name(f[5]);  // kept: the text points into it
        const auto his = name_of(his_name);
        // The releasing club is passed twice because it is also the bidder: he was part of its own
        // offer for the other club's player. With an old fee of 500000 and a new one of 600000 the
        // increase is added; with equal fees it is not.
        if (f[6] < f[7])
            set_text(text, "<%s - Player Name 1(e.g.Rob Tallant)> has been released on a free transfer by {}<%s - Club Name 1(e.g.Falkirk)>{}.\n\nHe has been removed from {}<%s - Club Name 2(e.g.Falkirk)>{s} part exchange transfer bid for {}<%s - Club Name 3(e.g.Rangers)>{s} <%s - Player Name 2(e.g.Rab Lennock)>.\n\nThe transfer fee has been increased to <%s - Money amount(e.g.\xA3" "600,000)>.",
                     released.c_str(), his, his, name_of(short_name(f[4])), bought.c_str(), money(f[7]).c_str());
        else
            set_text(text, "<%s - Player Name 1(e.g.Rob Tallant)> has been released on a free transfer by {}<%s - Club Name 1(e.g.Falkirk)>{}.\n\nHe has been removed from {}<%s - Club Name 2(e.g.Falkirk)>{s} part exchange transfer bid for {}<%s - Club Name 3(e.g.Rangers)>{s} <%s - Player Name 2(e.g.Rab Lennock)>.",
                     released.c_str(), his, his, name_of(short_name(f[4])), bought.c_str());
    } else {
        set_text(text, "<%s - Player Name(e.g.Rob Tallant)> has been released on a free transfer by {}<%s - Club Name 1(e.g.Falkirk)>{}.",
                 released.c_str(), name_of(full_name(f[5])));
    }
    // The released player by his present name (for the plain announcement only while the stored names still
    // hold), the offer's player while his stored names hold.
    PERSON_TEXT now = stored;
    // The copy keeps the stored person's other data and takes only the new name, cut to the size
    // of the buffer if it is too long.
    std::snprintf(now.text, sizeof now.text, "%s", released.c_str());
    // For variants 0 and 1 an existing record is enough for a link. Variant 2 keeps the flag that
    // came with the stored person.
    if (variant != 2) now.linked = database_tables().staff.get(f[0]) != nullptr;
    link_person_name(text, now);
    if (variant == 1) {
        PERSON_TEXT other = person(f, 8, 1);
        std::snprintf(other.text, sizeof other.text, "%s", current_name(f[8]).c_str());
        link_person_name(text, other);
    }
    if (variant != 2) link_club_name(text, full_name(f[5]), f[5]);
    // Variant 2 has no club in field 4, so the releasing club is linked here instead. The other
    // variants link it one line earlier and use this call for the bidder or the seller.
    link_club_name(text, short_name(variant == 2 ? f[5] : f[4]), variant == 2 ? f[5] : f[4]);
    return 1;
}
