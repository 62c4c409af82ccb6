// Transfer news of a move agreed for a later date (4019) and of an open bid held when a transfer window
// closes (4020).
#include <string>

#include "code/database/names/adjectives.h"
#include "code/database/records/database_tables.h"
#include "code/news/news_store.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_news.h"

using namespace transfer_news;
using news_text::add_text;
using news_text::set_text;

namespace {

// Turns a transfer offer into a stored news item, and later turns that item back into a headline
// or a body text. The posting methods choose the receiving clubs first, copy what the text needs
// into numbered fields and then send the copies. The text methods read the same numbers back, so a
// field moved on one side must be moved on the other. The agreed move never looks at its offer
// again, while the held bid follows its live offer and records a changed state in the reader's
// copy. Both posting methods gather the clubs in a local array of this many pointers.
constexpr int capacity = 30;

}  // namespace

// ---- 4019: a move agreed for a later date ----

void TRANSFER_MANAGER::post_transfer_agreed_news(const TRANSFER_OFFER& offer, const DATE& move_date)
{
    const CLUB* clubs[capacity];
    const int count = get_offer_news_clubs(offer, 15, clubs, capacity);
    // An empty selection ends the posting here, so even a human buyer, who would bring the wider
    // sending below, causes no news then.
    if (count == 0) return;
    NEWS_ITEM item(4019, 0);
    store_person(item, 0, offer.player);
    item.set_field(4, offer.buying_club);
    item.set_field(5, transfer_selling_club(offer.player));
    item.set_field(6, offer.fee);
    item.set_field(7, offer.contract_only);
    // The fee and the whole value are both stored because the text picks its wording by comparing
    // them.
    item.set_field(8, offer.get_total_value(0, 1, 0, 1));
    item.set_field(9, offer.deal_kind & 0x0F);
    item.set_field(10, move_date.day);
    item.set_field(11, move_date.year);
    // The count lands in field 12 and up to three references of four fields each follow, so three
    // players fill 13 to 24. Nothing is stored behind the list, so the returned next field is not
    // needed.
    store_part_exchange(item, 12, offer);
    NEWS* news = get_news();
    if (!news) return;
    // A human buyer makes this news for all managers, and the return keeps the chosen clubs from
    // being sent the item a second time.
    if (has_human(offer.buying_club)) {
        news->send_to_all_managers(&item);
        return;
    }
    send_all(item, clubs, count);
}

// Mode 0 gives the headline, with the person's name in form 5; other modes give the body, with
// form 1. The arguments fill the <%s - ...> slots from left to right and the {} marks take none of
// their own, so a slot added to a text needs its argument at the same place in the list.
int TRANSFER_MANAGER::get_transfer_agreed_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    const NAME buyer = short_name(f[4]);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        set_text(text, "{}<%s - Club Name(e.g.Hearts)>{} to sign <%s - Player Name(e.g.Ned Wexley)>", name_of(buyer), p.text);
        link_club_name(text, buyer, f[4]);
        link_person_name(text, p);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    const NAME seller = short_name(f[5]);
    const auto b = name_of(buyer);
    const auto s = name_of(seller);
    const std::int32_t total = f[8];
    const std::int32_t fee = f[6];
    // This is the full count and can be higher than the three references stored; here it only
    // decides whether players are mentioned.
    const int n = f[12];
    // The larger amount is shown. A fee of 1,000,000 with a total of 1,500,000 reads as a deal
    // worth 1,500,000; with both at 1,000,000 it reads as a transfer for 1,000,000. The string is
    // kept in a local so that its c_str() stays valid through the set_text call.
    const std::string cash = money(total > fee ? total : fee);
    const std::string list = player_list(f, 12);
    const char* name = p.text;
    // A move without a selling club that carries money or players (nothing makes one): the same forms
    // without "from".
    if (f[5] == -1 && (total > fee || fee > 0 || n > 0)) {
        // The last else of this chain needs no test: the outer condition held, the total is not
        // above the fee and no players are counted, so a fee must be left. The literals are split
        // after \xA3 because a hex escape takes in every hex digit that follows, and the 4 would
        // become part of it.
        if (total > fee && n > 0)
            set_text(text, "The transfer of <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name(e.g.Hearts)>{} in a deal worth <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> has been agreed.",
                     name, b, cash.c_str(), list.c_str());
        else if (total > fee)
            set_text(text, "The transfer of <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name(e.g.Hearts)>{} in a deal worth <%s - Cash(e.g.\xA3" "4 million)> has been agreed.",
                     name, b, cash.c_str());
        else if (n > 0 && fee > 0)
            set_text(text, "The transfer of <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name(e.g.Hearts)>{} for <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> has been agreed.",
                     name, b, cash.c_str(), list.c_str());
        else if (n > 0)
            set_text(text, "The transfer of <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name(e.g.Hearts)>{} in a player swap deal for <%s - Player list(e.g.Joss Pellow and Ivo Strand)> has been agreed.",
                     name, b, list.c_str());
        else
            set_text(text, "The transfer of <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name(e.g.Hearts)>{} for <%s - Cash(e.g.\xA3" "4 million)> has been agreed.",
                     name, b, cash.c_str());
    } else if (total > fee && n > 0)
        set_text(text, "The transfer of <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name(e.g.Hearts)>{} from {}<%s - Club Name(e.g.Falkirk)>{} in a deal worth <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> has been agreed.",
                 name, b, s, cash.c_str(), list.c_str());
    else if (total > fee)
        set_text(text, "The transfer of <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name(e.g.Hearts)>{} from {}<%s - Club Name(e.g.Falkirk)>{} in a deal worth <%s - Cash(e.g.\xA3" "4 million)> has been agreed.",
                 name, b, s, cash.c_str());
    else if (n > 0 && fee > 0)
        set_text(text, "The transfer of <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name(e.g.Hearts)>{} from {}<%s - Club Name(e.g.Falkirk)>{} for <%s - Cash(e.g.\xA3" "4 million)> plus <%s - Player list(e.g.Joss Pellow and Ivo Strand)> has been agreed.",
                 name, b, s, cash.c_str(), list.c_str());
    else if (n > 0)
        set_text(text, "The transfer of <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name(e.g.Hearts)>{} from {}<%s - Club Name(e.g.Falkirk)>{} in a player swap deal for <%s - Player list(e.g.Joss Pellow and Ivo Strand)> has been agreed.",
                 name, b, s, list.c_str());
    else if (fee > 0)
        set_text(text, "The transfer of <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name(e.g.Hearts)>{} from {}<%s - Club Name(e.g.Falkirk)>{} for <%s - Cash(e.g.\xA3" "4 million)> has been agreed.",
                 name, b, s, cash.c_str());
    else if (f[5] == -1)
        set_text(text, "The transfer of <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name(e.g.Hearts)>{} has been agreed.", name, b);
    else
        set_text(text, "The transfer of <%s - Player name(e.g.Rob Tallant)>{} to {}<%s - Club name(e.g.Hearts)>{} from {}<%s - Club Name(e.g.Falkirk)>{} has been agreed.",
                 name, b, s);
    // Added after whichever form was chosen, so the date sentence is written once and closes all
    // of them.
    add_text(text, "\n\nThe transfer will go through on {}<%s - Date string(e.g.10th November 1998)>.", date_text(f[10], f[11], true).c_str());
    link_club_name(text, buyer, f[4]);
    // Without a selling club the text holds no second club name to make clickable.
    if (f[5] != -1) link_club_name(text, seller, f[5]);
    link_person_name(text, p);
    link_player_list(text, f, 12);
    return 1;
}

// ---- 4020: a bid held at a window's close ----

void TRANSFER_MANAGER::post_transfer_on_hold_news(const TRANSFER_OFFER& offer, std::int32_t nation)
{
    const CLUB* clubs[capacity];
    const int count = get_offer_news_clubs(offer, 15, clubs, capacity);
    if (count == 0) return;
    NEWS_ITEM item(4020, 0);
    store_person(item, 0, offer.player);
    item.set_field(4, offer.buying_club);
    item.set_field(5, transfer_selling_club(offer.player));
    item.set_field(6, offer.fee);
    item.set_field(7, offer.contract_only);
    item.set_field(8, offer.get_total_value(0, 0, 0, 1));
    item.set_field(9, nation);
    // State, slot index and transfer id belong together: the slot finds the offer again, and the
    // id shows whether the slot has since been given to another one.
    item.set_field(10, offer.state);
    item.set_field(11, offer.index);
    item.set_field(12, offer.transfer_id);
    item.set_field(13, offer.type == 1 ? 1 : 0);
    // Only the chosen clubs get this item, whether or not the buyer is human.
    send_all(item, clubs, count);
}

int TRANSFER_MANAGER::get_transfer_on_hold_news_text(const NEWS_ITEM& item, int mode, COMP_TEXT& text)
{
    const FIELDS f = news_text::fields_of(item);
    std::int32_t state = f[10];
    // Only a stored state of 1 is checked again, and this happens before the mode is looked at, so
    // headline and body both refresh it. Once another state is recorded, later readings keep it
    // and leave the offer alone.
    if (state == 1) {
        if (const TRANSFER_OFFER* offer = follow(f[11], f[12])) {
            if (offer->state != 1) state = offer->state;
        } else {
            const TRANSFER_MANAGER* market = get_transfer_manager();
            const TRANSFER_OFFER* now =
                market && f[11] >= 0 && f[11] < market->offer_capacity() ? market->get_offer_slot(f[11]) : nullptr;
            // The stored reference is dead here. Say slot 7 was stored with id 120 and now holds
            // id 133: the state becomes 0 if player and buyer still match, and 4 if they do not.
            // An empty slot or one out of range also gives 4.
            state = now && now->player == f[0] && now->buying_club == f[4] ? 0 : 4;
        }
        // An offer still in state 1 is not recorded, so the next reading checks it again.
        if (state != 1) record_field(item, 10, state);
    }
    const NAME buyer = short_name(f[4]);
    if (mode == 0) {
        const PERSON_TEXT p = person(f, 0, 5);
        set_text(text, "<%s - Player Name(e.g.Dornan)>{} transfer to {}<%s - Club Name(e.g.Falkirk)>{} put on hold", p.text, name_of(buyer));
        link_person_name(text, p);
        link_club_name(text, buyer, f[4]);
        return 1;
    }
    const PERSON_TEXT p = person(f, 0, 1);
    // Zeroed so that the text gets a valid empty string should the call write nothing.
    char nationality[100] = {};
    get_nationality_adjective(news_text::nation(f[9]), nationality, sizeof nationality, 10);
    const char* adjective = nationality;
    if (f[5] == -1)
        set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer to {}<%s - Club Name 2(e.g.Falkirk)>{} cannot proceed at the current time due to the {}<%s - Nationality(e.g.English)>{} transfer deadline.",
                 p.text, name_of(buyer), adjective);
    else
        set_text(text, "<%s - Player Name(e.g.Piet Dornan)>{s} proposed transfer from {}<%s - Club Name 1(e.g.Newcastle)>{} to {}<%s - Club Name 2(e.g.Falkirk)>{} cannot proceed at the current time due to the {}<%s - Nationality(e.g.English)>{} transfer deadline.",
                 p.text, name_of(short_name(f[5])), name_of(buyer), adjective);
    // The recorded state changes nothing in the text: a fresh bid has news of its own.
    link_person_name(text, p);
    link_club_name(text, buyer, f[4]);
    if (f[5] != -1) link_club_name(text, short_name(f[5]), f[5]);
    return 1;
}
