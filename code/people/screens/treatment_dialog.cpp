/*
 * Asks for a yes or no before a player is sent for treatment or on leave. Opening settles the
 * treatment once and keeps two numbers with the screen, the person's id and the type. Drawing and
 * event handling run as separate calls and read those numbers back, so the question shown and the
 * treatment given rest on the same choice. The treatment is given when the Yes button's action
 * reaches the handler, and the pop-up closes after either answer.
 */
#include "code/people/screens/treatment_dialog.h"

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/people/injury_treatment.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

namespace {

// Screen variables: the player's id and the treatment's injury type.
constexpr int var_person = 0;
constexpr int var_type = 1;

// The text returned is a format with one name marker, matching the single name the draw call
// passes. A type without a case of its own gets the leave of absence question.
const char* question_for(int type)
{
    switch (type) {
    case 77:
        return "Are you sure that you wish to send <%s - Player Name (eg. Marco Vellani)> to a faith healer ?\n\nHe "
               "would be unavailable for matches for a couple of days while attending sessions.";
    case 78:
        return "Are you sure that you wish to send <%s - Player Name (eg. Marco Vellani)> for physiotherapy ?\n\nHe "
               "would be unavailable for matches for around two weeks.";
    case 79:
        return "Are you sure that you wish to send <%s - Player Name (eg. Marco Vellani)> for surgery ?\n\nHe would be "
               "unavailable for matches for up to six months while recovering.";
    default:
        return "Are you sure that you wish to send <%s - Player Name (eg. Marco Vellani)> on leave of absence for two "
               "weeks ?";
    }
}

}  // namespace

int open_treatment_dialog(const STAFF* person, int leave)
{
    // Tested first so that choose_treatment is not called for a null person or one without a club.
    if (!person || !database_tables().clubs.get(person->club)) return 0;
    const int type = choose_treatment(person, leave != 0);
    SCREEN_MANAGER& screens = screen_manager();
    // A failed open returns before the variables are set, so nothing is stored for a pop-up that
    // is not there.
    if (!screens.open_screen(draw_treatment_dialog, handle_treatment_dialog_event, 1)) return 0;
    screens.set_var(var_person, person->id);
    screens.set_var(var_type, type);
    return 1;
}

void draw_treatment_dialog()
{
    SCREEN_MANAGER& screens = screen_manager();
    DATABASE_TABLES& t = database_tables();
    // Looked up by id on each draw. When the person is not found the name stays empty, and without
    // a club the title keeps navy and white.
    const STAFF* person = t.staff.get(screens.get_var(var_person));
    const CLUB* club = person ? t.clubs.get(person->club) : nullptr;
    const PAGE_FRAME_CALLS& frame = service<PAGE_FRAME_CALLS>();
    frame.add_menubar();
    char name[128] = "";
    if (person) get_staff_name(person, name, sizeof name, 1);
    std::uint16_t fill = colour_navy, text_ink = colour_white;
    if (club) get_club_kit_colours(club, 1, &fill, &text_ink);
    screens.add_title(ink(fill), ink(text_ink), name);
    char text[600];
    format_message(text, "Please Confirm");
    screens.add_subtitle(text);
    format_message(text, question_for(screens.get_var(var_type)), name);
    screens.add_text(110, 145, 780, 535, box_opaque_raised, ink(colour_navy), text_format::word_wrap | text_format::top,
                     3, ink(colour_white), text);
    format_message(text, "No");
    screens.add_button(100, 555, 444, 590, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                       ink(colour_white), text, treatment_dialog_no, 0);
    format_message(text, "Yes");
    screens.add_button(446, 555, 790, 590, box_opaque_raised, ink(colour_dark_navy), text_centred, 2,
                       ink(colour_white), text, treatment_dialog_yes, 0);
}

std::int32_t handle_treatment_dialog_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const DISPLAY* display = screens.current_display();
    // Without an object or a display there is no action to look up, so the event ends here.
    if (object < 0 || !display) return event_result::handled;
    const std::int32_t action = display->get_object_action(object);
    if (action == treatment_dialog_no) return event_result::close_popup;
    if (action == treatment_dialog_yes) {
        const std::int32_t person = screens.get_var(var_person);
        give_treatment(database_tables().staff.get(person), screens.get_var(var_type));
        // The flag is cleared by id once the treatment has been given; answering No leaves it as
        // it was.
        set_physio_flag(person, false);
        return event_result::close_popup;
    }
    // Objects that are not the two buttons go to the page frame; its result is passed on unless it
    // is zero.
    if (const std::int32_t result = service<PAGE_FRAME_CALLS>().frame_event(object)) return result;
    return event_result::handled;
}
