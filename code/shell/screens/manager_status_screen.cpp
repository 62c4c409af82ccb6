// The Manager Status screen: the human managers with their clubs and states, taking over a manager nobody
// plays (with his password when he has one), and "Finish" during the set-up.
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
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/human_manager.h"
#include "code/manager/password_hash.h"
#include "code/services/backgrounds.h"
#include "code/services/service_slot.h"
#include "code/shell/game_config.h"
#include "code/shell/game_members.h"
#include "code/shell/game_utilities.h"
#include "code/shell/human_seats.h"
#include "code/shell/link_dispatch.h"
#include "code/shell/menubar.h"
#include "code/shell/message_screens.h"
#include "code/shell/new_game.h"
#include "code/shell/screens/manager_screens.h"
#include "code/shell/screens/page_parts.h"

namespace {

namespace act = manager_action;

// The shell's message pop-up with "Ok" only: its closing leaves the return state in popup_return_state.
void show_ok_message(const char* caption, const char* text, std::int32_t return_state)
{
    // The return state tells the screen below which message was closed; 0 asks nothing of it.
    create_message_screen(get_game_title(), caption, text, 0, static_cast<std::int16_t>(get_title_colour(1)),
                          static_cast<std::int16_t>(get_title_colour(0)), return_state);
}

// A null manager gives an empty name, so headings can be built before the manager is tested.
std::string name_of(const STAFF* manager)
{
    char name[160] = {};
    if (manager) get_staff_name(manager, name, sizeof name, 1);
    return name;
}

std::string side_name(const CLUB* side, int form)
{
    char name[160] = {};
    if (side) get_club_name(side, 0, name, sizeof name, form, 0);
    return name;
}

// Buttons and pop-ups carry a staff id, not a pointer, and it is looked up again at each use. The
// answer is null when the person no longer holds a human slot, and callers treat that as the
// manager having gone.
STAFF* manager_of(std::int32_t id)
{
    STAFF* person = database_tables().staff.get(id);
    return is_human_staff_slot(person) ? person : nullptr;
}

// The figures go into the screen's five variables as a snapshot of what was last drawn;
// manager_status_event compares it with the present figures to notice changes.
void store_figures(const MANAGER_STATUS_FIGURES& figures)
{
    SCREEN_MANAGER& screens = screen_manager();
    for (int i = 0; i < 5; ++i) screens.set_var(i, figures.values[i]);
}

MANAGER_STATUS_FIGURES stored_figures()
{
    SCREEN_MANAGER& screens = screen_manager();
    MANAGER_STATUS_FIGURES figures;
    for (int i = 0; i < 5; ++i) figures.values[i] = screens.get_var(i);
    return figures;
}

// The state left here makes the password or resume pop-up close itself once the message is gone,
// since there is nobody left to take over.
void show_already_controlled(const STAFF* manager)
{
    char caption[64], text[300];
    format_message(caption, "Already Controlled");
    format_message(text, "<%s - manager> has already resumed control.", name_of(manager).c_str());
    show_ok_message(caption, text, already_controlled_state);
}

// The id is stored after the screen is opened, so it lands in the pop-up's variable 0. In the
// status screen the same variable holds the first figure.
void open_popup_for(SCREEN_CALLBACK draw, SCREEN_EVENT_CALLBACK event, const STAFF* manager)
{
    SCREEN_MANAGER& screens = screen_manager();
    screens.open_screen(draw, event, 1);
    screens.set_var(0, manager->id);
}

}  // namespace

// Used both to store and to compare, so the two sides are counted alike. Without a running human
// manager object, the not-playing and holiday figures are 0.
MANAGER_STATUS_FIGURES manager_status_figures()
{
    MANAGER_STATUS_FIGURES figures;
    const SCREEN_MANAGER& screens = screen_manager();
    const HUMAN_MANAGER* humans = running_human_manager();
    figures.values[0] = count_human_managers(0);
    figures.values[1] = screens.count_idle_slots();
    figures.values[2] = humans ? humans->not_playing_count() : 0;
    // Slots holding nobody, or somebody not active, are passed over before their waiting state is
    // asked for.
    int finished = 0;
    for (int i = 0; i < human_manager_count; ++i)
        if (const STAFF* person = human_staff_slot(i); person && person->kind == human_byte::active)
            finished += screens.is_manager_waiting(person) ? 1 : 0;
    figures.values[3] = finished;
    figures.values[4] = humans ? humans->on_holiday_count() : 0;
    return figures;
}

// The zeros are placeholders: the first drawing ends by storing the real figures.
void create_manager_status_screen()
{
    SCREEN_MANAGER& screens = screen_manager();
    screens.open_screen(draw_manager_status, manager_status_event, 0);
    for (int i = 0; i < 5; ++i) screens.set_var(i, 0);
}

// Draws one row per active manager and decides on the way whether "Finish" can be used. The last
// step stores the figures on which the next event relies.
void draw_manager_status()
{
    SCREEN_MANAGER& screens = screen_manager();
    const bool running = setup_state().game_running != 0;
    add_page_heading("Manager Status");
    // The menu bar holds "Add Manager" and, in a running game, the continue that ends the turn.
    draw_menubar(4, 0);
    const int top = 145;
    HUMAN_MANAGER* humans = running_human_manager();
    char text[300];
    const int active = count_human_managers(0);
    bool blocked = false;  // somebody must be resumed before the game can start
    if (active == 0) {
        format_message(text, running ? "There are currently no human managers. Click on 'Add Manager' to add a manager to the game."
                                     : "There are currently no human managers. Click on 'Add Manager' to add a manager to the game, or 'Finish' to run the game in demo mode.");
        add_text_area(110, top, 780, 535, text);
    } else {
        static const std::uint8_t weights[3] = {34, 40, 26};
        AREA_REQUEST area;
        area.x1 = 110, area.y1 = static_cast<std::int16_t>(top), area.x2 = 780, area.y2 = 535;
        area.columns = 3;
        area.column_weights = weights;
        // (535 - 145) / 22 = 17 rows fit in the area.
        area.rows = static_cast<std::uint8_t>((535 - top) / 22);
        const std::int16_t table = screens.add_area(area);
        // Counted apart from the slot index, so empty slots leave no gaps: managers in slots 0 and
        // 3 take rows 0 and 1.
        int row = 0;
        for (int i = 0; i < human_manager_count; ++i) {
            STAFF* manager = human_staff_slot(i);
            if (!manager || manager->kind != human_byte::active) continue;
            const DATABASE_TABLES& t = database_tables();
            const CLUB* national = t.clubs.get(manager->national_side);
            const CLUB* club = t.clubs.get(manager->club);
            const bool seated = screens.get_manager_slot(manager) >= 0;
            const bool holiday = humans && humans->is_on_holiday(manager);
            const bool not_playing = humans && humans->is_not_playing(manager);
            const bool locked = humans && humans->has_password(manager);
            // A manager not playing, or one on holiday behind a password, holds up the start of
            // the game. A holiday without a password doesn't.
            if (not_playing || (holiday && locked)) blocked = true;
            std::snprintf(text, sizeof text, "  %s", name_of(manager).c_str());
            // A manager on holiday who still has a seat is merely watching, so his row doesn't
            // offer to resume him.
            const bool takeable = not_playing || (holiday && !seated);
            // The national side goes before the club, and -1 stands for neither.
            const std::int32_t link = national ? std::int32_t{national->id} : club ? std::int32_t{club->id} : -1;
            // A row does one of three things: resumes the manager, opens his side, or nothing.
            // With action 0 the cells become plain text. The parameter follows the same choice: a
            // staff id for resuming, a club id for the link.
            const std::int32_t action = takeable ? act::resume_row : link >= 0 ? act::club_link : 0;
            const std::int32_t parameter = takeable ? std::int32_t{manager->id} : link;
            auto cell = [&](int column, const char* shown) {
                if (action) screens.add_cell_button(table, column, row, 0, ink(colour_navy), 0, 1, static_cast<std::int16_t>(colour_white), shown, action, parameter);
                else screens.add_cell_text(table, column, row, 0, ink(colour_navy), 0, 1, static_cast<std::int16_t>(colour_white), shown);
            };
            cell(0, text);
            std::string sides;
            // A manager with two sides shows both with a slash between them; with one, that side
            // alone; with none, the cell stays empty.
            if (national && club) sides = side_name(national, 1) + "/" + side_name(club, 1);
            else if (national || club) sides = side_name(national ? national : club, 1);
            cell(1, sides.c_str());
            // The states are tested in order of weight, so a manager both on holiday and not
            // playing reads as on holiday. "Waiting" and "Playing" are left for those in control.
            if (holiday) format_message(text, seated ? "On Holiday (Watching)" : "On Holiday");
            else if (not_playing) format_message(text, locked ? "Not Playing (locked)" : "Not Playing");
            else if (!running) {
                // During the set-up the state belongs to the connection, so managers sharing one
                // show the same text. A manager without a seat is judged by connection 0. Once the
                // game runs, the manager himself is asked.
                const int connection = seated ? screens.player(screens.get_manager_slot(manager)).connection : 0;
                if (!screens.is_connection_finished(static_cast<std::int16_t>(connection))) format_message(text, "Playing<%s - COMMENT - manager is playing>", "");
                else format_message(text, "Waiting");
            } else if (screens.is_manager_waiting(manager)) format_message(text, "Waiting");
            else format_message(text, "Playing<%s - COMMENT - manager is playing>", "");
            cell(2, text);
            ++row;
        }
    }
    if (running) {
        add_back_next_buttons(!screens.at_first_screen(0), !screens.at_last_screen());
    } else {
        char label[32];
        format_message(label, "Back");
        // Action 0 makes "Back" a label without effect during the set-up.
        add_strip_cell(0, 2, label, 0);
        // The Swedish label is written directly, with \xE4 as the single Latin-1 byte for its
        // letter, and doesn't go through format_message.
        if (get_language() == LANGUAGE_SWEDISH) std::snprintf(label, sizeof label, "%s", "Forts\xE4tt");
        else format_message(label, "Finish");
        const STAFF* first = current_pc_manager();
        // Once the PC's first manager has finished, the same cell reads "Waiting" but keeps its
        // action. While somebody blocks the start, the label stays as it was and the cell has no
        // action.
        if (!blocked && first && screens.is_manager_waiting(first)) format_message(label, "Waiting");
        add_strip_cell(1, 2, label, blocked ? 0 : act::finish);
    }
    // Stored last, so the snapshot belongs to the screen just built.
    store_figures(manager_status_figures());
}

std::int32_t manager_status_event(std::int16_t object)
{
    // Any change in the figures redraws the screen before the click is looked at. That click is
    // dropped, because its row may by now stand for another state or manager.
    if (!(manager_status_figures() == stored_figures())) return event_result::rebuild;
    std::int32_t parameter = -1;
    const std::int32_t action = clicked_object_action(object, &parameter);
    if (action == act::resume_row) {
        STAFF* manager = manager_of(parameter);
        HUMAN_MANAGER* humans = running_human_manager();
        if (!manager || !humans) return event_result::handled;
        // A manager with a password must pass the password pop-up; the others get a plain
        // confirmation.
        if (humans->has_password(manager)) {
            // The entry buffer belongs to the manager and may hold text from an earlier try, so it
            // is emptied before the pop-up shows it.
            clear_password_text(humans->get_password_entry(manager), password_field_size);
            open_popup_for(draw_enter_password, enter_password_event, manager);
        } else {
            open_popup_for(draw_resume_control, resume_control_event, manager);
        }
        return event_result::new_screen;
    }
    // Before the game runs, "Back" leads nowhere and "Finish" ends the turn; in a running game
    // both directions are passed on below.
    if (!setup_state().game_running) {
        if (action == event_result::back) return event_result::handled;
        if (action == act::finish) return event_result::end_turn;
    }
    if (action == event_result::back || action == event_result::forward) return action;
    if (const std::int32_t result = process_menubar_event(object)) return result;
    // The menu bar has had its turn by now, so what is left is a link such as the club link on a
    // row.
    return process_link_action(object);
}

bool password_resumes(STAFF* manager, char* typed, int size)
{
    HUMAN_MANAGER* humans = running_human_manager();
    bool resumes = false;
    if (humans && manager && typed && size > 0) {
        // The last byte is forced to a terminator, so the checks below stay within the buffer.
        typed[size - 1] = '\0';
        const GAME_CONFIG* config = game_config();
        // The manager's own password counts only if he has one. The master password is tried when
        // that fails, and it needs the game configuration to be present.
        resumes = (humans->has_password(manager) && humans->check_password(typed, manager)) ||
                  (config && config->is_master_password(typed));
    }
    // Comes after the comparison, as it destroys the text being compared. A negative size is taken
    // as 0, since it would turn into a huge unsigned length.
    clear_password_text(typed, static_cast<std::size_t>(size > 0 ? size : 0));
    return resumes;
}

void resume_manager(STAFF* manager)
{
    if (!manager) {
        REPORT_ERROR();
        return;
    }
    // Both flags are lowered, because either may be the reason he was out of play. Without the
    // human manager object there are no flags, and he is just seated.
    if (HUMAN_MANAGER* humans = running_human_manager()) {
        humans->set_not_playing(0, manager);
        humans->set_on_holiday(0, manager);
    }
    seat_manager_here(manager);
}

// Runs again after each change of the field, and on that relies the state of the "Ok" cell.
void draw_enter_password()
{
    SCREEN_MANAGER& screens = screen_manager();
    STAFF* manager = manager_of(screens.get_var(0));
    HUMAN_MANAGER* humans = running_human_manager();
    const std::string name = name_of(manager);
    add_page_heading("Enter Password", name.c_str());
    // Leaves the pop-up with its heading alone; the event then closes it.
    if (!manager || !humans) return;
    char* entry = humans->get_password_entry(manager);
    OBJECT_REQUEST field;
    field.type = guio_type::text_field | guio_type::clickable | guio_type::caret_at_end;
    field.x1 = 150, field.y1 = 310, field.x2 = 740, field.y2 = 370;
    field.box_flags = box_opaque_raised;
    field.fill_colour = static_cast<std::int16_t>(colour_dark_navy);
    field.text_format = text_format::left | text_format::password;
    field.font = 2;
    field.text_colour = static_cast<std::int16_t>(colour_yellow);
    // The field edits the manager's own entry buffer, where enter_password_event finds the text.
    field.text = entry;
    // One byte of the buffer is kept for the terminator.
    field.max_length = static_cast<std::int32_t>(password_field_size) - 1;
    field.action = act::password_entry;
    screens.add_object(field);
    char label[32];
    format_message(label, "Cancel");
    add_strip_cell(0, 2, label, act::password_cancel);
    format_message(label, "Ok");
    // "Ok" has no action while the entry is empty; the first typed text brings a rebuild, and with
    // it the action.
    add_strip_cell(1, 2, label, entry[0] ? act::password_ok : 0);
}

std::int32_t enter_password_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    // A negative object means no click. It closes the pop-up if the "Already Controlled" message
    // has just been answered; the state is cleared so that it isn't acted on twice. After
    // "Incorrect Password" the state is 0, so the pop-up stays for another try.
    if (object < 0) {
        if (screens.popup_return_state == already_controlled_state) {
            screens.popup_return_state = 0;
            return event_result::close_popup;
        }
        return event_result::handled;
    }
    STAFF* manager = manager_of(screens.get_var(0));
    HUMAN_MANAGER* humans = running_human_manager();
    if (!manager || !humans) return event_result::close_popup;
    char* entry = humans->get_password_entry(manager);
    switch (clicked_object_action(object)) {
    // Redraws so that "Ok" gains or loses its action with the typed text.
    case act::password_entry: return event_result::rebuild;
    // The typed text is cleared on leaving, so it isn't left behind in the manager's buffer.
    case act::password_cancel: clear_password_text(entry, password_field_size); return event_result::close_popup;
    case act::password_ok: break;
    default: return event_result::handled;
    }
    // He may have been seated since this pop-up was opened, so the seat is looked at again before
    // the password is checked, and resuming him a second time is refused.
    if (screens.get_manager_slot(manager) >= 0) {
        clear_password_text(entry, password_field_size);
        show_already_controlled(manager);
        return event_result::new_screen;
    }
    // The entry is already empty when this fails, as password_resumes clears it either way.
    if (!password_resumes(manager, entry, static_cast<int>(password_field_size))) {
        char caption[64], text[200];
        format_message(caption, "Incorrect Password");
        format_message(text, "The password entered is incorrect.");
        show_ok_message(caption, text, 0);
        return event_result::new_screen;
    }
    resume_manager(manager);
    return event_result::close_popup;
}

void draw_resume_control()
{
    SCREEN_MANAGER& screens = screen_manager();
    const STAFF* manager = manager_of(screens.get_var(0));
    const DATABASE_TABLES& t = database_tables();
    const CLUB* national = manager ? t.clubs.get(manager->national_side) : nullptr;
    const CLUB* club = manager ? t.clubs.get(manager->club) : nullptr;
    // The national side decides the background when the manager has both, the same preference as
    // for the row's link.
    if (national || club) service<BACKGROUND_SERVICES>().set_club_background(national ? national : club, 0, 0);
    add_page_heading("Please Confirm", name_of(manager).c_str());
    char text[400];
    if (national && club) {
        // The {} marks take the name attributes and the %s marks take the names. All attributes
        // are passed first and the names after them, although the text mixes the two. Each
        // attribute is given twice, for the mark before the name and the one after it.
        const int a = national->short_name_attribute, b = club->name_attribute;
        format_message(text, "Resume control of {}<%s - nation>{} and {}<%s - club>{} ?", a, a, b, b,
                       side_name(national, 2).c_str(), side_name(club, 1).c_str());
    } else if (national) {
        const int a = national->name_attribute;
        format_message(text, "Resume control of {}<%s - nation>{} ?", a, a, side_name(national, 1).c_str());
    } else if (club) {
        const int b = club->name_attribute;
        format_message(text, "Resume control of {}<%s - club>{} ?", b, b, side_name(club, 1).c_str());
    } else {
        // A manager without any side is still asked, just without a name of one.
        format_message(text, "Resume control ?");
    }
    add_text_area(110, 145, 780, 535, text);
    char label[32];
    format_message(label, "No");
    add_strip_cell(0, 2, label, act::resume_no);
    format_message(label, "Yes");
    add_strip_cell(1, 2, label, act::resume_yes);
}

// Works like enter_password_event without the password: manager_status_event opens this pop-up for
// managers who have none.
std::int32_t resume_control_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    if (object < 0) {
        if (screens.popup_return_state == already_controlled_state) {
            screens.popup_return_state = 0;
            return event_result::close_popup;
        }
        return event_result::handled;
    }
    const std::int32_t action = clicked_object_action(object);
    if (action == act::resume_no) return event_result::close_popup;
    if (action != act::resume_yes) return event_result::handled;
    STAFF* manager = manager_of(screens.get_var(0));
    if (!manager) return event_result::close_popup;
    // The same test as in the password pop-up: if he has a seat by now, the message is shown and
    // its answer closes this pop-up too.
    if (screens.get_manager_slot(manager) >= 0) {
        show_already_controlled(manager);
        return event_result::new_screen;
    }
    resume_manager(manager);
    return event_result::close_popup;
}
