// The two instruction pop-ups over the tactics screen: Team Instructions (the seven team instructions, the
// set-piece takers and the playmakers, on a copy of the screen's record that Ok hands back) and a player's
// instructions (his thirteen instructions and his marking, edited in place with a copy kept for Cancel).
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/display/colours.h"
#include "base/display/graphics.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "code/tactics/screens/panel_parts.h"
#include "code/tactics/screens/pitch.h"
#include "code/tactics/screens/tactics_screen.h"

namespace {


// Variables of both pop-ups.
namespace panel_var {
// The numbers overlap with the line below because the callbacks of one pop-up read only their own
// set. `copy` is owned by the pop-up; `state` is a borrowed pointer to the tactics screen's
// record, or 0 when the panel is view-only.
constexpr int copy = 0, state = 1;                 // Team Instructions
// `kept` is owned, `edited` is borrowed: it points to the tactics screen's record, or to the kept
// copy itself when that screen is view-only.
constexpr int edited = 0, slot = 1, kept = 2;      // a player's instructions
}

// One choice of a row. The text after COMMENT keeps equal English words apart, so that "Normal" as
// a playing style and "Normal" as a tackling choice are different strings.
struct OPTION {
    const char* text;
    std::uint32_t bit;
};

// Rows with fewer than four choices leave the rest zeroed, and the null text ends the drawing
// loop.
struct TEAM_ROW {
    const char* label;
    OPTION options[4];
};

// The choices of a row are alternatives, and the rows share no bits, so one word holds the whole
// set: with 0x8000 and 0x4000 set in it, Mentality shows Defensive and Men Behind Ball shows Yes.
const TEAM_ROW team_rows[7] = {
    {" Mentality",
     {{"Normal<%s - COMMENT - playing style>", 0x20000},
      {"Defensive<%s - COMMENT - playing style>", 0x8000},
      {"Attacking<%s - COMMENT - playing style>", 0x10000}}},
    {" Passing",
     {{"Mixed<%s - COMMENT - passing instruction>", 0x1},
      {"Short<%s - COMMENT - passing instruction>", 0x2},
      {"Direct<%s - COMMENT - passing instruction>", 0x4},
      {"Long<%s - COMMENT - passing instruction>", 0x8}}},
    {" Tackling",
     {{"Normal<%s - COMMENT - tackling>", 0x10}, {"Easy<%s - COMMENT - tackling>", 0x20}, {"Hard<%s - COMMENT - tackling>", 0x40}}},
    {" Pressing", {{"No", 0x80}, {"Yes", 0x100}}},
    {" Offside Trap", {{"No", 0x200}, {"Yes", 0x400}}},
    {" Counter Attack", {{"No", 0x800}, {"Yes", 0x1000}}},
    {" Men Behind Ball", {{"No", 0x2000}, {"Yes", 0x4000}}},
};

// One name with its menu: `choice` 0 is the first pick of a row, 1 the second. For the set pieces
// the action is 4 + kind * 2 + choice, which the event callback takes apart again, so the numbers
// must keep to that formula.
struct TAKER_ENTRY {
    int row, kind, choice;  // kind 5: the playmakers
    std::int32_t action;
};

// Indexed by table row less 7, as the seven instruction rows come first.
const char* const taker_labels[5] = {" Free Kicks (L)", " Free Kicks (R)", " Corners (L)", " Corners (R)", " Playmaker"};
const TAKER_ENTRY taker_entries[10] = {{7, 0, 0, 4}, {7, 0, 1, 5}, {8, 1, 0, 6}, {8, 1, 1, 7}, {9, 2, 0, 8},
                                       {9, 2, 1, 9}, {10, 3, 0, 10}, {10, 3, 1, 11}, {11, 5, 0, 14}, {11, 5, 1, 15}};

// The instructions of a player fill two 32-bit words, and `high` tells which of them the bit
// belongs to. It also picks the action of the cell: 4 for the low word, 7 for the high one.
struct PLAYER_OPTION {
    const char* text;
    int high;  // 1: a bit of the high word
    std::uint32_t bit;
};

struct PLAYER_ROW {
    const char* label;
    PLAYER_OPTION options[5];
};

// These bits are not those of the team rows, even where the words agree: "Mixed" passing is 0x2
// here and 0x1 there, because "Team" takes the lowest bit. Neither do the values always rise along
// a row, as in the set-piece rows and the last two, so go by the bit and not by the place.
const PLAYER_ROW player_rows[13] = {
    {" Passing",
     {{"Team<%s - COMMENT - passing instruction>", 0, 0x1},
      {"Mixed<%s - COMMENT - passing instruction>", 0, 0x2},
      {"Short<%s - COMMENT - passing instruction>", 0, 0x4},
      {"Direct<%s - COMMENT - passing instruction>", 0, 0x8},
      {"Long<%s - COMMENT - passing instruction>", 0, 0x10}}},
    {" Tackling",
     {{"Team<%s - COMMENT - tackling>", 0, 0x200},
      {"Normal<%s - COMMENT - tackling>", 0, 0x400},
      {"Easy<%s - COMMENT - tackling>", 0, 0x800},
      {"Hard<%s - COMMENT - tackling>", 0, 0x1000}}},
    {" Pressing",
     {{"Team<%s - COMMENT - pressing>", 0, 0x2000}, {"No<%s - COMMENT - pressing>", 0, 0x4000}, {"Yes<%s - COMMENT - pressing>", 0, 0x8000}}},
    {" Pass To",
     {{"R/L/C<%s - COMMENT - pass to>", 0, 0x20},
      {"Left<%s - COMMENT - pass to>", 0, 0x40},
      {"Centre<%s - COMMENT - pass to>", 0, 0x80},
      {"Right<%s - COMMENT - pass to>", 0, 0x100}}},
    {" Set Pieces (A)",
     {{"Normal<%s - COMMENT - normal position for attacking set pieces>", 0, 0x10000},
      {"Back<%s - COMMENT - drop back for attacking set pieces>", 0, 0x40000000},
      {"Forward<%s - COMMENT - push forward for attacking set pieces>", 0, 0x20000}}},
    {" Set Pieces (D)",
     {{"Normal<%s - COMMENT - normal position for defensive set pieces>", 0, 0x40000},
      {"Back<%s - COMMENT - drop back for defensive set pieces>", 0, 0x80000},
      {"Forward<%s - COMMENT - push forward for defensive set pieces>", 0, 0x80000000}}},
    {" Free Role", {{"No", 0, 0x100000}, {"Yes", 0, 0x200000}}},
    {" Forward Runs", {{"No", 0, 0x400000}, {"Yes", 0, 0x800000}}},
    {" Run With Ball", {{"No", 0, 0x1000000}, {"Yes", 0, 0x2000000}}},
    {" Hold Up Ball", {{"No", 0, 0x4000000}, {"Yes", 0, 0x8000000}}},
    {" Long Shots", {{"No", 0, 0x10000000}, {"Yes", 0, 0x20000000}}},
    {" Try Through Balls", {{"No", 1, 0x2}, {"Yes", 1, 0x1}}},
    {" Cross Ball", {{"No", 1, 0x8}, {"Yes", 1, 0x4}}},
};

// The value sits in the low three bits of a marking type. Two further bits matter with Man: 0x08
// for a named opponent and 0x10 for the opposite number.
struct MARKING_OPTION {
    const char* text;
    std::uint8_t value;
};
const MARKING_OPTION marking_options[3] = {{"Zonal<%s - COMMENT - zonal marking>", 2},
                                           {"None<%s - COMMENT - no marking>", 1},
                                           {"Man<%s - COMMENT - man to man marking>", 4}};

std::uint16_t option_colour() { return rgb_to_pixel(0, 192, 0); }
std::uint16_t label_colour() { return rgb_to_pixel(192, 192, 192); }

// The link kind follows the club of the screen and not the person, so one panel uses a single kind
// throughout.
std::int32_t person_link(const TACTICS_SCREEN& t) { return is_national_team(t.club) ? link_national_person : link_person; }

// The screen behind the pop-up covered, the panel and its title.
void add_panel(int x1, int y1, int x2, int y2, const char* title, int title_x1, int title_y1, int title_x2, int title_y2)
{
    sm().set_background("");
    // Added before the panel so that it lies beneath it: a single cell over the full 800 by 600
    // screen.
    add_table_area(0, 0, 799, 599, nullptr, 1, 1);
    add_green_panel(x1, y1, x2, y2);
    sm().add_text(title_x1, title_y1, title_x2, title_y2, 0, 0, text_centred, 4, ink(colour_white), title);
}

// One option cell: the chosen one framed in yellow, another a button (or plain text when `plain`).
void add_option(std::int16_t area, int column, int row, const char* english, bool chosen, bool plain,
                std::int32_t action, std::int32_t parameter)
{
    char text[100];
    format_message(text, english, "");
    // Being chosen goes before `plain`, so a view-only panel still frames the current choice. The
    // chosen cell carries no action; an option is changed by picking another one of its row.
    if (chosen) sm().add_cell_text(area, column, row, box_framed, ink(colour_yellow), text_centred, 2, ink(colour_yellow), text);
    else if (plain) sm().add_cell_text(area, column, row, 0, 0, text_centred, 2, ink(option_colour()), text);
    else sm().add_cell_button(area, column, row, 0, 0, text_centred, 2, ink(option_colour()), text, action, parameter);
}

void add_label(std::int16_t area, int row, const char* english)
{
    char text[100];
    format_message(text, english, "");
    sm().add_cell_text(area, 0, row, 0, 0, 0, 3, ink(label_colour()), text);
}

// The two callers give different action numbers, since 1 is Cancel in the team pop-up but the
// player chooser in the other. The index returned is handed on to draw_pitch as its area.
std::int16_t add_ok_cancel(int x1, int y1, int x2, int y2, std::int32_t cancel_action, std::int32_t ok_action)
{
    // Cancel takes three quarters of the width and Ok the last quarter.
    static const std::uint8_t weights[2] = {3, 1};
    const std::int16_t area = add_table_area(x1, y1, x2, y2, weights, 2, 1);
    char cancel[40], ok[40];
    format_message(cancel, "Cancel");
    format_message(ok, "Ok");
    sm().add_cell_button(area, 0, 0, box_opaque_raised, ink(colour_dark_navy), text_centred, 2, ink(colour_white), cancel,
                         cancel_action, 0);
    sm().add_cell_button(area, 1, 0, box_opaque_raised, ink(colour_dark_navy), text_centred, 2, ink(colour_white), ok,
                         ok_action, 0);
    return area;
}

// ---- Team Instructions -------------------------------------------------------------------------------------

TACTICS_SCREEN* team_copy() { return static_cast<TACTICS_SCREEN*>(sm().get_var_pointer(panel_var::copy)); }

// Gives a staff id, negative when nobody is chosen. Set-piece takers lie in pairs: kind 3 with
// choice 1 is entry 7.
std::int32_t taker_of(const TACTICS_SCREEN& t, const TAKER_ENTRY& e, int choice)
{
    return e.kind == 5 ? t.working.playmakers[choice] : t.working.set_piece_takers[e.kind * 2 + choice];
}

void add_taker_entry(const TACTICS_SCREEN& t, std::int16_t area, const TAKER_ENTRY& e)
{
    const std::int32_t held = taker_of(t, e, e.choice);
    // The name goes in this column and its menu button in the next: 1 and 2 for the first pick, 3
    // and 4 for the second.
    const int cell = e.choice == 0 ? 1 : 3;
    bool listed = false;
    // A second pick is offered only once there is a first.
    if (e.choice == 0 || taker_of(t, e, 0) >= 0) {
        const std::int32_t other = taker_of(t, e, 1 - e.choice);
        std::int16_t menu = -1;
        for (int slot = 0; slot < 20; ++slot) {
            const STAFF* person = t.get_slot_person(slot, 0);
            // Only persons with a position can be picked, and the holder of the row's other pick
            // is left out, so the menu cannot put one person in both.
            if (!person || !t.get_slot_position(slot, nullptr, 0) || person->id == other) continue;
            // Made at the first candidate, so no menu button appears when there is nobody to list.
            if (menu < 0)
                menu = sm().add_popup_menu(sm().add_cell_button(area, cell + 1, e.row, box_opaque_raised,
                                                                ink(colour_dark_navy), 0, 1, 0, "", 0, 0));
            char label[20] = "", name[120] = "", text[160];
            t.get_slot_label(slot, label, sizeof label, 0, 0);
            get_staff_name(person, name, sizeof name, 2);
            std::snprintf(text, sizeof text, "%s %s", label, name);
            add_link_text(menu, text, e.action, person->id);
            if (person->id == held) listed = true;
        }
        // The parameter -1 gives a null person in the event callback, which is how a pick is taken
        // back.
        if (menu >= 0) add_link_text(menu, "", e.action, -1);
    }
    // Tested only after the menu is built, since an entry without a holder still needs the menu to
    // get one.
    if (held < 0) return;
    // Looked up by id and not among the slots, so a holder who has no position now is still shown,
    // in grey because `listed` stayed false.
    const STAFF* person = database_tables().staff.get(held);
    if (!person) return;
    char name[120], text[200];
    get_staff_name(person, name, sizeof name, 2);
    if (e.choice == 0) std::snprintf(text, sizeof text, "  %s", name);
    else format_message(text, "  or <%s - player name>", name);
    sm().add_cell_button(area, cell, e.row, 0, 0, 0, 2, ink(listed ? colour_white : colour_grey), text, person_link(t),
                         person->id);
}

void draw_team_panel()
{
    const TACTICS_SCREEN* t = team_copy();
    if (!t) return;
    const bool view = t->view_only != 0;
    // Centres the panel in the 600 lines of the screen. Editing gives top 55 and bottom 534, ten
    // pixels above the panel's edge at 544; the shorter view-only panel gives 137 and 451.
    const int h = view ? 325 : 490, top = (600 - h) / 2, bottom = top + h - 1 - 10;
    char title[100];
    format_message(title, "Team Instructions");
    add_panel(170, top, 719, top + h - 1, title, 180, top + 10, 709, top + 55);
    std::int16_t buttons = -1;
    // View-only has a lone Ok. It sends action 2 like the Ok of the editable panel, and the event
    // callback then closes without handing anything back.
    if (view) {
        char ok[40];
        format_message(ok, "Ok");
        buttons = add_table_area(180, bottom - 30, 709, bottom, nullptr, 1, 1);
        sm().add_cell_button(buttons, 0, 0, box_opaque_raised, ink(colour_dark_navy), text_centred, 2, ink(colour_white),
                             ok, 2, 0);
    } else {
        buttons = add_ok_cancel(180, bottom - 30, 709, bottom, 1, 2);
    }
    std::int32_t ix1 = 0, iy1 = 0, ix2 = 0, iy2 = 0;
    draw_pitch(190, top + 75, 699, bottom - 50, &ix1, &iy1, &ix2, &iy2, 1, buttons, 2.0f);
    static const std::uint8_t weights[5] = {2, 1, 1, 1, 1};
    // The five extra rows are for the takers. They are counted here too, so that the row height
    // matches the second table laid over this one.
    const int rows = view ? 7 : 12;
    const std::int16_t table = add_table_area(195, top + 80, 694, bottom - 55, weights, 5, rows);
    const std::uint32_t word = t->working.formation.get_team_instructions();
    for (int row = 0; row < 7; ++row) {
        add_label(table, row, team_rows[row].label);
        // Stops at the first null text, so Mentality draws three cells and Pressing two.
        for (int k = 0; k < 4 && team_rows[row].options[k].text; ++k) {
            const OPTION& o = team_rows[row].options[k];
            add_option(table, k + 1, row, o.text, (word & o.bit) != 0, view, 3, static_cast<std::int32_t>(o.bit));
        }
    }
    if (view) return;
    static const std::uint8_t taker_weights[5] = {8, 7, 1, 7, 1};
    // A second table on the same rectangle, again with twelve rows: rows 7 to 11 follow on below
    // the instructions, but with column widths that suit names and small menu buttons.
    const std::int16_t takers = add_table_area(195, top + 80, 694, bottom - 55, taker_weights, 5, 12);
    for (int row = 7; row < 12; ++row) add_label(takers, row, taker_labels[row - 7]);
    for (const TAKER_ENTRY& e : taker_entries) add_taker_entry(*t, takers, e);
}

// Clearing the variable lets go of the owned record, so a pointer from team_copy() must not be
// used afterwards. The event callback calls this as its last step before closing.
void free_team_copy() { sm().set_var(panel_var::copy, 0); }

// ---- a player's instructions -------------------------------------------------------------------------------

TACTICS_SCREEN* edited_state() { return static_cast<TACTICS_SCREEN*>(sm().get_var_pointer(panel_var::edited)); }
TACTICS_SCREEN* kept_copy() { return static_cast<TACTICS_SCREEN*>(sm().get_var_pointer(panel_var::kept)); }

// In view-only mode the edited record is this same copy, so edited_state() must not be used after
// this either.
void free_kept_copy() { sm().set_var(panel_var::kept, 0); }

// The man-marking targets of the list, and the opposite-number text.
void add_marking_targets(const TACTICS_SCREEN& t, std::int16_t area, int place, int slot)
{
    // Bits 0x08 and 0x10 decide what is written beside the menu: the named target or the opposite
    // number.
    const std::uint8_t mark = t.working.formation.get_marking_type(place);
    const std::int16_t menu =
        sm().add_popup_menu(sm().add_cell_button(area, 5, 13, box_opaque_raised, ink(colour_dark_navy), 0, 1, 0, "", 0, 0));
    // The opposition list covers the eleven and the substitutes named for the fixture, or 20 slots
    // when no fixture is at hand. Five named substitutes give 16 slots; a sum above 20 is cut
    // back, as there are no more slots.
    int last = 20;
    if (!t.engine && t.fixture_known) last = 11 + t.expected_fixture.substitutes_named();
    else if (t.engine && t.engine->fixture()) last = 11 + t.engine->fixture()->substitutes_named();
    if (last > 20) last = 20;
    const STAFF* target = t.working.formation.get_marking_target(place);
    for (int s = 0; s < last; ++s) {
        const STAFF* person = t.get_slot_person(s, 1);
        if (!person) continue;
        // During a match only opponents with a position are offered; before it the list does not
        // ask for one.
        if (t.engine && !t.get_slot_position(s, nullptr, 1)) continue;
        char title[200] = "";
        t.get_slot_title(s, title, sizeof title, 1, 1);
        add_link_text(menu, title, 6, person->id);
        // The target's name is drawn from within the loop, so it appears only if he is among the
        // persons listed.
        if ((mark & 0x08) && target == person) {
            char name[120], text[140];
            get_staff_name(person, name, sizeof name, 2);
            std::snprintf(text, sizeof text, "  %s", name);
            sm().add_cell_button(area, 4, 13, 0, 0, 0, 2, ink(colour_white), text, person_link(t), person->id);
        }
    }
    char opposite[200];
    format_message(opposite, "  Opposition");
    // Without a match engine there is no facing player to ask for; 255 fails the test below and
    // the general text stays.
    const std::uint8_t facing = t.engine ? t.get_facing_opponent(slot, 0) : 255;
    if (facing < 20) {
        char label[20] = "", name[120] = "", who[160];
        t.get_slot_label(facing, label, sizeof label, 0, 1);
        t.get_slot_name(facing, name, sizeof name, 1, 6, 1);
        std::snprintf(who, sizeof who, "%s %s", label, name);
        format_message(opposite, "  Opp (<%s - player shirt and initials>)", who);
    }
    if (mark & 0x10) sm().add_cell_text(area, 4, 13, 0, 0, 0, 2, ink(colour_white), opposite);
    // Skips the two spaces that indent the text in its cell, so both wordings must keep them at
    // the front. The parameter -1 makes the event callback choose the opposite number instead of a
    // person.
    add_link_text(menu, opposite + 2, 6, -1);
}

void draw_player_panel()
{
    const TACTICS_SCREEN* t = edited_state();
    if (!t) return;
    // `slot` is the number in the list of 20, while `place` is where that slot stands in the
    // formation. The instructions and marking are stored by place, so the two must not be mixed
    // up.
    const int slot = sm().get_var(panel_var::slot);
    std::uint8_t place = 0;
    if (slot < 0 || slot > 19 || !t->get_slot_position(slot, &place, 0)) return;
    char title[200] = "";
    t->get_slot_title(slot, title, sizeof title, 1, 0);
    add_panel(145, 55, 744, 544, title, 155, 65, 734, 110);
    std::int16_t chooser = -1;
    for (int other = 0; other < 20; ++other) {
        if (other == slot || !t->get_slot_position(other, nullptr, 0)) continue;
        // The menu to switch players is made only when another slot has a position. Its entries
        // carry the slot number with action 1.
        if (chooser < 0)
            chooser = sm().add_popup_menu(
                sm().add_button(160, 70, 172, 86, box_opaque_raised, ink(colour_dark_navy), 0, 1, 0, "", 0, 0));
        char item[200] = "";
        t->get_slot_title(other, item, sizeof item, 1, 0);
        add_link_text(chooser, item, 1, other);
    }
    const std::int16_t buttons = add_ok_cancel(155, 504, 734, 534, 2, 3);
    std::int32_t ix1 = 0, iy1 = 0, ix2 = 0, iy2 = 0;
    draw_pitch(165, 130, 724, 484, &ix1, &iy1, &ix2, &iy2, 1, buttons, 4.0f);
    static const std::uint8_t weights[6] = {5, 2, 2, 2, 2, 2};
    // Thirteen instruction rows and a last one, row 13, that stays empty here for the marking
    // table.
    const std::int16_t table = add_table_area(170, 135, 719, 479, weights, 6, 14);
    const std::uint32_t low = t->working.formation.player_instructions[place][0];
    const std::uint32_t high = t->working.formation.player_instructions[place][1];
    for (int row = 0; row < 13; ++row) {
        add_label(table, row, player_rows[row].label);
        for (int k = 0; k < 5 && player_rows[row].options[k].text; ++k) {
            const PLAYER_OPTION& o = player_rows[row].options[k];
            const bool chosen = ((o.high ? high : low) & o.bit) != 0;
            // Bit 0x80000000 turns negative as a parameter; the event callback casts it back to
            // unsigned, which restores the same bit.
            add_option(table, k + 1, row, o.text, chosen, false, o.high ? 7 : 4, static_cast<std::int32_t>(o.bit));
        }
    }
    // Eight times the scale of the weights above: 5, 2, 2, 2 become 40, 16, 16, 16, so the label
    // and the three choices line up with the rows above. The last two columns, 32 together, are
    // split 27 to 5 for the target's name and its menu button.
    static const std::uint8_t marking_weights[6] = {40, 16, 16, 16, 27, 5};
    const std::int16_t marking = add_table_area(170, 135, 719, 479, marking_weights, 6, 14);
    add_label(marking, 13, " Marking<%s - COMMENT - marking type>");
    const std::uint8_t mark = t->working.formation.get_marking_type(place);
    // Compares the low three bits as a whole, so the target bits 0x08 and 0x10 do not disturb
    // which type is framed.
    for (int k = 0; k < 3; ++k)
        add_option(marking, k + 1, 13, marking_options[k].text, (mark & 0x07) == marking_options[k].value, false, 5,
                   marking_options[k].value);
    if ((mark & 0x07) == 0x4) add_marking_targets(*t, marking, place, slot);
}

}  // namespace

// ---- openers, draw and event callbacks ---------------------------------------------------------------------

void open_team_instructions_panel(TACTICS_SCREEN& state)
{
    // The copy is taken before the pop-up opens, while `state` is still certain to exist.
    auto copy = std::make_unique<TACTICS_SCREEN>();
    copy->copy_construct(&state);
    // A view-only record goes with the screen's leave callback when the pop-up opens: nothing of it is kept.
    const bool view_only = state.view_only != 0;
    TACTICS_SCREEN* own = view_only ? nullptr : &state;
    const SCREEN_CALLBACK draw = view_only ? draw_team_instructions_view : draw_team_instructions_panel;
    // If the screen does not open, the unique_ptr frees the copy on return. The variables are set
    // only after opening, since they belong to the pop-up.
    if (!sm().open_screen(draw, team_instructions_event, 1, nullptr, nullptr)) return;
    // The pop-up owns its copies: they go with it however it goes.
    sm().set_var_owned(panel_var::copy, std::move(copy));
    if (own) sm().set_var_pointer(panel_var::state, own);
    else sm().set_var(panel_var::state, 0);
}

// This callback and the view one draw through the same function, which reads view_only from the
// copy to tell the cases apart.
void draw_team_instructions_panel() { draw_team_panel(); }
void draw_team_instructions_view() { draw_team_panel(); }
void draw_player_instructions_panel() { draw_player_panel(); }

// Changes go to the pop-up's copy until Ok writes it back over the screen's record, so Cancel has
// nothing to undo. Actions not handled here are passed to the page frame.
std::int32_t team_instructions_event(std::int16_t object)
{
    TACTICS_SCREEN* copy = team_copy();
    if (!copy) return event_result::close_popup;
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    STAFF* person = parameter >= 0 ? database_tables().staff.get(parameter) : nullptr;
    switch (action) {
    case 1: free_team_copy(); return event_result::close_popup;
    case 2:
        if (!copy->view_only)
            if (auto* state = static_cast<TACTICS_SCREEN*>(sm().get_var_pointer(panel_var::state))) {
                // Cleared before the copy back, so the screen does not take over an undo step made
                // inside the pop-up.
                copy->undo_available = 0;
                state->copy_construct(copy);
            }
        free_team_copy();
        return event_result::close_popup;
    case 3:
        if (copy->view_only) return event_result::rebuild;
        // The state is saved first because a refused instruction is rolled back from it: `working`
        // is restored and the undo step withdrawn, which leaves no trace of the attempt.
        copy->save_undo();
        if (copy->working.formation.set_team_instruction(static_cast<std::uint32_t>(parameter))) {
            copy->working.modified = 1;
        } else {
            copy->working = copy->undo;
            copy->undo_available = 0;
        }
        return event_result::rebuild;
    case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11:
        // Reverses the formula of the taker entries: action 9 gives kind 5 / 2 = 2 and choice 5 %
        // 2 = 1, the second pick for left corners.
        copy->set_set_piece_taker((action - 4) / 2, (action - 4) % 2, person);
        return event_result::rebuild;
    case 14:
    case 15: copy->set_playmaker(action - 14, person); return event_result::rebuild;
    default: break;
    }
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

void open_player_instructions_panel(TACTICS_SCREEN& state, int slot)
{
    // The draw function makes the same test, so a slot without a position never opens an empty
    // pop-up.
    if (slot < 0 || slot > 19 || !state.get_slot_position(slot, nullptr, 0)) return;
    auto copy = std::make_unique<TACTICS_SCREEN>();
    copy->copy_construct(&state);
    // A view-only tactics screen is an ordinary screen whose record goes when the pop-up opens over it: the
    // panel then shows its copy (which refuses every change just as the record would).
    TACTICS_SCREEN* edited = state.view_only ? copy.get() : &state;
    if (!sm().open_screen(draw_player_instructions_panel, player_instructions_event, 1, nullptr, nullptr)) return;
    sm().set_var_pointer(panel_var::edited, edited);
    sm().set_var(panel_var::slot, slot);
    // Moving the unique_ptr hands over ownership without moving the record, so `edited` stays
    // right when it points to this copy.
    sm().set_var_owned(panel_var::kept, std::move(copy));
}

// Unlike the team pop-up, this one changes the edited record at once. Ok therefore only lets the
// kept copy go, while Cancel writes it back.
std::int32_t player_instructions_event(std::int16_t object)
{
    TACTICS_SCREEN* t = edited_state();
    if (!t) return event_result::close_popup;
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    std::uint8_t place = 0;
    // The place is worked out afresh for each event; without a position the changing actions do
    // nothing but redraw.
    const bool placed = t->get_slot_position(sm().get_var(panel_var::slot), &place, 0) != 0;
    switch (action) {
    case 1:
        // Changes made to the previous player stay in the record. The kept copy is of the whole
        // record, so a later Cancel takes back those of each player visited.
        if (parameter >= 0 && parameter < 20) sm().set_var(panel_var::slot, parameter);
        return event_result::rebuild;
    case 2:
        // The copy back is left out when both are the same record, as in view-only mode. It has to
        // come before the kept copy is freed.
        if (TACTICS_SCREEN* kept = kept_copy(); kept && kept != t) t->copy_construct(kept);
        free_kept_copy();
        return event_result::close_popup;
    case 3:
        // Before the copy is freed, because `t` may be that copy.
        t->undo_available = 0;
        free_kept_copy();
        return event_result::close_popup;
    case 4:
        // The word that is not meant is passed as 0; action 7 below does the reverse for the high
        // word.
        if (placed) t->set_player_instruction(place, static_cast<std::uint32_t>(parameter), 0);
        return event_result::rebuild;
    case 5:
        if (placed) t->set_marking_type(place, static_cast<std::uint8_t>(parameter));
        return event_result::rebuild;
    case 6:
        if (!placed) return event_result::rebuild;
        // An id that finds nobody is treated like -1: the marking goes to the opposite number and
        // the target is cleared.
        if (const STAFF* person = parameter >= 0 ? database_tables().staff.get(parameter) : nullptr) {
            t->set_marking_type(place, 8);
            t->set_marking_target(place, person);
        } else {
            t->set_marking_type(place, 16);
            t->set_marking_target(place, nullptr);
        }
        return event_result::rebuild;
    case 7:
        if (placed) t->set_player_instruction(place, 0, static_cast<std::uint32_t>(parameter));
        return event_result::rebuild;
    default: break;
    }
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}
