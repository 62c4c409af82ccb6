/*
 * Runs a pop-up in which the current manager edits one note about one person. Opening it copies
 * the note's reason and dates into screen variables and its text into the manager's edit buffer in
 * NOTES; drawing reads them back, and events change them and ask for a rebuild. The stored note is
 * therefore untouched until Confirm or Delete, and Cancel just closes. The open function must run
 * first, since the other two find the person and every choice in the variables it sets.
 */
#include "code/news/screens/staff_note_screen.h"

#include <cstdio>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/notes.h"
#include "code/services/menubar_calls.h"
#include "code/services/service_slot.h"

namespace {

constexpr int var_person = 0;
constexpr int var_today = 1;
constexpr int var_choice = 2;
constexpr int var_reason = 3;
// Fixed when the pop-up opens: it picks the title, the Delete button and, on Confirm, whether a
// note is added or replaced.
constexpr int var_exists = 4;
// This and the creation date are set only when a note already exists, so their values mean
// something only while var_exists is 1.
constexpr int var_reminder = 6;
constexpr int var_created = 7;
constexpr int var_initial_choice = 8;

// A date in one screen variable: the year in the upper bits, the day of the year in the lower nine.
std::int32_t pack_date(const DATE& date) { return static_cast<std::int32_t>(date.year) << 9 | date.day; }
// Undoes pack_date. Day 300 of 2001 packs to 2001 * 512 + 300 = 1024812; the low nine bits give
// back 300 and the shift gives 2001. Nine bits reach 511, so day 366 still fits.
DATE unpack_date(std::int32_t value)
{
    return DATE::DATE_from_day_of_year(static_cast<std::int16_t>(value & 0x1FF), static_cast<std::uint16_t>(value >> 9));
}

STAFF* note_reader() { return screen_manager().player().manager; }

}  // namespace

// Checks the notes, the manager and the person before opening, so a failure returns 0 and leaves
// no pop-up behind. The starting choice and reason come from the existing note, or are
// reminder_none and 0 for a new one.
int open_staff_note_screen(std::int32_t person)
{
    SCREEN_MANAGER& screens = screen_manager();
    NOTES* notes = get_notes();
    STAFF* manager = note_reader();
    if (!notes || !manager || !database_tables().staff.get(person)) return 0;
    if (!screens.open_screen(draw_staff_note_screen, staff_note_screen_event, 1)) return 0;
    const STAFF_NOTE* note = notes->find_staff_note(manager, person);
    screens.set_var(var_person, person);
    screens.set_var(var_today, pack_date(game_state().today));
    screens.set_var(var_exists, note ? 1 : 0);
    int choice = reminder_none;
    int reason = 0;
    if (note) {
        notes->set_edit_text(manager, note->text);
        reason = note->reason;
        const DATE reminder = note->reminder;
        const DATE created = note->created;
        // The distance between the two stored dates decides the starting choice: a note made on
        // the 10th with a reminder on the 17th gives 7 and starts on reminder_keep. Any other
        // distance starts on reminder_none.
        const std::int32_t days = reminder.days_since(created);
        // A reminder this pop-up set lies one or four weeks after the note: keep it as it is.
        if (days == 7 || days == 28) choice = reminder_keep;
        screens.set_var(var_reminder, pack_date(reminder));
        screens.set_var(var_created, pack_date(created));
    } else {
        // The buffer belongs to the manager and not to this pop-up, so without clearing it a new
        // note could start with text left from an earlier edit.
        notes->clear_edit_text(manager);
    }
    screens.set_var(var_choice, choice);
    screens.set_var(var_reason, reason);
    screens.set_var(var_initial_choice, choice);
    return 1;
}

// Builds the whole form from the screen variables on each call, so a handler only has to change a
// variable and return rebuild for the highlight to move. It adds nothing when the notes, the
// manager or the person cannot be found.
void draw_staff_note_screen()
{
    SCREEN_MANAGER& screens = screen_manager();
    NOTES* notes = get_notes();
    STAFF* manager = note_reader();
    const STAFF* person = database_tables().staff.get(screens.get_var(var_person));
    if (!notes || !manager || !person) return;
    const bool exists = screens.get_var(var_exists) != 0;
    const int choice = screens.get_var(var_choice);
    const int reason = screens.get_var(var_reason);
    char name[128] = {};
    get_staff_name(person, name, sizeof name, 1);
    char text[300];
    screens.add_title(ink(colour_navy), ink(colour_white), name);
    format_message(text, exists ? "Edit Staff Note" : "Create Staff Note");
    screens.add_subtitle(text);

    AREA_REQUEST form;
    form.x1 = 110, form.y1 = 140, form.x2 = 780, form.y2 = 545;
    form.flags = box_opaque_raised;
    form.colour = ink(colour_dark_navy);
    screens.add_area(form);
    format_message(text, "  Specify the details of the manager note for <%s - Player name(e.g.Conor Blaine)>{}", 100, name);
    screens.add_text(120, 150, 770, 180, 0, ink(colour_dark_navy), 0, 3, ink(colour_white), text);
    format_message(text, "Note :");
    screens.add_text(120, 190, 250, 220, 0, ink(colour_dark_navy), 0, 3, ink(colour_white), text);
    // The text field works directly on the manager's buffer, which is why the typing action has
    // nothing to store and Confirm can read the text from NOTES. The maximum length keeps one
    // character free for the terminator.
    if (char* buffer = notes->edit_buffer(manager)) {
        OBJECT_REQUEST entry;
        entry.type = guio_type::clickable | guio_type::text_field | guio_type::caret_at_end;
        entry.x1 = 250, entry.y1 = 190, entry.x2 = 770, entry.y2 = 220;
        entry.box_flags = box_opaque_raised;
        entry.fill_colour = ink(colour_white);
        entry.font = 3;
        entry.text_colour = ink(colour_black);
        entry.text = buffer;
        entry.max_length = note_text_size - 1;
        entry.action = staff_note_action_typing;
        screens.add_object(entry);
    }

    format_message(text, "Reminder Required ?");
    screens.add_text(120, 240, 400, 270, 0, ink(colour_dark_navy), 0, 3, ink(colour_white), text);
    // Each button is 150 wide with a gap of 10. After the loop x stands at the next free place,
    // where the button with the existing reminder date begins.
    int x = 120;
    for (int option = reminder_none; option <= reminder_month; ++option) {
        get_reminder_choice_text(text, sizeof text, option);
        screens.add_button(x, 280, x + 150, 310, box_opaque_raised, ink(option == choice ? colour_yellow : colour_navy),
                           text_centred, 3, ink(option == choice ? colour_black : colour_white), text,
                           staff_note_action_reminder, option);
        x += 160;
    }
    const DATE reminder = unpack_date(screens.get_var(var_reminder));
    // A year of 1980 or earlier counts as no reminder date, so no button is offered to keep it.
    if (exists && reminder.year > 1980) {
        reminder.format_long(text, sizeof text, 255);
        screens.add_button(x, 280, 770, 310, box_opaque_raised,
                           ink(choice == reminder_keep ? colour_yellow : colour_navy), text_centred, 3,
                           ink(choice == reminder_keep ? colour_black : colour_white), text,
                           staff_note_action_reminder, reminder_keep);
    }

    format_message(text, "Reason for note:");
    screens.add_text(120, 330, 400, 360, 0, ink(colour_dark_navy), 0, 3, ink(colour_white), text);
    for (int option = 0; option <= 4; ++option) {
        get_note_reason_text(text, sizeof text, option, 2);
        // Rows are 34 apart and 30 high: the last one, option 4, runs from 506 to 536 and still
        // ends inside the form, whose lower edge is 545.
        const int y = 370 + option * 34;
        // A reason this manager may not give for this person stays visible in grey, but as plain
        // text without an action, so it cannot be picked.
        if (note_reason_allowed(manager, person, option)) {
            screens.add_button(120, y, 400, y + 30, box_opaque_raised, ink(option == reason ? colour_yellow : colour_navy),
                               text_centred, 3, ink(option == reason ? colour_black : colour_white), text,
                               staff_note_action_reason, option);
        } else {
            screens.add_text(120, y, 400, y + 30, 0, ink(colour_dark_navy), text_centred, 3, ink(colour_grey), text);
        }
    }

    if (exists) {
        format_message(text, "Delete");
        screens.add_button(100, 555, 330, 590, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                           ink(colour_white), text, staff_note_action_delete, 0);
    }
    format_message(text, "Cancel");
    screens.add_button(330, 555, 560, 590, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                       ink(colour_white), text, staff_note_action_cancel, 0);
    format_message(text, "Confirm");
    screens.add_button(560, 555, 790, 590, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                       ink(colour_white), text, staff_note_action_confirm, 0);
    service<MENUBAR_CALLS>().draw_menubar(0);
}

// Own actions are handled in the switch; everything else, including a negative object number,
// which gives action 0, falls through to the menu bar. The button's parameter carries the option
// it stands for.
EVENT_RESULT staff_note_screen_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const DISPLAY* display = screens.current_display();
    const std::int32_t action = object >= 0 && display ? display->get_object_action(object) : 0;
    const std::int32_t parameter = object >= 0 && display ? static_cast<std::int32_t>(display->object(object).parameter) : 0;
    NOTES* notes = get_notes();
    STAFF* manager = note_reader();
    const std::int32_t person = screens.get_var(var_person);
    switch (action) {
    case staff_note_action_reminder: screens.set_var(var_choice, parameter); return event_result::rebuild;
    case staff_note_action_reason: screens.set_var(var_reason, parameter); return event_result::rebuild;
    case staff_note_action_typing: return event_result::handled;
    case staff_note_action_confirm: {
        if (!notes || !manager) return event_result::close_popup;
        const char* text = notes->get_edit_text(manager);
        const int choice = screens.get_var(var_choice);
        const auto reason = static_cast<std::uint8_t>(screens.get_var(var_reason));
        // A new note is added with the chosen reminder. For an existing one, reminder_keep hands
        // over both old dates, so that saving a changed text or reason does not move the reminder;
        // every other choice passes the option itself to replace_staff_note.
        if (!screens.get_var(var_exists)) {
            notes->add_staff_note(manager, person, text, choice, reason);
        } else if (choice == reminder_keep) {
            notes->replace_staff_note_with_dates(manager, person, text, unpack_date(screens.get_var(var_reminder)),
                                                 unpack_date(screens.get_var(var_created)), reason);
        } else {
            notes->replace_staff_note(manager, person, text, choice, reason);
        }
        return event_result::close_popup;
    }
    case staff_note_action_delete:
        if (notes && manager) notes->remove_staff_note(manager, person);
        return event_result::close_popup;
    case staff_note_action_cancel: return event_result::close_popup;
    default: break;
    }
    // The menu bar gets the event first, and the link handler sees it only when the menu bar
    // answers 0.
    const MENUBAR_CALLS& menubar = service<MENUBAR_CALLS>();
    if (const std::int32_t result = menubar.process_menubar_event(object)) return result;
    return menubar.process_link_action(object);
}
