// The profile screen's own pop-ups: the nickname editor and "Can not compare players".
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/people/screens/compare_screen.h"
#include "code/people/screens/profile_screen.h"
#include "code/people/screens/profile_screen_parts.h"
#include "code/services/backgrounds.h"
#include "code/services/human_managers.h"
#include "code/services/page_frame.h"
#include "code/services/scouting.h"
#include "code/services/service_slot.h"

using namespace profile_parts;

namespace {

// The nickname pop-up's variables: the person and the edited text, a buffer of 26 bytes that belongs to the
// pop-up (freed by its leave callback, or with the pop-up however it is dropped).
constexpr int var_person = 0, var_buffer = 1;
// The limits below follow from this size: the nickname and common name are written with a size of
// 25, which is 24 characters and the closing zero, and the text field takes 24 characters. Change
// them together, or typing could run past the buffer.
constexpr std::size_t nickname_buffer_size = 26;
constexpr std::int32_t action_typing = 50, action_ok = 51, action_cancel = 52, action_remove = 53, action_no = 54, action_yes = 55,
                       action_okay = 56;
constexpr std::int32_t link_person = 2007;

char* nickname_buffer() { return static_cast<char*>(sm().get_var_pointer(var_buffer)); }

void leave_nickname_dialog()
{
    sm().set_var(var_buffer, 0);
}

// Shares x 100 to 790 among the buttons with a gap of 2 pixels; the last one ends at 790 and takes
// up any rounding. Three buttons are 230 apart: 100 to 328, 330 to 558 and 560 to 790. A button
// that is not live is drawn as grey text without an action, so it cannot be pressed. `count` must
// be at least 1.
void button_row(const char* const* labels, const std::int32_t* actions, const bool* live, int count)
{
    const int width = (790 - 100) / count;
    char text[100];
    for (int k = 0; k < count; ++k) {
        format_message(text, labels[k]);
        const int x1 = 100 + k * width, x2 = k + 1 == count ? 790 : x1 + width - 2;
        if (live[k])
            sm().add_button(x1, 555, x2, 590, box_opaque_raised, ink16(colour_dark_navy), text_centred, 2, ink16(colour_white),
                            text, actions[k], 0);
        else sm().add_text(x1, 555, x2, 590, box_opaque_raised, ink16(colour_dark_navy), text_centred, 2, ink16(colour_grey), text);
    }
}

}  // namespace

// Fills the buffer with the viewer's nickname for the person, else with his common name, else
// leaves it empty. Returns 1 when the pop-up opened and 0 when it did not.
int open_nickname_dialog(const STAFF& person)
{
    auto buffer = std::make_unique<char[]>(nickname_buffer_size);
    const STAFF* viewer = sm().player().manager;
    if (viewer) service<HUMAN_MANAGER_SERVICES>().get_nickname(person, *viewer, buffer.get(), nickname_buffer_size - 1);
    if (!buffer[0])
        if (const PERSON_NAME* common = database_tables().common_names.get(person.common_name))
            std::snprintf(buffer.get(), nickname_buffer_size - 1, "%.24s", common->text);
    // The variables are set only after the pop-up has opened, because they belong to it. If it
    // does not open, the buffer is still held by the local pointer and is freed on return.
    if (!sm().open_screen(draw_nickname_dialog, handle_nickname_dialog_event, 1, leave_nickname_dialog)) return 0;
    sm().set_var(var_person, person.id);
    sm().set_var_owned(var_buffer, std::move(buffer));
    return 1;
}

void draw_nickname_dialog()
{
    const STAFF* person = database_tables().staff.get(sm().get_var(var_person));
    char* buffer = nickname_buffer();
    // Without the person or the buffer nothing is drawn; the field below needs a real buffer to
    // edit.
    if (!person || !buffer) return;
    if (!sm().get_background()) service<BACKGROUND_SERVICES>().set_default_background();
    char name[200] = "", text[200];
    get_staff_name(person, name, sizeof name, 1);
    sm().add_title(ink16(colour_navy), ink16(colour_white), name);
    service<PAGE_FRAME_CALLS>().add_menubar();
    format_message(text, "Player Nickname");
    sm().add_subtitle(text);
    OBJECT_REQUEST field;
    field.type = guio_type::clickable | guio_type::text_field | guio_type::caret_at_end;
    field.x1 = 150, field.y1 = 310, field.x2 = 740, field.y2 = 370;
    field.box_flags = box_opaque_raised;
    field.fill_colour = ink16(colour_white);
    field.font = 3;
    field.text_colour = ink16(colour_black);
    // The field works on the pop-up's own buffer, so the typed text is already there when the Ok
    // event reads it.
    field.text = buffer;
    field.max_length = static_cast<std::int32_t>(nickname_buffer_size - 2);
    field.action = action_typing;
    sm().add_object(field);
    // Worked out again at each drawing. Typing returns a rebuild, so Remove and Ok turn grey as
    // soon as the field is emptied and come back with the first character.
    const bool filled = buffer[0] != 0;
    static const char* const labels[3] = {"Cancel", "Remove", "Ok"};
    static const std::int32_t actions[3] = {action_cancel, action_remove, action_ok};
    const bool live[3] = {true, filled, filled};
    button_row(labels, actions, live, 3);
}

// Typing redraws the pop-up, the three buttons close it, and any other action goes to the page
// frame. Remove and Ok still close it when the person or viewer is missing, but then change
// nothing.
std::int32_t handle_nickname_dialog_event(std::int16_t object)
{
    const std::int32_t action = sm().get_object_action(object);
    const STAFF* person = database_tables().staff.get(sm().get_var(var_person));
    const STAFF* viewer = sm().player().manager;
    char* buffer = nickname_buffer();
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    switch (action) {
    case action_typing: return event_result::rebuild;
    case action_remove:
        if (person && viewer) humans.remove_nickname(*person, *viewer);
        return event_result::close_popup;
    case action_cancel: return event_result::close_popup;
    case action_ok:
        if (person && viewer && buffer) {
            const PERSON_NAME* common = database_tables().common_names.get(person->common_name);
            // The field may have been filled with the common name when the pop-up opened. Pressing
            // Ok on that unchanged text must not store it as a nickname, so an exact match is left
            // out.
            const bool is_common = common && common->text[0] && std::strcmp(common->text, buffer) == 0;
            if (!is_common) humans.store_nickname(*person, buffer, *viewer);
        }
        return event_result::close_popup;
    default: return service<PAGE_FRAME_CALLS>().frame_event(object);
    }
}

int open_cannot_compare_dialog()
{
    return sm().open_screen(draw_cannot_compare_dialog, handle_cannot_compare_event, 1) ? 1 : 0;
}

// The comparison opens only when both places are filled and hold different people. One empty
// place, or the same person in both, leads to the message instead.
int open_compare_from_menubar(STAFF* /*manager*/)
{
    const SCOUTING_SERVICES& scouting = service<SCOUTING_SERVICES>();
    const STAFF* first = scouting.get_compare_player(1);
    const STAFF* second = scouting.get_compare_player(2);
    if (first && second && first != second) return open_compare_players_screen();
    return open_cannot_compare_dialog();
}

int open_scout_assessment_dialog(const STAFF& person, int now)
{
    if (!sm().open_screen(draw_scout_assessment_dialog, handle_scout_assessment_event, 1)) return 0;
    sm().set_var(var_person, person.id);
    // In this pop-up the second variable is a plain flag, not a buffer: 1 asks whether scouts
    // should assess the person, 0 whether they should watch him when they become available. That
    // is why no leave callback is passed here.
    sm().set_var(var_buffer, now ? 1 : 0);
    return 1;
}

void draw_scout_assessment_dialog()
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* person = t.staff.get(sm().get_var(var_person));
    if (!person) return;
    const STAFF* viewer = sm().player().manager;
    service<BACKGROUND_SERVICES>().set_staff_background(person, 0, 0);
    const CLUB* side = viewer ? t.clubs.get(viewer->club) : nullptr;
    // A viewer without a club is shown in the colours of his national side; with neither, navy and
    // white remain.
    if (!side && viewer) side = t.clubs.get(viewer->national_side);
    std::uint16_t fill = colour_navy, ink_colour = colour_white;
    if (side) get_club_kit_colours(side, 1, &fill, &ink_colour);
    char title[200] = "", name[200] = "", text[400];
    if (viewer) get_staff_name(viewer, title, sizeof title, 1);
    sm().add_title(ink16(fill), ink16(ink_colour), title);
    get_staff_name(person, name, sizeof name, 1);
    sm().add_subtitle(name);
    if (sm().get_var(var_buffer)) format_message(text, "Have <%s - Player Name(e.g.Ewart Harlaw)> assessed by your scouts ?", name);
    else format_message(text, "Have <%s - Player Name(e.g.Ewart Harlaw)> watched when your scouts become available ?", name);
    // The text area is 545 - 140 = 405 pixels high, so a 15 pixel font gives 27 lines. The limits
    // keep the count between 1 and 40 and avoid a division by 0.
    const int h = std::max(1, text_height(3));
    add_text_area(110, 140, 780, 545, 0, 0, static_cast<std::uint8_t>(std::clamp(405 / h, 1, 40)), 3, ink16(colour_white), text,
                  {TEXT_AREA_LINK{name, link_person, person->id}});
    service<PAGE_FRAME_CALLS>().add_menubar();
    static const char* const labels[2] = {"No", "Yes"};
    static const std::int32_t actions[2] = {action_no, action_yes};
    const bool live[2] = {true, true};
    button_row(labels, actions, live, 2);
}

// Yes files the request if the person is still found and closes the pop-up either way; No closes
// it without a request.
std::int32_t handle_scout_assessment_event(std::int16_t object)
{
    const std::int32_t action = sm().get_object_action(object);
    if (action == action_no) return event_result::close_popup;
    if (action == action_yes) {
        if (const STAFF* person = database_tables().staff.get(sm().get_var(var_person)))
            service<SCOUTING_SERVICES>().add_scout_report_request(*person, nullptr);
        return event_result::close_popup;
    }
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

void draw_cannot_compare_dialog()
{
    const DATABASE_TABLES& t = database_tables();
    const STAFF* viewer = sm().player().manager;
    const CLUB* side = viewer ? t.clubs.get(viewer->club) : nullptr;
    if (!side && viewer) side = t.clubs.get(viewer->national_side);
    std::uint16_t fill = colour_navy, ink_colour = colour_white;
    if (side) {
        service<BACKGROUND_SERVICES>().set_club_background(side, 0, 0);
        get_club_kit_colours(side, 1, &fill, &ink_colour);
    }
    char title[200] = "", text[300];
    // In language 0, or without a viewer, the title is the message itself; in other languages it
    // is the viewer's name.
    if (viewer && get_language() != 0) get_staff_name(viewer, title, sizeof title, 1);
    else format_message(title, "Can not compare players");
    sm().add_title(ink16(fill), ink16(ink_colour), title);
    format_message(text, "Two players must be selected to compare against each other");
    add_text_area(110, 140, 780, 545, 0, 0, 8, 3, ink16(colour_white), text);
    service<PAGE_FRAME_CALLS>().add_menubar();
    static const char* const labels[1] = {"Okay"};
    static const std::int32_t actions[1] = {action_okay};
    const bool live[1] = {true};
    button_row(labels, actions, live, 1);
}

std::int32_t handle_cannot_compare_event(std::int16_t object)
{
    if (sm().get_object_action(object) == action_okay) return event_result::close_popup;
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}
