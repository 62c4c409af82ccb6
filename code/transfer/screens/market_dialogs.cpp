// The profile's small transfer pop-ups: the shortlist, comparison and withdrawal dialogs, the listing,
// release and trial dialogs.
#include <string>

#include "base/display/colours.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/random.h"
#include "base/report.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/match_results.h"
#include "code/services/page_frame.h"
#include "code/services/press_rumours.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/services/transfer_status_screens.h"
#include "code/transfer/screens/loan_screens.h"
#include "code/transfer/screens/transfer_list_screens.h"
#include "code/transfer/screens/transfer_screen_parts.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

using namespace transfer_screens;

namespace {

// The kind put before the id in each link that the draw functions hand to draw_body.
constexpr std::int32_t link_club = 2005, link_person = 2007;
void menubar() { service<PAGE_FRAME_CALLS>().add_menubar(); }
const std::vector<int>& yes_no_weights()
{
    // Worked out on the first call and shared by reference afterwards, so callers must not expect
    // weights of their own.
    static const std::vector<int> weights = bar_weights(2, false);
    return weights;
}

// The club a human manager speaks for: his club, else his national side.
CLUB* manager_side(const STAFF& manager)
{
    // A manager without a club falls through to his national side; the result can still be null,
    // and both callers test for that.
    if (CLUB* own = club(manager.club)) return own;
    return club(manager.national_side);
}

// The human manager's own name as the title, in his side's home kit colours.
void manager_title()
{
    const STAFF* manager = human_manager();
    if (!manager) return;
    // These defaults stand when the manager has no side; otherwise the kit call writes over both
    // through the pointers.
    std::uint16_t fill = colour_navy, text_ink = colour_white;
    if (const CLUB* side = manager_side(*manager)) get_club_kit_colours(side, 1, &fill, &text_ink);
    sm().add_title(ink(fill), ink(text_ink), name(manager, 1).c_str());
}

// ---- Shortlist and comparison ---------------------------------------------------------------------------
namespace pick {
// Screen variables shared by the shortlist and comparison dialogs. The flag is 1 for adding or for
// the first player compared, and 0 for removing or for the second.
constexpr int player = 0, flag = 1;
}

// Draws both the shortlist and the comparison question. The flag picks the add or the remove
// wording, and `yes` and `no` become the action codes of the buttons, so they must be codes that
// the dialog's own handler tests.
void draw_pick(const char* add_subtitle, const char* remove_subtitle, const char* add_body, const char* remove_body, int yes,
               int no)
{
    const STAFF* player = person(sm().get_var(pick::player));
    if (!player || !human_manager()) {
        REPORT_ERROR();
        return;
    }
    const bool add = sm().get_var(pick::flag) != 0;
    draw_frame(player, nullptr);
    manager_title();
    char text[400];
    format_message(text, add ? add_subtitle : remove_subtitle);
    draw_subtitle(text);
    // Kept in a named string because its c_str() is used twice, in the formatted text and in the
    // link; a temporary would leave the pointer dangling after the first statement.
    const std::string full = name(player, 1);
    format_message(text, add ? add_body : remove_body, full.c_str());
    draw_body(text, {{full.c_str(), link_person, player->id}});
    menubar();
    draw_button_bar({{"No", no, false}, {"Yes", yes, false}}, yes_no_weights());
}

void draw_shortlist()
{
    draw_pick("Add Player To Shortlist", "Remove Player From Shortlist", "Add <%s - Player Name(e.g.Rob Tallant)> to shortlist?",
              "Remove <%s - Player Name(e.g.Rob Tallant)> from shortlist?", 1, 2);
}

void draw_comparison()
{
    // The first player's question answers with 1 and 2, the second player's with 10 and 11, so
    // handle_comparison can tell the place from the action code alone. Each branch fills only the
    // wording its flag will select.
    if (sm().get_var(pick::flag))
        draw_pick("Set as 1st player in comparison?", "", "Set <%s - Player Name(e.g.Rob Tallant)> as 1st player in comparison?", "", 1, 2);
    else
        draw_pick("", "Set as 2nd player in comparison?", "", "Set <%s - Player Name(e.g.Rob Tallant)> as 2nd player in comparison?", 10, 11);
}

// The price a shortlisting club would have to find for the player: 0 under a regulated fee.
std::int32_t rumour_price(const STAFF& player, const CLUB& buyer, bool broke)
{
    // Starts zeroed so that fields not set here have a known value when the regulation check reads
    // the entry.
    SHORTLIST_ENTRY place{};
    // Both draws come before the early returns, so every call makes the same two; moving them
    // below would change how many random numbers are used up.
    place.need = random_number(20000);
    place.standard = random_number(40000);
    // Replaces the drawn need when the buyer has no transfer funds or no positive balance.
    if (broke) place.need = -10000;
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(player);
    CLUB* his = player_club(player);
    TRANSFER_MANAGER* tm = market();
    const SHORTLIST_MANAGER* lists = tm ? tm->shortlist_manager() : nullptr;
    // A player without a club, or a market without shortlists, also gives 0. The caller then needs
    // 0.75 * 0 = 0, so any funds or balance not below zero will pass its money test.
    if (!his || !lists) return 0;
    std::int32_t fee = 0;
    if (lists->get_regulation_fee(&place, contract, buyer.id, &fee) != 0) return 0;
    const CONTRACT_PRICE_CALLS& prices = service<CONTRACT_PRICE_CALLS>();
    // For a club run by a human the asking price counts; for any other club its valuation of the
    // player does.
    if (service<MANAGER_SERVICES>().is_human_managed_club(*his, 0, 1, nullptr, 0)) return prices.get_asking_price(his, &buyer, player);
    return prices.get_club_valuation(his, &buyer, player, nullptr, 1, 1);
}

// The press may hear that the manager's club has shortlisted the player.
void maybe_start_rumour(const STAFF& manager, const STAFF& player)
{
    CLUB* side = manager_side(manager);
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    // The money tests below need a club with finances. manager_side can also return a national
    // side, which is turned away here.
    if (!side || !finance.has_club_finance(*side) || is_national_team(side)) return;
    // Staff without a player record have no reputation to judge, so no rumour starts.
    const PLAYER* record = database_tables().players.get(player.player);
    if (!record) return;
    const int reputation = record->current_reputation;
    // The rumour goes on only when the draw is 0. The odds shrink as reputation rises: 6000 draws
    // from 17 and 9000 from 7, so a famous player is talked about more often.
    if (random_number(shortlist_rumour_odds(reputation)) != 0) return;
    // A player at or below this partly random limit is news only when his present club is run by a
    // human; above it the club does not matter.
    if (reputation <= 5000 + random_number(2000)) {
        const CLUB* his = club(player.club);
        if (!his || !service<MANAGER_SERVICES>().is_human_managed_club(*his, 0, 1, nullptr, 0)) return;
    }
    TRANSFER_MANAGER* tm = market();
    const SHORTLIST_MANAGER* lists = tm ? tm->shortlist_manager() : nullptr;
    // The player must also suit the club: a rating below 2.75 ends it.
    if (!lists || lists->rate_player_for_club(player, *side, 0, 0, 1, nullptr) < 2.75) return;
    std::int64_t balance = 0;
    const bool has_balance = finance.get_balance(*side, &balance);
    const std::int64_t available = finance.get_transfer_funds(*side, &player, 1, 0);
    // The funds and the balance are read first because together they decide the `broke` argument.
    // A balance that could not be read counts as broke.
    const std::int32_t price = rumour_price(player, *side, available <= 0 || !has_balance || balance <= 0);
    // Three quarters of the price is enough, in either the transfer funds or the balance. A price
    // of 1,000,000 needs 750,000 in one of them; the two are not added together.
    const double needed = 0.75 * price;
    if (!(available >= needed || (has_balance && balance >= needed))) return;
    service<PRESS_RUMOUR_CALLS>().add_transfer_rumour(player, *side, price, 0);
}

// Here 1 is "Yes" and 2 is "No", the reverse of the withdrawal, listing and release dialogs. Other
// clicks go to the frame. The player is looked up again from his id, and the dialog closes even
// when he or the manager is not found.
EVENT_RESULT handle_shortlist(std::int16_t object)
{
    const std::int32_t action = clicked_action(object);
    if (action == 2) return event_result::close_popup;
    if (action != 1) return frame_event(object);
    STAFF* manager = human_manager();
    const STAFF* player = person(sm().get_var(pick::player));
    if (manager && player) {
        const SCOUTING_SERVICES& scouting = service<SCOUTING_SERVICES>();
        if (sm().get_var(pick::flag)) {
            scouting.add_to_short_list(*player, manager);
            // Only an addition can start a rumour, and it is tried after the player has been put
            // on the list.
            maybe_start_rumour(*manager, *player);
        } else {
            scouting.remove_from_short_list(*player, manager);
        }
    }
    return event_result::close_popup;
}

EVENT_RESULT handle_comparison(std::int16_t object)
{
    // 1 and 10 are the two "Yes" codes and 2 and 11 the two "No" codes from draw_comparison. 1
    // sets the first player of the comparison and 10 the second.
    const std::int32_t action = clicked_action(object);
    if (action == 2 || action == 11) return event_result::close_popup;
    if (action != 1 && action != 10) return frame_event(object);
    const STAFF* player = person(sm().get_var(pick::player));
    if (player) service<SCOUTING_SERVICES>().set_compare_player(player, human_manager(), action == 1 ? 1 : 2);
    return event_result::close_popup;
}

// ---- Withdrawal ----------------------------------------------------------------------------------------------
void draw_withdraw()
{
    // Variable 0 holds the offer's slot, not a person. If no live offer is found there, the error
    // is reported and nothing is drawn.
    const TRANSFER_OFFER* offer = live_offer(sm().get_var(0));
    if (!offer) {
        REPORT_ERROR();
        return;
    }
    const STAFF* player = person(offer->player);
    draw_frame(player, club(offer->buying_club));
    char text[400];
    // The short name goes in the subtitle and the full one in the body, where the link uses the
    // same text.
    const std::string short_name = name(player, 5), full = name(player, 1);
    format_message(text, "Withdraw <%s - Player Name(e.g.Rob Tallant)> transfer bid?", short_name.c_str());
    draw_subtitle(text);
    format_message(text, "Are you sure you want to withdraw your transfer bid for <%s - Staff Name(e.g.Piet Dornan)>?", full.c_str());
    draw_body(text, {{full.c_str(), link_person, offer->player}});
    menubar();
    draw_button_bar({{"No", 1, false}, {"Yes", 2, false}}, yes_no_weights());
}

EVENT_RESULT handle_withdraw(std::int16_t object)
{
    const std::int32_t action = clicked_action(object);
    // In this dialog 1 is "No" and 2 is "Yes". Either answer closes with close_popups, where the
    // shortlist dialog uses close_popup.
    if (action == 1) return event_result::close_popups;
    if (action != 2) return frame_event(object);
    const std::int32_t slot = sm().get_var(0);
    // The slot is tested again at the click instead of relying on what was found when the dialog
    // was drawn; if the offer is gone, the dialog just closes.
    if (TRANSFER_MANAGER* tm = market(); tm && live_offer(slot)) tm->withdraw_offer(slot, 0, 0);
    return event_result::close_popups;
}

// ---- Listing ------------------------------------------------------------------------------------------------
namespace listing {
// `list` is 1 for the loan list; any other value means the transfer list.
constexpr int person = 0, list = 1;
}

bool listed(const STAFF& who, int list)
{
    // Both the question and the answer are worked out from this test, so the dialog acts as a
    // switch: a listed player is taken off and an unlisted one is put on.
    const CLUB* his = player_club(who);
    return list == 1 ? is_listed_for_loan(&who, his) != 0 : is_transfer_listed_by_club(&who, his) != 0;
}

void draw_listing()
{
    const STAFF* who = person(sm().get_var(listing::person));
    if (!who) {
        REPORT_ERROR();
        return;
    }
    const int list = sm().get_var(listing::list);
    // Not stored in a screen variable; handle_listing asks again when "Yes" is clicked.
    const bool on = listed(*who, list);
    draw_frame(who, player_club(*who));
    char text[400];
    const std::string short_name = name(who, 5), full = name(who, 1);
    if (on) format_message(text, "Remove <%s - Player Name(e.g.Rob Tallant)> From List?", short_name.c_str());
    else if (list == 1) format_message(text, "Transfer List <%s - Player Name(e.g.Rob Tallant)> For Loan?", short_name.c_str());
    else format_message(text, "Transfer List <%s - Player Name(e.g.Rob Tallant)>?", short_name.c_str());
    draw_subtitle(text);
    // One of four questions: removal or addition, for the loan list or the transfer list.
    const char* body = on ? (list == 1 ? "Are you sure you want to remove <%s - Staff Name(e.g.Piet Dornan)> from the loan list ?"
                                       : "Are you sure you want to remove <%s - Staff Name(e.g.Piet Dornan)> from the transfer list ?")
                          : (list == 1 ? "Are you sure you want to put <%s - Staff Name(e.g.Piet Dornan)> on the loan transfer list?"
                                       : "Are you sure you want to put <%s - Staff Name(e.g.Piet Dornan)> on the transfer list ?");
    format_message(text, body, full.c_str());
    draw_body(text, {{full.c_str(), link_person, who->id}});
    menubar();
    draw_button_bar({{"No", 1, false}, {"Yes", 2, false}}, yes_no_weights());
}

// Taken off the transfer list, an unsettled player of little loyalty minds it once.
void unlisted_reaction(const STAFF& who)
{
    // Goes by the registered club, not player_club, because it is the contract there that gets
    // changed.
    const CLUB* registered = club(who.club);
    STAFF_CONTRACT* k = registered ? service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(who, *registered) : nullptr;
    if (!k) return;
    const int loyalty = who.personal_89[0];
    const std::int32_t grievances = k->grievances;
    // Nothing happens if the 0x10000 grievance is already there, if the player is settled, or if
    // his loyalty is 15 or more.
    if ((grievances & 0x10000) != 0 || !k->is_unsettled() || loyalty >= 15) return;
    // Worked out as an int and held at -100 before it is narrowed. A contentment of 20 becomes
    // -30; -70 would give -120 and is stored as -100. Without the floor, -100 would give -150,
    // which does not fit in eight bits.
    const int mood = k->contentment - 50;
    k->contentment = static_cast<std::int8_t>(mood < -100 ? -100 : mood);
    // This is the grievance tested above, and it keeps a later unlisting from lowering his
    // contentment again.
    k->add_grievances(0x10000, nullptr);
}

EVENT_RESULT handle_listing(std::int16_t object)
{
    const std::int32_t action = clicked_action(object);
    if (action == 1) return event_result::close_popups;
    if (action != 2) return frame_event(object);
    const STAFF* who = person(sm().get_var(listing::person));
    TRANSFER_MANAGER* tm = market();
    SHORTLIST_MANAGER* lists = tm ? tm->shortlist_manager() : nullptr;
    // Without the person or the shortlist manager nothing is changed, but the dialog still closes.
    if (!who || !lists) return event_result::close_popups;
    if (sm().get_var(listing::list) == 1) {
        if (listed(*who, 1)) lists->unlist_for_loan(who->id);
        else lists->list_for_loan(who->id);
    } else if (listed(*who, 0)) {
        lists->unlist_player(who->id);
        // Comes after the unlisting and only for the transfer list; leaving the loan list has no
        // such effect.
        unlisted_reaction(*who);
    } else {
        lists->transfer_list_player(who->id, 1);
    }
    return event_result::close_popups;
}

// ---- Release -------------------------------------------------------------------------------------------------
std::int64_t compensation_for(const STAFF& who)
{
    // Someone without a contract is owed nothing. Otherwise release_compensation works from the
    // contract's type, days left, wage and whether he is unsettled.
    const STAFF_CONTRACT* k = service<CONTRACT_MANAGER_SERVICES>().get_contract(who);
    if (!k) return 0;
    return release_compensation(k->get_type(), k->days_to_expiry(), k->wage, k->is_unsettled());
}

void draw_release()
{
    const STAFF* who = person(sm().get_var(0));
    if (!who) {
        REPORT_ERROR();
        return;
    }
    const CLUB* his = player_club(*who);
    draw_frame(who, his);
    char text[600];
    const std::string full = name(who, 1);
    format_message(text, "Release <%s - Player Name(e.g.Rob Tallant)>?", full.c_str());
    draw_subtitle(text);
    const std::int64_t owed = compensation_for(*who);
    // Kept for handle_release, so the sum passed on is the one worked out at the last drawing and
    // not a new one at the click. It is stored even when the text below leaves it out.
    sm().set_var(1, static_cast<std::int32_t>(owed));
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    // Tests the amount as displayed, so a sum that comes to 0 there is not mentioned. The club is
    // needed too, because the longer text names it.
    if (his && finance.get_display_amount(owed, 4) > 0) {
        const std::string amount = money(owed, 6);
        // The two {} arguments come first in the list and the <%s> values follow, whatever their
        // order in the text. The literal is split after \xA3 because the digits that follow would
        // otherwise be read as part of the hex escape.
        format_message(text,
                       "Are you sure you want to release <%s - Staff Name(e.g.Piet Dornan)> on a free transfer ? {}<%s - Club "
                       "Name(e.g.Arsenal)>{} will have to pay <%s - Value of Money(e.g.\xA3" "1,000,000)> in compensation.",
                       attribute(his), attribute(his), full.c_str(), his->short_name, amount.c_str());
        draw_body(text, {{full.c_str(), link_person, who->id}, {his->short_name, link_club, his->id}});
    } else {
        format_message(text, "Are you sure you want to release <%s - Staff Name(e.g.Piet Dornan)> on a free transfer ?", full.c_str());
        draw_body(text, {{full.c_str(), link_person, who->id}});
    }
    menubar();
    draw_button_bar({{"No", 1, false}, {"Yes", 2, false}}, yes_no_weights());
}

EVENT_RESULT handle_release(std::int16_t object)
{
    const std::int32_t action = clicked_action(object);
    if (action == 1) return event_result::close_popups;
    if (action != 2) return frame_event(object);
    const std::int32_t who = sm().get_var(0);
    // The person must still exist. The last argument is the compensation that draw_release stored
    // in variable 1.
    if (TRANSFER_MANAGER* tm = market(); tm && person(who)) tm->add_free_transfer_staff(who, 0, sm().get_var(1));
    return event_result::close_popups;
}

// ---- Trial ---------------------------------------------------------------------------------------------------
namespace trial {
// `minus` is the object number of the "-" cell, from which handle_trial finds the two cells after
// it.
constexpr int person = 0, weeks = 1, minus = 2;
}

void draw_trial()
{
    const STAFF* who = person(sm().get_var(trial::person));
    const CLUB* own = human_club();
    // The offer is made by the manager's club, so a manager without one cannot use this dialog;
    // the error is reported and nothing is drawn.
    if (!who || !human_manager() || !own) {
        REPORT_ERROR();
        return;
    }
    draw_frame(who, nullptr);
    std::uint16_t fill = colour_navy, text_ink = colour_white;
    get_club_kit_colours(own, 1, &fill, &text_ink);
    sm().add_title(ink(fill), ink(text_ink), own->short_name);
    char text[200];
    const std::string short_name = name(who, 5);
    format_message(text, "Offer trial to <%s - Player Name(e.g.Dornan)>", short_name.c_str());
    draw_subtitle(text);
    // One weight for each of the seven columns. The array is static, so it is still there after
    // this function returns.
    static const std::uint8_t weights[7] = {2, 20, 2, 10, 2, 2, 2};
    AREA_REQUEST area;
    area.x1 = 110, area.y1 = 140, area.x2 = 780, area.y2 = 545;
    area.columns = 7;
    area.column_weights = weights;
    area.rows = 1;
    area.flags = 0;
    area.colour = ink(colour_navy);
    const std::int16_t grid = sm().add_area(area);
    const int weeks = sm().get_var(trial::weeks);
    format_message(text, "Trial Period");
    sm().add_cell_text(grid, 1, 0, 0, 0, 1, 3, ink(colour_white), text);
    // At one week the "-" is grey text without an action; above that it is a button with action 1.
    std::int16_t minus = 0;
    if (weeks <= 1) minus = sm().add_cell_text(grid, 2, 0, 0, 0, text_centred, 3, ink(colour_grey), "-");
    else minus = sm().add_cell_button(grid, 2, 0, box_opaque_raised, ink(colour_dark_navy), text_centred, 3, ink(colour_white), "-", 1, 0);
    // The length and the "+" must be added straight after the "-", with nothing between them,
    // because handle_trial reaches them as minus + 1 and minus + 2.
    sm().set_var(trial::minus, minus);
    if (weeks == 1) format_message(text, "1 week");
    else format_message(text, "<%d - Number(e.g.2)> weeks", weeks);
    sm().add_cell_text(grid, 3, 0, 0, 0, text_centred, 3, ink(colour_white), text);
    // Four weeks is the most, so there the "+" is grey text; it matches the upper limit in
    // step_trial_weeks.
    if (weeks >= 4) sm().add_cell_text(grid, 4, 0, 0, 0, text_centred, 3, ink(colour_grey), "+");
    else sm().add_cell_button(grid, 4, 0, box_opaque_raised, ink(colour_dark_navy), text_centred, 3, ink(colour_white), "+", 2, 0);
    menubar();
    draw_button_bar({{"Back", 3, false}, {"Offer", 4, false}}, yes_no_weights());
}

EVENT_RESULT handle_trial(std::int16_t object)
{
    const std::int32_t action = clicked_action(object);
    switch (action) {
    case 3: return event_result::close_popup;
    case 4:
        // If the confirmation does not open, the click counts as handled and the trial dialog
        // stays as it is.
        return open_trial_confirm_dialog(sm().get_var(trial::person), sm().get_var(trial::weeks)) ? event_result::new_screen
                                                                                                  : event_result::handled;
    case 1:
    case 2: {
        // The "-" cell, the length and the "+" cell are changed in place.
        const int weeks = step_trial_weeks(sm().get_var(trial::weeks), action == 2);
        sm().set_var(trial::weeks, weeks);
        const auto minus = static_cast<std::int16_t>(sm().get_var(trial::minus));
        char text[100];
        if (weeks == 1) format_message(text, "1 week");
        else format_message(text, "<%d - Number(e.g.2)> weeks", weeks);
        // These limits must match those in draw_trial, or the cells would look different after a
        // step than after a fresh drawing.
        set_step_cell(minus, weeks > 1, 1, box_opaque_raised, colour_dark_navy);
        sm().set_object_text(static_cast<std::int16_t>(minus + 1), text);
        set_step_cell(static_cast<std::int16_t>(minus + 2), weeks < 4, 2, box_opaque_raised, colour_dark_navy);
        // A redraw is enough, and no rebuild is asked for: the cells were changed where they
        // stand, so the stored object number stays good.
        sm().redraw(0, 0);
        return event_result::handled;
    }
    default: return frame_event(object);
    }
}

// ---- What the profile and the club screens open ------------------------------------------------------------
class STATUS_SCREENS : public TRANSFER_STATUS_SCREENS {
public:
    // The leading :: in these members is needed because their names hide the free functions.
    // Without it, open_listing_dialog and open_release_dialog would call themselves without end.
    int open_set_staff_transfer_status_screen(std::int32_t who) const override
    {
        return ::open_set_staff_transfer_status_screen(who, nullptr, -1, 0);
    }
    int open_listing_dialog(std::int32_t who, int list) const override { return ::open_listing_dialog(who, list); }
    int open_release_dialog(std::int32_t who) const override { return ::open_release_dialog(who); }
    int open_transfer_regulations_screen() const override { return ::open_transfer_regulations_screen(nullptr, -1); }
};
const STATUS_SCREENS status_screens;

}  // namespace

int open_shortlist_dialog(std::int32_t player, int add)
{
    // The variables are filled only after the screen has opened, as in the other openers here, so
    // a failed opening changes none of them.
    if (!sm().open_screen(draw_shortlist, handle_shortlist, 1)) return 0;
    sm().set_var(pick::player, player);
    sm().set_var(pick::flag, add);
    return 1;
}

int open_comparison_dialog(std::int32_t player, int first)
{
    if (!sm().open_screen(draw_comparison, handle_comparison, 1)) return 0;
    sm().set_var(pick::player, player);
    // Any value other than 1 means the second player, so the flag is always 0 or 1.
    sm().set_var(pick::flag, first == 1 ? 1 : 0);
    return 1;
}

int open_withdraw_bid_dialog(std::int32_t slot)
{
    if (!sm().open_screen(draw_withdraw, handle_withdraw, 1)) return 0;
    sm().set_var(0, slot);
    return 1;
}

int open_listing_dialog(std::int32_t who, int list)
{
    if (!sm().open_screen(draw_listing, handle_listing, 1)) return 0;
    sm().set_var(listing::person, who);
    sm().set_var(listing::list, list);
    return 1;
}

int open_release_dialog(std::int32_t who)
{
    if (!sm().open_screen(draw_release, handle_release, 1)) return 0;
    sm().set_var(0, who);
    // No compensation until draw_release has worked it out.
    sm().set_var(1, 0);
    return 1;
}

int open_trial_dialog(std::int32_t who)
{
    if (!sm().open_screen(draw_trial, handle_trial, 1)) return 0;
    sm().set_var(trial::person, who);
    // The offer starts at two weeks, inside the range of 1 to 4, so both step buttons work at
    // first.
    sm().set_var(trial::weeks, 2);
    // Filled in by draw_trial once the "-" cell exists.
    sm().set_var(trial::minus, 0);
    return 1;
}

const TRANSFER_STATUS_SCREENS& transfer_status_screens() { return status_screens; }

bool status_action_available(int code)
{
    // These must stay the same codes that open_status_action handles. True means only that the
    // code has an opener, which can still return 0.
    switch (code) {
    case 5:
    case 7:
    case 8:
    case 25:
    case 26:
    case 9:
    case 10:
    case 11:
    case 13:
    case 23:
    case 47:
    case 48: return true;
    default: return false;
    }
}

// `parameter` is used by code 13 alone, as the slot of the offer; the other codes work from the
// person.
int open_status_action(int code, const STAFF& who, std::int32_t parameter)
{
    switch (code) {
    case 5: return open_set_staff_transfer_status_screen(who.id, nullptr, -1, 0);
    case 7:
    // 7 and 8 open the same dialog, as do 25 and 26 for loans. Whether it adds or removes depends
    // on the player's present listing and not on the code.
    case 8: return open_listing_dialog(who.id, 0);
    case 25:
    case 26: return open_listing_dialog(who.id, 1);
    case 9: return open_release_dialog(who.id);
    case 10:
    // 11 adds to the shortlist and 10 removes from it.
    case 11: return open_shortlist_dialog(who.id, code == 11 ? 1 : 0);
    case 13: return open_withdraw_bid_dialog(parameter);
    case 47:
    case 48: return open_comparison_dialog(who.id, code == 47 ? 1 : 0);
    case 23: {
        const CLUB* own = human_club();
        TRANSFER_MANAGER* tm = market();
        if (!own || !tm) return 0;
        std::int16_t reason = 0;
        // The market is asked first. A refusal opens the cannot-sign dialog with its reason in
        // place of the trial dialog.
        if (!tm->can_approach_player(&who, own, &reason, 0)) return open_cannot_sign_dialog(who.id, own->id, reason, 2);
        return open_trial_dialog(who.id);
    }
    default: return 0;
    }
}

STATUS_SCREEN market_dialog_of(void (*draw)())
{
    // A screen is recognised by the address of its draw function. Those functions are local to
    // this file, so the comparison has to be made here.
    if (draw == draw_shortlist) return STATUS_SCREEN::shortlist;
    if (draw == draw_comparison) return STATUS_SCREEN::comparison;
    if (draw == draw_withdraw) return STATUS_SCREEN::withdraw;
    if (draw == draw_listing) return STATUS_SCREEN::listing;
    if (draw == draw_release) return STATUS_SCREEN::release;
    if (draw == draw_trial) return STATUS_SCREEN::trial;
    return STATUS_SCREEN::none;
}

// Defined beside the draw functions they recognise, which cannot be named from here.
bool is_transfers_screen_draw(void (*draw)());
bool is_status_dialog_draw(void (*draw)());
bool is_regulations_screen_draw(void (*draw)());

STATUS_SCREEN status_screen_of(void (*draw)())
{
    // Returns before any comparison when there is no draw function.
    if (!draw) return STATUS_SCREEN::none;
    if (is_transfers_screen_draw(draw)) return STATUS_SCREEN::transfers;
    if (is_status_dialog_draw(draw)) return STATUS_SCREEN::status;
    if (is_regulations_screen_draw(draw)) return STATUS_SCREEN::regulations;
    return market_dialog_of(draw);
}
