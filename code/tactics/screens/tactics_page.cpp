// The tactics screen's page and its actions: the player list beside the pitch, the menus of the record's
// operations, the file dialogs and questions, and Cancel/Ok (editable) or Back/Next (view-only).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/player_description.h"
#include "code/database/records/database_tables.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/match_screens.h"
#include "code/services/matchday.h"
#include "code/services/page_frame.h"
#include "code/services/people.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"
#include "code/tactics/formation_files.h"
#include "code/tactics/pitch_points.h"
#include "code/tactics/position_codes.h"
#include "code/tactics/screens/panel_parts.h"
#include "code/tactics/screens/pitch.h"
#include "code/tactics/screens/tactics_screen.h"
#include "code/tactics/tactics.h"

namespace {

// Screen variables.
namespace tactics_var {
// These values sit on the screen, not in the record, so they outlast it: screen_record() rebuilds
// a lost record from club, engine, second_team, substitutions, statistics_slot and penalty_takers.
// save_for, recent and preset carry a choice across a pop-up until take_answer() or its helpers
// read it back. engine is a flag of 1 or 0 and not a pointer, so a rebuild asks for the match
// anew.
constexpr int record = 0, club = 1, engine = 2, second_team = 3, substitutions = 4, save_for = 5, recent = 6,
              statistics_slot = 7, penalty_takers = 8, preset = 9, view = 10;
}

// Action codes of the page.
namespace act {
// Objects bring these numbers to the switch of tactics_screen_event(). 0 stays unused because
// dimmed entries and captions are added with action 0 and must match no case. The person links of
// the marker view pass through the same switch, so a new code must also differ from link_person
// and link_national_person.
constexpr std::int32_t team_instructions = 1, preset = 2, load = 3, load_preset = 4, save = 5, save_as = 6,
                       save_as_preset = 7, save_for = 8, remove = 9, unlock = 10, lock = 11, recent = 12, last_match = 14, undo = 15, copy = 16, copy_all = 17,
                       paste = 18, reflect = 19, runs = 20, pitch_view = 21, row = 22, captain = 23, penalty = 24,
                       label = 25, option = 26, marking = 27, pitch = 28, marker = 29, extra_position = 30, zone = 31, cancel = 32, ok = 33,
                       penalty_takers = 34, view = 13;
}

// Person links of the page: to a club's player, to a national side's.

// Return-state codes of the questions, notices and file dialogs.
constexpr std::int32_t ask_preset = '4', ask_load = ',', chosen_load = '-', chosen_preset = '6', chosen_save = '.',
                       chosen_preset_save = '5', chosen_delete = '/', ask_recent = '0', ask_cancel = '1', ask_ok = '2',
                       ask_lock_save = '3';

// Without a header row slot 0 covers y 145 to 163 and slot 19 covers 506 to 524. An instruction
// view moves the list down one row, so slot 19 then ends at 145 + 20 * 19 + 18 = 543, still above
// the bottom buttons at 555. A row height of 20 would end at 564 and run into them.
constexpr int list_x1 = 110, list_y1 = 145, list_x2 = 440, row_height = 19;
// The outer frame given to draw_pitch(). nearest_position() and marker_dropped() work out the
// playing area for themselves as 8 pixels in from each side, x 458 to 772 and y 153 to 537, so
// they must change together with this frame or with the scale of 4 used in add_pitch().
constexpr int pitch_x1 = 450, pitch_y1 = 145, pitch_x2 = 780, pitch_y2 = 545;

// The instruction views of the list: each group's options in the order a click cycles through them (the first is
// the group's default) with the bit of the option in the player's 64-bit instruction word.
constexpr int first_instruction_view = 7, marking_view = 20, last_instruction_view = 20, marker_view = 21;
// bit is an index and not a mask; option_index_to_bit() makes the mask. Click parameters give the
// index the room below 64, so no option may use a higher one. The highest in the table is 35.
struct INSTRUCTION_OPTION {
    const char* text;
    int bit;
};
// count tells how many of the five places are filled. option_cell() loops up to it and wraps
// modulo it, so a count set too high would offer an entry with a null text and bit 0.
struct INSTRUCTION_VIEW {
    const char* name;
    int count;
    INSTRUCTION_OPTION options[5];
};
// A row's place in the table is its view number minus 7: Passing is view 7, Tackling 8 and Cross
// Ball 19. Moving a row changes what a view number means in the menu, the header and the cells
// alike. The bits of a group need not be in sequence: Set Pieces (A) cycles through 16, 30 and 17.
constexpr INSTRUCTION_VIEW instruction_views[] = {
    {" Passing", 5, {{"Team<%s - COMMENT - passing instruction>", 0}, {"Mixed<%s - COMMENT - passing instruction>", 1},
                     {"Short<%s - COMMENT - passing instruction>", 2}, {"Direct<%s - COMMENT - passing instruction>", 3},
                     {"Long<%s - COMMENT - passing instruction>", 4}}},
    {" Tackling", 4, {{"Team<%s - COMMENT - tackling>", 9}, {"Normal<%s - COMMENT - tackling>", 10},
                      {"Easy<%s - COMMENT - tackling>", 11}, {"Hard<%s - COMMENT - tackling>", 12}}},
    {" Pressing", 3, {{"Team<%s - COMMENT - pressing>", 13}, {"No<%s - COMMENT - pressing>", 14},
                      {"Yes<%s - COMMENT - pressing>", 15}}},
    {" Pass To", 4, {{"R/L/C<%s - COMMENT - pass to>", 5}, {"Left<%s - COMMENT - pass to>", 6},
                     {"Centre<%s - COMMENT - pass to>", 7}, {"Right<%s - COMMENT - pass to>", 8}}},
    {" Set Pieces (A)", 3, {{"Normal<%s - COMMENT - normal position for attacking set pieces>", 16},
                            {"Back<%s - COMMENT - drop back for attacking set pieces>", 30},
                            {"Forward<%s - COMMENT - push forward for attacking set pieces>", 17}}},
    {" Set Pieces (D)", 3, {{"Normal<%s - COMMENT - normal position for defensive set pieces>", 18},
                            {"Back<%s - COMMENT - drop back for defensive set pieces>", 19},
                            {"Forward<%s - COMMENT - push forward for defensive set pieces>", 31}}},
    {" Free Role", 2, {{"No", 20}, {"Yes", 21}}},
    {" Forward Runs", 2, {{"No", 22}, {"Yes", 23}}},
    {" Run With Ball", 2, {{"No", 24}, {"Yes", 25}}},
    {" Hold Up Ball", 2, {{"No", 26}, {"Yes", 27}}},
    {" Long Shots", 2, {{"No", 28}, {"Yes", 29}}},
    {" Try Through Balls", 2, {{"No", 33}, {"Yes", 32}}},
    {" Cross Ball", 2, {{"No", 35}, {"Yes", 34}}},
};
// Thirteen groups must fill views 7 to 19 exactly, as 20 is the marking view. A group added
// without moving marking_view could not be reached, and a group taken away would let the index in
// view_name() and option_cell() run past the table.
static_assert(std::size(instruction_views) == marking_view - first_instruction_view);

// Views 1 to 6 get an empty string: add_menus() writes their captions itself and the list gives
// them no header row. The strings are format texts, so callers pass them through format_message()
// before showing them.
const char* view_name(int view)
{
    if (view == marking_view) return " Marking<%s - COMMENT - marking type>";
    if (view == marker_view) return " Marker";
    if (view >= first_instruction_view && view < marking_view) return instruction_views[view - first_instruction_view].name;
    return "";
}

// The option cell of an instruction or marking view for a formation slot: its text, whether it is the group's
// default, and the parameter of its click (formation slot x 64 + the bit of the next option in the cycle). False
// when no option of the group is set.
bool option_cell(const TACTICS_SCREEN& t, int place, int view, char* text, int capacity, bool& is_default,
                 std::int32_t& parameter)
{
    // The view must lie between 7 and 20. Marking is handled first because it has its own setting
    // in the formation and is not part of the 64-bit instruction word; a view outside the range
    // would index the table out of bounds.
    const FORMATION& formation = t.working.formation;
    if (view == marking_view) {
        // None, Zonal, Man (masks 1, 2, 4), then None again.
        const int type = formation.get_marking_type(place) & 0x07;
        // The masks are compared whole, so a value of 0 or one with two of the three bits set
        // gives -1 and the row shows no cell.
        const int index = type == 0x1 ? 0 : type == 0x2 ? 1 : type == 0x4 ? 2 : -1;
        if (index < 0) return false;
        if (index == 0) {
            format_message(text, static_cast<std::size_t>(capacity), "None<%s - COMMENT - no marking>", "");
        } else if (index == 1) {
            format_message(text, static_cast<std::size_t>(capacity), "Zonal<%s - COMMENT - zonal marking>", "");
        } else {
            char initials[60] = "";
            const STAFF* marked = nullptr;
            // The marked person is stored by list slot while the cell is asked for by formation
            // place, so the slot standing at this place is looked up first. If nobody is found
            // there, or the person gives no initials, the text falls back to plain "Man".
            for (int slot = 0; slot < 20 && !marked; ++slot) {
                std::uint8_t at = 255;
                if (t.get_slot_position(slot, &at, 0) && at == place) marked = t.get_marked_person(slot, 0);
            }
            if (marked && get_staff_name(marked, initials, sizeof initials, 6) && initials[0])
                format_message(text, static_cast<std::size_t>(capacity), "Man (<%s - initials>)<%s - COMMENT - man to man marking>",
                               initials, "");
            else
                format_message(text, static_cast<std::size_t>(capacity), "Man<%s - COMMENT - man to man marking>", "");
        }
        is_default = index == 0;
        // place * 64 leaves the low six bits for the next type. At place 3, Zonal (index 1) gives
        // 3 * 64 + 2 = 194, which the marking action splits back into place 3 and bit 2, mask 4,
        // Man. From Man the modulo returns to 0, None.
        parameter = place * 64 + (index + 1) % 3;
        return true;
    }
    const INSTRUCTION_VIEW& group = instruction_views[view - first_instruction_view];
    const std::uint64_t word = formation.get_player_instructions(place);
    // The first set option in table order wins if several bits of a group are set. The parameter
    // names the option after it, wrapping at the end: with Short (bit 2) set at place 4 it is 4 *
    // 64 + 3 = 259, Direct, and after Long comes Team again.
    for (int k = 0; k < group.count; ++k) {
        if (!(word & option_index_to_bit(static_cast<std::uint8_t>(group.options[k].bit)))) continue;
        format_message(text, static_cast<std::size_t>(capacity), group.options[k].text, "");
        is_default = k == 0;
        parameter = place * 64 + group.options[(k + 1) % group.count].bit;
        return true;
    }
    return false;
}

// Gives the stored pointer as it is, null once the record has been freed. Callers that must not
// bring a freed record back to life, such as close_tactics_screen(), use this and not
// screen_record().
TACTICS_SCREEN* record_of_screen() { return static_cast<TACTICS_SCREEN*>(sm().get_var_pointer(tactics_var::record)); }

// The record of variable 0, built from the screen's variables when it is empty.
TACTICS_SCREEN* screen_record()
{
    // Drawing and event handling both enter through here, so a view-only page whose record was
    // freed on leaving gets a fresh one when it is shown again. A null result means that the
    // stored club id has no club; draw_page() then draws nothing and the event goes to the page
    // frame.
    if (TACTICS_SCREEN* record = record_of_screen()) return record;
    CLUB* club = database_tables().clubs.get(sm().get_var(tactics_var::club));
    if (!club) return nullptr;
    // A record rebuilt in a match asks the match day for the match again.
    std::unique_ptr<MATCH_IN_PLAY> match;
    // The match object is made before the record because the constructor takes its address. For a
    // screen opened without a match the pointer stays null and the record is built without one.
    if (sm().get_var(tactics_var::engine)) match = service<MATCH_DAY_SERVICES>().match_in_play(*club);
    auto record = std::make_unique<TACTICS_SCREEN>(club, match.get(), sm().get_var(tactics_var::second_team),
                                                   sm().get_var(tactics_var::substitutions),
                                                   sm().get_var(tactics_var::statistics_slot),
                                                   sm().get_var(tactics_var::penalty_takers));
    // Moving the unique_ptr leaves the match at the same address, so the pointer passed to the
    // constructor above remains valid. The record now owns the match; without this the match would
    // be destroyed at the end of this function while the record still pointed to it.
    record->owned_match = std::move(match);
    return sm().set_var_owned(tactics_var::record, std::move(record));
}

// The screen owns its record: setting the variable again frees it.
void free_record() { sm().set_var(tactics_var::record, 0); }

void notice_colours(const TACTICS_SCREEN& t, std::int16_t& text, std::int16_t& fill)
{
    // Navy and white stand if get_title() sets no colours. The title text itself is thrown away
    // here; the call is made for the club's two colours, which are then converted with ink() for
    // the pop-up.
    std::uint16_t a = colour_navy, b = colour_white;
    char title[200];
    t.get_title(title, sizeof title, &a, &b);
    fill = ink(a);
    text = ink(b);
}

// A question (Yes/No) or a notice (Ok) in the club's colours.
void message(const TACTICS_SCREEN& t, const char* title, const char* heading, const char* text, int question,
             std::int32_t code)
{
    std::int16_t ink_colour = 0, fill = 0;
    notice_colours(t, ink_colour, fill);
    // title and heading go through format_message() here, but text is passed on as it stands, so
    // the caller must have formatted it already. The code comes back in popup_return_state, where
    // take_answer() uses it to tell which question was answered; plain notices pass 0, which it
    // ignores.
    char caption[200], head[200];
    format_message(caption, title);
    format_message(head, heading);
    service<SCREEN_SHELL_SERVICES>().create_message_screen(caption, head, text, question, ink_colour, fill, code);
}

void file_notice(const TACTICS_SCREEN& t, const char* title, const char* heading, const char* english, const char* path,
                 const char* creator = nullptr)
{
    // The texts about a locked file have two placeholders, path and creator, and the other notices
    // one. The creator argument decides which form is used, so it must be given exactly when the
    // text has the second placeholder.
    char text[800];
    if (creator) format_message(text, english, path, creator);
    else format_message(text, english, path);
    message(t, title, heading, text, 0, 0);
}

void file_dialog(TACTICS_SCREEN& t, const char* title, const char* heading, int mode, bool presets, const char* name,
                 std::int32_t code)
{
    // The folder is written into the record, not a local buffer, and handed to the selector from
    // there. Presets come from the game's data folder with the extension .pct, the manager's own
    // formations from his tactics folder with .tct, and the matching state callback goes with each
    // kind.
    if (presets) std::snprintf(t.folder, sizeof t.folder, "%s", get_data_path("ZEV_TACTICS", ""));
    else get_user_folder("tactics", t.folder);
    std::int16_t ink_colour = 0, fill = 0;
    notice_colours(t, ink_colour, fill);
    char caption[200], head[200];
    format_message(caption, title);
    format_message(head, heading);
    service<SCREEN_SHELL_SERVICES>().create_file_selector_screen(
        caption, head, mode, t.folder, presets ? ".pct" : ".tct", name ? name : "",
        presets ? get_preset_file_state : get_formation_file_state, ink_colour, fill, code);
}

// Whether a .tct file is locked by another manager than the one at the screen; his creator text in `creator`.
bool locked_by_other(const char* path, char* creator)
{
    // Both buffers start as zeros because memcmp() below compares the full 50 bytes. Leftover
    // bytes behind the end of a short password would make two equal passwords look different.
    char password[50] = {}, own[50] = {};
    creator[0] = 0;
    // A file whose header cannot be read counts as not locked. Saving under a new name depends on
    // this, since no such file exists yet; for a file that is there but damaged, the load that
    // follows reports the failure.
    if (!read_formation_file_header(path, password, creator, 0)) return false;
    service<HUMAN_TACTICS_SERVICES>().get_password(nullptr, own);
    return password[0] != 0 && std::memcmp(password, own, sizeof own) != 0;
}

void add_menu_item(std::int16_t menu, const char* english, std::int32_t action, std::int32_t parameter, bool enabled)
{
    char text[200];
    format_message(text, english, "");
    // A disabled entry keeps its parameter but gets action 0, so a click on it matches no case of
    // the event switch. The grey text merely shows this; the missing action is what stops it.
    const std::int16_t item = add_link_text(menu, text, enabled ? action : 0, parameter);
    if (!enabled) sm().set_object_text_colour(item, colour_grey);
}

std::int16_t menu_button(int x1, int x2, const char* english, bool enabled = true, std::int32_t action = 0)
{
    // Returns the button's object index, which add_popup_menu() takes to hang a list on it. The
    // menu buttons are therefore added with action 0, while "Last Match" passes an action of its
    // own and has no list.
    char text[100];
    format_message(text, english);
    return sm().add_button(x1, 80, x2, 100, box_opaque_raised, ink(colour_dark_navy), text_centred, 1,
                           ink(enabled ? colour_white : colour_grey), text, action, 0);
}

// "Save For", when more than one human manager plays: the other active ones (the human slots from the last to
// the first), each enabled only when he has a password to lock the file with. The GUI kit has no drop-down
// inside a drop-down, so they follow a caption in the Tactics list.
void add_save_for_entries(std::int16_t menu)
{
    const DATABASE_TABLES& tables = database_tables();
    const HUMAN_TACTICS_SERVICES& humans = service<HUMAN_TACTICS_SERVICES>();
    const STAFF* at_screen = humans.current_human_manager();
    std::vector<const STAFF*> others;
    int active = 0;
    // The human managers occupy the last human_slot_count ids of the staff table. With 1000 staff
    // and 4 slots the loop runs from 999 down to 996. The test for id >= 0 covers a table with
    // fewer staff than slots, where first would be negative.
    const std::int32_t first = tables.staff.count - tables.human_slot_count;
    for (std::int32_t id = tables.staff.count - 1; id >= first && id >= 0; --id) {
        const STAFF* person = tables.staff.get(id);
        if (!person || person->kind != 1) continue;
        ++active;
        if (person != at_screen) others.push_back(person);
    }
    // active counts the manager at the screen too, so it takes at least two before anyone else can
    // be offered. With one human manager the menu gets neither the caption nor names.
    if (active < 2) return;
    add_menu_item(menu, "Save For", 0, 0, false);
    for (const STAFF* other : others) {
        char name[120] = "", password[50] = {};
        get_staff_name(other, name, sizeof name, 1);
        humans.get_password(other, password);
        // The staff id travels as the parameter and ends up in the save_for variable, from which
        // the save looks up the manager. The password is fetched here just to decide whether the
        // entry is live.
        const std::int16_t item = add_link_text(menu, name, password[0] ? act::save_for : 0, other->id);
        if (!password[0]) sm().set_object_text_colour(item, colour_grey);
    }
}

void add_menus(const TACTICS_SCREEN& t)
{
    // A view-only record gets a single button and no menus, because the remaining entries change,
    // load or save the formation. Most handlers also test view_only themselves, so the menu is not
    // the sole guard.
    const bool edit = !t.view_only;
    if (!edit) {
        char text[100];
        format_message(text, "Team Instructions");
        sm().add_button(110, 80, 235, 100, box_opaque_raised, ink(colour_dark_navy), text_centred, 1, ink(colour_white),
                        text, act::team_instructions, 0);
        return;
    }
    const std::int16_t tactics = sm().add_popup_menu(menu_button(110, 193, "Tactics"));
    add_menu_item(tactics, "Team Instructions", act::team_instructions, 0, true);
    add_menu_item(tactics, "Load", act::load, 0, true);
    add_menu_item(tactics, "Load Preset", act::load_preset, 0, true);
    // "Save" writes back to the file the formation came from, so only changes read from or written to one.
    const FORMATION& formation = t.working.formation;
    // Both conditions are needed: without a file behind the formation there is nothing to write
    // back to, and with saved_flag set there is nothing new to write. A formation that fails the
    // first test is saved through "Save As".
    add_menu_item(tactics, "Save", act::save, 0, !formation.saved_flag && formation.file_flag);
    add_menu_item(tactics, "Save As", act::save_as, 0, true);
    add_menu_item(tactics, "Save As Preset", act::save_as_preset, 0, true);
    add_save_for_entries(tactics);
    add_menu_item(tactics, "Delete", act::remove, 0, true);
    char own_password[50] = {};
    service<HUMAN_TACTICS_SERVICES>().get_password(nullptr, own_password);
    // At most one of the two entries appears. A formation that carries a password offers Unlock,
    // whoever set it; one without offers Lock, but just when the manager has a password of his own
    // to put on it.
    if (formation.password[0]) add_menu_item(tactics, "Unlock", act::unlock, 0, true);
    else if (own_password[0]) add_menu_item(tactics, "Lock", act::lock, 0, true);
    add_menu_item(tactics, "Penalty Takers", act::penalty_takers, 0, true);
    // The manager's four most recent formation files.
    if (const STAFF* manager = service<HUMAN_TACTICS_SERVICES>().current_human_manager())
        for (int index = 0; index < 4; ++index) {
            char name[260] = "", entry[300];
            // Asked with 1 here, the service gives the name to show; load_recent_file() asks with
            // 0 for the path to open. A failed or empty entry is skipped without renumbering, so
            // the list can read 1, 3, 4 and the parameter still is the file's own index.
            if (!service<HUMAN_MANAGER_SERVICES>().get_recent_file(index, name, sizeof name, 1, *manager, 1) || !name[0])
                continue;
            std::snprintf(entry, sizeof entry, "%d. %s", index + 1, name);
            add_link_text(tactics, entry, act::recent, index);
        }
    const std::int16_t presets = sm().add_popup_menu(menu_button(193, 276, "Set To Default"));
    if (TACTICS* store = get_tactics())
        for (int i = 0; i < named_preset_count; ++i)
            if (const FORMATION* preset = store->get_formation(i, 1)) {
                // The name is copied into a local buffer because the formation is const and the
                // menu needs a plain string; it is cut at 59 characters. A preset the store does
                // not return is left out, and the others keep their index i as parameter.
                char name[60];
                std::snprintf(name, sizeof name, "%s", preset->name);
                const std::int16_t item = add_link_text(presets, name, act::preset, i);
                (void)item;
            }
    const std::int16_t view = sm().add_popup_menu(menu_button(276, 360, "View"));
    add_menu_item(view, " Position(s)", act::view, 1, true);
    add_menu_item(view, " Condition", act::view, 2, true);
    // With a match attached the list offers Match Rating and later Marker; without one it offers
    // goals, form and average rating. The parameters are the view numbers that view_figure() and
    // add_player_list() test, so both must agree with this menu.
    if (t.engine) {
        add_menu_item(view, " Match Rating", act::view, 6, true);
    } else {
        add_menu_item(view, " Goals", act::view, 3, true);
        add_menu_item(view, " Form", act::view, 4, true);
        add_menu_item(view, " Average Rating", act::view, 5, true);
    }
    for (int v = first_instruction_view; v <= last_instruction_view; ++v) add_menu_item(view, view_name(v), act::view, v, true);
    if (t.engine) add_menu_item(view, view_name(marker_view), act::view, marker_view, true);
    menu_button(530, 655, "Last Match", true, act::last_match);
    const std::int16_t edit_menu = sm().add_popup_menu(menu_button(655, 780, "Edit"));
    // Copying, pasting, reflecting and runs work on the points of a ball zone, which the Overview
    // (pitch view 1) does not show. The event code repeats the test for copy and reflect.
    const bool zones = t.working.pitch_view != 1;
    add_menu_item(edit_menu, "Undo", act::undo, 0, t.undo_available != 0);
    add_menu_item(edit_menu, "Copy", act::copy, 0, zones);
    add_menu_item(edit_menu, "Copy All", act::copy_all, 0, zones);
    add_menu_item(edit_menu, "Paste", act::paste, 0, zones && t.clipboard_kind != 0);
    add_menu_item(edit_menu, "Reflect", act::reflect, 0, zones);
    add_menu_item(edit_menu, t.working.show_runs ? "Hide Runs" : "Show Runs", act::runs, 0, zones);
}

// The figure of the list's view column for a slot.
void view_figure(const TACTICS_SCREEN& t, int slot, int view, char* text, int capacity)
{
    text[0] = 0;
    // A rating of 0 leaves the cell blank, so a player without a rating does not appear to have
    // scored zero.
    if (view == 6) {
        if (const int rating = t.get_slot_match_rating(slot, 0)) std::snprintf(text, static_cast<std::size_t>(capacity), "%d", rating);
    } else if (view == 2) {
        // 255 is a marker for an injured player, not a percentage, and must be tested before the
        // general case or it would print as "255%". A condition of 0 leaves the cell blank.
        const int condition = t.get_slot_condition(slot, 0);
        if (condition == 255) format_message(text, static_cast<std::size_t>(capacity), "inj");
        else if (condition > 0) std::snprintf(text, static_cast<std::size_t>(capacity), "%d%%", condition);
    } else {
        // The player's own figures: his positions, his season's goals or average rating (for his national side or
        // his club), his form; none for a slot without a player.
        const STAFF* person = t.get_slot_person(slot, 0);
        const PLAYER* player = person ? database_tables().players.get(person->player) : nullptr;
        if (!player) return;
        // Views above 5 match none of the branches below and leave the text empty. The instruction
        // and marker views rely on this, because their own cell covers the same part of the row as
        // the figure.
        const PLAYER_STATS_SERVICES& stats = service<PLAYER_STATS_SERVICES>();
        if (view == 3 || view == 5)
            stats.format_stat(*player, is_national_team(t.club) ? 5 : stat_scope_senior_club, view == 3 ? 2 : 17, text,
                              capacity, false);
        else if (view == 4)
            stats.form_text(*player, text, capacity);
        else if (view == 1 && !get_player_position_text(player, text, static_cast<std::int16_t>(capacity), position_text_short))
            text[0] = 0;
    }
}

void add_player_list(const TACTICS_SCREEN& t, int view)
{
    const bool editable = !t.view_only;
    const std::uint16_t yellow = rgb_to_pixel(255, 255, 0), grey = rgb_to_pixel(128, 128, 128);
    const std::uint16_t eleven = rgb_to_pixel(0, 0, 128), bench = rgb_to_pixel(0, 0, 64);
    const STAFF* captain = database_tables().staff.get(t.working.captain);
    // The captain's slot; without one his mark stands on row 0.
    int captain_slot = -1;
    // The search stops at the first slot that holds the captain. If he is in none of the 20 slots,
    // or the stored id has no person, captain_slot stays -1 and row 0 carries a mark that can be
    // dragged to a player.
    for (int slot = 0; slot < 20 && captain && captain_slot < 0; ++slot)
        if (t.get_slot_person(slot, 0) == captain) captain_slot = slot;
    int allowed = 20;
    // Slots beyond the eleven and the fixture's substitutes are dimmed: with five substitutes
    // allowed is 16, so slots 16 to 19 turn grey. When the fixture is not known, allowed stays at
    // 20 and none is dimmed for this reason.
    if (t.fixture_known) allowed = 11 + t.expected_fixture.substitutes_named();
    // An instruction view lays a header row with the view's name over the list's first row.
    const int first_row = view >= first_instruction_view ? 1 : 0;
    if (first_row) {
        char header[100];
        format_message(header, view_name(view), "");
        sm().add_text(list_x1 + 252, list_y1, list_x2, list_y1 + row_height - 1, 0, 0, 0, 1, ink(colour_light_grey), header);
    }
    for (int slot = 0; slot < 20; ++slot) {
        // The header pushes the slots down by one row, but the object parameters below stay slot
        // numbers. Drops and clicks therefore mean the same player in every view.
        const int y1 = list_y1 + (slot + first_row) * row_height, y2 = y1 + row_height - 1;
        std::uint8_t place = 255;
        const bool in_line_up = t.get_slot_position(slot, &place, 0) != 0;
        const bool dimmed = slot >= allowed;
        char label[20] = "", name[120] = "", figure[40] = "";
        t.get_slot_label(slot, label, sizeof label, 0, 0);
        t.get_slot_name(slot, name, sizeof name, 0, 1, 0);
        view_figure(t, slot, view, figure, sizeof figure);
        // One request is reused for all clickable cells of the row. Whatever is not set again
        // carries over, such as the y range and the font, so each later cell must reset type, x
        // range, text, action and parameter where they differ. The fill colours are harmless later
        // because box_flags goes to 0.
        OBJECT_REQUEST o;
        o.type = guio_type::clickable | (editable ? guio_type::draggable : 0);
        o.x1 = list_x1;
        o.y1 = y1;
        o.x2 = list_x1 + 36;
        o.y2 = y2;
        o.box_flags = box_opaque_raised;
        o.fill_colour = o.highlight_colour = ink(slot <= 10 ? eleven : bench);
        o.text_format = text_centred;
        o.font = 1;
        o.text_colour = ink(dimmed ? colour_grey : colour_light_grey);
        o.text = label;
        o.action = act::label;
        o.parameter = slot;
        sm().add_object(o);
        char marks[20] = "";
        std::uint16_t mark_colour = 0;
        t.get_slot_event_text(slot, marks, sizeof marks, &mark_colour, 0);
        sm().add_text(list_x1 + 38, y1, list_x1 + 78, y2, 0, 0, 0, 1, ink(mark_colour ? mark_colour : grey), marks);
        // The row handle: a drop target for the captain and penalty marks and the slot labels.
        o.type = guio_type::clickable;
        // This cell keeps the slot as parameter from the label above it. A drop handler reads that
        // parameter from its target, so it has to remain the slot number.
        o.x1 = list_x1 + 80;
        o.x2 = list_x1 + 250;
        o.box_flags = 0;
        o.text_format = text_format::left;
        o.text_colour = ink(dimmed || !in_line_up ? grey : yellow);
        o.text = name;
        o.action = act::row;
        sm().add_object(o);
        // The captain or penalty mark, in the condition and match rating views.
        const STAFF* person = t.get_slot_person(slot, 0);
        // The mark uses x 362 to 400, the start of the area where the instruction views put their
        // option and the marker view its initials. It is therefore limited to two views whose
        // figure begins further right, at 402.
        const bool marks_shown = view == 2 || view == 6;
        if (marks_shown && !t.penalty_takers_mode &&
            ((person && captain == person) || (slot == 0 && captain_slot < 0))) {
            char capt[20];
            format_message(capt, "capt");
            o.type = guio_type::clickable | (editable ? guio_type::draggable : 0);
            o.x1 = list_x1 + 252;
            o.x2 = list_x1 + 290;
            // The pale colour tells that the mark on row 0 is a placeholder and that no player in
            // the list is captain yet. On a view-only page it stays yellow and, with action 0,
            // cannot be moved.
            o.text_colour = ink(captain_slot < 0 && editable ? rgb_to_pixel(192, 192, 192) : yellow);
            o.text = capt;
            o.action = editable ? act::captain : 0;
            o.parameter = 0;
            sm().add_object(o);
        } else if (marks_shown && t.penalty_takers_mode) {
            // penalty_order maps a kick to a slot, so the row searches it backwards for its own
            // slot. The parameter is the kick and not the slot: dragging "pen 3" (kick 2)
            // reassigns the third penalty. The first five kicks are yellow and the rest grey.
            for (int kick = 0; kick < 11; ++kick)
                if (t.working.penalty_order[kick] == slot) {
                    char pen[30];
                    format_message(pen, "pen <%d - number>", kick + 1);
                    o.type = guio_type::clickable | (editable ? guio_type::draggable : 0);
                    o.x1 = list_x1 + 252;
                    o.x2 = list_x1 + 290;
                    o.text_colour = ink(kick < 5 ? yellow : grey);
                    o.text = pen;
                    o.action = editable ? act::penalty : 0;
                    o.parameter = kick;
                    sm().add_object(o);
                    break;
                }
        }
        sm().add_text(list_x1 + 292, y1, list_x2, y2, 0, 0, 0, 1, ink(in_line_up ? colour_light_grey : grey), figure);
        // The instruction views: the slot's option of the group, a click moving it on to the next one.
        if (view >= first_instruction_view && view <= last_instruction_view && in_line_up && place <= 10) {
            char option[100] = "";
            bool is_default = false;
            std::int32_t next = 0;
            // Slots outside the line-up have no formation place and so no instructions to show.
            // next already names the option a click should set, which lets the event handler apply
            // it without looking at what is set now.
            if (option_cell(t, place, view, option, sizeof option, is_default, next)) {
                o.type = guio_type::clickable;
                o.x1 = list_x1 + 252;
                o.x2 = list_x2;
                o.text_colour = ink(is_default ? grey : yellow);
                o.text = option;
                o.action = editable ? (view == marking_view ? act::marking : act::option) : 0;
                o.parameter = next;
                sm().add_object(o);
            }
        } else if (view == marker_view && person) {
            // Who marks the slot's player: his initials as a link to him, or "--".
            char initials[60] = "";
            // The parameter of this cell is a staff id, unlike the slot numbers elsewhere in the
            // row. The link action is chosen by the kind of club, so that a national side's player
            // opens through his national link.
            const STAFF* marker = t.get_marker_person(slot, 0);
            if (marker) {
                if (!get_staff_name(marker, initials, sizeof initials, 6)) initials[0] = 0;
                o.type = guio_type::clickable;
                o.x1 = list_x1 + 252;
                o.x2 = list_x2;
                o.text_colour = ink(colour_light_grey);
                o.text = initials;
                o.action = is_national_team(t.club) ? link_national_person : link_person;
                o.parameter = marker->id;
                sm().add_object(o);
            } else {
                sm().add_text(list_x1 + 252, y1, list_x2, y2, 0, 0, 0, 1, ink(colour_light_grey), "--");
            }
        }
    }
}

void add_line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint16_t colour)
{
    // box_line makes the request a line between the two corners instead of a filled box, so x1 may
    // be greater than x2 and y1 than y2. Arrows and runs make use of this, as they point in every
    // direction.
    OBJECT_REQUEST line;
    line.type = guio_type::display_only;
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    line.box_flags = box_line;
    line.fill_colour = ink(colour);
    sm().add_object(line);
}

// The Overview's arrows from each player's general position to his extra position (where he stands in the
// other phase of play), for the players drawn at their general position whose two positions differ.
void add_extra_position_arrows(const TACTICS_SCREEN& t, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2)
{
    const FORMATION& f = t.working.formation;
    // The five bits 0x0080 to 0x0800 tell a position's lane across the pitch. nearest_position()
    // builds its codes with the same bits.
    constexpr std::uint16_t lanes = 0x0F80;
    constexpr double head_angle = 0.4487989505;  // a seventh of pi either side of the shaft
    for (int place = 0; place < 11; ++place) {
        std::int32_t injured = 0;
        // 255 means that no list slot fills this place, so there is no player to draw an arrow
        // for. injured is set by the same call and picks the arrow's colour further down.
        if (t.find_slot_at_position(place, &injured, 0) == 255) continue;
        int shared = 0;
        if (!f.check_shared_position(place, &shared)) continue;
        const std::uint16_t general = f.get_position(place, 0), extra = f.get_position(place, 1);
        if (general == extra) continue;
        std::int32_t sx = 0, sy = 0, ex = 0, ey = 0;
        // Whether a lane has a central position affects where its point is drawn. If both
        // positions share the lane, the general code is asked, so both ends of the arrow rest on
        // the same answer; otherwise the extra position is asked about its own lane.
        const std::uint16_t lane_code = (general & lanes) == (extra & lanes) ? general : extra;
        if (!get_position_point(general, x1, y1, x2, y2, &sx, &sy, f.has_central_position(general, nullptr)) ||
            !get_position_point(extra, x1, y1, x2, y2, &ex, &ey, f.has_central_position(lane_code, nullptr)))
            continue;
        // An arrow that ends on another player's marker stops at the marker's edge.
        if (f.find_position_slot(extra) < 11 && (sx != ex || sy != ey)) {
            // The end is pulled back along the longer direction. An arrow from (100, 100) to (100,
            // 200) has dy 100 and dx 0, so ey becomes 182. On a tie the horizontal branch is
            // taken.
            const std::int32_t dx = ex - sx, dy = ey - sy;
            if (std::abs(dy) > std::abs(dx)) ey += dy < 0 ? 16 : -18;
            else ex += dx < 0 ? 13 : -13;
        }
        const std::uint16_t colour = injured ? rgb_to_pixel(0, 128, 0) : rgb_to_pixel(192, 192, 192);
        add_line(sx, sy, ex, ey, colour);
        // Pulling the end back can leave an arrow of no length, for example when dy was 18. It has
        // no direction, so no head is drawn.
        if (sx == ex && sy == ey) continue;
        // The angle points from the tip back to the start, and the two strokes of 8 pixels lie a
        // seventh of pi to either side of it. For a shaft from (100, 100) down to (100, 182) they
        // end at about (97, 175) and (103, 175).
        const double back = std::atan2(static_cast<double>(sy - ey), static_cast<double>(sx - ex));
        for (const double side : {-head_angle, head_angle})
            add_line(ex, ey, ex + static_cast<std::int32_t>(std::lround(8 * std::cos(back + side))),
                     ey + static_cast<std::int32_t>(std::lround(8 * std::sin(back + side))), colour);
    }
}

void add_pitch(const TACTICS_SCREEN& t)
{
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The corners that come back are those of the playing area inside the frame, and the zone
    // cells, markers and runs below are placed from them. Objects are added from the back
    // forwards: drop target, zone cells, then markers, so that a marker can be picked up over a
    // cell.
    draw_pitch(pitch_x1, pitch_y1, pitch_x2, pitch_y2, &x1, &y1, &x2, &y2, 0, -1, 4.0f);
    // The pitch itself takes dropped markers.
    OBJECT_REQUEST target;
    target.type = guio_type::clickable;
    target.x1 = x1;
    target.y1 = y1;
    target.x2 = x2;
    target.y2 = y2;
    target.action = act::pitch;
    sm().add_object(target);
    const int view = t.working.pitch_view;
    if (view != 1) {
        // The zone grid: twelve cells, the selected one outlined.
        const std::uint16_t grid = rgb_to_pixel(0, 96, 0), yellow = rgb_to_pixel(255, 255, 0);
        for (int row = 0; row < 3; ++row)
            for (int depth = 0; depth < 4; ++depth) {
                OBJECT_REQUEST cell;
                cell.type = guio_type::clickable;
                // Each edge is computed from the full width, so the right edge of one cell and the
                // left edge of the next come from the same expression and rounding leaves no gap.
                // With x 458 to 772 the cells meet at 562 and 667. depth counts from the bottom,
                // so depth 0 is the quarter nearest the own goal.
                cell.x1 = x1 + (x2 - x1) * row / 3;
                cell.x2 = x1 + (x2 - x1) * (row + 1) / 3;
                cell.y2 = y2 - (y2 - y1) * depth / 4;
                cell.y1 = y2 - (y2 - y1) * (depth + 1) / 4;
                cell.box_flags = 0x220;  // outlined
                const bool selected = row == t.working.zone_row && depth == t.working.zone_depth;
                cell.fill_colour = cell.highlight_colour = ink(selected ? yellow : grid);
                cell.action = act::zone;
                // Row and depth share one number: row 2, depth 3 becomes 203, which the zone
                // action splits again by dividing by 100.
                cell.parameter = row * 100 + depth;
                sm().add_object(cell);
            }
    }
    std::uint16_t fill = colour_navy, text_colour = colour_white;
    char title[200];
    t.get_title(title, sizeof title, &fill, &text_colour);
    // Phase 1 holds the points with the ball (view 2) and phase 0 those without it (view 3). The
    // Overview also gets 0 here, but its markers are placed from the position codes and not from
    // zone points.
    const int phase = view == 2 ? 1 : 0;
    const std::int32_t zone = make_ball_zone(t.working.zone_row, t.working.zone_depth);
    if (view == 1) add_extra_position_arrows(t, x1, y1, x2, y2);
    for (int place = 0; place < 11; ++place) {
        std::int32_t px = 0, py = 0;
        const std::uint16_t code = t.working.formation.get_position(place, 0);
        if (view == 1) {
            if (!get_position_point(code, x1, y1, x2, y2, &px, &py, t.working.formation.has_central_position(code, nullptr)))
                continue;
        } else {
            std::int32_t point = 0;
            if (!t.working.formation.get_actual_position(place, phase, zone, &point)) continue;
            // Points are on the formation's grid of 27 by 36 cells, own goal at the bottom.
            px = x1 + (x2 - x1) * point_x(point) / 27;
            // y is subtracted from the bottom edge because grid rows count upwards from the own
            // goal while screen y grows downwards. With y 153 to 537, grid row 18 lands at 537 -
            // 384 * 18 / 36 = 345, the middle of the pitch.
            py = y2 - (y2 - y1) * point_y(point) / 36;
        }
        std::int32_t injured = 0;
        const std::uint8_t slot = t.find_slot_at_position(place, &injured, 0);
        char label[20] = "";
        if (slot != 255) t.get_slot_label(slot, label, sizeof label, 0, 0);
        OBJECT_REQUEST marker;
        marker.type = guio_type::clickable | (t.view_only ? 0 : guio_type::draggable);
        marker.x1 = px - 12;
        marker.y1 = py - 8;
        marker.x2 = px + 12;
        marker.y2 = py + 8;
        marker.box_flags = box_opaque_raised;
        // Bit 0 of the position code marks the goalkeeper; nearest_position() gives him the code
        // 0x0001. His colour is tested before the injury colour, so an injured goalkeeper still
        // looks like a goalkeeper.
        const bool keeper = (code & 1) != 0;
        marker.fill_colour = marker.highlight_colour =
            ink(keeper ? rgb_to_pixel(0, 144, 0) : injured ? rgb_to_pixel(0, 64, 0) : fill);
        marker.text_format = text_centred;
        marker.font = 1;
        marker.text_colour = ink(keeper ? colour_black : text_colour);
        marker.text = label;
        marker.action = act::marker;
        marker.parameter = place;
        sm().add_object(marker);
        if (view == 1 && !t.view_only) {
            // The extra-position handle lies over the marker: the right button drags it where the left button
            // drags the marker.
            OBJECT_REQUEST handle;
            handle.type = guio_type::clickable | guio_type::draggable | guio_type::right_button;
            handle.x1 = marker.x1;
            handle.y1 = marker.y1;
            handle.x2 = marker.x2;
            handle.y2 = marker.y2;
            handle.action = act::extra_position;
            handle.parameter = place;
            sm().add_object(handle);
        }
        if (view != 1 && t.working.show_runs && !t.view_only) {
            std::int32_t before = 0;
            const int previous_phase = t.working.previous_pitch_view == 2 ? 1 : 0;
            // The line starts where the player stood in the zone and view selected before, and
            // ends at his present marker. If the view before was the Overview, which has no phase,
            // the present phase is used so that just the change of zone shows.
            if (t.working.formation.get_actual_position(
                    place, t.working.previous_pitch_view == 1 ? phase : previous_phase,
                    make_ball_zone(t.working.previous_row, t.working.previous_depth), &before)) {
                add_line(x1 + (x2 - x1) * point_x(before) / 27, y2 - (y2 - y1) * point_y(before) / 36, px, py,
                         colour_orange);
            }
        }
    }
}

void draw_page()
{
    // Every redraw builds the page anew from the record and the screen variables. An event handler
    // therefore only has to change those and return event_result::rebuild.
    TACTICS_SCREEN* t = screen_record();
    if (!t) return;
    char title[200];
    std::uint16_t fill = colour_navy, text_colour = colour_white;
    t->get_title(title, sizeof title, &fill, &text_colour);
    service<PAGE_FRAME_CALLS>().add_menubar();
    sm().add_title(ink(fill), ink(text_colour), title);
    add_menus(*t);
    // The name, marked with "*" while it holds changes not yet saved.
    char name[80];
    // "%.51s" cuts a long name so that the star behind it is not lost and the text fits the box
    // and the buffer.
    std::snprintf(name, sizeof name, "%.51s%s", t->working.formation.name, t->working.formation.saved_flag ? "" : "*");
    sm().add_text(110, 105, 440, 140, box_opaque_raised, ink(colour_dark_navy), text_centred, 2, ink(colour_white), name);
    if (t->working.formation.password[0]) {
        char locked[40];
        format_message(locked, "LOCKED  ");
        sm().add_text(340, 105, 440, 125, 0, 0, 0, 1, ink(colour_red), locked);
    }
    static const char* const views[3] = {"Overview", "With Ball", "Without Ball"};
    for (int v = 0; v < 3; ++v) {
        char text[60];
        format_message(text, views[v]);
        const int x1 = 450 + v * 110;
        const bool current = t->working.pitch_view == v + 1;
        // A view-only record shows the Overview alone: the other two are dimmed.
        const bool offered = !current && !t->view_only;
        // The parameter v + 1 is the pitch view number: 1 for the Overview, 2 with the ball, 3
        // without it. The current view has action 0, so a click on it cannot overwrite
        // previous_pitch_view with the same view and lose the run lines' starting point.
        sm().add_button(x1, 105, x1 + 109, 140, box_opaque_raised, ink(current ? colour_navy : colour_dark_navy),
                        text_centred, 1, ink(current ? colour_yellow : offered ? colour_white : colour_grey), text,
                        offered ? act::pitch_view : 0, v + 1);
    }
    add_player_list(*t, sm().get_var(tactics_var::view));
    add_pitch(*t);
    // A view-only page is part of the screen history and ends here with Back and Next. An editable
    // page must be finished through Cancel or Ok, so it gets those buttons in the same area
    // instead.
    if (t->view_only) {
        add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
        return;
    }
    char cancel[40], ok[40];
    format_message(cancel, "Cancel");
    format_message(ok, "Ok");
    sm().add_button(100, 555, 444, 590, box_opaque_raised, ink(colour_dark_navy), text_centred, 2, ink(colour_white), cancel,
                    act::cancel, 0);
    sm().add_button(446, 555, 790, 590, box_opaque_raised, ink(colour_dark_navy), text_centred, 2, ink(colour_white), ok,
                    act::ok, 0);
}

// "Last Match": the tactics of the side's last played match, or a notice that there are none.
std::int32_t open_last_match(const TACTICS_SCREEN& t)
{
    const int second = sm().get_var(tactics_var::second_team);
    const std::int32_t slot = find_last_match_slot(*t.club, second);
    // A slot of 0 or more has recorded tactics and opens them as a view-only page, without a match
    // or substitutions. The negative results are told apart below: last_match_none means that no
    // match was played, another negative value that a match was played but its tactics are
    // missing.
    if (slot >= 0) {
        open_tactics_screen(t.club, second, nullptr, 0, slot, 0);
        return event_result::new_screen;
    }
    const bool national = is_national_team(t.club);
    char name[120], caption[200], heading[100], text[300];
    std::snprintf(name, sizeof name, "%s", t.club->name);
    const int gender = t.club->name_attribute;
    if (!second) std::snprintf(caption, sizeof caption, "%s", name);
    else if (national) format_message(caption, sizeof caption, "{}<%s - club name>{} 'B' Squad", gender, gender, name);
    else format_message(caption, sizeof caption, "{}<%s - club name>{} Reserves", gender, gender, name);
    if (slot == last_match_none) {
        format_message(heading, "No Recent Matches");
        format_message(text, !second  ? "No recent matches have been played."
                             : national ? "No recent 'B' international matches have been played."
                                        : "No recent reserve matches have been played.");
    } else {
        format_message(heading, "No Tactics Available");
        format_message(text, !second  ? "No tactics are available for the last match."
                             : national ? "No tactics are available for the last 'B' international."
                                        : "No tactics are available for the last reserve match.");
    }
    std::int16_t ink_colour = 0, fill = 0;
    notice_colours(t, ink_colour, fill);
    service<SCREEN_SHELL_SERVICES>().create_message_screen(caption, heading, text, 0, ink_colour, fill, 0);
    return event_result::new_screen;
}

// The save to the tactics folder under the formation's own name.
std::int32_t save_under_name(TACTICS_SCREEN& t)
{
    char folder[260] = "", path[300] = "";
    get_user_folder("tactics", folder);
    const char* name = t.working.formation.name;
    // The name is joined to the folder to form a path, so it must be a single file name. A name
    // such as "a/b" would lead into another folder; it is refused with a notice before a file is
    // touched.
    const bool plain = is_plain_formation_name(name);
    std::snprintf(path, sizeof path, "%s/%s.tct", folder, name);
    if (!plain) {
        file_notice(t, "Save Formation", "Unable To Save", "The formation \"<%s - file>\" could not be saved.", name);
        return event_result::new_screen;
    }
    char creator[200];
    // The check must come before the save, which would overwrite the file together with the other
    // manager's lock.
    if (locked_by_other(path, creator)) {
        file_notice(t, "Save Formation", "Unable To Save",
                    "The formation \"<%s - file>\" has been locked by <%s - creator>. Please save the formation with a different file name.",
                    path, creator);
        return event_result::new_screen;
    }
    // 0 in the variable stands for "no particular manager", so the result of the lookup is dropped
    // in that case even if the table has a person with id 0.
    const STAFF* for_manager = database_tables().staff.get(sm().get_var(tactics_var::save_for));
    if (!sm().get_var(tactics_var::save_for)) for_manager = nullptr;
    // save_for keeps its value after a "Save For", so a later "Save" still writes for that manager
    // until "Save As" or "Save As Preset" sets the variable back to 0.
    if (t.save_formation_file(path, for_manager)) return event_result::rebuild;
    file_notice(t, "Save Formation", "Unable To Save", "The formation \"<%s - file>\" could not be saved.", path);
    return event_result::new_screen;
}

// Loads the manager's recent formation file of variable 6, after the lock check.
std::int32_t load_recent_file(TACTICS_SCREEN& t)
{
    const STAFF* manager = service<HUMAN_TACTICS_SERVICES>().current_human_manager();
    char path[260] = "", creator[200];
    // The list may have changed since the menu was drawn, so the entry is asked for again. If
    // there is no manager or no such file now, the page is just redrawn.
    if (!manager || !service<HUMAN_MANAGER_SERVICES>().get_recent_file(sm().get_var(tactics_var::recent), path, sizeof path,
                                                                      0, *manager, 1))
        return event_result::rebuild;
    if (locked_by_other(path, creator)) {
        file_notice(t, "Load Formation", "Unable To Load", "The formation \"<%s - file>\" has been locked by <%s - creator>.",
                    path, creator);
        return event_result::new_screen;
    }
    if (!t.load_formation_file(path, 0)) {
        file_notice(t, "Load Formation", "Unable To Load", "The formation \"<%s - file>\" could not be loaded.", path);
        return event_result::new_screen;
    }
    return event_result::rebuild;
}

// A pop-up's answer: 1 when it was one of this screen's and has been handled (with the result in `result`).
bool take_answer(TACTICS_SCREEN& t, std::int32_t& result)
{
    // 0 means that no pop-up of this page has answered, or that a plain notice was closed. The
    // caller then goes on with its ordinary handling of the event.
    const std::int32_t code = sm().popup_return_state;
    if (!code) return false;
    const std::int32_t answer = sm().popup_result;
    const std::string path = sm().popup_path;
    // The answer is copied and cleared before it is acted on, because acting on it may open
    // another pop-up that returns through the same fields. Left in place, it could be handled a
    // second time.
    sm().popup_return_state = 0;
    sm().popup_result = 0;
    sm().popup_path.clear();
    // The two kinds of pop-up answer differently: a question gives 2 for Yes, a file selector 1
    // for a chosen file. The path is tested too, so that an empty one counts as cancelled.
    const bool yes = answer == 2;
    const bool chosen = answer == 1 && !path.empty();
    result = event_result::rebuild;
    char creator[200];
    switch (code) {
    case ask_preset:
        // The index was put into the preset variable before the question was asked, since the
        // question returns nothing but the answer.
        if (yes) t.apply_preset(sm().get_var(tactics_var::preset));
        return true;
    case ask_load:
        if (yes) {
            file_dialog(t, "Load Formation", "Select File", 0, false, nullptr, chosen_load);
            result = event_result::new_screen;
        }
        return true;
    case chosen_load:
        if (!chosen) return true;
        if (locked_by_other(path.c_str(), creator)) {
            file_notice(t, "Load Formation", "Unable To Load", "The formation \"<%s - file>\" has been locked by <%s - creator>.",
                        path.c_str(), creator);
            result = event_result::new_screen;
        } else if (!t.load_formation_file(path.c_str(), 0)) {
            file_notice(t, "Load Formation", "Unable To Load", "The formation \"<%s - file>\" could not be loaded.", path.c_str());
            result = event_result::new_screen;
        }
        return true;
    case chosen_preset:
        // Presets are loaded with 1 instead of 0 and without the lock check, which is made for
        // .tct files.
        if (chosen && !t.load_formation_file(path.c_str(), 1)) {
            file_notice(t, "Load Preset Formation", "Unable To Load",
                        "The preset formation \"<%s - file>\" could not be loaded.", path.c_str());
            result = event_result::new_screen;
        }
        return true;
    case chosen_save:
        if (!chosen) return true;
        if (locked_by_other(path.c_str(), creator)) {
            file_notice(t, "Save Formation", "Unable To Save",
                        "The formation \"<%s - file>\" has been locked by <%s - creator>. Please save the formation with a different file name.",
                        path.c_str(), creator);
            result = event_result::new_screen;
        } else {
            const STAFF* manager = sm().get_var(tactics_var::save_for) ? database_tables().staff.get(sm().get_var(tactics_var::save_for)) : nullptr;
            if (!t.save_formation_file(path.c_str(), manager)) {
                file_notice(t, "Save Formation", "Unable To Save", "The formation \"<%s - file>\" could not be saved.", path.c_str());
                result = event_result::new_screen;
            }
        }
        return true;
    case chosen_preset_save:
        if (chosen && !t.working.formation.save_to_disk(path.c_str(), 1, 1)) {
            file_notice(t, "Save Formation As Preset", "Unable To Save",
                        "The formation \"<%s - file>\" could not be saved as preset.", path.c_str());
            result = event_result::new_screen;
        }
        return true;
    case chosen_delete:
        if (!chosen) return true;
        if (locked_by_other(path.c_str(), creator)) {
            file_notice(t, "Delete Formation", "Unable To Delete", "The formation \"<%s - file>\" has been locked by <%s - creator>.",
                        path.c_str(), creator);
            result = event_result::new_screen;
        } else if (std::remove(path.c_str()) != 0) {
            file_notice(t, "Delete Formation", "Unable To Delete", "The formation \"<%s - file>\" could not be deleted.", path.c_str());
            result = event_result::new_screen;
        }
        return true;
    case ask_recent:
        if (yes) result = load_recent_file(t);
        return true;
    case ask_lock_save:
        if (yes) {
            // A formation that came from a file proposes its own name, so that saving over the old
            // file makes the new lock state take effect there. The choice returns as chosen_save
            // like that of "Save As".
            file_dialog(t, "Save Formation", "Enter File Name", 1, false,
                        t.working.formation.file_flag ? t.working.formation.name : "", chosen_save);
            result = event_result::new_screen;
        }
        return true;
    case ask_cancel:
        if (yes) {
            // The record goes first, without a commit. When close_tactics_screen() runs afterwards
            // it finds none and so has nothing to write back, which is what discards the changes.
            free_record();
            result = event_result::close_popup;
        }
        return true;
    case ask_ok:
        if (yes) {
            // The captain has to be settled before the commit, which writes the record back. After
            // free_record() t refers to freed memory, so nothing but the result may be set from
            // there on.
            if (!t.captain_in_line_up()) t.pick_best_captain();
            t.commit();
            free_record();
            result = event_result::close_popup;
        }
        return true;
    default: break;
    }
    // Not one of ours: left for whoever asked.
    sm().popup_return_state = code;
    // The fields were cleared above and must be put back in full, or the screen that did ask would
    // find its answer gone.
    sm().popup_result = answer;
    sm().popup_path = path;
    return false;
}

// The centre of a dragged object.
bool dragged_centre(std::int16_t object, std::int32_t& x, std::int32_t& y)
{
    const DISPLAY* display = sm().current_display();
    // The index is checked against the display as it is now, since a redraw can leave fewer
    // objects than there were when the drag began. On false x and y are left as the caller set
    // them.
    if (!display || object < 0 || object >= display->object_count) return false;
    const GUIO& o = display->object(object);
    // The drop rectangle is where the object was let go, not where it was drawn. Its middle is
    // used, so it does not matter at which corner the marker was grabbed.
    x = (o.drop_x1 + o.drop_x2) / 2;
    y = (o.drop_y1 + o.drop_y2) / 2;
    return true;
}

// The position code whose point on the pitch is nearest the screen point (below 800 pixels away).
std::uint16_t nearest_position(const FORMATION& formation, std::int32_t x, std::int32_t y)
{
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The inner rectangle of the pitch drawn at 4 pixels per yard, without adding objects.
    x1 = pitch_x1 + 8;
    y1 = pitch_y1 + 8;
    x2 = pitch_x2 - 8;
    y2 = pitch_y2 - 8;
    std::uint16_t best = 0;
    // Distances are compared as squares, so 800 means a little over 28 pixels: a point 28 pixels
    // away (784) is accepted and one 29 pixels away (841) is not. If none is near enough the
    // result is 0, which callers take as "leave it as it is".
    std::int64_t best_distance = 800;
    for (int k = 0; k < 31; ++k) {
        // k = 0 is the goalkeeper. The other thirty codes combine one of six depth bits, 0x02 to
        // 0x40, with one of five lane bits, 0x80 to 0x800: k = 1 gives 0x0082, k = 8 gives 0x0204
        // and k = 30 gives 0x0840.
        const std::uint16_t code = k == 0 ? 0x0001
                                          : static_cast<std::uint16_t>((0x2 << ((k - 1) / 5)) | (0x80 << ((k - 1) % 5)));
        std::int32_t px = 0, py = 0;
        if (!get_position_point(code, x1, y1, x2, y2, &px, &py, formation.has_central_position(code, nullptr))) continue;
        const std::int64_t d = static_cast<std::int64_t>(px - x) * (px - x) + static_cast<std::int64_t>(py - y) * (py - y);
        // The comparison is strict, so of two points equally far away the one with the lower k is
        // kept.
        if (d < best_distance) {
            best_distance = d;
            best = code;
        }
    }
    return best;
}

// The centre of the marker or handle of place 0..10 as dropped; false when nothing is to change (a bad place is
// reported).
bool drop_point(const TACTICS_SCREEN& t, std::int16_t object, int place, std::int32_t& x, std::int32_t& y)
{
    if (place < 0 || place > 10) {
        REPORT_ERROR();
        return false;
    }
    return !t.view_only && dragged_centre(object, x, y);
}

std::int32_t marker_dropped(TACTICS_SCREEN& t, std::int16_t object, int place)
{
    std::int32_t x = 0, y = 0;
    if (!drop_point(t, object, place, x, y)) return event_result::handled;
    // In the Overview a marker stands for a position code and snaps to the nearest one. In the
    // other two views it stands for a free point on the 27 by 36 grid, valid for the selected ball
    // zone and phase.
    if (t.working.pitch_view == 1) {
        const std::uint16_t code = nearest_position(t.working.formation, x, y);
        // Leaving before save_undo() matters: a drop that changes nothing must not replace the
        // last undo state with a copy of the present one.
        if (!code || t.working.formation.get_position(place, 0) == code) return event_result::rebuild;
        // If another of the eleven already holds the position, the two change places, so that no
        // two players end up with the same code. A result of 11 or more means that the position is
        // free.
        const std::uint8_t other = t.working.formation.find_position_slot(code);
        t.save_undo();
        if (other < 11) t.working.formation.swap_slots(place, other);
        else t.working.formation.set_position(place, code, 0);
        t.working.modified = 1;
        return event_result::rebuild;
    }
    const std::int32_t x1 = pitch_x1 + 8, y1 = pitch_y1 + 8, x2 = pitch_x2 - 8, y2 = pitch_y2 - 8;
    // The reverse of the placing in add_pitch(). A centre at (610, 345) gives 152 * 27 / 314 = 13
    // and 192 * 36 / 384 = 18. The right and top edges themselves would give 27 and 36, which lie
    // off the grid and are turned down by the next test.
    int cx = (x - x1) * 27 / (x2 - x1), cy = (y2 - y) * 36 / (y2 - y1);
    if (cx < 0 || cx > 26 || cy < 0 || cy > 35) return event_result::rebuild;
    const std::int32_t point = make_pitch_point(cx, cy);
    const int phase = t.working.pitch_view == 2 ? 1 : 0;
    // As with the positions, a point already taken in this zone and phase leads to a swap. Finding
    // the dragged player himself there does not count as taken.
    const std::uint8_t other = t.working.formation.find_slot_at_position(
        phase, make_ball_zone(t.working.zone_row, t.working.zone_depth), point);
    if (other < 11 && other != place) t.swap_zone_points(place, other);
    else t.set_zone_point(place, point);
    return event_result::rebuild;
}

// The extra-position handle dropped: the player's position in the other phase of play becomes the position
// nearest the handle's centre.
std::int32_t extra_position_dropped(TACTICS_SCREEN& t, std::int16_t object, int place)
{
    std::int32_t x = 0, y = 0;
    if (!drop_point(t, object, place, x, y)) return event_result::handled;
    const std::uint16_t code = nearest_position(t.working.formation, x, y);
    // The same two guards as for the marker, but against position 1, the extra one. A handle
    // dropped near its old place leaves the undo state and the modified flag alone.
    if (!code || t.working.formation.get_position(place, 1) == code) return event_result::rebuild;
    t.save_undo();
    t.working.formation.set_position(place, code, 1);
    t.working.modified = 1;
    return event_result::rebuild;
}

}  // namespace

bool is_plain_formation_name(const char* name)
{
    // The name must be usable as a single file name in the tactics folder. Null and empty names
    // fail here, names with a leading dot on the next line, and separators and control characters
    // in the loop.
    if (!name || !name[0]) return false;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 || name[0] == '.') return false;
    // The cast to unsigned char in the test keeps accented letters valid: where char is signed,
    // bytes from 0x80 up would be negative and so count as below 0x20.
    for (const char* c = name; *c; ++c)
        if (*c == '/' || *c == '\\' || static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F) return false;
    return true;
}

void open_tactics_screen(CLUB* club, int second_team, MATCH_IN_PLAY* engine, int substitutions, int statistics_slot,
                         int penalty_takers)
{
    // Substitutions and penalty takers are two separate modes of the record, and a caller must
    // choose one at most. Nothing has been opened yet, so returning here leaves the present screen
    // as it was.
    if (!club || (substitutions && penalty_takers)) {
        REPORT_ERROR();
        return;
    }
    auto record = std::make_unique<TACTICS_SCREEN>(club, engine, second_team, substitutions, statistics_slot,
                                                   penalty_takers);
    // The played match's statistics are gone (reported while building): nothing to show.
    if (statistics_slot >= 0 && !record->recorded) return;
    const SCREEN_CALLBACK draw = second_team ? draw_second_team_tactics_screen : draw_tactics_screen;
    // The callbacks differ in what they do with the record: an editable page commits it on
    // closing, a view-only page frees it on leaving and has it rebuilt when shown again. view_only
    // is known only once the record has been built, which is why the record comes before the
    // screen.
    const int opened = record->view_only
                           ? sm().open_screen(draw, tactics_screen_event, 0, leave_tactics_screen, nullptr)
                           : sm().open_screen(draw, tactics_screen_event, 1, nullptr, close_tactics_screen);
    // The record still belongs to the local pointer here, so it is freed on return. From the next
    // call on it belongs to the screen.
    if (!opened) return;
    // The screen owns its record, so the record goes with the screen however the screen goes (its leave and
    // commit callbacks do not run when the history is dropped); the pop-ups over it keep only its address.
    sm().set_var_owned(tactics_var::record, std::move(record));
    // The variables are set after open_screen() because they belong to the screen that is now
    // current; set earlier they would overwrite those of the screen before it. A constructor
    // argument added to the record needs a variable here and a use in screen_record().
    sm().set_var(tactics_var::club, club->id);
    sm().set_var(tactics_var::engine, engine ? 1 : 0);
    sm().set_var(tactics_var::second_team, second_team);
    sm().set_var(tactics_var::substitutions, substitutions);
    sm().set_var(tactics_var::save_for, 0);
    sm().set_var(tactics_var::recent, 0);
    sm().set_var(tactics_var::statistics_slot, statistics_slot);
    sm().set_var(tactics_var::penalty_takers, penalty_takers);
    sm().set_var(tactics_var::preset, -1);
    // The list starts with the match rating when a match is attached and with the condition
    // otherwise. preset starts at -1 because 0 is a real preset index.
    sm().set_var(tactics_var::view, engine ? 6 : 2);
}

// Both callbacks draw the same page, as draw_page() learns the team from the record. What sets
// them apart is their address, by which open_tactics_screen() gives the two kinds of page
// different draw functions.
void draw_tactics_screen() { draw_page(); }
void draw_second_team_tactics_screen() { draw_page(); }

// Nothing is committed, since a view-only record holds no changes to keep. The screen variables
// stay and are enough for screen_record() to build it again.
void leave_tactics_screen() { free_record(); }

void close_tactics_screen()
{
    // screen_record() would be wrong here: after Cancel or Ok the record is already gone, and
    // rebuilding it would commit a fresh copy.
    if (TACTICS_SCREEN* record = record_of_screen()) record->commit();
    free_record();
}

std::int32_t tactics_screen_event(std::int16_t object)
{
    TACTICS_SCREEN* record = screen_record();
    if (!record) return service<PAGE_FRAME_CALLS>().frame_event(object);
    TACTICS_SCREEN& t = *record;
    // -1 is the event that comes without an object, as when a pop-up over this page has closed. If
    // the answer was not for this page, handling falls through to the switch and from there to the
    // page frame.
    if (object == -1) {
        std::int32_t result = 0;
        if (take_answer(t, result)) return result;
    }
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    const std::int16_t target = sm().get_object_drop_target(object);
    const std::int32_t target_action = target >= 0 ? sm().get_object_action(target) : 0;
    const std::int32_t target_param = target >= 0 ? sm().get_object_param(target) : 0;
    // An object let go over itself counts as a click and not as a drop. The cases below read
    // target_action to learn what was hit and target_param to learn which slot or kick.
    const bool dropped = target >= 0 && target != object;
    char text[800];
    switch (action) {
    case act::team_instructions: open_team_instructions_panel(t); return event_result::new_screen;
    case act::row:
        // A click on a player of the line-up opens his instructions.
        if (!dropped && parameter >= 0 && parameter < 20 && t.get_slot_position(parameter, nullptr, 0)) {
            open_player_instructions_panel(t, parameter);
            return event_result::new_screen;
        }
        return event_result::handled;
    case act::penalty_takers:
        if (const auto open = service<SHELL_SCREEN_OPENERS>().club_penalty_takers)
            open(sm().get_var(tactics_var::club), sm().get_var(tactics_var::second_team));
        return event_result::new_screen;
    case act::preset:
        // The choice is stored first because the question below returns no parameter; ask_preset
        // reads it from here. Without unsaved changes the preset is applied at once and no
        // question is asked.
        sm().set_var(tactics_var::preset, parameter);
        if (t.working.formation.saved_flag || !t.working.modified) {
            t.apply_preset(parameter);
            return event_result::rebuild;
        }
        format_message(text, "The formation \"<%s - name>\" has not been saved. Set the formation to a default ?",
                       t.working.formation.name);
        message(t, "Set To Default", "Formation Not Saved", text, 1, ask_preset);
        return event_result::new_screen;
    case act::load:
        if (t.working.formation.saved_flag || !t.working.modified) {
            file_dialog(t, "Load Formation", "Select File", 0, false, nullptr, chosen_load);
        } else {
            format_message(text, "The formation \"<%s - name>\" has not been saved. Load another formation ?",
                           t.working.formation.name);
            message(t, "Load Formation", "Formation Not Saved", text, 1, ask_load);
        }
        return event_result::new_screen;
    case act::load_preset:
        file_dialog(t, "Load Preset Formation", "Select File", 0, true, "", chosen_preset);
        return event_result::new_screen;
    case act::save: return save_under_name(t);
    case act::save_as:
        // Cleared so that a manager chosen in an earlier "Save For" does not carry over into this
        // save, which ends in the same chosen_save answer.
        sm().set_var(tactics_var::save_for, 0);
        file_dialog(t, "Save Formation", "Enter File Name", 1, false,
                    t.working.formation.file_flag ? t.working.formation.name : "", chosen_save);
        return event_result::new_screen;
    case act::save_for:
        sm().set_var(tactics_var::save_for, parameter);
        file_dialog(t, "Save Formation", "Enter File Name", 1, false,
                    t.working.formation.file_flag ? t.working.formation.name : "", chosen_save);
        return event_result::new_screen;
    case act::save_as_preset:
        sm().set_var(tactics_var::save_for, 0);
        file_dialog(t, "Save Formation As Preset", "Enter File Name", 1, true, "", chosen_preset_save);
        return event_result::new_screen;
    case act::remove:
        file_dialog(t, "Delete Formation", "Select File", 2, false, nullptr, chosen_delete);
        return event_result::new_screen;
    case act::recent:
        if (parameter < 0 || parameter > 3) {
            REPORT_ERROR();
            return event_result::handled;
        }
        // Needed on both paths below: load_recent_file() takes the index from the variable,
        // whether it is called directly or after the question.
        sm().set_var(tactics_var::recent, parameter);
        if (!t.working.formation.saved_flag) {
            format_message(text, "The formation \"<%s - name>\" has not been saved. Load another formation ?",
                           t.working.formation.name);
            message(t, "Load Formation", "Formation Not Saved", text, 1, ask_recent);
            return event_result::new_screen;
        }
        return load_recent_file(t);
    case act::unlock:
    case act::lock: {
        if (t.view_only) return event_result::rebuild;
        FORMATION& formation = t.working.formation;
        const bool unlock = action == act::unlock;
        char own[50] = {};
        service<HUMAN_TACTICS_SERVICES>().get_password(nullptr, own);
        // Nothing is done if the formation is already in the state asked for, or if the manager
        // has no password to lock it with. Such a click leaves the undo state untouched.
        if (unlock ? formation.password[0] == 0 : (formation.password[0] != 0 || own[0] == 0)) return event_result::rebuild;
        t.save_undo();
        if (unlock) std::memset(formation.password, 0, sizeof formation.password);
        else std::memcpy(formation.password, own, sizeof formation.password);
        t.working.modified = 1;
        // The file keeps the old state until the formation is saved again.
        if (unlock ? formation.locked_flag != 0 : formation.locked_flag == 0) {
            // locked_flag tells how the file stands, the password how the working copy stands. If
            // they now agree, for example after unlocking and locking again without a save
            // between, the file needs no change and no question is asked.
            format_message(text, unlock ? "The formation must be saved before the unlocking takes effect. Save the formation ?"
                                        : "The formation must be saved before the locking takes effect. Save the formation ?");
            message(t, unlock ? "Unlock Formation" : "Lock Formation", "Formation Not Saved", text, 1, ask_lock_save);
            return event_result::new_screen;
        }
        return event_result::rebuild;
    }
    case act::view: sm().set_var(tactics_var::view, parameter); return event_result::rebuild;
    case act::option: {
        // Undoes the packing of option_cell(): 259 gives place 259 / 64 = 4 and bit 259 % 64 = 3.
        const int place = (parameter / 64) % 32;
        // The mask is split because set_player_instruction() takes two 32-bit halves. Bit 34
        // becomes 0 in the low half and 4 in the high half; bit 3 becomes 8 and 0. A zero mask is
        // ignored.
        const std::uint64_t bit = option_index_to_bit(static_cast<std::uint8_t>(parameter % 64));
        if (!t.view_only && bit)
            t.set_player_instruction(place, static_cast<std::uint32_t>(bit & 0xFFFFFFFFu), static_cast<std::uint32_t>(bit >> 32));
        return event_result::rebuild;
    }
    case act::marking: {
        const int place = (parameter / 64) % 32;
        if (place > 10) {
            REPORT_ERROR();
            return event_result::rebuild;
        }
        // The marking types are the masks 1, 2 and 4: bits 0 to 2.
        const int bit = parameter % 64;
        if (!t.view_only && bit <= 2) t.set_marking_type(place, static_cast<std::uint8_t>(1u << bit));
        return event_result::rebuild;
    }
    case act::last_match: return t.view_only ? event_result::handled : open_last_match(t);
    case act::undo: t.take_undo(); return event_result::rebuild;
    case act::copy:
    case act::copy_all: {
        // Each kind of copy fills its own buffer, and clipboard_kind tells which one was filled
        // last. It also enables "Paste" in the menu, where 0 means that nothing has been copied
        // yet.
        if (t.working.pitch_view == 1) return event_result::rebuild;
        const int phase = t.working.pitch_view == 2 ? 1 : 0;
        if (action == act::copy) {
            t.working.formation.get_zone_positions(phase, make_ball_zone(t.working.zone_row, t.working.zone_depth),
                                                   t.zone_clipboard);
            t.clipboard_kind = 1;
        } else {
            t.working.formation.get_all_actual_positions(phase, t.all_zones_clipboard);
            t.clipboard_kind = 2;
        }
        return event_result::rebuild;
    }
    case act::paste: t.paste_points(); return event_result::rebuild;
    case act::reflect:
        if (!t.view_only && t.working.pitch_view != 1) {
            t.save_undo();
            t.working.formation.reflect_zone(t.working.pitch_view == 2 ? 1 : 0,
                                             make_ball_zone(t.working.zone_row, t.working.zone_depth));
            // The selection moves to the mirrored row, so the page goes on showing the zone that
            // received the points: row 0 becomes 2, 2 becomes 0, and the middle row 1 stays. It
            // must follow reflect_zone(), which needs the old row.
            t.working.zone_row = static_cast<std::int16_t>(2 - t.working.zone_row);
            t.working.modified = 1;
        }
        return event_result::rebuild;
    case act::runs: t.working.show_runs = !t.working.show_runs; return event_result::rebuild;
    case act::pitch_view:
        if (parameter < 1 || parameter > 3) {
            REPORT_ERROR();
            return event_result::handled;
        }
        // The old view and zone are noted before the new view is set, as the run lines start from
        // them. The zone does not change here, so the runs then show the way between the two
        // phases in the same zone.
        t.working.previous_pitch_view = t.working.pitch_view;
        t.working.pitch_view = static_cast<std::int8_t>(parameter);
        t.working.previous_row = t.working.zone_row;
        t.working.previous_depth = t.working.zone_depth;
        return event_result::rebuild;
    case act::zone: {
        const int row = parameter / 100, depth = parameter % 100;
        if (row < 0 || row > 2 || depth < 0 || depth > 3) {
            REPORT_ERROR();
            return event_result::handled;
        }
        t.working.previous_row = t.working.zone_row;
        t.working.previous_depth = t.working.zone_depth;
        t.working.zone_row = static_cast<std::int16_t>(row);
        t.working.zone_depth = static_cast<std::int16_t>(depth);
        // The view stays the same on a change of zone, so noting it as the previous one makes the
        // run lines compare two zones within one phase.
        t.working.previous_pitch_view = t.working.pitch_view;
        return event_result::rebuild;
    }
    case act::captain:
        if (dropped && target_action == act::row && !t.view_only) {
            const STAFF* person = t.get_slot_person(target_param, 0);
            if (!person) return event_result::handled;
            // Dropping the mark on the present captain changes nothing and must not use up the
            // undo state. The captain is kept as a staff id and not as a slot, so he remains
            // captain when players change slots.
            if (person->id != t.working.captain) {
                t.save_undo();
                t.working.captain = person->id;
                t.working.modified = 1;
            }
        }
        return event_result::rebuild;
    case act::penalty:
        if (parameter < 0 || parameter > 10) {
            REPORT_ERROR();
            return event_result::handled;
        }
        // A mark dropped on a row gives that kick to the row's player, provided he is in the
        // line-up and not already its taker. Dropped on another mark, the two kicks exchange
        // takers: kick 0 dropped on kick 3 swaps the first and the fourth.
        if (dropped && target_action == act::row && t.working.penalty_order[parameter] != target_param &&
            t.get_slot_position(target_param, nullptr, 0))
            t.set_penalty_taker(parameter, target_param);
        else if (dropped && target_action == act::penalty && target_param != parameter)
            t.swap_penalty_takers(parameter, target_param);
        return event_result::rebuild;
    case act::label:
        if (dropped && (target_action == act::label || target_action == act::row) && target_param != parameter &&
            !t.view_only)
            t.swap_slots(parameter, target_param, 0);
        return event_result::rebuild;
    case act::marker: return marker_dropped(t, object, parameter);
    case act::extra_position: return extra_position_dropped(t, object, parameter);
    case act::cancel:
        // Without changes the page closes at once. Otherwise the record is kept until the answer
        // arrives, and ask_cancel frees it on Yes; on No the page goes on with its changes intact.
        if (t.working.modified) {
            format_message(text, "Changes have been made to the current tactics. Cancel all changes ?");
            message(t, "Tactics", "Changes Made", text, 1, ask_cancel);
            return event_result::new_screen;
        }
        free_record();
        return event_result::close_popup;
    case act::ok:
        // The text is built by the record and is already complete, so message() shows it
        // unchanged. While the question is open nothing has been committed; that is left to
        // ask_ok.
        if (t.describe_substitutions(text, sizeof text)) {
            message(t, "Tactics", "Please Confirm", text, 1, ask_ok);
            return event_result::new_screen;
        }
        t.commit();
        free_record();
        return event_result::close_popup;
    default: break;
    }
    // Actions that are not this page's own, such as the menu bar, Back and Next and the person
    // links, end here.
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

// ---- the openers the other screens reach the tactics screen through ---------------------------------------

namespace {

// Lets the match screens open this page through an interface, without depending on its functions.
// The calls need the leading :: because the class has a method of the same name, which would hide
// the global function.
class MATCH_TACTICS_OPENER : public MATCH_TACTICS_SCREENS {
public:
    bool available() const override { return true; }
    int open_tactics_screen(CLUB& club, int second_team, int substitutions, int mode) const override
    {
        // The match is held here first and lent to the opener as a plain pointer. A non-zero mode
        // is passed on as the penalty takers mode and sets substitutions to 0, since the opener
        // refuses both together.
        std::unique_ptr<MATCH_IN_PLAY> match = service<MATCH_DAY_SERVICES>().match_in_play(club);
        ::open_tactics_screen(&club, second_team, match.get(), mode ? 0 : substitutions, -1, mode);
        TACTICS_SCREEN* record = record_of_screen();
        if (!record) return 0;
        // The record points to the match, so it must take ownership before this function ends and
        // the local pointer destroys it. The comparison makes sure that the match goes to the
        // record that was built with it.
        if (match && record->engine == match.get()) record->owned_match = std::move(match);
        return 1;
    }
    int open_played_match_tactics(CLUB& club, int second_team, std::int32_t stats_slot) const override
    {
        if (stats_slot < 0) return 0;
        ::open_tactics_screen(&club, second_team, nullptr, 0, stats_slot, 0);
        // The opener returns nothing, so success is read from the current screen: its record must
        // be for this club and this match. If the statistics were gone, no page was opened and the
        // result is 0.
        const TACTICS_SCREEN* record = record_of_screen();
        return record && record->club == &club && record->statistics_slot == stats_slot ? 1 : 0;
    }
};

class CLUB_TACTICS_OPENER : public CLUB_TACTICS_SCREENS {
public:
    bool available() const override { return true; }
    int open_club_tactics_screen(CLUB& club, int second_team) const override
    {
        ::open_tactics_screen(&club, second_team, nullptr, 0, -1, 0);
        return 1;
    }
};

// The objects hold no data, so one constant instance of each serves all callers. The accessors
// below return references to them that stay valid until the program ends.
const MATCH_TACTICS_OPENER match_opener;
const CLUB_TACTICS_OPENER club_opener;

}  // namespace

const MATCH_TACTICS_SCREENS& match_tactics_screens() { return match_opener; }
const CLUB_TACTICS_SCREENS& club_tactics_screens() { return club_opener; }
