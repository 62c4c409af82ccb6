// Adding a human manager: "Enter Name" (a pop-up), "Select Nationality", "Select Team" and the take-control
// pop-up, all working on the current PC's first manager.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/key_nation.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/human_manager.h"
#include "code/manager/password_hash.h"
#include "code/services/backgrounds.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"
#include "code/shell/day_road.h"
#include "code/shell/game_members.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/human_seats.h"
#include "code/shell/human_setup.h"
#include "code/shell/message_screens.h"
#include "code/shell/new_game.h"
#include "code/shell/screens/manager_screens.h"
#include "code/shell/screens/page_parts.h"

namespace {

namespace act = manager_action;

// Takes a new human manager through set-up: reserving a staff slot, typing names and an optional
// password, choosing a nationality and a team, and confirming the appointment. Each step is a pair
// of functions, one that draws the screen from the database and the screen's numbered variables,
// and one that turns a click into an event result. A drawing function leaves the index of its
// scrolling area in a variable, and its event function reads the scroll position back through it
// before a rebuild. The manager stays unfinished until Yes on the last pop-up makes him active;
// Cancel on the name form frees his slot.
PERSON_NAME* name_record(std::int32_t link, RECORD_TABLE<PERSON_NAME>& names) { return names.get(link); }

// A text field over the caller's buffer.
std::int16_t add_field(int x1, int y1, int x2, int y2, char* buffer, int max_length, std::int32_t action, bool masked,
                       bool focus)
{
    // The field works on the caller's buffer, so the event function later finds the typed text
    // there without asking the field. The buffer must therefore outlive the drawing call, and
    // max_length must leave room for the terminator.
    OBJECT_REQUEST o;
    o.type = guio_type::text_field | guio_type::clickable | (focus ? guio_type::caret_at_end : 0);
    o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
    o.box_flags = box_opaque_raised;
    o.fill_colour = static_cast<std::int16_t>(colour_dark_navy);
    o.text_format = text_format::left | (masked ? text_format::password : 0);
    o.font = 2;
    o.text_colour = static_cast<std::int16_t>(colour_yellow);
    o.text = buffer;
    o.max_length = max_length;
    o.action = action;
    return screen_manager().add_object(o);
}

// The live flag affects nothing but the ink of the text. The caption is formatted into 64 bytes,
// so a translation has to fit in that.
void add_label(int x1, int y1, int x2, int y2, const char* english, bool live)
{
    char text[64];
    format_message(text, english);
    screen_manager().add_text(x1, y1, x2, y2, box_opaque_raised, ink(colour_navy), text_format::left, 2, live_ink(live), text);
}

// A name of blanks only is no name.
bool has_visible_text(const char* text, std::size_t size)
{
    // Both limits matter: text that fills its whole array may have no terminator. Just the space
    // character counts as blank, so "  " is refused while " A" is accepted.
    for (std::size_t i = 0; i < size && text[i] != '\0'; ++i)
        if (text[i] != ' ') return true;
    return false;
}

// The bytes of two typed passwords are compared whole, in constant time.
bool same_typed_text(const char* a, const char* b)
{
    // Every differing bit is gathered, for example 'a' ^ 'b' gives 3, and the loop has no early
    // exit, so its length does not tell where the texts differ. Bytes after the terminator count
    // as well, so both buffers must be password_field_size long and hold the same filler there.
    unsigned char difference = 0;
    for (std::size_t i = 0; i < password_field_size; ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// Wipes both password buffers of the manager, the first entry and the re-typed one. It must run
// while the manager is still known, since the buffers are found through him.
void clear_typed_passwords(HUMAN_MANAGER* humans, const STAFF* manager)
{
    if (!humans || !manager) return;
    clear_password_text(humans->get_new_password_entry(manager), password_field_size);
    clear_password_text(humans->get_password_entry(manager), password_field_size);
}

// A drop-down menu of `rows` items opened by the button; the menu area's index.
std::int16_t add_menu(std::int16_t button, int rows)
{
    // Each item is 20 pixels high, so two rows give a menu 40 high. The row count is narrowed to
    // eight bits and must not exceed 255.
    AREA_REQUEST menu;
    menu.x1 = 0, menu.y1 = 0, menu.x2 = 200;
    menu.y2 = static_cast<std::int16_t>(20 * rows);
    menu.rows = static_cast<std::uint8_t>(rows);
    menu.flags = area_flag::drop_down | area_flag::open_downward;
    menu.colour = ink(colour_navy);
    menu.owner_object = button;
    return screen_manager().add_area(menu);
}

// The variables are set after open_screen because they belong to the screen just opened. Variable
// 0 is the top row of the list, 1 the list's area index, 2 a one-time request to scroll to the
// manager's nation, and 3 the filter, where 0 means major nations.
void open_select_nationality()
{
    SCREEN_MANAGER& screens = screen_manager();
    screens.open_screen(draw_select_nationality, select_nationality_event, 0);
    screens.set_var(0, 0);
    screens.set_var(1, 0);
    screens.set_var(2, 1);
    screens.set_var(3, 0);
}

// The caption is translated here, but the text must arrive already formatted. A non-zero state
// lets the screen underneath recognise which message has closed; take_control_event tests for it
// in popup_return_state.
void show_message(const char* caption, const char* text, std::int32_t state = 0)
{
    char translated_caption[128];
    format_message(translated_caption, caption);
    create_message_screen(get_game_title(), translated_caption, text, 0, static_cast<std::int16_t>(get_title_colour(1)),
                          static_cast<std::int16_t>(get_title_colour(0)), state);
}

// A null manager gives an empty string. The result is a temporary at most call sites, so its
// c_str() may be used within that same statement but not stored.
std::string manager_name(const STAFF* manager)
{
    char name[160] = {};
    if (manager) get_staff_name(manager, name, sizeof name, 1);
    return name;
}

std::string club_name(const CLUB* club)
{
    char name[160] = {};
    if (club) get_club_name(club, 0, name, sizeof name, 1, 0);
    return name;
}

}  // namespace

// An unfinished manager at the front of this PC is taken up again with the slot he has. With no
// manager, or one already active, a new slot is reserved first, and the name form opens once that
// slot is attached to the PC.
void add_human_manager()
{
    SCREEN_MANAGER& screens = screen_manager();
    SCREEN_PLAYER& first = screens.player();
    // A manager who is already playing at this PC keeps his details: the new one takes a slot of his own
    // beside him and comes to the front, so that Cancel gives the PC back to him.
    if (!first.manager || first.manager->kind == human_byte::active) {
        // With no free slot the error is reported and no screen opens; nothing has been changed by
        // then.
        STAFF* slot = find_free_human_slot();
        if (!slot) {
            REPORT_ERROR();
            return;
        }
        reserve_human_slot(slot, get_language());
        if (!first.manager) {
            first.manager = slot;
        } else if (!screens.add_manager(screens.current_slot(), slot, first.connection)) {
            // The slot was reserved above, so a failure to join must give it back, or it would
            // stay taken by a manager nobody can reach.
            slot->kind = human_byte::free;
            REPORT_ERROR();
            return;
        } else {
            screens.bring_forward(slot);
        }
        screens.set_player_hooks(human_manager_joined, human_manager_left);
    }
    screens.open_screen(draw_enter_name, enter_name_event, 1);
    screens.set_var(0, 0);
}

// Builds the form directly over the two name records and the two password buffers. Variable 0
// holds the row that gets the caret, from 0 for the first name to 3 for the re-typed password.
void draw_enter_name()
{
    SCREEN_MANAGER& screens = screen_manager();
    add_page_heading("Enter Name");
    STAFF* manager = current_pc_manager();
    HUMAN_MANAGER* humans = running_human_manager();
    if (!manager || !humans) return;
    // This comes before the records are handed to the fields, which are limited to the same
    // manager_name_limit.
    limit_manager_names(manager);
    DATABASE_TABLES& t = database_tables();
    PERSON_NAME* first = name_record(manager->first_name, t.first_names);
    PERSON_NAME* second = name_record(manager->second_name, t.second_names);
    char* typed = humans->get_new_password_entry(manager);
    char* retyped = humans->get_password_entry(manager);
    const int focus = screens.get_var(0);
    // The labels take two fifths of the width: 590 * 2 / 5 = 236, so the fields start at 386 and
    // the labels end at 384, leaving a gap of two pixels.
    const int split = 150 + (740 - 150) * 2 / 5;
    constexpr int rows[4][2] = {{217, 277}, {279, 339}, {341, 401}, {403, 463}};
    const int name_length = static_cast<int>(manager_name_limit);
    // One byte of the buffer is kept back for the terminator.
    const int password_length = static_cast<int>(password_field_size) - 1;
    add_label(150, rows[0][0], split - 2, rows[0][1], "   First Name", true);
    if (first) add_field(split, rows[0][0], 740, rows[0][1], first->text, name_length, act::first_name, false, focus == 0);
    add_label(150, rows[1][0], split - 2, rows[1][1], "   Second Name", true);
    if (second) add_field(split, rows[1][0], 740, rows[1][1], second->text, name_length, act::second_name, false, focus == 1);
    add_label(150, rows[2][0], split - 2, rows[2][1], "   Password (Optional)", true);
    add_field(split, rows[2][0], 740, rows[2][1], typed, password_length, act::password, true, focus == 2);
    // The Re-Type field exists only while a password has been typed. That is why enter_name_event
    // answers a change of the password with a rebuild.
    const bool has_typed = typed[0] != '\0';
    add_label(150, rows[3][0], split - 2, rows[3][1], "   Re-Type", has_typed);
    if (has_typed) add_field(split, rows[3][0], 740, rows[3][1], retyped, password_length, 0, true, focus == 3);
    char text[32];
    format_message(text, "Cancel");
    add_strip_cell(0, 2, text, act::cancel);
    format_message(text, "Next");
    add_strip_cell(1, 2, text, event_result::forward);
}

// A name field that refused a typed character says why, and keeps the focus once the message closes.
std::int32_t tell_refused_name_character(SCREEN_MANAGER& screens)
{
    // This is reached when an event arrives without an object. A refusal is recorded on the
    // display as the field's index and the character, and an index that is no longer valid means
    // there is nothing to tell.
    DISPLAY* display = screens.current_display();
    if (!display || !display->valid_object(display->refused_object)) return event_result::handled;
    const std::int32_t action = display->object(display->refused_object).action;
    const std::uint8_t refused = display->refused_character;
    // The action and character have been copied out, so the mark can be cleared here. Clearing it
    // before the next test means a refusal in another field is dropped too and does not come up
    // again at a later event.
    display->refused_object = -1;
    if (action != act::first_name && action != act::second_name) return event_result::handled;
    // The row is remembered so that the form, when drawn again after the message, puts the caret
    // back in the field that refused.
    screens.set_var(0, action == act::first_name ? 0 : 1);
    char text[200];
    // A refused character of zero stands for a name that has reached its length limit, not for a
    // typed character.
    if (refused == 0) {
        format_message(text, "A name can hold at most <%d - characters> characters.", static_cast<int>(manager_name_limit));
        show_message("Name Too Long", text);
    } else {
        const char shown[2] = {static_cast<char>(refused), '\0'};
        format_message(text, "The character \"<%s - character>\" cannot be used in a name.", shown);
        show_message("Character Not Allowed", text);
    }
    return event_result::new_screen;
}

// Cancel undoes the reservation and Next checks the form. The names are checked before the
// passwords, so a blank name is reported first and leaves the typed passwords in place.
std::int32_t enter_name_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    if (object < 0) return tell_refused_name_character(screens);
    STAFF* manager = current_pc_manager();
    HUMAN_MANAGER* humans = running_human_manager();
    if (!manager || !humans) return event_result::handled;
    char* typed = humans->get_new_password_entry(manager);
    char* retyped = humans->get_password_entry(manager);
    const std::int32_t action = clicked_object_action(object);
    switch (action) {
    case act::password:
        // A changed password makes the earlier re-typed text meaningless, so it is wiped. The
        // caret moves to row 3 only if the password is not empty, because otherwise that row has
        // no field.
        clear_password_text(retyped, password_field_size);
        if (typed[0]) screens.set_var(0, 3);
        return event_result::rebuild;
    case act::cancel:
        // The slot is released and the passwords wiped before the manager is detached from the PC,
        // as both steps need his record.
        manager->kind = human_byte::free;
        clear_typed_passwords(humans, manager);
        // If he is the only manager in this slot, the PC is left with none and the pop-up closes.
        // With others present he is removed from the list and the rest stay.
        if (screens.slot_manager_count(screens.current_slot()) <= 1) {
            screens.player().manager = nullptr;
            return event_result::close_popup;
        }
        screens.remove_manager(manager);
        return event_result::handled;
    case event_result::forward: break;
    default: return event_result::handled;
    }
    DATABASE_TABLES& t = database_tables();
    const PERSON_NAME* first = name_record(manager->first_name, t.first_names);
    const PERSON_NAME* second = name_record(manager->second_name, t.second_names);
    const bool has_first = first && has_visible_text(first->text, sizeof first->text);
    const bool has_second = second && has_visible_text(second->text, sizeof second->text);
    char text[200];
    if (has_first && has_second) {
        // Both buffers are given a terminator in their last byte before they are compared and
        // hashed, so neither can be read as a text longer than the field.
        typed[password_field_size - 1] = retyped[password_field_size - 1] = '\0';
        if (typed[0] && !same_typed_text(typed, retyped)) {
            // After a mismatch both entries are wiped and the caret returns to row 2, since the
            // password has to be typed again from the start.
            clear_typed_passwords(humans, manager);
            screens.set_var(0, 2);
            format_message(text, "The password and re-typed password do not match.");
            show_message("Passwords Don't Match", text);
            return event_result::new_screen;
        }
        // A password typed and confirmed is kept only as its hash; with none typed, one set earlier stays.
        if (typed[0]) humans->set_password(typed, manager);
        // The plain text is wiped here whether or not a password was set, before the next screen
        // opens.
        clear_typed_passwords(humans, manager);
        open_select_nationality();
        return event_result::new_screen;
    }
    // At least one name is blank at this point. Variable 0 is left alone, so the caret goes back
    // to the row it was last set to.
    if (!has_first && has_second) {
        format_message(text, "The first name entered is blank.");
        show_message("First Name Is Blank", text);
    } else if (has_first) {
        format_message(text, "The second name entered is blank.");
        show_message("Second Name Is Blank", text);
    } else {
        format_message(text, "The first and second names entered are blank.");
        show_message("Names Are Blank", text);
    }
    return event_result::new_screen;
}

// Lists the nations two to a row, each with its continent, and marks the manager's own nation in
// yellow. The filter in variable 3 decides which nations are asked for.
void draw_select_nationality()
{
    SCREEN_MANAGER& screens = screen_manager();
    add_page_heading("Select Nationality");
    STAFF* manager = current_pc_manager();
    const bool all = screens.get_var(3) != 0;
    char text[96];
    // The "Filter" menu: " All Nations" and " Major Nations", the current one marked.
    format_message(text, "Filter");
    const std::int16_t filter = screens.add_button(655, 145, 780, 165, box_opaque_raised, ink(colour_navy), text_centred, 1,
                                                   live_ink(true), text, 0, 0);
    const std::int16_t menu = add_menu(filter, 2);
    format_message(text, " All Nations");
    screens.add_cell_button(menu, 0, 0, 0, ink(colour_navy), 0, 1, static_cast<std::int16_t>(all ? colour_yellow : colour_white),
                            text, act::all_nations, 0);
    format_message(text, " Major Nations");
    screens.add_cell_button(menu, 0, 1, 0, ink(colour_navy), 0, 1, static_cast<std::int16_t>(all ? colour_white : colour_yellow),
                            text, act::major_nations, 0);
    static const std::uint8_t weights[4] = {30, 20, 30, 20};
    AREA_REQUEST area;
    area.x1 = 110, area.y1 = 170, area.x2 = 780, area.y2 = 535;
    area.columns = 4;
    area.column_weights = weights;
    // Sixteen is the number of rows in view. The list may hold more, and the top row set at the
    // end decides which part shows.
    area.rows = 16;
    const std::int16_t list = screens.add_area(area);
    const std::vector<NATION*> nations = nationality_choices(all ? 1 : 0);
    int chosen_row = 0;
    const DATABASE_TABLES& t = database_tables();
    for (std::size_t i = 0; i < nations.size(); ++i) {
        const NATION& nation = *nations[i];
        // The buffer is zeroed and one byte longer than the length passed on, so the adjective
        // stays terminated.
        char adjective[101] = {};
        if (get_language() == LANGUAGE_DUTCH) get_nationality_adjective(&nation, adjective, 100, 12);
        else std::memcpy(adjective, nation.nationality, sizeof nation.nationality);
        // The cast to unsigned char is required: toupper is undefined for the negative values that
        // accented letters have where char is signed.
        adjective[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(adjective[0])));
        std::snprintf(text, sizeof text, "  %s", adjective);
        // Each nation takes two columns. For i = 5 the row is 2 and the column 2, so the continent
        // goes into column 3.
        const int row = static_cast<int>(i / 2), column = static_cast<int>(i % 2) * 2;
        const bool his = manager && std::int32_t{manager->nation} == std::int32_t{nation.id};
        if (his) chosen_row = row;
        screens.add_cell_button(list, column, row, 0, ink(colour_navy), 0, 1,
                                static_cast<std::int16_t>(his ? colour_yellow : colour_white), text, act::nationality,
                                nation.id);
        if (const CONTINENT* continent = t.continents.get(nation.continent)) {
            // The extra zeroed byte ends the text even when the name fills its whole field in the
            // record.
            char name[sizeof continent->name + 1] = {};
            std::memcpy(name, continent->name, sizeof continent->name);
            screens.add_cell_text(list, column + 1, row, 0, ink(colour_navy), 0, 1, live_ink(true), name);
        }
    }
    // On the first drawing the list scrolls so that the manager's nation has eight rows above it:
    // row 20 gives top row 12, row 5 gives 0. The request is then cleared, or each rebuild would
    // throw away the user's own scrolling.
    if (screens.get_var(2)) {
        screens.set_var(0, std::max(0, chosen_row - 8));
        screens.set_var(2, 0);
    }
    screens.set_area_top_row(list, screens.get_var(0));
    screens.set_var(1, list);
    add_back_next_buttons(true, true);
}

std::int32_t select_nationality_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    // The scroll position is saved before the click is handled, because a rebuild creates the list
    // anew and sets its top row from variable 0.
    if (object >= 0) screens.set_var(0, screens.get_area_top_row(static_cast<std::int16_t>(screens.get_var(1))));
    std::int32_t parameter = -1;
    const std::int32_t action = clicked_object_action(object, &parameter);
    switch (action) {
    case act::all_nations: screens.set_var(3, 1); return event_result::rebuild;
    case act::major_nations: screens.set_var(3, 0); return event_result::rebuild;
    case act::nationality:
        // The parameter is the nation's id from the clicked cell. It is stored only if the table
        // knows it, and the rebuild then moves the yellow mark.
        if (STAFF* manager = current_pc_manager(); manager && database_tables().nations.get(parameter))
            manager->nation = parameter;
        return event_result::rebuild;
    case event_result::forward:
        screens.open_screen(draw_select_team, select_team_event, 0);
        // These variables belong to Select Team, not to this screen: 0 is the nation whose teams
        // are shown, 1 the top row and 2 the area index of the table.
        screens.set_var(0, game_session().default_nation);
        screens.set_var(1, 0);
        screens.set_var(2, 0);
        return event_result::new_screen;
    case event_result::back: return event_result::back;
    default: return event_result::handled;
    }
}

// Draws the teams of the nation in variable 0, with a menu to change it when there are at least
// two nations to choose from.
void draw_select_team()
{
    SCREEN_MANAGER& screens = screen_manager();
    add_page_heading("Select Team");
    const std::vector<NATION*> nations = foreground_team_nations();
    int top = 145;
    char text[96];
    if (nations.size() >= 2) {
        // The "Nation" menu of the foreground nations; above 16 they are split at a letter into two
        // sub-menus captioned by their letters.
        format_message(text, "Nation");
        const std::int16_t button = screens.add_button(110, 145, 235, 165, box_opaque_raised, ink(colour_navy), text_centred, 1,
                                                       live_ink(true), text, 0, 0);
        const NATION_PAGES pages(1, sort_key_nations(0), 0);
        const int page_count = pages.page_count();
        std::int16_t page_menu[2] = {-1, -1};
        int page_rows[2] = {0, 0};
        // The nations are counted per page first, because each menu needs its height and row count
        // before any cell is added.
        for (const NATION* nation : nations) ++page_rows[page_count == 2 ? pages.page_of(nation) : 0];
        if (page_count == 2) {
            const std::int16_t menu = add_menu(button, 2);
            for (int page = 0; page < 2; ++page) {
                char caption[64];
                pages.get_caption(caption, sizeof caption, page);
                // The cell that shows the page's letters is itself the owner of the sub-menu, so
                // its index is needed before the sub-menu can be made.
                const std::int16_t opener = screens.add_cell_button(menu, 0, page, 0, ink(colour_navy), 0, 1, live_ink(true), caption, 0, 0);
                AREA_REQUEST sub;
                sub.x1 = 0, sub.y1 = 0, sub.x2 = 200;
                sub.y2 = static_cast<std::int16_t>(20 * page_rows[page]);
                sub.rows = static_cast<std::uint8_t>(page_rows[page]);
                sub.flags = area_flag::open_right | area_flag::open_downward;
                sub.colour = ink(colour_navy);
                sub.owner_object = opener;
                page_menu[page] = screens.add_area(sub);
            }
        } else {
            page_menu[0] = add_menu(button, page_rows[0]);
        }
        // This second pass must place each nation by the same page rule as the count above, or a
        // menu would get more cells than it has rows.
        int row[2] = {0, 0};
        for (const NATION* nation : nations) {
            const int page = page_count == 2 ? pages.page_of(nation) : 0;
            char name[sizeof nation->name + 1] = {};
            std::memcpy(name, nation->name, sizeof nation->name);
            screens.add_cell_button(page_menu[page], 0, row[page]++, 0, ink(colour_navy), 0, 1,
                                    static_cast<std::int16_t>(std::int32_t{nation->id} == screens.get_var(0) ? colour_yellow : colour_white),
                                    name, act::team_nation, nation->id);
        }
        // The table moves down to make room for the menu button, which ends at 165.
        top = 170;
    }
    static const std::uint8_t weights[6] = {36, 7, 7, 36, 7, 7};
    AREA_REQUEST area;
    area.x1 = 110, area.y1 = static_cast<std::int16_t>(top), area.x2 = 780, area.y2 = 535;
    area.columns = 6;
    area.column_weights = weights;
    // Rows are about 22 pixels high: 390 / 22 gives 17 without the menu and 365 / 22 gives 16 with
    // it.
    area.rows = static_cast<std::uint8_t>((535 - top) / 22);
    const std::int16_t table = screens.add_area(area);
    // Without a menu there is no chosen nation, and -1 is passed in place of an id.
    const std::vector<CLUB*> clubs = team_choices(nations.size() >= 2 ? screens.get_var(0) : -1);
    const DATABASE_TABLES& t = database_tables();
    const HUMAN_MANAGER* humans = running_human_manager();
    for (std::size_t i = 0; i < clubs.size(); ++i) {
        const CLUB& club = *clubs[i];
        // Each club takes three columns: name, nation and division. For i = 3 the row is 1 and the
        // first column 3.
        const int row = static_cast<int>(i / 2), column = static_cast<int>(i % 2) * 3;
        // A club that a human already manages is shown in yellow but keeps its link;
        // take_control_event is where it is refused.
        const bool human = humans && const_cast<HUMAN_MANAGER*>(humans)->is_human_managed_club(&club, 1, 1, nullptr, 0);
        std::snprintf(text, sizeof text, "  %s", club_name(&club).c_str());
        screens.add_cell_button(table, column, row, 0, ink(colour_navy), 0, 1,
                                static_cast<std::int16_t>(human ? colour_yellow : colour_white), text, act::club_link,
                                club.id);
        const NATION* nation = t.nations.get(club.nation);
        if (nation) {
            char code[sizeof nation->abbreviation + 1] = {};
            std::memcpy(code, nation->abbreviation, sizeof nation->abbreviation);
            // The nation's code carries the id of its national side under the same action as a
            // club, so clicking it offers control of that side. The id is -1 if there is none.
            const CLUB* side = get_national_team(nation);
            screens.add_cell_button(table, column + 1, row, 0, ink(colour_navy), 0, 1, live_ink(true), code, act::club_link,
                                    side ? std::int32_t{side->id} : -1);
        }
        if (const CLUB_COMP* division = t.comps.get(club.division)) {
            char code[sizeof division->abbreviation + 1] = {};
            std::memcpy(code, division->abbreviation, sizeof division->abbreviation);
            screens.add_cell_button(table, column + 2, row, 0, ink(colour_navy), 0, 1, live_ink(true), code, act::competition_link,
                                    division->id);
        }
    }
    screens.set_area_top_row(table, screens.get_var(1));
    screens.set_var(2, table);
    // There is no Next button, as the way forward is to click a team.
    add_back_next_buttons(true, false);
}

std::int32_t select_team_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    // Saved before the click is handled, so that coming back or rebuilding shows the same part of
    // the table.
    if (object >= 0) screens.set_var(1, screens.get_area_top_row(static_cast<std::int16_t>(screens.get_var(2))));
    std::int32_t parameter = -1;
    const std::int32_t action = clicked_object_action(object, &parameter);
    switch (action) {
    case act::team_nation:
        // Another nation means another list, so its scroll position starts at the top. Choosing
        // the nation already shown changes nothing.
        if (parameter != screens.get_var(0)) {
            screens.set_var(0, parameter);
            screens.set_var(1, 0);
            return event_result::rebuild;
        }
        return event_result::handled;
    case act::club_link:
        // For a manager being set up a club's link offers to take control of it (the club screen's "Take
        // Control"), in a running game as during the set-up.
        if (CLUB* club = database_tables().clubs.get(parameter); club && is_current_manager_new()) {
            open_take_control_screen(club);
            return event_result::new_screen;
        }
        return event_result::handled;
    case event_result::back: return event_result::back;
    default: return event_result::handled;
    }
}

void open_take_control_screen(CLUB* club)
{
    if (!club) {
        REPORT_ERROR();
        return;
    }
    SCREEN_MANAGER& screens = screen_manager();
    screens.open_screen(draw_take_control, take_control_event, 1);
    // The club is kept as its id, and both functions of the pop-up look it up again from the
    // table.
    screens.set_var(0, club->id);
}

void draw_take_control()
{
    SCREEN_MANAGER& screens = screen_manager();
    const CLUB* club = database_tables().clubs.get(screens.get_var(0));
    const STAFF* manager = current_pc_manager();
    const std::string name = manager_name(manager);
    service<BACKGROUND_SERVICES>().set_club_background(club, 0, 0);
    add_page_heading("Please Confirm", name.c_str());
    char text[300];
    // The grammatical gender is passed once for each pair of braces around the club's name. Both
    // genders stand before the name in the arguments, although the second pair follows it in the
    // text.
    const int gender = club ? club->name_attribute : GRAMMAR_UNKNOWN;
    format_message(text, "Take control of {}<%s - club name>{} ?", gender, gender, club_name(club).c_str());
    add_text_area(110, 145, 780, 535, text);
    char label[32];
    format_message(label, "No");
    add_strip_cell(0, 2, label, act::no);
    format_message(label, "Yes");
    add_strip_cell(1, 2, label, act::yes);
}

// Yes passes two checks before anything is changed: the club must have no human manager and must
// not be playing. Each failure shows a message and leaves the new manager unappointed.
std::int32_t take_control_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    if (object < 0) {
        // Once the "already controlled" message closes, this pop-up has no further use and goes
        // back to the choice of team. The state is reset so that this happens once. The "playing"
        // message passes no state, so the question stays open for another try.
        if (screens.popup_return_state == already_controlled_state) {
            screens.popup_return_state = 0;
            return event_result::back;
        }
        return event_result::handled;
    }
    const std::int32_t action = clicked_object_action(object);
    if (action == act::no) return event_result::back;
    if (action != act::yes) return event_result::handled;
    CLUB* club = database_tables().clubs.get(screens.get_var(0));
    STAFF* manager = current_pc_manager();
    if (!club || !manager) {
        REPORT_ERROR();
        return event_result::handled;
    }
    char text[300];
    HUMAN_MANAGER* humans = running_human_manager();
    if (humans && humans->is_human_managed_club(club, 1, 1, nullptr, 0)) {
        // The holder is looked up through the club's manager link; if that gives no record, his
        // name in the message is empty.
        const STAFF* holder = database_tables().staff.get(club->manager);
        const int gender = club->name_attribute;
        format_message(text, "<%s - manager> has already taken control of {}<%s - club>{}.", gender, gender,
                       manager_name(holder).c_str(), club_name(club).c_str());
        show_message("Already Controlled", text, already_controlled_state);
        return event_result::new_screen;
    }
    if (service<MATCH_DAY_SERVICES>().is_club_playing_now(club->id)) {
        const int gender = club->name_attribute;
        format_message(text, "{}<%s - club>{} are currently playing in a match. Please try again in a few minutes.",
                       gender, gender, club_name(club).c_str());
        show_message("Playing In Match", text);
        return event_result::new_screen;
    }
    // From here on he counts as playing, so add_human_manager will reserve another slot instead of
    // taking up this one again.
    manager->kind = human_byte::active;
    appoint_human_manager(manager, club);
    screens.popup_result = 0;
    // The manager is made: this PC goes back to the Manager Status screen.
    screens.free_history();
    // The history is dropped before the status screen is made, so the finished set-up screens are
    // not left behind it to go back to.
    create_manager_status_screen();
    return event_result::new_screen;
}
