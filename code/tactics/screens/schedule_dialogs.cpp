// The training screen's two pop-ups, each on a copy that reaches the session only with "Ok": the schedule
// editor (name, the five intensities, the new position and side) and the coaches dialog (which coach works
// in which category).
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/services/menubar_calls.h"
#include "code/services/service_slot.h"
#include "code/tactics/position_codes.h"
#include "code/tactics/screens/panel_parts.h"
#include "code/tactics/screens/pitch.h"
#include "code/tactics/screens/training_screens.h"
#include "code/tactics/training_edit_session.h"

namespace {


namespace dialog_var {
// Indexes of the pop-up's variables. Index 2 serves both dialogs: the editor keeps the opening
// name there as text, the coaches dialog a club id as a number.
constexpr int session = 0, copy = 1, opening_name = 2, club = 2;
}

namespace editor_act {
// The codes from none to intensive must stay consecutive and in the order of the intensities
// table, because drawing adds the table index to none and the event handler subtracts it again.
constexpr std::int32_t ok = 1, cancel = 2, none = 3, light = 4, medium = 5, intensive = 6, position = 7, side = 8,
                       name = 9;
}

namespace coaches_act {
// first_record must stay the highest code: the row number is added to it, so row 2 has action 5.
constexpr std::int32_t cancel = 1, ok = 2, first_record = 3;
}

// The stored value behind each choice, in column order. A schedule whose intensity is none of
// these four shows no highlighted cell in that row.
constexpr std::int8_t intensities[4] = {0, 10, 25, 50};

// The session is only borrowed: the pop-up stores its address and does not own it.
TRAINING_EDIT_SESSION* dialog_session()
{
    return static_cast<TRAINING_EDIT_SESSION*>(sm().get_var_pointer(dialog_var::session));
}

// Returns the panel's area so that the caller can place the pitch in it. The title is centred in a
// strip 10 to 50 pixels below the panel's top edge.
std::int16_t add_backdrop(int x1, int y1, int x2, int y2, const char* title)
{
    const std::int16_t area = add_green_panel(x1, y1, x2, y2);
    sm().add_text(x1 + 10, y1 + 10, x2 - 10, y1 + 50, 0, 0, text_centred, 4, ink(colour_white), title);
    return area;
}

// A choice cell: the chosen one highlighted and inactive, another a button.
void choice(std::int16_t area, int column, int row, const char* text, bool chosen, std::int32_t action,
            std::int32_t parameter)
{
    // The chosen cell gets no action, so a click can only ask for a change to another value.
    if (chosen) sm().add_cell_text(area, column, row, box_framed, ink(colour_yellow), text_centred, 2, ink(colour_yellow), text);
    else sm().add_cell_button(area, column, row, 0, 0, text_centred, 2, ink(rgb_to_pixel(0, 192, 0)), text, action, parameter);
}

void label(std::int16_t area, int row, const char* english)
{
    char text[100];
    format_message(text, english);
    sm().add_cell_text(area, 0, row, 0, 0, 0, 2, ink(rgb_to_pixel(192, 192, 192)), text);
}

// Splits the width into two buttons with a gap around the middle: from 180 to 709 the middle is
// 444, so Cancel ends at 442 and Ok starts at 446. A dead Ok is drawn in grey with action 0.
void ok_cancel(int y, std::int32_t cancel_action, std::int32_t ok_action, bool ok_live, int x1, int x2)
{
    char cancel[40], ok[40];
    format_message(cancel, "Cancel");
    format_message(ok, "Ok");
    const int middle = (x1 + x2) / 2;
    sm().add_button(x1, y, middle - 2, y + 30, box_opaque_raised, ink(colour_dark_navy), text_centred, 2, ink(colour_white),
                    cancel, cancel_action, 0);
    sm().add_button(middle + 2, y, x2, y + 30, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                    ink(ok_live ? colour_white : colour_grey), ok, ok_live ? ok_action : 0, 0);
}

// ---- the schedule editor -----------------------------------------------------------------------------------

TRAINING_SCHEDULE* edited_schedule() { return static_cast<TRAINING_SCHEDULE*>(sm().get_var_pointer(dialog_var::copy)); }

// Clears the variable that owns the copy, so it must come after the last use of the pointer from
// edited_schedule.
void free_schedule_copy() { sm().set_var(dialog_var::copy, 0); }

// Draws one row for either half of the new_position word: the None and Specific cells, and, once
// something is set, a menu of the single parts with the chosen one written beside it.
void add_position_row(std::int16_t area, int row, const TRAINING_SCHEDULE& schedule, bool side)
{
    const std::uint16_t word = schedule.new_position;
    // Position and side share one 16-bit word, and the masks keep each row from reacting to the
    // other's bits.
    const std::uint16_t part = side ? (word & new_side_mask) : (word & new_position_mask);
    const std::int32_t action = side ? editor_act::side : editor_act::position;
    char text[100];
    label(area, row, side ? " New Side" : " New Position");
    format_message(text, side ? "None<%s - COMMENT - new training side>" : "None<%s - COMMENT - new training position>", "");
    choice(area, 1, row, text, part == 0, action, 0);
    format_message(text, side ? "Specific<%s - COMMENT - new training side>" : "Specific<%s - COMMENT - new training position>",
                   "");
    // The parameter goes as it stands to set_new_side or set_new_position in the event handler,
    // just as the 0 of the None cell does.
    choice(area, 2, row, text, part != 0, action, side ? 0x80 : 1);
    if (part == 0) return;
    // The menu hangs on an empty button with action 0; its entries carry the row's action and
    // their own bit as parameter.
    const std::int16_t menu = sm().add_popup_menu(
        sm().add_cell_button(area, 3, row, box_opaque_raised, ink(colour_dark_navy), 0, 1, 0, "", 0, 0));
    static const std::uint16_t positions[7] = {position_goalkeeper, position_sweeper, position_defender,
                                               position_defensive_midfielder, position_midfielder,
                                               position_attacking_midfielder, position_forward};
    static const std::uint16_t sides[3] = {side_left, side_centre, side_right};
    const std::uint16_t* bits = side ? sides : positions;
    // The counts must match the lengths of the two tables above, since the loop reads them through
    // a bare pointer.
    const int count = side ? 3 : 7;
    // When the part equals exactly this value, Specific is highlighted and the menu is offered,
    // but no name is written beside it.
    const std::uint16_t waiting = side ? 0x4000 : 0x2000;
    for (int k = 0; k < count; ++k) {
        char name[100] = "";
        get_position_part_name(bits[k], name, sizeof name);
        add_link_text(menu, name, action, bits[k]);
        if (part != waiting && (part & bits[k])) {
            std::snprintf(text, sizeof text, "  %s", name);
            sm().add_cell_text(area, 4, row, 0, 0, 0, 2, ink(colour_white), text);
        }
    }
}

// Builds the whole dialog from the copy on each draw, which is why the event handler answers a
// change with a rebuild. Without a copy nothing is drawn.
void draw_editor()
{
    TRAINING_SCHEDULE* copy = edited_schedule();
    if (!copy) return;
    char title[40];
    std::snprintf(title, sizeof title, "%s", copy->name);
    const std::int16_t panel = add_backdrop(160, 125, 729, 474, title);
    std::int32_t ix1 = 0, iy1 = 0, ix2 = 0, iy2 = 0;
    // The pitch is only a background here, so the inner rectangle it writes is not used. It is
    // added before the table whose cells lie over it.
    draw_pitch(180, 200, 709, 414, &ix1, &iy1, &ix2, &iy2, 1, panel, 3.0f);
    static const std::uint8_t weights[5] = {3, 2, 2, 2, 2};
    // Eight rows: the name in row 0, the categories from row 1, the new position in row 6 and the
    // new side in row 7. Another category would need the last two rows moved and the count raised.
    const std::int16_t table = add_table_area(185, 170, 704, 424, weights, 5, 8);
    label(table, 0, " Name");
    OBJECT_REQUEST field;
    field.type = guio_type::text_field | guio_type::clickable;
    field.area = table;
    field.column = 1;
    field.row = 0;
    field.box_flags = box_opaque_raised;
    field.fill_colour = ink(colour_dark_navy);
    field.font = 2;
    field.text_colour = ink(colour_yellow);
    // The field works on the copy's own name array, which the handler's name case then reads back.
    // The maximum length below has to fit that array.
    field.text = copy->name;
    field.max_length = 11;
    field.action = editor_act::name;
    sm().add_object(field);
    for (int category = 0; category < training_categories; ++category) {
        char name[100] = "";
        get_training_category_name(category, name, sizeof name);
        sm().add_cell_text(table, 0, category + 1, 0, 0, 0, 2, ink(rgb_to_pixel(192, 192, 192)), name);
        for (int k = 0; k < 4; ++k) {
            char text[100] = "";
            get_training_intensity_name(intensities[k], text, sizeof text);
            choice(table, k + 1, category + 1, text, copy->get_intensity(category) == intensities[k], editor_act::none + k,
                   category);
        }
    }
    add_position_row(table, 6, *copy, false);
    add_position_row(table, 7, *copy, true);
    ok_cancel(434, editor_act::cancel, editor_act::ok, copy->name[0] != 0, 180, 709);
}

// ---- the coaches dialog ------------------------------------------------------------------------------------

COACH_ASSIGNMENT* coach_copy() { return static_cast<COACH_ASSIGNMENT*>(sm().get_var_pointer(dialog_var::copy)); }

// As in the editor, the copy may not be touched after this call.
void free_coach_copy() { sm().set_var(dialog_var::copy, 0); }

// One row for each coach record, with the name first and then a cell for each category, lit when
// the coach works in it.
void draw_coaches()
{
    const COACH_ASSIGNMENT* records = coach_copy();
    if (!records) return;
    char title[60];
    format_message(title, "Coaches");
    const std::int16_t panel = add_backdrop(120, 140, 769, 459, title);
    std::int32_t ix1 = 0, iy1 = 0, ix2 = 0, iy2 = 0;
    draw_pitch(140, 215, 749, 399, &ix1, &iy1, &ix2, &iy2, 1, panel, 2.0f);
    static const std::uint8_t weights[6] = {4, 2, 2, 2, 2, 2};
    const std::int16_t table = add_table_area(145, 220, 744, 394, weights, 6, coach_records_per_manager);
    for (int row = 0; row < coach_records_per_manager; ++row) {
        const COACH_ASSIGNMENT record = records[row];
        // A negative person means an empty record; its row has no name and its categories appear
        // as grey text without an action.
        const STAFF* coach = record.person >= 0 ? database_tables().staff.get(record.person) : nullptr;
        if (coach) {
            char name[120] = "";
            get_staff_name(coach, name, sizeof name, 2);
            // link_person is not handled by this dialog: the event handler passes it on to
            // process_link_action, so its value must lie outside the range of the record actions.
            sm().add_cell_button(table, 0, row, 0, 0, 0, 2, ink(colour_white), name, link_person, coach->id);
        }
        for (int category = 0; category < training_categories; ++category) {
            char text[100] = "";
            get_training_category_name(category, text, sizeof text);
            if (!coach) {
                sm().add_cell_text(table, category + 1, row, 0, 0, text_centred, 1, ink(colour_grey), text);
                continue;
            }
            const bool on = record.ratings[category] != 0;
            // The action tells the row and the parameter the category, which is all the handler
            // needs to switch one cell.
            sm().add_cell_button(table, category + 1, row, on ? box_framed : 0, ink(colour_yellow), text_centred, 1,
                                 ink(on ? colour_yellow : rgb_to_pixel(0, 192, 0)), text, coaches_act::first_record + row,
                                 category);
        }
    }
    ok_cancel(414, coaches_act::cancel, coaches_act::ok, true, 140, 749);
}

}  // namespace

// The copy is made before the pop-up opens, and the variables are set only after it has opened,
// since they belong to the new pop-up. If opening fails, the unique_ptr frees the copy.
void open_schedule_editor(TRAINING_EDIT_SESSION* session)
{
    if (!session) {
        REPORT_ERROR();
        return;
    }
    auto edited = std::make_unique<TRAINING_SCHEDULE>(session->current());
    if (!sm().open_screen(draw_schedule_editor, schedule_editor_event, 1, nullptr, nullptr)) return;
    // The pop-up owns its copy (it goes with the pop-up however it goes); the session is the training screen's.
    sm().set_var_pointer(dialog_var::session, session);
    // The pointer returned is used from here on, because edited is empty after the move.
    const TRAINING_SCHEDULE* copy = sm().set_var_owned(dialog_var::copy, std::move(edited));
    // One byte longer than the name and filled with zeros, so the text is terminated even when the
    // name fills its array.
    char name[sizeof copy->name + 1] = {};
    std::memcpy(name, copy->name, sizeof copy->name);
    sm().set_var_text(dialog_var::opening_name, name);
}

void draw_schedule_editor() { draw_editor(); }

// Changes go to the copy and ask for a rebuild. Ok and Cancel close the pop-up, and only Ok writes
// to the session.
std::int32_t schedule_editor_event(std::int16_t object)
{
    TRAINING_SCHEDULE* copy = edited_schedule();
    TRAINING_EDIT_SESSION* session = dialog_session();
    if (!copy || !session) return event_result::close_popup;
    // The loop asks with -1 while nothing was clicked: that is no "Ok".
    if (object == -1) return event_result::handled;
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    switch (action) {
    case editor_act::ok:
        if (!copy->name[0]) return event_result::handled;  // "Ok" waits for a name
        // The session takes the schedule before the copy is released; the other order would read
        // freed memory.
        session->replace_current_schedule(*copy);
        free_schedule_copy();
        return event_result::close_popup;
    case editor_act::cancel: free_schedule_copy(); return event_result::close_popup;
    case editor_act::none:
    case editor_act::light:
    case editor_act::medium:
    case editor_act::intensive:
        // The parameter is the category. Action medium gives index 5 - 3 = 2 and so intensity 25.
        if (parameter >= 0 && parameter < training_categories)
            copy->set_intensity(parameter, intensities[action - editor_act::none]);
        return event_result::rebuild;
    case editor_act::position: copy->set_new_position(static_cast<std::uint16_t>(parameter)); return event_result::rebuild;
    case editor_act::side: copy->set_new_side(static_cast<std::uint16_t>(parameter)); return event_result::rebuild;
    case editor_act::name: {
        const char* opening = sm().get_var_text(dialog_var::opening_name);
        // Compares with the name at opening, not with the last one typed. A different name makes
        // this a named schedule not yet saved, and typing the old name again does not undo that.
        if (std::strncmp(copy->name, opening ? opening : "", sizeof copy->name) != 0) {
            copy->type = schedule_named;
            copy->saved_flag = 0;
        }
        return event_result::rebuild;
    }
    default: break;
    }
    // Actions unknown to the editor may be links of the general kind, so they are passed on.
    return service<MENUBAR_CALLS>().process_link_action(object);
}

void open_coaches_dialog(TRAINING_EDIT_SESSION* session)
{
    if (!session) {
        REPORT_ERROR();
        return;
    }
    auto copy = std::make_unique<COACH_ASSIGNMENT[]>(coach_records_per_manager);
    // Copies the session's whole coaches array, so the new array must be at least that large.
    std::memcpy(static_cast<void*>(copy.get()), session->coaches, sizeof session->coaches);
    if (!sm().open_screen(draw_coaches_dialog, coaches_dialog_event, 1, nullptr, nullptr)) return;
    // The pop-up owns its copy (it goes with the pop-up however it goes); the session is the training screen's.
    sm().set_var_pointer(dialog_var::session, session);
    sm().set_var_owned(dialog_var::copy, std::move(copy));
    // A session without a club is stored as -1.
    sm().set_var(dialog_var::club, session->club ? session->club->id : -1);
}

void draw_coaches_dialog() { draw_coaches(); }

std::int32_t coaches_dialog_event(std::int16_t object)
{
    COACH_ASSIGNMENT* copy = coach_copy();
    TRAINING_EDIT_SESSION* session = dialog_session();
    if (!copy || !session) return event_result::close_popup;
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    switch (action) {
    case coaches_act::cancel: free_coach_copy(); return event_result::close_popup;
    case coaches_act::ok:
        // The session receives the records as raw bytes, in the same layout they were copied from,
        // and before the copy is released.
        session->set_coaches(reinterpret_cast<const std::uint8_t*>(copy));
        free_coach_copy();
        return event_result::close_popup;
    default: break;
    }
    // Cancel and Ok have returned by now, so action 3 is row 0; other codes fall outside the row
    // range and go on to the link handler.
    const int row = action - coaches_act::first_record;
    if (row >= 0 && row < coach_records_per_manager && parameter >= 0 && parameter < training_categories) {
        // Only zero or non-zero counts as the assignment: a click clears any non-zero rating and
        // turns zero into 1.
        copy[row].ratings[parameter] = copy[row].ratings[parameter] ? 0 : 1;
        return event_result::rebuild;
    }
    return service<MENUBAR_CALLS>().process_link_action(object);
}
