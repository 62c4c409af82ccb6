// The Set Staff Transfer Status dialog (asking price, squad status, transfer status) and the transfer
// regulations screen.
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/backgrounds.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "code/transfer/screens/transfer_list_screens.h"
#include "code/transfer/screens/transfer_screen_parts.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

using namespace transfer_screens;

namespace {

constexpr std::int32_t link_person = 2007;

namespace var {
// Numbers of the screen variables that hold the whole state of the dialog until "Set". `asked`
// keeps the request flag as it was on opening, while `request` starts equal and follows the
// clicks.
constexpr int person = 0, price = 1, minus = 2, status = 3, listed = 4, loan = 5, asked = 6, news_manager = 7, item = 8,
              news = 9, auto_price = 10, club = 11, crisis = 12, request = 13, grievances = 14, value = 15;
}
namespace action {
// 8, 9 and 10 are also the cases of toggle_transfer_choice in status_rules.cpp, so they must be
// changed together.
constexpr int amount = 1, minus = 2, plus = 3, back = 4, automatic = 5, set = 6, status = 7, loan = 8, listed = 9, request = 10,
              preset = 11;
}

const std::vector<std::int32_t>& asking_presets()
{
    static const std::vector<std::int32_t> presets = {0, 100000, 250000, 500000, 1000000, 2500000, 5000000, 10000000, 15000000, 20000000};
    return presets;
}

const STAFF_CONTRACT* contract_with(const STAFF& who, const CLUB* at)
{
    // Null for a missing club as well as a missing contract, so a contract found here also proves
    // that the club exists.
    return at ? service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(who, *at) : nullptr;
}

std::int32_t transfer_value(const STAFF& who, const CLUB& at)
{
    std::int32_t value = 0;
    // A value that cannot be worked out counts as 0.
    return service<CONTRACT_VALUE_SERVICES>().get_player_value(who, at, &value) ? value : 0;
}

// A cell in the grid: a button with an action, else text (grey when dimmed).
std::int16_t cell(std::int16_t grid, int column, int row, const char* text, std::int32_t act, std::int32_t parameter, bool marked,
                  bool dimmed = false)
{
    // Dimmed wins over marked, so a choice that is both is shown grey.
    const std::int16_t colour = ink(dimmed ? colour_grey : marked ? colour_yellow : colour_white);
    // Action 0 makes plain text that cannot be clicked. Both branches return the new object's
    // number, which draw_status keeps for the "-" and the amount.
    if (act == 0) return sm().add_cell_text(grid, column, row, 0, 0, 1, 3, colour, text);
    return sm().add_cell_button(grid, column, row, 0, ink(colour_navy), 1, 3, colour, text, act, parameter);
}

void draw_status()
{
    const STAFF* who = person(sm().get_var(var::person));
    CLUB* own = club(sm().get_var(var::club));
    // The contract must be with the club stored on opening. Testing it below covers the club too,
    // which is why `own` can be used without a test of its own.
    const STAFF_CONTRACT* k = who ? contract_with(*who, own) : nullptr;
    if (!who || !k) {
        REPORT_ERROR();
        return;
    }
    const int type = k->get_type();
    // A borrowed player gets only the squad status part; his price and his listing are left out
    // here and in set_status.
    const bool loan = type == contract_loan;
    // With an expired or month-to-month contract the price is shown as a grey "0", and neither
    // step button nor the preset menu is offered.
    const bool fixed = type != contract_expired && type != contract_rolling;
    draw_frame(who, nullptr);
    std::uint16_t fill = colour_navy, text_ink = colour_white;
    get_club_kit_colours(own, 1, &fill, &text_ink);
    const std::string full = name(who, 1);
    sm().add_title(ink(fill), ink(text_ink), full.c_str());
    char text[300];
    format_message(text, "Set Staff Transfer Status");
    draw_subtitle(text);

    const int height = text_height(3);
    // 405 is the height of the area, from 140 to 545; a font height of 18 gives 22 rows. The
    // fallback of 20 avoids a division by zero.
    const int rows = height > 0 ? 405 / height : 20;
    static const std::uint8_t weights[7] = {2, 20, 2, 10, 2, 4, 3};
    AREA_REQUEST main_area;
    main_area.x1 = 110, main_area.y1 = 140, main_area.x2 = 780, main_area.y2 = 545;
    main_area.columns = 7;
    main_area.column_weights = weights;
    // Held at 255 because the field has eight bits.
    main_area.rows = static_cast<std::uint8_t>(rows > 255 ? 255 : rows);
    main_area.flags = box_opaque_raised;
    main_area.colour = ink(colour_navy);
    const std::int16_t grid = sm().add_area(main_area);
    static const std::uint8_t list_weights[2] = {2, 17};
    // A copy with the same rectangle and row count, laid over the first area with columns of its
    // own, so a row number means the same height in both. The flags are cleared so that no second
    // opaque box covers the first grid.
    AREA_REQUEST list_area = main_area;
    list_area.columns = 2;
    list_area.column_weights = list_weights;
    list_area.flags = 0;
    const std::int16_t choices = sm().add_area(list_area);

    const std::int32_t price = sm().get_var(var::price);
    const bool crisis = sm().get_var(var::crisis) != 0;
    int row = 0;
    if (!loan) {
        if (type == contract_expired) format_message(text, "  <%s - Player name(e.g.Piet Dornan)> is currently out of contract.", full.c_str());
        else if (type == contract_rolling)
            format_message(text, "  <%s - Player name(e.g.Piet Dornan)> is currently on a month to month contract.", full.c_str());
        else
            format_message(text, "  <%s - Player name(e.g.Piet Dornan)> is currently valued at <%s - money amount(e.g.\xA3" "10 Million)>.",
                           full.c_str(), money(who->value, 6).c_str());
        // Over the whole width of the first row.
        sm().add_button(110, 140, 780, 140 + height, 0, ink(colour_navy), 1, 3, ink(colour_white), text, action::amount, 0);
        row += 2;
        format_message(text, "Asking Price");
        cell(grid, 1, row, text, 0, 0, false);
        // At 0 there is nothing to take off, so the "-" becomes grey text.
        const bool can_lower = price >= 1 && fixed;
        // "-", the amount, "+" and "Auto" in this order: the steps change them in place from the "-" cell on.
        sm().set_var(var::minus, cell(grid, 2, row, "-", can_lower ? action::minus : 0, 0, false, !can_lower));
        // The number of this cell is kept because the preset menu is attached to it.
        const std::int16_t amount_cell = fixed ? cell(grid, 3, row, money(price, 5).c_str(), 0, 0, false) : cell(grid, 3, row, "0", 0, 0, false, true);
        const bool can_raise = can_raise_asking_price(price, !fixed, crisis, sm().get_var(var::value));
        cell(grid, 4, row, "+", can_raise ? action::plus : 0, 0, false, !can_raise);
        format_message(text, "Auto<%s - COMMENT - automatic asking price>", "");
        cell(grid, 5, row, text, action::automatic, 0, sm().get_var(var::auto_price) != 0);
        // In a crisis the presets are left out, since picking one would get round the limit that
        // can_raise_asking_price puts on the "+".
        if (fixed && !crisis) {
            const auto& presets = asking_presets();
            AREA_REQUEST menu;
            menu.x2 = 200;
            // Twenty pixels for each preset, so ten presets make a menu 200 high.
            menu.y2 = static_cast<std::int16_t>(20 * presets.size());
            menu.rows = static_cast<std::uint8_t>(presets.size());
            menu.flags = area_flag::drop_down | area_flag::open_downward;
            menu.colour = ink(colour_navy);
            menu.owner_object = amount_cell;
            const std::int16_t list = sm().add_area(menu);
            const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
            for (std::size_t i = 0; i < presets.size(); ++i) {
                // Converted to the display amount and back, so the figure stored by a click is the
                // same one that the button's text is made from.
                const std::int32_t preset = finance.from_display_amount(finance.get_display_amount(presets[i], 4));
                sm().add_cell_button(list, 0, static_cast<std::int32_t>(i), 0, ink(colour_navy), 0, 1, ink(colour_white),
                                     money(preset, 5).c_str(), action::preset, preset);
            }
        }
        row += 2;
    }
    format_message(text, "Squad Status");
    cell(grid, 1, row, text, 0, 0, false);
    row += 2;
    const TRANSFER_MANAGER* tm = market();
    const SHORTLIST_MANAGER* lists = tm ? tm->shortlist_manager() : nullptr;
    // 0 means that no status has been chosen.
    const int chosen = sm().get_var(var::status);
    for (int status = 1; status <= 7; ++status, ++row) {
        get_squad_status_description(status, text, sizeof text);
        // Without a shortlist manager no status counts as allowed, and all seven rows are grey
        // text.
        const bool allowed = lists && lists->is_squad_status_allowed(who->id, status);
        cell(choices, 1, row, text, allowed ? action::status : 0, status, status == chosen, !allowed);
    }
    ++row;
    if (!loan) {
        format_message(text, "Transfer Status");
        cell(grid, 1, row, text, 0, 0, false);
        ++row;
        // A player who had already asked for a listing when the dialog opened, and who has
        // grievances, cannot be switched to the other two choices.
        const bool locked = sm().get_var(var::asked) && sm().get_var(var::grievances);
        format_message(text, "This player is transfer listed");
        cell(choices, 1, row++, text, locked ? 0 : action::listed, 0, sm().get_var(var::listed) != 0, locked);
        // For a player-coach the loan row is left out and `row` does not advance, so the request
        // row moves up without a gap.
        if (who->club_job != job_player_coach) {
            format_message(text, "This player is available for loan");
            cell(choices, 1, row++, text, locked ? 0 : action::loan, 0, sm().get_var(var::loan) != 0, locked);
        }
        format_message(text, "This player is transfer listed by request");
        const bool asked = sm().get_var(var::asked) != 0, request = sm().get_var(var::request) != 0;
        // If he had not asked when the dialog opened, the request row is only grey text, so the
        // manager cannot invent a request. If he had, it can be switched off and on again, but not
        // switched off while he has grievances.
        if (!asked && !request) cell(choices, 1, row, text, 0, 0, false, true);
        else if (!request) cell(choices, 1, row, text, action::request, 0, false);
        else cell(choices, 1, row, text, sm().get_var(var::grievances) ? 0 : action::request, 0, true);
    }
    service<PAGE_FRAME_CALLS>().add_menubar();
    // An answer to a news item needs a status, so "Set" is dimmed until one is chosen;
    // handle_status refuses the click on the same condition.
    const bool set_dimmed = chosen == 0 && sm().get_var(var::item) != -1;
    char set_text[40];
    format_message(set_text, "Set<%s - COMMENT - set squad status>", "");
    draw_button_bar({{"Back", action::back, false}, {set_text, action::set, set_dimmed}}, bar_weights(2, false));
}

// "Set": the answer recorded in the news item, the status and price stored, the listing choices made.
void set_status()
{
    STAFF* who = person(sm().get_var(var::person));
    CLUB* own = club(sm().get_var(var::club));
    TRANSFER_MANAGER* tm = market();
    // The contract is fetched for editing because its listing flags are written at the end.
    STAFF_CONTRACT* k = who && own ? service<CONTRACT_VALUE_SERVICES>().edit_contract_with_club(*who, *own) : nullptr;
    // Without the contract or the market nothing is stored, though the dialog still closes after
    // "Set".
    if (!k || !tm) return;
    const int status = sm().get_var(var::status);
    const STAFF* news_manager = person(sm().get_var(var::news_manager));
    const std::int32_t item = sm().get_var(var::item);
    NEWS* news = get_news();
    // A news item is answered only when the dialog was opened from one: -1 stands for no item.
    const bool answer = news_manager && item != -1 && news;
    if (answer) {
        news->set_item_field(news_manager, item, 6, 1, nullptr);
        news->set_item_field(news_manager, item, 7, status, nullptr);
        // Records the flags as they are before anything below changes them, so this has to stay
        // ahead of the calls that follow.
        news->set_item_field(news_manager, item, 9, k->listing_flags, nullptr);
    }
    int changed = 0;
    tm->set_squad_status(who->id, own->id, sm().get_var(var::price), &changed, status, k->listing_flags, 0);
    // Can be written only now, because set_squad_status supplies `changed`.
    if (answer) news->set_item_field(news_manager, item, 10, changed, nullptr);
    // For a borrowed player the squad status is all that is stored, as the dialog offered nothing
    // else.
    if (k->get_type() == contract_loan) return;
    SHORTLIST_MANAGER* lists = tm->shortlist_manager();
    const CLUB* his = player_club(*who);
    if (lists) {
        // A ticked choice is passed on even if he is already listed. An unticked one calls the
        // removal only when he is on that list now.
        if (sm().get_var(var::listed)) lists->transfer_list_player(who->id, 1);
        else if (is_transfer_listed_by_club(who, his)) lists->unlist_player(who->id);
        if (sm().get_var(var::loan)) lists->list_for_loan(who->id);
        else if (is_listed_for_loan(who, his)) lists->unlist_for_loan(who->id);
    }
    // Done last, and from the flags as they stand after the listing calls, so the bits that
    // set_listing_flags does not touch keep their latest values.
    k->listing_flags = set_listing_flags(k->listing_flags, sm().get_var(var::request) != 0, sm().get_var(var::auto_price) != 0);
}

// Clicks change only the screen variables; the contract and the lists wait for "Set", so "Back"
// drops the choices. Most changes ask for a rebuild, while the price steps alter their cells in
// place.
EVENT_RESULT handle_status(std::int16_t object)
{
    const std::int32_t act = clicked_action(object);
    const std::int32_t parameter = clicked_parameter(object);
    switch (act) {
    case action::automatic: {
        const bool on = sm().get_var(var::auto_price) == 0;
        sm().set_var(var::auto_price, on ? 1 : 0);
        if (on) {
            const STAFF* who = person(sm().get_var(var::person));
            const CLUB* his = who ? player_club(*who) : nullptr;
            // Switching on replaces the price with the player's value at his club. Switching off
            // leaves the price as it is.
            if (who && his) sm().set_var(var::price, transfer_value(*who, *his));
        }
        return event_result::rebuild;
    }
    case action::preset:
        // A price picked by hand ends the automatic price.
        sm().set_var(var::auto_price, 0);
        sm().set_var(var::price, parameter);
        return event_result::rebuild;
    case action::amount:
        // The line with the player's value is itself a button: a click makes that value the asking
        // price.
        if (const STAFF* who = person(sm().get_var(var::person))) sm().set_var(var::price, who->value);
        return event_result::rebuild;
    case action::minus:
    case action::plus: {
        const std::int32_t price = service<FINANCE_SERVICES>().step_amount(sm().get_var(var::price), act == action::plus, 4);
        sm().set_var(var::price, price);
        sm().set_var(var::auto_price, 0);
        // In place: "-", the amount, "+", and "Auto" no longer pressed.
        const auto minus = static_cast<std::int16_t>(sm().get_var(var::minus));
        // `false` fits here because draw_status gives "-" and "+" an action only for a fixed
        // contract. The 30000000 after a step down is the same upper limit as in
        // can_raise_asking_price.
        const bool can_raise = act == action::plus
                                   ? can_raise_asking_price(price, false, sm().get_var(var::crisis) != 0, sm().get_var(var::value))
                                   : price < 30000000;
        set_step_cell(minus, price >= 1, action::minus, 0, colour_navy);
        // The cells are counted from the "-": the amount is one further, the "+" two and "Auto"
        // three. They must be added in that order in draw_status.
        sm().set_object_text(static_cast<std::int16_t>(minus + 1), money(price, 5).c_str());
        set_step_cell(static_cast<std::int16_t>(minus + 2), can_raise, action::plus, 0, colour_navy);
        sm().set_object_text_colour(static_cast<std::int16_t>(minus + 3), colour_white);
        sm().redraw(0, 0);
        return event_result::handled;
    }
    case action::status: sm().set_var(var::status, parameter); return event_result::rebuild;
    case action::listed:
    case action::loan:
    case action::request: {
        TRANSFER_CHOICES c{sm().get_var(var::listed) != 0, sm().get_var(var::loan) != 0, sm().get_var(var::request) != 0};
        // At most one of the three stays set, so all three variables are written back.
        c = toggle_transfer_choice(c, act);
        sm().set_var(var::listed, c.listed);
        sm().set_var(var::loan, c.loan);
        sm().set_var(var::request, c.request);
        return event_result::rebuild;
    }
    case action::back: return event_result::close_popup;
    case action::set:
        // Without a status the news item cannot be answered, so the dialog stays open.
        if (sm().get_var(var::status) == 0 && sm().get_var(var::item) != -1) return event_result::handled;
        set_status();
        return event_result::close_popup;
    default: return frame_event(object);
    }
}

// ---- Transfer regulations -----------------------------------------------------------------------------------
namespace rules {
// `tab` runs from 1 to 4. `current` chooses between rules in force and rules only proposed.
constexpr int tab = 0, current = 1;
}

const char* regulations_text(int tab, bool current)
{
    // Only the first tab, which is the default case, has two versions; the other three read the
    // same for proposed and current rules.
    switch (tab) {
    case 2:
        return "There are two international transfer windows during which players whose contracts are unprotected may move under "
               "the new transfer regulations.\n\nThe dates for these windows are:\n\nPre-season : 1st July - 31st July\n\nMid-season "
               ": 15th December - 15th January";
    case 3:
        // The literals are split after \xA3 because the digits that follow would be taken into the
        // hex escape.
        return "Clubs which developed young players will now receive a small percentage of any future transfers involving those "
               "players for the duration of their career.\n\nExample:\nIf Brighton sell Tom Kessel to Ipswich and then several years "
               "later he is sold onto Arsenal for \xA3" "10,000,000, Brighton would receive a percentage of the \xA3" "10,000,000 transfer "
               "fee.\n\nThis rule is meant to protect small clubs from larger clubs poaching their players and also to encourage the "
               "development of players by smaller clubs.";
    case 4:
        return "A player's contract will be 'protected' for either 3 years (player's age was under 28 when the contract was signed) "
               "or 2 years (players who are 28 or over when the contract was signed).\n\nIf a player's contract is unprotected he is "
               "able to move during the 'International Transfer Window' under the new transfer regulations.\n\nUnprotected players "
               "will be able to move within these windows without their club's permission, however the purchasing club will be "
               "required to pay compensation to the club they buy the player from.";
    default:
        if (current)
            return "Football's Governing body has announced that due to legal difficulties with the existing transfer regulations "
                   "within the European Union the existing transfer system has been modified.\n\nThe main changes include:\n\n* Clubs "
                   "guaranteed compensation for training young players\n* Maximum Contract length is now 5 years\n* Players only "
                   "bound to a contract for 3 years (under 28) or 2 years (over 28)\n\nIt is believed that these changes will result "
                   "in an improved and fairer transfer system for both players and clubs.";
        return "The main proposed changes include:\n\n* Clubs guaranteed compensation for training young players\n* Maximum Contract "
               "length is now 5 years\n* Players only bound to a contract for 3 years (under 28) or 2 years (over 28)\n\nIt is "
               "believed that when these changes are implemented they will result in an improved and fairer transfer system for both "
               "players and clubs.";
    }
}

void draw_regulations()
{
    service<BACKGROUND_SERVICES>().set_default_background();
    service<PAGE_FRAME_CALLS>().add_menubar();
    // Has to hold the longest of the regulations texts once formatted, so lengthening one of them
    // means checking this size.
    char text[1600];
    if (const CLUB* own = human_club()) {
        std::uint16_t fill = colour_navy, text_ink = colour_white;
        get_club_kit_colours(own, 1, &fill, &text_ink);
        sm().add_title(ink(fill), ink(text_ink), own->name);
    } else {
        // Without a club the title is general and the colours are plain.
        format_message(text, "Information");
        sm().add_title(ink(colour_navy), ink(colour_white), text);
    }
    const bool current = sm().get_var(rules::current) != 0;
    format_message(text, current ? "Current Transfer Regulations" : "Proposed Transfer Regulations");
    sm().add_subtitle(text);
    static const char* const labels[4] = {"Overview<%s - COMMENT (overview of the new transfer system)>", "Transfer Windows",
                                          "Young Players", "Contract Protection"};
    // Zeroed, so the fields not set in the loop have a known value.
    OPTION_ITEM tabs[4] = {};
    for (int i = 0; i < 4; ++i) {
        tabs[i].font = -1;
        format_message(tabs[i].label, labels[i], "");
        // All the tabs share action 1 and differ by key, which handle_regulations takes as the new
        // tab number.
        tabs[i].action = 1;
        tabs[i].key = i + 1;
    }
    std::int32_t top = 140, bottom = 545;
    const int tab = sm().get_var(rules::tab);
    // Takes the edges by address and can move them, so the text area has to be laid out after the
    // tabs.
    add_option_tabs(tabs, 4, tab, &top, &bottom, 1);
    format_message(text, regulations_text(tab, current));
    const int height = text_height(3);
    // With a font height of 18 and the edges still at 140 and 545, this gives 22 rows. The number
    // is held between 1 and 255 below, before it is narrowed to eight bits.
    const int rows = height > 0 ? (bottom - top) / height : 1;
    add_text_area(110, static_cast<std::int16_t>(top), 780, static_cast<std::int16_t>(bottom), box_opaque_raised, ink(colour_navy),
                  static_cast<std::uint8_t>(rows > 255 ? 255 : rows < 1 ? 1 : rows), 3, ink(colour_white), text);
}

EVENT_RESULT handle_regulations(std::int16_t object)
{
    if (clicked_action(object) == 1) {
        sm().set_var(rules::tab, clicked_parameter(object));
        return event_result::rebuild;
    }
    return frame_event(object);
}

}  // namespace

int open_set_staff_transfer_status_screen(std::int32_t who_id, const STAFF* manager, std::int32_t item_id, int news)
{
    STAFF* who = person(who_id);
    CLUB* own = human_club();
    // The club is always the human manager's own, so without one the dialog does not open.
    // `manager` serves only to find the news item.
    if (!who || !own) return 0;
    if (!sm().open_screen(draw_status, handle_status, 1)) return 0;
    const STAFF_CONTRACT* k = contract_with(*who, own);
    sm().set_var(var::person, who_id);
    sm().set_var(var::price, who->value);
    sm().set_var(var::minus, 0);
    // Without a contract at this club the status is set to 7 and the flags to 0, but draw_status
    // then reports an error and draws nothing.
    sm().set_var(var::status, k ? k->get_squad_status() : 7);
    const std::uint8_t flags = k ? k->listing_flags : 0;
    const CLUB* his = player_club(*who);
    // A listing counts only together with a contract at the manager's club.
    sm().set_var(var::listed, k && is_transfer_listed_by_club(who, his) ? 1 : 0);
    sm().set_var(var::loan, k && is_listed_for_loan(who, his) ? 1 : 0);
    // The same bit fills `request` further down; this copy is not changed by clicks.
    sm().set_var(var::asked, (flags & 0x08) ? 1 : 0);
    sm().set_var(var::news_manager, manager ? manager->id : 0);
    sm().set_var(var::item, item_id);
    sm().set_var(var::news, news);
    sm().set_var(var::auto_price, (flags & contract_automatic_price) ? 1 : 0);
    sm().set_var(var::club, own->id);
    int state = 0, crisis = 0;
    // Counts as a crisis only when the finance call succeeds and reports exactly 1.
    sm().set_var(var::crisis, service<FINANCE_SERVICES>().get_financial_state(*own, &state, &crisis) && crisis == 1 ? 1 : 0);
    sm().set_var(var::request, (flags & 0x08) ? 1 : 0);
    const std::int32_t grievances = k ? k->grievances : 0;
    sm().set_var(var::grievances, grievances != 0 ? 1 : 0);
    // Staff who are not players have no market value. With 0 here, a crisis stops any rise, since
    // no price is below 0.
    sm().set_var(var::value, who->player != -1 ? transfer_value(*who, *own) : 0);
    return 1;
}

int respond_to_assurance_request(const STAFF& manager, std::int32_t item_id)
{
    NEWS* news = get_news();
    NEWS_ITEM item;
    if (!news || news->find_item(&manager, item_id, &item) != 1) return 0;
    // Field 2 of the news item is the id of the person concerned. The manager and the item go
    // along so that set_status can write the answer back.
    return open_set_staff_transfer_status_screen(item.fields[2], &manager, item_id, 1);
}

int open_transfer_regulations_screen(const STAFF* manager, std::int32_t item_id)
{
    std::int32_t current = 0;
    // Without a manager there is no news item to read, `current` stays 0 and the proposed rules
    // are shown.
    if (manager) {
        NEWS* news = get_news();
        NEWS_ITEM item;
        if (!news || news->find_item(manager, item_id, &item) != 1) {
            REPORT_ERROR();
            return 0;
        }
        // Field 0 of the news item says whether the rules are already in force. It is read before
        // the screen opens, so a missing item opens nothing.
        current = item.fields[0];
    }
    if (!sm().open_screen(draw_regulations, handle_regulations, 0)) return 0;
    sm().set_var(rules::tab, 1);
    sm().set_var(rules::current, current);
    return 1;
}

int respond_to_transfer_rules_news(const STAFF& manager, std::int32_t item_id) { return open_transfer_regulations_screen(&manager, item_id); }

// The draw functions are local to this file, so status_screen_of in market_dialogs.cpp has to ask
// here.
bool is_status_dialog_draw(void (*draw)()) { return draw == draw_status; }
bool is_regulations_screen_draw(void (*draw)()) { return draw == draw_regulations; }
