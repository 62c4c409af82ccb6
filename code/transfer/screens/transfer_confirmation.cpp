// The transfer confirmation screen (the agreed move's last word), the answers behind the transfer news items'
// buttons, and the openers the shell installs for the other subsystems.
#include <algorithm>
#include <string>
#include <vector>

#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/records/club_record.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/contract_screens.h"
#include "code/services/page_frame.h"
#include "code/services/person_screens.h"
#include "code/services/service_slot.h"
#include "code/services/transfer_screens.h"
#include "code/transfer/screens/loan_screens.h"
#include "code/transfer/screens/transfer_screen_parts.h"
#include "code/transfer/screens/transfer_list_screens.h"
#include "code/transfer/transfer_manager.h"

using namespace transfer_screens;

namespace {

namespace var {
// Slots for the values the screen carries between calls. The opener fills them, each draw rewrites
// reason and verdict, and the click handler reads them back, so an answer acts on the verdict last
// drawn rather than on a new check.
constexpr int slot = 0, manager = 1, item = 2, reason = 3, transfer_id = 4, player = 5, verdict = 6;
}

// The check's body for a deal that may not go through now (verdict 1) or at all (2).
void refusal_text(char* text, std::size_t size, int code, const std::string& player, const CLUB* buyer, const CLUB* his,
                  const CLUB* own)
{
    // The attribute arguments go first and the name last, although the placeholders alternate in
    // the text. A null club prints an empty name.
    auto club_text = [&](const char* english, const CLUB* c) {
        format_message(text, size, english, full_attribute(c), full_attribute(c), c ? c->name : "");
    };
    switch (code) {
    // This text has three attribute placeholders and two names, so it can't go through club_text.
    // The third attribute belongs to the player, hence GRAMMAR_UNKNOWN.
    case 3:
        format_message(text, size,
                       "{}<%s - Club Name 1(e.g.Falkirk)>{} do not currently have enough funds to complete the transfer for <%s - Player Name(e.g.Dornan)>{}. Delay the transfer for a week ?",
                       full_attribute(buyer), full_attribute(buyer), GRAMMAR_UNKNOWN, buyer ? buyer->name : "", player.c_str());
        return;
    case 4:
    // Both codes share one sentence and differ only in whose squad is full: 4 names the buying
    // club, 5 the player's present club.
    case 5:
        club_text("{}<%s - Club Name(e.g.Chelsea)>{} do not currently have enough space in their squad for this transfer to go through. Delay the transfer for a week ?",
                  code == 4 ? buyer : his);
        return;
    case 34:
    case 35:
        club_text("{}<%s - Club Name(e.g.Chelsea)>{} do not currently have enough spaces at their club for this transfer to go through. Delay the transfer for a week ?",
                  buyer);
        return;
    // From here on the texts name the human's own club, whichever side of the deal it is on, and
    // offer no delay.
    case 12: club_text("{}<%s - Club Name(e.g.Chelsea)>{} cannot buy players from lower division clubs at this current time", own); return;
    case 13: club_text("{}<%s - Club Name(e.g.Chelsea)>{} cannot buy players from clubs in the same nation at this current time", own); return;
    case 14: club_text("{}<%s - Club Name(e.g.Boca Juniors)>{} cannot sign more than 2 players at this current time", own); return;
    case 15: club_text("{}<%s - Club Name(e.g.Monaco)>{} cannot sign more than 1 player on a free transfer in this transfer period", own); return;
    case 16: club_text("{}<%s - Club Name(e.g.Monaco)>{} cannot buy more than 1 player in this transfer period", own); return;
    case 17: club_text("{}<%s - Club Name(e.g.Monaco)>{} cannot have more than five foreign players in their squad", own); return;
    case 20: club_text("{}<%s - Club Name(e.g.Boca Juniors)>{} are not allowed to sign any more foreign players", own); return;
    case 21: club_text("{}<%s - Club Name(e.g.Boca Juniors)>{} are not allowed to sign any more non-EEC players", own); return;
    case 23: club_text("The {}<%s - Club Name(e.g.Chelsea)>{} board will not let you go ahead with this transfer as they think it is unrealistic.", own); return;
    case 24: club_text("The {}<%s - Club Name(e.g.Chelsea)>{} board will not let you go ahead with this transfer as they think the squad is not large enough.", own); return;
    // An unlisted code leaves the text empty, which the caller takes as a sign to show the
    // subtitle as the body instead.
    default: text[0] = 0; return;
    }
}

// Draws from a working copy in slot 1 rather than from the live offer. The first draw makes the
// copy and later draws reuse it, so a redraw keeps the same terms until something discards slot 1.
void draw_confirmation()
{
    SCREEN_MANAGER& screens = sm();
    std::shared_ptr<TRANSFER_OFFER>* copy = working_slot(1);
    const TRANSFER_OFFER* live = live_offer(screens.get_var(var::slot));
    STAFF* player = person(screens.get_var(var::player));
    CLUB* own = human_club();
    TRANSFER_MANAGER* tm = market();
    if (!copy || !own || !player || !tm) {
        REPORT_ERROR();
        return;
    }
    // The live offer is needed only to make the copy. If it has gone before the first draw,
    // nothing is drawn and no error is reported.
    if (!*copy) {
        if (!live) return;
        copy_live_offer(*copy, *player, *own, *live, false);
    }
    TRANSFER_OFFER& w = **copy;
    const CLUB* his = player_club(*player);
    const CLUB* buyer = club(w.buying_club);
    draw_frame(player, own);
    // The check changes nothing: drawing never releases a player or cuts a reputation.
    std::int16_t reason = 0;
    const int verdict = tm->check_transfer_can_proceed(w, *own, &reason, 1);
    // Stored because the handler passes this reason on to the manager and uses the verdict to
    // decide what Back does.
    screens.set_var(var::reason, reason);
    screens.set_var(var::verdict, verdict);
    static const char* const subtitles[3] = {"Confirm Transfer Offer", "Delay Transfer Offer", "Transfer Cancelled"};
    char subtitle[100];
    // A verdict outside 0 to 2 takes the last subtitle, which keeps the index inside the array.
    format_message(subtitle, subtitles[verdict >= 0 && verdict <= 2 ? verdict : 2]);
    draw_subtitle(subtitle);
    const std::string full = name(player, 1);
    char text[1000] = "";
    if (verdict != 0) {
        refusal_text(text, sizeof text, reason, full, buyer, his, own);
        if (!text[0]) format_message(text, "%s", subtitle);
    } else {
        std::vector<std::string> names;
        if (w.part_exchange) {
            for (const PART_EXCHANGE_ENTRY& entry : *w.part_exchange) {
                // The list formats take five names at most, so a sixth exchange player is reported
                // and left out of the text.
                if (names.size() == 5) {
                    REPORT_ERROR();
                    break;
                }
                names.push_back(name(person(entry.person), 1));
            }
        }
        // Pads with empty strings so that names[0] to names[4] exist for the call below. With two
        // named exchange players the vector still holds five entries, count is 2, and the format
        // for two names is chosen.
        names.resize(5);
        const int count = static_cast<int>(std::count_if(names.begin(), names.end(), [](const std::string& s) { return !s.empty(); }));
        char list[600] = "";
        if (count > 0)
            format_message(list, exchange_list_format(count), names[0].c_str(), names[1].c_str(), names[2].c_str(), names[3].c_str(),
                           names[4].c_str());
        const bool buying = w.buying_club == own->id;
        const std::int64_t worth = deal_worth(w, player->value);
        // When the whole deal is worth more than its cash part, the text quotes the worth instead
        // of the fee. With a fee of 500000 and a worth of 800000, above is true and cash is made
        // from 800000.
        const bool above = worth > w.fee;
        const std::int32_t fee = w.fee;
        // The text names the other party: the player's club when the human buys, the buying club
        // when the human sells.
        const CLUB* named = buying ? his : buyer;
        const std::string cash = money(above ? worth : fee, 6);
        // The wording is picked from the same facts that select the argument list below, so a
        // change to one must be matched in the other.
        const char* english = deal_wording(buying, above, count, fee < 1, his != nullptr);
        const std::int32_t a = attribute(named);
        const char* club_name = named ? named->short_name : "";
        // Each branch must pass just the arguments its wording expects, in that order. A fee of
        // 250000 with no exchange players and an equal worth passes cash but no list; a player
        // bought without a club passes only his name.
        if (above || (count > 0 && fee >= 1)) format_message(text, english, a, a, full.c_str(), club_name, cash.c_str(), list);
        else if (count > 0) format_message(text, english, a, a, full.c_str(), club_name, list);
        else if (fee >= 1) format_message(text, english, a, a, full.c_str(), club_name, cash.c_str());
        else if (buying && !his) format_message(text, english, full.c_str());
        else format_message(text, english, a, a, full.c_str(), club_name);
    }
    draw_body(text);
    service<PAGE_FRAME_CALLS>().add_menubar();
    // The number beside each label is the action the handler receives: 1 refuses, 2 goes back, 3
    // agrees and 4 delays. Verdict 2 leaves only Back, and verdict 1 drops Yes.
    if (verdict == 2) draw_button_bar({{"Back", 2, false}}, bar_weights(1, false));
    else if (verdict == 1) draw_button_bar({{"Back", 2, false}, {"Cancel", 1, false}, {"Delay", 4, false}}, bar_weights(3, false));
    else draw_button_bar({{"Back", 2, false}, {"No", 1, false}, {"Delay", 4, false}, {"Yes", 3, false}}, bar_weights(4, false));
}

// Deals with Back first, then passes unrelated clicks to the frame, then makes sure the offer is
// still the one shown, and only then acts on it. Every answer that is carried out discards the
// working copy and closes the popup.
std::int32_t handle_confirmation(std::int16_t object)
{
    SCREEN_MANAGER& screens = sm();
    const std::int32_t action = clicked_action(object);
    const std::int32_t slot = screens.get_var(var::slot);
    TRANSFER_OFFER* live = live_offer(slot);
    TRANSFER_MANAGER* tm = market();
    const CLUB* own = human_club();
    const std::int16_t reason = static_cast<std::int16_t>(screens.get_var(var::reason));
    if (action == 2) {
        // Back on a deal that can't go through at all also cancels the offer, with the reason
        // found by the last draw. On any other verdict it leaves the offer as it is.
        if (screens.get_var(var::verdict) == 2 && live && tm && own) tm->cancel_offer(slot, own->id, reason, 1);
        discard_working(1);
        return event_result::close_popup;
    }
    if (action != 1 && action != 3 && action != 4) return frame_event(object);
    const std::int32_t id = screens.get_var(var::transfer_id);
    // The slot may have been given to another transfer, or the offer settled, since the screen
    // opened. If it opened on transfer 40 and the slot now holds 52, the answer is dropped and the
    // outcome dialog for 40 opens instead.
    if (!live || !tm || !own || live->transfer_id != id || live->state == 2 || live->state == 3) {
        discard_working(1);
        open_bid_outcome_dialog(slot, id);
        return event_result::rebuild;
    }
    const bool buying = live->buying_club == own->id;
    std::int16_t refusal = 0;
    if (action == 1) {
        if (buying) {
            // Refusing means different things on each side: a buyer withdraws the bid, while a
            // seller rejects it, and may do so only if must_accept_offer allows.
            tm->withdraw_offer(slot, 0, reason);
        } else if (tm->must_accept_offer(*live, nullptr, &refusal)) {
            // The refusal code filled in by must_accept_offer goes to the dialog. This path leaves
            // the offer untouched and keeps the working copy.
            open_restriction_dialog(0, slot, 27, refusal);
            return event_result::new_screen;
        } else {
            tm->reject_offer(slot, 0, 0);
        }
    } else if (action == 4) {
        // A buyer may always ask for a delay; the forced acceptance test runs only for a seller.
        if (!buying && tm->must_accept_offer(*live, nullptr, &refusal)) {
            open_restriction_dialog(0, slot, 35, refusal);
            return event_result::new_screen;
        }
        const STAFF* manager = person(screens.get_var(var::manager));
        // Marks the news item as answered with a delay, 18 for a buyer and 17 for a seller.
        // Without a news store or manager the mark is skipped, but the delay is still requested.
        if (NEWS* news = get_news(); news && manager) news->set_item_field(manager, screens.get_var(var::item), 9, buying ? 18 : 17, nullptr);
        tm->request_delay(slot, own->id, reason);
    } else {
        // Only action 3 gets here, as the earlier test lets through nothing but 1, 3 and 4.
        tm->confirm_completion(slot, own->id);
    }
    discard_working(1);
    return event_result::close_popup;
}

// ---- News responses -----------------------------------------------------------------------------------------

// The item and its offer: false when the item or the offer is gone.
bool read_item(const STAFF& manager, std::int32_t item_id, NEWS_ITEM* item)
{
    // Looks up the item alone; the callers test the offer themselves. Any result but 1 counts as
    // not found.
    NEWS* news = get_news();
    return news && news->find_item(&manager, item_id, item) == 1;
}

// Pairs the slot and transfer id written in a news item with whatever offer the slot holds now. An
// item noting slot 5 and transfer 80 finds an offer if slot 5 now holds transfer 91, but current()
// is false, so callers must test both.
struct ITEM_OFFER {
    std::int32_t slot = -1;
    std::int32_t transfer_id = -1;
    TRANSFER_OFFER* offer = nullptr;
    bool current() const { return offer && offer->transfer_id == transfer_id; }
    int state() const { return offer ? offer->state : -1; }
};

// Field positions vary with the kind of item, so each caller passes its own pair. A negative
// id_field leaves the id at -1.
ITEM_OFFER item_offer(const NEWS_ITEM& item, int slot_field, int id_field)
{
    ITEM_OFFER o;
    o.slot = item.fields[slot_field];
    o.transfer_id = id_field >= 0 ? item.fields[id_field] : -1;
    o.offer = live_offer(o.slot);
    return o;
}

// The profile's transfer items: approaches to buy and sign, and a change of bid.
class ACTION_SCREENS : public TRANSFER_ACTION_SCREENS {
public:
    // Keep this list in step with the codes open() handles below.
    bool available(int code) const override { return code == 14 || code == 15 || code == 16 || code == 22 || code == 24 || status_action_available(code); }
    int open(int code, const STAFF& who, std::int32_t parameter) const override
    {
        if (status_action_available(code)) return open_status_action(code, who, parameter);
        if (code == 14) return open_transfer_bid_screen(who.id, parameter);
        if (code == 22) return open_loan_bid_from_profile(who);
        if (code == 24) return open_end_loan_dialog(who.id);
        const CLUB* own = human_club();
        TRANSFER_MANAGER* tm = market();
        if (!own || !tm) return 0;
        std::int16_t reason = 0;
        // Codes 15 and 16 are the ones left here, and both need leave to approach the player. A
        // refusal opens the dialog with its reason, in mode 0 for 16 and mode 3 for 15.
        if (!tm->can_approach_player(&who, own, &reason, 0)) return open_cannot_sign_dialog(who.id, own->id, reason, code == 16 ? 0 : 3);
        if (code == 15) return service<CONTRACT_SCREEN_OPENERS>().open_set_role_at_club_screen(who.id, -1, 1, 0);
        // A bid needs a club to receive it, so a player without one gives 0. Slot -1 stands for no
        // existing offer.
        return player_club(who) ? open_transfer_bid_screen(who.id, -1) : 0;
    }
};

// Forwards each call to the free function of the same name. The leading :: is essential: without
// it the name would find the member itself and the call would recurse without end.
class OPENERS : public TRANSFER_SCREEN_OPENERS {
public:
    int open_transfer_bid_screen(std::int32_t player, std::int32_t slot) const override { return ::open_transfer_bid_screen(player, slot); }
    int open_offer_confirm_dialog(int working, int kind, std::int32_t slot) const override
    {
        return ::open_offer_confirm_dialog(working, kind, slot);
    }
    int open_bid_outcome_dialog(std::int32_t slot, std::int32_t transfer_id) const override
    {
        return ::open_bid_outcome_dialog(slot, transfer_id);
    }
    int open_exchange_removal_dialog(std::int32_t slot, std::int32_t who) const override { return ::open_exchange_removal_dialog(slot, who); }
    int open_cannot_sign_dialog(std::int32_t player, std::int32_t club_id, std::int16_t reason, int mode) const override
    {
        return ::open_cannot_sign_dialog(player, club_id, reason, mode);
    }
};

// These objects hold no state and last as long as the program, so the accessors at the end can
// hand out references to them.
const ACTION_SCREENS action_screens;
const OPENERS openers;

}  // namespace

// Returns 1 once the screen is open, or 0 if the slot has no live offer or the screen can't be
// opened. Slot 1 is emptied first so that the first draw copies this offer and not one left from
// an earlier screen.
int open_transfer_confirmation_screen(std::int32_t slot, std::int32_t manager, std::int32_t item_id)
{
    const TRANSFER_OFFER* live = live_offer(slot);
    if (!live) return 0;
    discard_working(1);
    SCREEN_MANAGER& screens = sm();
    if (!screens.open_screen(draw_confirmation, handle_confirmation, 1)) return 0;
    screens.set_var(var::slot, slot);
    screens.set_var(var::manager, manager);
    screens.set_var(var::item, item_id);
    screens.set_var(var::reason, 0);
    // Kept so that the handler can tell later whether the slot still holds this same transfer.
    screens.set_var(var::transfer_id, live->transfer_id);
    screens.set_var(var::player, live->player);
    screens.set_var(var::verdict, 0);
    return 1;
}

int respond_to_bid_news(const STAFF& manager, std::int32_t item_id)
{
    NEWS_ITEM item;
    if (!read_item(manager, item_id, &item)) return 0;
    const ITEM_OFFER o = item_offer(item, 6, 7);
    if (!o.offer) return 0;
    // Only state 3 or a changed transfer leads to the outcome dialog; an offer in state 2 still
    // opens the negotiation screen.
    if (o.current() && o.state() != 3) return open_bid_negotiation_screen(o.slot, 1);
    return open_bid_outcome_dialog(o.slot, o.transfer_id);
}

int respond_to_counter_offer_news(const STAFF& manager, std::int32_t item_id)
{
    NEWS_ITEM item;
    if (!read_item(manager, item_id, &item)) return 0;
    const ITEM_OFFER o = item_offer(item, 6, 7);
    if (!o.offer) return 0;
    // Stricter than the answer to a bid: state 2 also counts as over here, as a counter offer can
    // be taken up only while the bid can still be changed.
    if (o.current() && o.state() != 2 && o.state() != 3) return open_transfer_bid_screen(o.offer->player, o.slot);
    return open_bid_outcome_dialog(o.slot, o.transfer_id);
}

int respond_to_contract_permission_news(const STAFF& manager, std::int32_t item_id)
{
    NEWS_ITEM item;
    if (!read_item(manager, item_id, &item)) return 0;
    const ITEM_OFFER o = item_offer(item, 7, 8);
    if (!o.offer) return 0;
    // The person comes from field 0 of the item, and the offer's slot goes along so that the
    // contract screen is tied to this offer, unlike the -1 passed from the profile.
    if (o.current() && o.state() != 3)
        return service<CONTRACT_SCREEN_OPENERS>().open_set_role_at_club_screen(item.fields[0], o.slot, 1, 0);
    return open_bid_outcome_dialog(o.slot, o.transfer_id);
}

int respond_to_delay_request_news(const STAFF& manager, std::int32_t item_id)
{
    NEWS_ITEM item;
    if (!read_item(manager, item_id, &item)) return 0;
    const std::int32_t slot = item.fields[9];
    // This kind of item is read for its slot alone, so the test is just that the slot holds a live
    // offer. The manager and item id go on to the dialog.
    if (!live_offer(slot)) return 0;
    return open_delay_dialog(manager.id, item_id, slot);
}

int respond_to_renegotiation_news(const STAFF& manager, std::int32_t item_id)
{
    NEWS_ITEM item;
    if (!read_item(manager, item_id, &item)) return 0;
    const ITEM_OFFER o = item_offer(item, 11, 12);
    if (!o.offer) return 0;
    const bool open = o.current() && o.state() != 2 && o.state() != 3;
    // Never shows the outcome dialog: an offer that is over opens the bid screen with slot -1, as
    // for a new bid, while an open one is resumed in its slot.
    return open_transfer_bid_screen(o.offer->player, open ? o.slot : -1);
}

int respond_to_transfer_confirmation_news(const STAFF& manager, std::int32_t item_id)
{
    NEWS_ITEM item;
    if (!read_item(manager, item_id, &item)) return 0;
    const ITEM_OFFER o = item_offer(item, 6, 7);
    if (!o.offer) return 0;
    // The manager and item id travel with the screen so that Delay can mark this item. State 2
    // still opens the screen, but the handler then sends Yes, No and Delay to the outcome dialog.
    if (o.current() && o.state() != 3) return open_transfer_confirmation_screen(o.slot, manager.id, item_id);
    return open_bid_outcome_dialog(o.slot, o.transfer_id);
}

const TRANSFER_ACTION_SCREENS& transfer_action_screens() { return action_screens; }
const TRANSFER_SCREEN_OPENERS& transfer_screen_openers() { return openers; }

// Recognises a screen by the address of its draw function. The confirmation, bid and loan screens
// are tried in turn, and whatever is left is answered by the dialog lookup.
TRANSFER_SCREEN transfer_screen_of(void (*draw)())
{
    if (!draw) return TRANSFER_SCREEN::none;
    if (draw == draw_confirmation) return TRANSFER_SCREEN::confirmation;
    if (is_bid_screen_draw(draw)) return TRANSFER_SCREEN::bid;
    if (const TRANSFER_SCREEN loan = loan_screen_of(draw); loan != TRANSFER_SCREEN::none) return loan;
    return transfer_dialog_of(draw);
}
