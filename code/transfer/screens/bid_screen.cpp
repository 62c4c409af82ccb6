// The bid screen: the human manager's bid for a player (bidder mode) or his answer to a bid for one of his
// players (seller mode), drawn over the working offer in his first offer slot.
#include <algorithm>
#include <cstdio>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_record.h"
#include "code/database/records/people_records.h"
#include "code/services/finance.h"
#include "code/services/page_frame.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"
#include "code/services/transfer_screens.h"
#include "code/transfer/screens/transfer_screen_parts.h"
#include "code/transfer/transfer_manager.h"

using namespace transfer_screens;

namespace {

// The bid screen's variables; the live offer's slot is kept one up, so that 0 means a new bid.
namespace var {
// Each number names one of the screen's integer variables. The cells from fee_cell to reset_cell
// must stay one unbroken run, because reset_cells() loops from the first to the last. The flags
// remove_mode, bidder and read_only hold 0 or 1.
constexpr int player = 0, slot = 1, transfer_id = 3, remove_mode = 4, bidder = 6, read_only = 7, fee_cell = 15,
              months_cell = 16, sell_on_cell = 17, league_cell = 18, international_cell = 19, total_cell = 20,
              decision_cell = 21, reset_cell = 22;
}

// The limit for the "+" buttons: draw_money_cells() greys "+" from this amount on and step_money()
// stops there. It does not bind the fees set from the player's value or the board's limit, so an
// amount above it can occur.
constexpr std::int32_t fee_ceiling = 100000000;
// Link actions for a club and a person, with the record's id as parameter. handle_bid_screen() has
// no case for them, so they end up in frame_event().
constexpr std::int16_t link_club = 2005, link_person = 2007;

// Gives -1 for a new bid, since the variable then holds 0; live offer 0 is stored as 1. Callers
// test for slot >= 0 or let live_offer() look it up.
std::int32_t live_slot() { return sm().get_var(var::slot) - 1; }

// Sets every cell variable to -1, meaning no object drawn yet. The drawing code later puts the
// object numbers returned by the screen manager into them.
void reset_cells()
{
    for (int v = var::fee_cell; v <= var::reset_cell; ++v) sm().set_var(v, -1);
}

// A working offer left for another player or another live offer is not this screen's: it goes, so that a bid
// never goes out for the wrong player.
void drop_foreign_working_offer(std::int32_t player, std::int32_t slot)
{
    const TRANSFER_OFFER* working = working_offer(0);
    if (!working) return;
    const std::int32_t index = working->index;
    const std::int32_t for_player = working->player;
    // The player must match in both cases. With a live slot, say 4, the working offer must carry
    // index 4 too. For a new bid (slot -1) it is kept if its index is negative or points to a live
    // offer that is gone, so unfinished terms for the same player survive a reopening.
    const bool same = for_player == player && (slot >= 0 ? index == slot : index < 0 || !live_offer(index));
    if (!same) discard_working(0);
}

void draw_bid_screen();
std::int32_t handle_bid_screen(std::int16_t object);
// Leaving does not discard the working offer, so the terms are still there when a dialog or picker
// returns to this screen. The handler discards it on closing, and drop_foreign_working_offer()
// clears a leftover one at the next opening.
void leave_bid_screen() {}

// Puts the screen into seller mode for a live offer. The transfer id is stored beside the slot so
// that still_open() can later tell whether the slot still holds the same deal.
void set_negotiation_vars(std::int32_t slot, TRANSFER_OFFER& offer)
{
    SCREEN_MANAGER& screens = sm();
    screens.set_var(var::player, offer.player);
    screens.set_var(var::slot, slot + 1);
    screens.set_var(var::transfer_id, offer.transfer_id);
    screens.set_var(var::remove_mode, 0);
    screens.set_var(var::bidder, 0);
    screens.set_var(var::read_only, offer.state >= 5 ? 1 : 0);
    reset_cells();
    // This writes to the live offer itself, not to a working copy. A value of 0 becomes 2, which
    // the terms table shows as "Yes" but still lets the manager switch; 1 is left alone because
    // that one is locked.
    if (offer.made_public == 0) offer.made_public = 2;
}

// The fee the board lets the manager's club pay for the player, and whether it was cut for want of knowledge.
std::int64_t board_limit(const CLUB& club, const STAFF& player, int* cut)
{
    return service<FINANCE_SERVICES>().get_board_limit(club, &player, cut);
}

bool over_limit(std::int64_t amount, bool bidder, std::int64_t limit)
{
    // Both sums go through the same display conversion before they are compared, so the test is
    // made on the figures as displayed and not on the raw amounts. A seller has no board limit to
    // keep, so for him the answer is false whatever limit is passed.
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    return bidder && finance.get_display_amount(amount, 4) > finance.get_display_amount(limit, 4);
}

// One row of the terms table.
struct ROWS {
    int top;
    int height;
    // Eight edges bound seven columns: column c runs from x[c] to x[c + 1]. The columns are a
    // margin, the label, "-", the value, "+", "=" and another margin.
    int x[8];  // column edges
    // Also used for a row's lower edge, as y(row + 1), so neighbouring rows meet without a gap.
    int y(int row) const { return top + row * height; }
};

// Works out the grid shared by all rows of the terms table. The height is a whole-number division,
// 240 / 11 = 21, so row 5 starts at 140 + 5 * 21 = 245 and the eleven rows end at 371, above the
// small buttons at 385.
ROWS terms_rows()
{
    ROWS r{};
    // Eleven rows in the terms area: the value text (two), the board's limit (two), a blank row, six terms.
    r.height = 240 / 11;
    r.top = 140;
    // The weights add up to 40, the divisor used below; changing one means keeping that sum or
    // changing the divisor. Each edge is taken from the running sum, so rounding does not pile up:
    // the second edge is 110 + 670 * 2 / 40 = 143 and the last is exactly 780.
    static const int weights[7] = {2, 20, 2, 10, 2, 2, 2};
    int sum = 0;
    r.x[0] = 110;
    for (int i = 0; i < 7; ++i) {
        sum += weights[i];
        r.x[i + 1] = 110 + 670 * sum / 40;
    }
    return r;
}

// Draws plain text in one cell and returns its object number, which callers keep when the cell has
// to be found again.
std::int16_t cell_text(const ROWS& r, int column, int row, const char* text, std::uint16_t colour, int format = 0)
{
    return sm().add_text(r.x[column], r.y(row), r.x[column + 1], r.y(row + 1), 0, ink(colour_navy), format, 3, ink(colour), text);
}

// Grey changes just the ink: the button still sends its action. Rows that are switched off rely on
// this, as their grey "-" and "+" turn the term on.
std::int16_t cell_button(const ROWS& r, int column, int row, const char* text, std::int32_t action, std::int32_t parameter = 0,
                         bool grey = false, std::int32_t flags = box_opaque_raised)
{
    return sm().add_button(r.x[column], r.y(row), r.x[column + 1], r.y(row + 1), flags, ink(colour_dark_navy), text_centred, 3,
                           ink(grey ? colour_grey : colour_white), text, action, parameter);
}

// Hangs a menu of ready amounts on a value cell. The text shows the display amount, but the item's
// parameter is the amount itself, which the handler writes straight into the offer (actions 6, 17
// and 22).
void add_presets(std::int16_t owner, const std::vector<std::int32_t>& amounts, std::int32_t action)
{
    const std::int16_t menu = sm().add_popup_menu(owner);
    if (menu < 0) return;
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    for (const std::int32_t amount : amounts) {
        char text[64];
        finance.format_money(text, sizeof text, finance.get_display_amount(amount, 5), 5);
        sm().add_checked_menu_item(menu, text, action, amount);
    }
}

// A money row (fee or an appearance fee): "-", the value with its presets, "+".
struct MONEY_ROW {
    std::int32_t amount;
    // It has to agree with the handler's own minimum: 0 for the fee, 1000 for the appearance fees.
    std::int32_t floor;  // "-" stays a button only above this
    // The action numbers sent by the row's controls. An off_switch of 0 marks a row that cannot be
    // switched off, which is the transfer fee.
    int minus, plus, preset, off_switch;
};

void draw_money_cells(const ROWS& r, int row, const MONEY_ROW& m, bool read_only, bool bidder, std::int64_t limit,
                      const std::vector<std::int32_t>& presets, std::int16_t* minus_object)
{
    // An amount of 0 in a row with an off switch means that the term is not part of the offer. The
    // transfer fee counts as on even at 0.
    const bool on = m.off_switch == 0 || m.amount > 0;
    std::int16_t minus;
    // "-" is dead text when there is nothing to take off: a transfer fee of 0, or an appearance
    // fee of 1000 with its floor of 1000. An appearance fee of 0 does not match here; it falls to
    // the next branch and gets a grey button that switches the term on.
    if (read_only || (on && m.amount <= m.floor && m.amount > 0) || (m.off_switch == 0 && m.amount <= 0))
        minus = cell_text(r, 2, row, "-", colour_grey, text_centred);
    else if (!on)
        minus = cell_button(r, 2, row, "-", m.off_switch, 0, true);
    else
        minus = cell_button(r, 2, row, "-", m.minus);
    if (minus_object) *minus_object = minus;
    char value[64] = "-";
    if (on) service<FINANCE_SERVICES>().format_money(value, sizeof value, service<FINANCE_SERVICES>().get_display_amount(m.amount, 5), 5);
    const std::uint16_t colour = on && over_limit(m.amount, bidder, limit) ? colour_red : colour_white;
    if (read_only) {
        cell_text(r, 3, row, value, colour, text_centred);
    } else {
        // The button itself carries action 0; the choice is made in the popup menu attached to it,
        // and the chosen item sends the preset action.
        const std::int16_t cell = sm().add_button(r.x[3], r.y(row), r.x[4], r.y(row + 1), box_opaque_raised, ink(colour_dark_navy),
                                                  text_centred, 3, ink(colour), value, 0, 0);
        add_presets(cell, presets, m.preset);
    }
    // At 100000000 or more "+" turns into plain text, in step with the cap in step_money().
    if (read_only || (on && m.amount >= fee_ceiling))
        cell_text(r, 4, row, "+", colour_grey, text_centred);
    else if (!on)
        cell_button(r, 4, row, "+", m.off_switch, 0, true);
    else
        cell_button(r, 4, row, "+", m.plus);
}

// A switched row (instalments, sell-on): label, "-", value, "+".
void draw_switched_row(const ROWS& r, int row, const char* label, int value, int low, int high, int switch_action, int up,
                       int down, const char* format, bool read_only, int cell_var)
{
    char text[100];
    format_message(text, label);
    // The label doubles as the on/off switch and is grey while the term is off. Its object number
    // is stored in both modes, whether it was drawn as text or as a button.
    sm().set_var(cell_var, read_only ? cell_text(r, 1, row, text, colour_white)
                                     : cell_button(r, 1, row, text, switch_action, 0, value <= 0));
    // The test is for equality with the lowest value, not for "at most", because 0 means off and
    // must reach the last branch. For instalments, 6 gives dead text, 12 a working "-", and 0 a
    // grey button that switches the term on.
    if (read_only || value == low) cell_text(r, 2, row, "-", colour_grey, text_centred);
    else if (value > 0) cell_button(r, 2, row, "-", down);
    else cell_button(r, 2, row, "-", switch_action, 0, true);
    char shown[50] = "-";
    if (value > 0) format_message(shown, format, value);
    cell_text(r, 3, row, shown, colour_white, text_centred);
    if (read_only || value >= high) cell_text(r, 4, row, "+", colour_grey, text_centred);
    else if (value > 0) cell_button(r, 4, row, "+", up);
    else cell_button(r, 4, row, "+", switch_action, 0, true);
}

void draw_appearance_row(const ROWS& r, int row, bool international, const TRANSFER_OFFER& w, bool read_only, bool bidder,
                         std::int64_t limit)
{
    const std::int32_t fee = international ? w.international_appearance_fee : w.first_team_appearance_fee;
    const int count = international ? w.international_caps : w.first_team_appearances;
    // League terms use actions 13 to 17 and international terms 18 to 22, in the same order:
    // switch, count, "+", "-", preset. handle_bid_screen() depends on these numbers.
    const int switch_action = international ? 18 : 13, number = international ? 19 : 14;
    char label[120];
    if (count == 1) format_message(label, international ? "Fee after 1 International App." : "Fee after 1 League App.");
    else
        format_message(label, international ? "Fee after <%d - number(e.g.10)> International Apps."
                                            : "Fee after <%d - number(e.g.10)> League Apps.",
                       count);
    if (read_only) {
        cell_text(r, 1, row, label, colour_white);
    } else if (fee <= 0) {
        cell_button(r, 1, row, label, switch_action, 0, true);
    } else {
        // An empty button goes underneath and the label is laid over it as a text area. The digits
        // in the label are a link that changes the number of appearances, while the button below
        // carries the action that switches the term off.
        cell_button(r, 1, row, "", switch_action);
        char digits[20];
        std::snprintf(digits, sizeof digits, "%d", count);
        add_text_area(static_cast<std::int16_t>(r.x[1] + 4), static_cast<std::int16_t>(r.y(row)), static_cast<std::int16_t>(r.x[2]),
                      static_cast<std::int16_t>(r.y(row + 1)), 0, ink(colour_dark_navy), 1, 3, ink(colour_white), label,
                      {{digits, number, 0}});
    }
    std::int16_t minus = -1;
    // The floor of 1000 matches the minimum the handler enforces when stepping, so "-" goes dead
    // exactly where a further step would change nothing.
    const MONEY_ROW m{fee, 1000, international ? 21 : 16, international ? 20 : 15, international ? 22 : 17, switch_action};
    draw_money_cells(r, row, m, read_only, bidder, limit, appearance_fee_presets(), &minus);
    sm().set_var(international ? var::international_cell : var::league_cell, minus);
}

// Redraws everything from the screen variables and the working offer. The handler changes just
// these and asks for a rebuild, so each change shows up through this function.
void draw_bid_screen()
{
    SCREEN_MANAGER& screens = sm();
    STAFF* player = person(screens.get_var(var::player));
    if (!player) {
        REPORT_ERROR();
        return;
    }
    CLUB* his_club = player_club(*player);
    if (!his_club) return;
    STAFF* manager = human_manager();
    CLUB* own = human_club();
    std::shared_ptr<TRANSFER_OFFER>* slot = working_slot(0);
    if (!manager || !own || !slot) {
        REPORT_ERROR();
        return;
    }
    const bool bidder = screens.get_var(var::bidder) != 0;
    const bool read_only = screens.get_var(var::read_only) != 0;
    const bool remove_mode = screens.get_var(var::remove_mode) != 0;
    TRANSFER_OFFER* live = live_offer(live_slot());
    TRANSFER_MANAGER* tm = market();
    // The working offer is made here, at drawing time, if the slot is empty. That is why the
    // handler can discard it and simply return rebuild. A live offer is copied with the same last
    // argument as for the "Negotiated Bid" button; without one, a blank offer is started.
    if (!*slot) {
        if (live) copy_live_offer(*slot, *player, *own, *live, true);
        else *slot = new_working_offer(*player, *own);
    }
    TRANSFER_OFFER& w = **slot;
    draw_frame(player, nullptr);
    // The title: the manager's club's short name, linked, in its home colours.
    {
        std::uint16_t fill = colour_navy, text_ink = colour_white;
        get_club_kit_colours(own, 1, &fill, &text_ink);
        add_text_area(100, 10, 790, 70, box_opaque_raised, ink(fill), 1, 7, ink(text_ink), own->short_name,
                      {{own->short_name, link_club, own->id}});
    }
    const CLUB* bidding = club(w.buying_club);
    const std::string short_name = name(player, 5), full_name = name(player, 1);
    // Other clubs' new bids for his player.
    if (w.state == 0 && live && his_club == own && tm) {
        // Collects the other clubs' offers for the same player, so that the manager can move
        // between them without leaving the screen.
        std::vector<std::int32_t> offers;
        tm->get_player_offers(player->id, &offers, 0);
        std::int16_t menu = -1;
        for (const std::int32_t other : offers) {
            const TRANSFER_OFFER* o = tm->get_offer_slot(other);
            // Skips empty slots, offers not in state 0, and the club whose bid is already on the
            // screen.
            if (!o || o->state != 0 || o->buying_club == w.buying_club) continue;
            const CLUB* c = club(o->buying_club);
            // The button and its menu are made when the first suitable offer turns up, so with no
            // rival bids no empty menu appears. Each item sends action 39 with the offer's slot as
            // parameter.
            if (menu < 0)
                menu = screens.add_popup_menu(screens.add_button(105, 15, 120, 35, box_opaque_raised, ink(colour_dark_navy),
                                                                 text_centred, 2, ink(colour_white), "", 0, 0));
            if (menu >= 0) screens.add_checked_menu_item(menu, c ? c->short_name : "", 39, other);
        }
    }
    char text[600];
    // The buying club may not be found; the title then uses an empty name, an unknown grammar
    // attribute and -1 as the link's id.
    const char* club_name = bidding ? bidding->short_name : "";
    const std::int32_t club_attribute = bidding ? bidding->short_name_attribute : GRAMMAR_UNKNOWN;
    if (bidder || read_only)
        format_message(text, "{}<%s - Club Name(e.g.Falkirk)>{} transfer bid for <%s - Player Name(e.g.Dornan)>", club_attribute,
                       club_attribute, club_name, short_name.c_str());
    else
        format_message(text, "Negotiate {}<%s - Club Name(e.g.Falkirk)>{} bid for <%s - Player Name(e.g.Piet Dornan)>{}",
                       club_attribute, club_attribute, GRAMMAR_UNKNOWN, club_name, short_name.c_str());
    draw_subtitle(text, {{short_name.c_str(), link_person, player->id}, {club_name, link_club, bidding ? bidding->id : -1}});

    const ROWS r = terms_rows();
    // The player's value.
    const std::string value = money(player->value, 6);
    format_message(text, "{}<%s - Club Name(e.g.Newcastle)>{s} <%s - Player name(e.g.Piet Dornan)> is currently valued at <%s - money amount(e.g.£10 Million)>.",
                   his_club->short_name_attribute, his_club->short_name_attribute, his_club->short_name, full_name.c_str(), value.c_str());
    // Both branches show the same sentence. While the offer can be edited, the value is also a
    // link (action 38) that sets the fee to it.
    if (read_only)
        add_text_area(118, static_cast<std::int16_t>(r.y(0)), 780, static_cast<std::int16_t>(r.y(2)), 0, ink(colour_navy), 2, 3,
                      ink(colour_white), text,
                      {{full_name.c_str(), link_person, player->id}, {his_club->short_name, link_club, his_club->id}});
    else
        add_text_area(118, static_cast<std::int16_t>(r.y(0)), 780, static_cast<std::int16_t>(r.y(2)), 0, ink(colour_navy), 2, 3,
                      ink(colour_white), text,
                      {{full_name.c_str(), link_person, player->id},
                       {his_club->short_name, link_club, his_club->id},
                       {value.c_str(), 38, 0}});
    // The next free row. A bidder gets two more rows for the board's limit, so after the blank row
    // his fee is in row 5 and the public switch in row 10, the last of the eleven. A seller's fee
    // is in row 3.
    int row = 2;
    std::int64_t limit = 0;
    if (bidder) {
        int cut = 0;
        limit = board_limit(*own, *player, &cut);
        const FOG_OF_WAR_SERVICES& fog = service<FOG_OF_WAR_SERVICES>();
        const bool fog_on = game_state().fog_of_war_option != 0 && service<SCOUTING_DAY_CALLS>().fog_of_war_exists();
        const STAFF* boss = person(own->manager);
        const bool has_fog = boss && fog.has_fog_of_war(*boss);
        // The knowledge level is asked for just when the club's manager is found and has fog of
        // war; otherwise 0 is passed on to board_limit_text().
        const int level = has_fog ? fog.get_knowledge_level(*boss, *player) : 0;
        const std::string amount = money(limit, 6);
        format_message(text, board_limit_text(fog_on, cut != 0, has_fog, level, limit == 0), amount.c_str());
        add_text_area(118, static_cast<std::int16_t>(r.y(row)), 780, static_cast<std::int16_t>(r.y(row + 2)), 0, ink(colour_navy), 2,
                      3, ink(colour_white), text, {{amount.c_str(), 37, 0}});
        row += 2;
    }
    // The terms, after a blank row.
    ++row;
    format_message(text, "Transfer Fee");
    screens.set_var(var::fee_cell, cell_text(r, 1, row, text, colour_white));
    // The fee row: floor 0, "-" is action 4, "+" is action 3, the presets are action 6, and the
    // closing 0 says that it has no off switch.
    draw_money_cells(r, row, MONEY_ROW{w.fee, 0, 4, 3, 6, 0}, read_only, bidder, limit, fee_presets(), nullptr);
    if (!read_only) cell_button(r, 5, row, "=", 5);
    ++row;
    const std::uint8_t months_raw = w.instalment_months;
    // The months are stored as an unsigned byte but read as a signed one, here and in the handler.
    // A stored 255 thus counts as -1 and the row is drawn as switched off.
    const int months = static_cast<std::int8_t>(months_raw);
    draw_switched_row(r, row++, "Monthly Installments", months, 6, 24, 7, 8, 9, "<%d - number(e.g.10)> months", read_only,
                      var::months_cell);
    draw_switched_row(r, row++, "Percentage of Next Sale", w.sell_on_percentage, 5, 25, 10, 11, 12, "%d%%", read_only,
                      var::sell_on_cell);
    draw_appearance_row(r, row++, false, w, read_only, bidder, limit);
    draw_appearance_row(r, row++, true, w, read_only, bidder, limit);
    if (!read_only) {
        format_message(text, "Make transfer bid public");
        // The value 1 means already public and locked, so the row becomes plain text. 0 shows "No"
        // and 2 shows "Yes", and both can be toggled with action 34.
        if (w.made_public == 1) cell_text(r, 1, row, text, colour_white);
        else cell_button(r, 1, row, text, 34);
        char answer[20];
        format_message(answer, w.made_public == 0 ? "No" : "Yes");
        if (w.made_public == 1) cell_text(r, 3, row, answer, colour_grey, text_centred);
        else cell_button(r, 3, row, answer, 34);
    }
    // The buttons under the table.
    auto small_button = [&](int x1, int x2, const char* english, std::int32_t action, std::int32_t parameter, bool on,
                            std::int32_t flags) -> std::int16_t {
        char label[60];
        format_message(label, english);
        // A button that is off is drawn as grey text in the same place, so the row keeps its
        // layout and the text sends no action.
        if (!on) return screens.add_text(x1, 385, x2, 405, box_opaque_raised, ink(colour_dark_navy), text_centred, 3, ink(colour_grey), label);
        return screens.add_button(x1, 385, x2, 405, flags, ink(colour_dark_navy), text_centred, 3, ink(colour_white), label, action,
                                  parameter);
    };
    const int exchanged = w.part_exchange_size();
    // Offered while at most four players are in the exchange; with five it goes grey.
    small_button(110, 235, "Exchange", 25, 0, exchanged <= 4 && !read_only && service<PART_EXCHANGE_PICKER>().available(), 48);
    // The parameter is the mode to change to, so the same button switches remove mode on and off
    // again. Its flags differ while the mode is on.
    small_button(235, 360, "Remove", 30, remove_mode ? 0 : 1, w.part_exchange && !read_only, remove_mode ? 112 : 48);
    if (live && !read_only) {
        // Reset is live just when the working terms differ from the live offer's, since otherwise
        // there is nothing to undo.
        screens.set_var(var::reset_cell, small_button(655, 780, "Reset", 26, 0, !w.has_same_terms(*live), 48));
        const std::int32_t negotiation = live->negotiation;
        const TRANSFER_OFFER* proposal = negotiation != -1 && tm ? tm->get_negotiation_slot(negotiation) : nullptr;
        if (proposal) small_button(530, 655, "Negotiated Bid", 32, 0, !w.has_same_terms(*proposal), 48);
    }
    // The deal table.
    {
        const int h = r.height;
        int y = 410;
        // Column edges in 31 parts of the 670 pixel width: c1 = 110 + 1340 / 31 = 153 and c2 = 110
        // + 8040 / 31 = 369. Names go between them and amounts from c2 to 780.
        const int c1 = 110 + 670 * 2 / 31, c2 = 110 + 670 * 12 / 31;
        if (w.part_exchange) {
            for (std::size_t i = 0; i < w.part_exchange->size(); ++i) {
                const PART_EXCHANGE_ENTRY entry = (*w.part_exchange)[i];
                const STAFF* p = person(entry.person);
                const std::string label = "+ " + name(p, 1);
                // In remove mode a click on a name sends action 31 and takes that player out of
                // the deal; otherwise the name is a link to the person.
                if (remove_mode)
                    screens.add_button(c1, y, c2, y + h, box_opaque_raised, ink(colour_dark_navy), 0, 3, ink(colour_white), label.c_str(),
                                       31, entry.person);
                else
                    screens.add_button(c1, y, c2, y + h, 0, ink(colour_navy), 0, 3, ink(colour_white), label.c_str(), link_person,
                                       entry.person);
                const std::string worth = money(exchange_value(entry.person), 6);
                screens.add_text(c2, y, 780, y + h, 0, ink(colour_navy), 0, 3, ink(colour_white), worth.c_str());
                y += h;
            }
        }
        format_message(text, "Total Value");
        screens.add_text(c1, y, c2, y + h, 0, ink(colour_navy), 0, 3, ink(colour_white), text);
        char total[64];
        service<FINANCE_SERVICES>().format_money(total, sizeof total, bid_total_value(w), 34);
        screens.set_var(var::total_cell, screens.add_text(c2, y, 780, y + h, 0, ink(colour_navy), 0, 3, ink(colour_white), total));
    }
    service<PAGE_FRAME_CALLS>().add_menubar();
    // A new bid has no live offer to compare with, so 28 is passed as the decision. With a live
    // offer the action depends on how the working terms relate to it.
    const int decision = live ? bid_decision_action(w, *live) : 28;
    const std::vector<BAR_BUTTON> bar = bid_button_bar(bidder, read_only, live != nullptr, live ? live->round : 0, decision);
    draw_button_bar(bar, bar_weights(static_cast<int>(bar.size()), false));
}

// The live offer is still the one the screen opened with and in a state the action makes sense in.
bool still_open(const TRANSFER_OFFER* live, bool only_new)
{
    if (!live) return false;
    const std::int32_t id = live->transfer_id;
    // A slot can be in use by another deal by now, so the slot number alone proves nothing; the
    // transfer id must be the one stored at opening.
    if (id != sm().get_var(var::transfer_id)) return false;
    // With only_new set, the offer must be in state 0 or 1, as needed for changing or resetting
    // terms. The looser test shuts out just states 2 and 3.
    if (only_new) return live->state == 0 || live->state == 1;
    return live->state != 2 && live->state != 3;
}

// Used when the deal has moved on while the screen was open. The working terms no longer apply, so
// they are dropped, and the outcome dialog gets the slot and the id the screen was opened with.
std::int32_t outcome_instead()
{
    discard_working(0);
    open_bid_outcome_dialog(live_slot(), sm().get_var(var::transfer_id));
    return event_result::rebuild;
}

void step_money(std::int32_t& amount, int up)
{
    std::int32_t value = amount;
    value = service<FINANCE_SERVICES>().step_amount(value, up, 4);
    // A step up ends at the ceiling: from 99000000, a step that would give 101000000 yields
    // 100000000. The maximum with the old amount keeps "+" from lowering a fee already above the
    // ceiling, so 120000000 stays as it is.
    if (value > fee_ceiling && up) value = std::max(amount, fee_ceiling);
    amount = value;
}

// Works in two stages: the first switch takes actions that open dialogs or replace the working
// offer, the second edits the terms in it. What neither knows goes to frame_event().
std::int32_t handle_bid_screen(std::int16_t object)
{
    SCREEN_MANAGER& screens = sm();
    const std::int32_t action = clicked_action(object);
    const std::int32_t parameter = clicked_parameter(object);
    const STAFF* player = person(screens.get_var(var::player));
    // Also closes the screen if the player or his club can no longer be found, because the code
    // below uses the player without testing again.
    if (action == 33 || !player || !player_club(*player)) {
        discard_working(0);
        return event_result::close_popup;
    }
    const std::int32_t slot = live_slot();
    TRANSFER_OFFER* live = live_offer(slot);
    TRANSFER_MANAGER* tm = market();
    // Moves to another club's bid. The second argument 0 keeps the current screen and just resets
    // its variables; the working offer is dropped first so that the rebuild copies the new one.
    if (action == 39) {
        discard_working(0);
        open_bid_negotiation_screen(parameter, 0);
        return event_result::rebuild;
    }
    const bool decision = action == 35 || action == 2 || action == 1 || action == 27 || action == 28 || action == 29;
    // New bids have a slot of -1 and skip this check. For a live offer it runs before any
    // decision, so that no dialog opens on a deal that has already been settled or replaced.
    if (decision && slot >= 0 && !still_open(live, false)) return outcome_instead();
    TRANSFER_OFFER* w = working_offer(0);
    const bool bidder = screens.get_var(var::bidder) != 0;
    std::int16_t reason = 0;
    switch (action) {
    case 35:
        if (live && tm && tm->must_accept_offer(*live, nullptr, &reason)) open_restriction_dialog(1, slot, 35, reason);
        else open_offer_confirm_dialog(1, 35, slot);
        return event_result::new_screen;
    case 2:
        // A bidder is not asked the forced-acceptance question; it concerns the club that has
        // received the bid.
        if (!bidder && live && tm && tm->must_accept_offer(*live, nullptr, &reason)) open_restriction_dialog(1, slot, 27, reason);
        else open_offer_confirm_dialog(1, 2, slot);
        return event_result::new_screen;
    case 1: open_offer_confirm_dialog(1, 1, -1); return event_result::new_screen;
    case 27:
        if (live && tm && tm->must_accept_offer(*live, nullptr, &reason)) open_restriction_dialog(1, slot, 27, reason);
        else open_reject_bid_dialog(1, slot, w && tm ? tm->get_squad_status_reason(*w) : 0);
        return event_result::new_screen;
    case 28:
        if (!still_open(live, true)) return outcome_instead();
        // Unlike the other decisions, this one passes the working offer too, so the changed terms
        // take part in the test.
        if (tm && tm->must_accept_offer(*live, w, &reason)) open_restriction_dialog(1, slot, 28, reason);
        else open_offer_confirm_dialog(1, 28, slot);
        return event_result::new_screen;
    case 29:
        if (!still_open(live, true)) return outcome_instead();
        open_offer_confirm_dialog(1, 29, slot);
        return event_result::new_screen;
    case 26:
    case 32: {
        // Passing this test also proves that live is not null, which the copy below needs.
        if (!still_open(live, true)) return outcome_instead();
        discard_working(0);
        std::shared_ptr<TRANSFER_OFFER>* holder = working_slot(0);
        CLUB* own = human_club();
        if (!holder || !own) return event_result::rebuild;
        // "Reset" (26) and "Negotiated Bid" (32) share this path and differ just in the last
        // argument.
        copy_live_offer(*holder, *player, *own, *live, action == 32);
        return event_result::rebuild;
    }
    case 25:
        if (std::shared_ptr<TRANSFER_OFFER>* holder = working_slot(0); holder && *holder)
            service<PART_EXCHANGE_PICKER>().open_part_exchange_picker(*holder);
        return event_result::new_screen;
    default: break;
    }
    // The cases below all write to the working offer, so without one the event is handed on.
    if (!w) return frame_event(object);
    auto limit = [&]() -> std::int64_t {
        CLUB* own = human_club();
        int cut = 0;
        return own ? board_limit(*own, *player, &cut) : 0;
    };
    switch (action) {
    case 6: w->fee = parameter; return event_result::rebuild;
    case 17: w->first_team_appearance_fee = parameter; return event_result::rebuild;
    case 22: w->international_appearance_fee = parameter; return event_result::rebuild;
    case 3:
    case 4: {
        std::int32_t fee = w->fee;
        step_money(fee, action == 3);
        w->fee = fee;
        return event_result::rebuild;
    }
    case 15:
    case 16:
    case 20:
    case 21: {
        const bool first = action == 15 || action == 16;
        std::int32_t fee = first ? w->first_team_appearance_fee : w->international_appearance_fee;
        step_money(fee, action == 15 || action == 20);
        // Zero stands for "switched off", so stepping down stops at 1000; the term is turned off
        // through its label instead.
        if (fee < 1000) fee = 1000;
        (first ? w->first_team_appearance_fee : w->international_appearance_fee) = fee;
        return event_result::rebuild;
    }
    case 5: {
        const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
        // The "=" button: the player's value less the worth of the players offered in exchange,
        // reckoned in display amounts. If these are 5000000 and 2000000, 3000000 is left and
        // converted back; a result of 0 or less gives a fee of 0.
        std::int64_t shown = finance.get_display_amount(player->value, 4);
        if (w->part_exchange)
            for (const PART_EXCHANGE_ENTRY& entry : *w->part_exchange) shown -= finance.get_display_amount(exchange_value(entry.person), 4);
        std::int64_t fee = shown > 0 ? finance.from_display_amount(shown) : 0;
        const CLUB* own = human_club();
        // When the manager's own club is buying, the fee is held to the board's limit, with a
        // negative limit taken as 0. A fee of 3000000 against a limit of 2500000 becomes 2500000.
        if (own && w->buying_club == own->id) fee = std::min(fee, std::max<std::int64_t>(limit(), 0));
        w->fee = static_cast<std::int32_t>(std::max<std::int64_t>(fee, 0));
        return event_result::rebuild;
    }
    case 38: w->fee = player->value; return event_result::rebuild;
    // The limit has 64 bits and the cast leaves 32, so it is first clamped to the range from 0 to
    // INT32_MAX.
    case 37: w->fee = static_cast<std::int32_t>(std::clamp<std::int64_t>(limit(), 0, INT32_MAX)); return event_result::rebuild;
    case 7: w->instalment_months = static_cast<std::uint8_t>(switch_term(static_cast<std::int8_t>(w->instalment_months), 6)); return event_result::rebuild;
    case 10: w->sell_on_percentage = static_cast<std::int8_t>(switch_term(w->sell_on_percentage, 10)); return event_result::rebuild;
    case 8:
    case 9: {
        const int months = static_cast<std::int8_t>(w->instalment_months);
        // Steps of six months within 6 to 24: 12 goes to 18, and 24 stays at 24. "-" stops at 6
        // and so does not switch the instalments off.
        const int changed = std::clamp(months + (action == 8 ? 6 : -6), 6, 24);
        w->instalment_months = static_cast<std::uint8_t>(changed);
        return event_result::rebuild;
    }
    case 11:
    case 12: {
        // Steps of five points within 5 to 25, so "-" does not reach 0, which would mean no
        // sell-on share.
        const int changed = std::clamp(w->sell_on_percentage + (action == 11 ? 5 : -5), 5, 25);
        w->sell_on_percentage = static_cast<std::int8_t>(changed);
        return event_result::rebuild;
    }
    case 13: w->first_team_appearance_fee = switch_term(w->first_team_appearance_fee, appearance_fee_start(player->value)); return event_result::rebuild;
    case 18: w->international_appearance_fee = switch_term(w->international_appearance_fee, appearance_fee_start(player->value)); return event_result::rebuild;
    case 14: w->first_team_appearances = static_cast<std::uint8_t>(next_appearance_count(w->first_team_appearances)); return event_result::rebuild;
    case 19: w->international_caps = static_cast<std::uint8_t>(next_appearance_count(w->international_caps)); return event_result::rebuild;
    // Switches between 0 and 2. The drawing code offers no button for the locked value 1.
    case 34: w->made_public = w->made_public == 0 ? 2 : 0; return event_result::rebuild;
    case 30: screens.set_var(var::remove_mode, parameter); return event_result::rebuild;
    case 31:
        if (w->names_in_part_exchange(parameter)) {
            // The fee rises by what the player counted for, so the bid does not lose his worth:
            // 1000000 with a player worth 500000 becomes 1500000. The test above keeps a repeated
            // click from adding it twice.
            w->fee = w->fee + exchange_value(parameter);
            w->remove_part_exchange_player(parameter);
            // An emptied list is released, because the drawing code takes a non-null list to mean
            // that there is someone to remove.
            if (w->part_exchange && w->part_exchange->empty()) w->part_exchange.reset();
        }
        // Remove mode ends after one click, even if the player was no longer in the deal.
        screens.set_var(var::remove_mode, 0);
        return event_result::rebuild;
    default: return frame_event(object);
    }
}

}  // namespace

// Opens the screen in bidder mode and returns 1, or 0 if the player is unknown or the screen does
// not open. A slot without a live offer is treated as a new bid.
int open_transfer_bid_screen(std::int32_t player, std::int32_t slot)
{
    if (!person(player)) {
        REPORT_ERROR();
        return 0;
    }
    SCREEN_MANAGER& screens = sm();
    TRANSFER_OFFER* live = live_offer(slot);
    if (!live) slot = -1;
    // Must come before the first drawing, which reuses whatever working offer it finds in the
    // slot.
    drop_foreign_working_offer(player, slot);
    if (!screens.open_screen(draw_bid_screen, handle_bid_screen, 1, leave_bid_screen)) return 0;
    screens.set_var(var::player, player);
    screens.set_var(var::slot, slot + 1);
    screens.set_var(var::transfer_id, live ? static_cast<std::int32_t>(live->transfer_id) : -1);
    screens.set_var(var::remove_mode, 0);
    screens.set_var(var::bidder, 1);
    // A new bid can be edited. A live offer is read-only from state 5 on, except in state 16.
    screens.set_var(var::read_only, live && live->state >= 5 && live->state != 16 ? 1 : 0);
    reset_cells();
    return 1;
}

// Shows a live offer in seller mode. With open set, a leftover working offer is checked and a new
// screen opened; with 0, the bid screen must already be up and the caller must have discarded the
// working offer, as action 39 does.
int open_bid_negotiation_screen(std::int32_t slot, int open)
{
    TRANSFER_OFFER* live = live_offer(slot);
    if (!live) {
        REPORT_ERROR();
        return 0;
    }
    if (open) {
        drop_foreign_working_offer(live->player, slot);
        if (!sm().open_screen(draw_bid_screen, handle_bid_screen, 1, leave_bid_screen)) return 0;
    }
    set_negotiation_vars(slot, *live);
    return 1;
}

// Both modes are opened with the same drawing function, so this recognises the bid screen in
// either of them.
bool is_bid_screen_draw(void (*draw)()) { return draw == draw_bid_screen; }
