// The transfer screens' pop-ups: the offer confirmation, the restriction, the reject dialog, the cannot-sign
// dialog, the bid outcome, the one-week delay and the part-exchange removal.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/contract/contract_manager.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/contract_lookups.h"
#include "code/services/contracts.h"
#include "code/services/managers.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "code/transfer/screens/transfer_screen_parts.h"
#include "code/transfer/transfer_manager.h"

using namespace transfer_screens;

namespace {

// These go second in each link entry given to draw_subtitle and draw_body, and say whether the id
// that follows belongs to a club or to a person.
constexpr std::int16_t link_club = 2005, link_person = 2007;

void menubar() { service<PAGE_FRAME_CALLS>().add_menubar(); }

// The offer a dialog shows: the working offer when it has one, else the live offer.
TRANSFER_OFFER* shown_offer(int working, std::int32_t slot)
{
    // Any nonzero value asks for the working offer. If working offer 0 doesn't exist, control
    // falls through to the live slot, and that look-up can be null too, so callers test the result
    // before using it.
    if (working) {
        if (TRANSFER_OFFER* w = working_offer(0)) return w;
    }
    return live_offer(slot);
}

// A missing club gives an empty string, so the result can go straight to a %s in the messages
// below.
const char* short_of(const CLUB* c) { return c ? c->short_name : ""; }
const char* full_of(const CLUB* c) { return c ? c->name : ""; }

// ---- Confirmation -------------------------------------------------------------------------------------------
namespace confirm {
// Positions of the screen variables that open_offer_confirm_dialog fills. The slot is kept one
// higher than its real number, so slot 4 is stored as 5 and a variable holding 0 reads back as
// slot -1.
constexpr int working = 0, kind = 1, slot = 2;
}

// Builds the pop-up from the screen variables alone, so it can be run again at any time without
// changing the offer. The kind picks the question here and the deed in handle_confirm; a new kind
// needs a case in both.
void draw_confirm()
{
    SCREEN_MANAGER& screens = sm();
    const int kind = screens.get_var(confirm::kind);
    const std::int32_t slot = screens.get_var(confirm::slot) - 1;
    TRANSFER_OFFER* offer = shown_offer(screens.get_var(confirm::working), slot);
    const STAFF* manager = human_manager();
    if (!manager || !offer) {
        REPORT_ERROR();
        return;
    }
    const STAFF* player = person(offer->player);
    draw_frame(player, human_club());
    const std::string full = name(player, 1);
    char text[600];
    format_message(text, offer->type != 0 ? "Loan offer for <%s - Player Name(e.g.Rob Tallant)>"
                                          : "Transfer offer for <%s - Player Name(e.g.Rob Tallant)>",
                   full.c_str());
    draw_subtitle(text);
    // The player's present club is the seller's side of the sentence, and the club on the offer is
    // the buyer's. Either can be null, which the name helpers turn into an empty name.
    const CLUB* his = player ? player_club(*player) : nullptr;
    const CLUB* bidder = club(offer->buying_club);
    switch (kind) {
    case 1: {
        DATE date;
        TRANSFER_MANAGER* tm = market();
        if (tm) tm->get_move_date(*offer, &date);
        char when[100] = "";
        date.format_long(when, sizeof when, 255);
        // Keeps the low four bits of deal_kind as a signed number: they are moved to the top of a
        // byte, read as signed and shifted back with the sign. 0x12 becomes 0x20 and then 2, while
        // a low half of 0xF becomes 0xF0, which is -16, and then -1.
        const int deal = static_cast<std::int8_t>(static_cast<std::uint8_t>(offer->deal_kind << 4)) >> 4;
        if (deal == 1)
            format_message(text, "Submit transfer bid for <%s - Player Name(e.g.Rob Tallant)> to {}<%s - Club name(e.g.Falkirk)>{} ? \n\nThis transfer can not be completed until {}<%s - Date String(e.g.10th May 1998)>.",
                           attribute(his), attribute(his), GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, full.c_str(), short_of(his), when);
        else if (deal == 2)
            format_message(text, "Submit transfer bid for <%s - Player Name(e.g.Rob Tallant)> to {}<%s - Club name 1(e.g.Falkirk)>{} ? \n\nThis transfer will be suspended until {}<%s - Date String(e.g.10th May 1998)> after {}<%s - Club Name 2(e.g.Falkirk)>{s} season has finished.",
                           attribute(his), attribute(his), GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, attribute(his), attribute(his),
                           full.c_str(), short_of(his), when, short_of(his));
        else
            format_message(text, "Submit transfer bid for <%s - Player Name(e.g.Rob Tallant)> to {}<%s - Club name(e.g.Falkirk)>{} ?",
                           attribute(his), attribute(his), full.c_str(), short_of(his));
        break;
    }
    // Kind 2 asks the same question whoever made the bid; handle_confirm decides between
    // withdrawing and rejecting it.
    case 2: format_message(text, "Cancel transfer bid for <%s - Player Name(e.g.Rob Tallant)> ?", full.c_str()); break;
    case 27:
        format_message(text, "Reject {}<%s - Club Name(e.g.Celtic)>{} loan offer for <%s - Player Name(e.g.Rob Tallant)> ?",
                       attribute(bidder), attribute(bidder), short_of(bidder), full.c_str());
        break;
    case 28: format_message(text, "Negotiate transfer bid for <%s - Player Name(e.g.Rob Tallant)> ?", full.c_str()); break;
    case 29:
        if (offer->type == 1)
            format_message(text, "Accept {}<%s - Club Name(e.g.Celtic)>{} loan offer for <%s - Player Name(e.g.Rob Tallant)> ?",
                           attribute(bidder), attribute(bidder), short_of(bidder), full.c_str());
        else
            format_message(text, "Accept transfer bid for <%s - Player Name(e.g.Rob Tallant)> ?", full.c_str());
        break;
    case 35:
        // The attributes for the {} marks come first, whatever the order of the names. The names
        // then follow in the order the sentence uses them, here the player before the club.
        format_message(text, "Delay decision over transfer bid for <%s - Player Name(e.g.Rob Tallant)> from {}<%s - Club name(e.g.Falkirk)>{} ?",
                       attribute(bidder), attribute(bidder), full.c_str(), short_of(bidder));
        break;
    // The buffer still holds the subtitle at this point, so an unknown kind has to empty it or the
    // title would be drawn again as the body.
    default: text[0] = 0; break;
    }
    draw_body(text);
    menubar();
    // The number in each button is the action that clicked_action hands to the handler. The
    // numbers belong to one dialog only: here 2 is No and 3 is Yes, while the reject dialog has
    // them the other way round. The first argument of bar_weights matches the number of buttons.
    draw_button_bar({{"No", 2, false}, {"Yes", 3, false}}, bar_weights(2, false));
}

// No closes this pop-up alone and changes nothing, and keeps the working offer. Yes carries out
// the kind and closes the pop-ups together. Any other click belongs to the page frame.
std::int32_t handle_confirm(std::int16_t object)
{
    SCREEN_MANAGER& screens = sm();
    const std::int32_t action = clicked_action(object);
    if (action == 2) return event_result::close_popup;
    if (action != 3) return frame_event(object);
    const int kind = screens.get_var(confirm::kind);
    const int working = screens.get_var(confirm::working);
    const std::int32_t slot = screens.get_var(confirm::slot) - 1;
    TRANSFER_MANAGER* tm = market();
    TRANSFER_OFFER* shown = shown_offer(working, slot);
    // The shown offer may be the working one with edited terms, while the live one is what the
    // market holds in the slot. Cases that act on an existing bid test the live offer, because the
    // slot may be empty.
    TRANSFER_OFFER* live = live_offer(slot);
    // Only a made_public of 2 turns into the flag 1; any other value, or no offer at all, gives 0.
    const int make_public = shown && shown->made_public == 2 ? 1 : 0;
    const CLUB* own = human_club();
    if (tm && shown) {
        switch (kind) {
        // A new bid needs no live offer, so this case takes its terms from the shown one and
        // ignores the slot.
        case 1: tm->add_transfer_offer(*shown, nullptr); break;
        case 2:
            if (live) {
                // The buyer pulls out of his own bid, and anyone else turns it down. With no human
                // club the comparison is skipped and the bid is rejected.
                if (own && live->buying_club == own->id) tm->withdraw_offer(slot, make_public, 0);
                else tm->reject_offer(slot, make_public, 0);
            }
            break;
        case 27:
            if (live) tm->reject_loan_offer(slot, make_public, 0);
            break;
        case 28:
            if (live) {
                // These four values are read before add_counter_proposal runs, so that they
                // describe the offer as it stood before the counter. With a live fee of 500,000
                // and a shown fee of 600,000, fee_changed is true.
                const bool fee_changed = shown->fee != live->fee;
                const std::int32_t player = live->player;
                const std::int32_t seller = own ? own->id : -1;
                const std::int32_t asking = shown->get_total_value(1, 0, 0, 1);
                tm->add_counter_proposal(*live, *shown, make_public);
                // The asking price is updated only when the fee itself moved; a counter that
                // changes other terms leaves the squad status alone. The -1 stands where
                // handle_reject passes the status that follows from a reason.
                if (fee_changed) tm->set_squad_status(player, seller, asking, nullptr, -1, 0, 1);
            }
            break;
        case 29:
            if (live) {
                // The shown offer's type chooses the call, as it chose the wording in
                // draw_confirm, so the user gets what the question said.
                if (shown->type == 1) tm->accept_loan_offer(slot, make_public);
                else tm->accept_offer(slot, make_public);
            }
            break;
        case 35:
            // The delay is asked for in the name of the human club, so without one nothing is
            // requested.
            if (live && own) tm->request_delay(slot, own->id, 8);
            break;
        default: break;
        }
    }
    // This must come after the switch, since shown may point at the very working offer that is
    // dropped here.
    if (working) discard_working(0);
    // The pop-ups close even when the market or the offer was missing and nothing was done.
    return event_result::close_popups;
}

// ---- Restriction --------------------------------------------------------------------------------------------
namespace restrict_var {
// The slot is stored one higher here too, but it sits at position 3 rather than 2.
constexpr int working = 0, refused = 1, reason = 2, slot = 3;
}

// Two variables choose one of six sentences: the action that was refused gives the verb, and the
// reason gives the cause. The refused action uses the same numbers as the confirmation's kinds, 28
// for negotiating and 35 for delaying; any other value reads as rejecting.
void draw_restriction()
{
    SCREEN_MANAGER& screens = sm();
    TRANSFER_OFFER* offer = shown_offer(screens.get_var(restrict_var::working), screens.get_var(restrict_var::slot) - 1);
    if (!offer) {
        REPORT_ERROR();
        return;
    }
    const STAFF* player = person(offer->player);
    const CLUB* own = human_club();
    const CLUB* bidder = club(offer->buying_club);
    draw_frame(player, own);
    char text[600];
    const std::string short_name = name(player, 5), full = name(player, 1);
    format_message(text, "{}<%s - Club Name(e.g.Chelsea)>{} bid for <%s - Player Name(e.g.Rob Tallant)>", attribute(bidder),
                   attribute(bidder), short_of(bidder), short_name.c_str());
    draw_subtitle(text);
    const int refused = screens.get_var(restrict_var::refused);
    // Reason 27 is the release clause; any other reason is worded as the club's poor finances.
    const bool clause = screens.get_var(restrict_var::reason) == 27;
    const char* english = nullptr;
    if (refused == 28)
        english = clause ? "This offer may not be negotiated as its value meets <%s - Player(e.g.Rob Tallant)>{s} release clause fee."
                         : "The {}<%s - Club Name(e.g.Falkirk)>{} board can not allow this transfer to be negotiated due to the current poor state of the club's finances.";
    else if (refused == 35)
        english = clause ? "This offer may not be delayed as its value meets <%s - Player(e.g.Rob Tallant)>{s} release clause fee."
                         : "The {}<%s - Club Name(e.g.Falkirk)>{} board can not allow this transfer to be delayed due to the current poor state of the club's finances.";
    else
        english = clause ? "This offer may not be rejected as its value meets <%s - Player(e.g.Rob Tallant)>{s} release clause fee."
                         : "The {}<%s - Club Name(e.g.Falkirk)>{} board can not allow this transfer to be rejected due to the current poor state of the club's finances.";
    // The two groups of sentences take different arguments: the clause ones one attribute and the
    // player's name, the finance ones two attributes and the club's full name. A sentence moved
    // from one group to the other would read the wrong arguments.
    if (clause) format_message(text, english, GRAMMAR_UNKNOWN, full.c_str());
    else format_message(text, english, full_attribute(own), full_attribute(own), full_of(own));
    draw_body(text);
    menubar();
    draw_button_bar({{"Back", 1, false}}, bar_weights(1, false));
}

// The information dialogs' one button.
std::int32_t handle_information(std::int16_t object)
{
    if (clicked_action(object) == 1) return event_result::close_popup;
    return frame_event(object);
}

// ---- Reject ---------------------------------------------------------------------------------------------------
namespace reject_var {
// The order differs from the confirmation's: the slot comes second here and the reason third.
constexpr int working = 0, slot = 1, reason = 2;
}

// The player's new bids, and whether the reason applies to every one of them.
std::vector<std::int32_t> new_bids(std::int32_t player, std::int16_t reason, bool* all_apply)
{
    std::vector<std::int32_t> slots, fresh;
    TRANSFER_MANAGER* tm = market();
    if (all_apply) *all_apply = true;
    if (!tm) return fresh;
    tm->get_player_offers(player, &slots, 0);
    for (const std::int32_t s : slots) {
        const TRANSFER_OFFER* o = tm->get_offer_slot(s);
        // The list holds slot numbers, so each is looked up again and skipped if it no longer
        // leads to an offer.
        if (!o || o->state != 0) continue;
        fresh.push_back(s);
        if (all_apply && !tm->reason_applies(reason, *o)) *all_apply = false;
    }
    return fresh;
}

bool reason_selectable(const REJECT_REASON& r, const TRANSFER_OFFER& offer)
{
    TRANSFER_MANAGER* tm = market();
    // Reasons marked as always open need no market; the others can be picked only if the market
    // says they fit this offer.
    return r.always || (tm && tm->reason_applies(r.code, offer));
}

// Draws the question, the list of reasons and the buttons. It runs again after each click on a
// reason, because handle_reject stores the choice and asks for a rebuild, so colours and buttons
// follow the stored reason.
void draw_reject()
{
    SCREEN_MANAGER& screens = sm();
    const std::int32_t slot = screens.get_var(reject_var::slot) - 1;
    TRANSFER_OFFER* offer = shown_offer(screens.get_var(reject_var::working), slot);
    if (!human_manager() || !offer) {
        REPORT_ERROR();
        return;
    }
    const STAFF* player = person(offer->player);
    draw_frame(player, human_club());
    const std::string full = name(player, 1);
    char text[600];
    format_message(text, "Transfer offer for <%s - Player Name(e.g.Rob Tallant)>", full.c_str());
    draw_subtitle(text);
    // One text line is the row height for the whole page; 20 stands in when the font reports no
    // height, or the rows would lie on top of each other.
    const int h = text_height(3) > 0 ? text_height(3) : 20;
    const std::int16_t navy = static_cast<std::int16_t>(colour_navy), white = static_cast<std::int16_t>(colour_white);
    // The raised panel goes in first, with the texts and reason rows placed over it.
    screens.add_text(110, 140, 780, 545, box_opaque_raised, navy, 0, 3, white, "");
    format_message(text, "Reject transfer bid for <%s - Player Name(e.g.Rob Tallant)> ?", full.c_str());
    screens.add_text(125, 140, 775, 140 + h, 0, navy, 0, 3, white, text);
    format_message(text, "Reason:-");
    screens.add_text(125, 140 + 2 * h, 775, 140 + 3 * h, 0, navy, 0, 3, white, text);
    const std::int16_t chosen = static_cast<std::int16_t>(screens.get_var(reject_var::reason));
    // Rows count from the top of the panel at 140. The question is on row 0, the heading on row 2
    // and the first reason on row 4, so with a height of 20 the reasons start at 220.
    int row = 4;
    // Indents the reasons by a twenty-first of the panel's width: 670 / 21 is 31 in whole numbers,
    // so they start at 141.
    const int x1 = 110 + 670 / 21;
    for (const REJECT_REASON& r : reject_reasons()) {
        char label[100];
        TRANSFER_MANAGER::get_rejection_reason_text(r.code, label, sizeof label);
        const int y = 140 + row * h;
        // The chosen reason is tested first and drawn as plain yellow text, since clicking it
        // again would change nothing. The other reasons become buttons if they can be picked and
        // grey text if not. A button carries action 1 and the reason's code, which handle_reject
        // reads back.
        if (r.code == chosen)
            screens.add_text(x1, y, 780, y + h, 0, navy, 0, 3, static_cast<std::int16_t>(colour_yellow), label);
        else if (reason_selectable(r, *offer))
            screens.add_button(x1, y, 780, y + h, 0, navy, 0, 3, white, label, 1, r.code);
        else
            screens.add_text(x1, y, 780, y + h, 0, navy, 0, 3, static_cast<std::int16_t>(colour_grey), label);
        ++row;
    }
    menubar();
    // Rejecting everything is offered only from two new bids upwards, and works only if the chosen
    // reason fits each of them. With three bids of which the reason fits two, the button is there
    // but has action 0 and its last flag set.
    bool all_apply = true;
    const std::vector<std::int32_t> bids = new_bids(offer->player, chosen, &all_apply);
    if (bids.size() < 2)
        draw_button_bar({{"No", 3, false}, {"Yes", 2, false}}, bar_weights(2, false));
    else
        draw_button_bar({{"No", 3, false}, {"Reject All Bids", all_apply ? 4 : 0, !all_apply}, {"Yes", 2, false}},
                        bar_weights(3, false));
}

std::int32_t handle_reject(std::int16_t object)
{
    SCREEN_MANAGER& screens = sm();
    const std::int32_t action = clicked_action(object);
    if (action == 3) return event_result::close_popup;
    if (action == 1) {
        // The picked code goes into the screen variable, and the rebuild lets draw_reject show it
        // as chosen.
        screens.set_var(reject_var::reason, clicked_parameter(object));
        return event_result::rebuild;
    }
    // Action 2 rejects this bid and action 4 rejects all new bids; they share the preparation
    // below.
    if (action != 2 && action != 4) return frame_event(object);
    const int working = screens.get_var(reject_var::working);
    const std::int32_t slot = screens.get_var(reject_var::slot) - 1;
    const std::int16_t reason = static_cast<std::int16_t>(screens.get_var(reject_var::reason));
    TRANSFER_MANAGER* tm = market();
    TRANSFER_OFFER* live = live_offer(slot);
    TRANSFER_OFFER* shown = shown_offer(working, slot);
    // The live offer is required even when a working one is shown, as it is the live bid that gets
    // rejected.
    if (tm && live && shown) {
        const std::int32_t player = live->player;
        const STAFF* who = person(player);
        const CLUB* his = who ? player_club(*who) : nullptr;
        const std::int32_t seller = his ? his->id : -1;
        const bool same_fee = shown->fee == live->fee;
        // With the fee unchanged, the asking price is the player's own value. With an edited fee,
        // it is the total value of the shown offer, so the user's figure becomes the price.
        const std::int32_t asking = same_fee ? person_value(player) : shown->get_total_value(1, 0, 0, 1);
        // The chosen reason also decides the squad status that is set for the player in both
        // branches.
        const int status = tm->get_reason_squad_status(player, reason);
        if (action == 2) {
            // The shown offer is read for the public flag here, before the working offer is
            // discarded below.
            tm->reject_offer(slot, shown->made_public == 2 ? 1 : 0, reason);
            tm->set_squad_status(player, seller, asking, nullptr, status, 0, 1);
        } else {
            // Here the status is set before the bids are rejected, and the argument before the
            // last tells whether the fee was edited; the single rejection passes 0 there.
            tm->set_squad_status(player, seller, asking, nullptr, status, same_fee ? 0 : 1, 1);
            // new_bids returns its own list of slots, so rejecting offers inside the loop does not
            // disturb the walk. The public flag is 0 for each of them.
            for (const std::int32_t s : new_bids(player, reason, nullptr)) tm->reject_offer(s, 0, reason);
        }
    }
    if (working) discard_working(0);
    return event_result::close_popups;
}

// ---- Cannot sign --------------------------------------------------------------------------------------------
namespace cannot_var {
// The names player and club also belong to other things in this code, so these positions are
// always written with their namespace.
constexpr int player = 0, club = 1, reason = 2, going_to = 3, mode = 4;
}

// A nation's adjective as the cannot-sign texts name it ("" for a nation the database lacks).
std::string nationality(std::int32_t nation)
{
    // The buffer starts zeroed, so the result is an empty string if nothing is written into it.
    char adjective[100] = {};
    get_nationality_adjective(database_tables().nations.get(nation), adjective, sizeof adjective, 13);
    return adjective;
}

// The running contract manager, through its installed look-up service; null in a game without contracts.
CONTRACT_MANAGER* contract_manager()
{
    // The service is handed out as const, but the caller needs the manager itself. The pointer
    // form of dynamic_cast then gives null, rather than throwing, when the installed service is of
    // another type.
    auto& installed = const_cast<CONTRACT_MANAGER_SERVICES&>(service<CONTRACT_MANAGER_SERVICES>());
    return dynamic_cast<CONTRACT_MANAGER*>(&installed);
}

// Mode 0 is buying, 1 a loan and 2 a trial; any other value takes the signing text.
const char* by_mode(int mode, const char* buy, const char* loan, const char* trial, const char* sign)
{
    return mode == 0 ? buy : mode == 1 ? loan : mode == 2 ? trial : sign;
}

// The mode picks the verb and the reason code picks the sentence. Apart from code 33, which also
// marks a bid as public, this only reads the game's data.
void draw_cannot_sign()
{
    SCREEN_MANAGER& screens = sm();
    const STAFF* player = person(screens.get_var(cannot_var::player));
    const CLUB* wanting = club(screens.get_var(cannot_var::club));
    const int mode = screens.get_var(cannot_var::mode);
    const int code = static_cast<std::int16_t>(screens.get_var(cannot_var::reason));
    draw_frame(player, wanting);
    const std::string full = name(player, 1);
    char text[600];
    format_message(text, by_mode(mode, "Bid for <%s - Player Name(e.g.Rob Tallant)> cancelled", "Cannot loan <%s - Player Name(e.g.Rob Tallant)>",
                                 "Cannot trial <%s - Player Name(e.g.Rob Tallant)>", "Cannot sign <%s - Player Name(e.g.Rob Tallant)>"),
                   full.c_str());
    draw_subtitle(text);
    // Clears the subtitle out of the buffer, so that an unknown code, or code 33 without an
    // accepted offer, gives an empty body instead of the title again.
    text[0] = 0;
    const std::int32_t a = attribute(wanting);
    switch (code) {
    case 1: {
        const CLUB* his = player ? player_club(*player) : nullptr;
        if (his)
            format_message(text, "<%s - Player Name(e.g.Rob Tallant)> is set to be free transferred by {}<%s - Club Name(e.g.Chelsea)>{}.",
                           attribute(his), attribute(his), full.c_str(), his->short_name);
        else
            format_message(text, "<%s - Player Name(e.g.Rob Tallant)> is about to be free transferred.", full.c_str());
        break;
    }
    case 7: format_message(text, "<%s - Player Name(e.g.Rob Tallant)> is currently involved in a part-exchange transfer deal.", full.c_str()); break;
    case 18:
    case 32: {
        // The destination was looked up by open_cannot_sign_dialog when the dialog opened. If it
        // found none, the variable is -1.
        const CLUB* going = club(screens.get_var(cannot_var::going_to));
        format_message(text, "<%s - Player Name(e.g.Rob Tallant)> is set to be transferred to {}<%s - Club Name(e.g.Chelsea)>{}.",
                       attribute(going), attribute(going), full.c_str(), short_of(going));
        break;
    }
    case 25:
    case 40: {
        // Clubs that sign only their own region's or nation's players: the Basque region's, or the club's nation's.
        const std::string adjective = nationality(code == 25 ? PAYS_BASQUE : wanting ? std::int32_t{wanting->nation} : -1);
        format_message(text,
                       by_mode(mode, "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to buy non {}<%s - Nationality(e.g.Basque)>{} players.",
                               "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to loan non {}<%s - Nationality(e.g.Basque)>{} players.",
                               "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to trial non {}<%s - Nationality(e.g.Basque)>{} players.",
                               "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to sign non {}<%s - Nationality(e.g.Basque)>{} players."),
                       a, a, GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, short_of(wanting), adjective.c_str());
        break;
    }
    case 26: {
        // The opposite of the case above: here the named nationality is the one that is refused,
        // so the sentences have no "non".
        const std::string adjective = nationality(SPAIN);
        format_message(text,
                       by_mode(mode, "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to buy {}<%s - Nationality(e.g.Basque)>{} players.",
                               "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to loan {}<%s - Nationality(e.g.Basque)>{} players.",
                               "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to trial {}<%s - Nationality(e.g.Basque)>{} players.",
                               "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to sign {}<%s - Nationality(e.g.Basque)>{} players."),
                       a, a, GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, short_of(wanting), adjective.c_str());
        break;
    }
    case 33: {
        // The club whose contract offer he accepted; the bid tied to that offer is out in the open now.
        const CLUB* accepted = player ? club(service<CONTRACT_LOOKUP_CALLS>().find_accepted_contract_offer(*player)) : nullptr;
        if (!accepted) break;
        format_message(text, "<%s - Player Name(e.g.Rob Tallant)> has already accepted a contract offer from {}<%s - Club Name(e.g.Falkirk)>{}.",
                       attribute(accepted), attribute(accepted), full.c_str(), accepted->short_name);
        if (CONTRACT_MANAGER* contracts = contract_manager()) {
            if (const CONTRACT_OFFER* offer = contracts->find_contract_offer(player->id, accepted->id)) {
                // An offer slot of -1 means that no bid is tied to the contract offer. The serial
                // is compared because the slot may by now hold a different bid, which must not be
                // marked. Drawing the page again writes the same 1, so repeats do no harm.
                const std::int32_t slot = offer->transfer_offer, serial = offer->transfer_offer_serial;
                TRANSFER_OFFER* bid = slot != -1 ? live_offer(slot) : nullptr;
                if (bid && bid->transfer_id == serial) bid->made_public = 1;
            }
        }
        break;
    }
    case 39: format_message(text, "Players from Saudi Arabia are not allowed to play in other countries."); break;
    case 41:
        format_message(text, "{}<%s - Club Name(e.g.Chelsea)>{} are not allowed to loan non-EU players.", a, a, short_of(wanting));
        break;
    default: break;
    }
    draw_body(text);
    menubar();
    draw_button_bar({{"Back", 1, false}}, bar_weights(1, false));
}

// ---- Bid outcome --------------------------------------------------------------------------------------------
// The head both pop-ups about a live bid draw: the offer of the slot, its player, his club and the bidder, the
// frame and the "Transfer Bid for" title. None when the slot holds no offer (reported).
struct BID_POPUP_HEAD {
    // draw_bid_popup_head fills these in. When it returns false only the offer has been set, to
    // null, and the caller must stop drawing.
    const TRANSFER_OFFER* offer = nullptr;
    const STAFF* player = nullptr;
    const CLUB* his = nullptr;
    const CLUB* bidder = nullptr;
    // The struct keeps its own copy of the name, so the c_str() pointers taken from it stay valid
    // while the caller draws.
    std::string full;
};

// Takes the slot as it is, without the extra one of the earlier dialogs. It leaves the title in
// the caller's buffer, which must be an array of exactly 600 characters, and the caller then
// writes its body text over it.
bool draw_bid_popup_head(std::int32_t slot, BID_POPUP_HEAD& head, char (&text)[600], bool title_links_player)
{
    head.offer = live_offer(slot);
    if (!head.offer) {
        REPORT_ERROR();
        return false;
    }
    head.player = person(head.offer->player);
    // A player who is not found, or who has no club, leaves his club null, so callers must allow
    // for that.
    head.his = head.player ? player_club(*head.player) : nullptr;
    head.bidder = club(head.offer->buying_club);
    draw_frame(head.player, human_club());
    head.full = name(head.player, 1);
    format_message(text, "Transfer Bid for <%s - Player Name(e.g.Rob Tallant)>", head.full.c_str());
    if (title_links_player) draw_subtitle(text, {{head.full.c_str(), link_person, head.player ? head.player->id : -1}});
    else draw_subtitle(text);
    return true;
}

namespace outcome_var {
// The slot is stored unchanged here. The transfer id is the one the caller knew when the dialog
// opened.
constexpr int slot = 0, transfer_id = 1;
}

void draw_outcome()
{
    SCREEN_MANAGER& screens = sm();
    BID_POPUP_HEAD head;
    char text[600];
    if (!draw_bid_popup_head(screens.get_var(outcome_var::slot), head, text, true)) return;
    const TRANSFER_OFFER* offer = head.offer;
    const STAFF* player = head.player;
    const CLUB* his = head.his;
    const CLUB* bidder = head.bidder;
    const std::string& full = head.full;
    const std::int32_t id = offer->transfer_id;
    // The sentences used with this name one club and then the player, so they share one argument
    // list and differ only in which club acted.
    auto about = [&](const char* english, const CLUB* c) {
        format_message(text, english, attribute(c), attribute(c), short_of(c), full.c_str());
    };
    // The id is tested before the state, because the state of a changed offer says nothing about
    // the bid the user asked about. Opened with id 41 and now finding 42, the dialog reports a
    // changed offer whatever the state is.
    if (id != screens.get_var(outcome_var::transfer_id))
        about("{}<%s - Club name(e.g.Falkirk)>{} have since changed their offer for <%s - Staff Name(e.g.Ned Wexley)>.", bidder);
    else if (offer->state == 2)
        about("{}<%s - Club name(e.g.Falkirk)>{} have since rejected the bid for <%s - Staff Name(e.g.Ned Wexley)>.", his);
    else if (offer->state == 3)
        about("{}<%s - Club name(e.g.Falkirk)>{} have since withdrawn their offer for <%s - Staff Name(e.g.Ned Wexley)>.", bidder);
    else if (offer->state == 5 || offer->state == 6)
        about("{}<%s - Club name(e.g.Falkirk)>{} have since accepted your bid for <%s - Staff Name(e.g.Ned Wexley)>.", his);
    else
        format_message(text, "Transfer Bid for <%s - Player Name(e.g.Rob Tallant)>", full.c_str());
    // The first link reads his->short_name directly, so it is left out when the player has no
    // club. The bidder needs no such split, as a missing one gives an empty name and the id -1.
    if (his)
        draw_body(text, {{his->short_name, link_club, his->id},
                         {short_of(bidder), link_club, bidder ? bidder->id : -1},
                         {full.c_str(), link_person, player ? player->id : -1}});
    else
        draw_body(text, {{short_of(bidder), link_club, bidder ? bidder->id : -1}, {full.c_str(), link_person, player ? player->id : -1}});
    menubar();
    draw_button_bar({{"Done", 3, false}}, bar_weights(1, false));
}

std::int32_t handle_outcome(std::int16_t object)
{
    if (clicked_action(object) == 3) return event_result::close_popups;
    return frame_event(object);
}

// ---- One-week delay -----------------------------------------------------------------------------------------
namespace delay_var {
// The manager and the item find the news item that asked the question; the slot finds the bid.
constexpr int manager = 0, item = 1, slot = 2;
}

void draw_delay()
{
    SCREEN_MANAGER& screens = sm();
    BID_POPUP_HEAD head;
    char text[600];
    if (!draw_bid_popup_head(screens.get_var(delay_var::slot), head, text, false)) return;
    const CLUB* his = head.his;
    const CLUB* bidder = head.bidder;
    const std::string& full = head.full;
    format_message(text, "Accept a one week delay in the <%s - Player Name(e.g.Rob Tallant)>{} transfer from {}<%s - Club name 1(e.g.Falkirk)>{} to {}<%s - Club Name 2(e.g.Rangers)>{} ?",
                   GRAMMAR_UNKNOWN, attribute(his), attribute(his), attribute(bidder), attribute(bidder), full.c_str(), full_of(his),
                   full_of(bidder));
    draw_body(text);
    menubar();
    draw_button_bar({{"Back", 1, false}, {"Reject", 2, false}, {"Accept", 3, false}}, bar_weights(3, false));
}

// Back leaves the question unanswered. Accept only records the answer in the news item, while
// Reject records it and also ends the bid.
std::int32_t handle_delay(std::int16_t object)
{
    SCREEN_MANAGER& screens = sm();
    const std::int32_t action = clicked_action(object);
    if (action == 1) return event_result::close_popup;
    if (action != 2 && action != 3) return frame_event(object);
    const STAFF* manager = person(screens.get_var(delay_var::manager));
    const std::int32_t item = screens.get_var(delay_var::item);
    NEWS* news = get_news();
    if (news && manager) {
        // Field 7 becomes 1 for either answer, and field 8 holds the answer itself: 1 for Accept,
        // 0 for Reject. Both are written even if the bid has gone from its slot in the meantime.
        news->set_item_field(manager, item, 7, 1, nullptr);
        news->set_item_field(manager, item, 8, action == 3 ? 1 : 0, nullptr);
    }
    const std::int32_t slot = screens.get_var(delay_var::slot);
    TRANSFER_OFFER* offer = live_offer(slot);
    TRANSFER_MANAGER* tm = market();
    if (action == 2 && offer && tm) {
        // In state 17 the bid is withdrawn, and in any other state it is rejected; both calls pass
        // the same code 6.
        if (offer->state == 17) tm->withdraw_offer(slot, 0, 6);
        else tm->reject_offer(slot, 0, 6);
    }
    return event_result::close_popup;
}

// ---- Part-exchange removal ----------------------------------------------------------------------------------
namespace removal_var {
// The look-up function is also called person, so this position needs its namespace wherever it is
// used.
constexpr int slot = 0, person = 1;
}

void draw_removal()
{
    SCREEN_MANAGER& screens = sm();
    const TRANSFER_OFFER* offer = live_offer(screens.get_var(removal_var::slot));
    if (!offer) {
        REPORT_ERROR();
        return;
    }
    const STAFF* player = person(offer->player);
    const STAFF* leaving = person(screens.get_var(removal_var::person));
    draw_frame(player, human_club());
    char text[800];
    const std::string leaving_short = name(leaving, 5), leaving_full = name(leaving, 1), full = name(player, 1);
    format_message(text, "Remove <%s - Player Name(e.g.Rob Tallant)> from transfer bid", leaving_short.c_str());
    draw_subtitle(text);
    // A preview of the fee after the removal; the offer is not touched until Yes is clicked. A fee
    // of 3,000,000 and a player worth 1,500,000 show 4,500,000. The sum is made in 64 bits so that
    // two large amounts can't overflow.
    const std::string fee = money(static_cast<std::int64_t>(offer->fee) + person_value(screens.get_var(removal_var::person)), 6);
    format_message(text, "Are you sure you want to remove <%s - Staff Name(e.g.Piet Dornan)> from the transfer offer for <%s - Staff Name(e.g.Ilja Verhoff)>?\nThe transfer fee will be increased to <%s - Cash string(e.g.£12 million)> to allow for this change.",
                   leaving_full.c_str(), full.c_str(), fee.c_str());
    draw_body(text, {{leaving_full.c_str(), link_person, leaving ? leaving->id : -1}, {full.c_str(), link_person, player ? player->id : -1}});
    menubar();
    draw_button_bar({{"No", 1, false}, {"Yes", 2, false}}, bar_weights(2, false));
}

std::int32_t handle_removal(std::int16_t object)
{
    SCREEN_MANAGER& screens = sm();
    const std::int32_t action = clicked_action(object);
    if (action == 1) return event_result::close_popup;
    if (action != 2) return frame_event(object);
    const std::int32_t slot = screens.get_var(removal_var::slot);
    const std::int32_t who = screens.get_var(removal_var::person);
    TRANSFER_OFFER* offer = live_offer(slot);
    TRANSFER_MANAGER* tm = market();
    // The player may have left the deal since the dialog was drawn. Without this test his value
    // could be added to a fee that no longer includes him in exchange.
    if (offer && tm && offer->names_in_part_exchange(who)) {
        // The copy must be taken before the removal, because the news call needs the old terms
        // beside the new fee.
        const TRANSFER_OFFER before(*offer);
        // Taking him out raises the fee by his value and counts him out of the exchanges, once.
        offer->remove_part_exchange_player(who);
        // The fee is read after the removal, so this is the raised one.
        tm->post_exchange_player_dropped_news(before, who, offer->fee, 0);
        const CLUB* bidder = club(offer->buying_club);
        // A bidder without a human manager has nobody to open the changed offer, so its answer is
        // worked out at once.
        if (bidder && !service<MANAGER_SERVICES>().is_human_managed_club(*bidder, 0, 1, nullptr, 0)) tm->answer_counter_proposal(slot, 1);
    }
    return event_result::close_popups;
}

}  // namespace

// Returns 1 when the dialog opened and 0 when the screen manager refused. The variables are set
// only after open_screen succeeds, and all of them must be in place before draw_confirm reads
// them.
int open_offer_confirm_dialog(int working, int kind, std::int32_t slot)
{
    SCREEN_MANAGER& screens = sm();
    if (!screens.open_screen(draw_confirm, handle_confirm, 1)) return 0;
    screens.set_var(confirm::working, working);
    screens.set_var(confirm::kind, kind);
    // Stores the slot one higher; draw_confirm and handle_confirm take the one off again.
    screens.set_var(confirm::slot, slot + 1);
    return 1;
}

// The refused action and the reason are separate values: the first says what the user tried, the
// second why it was stopped.
int open_restriction_dialog(int working, std::int32_t slot, int refused, int reason)
{
    SCREEN_MANAGER& screens = sm();
    if (!screens.open_screen(draw_restriction, handle_information, 1)) return 0;
    screens.set_var(restrict_var::working, working);
    screens.set_var(restrict_var::refused, refused);
    screens.set_var(restrict_var::reason, reason);
    screens.set_var(restrict_var::slot, slot + 1);
    return 1;
}

// The reason given is the one marked at first; the user can pick another before confirming.
int open_reject_bid_dialog(int working, std::int32_t slot, std::int16_t reason)
{
    SCREEN_MANAGER& screens = sm();
    if (!screens.open_screen(draw_reject, handle_reject, 1)) return 0;
    screens.set_var(reject_var::working, working);
    screens.set_var(reject_var::slot, slot + 1);
    screens.set_var(reject_var::reason, reason);
    return 1;
}

int open_cannot_sign_dialog(std::int32_t player, std::int32_t club_id, std::int16_t reason, int mode)
{
    SCREEN_MANAGER& screens = sm();
    if (!screens.open_screen(draw_cannot_sign, handle_information, 1)) return 0;
    screens.set_var(cannot_var::player, player);
    screens.set_var(cannot_var::club, club_id);
    screens.set_var(cannot_var::reason, reason);
    screens.set_var(cannot_var::mode, mode);
    // Starts with no destination, so the text for codes 18 and 32 can be drawn even if the search
    // below finds nothing.
    screens.set_var(cannot_var::going_to, -1);
    TRANSFER_MANAGER* tm = market();
    // Only these two codes name the club the player is going to, so the other reasons skip the
    // search.
    if ((reason == 18 || reason == 32) && tm) {
        std::vector<std::int32_t> slots;
        tm->get_player_offers(player, &slots, 0);
        for (const std::int32_t s : slots) {
            const TRANSFER_OFFER* o = tm->get_offer_slot(s);
            if (!o) continue;
            const int state = o->state;
            // The loop does not stop at a match, so if several offers are in one of these states
            // the last in the list names the club.
            if (state == 11 || state == 12 || state == 13 || state == 14 || state == 19) screens.set_var(cannot_var::going_to, o->buying_club);
        }
    }
    return 1;
}

int open_bid_outcome_dialog(std::int32_t slot, std::int32_t transfer_id)
{
    // Refuses to open for an empty slot, so the user gets no blank pop-up. The draw function tests
    // again, as the slot may be emptied while the dialog is up.
    if (!live_offer(slot)) return 0;
    SCREEN_MANAGER& screens = sm();
    if (!screens.open_screen(draw_outcome, handle_outcome, 1)) return 0;
    screens.set_var(outcome_var::slot, slot);
    screens.set_var(outcome_var::transfer_id, transfer_id);
    return 1;
}

// The manager and item ids are only stored here; handle_delay uses them to write the answer into
// the news item.
int open_delay_dialog(std::int32_t manager, std::int32_t item_id, std::int32_t slot)
{
    if (!live_offer(slot)) return 0;
    SCREEN_MANAGER& screens = sm();
    if (!screens.open_screen(draw_delay, handle_delay, 1)) return 0;
    screens.set_var(delay_var::manager, manager);
    screens.set_var(delay_var::item, item_id);
    screens.set_var(delay_var::slot, slot);
    return 1;
}

// Checks that the slot holds an offer, but not that the person is part of it; handle_removal makes
// that test on Yes.
int open_exchange_removal_dialog(std::int32_t slot, std::int32_t who)
{
    if (!live_offer(slot)) return 0;
    SCREEN_MANAGER& screens = sm();
    if (!screens.open_screen(draw_removal, handle_removal, 1)) return 0;
    screens.set_var(removal_var::slot, slot);
    screens.set_var(removal_var::person, who);
    return 1;
}

// Tells which dialog a screen is by comparing its draw function. Those functions are local to this
// source, so the comparison has to be made here, and a new dialog needs its own line or it is
// reported as none.
TRANSFER_SCREEN transfer_dialog_of(void (*draw)())
{
    if (draw == draw_confirm) return TRANSFER_SCREEN::confirm;
    if (draw == draw_restriction) return TRANSFER_SCREEN::restriction;
    if (draw == draw_reject) return TRANSFER_SCREEN::reject;
    if (draw == draw_cannot_sign) return TRANSFER_SCREEN::cannot_sign;
    if (draw == draw_outcome) return TRANSFER_SCREEN::outcome;
    if (draw == draw_delay) return TRANSFER_SCREEN::delay;
    if (draw == draw_removal) return TRANSFER_SCREEN::removal;
    return TRANSFER_SCREEN::none;
}
