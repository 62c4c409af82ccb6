/*
 * Builds the manager's pop-ups and the confidence screen as sets of three functions: an opener
 * that checks its input and stores ids in the screen's numbered variables, a draw function that
 * looks those ids up again and lays out the page, and an event function that turns a click or key
 * into a decision. The decisions go out through the service calls, and the value returned tells
 * the screen manager whether to close, rebuild or stay. The yes/no pop-ups share one frame,
 * question box and answer reader, while the two meetings share one drawer and one event handler
 * steered by a table. Variables are set only after a screen has opened, and their slot numbers
 * mean different things on different screens.
 */
#include "code/manager/screens/manager_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/input_state.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/backgrounds.h"
#include "code/services/contracts.h"
#include "code/services/human_managers.h"
#include "code/services/manager_decisions.h"
#include "code/services/manager_tenure.h"
#include "code/services/matchday.h"
#include "code/services/page_frame.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"

namespace {

// Variable slots belong to a screen's own layout. Slot 0 holds the club id wherever open_with_club
// opened the screen.
constexpr int var_club = 0;
// The accept pop-up has its own layout: slot 0 is the news item id and slot 1 the club, so
// var_club must not be read there.
constexpr int var_item = 0, var_offering_club = 1;
constexpr int text_size = 2000;
const MANAGER_DECISION_CALLS& decisions() { return service<MANAGER_DECISION_CALLS>(); }
// May be null, so callers test the result before acting on it.
STAFF* current_manager() { return screen_manager().player().manager; }
// National sides are looked up here too: their ids are passed to the same clubs table, as the
// retire and holiday pop-ups do with national_side.
CLUB* club_of(std::int32_t id) { return database_tables().clubs.get(id); }

// A side's name in a question: its full name, else its short name, with the grammar byte of the name used.
struct SIDE_NAME {
    const char* text = "";
    int grammar = GRAMMAR_UNKNOWN;
};
SIDE_NAME side_name(const CLUB* side, bool short_name)
{
    // Without a side the defaults apply, an empty text with GRAMMAR_UNKNOWN, so the draw functions
    // can format their question without a null check of their own.
    if (!side) return {};
    if (short_name) return {side->short_name, side->short_name_attribute};
    return {side->name, side->name_attribute};
}

// The common layout of the confirmation pop-ups: the side's background, the menu bar, the manager's name
// as title in the side's home colours (or the default title colours without one), "Please Confirm".
void dialog_frame(const CLUB* background, const CLUB* colours)
{
    SCREEN_MANAGER& screens = screen_manager();
    // Background and colours are separate arguments because the holiday pop-up shows the side's
    // picture but passes null colours to keep the default title.
    if (background)
        service<BACKGROUND_SERVICES>().set_club_background(background, 0, 0);
    else
        service<BACKGROUND_SERVICES>().set_default_background();
    service<PAGE_FRAME_CALLS>().add_menubar();
    std::uint16_t fill = colour_navy, text = colour_white;  // the default title colours
    if (colours) get_club_kit_colours(colours, 1, &fill, &text);
    // Starts empty so that the title is still a valid, blank string when the player slot has no
    // manager.
    char name[128] = "";
    if (const STAFF* manager = current_manager()) get_staff_name(manager, name, sizeof name, 1);
    screens.add_title(ink(fill), ink(text), name);
    char subtitle[64];
    format_message(subtitle, "Please Confirm");
    screens.add_subtitle(subtitle);
}

void question(const char* text)
{
    // The box ends at y 535, which leaves the strip from 555 to 590 free for the answer buttons.
    screen_manager().add_text(110, 145, 780, 535, box_opaque_raised, ink(colour_navy),
                              text_format::word_wrap | text_format::top, 3, ink(colour_white), text);
}

// A button; a dimmed one (its screen does not exist yet) takes no click.
void button(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const char* english, std::int32_t action,
            bool enabled = true)
{
    char text[100];
    format_message(text, english);
    // Action 0 is what the event functions here treat as "no action", so a disabled button falls
    // through them to pass_on.
    screen_manager().add_button(x1, y1, x2, y2, box_opaque_raised, ink(enabled ? colour_dark_navy : colour_dark_grey),
                                text_centred, 2, ink(enabled ? colour_white : colour_grey), text, enabled ? action : 0, 0);
}

void answer_buttons()
{
    // The action numbers are the ones answer_of recognises. A pop-up with other numbers, such as
    // the ultimatum, has to add its own buttons and read them itself.
    button(100, 555, 444, 590, "No", manager_dialog_no);
    button(446, 555, 790, 590, "Yes", manager_dialog_yes);
}

// The pop-up's answer: its buttons, or Enter / Y for "Yes" and Escape / N for "No"; 0 for anything else.
std::int32_t answer_of(std::int16_t object)
{
    const DISPLAY* display = screen_manager().current_display();
    // A click on a valid object is judged by that object alone: any button other than "No" or
    // "Yes" gives 0 and the keyboard is not looked at. Keys count only when no valid object came
    // with the event.
    if (object >= 0 && display && display->valid_object(object)) {
        const std::int32_t action = display->get_object_action(object);
        return action == manager_dialog_no || action == manager_dialog_yes ? action : 0;
    }
    const std::uint8_t key = input_state.last_character;
    std::int32_t answer = 0;
    // 10 and 13 are line feed and carriage return, and 27 below is Escape.
    if (key == 10 || key == 13 || key == 'Y' || key == 'y') answer = manager_dialog_yes;
    if (key == 27 || key == 'N' || key == 'n') answer = manager_dialog_no;
    // The key is used up once it has answered, so it can't also answer the next pop-up. A key that
    // means nothing here stays in place.
    if (answer) input_state.last_character = 0;
    return answer;
}

// What the pop-up does not take goes to the menu bar, then to the linked names.
std::int32_t pass_on(std::int16_t object)
{
    // A negative object means that nothing was clicked, so there is nothing to offer the menu bar.
    if (object < 0) return event_result::handled;
    // A zero result means the frame did not take the click. It is turned into "handled" so that
    // callers get a definite event result.
    if (const std::int32_t result = service<PAGE_FRAME_CALLS>().frame_event(object)) return result;
    return event_result::handled;
}

int open_with_club(SCREEN_CALLBACK draw, SCREEN_EVENT_CALLBACK event, const CLUB* club, int popup)
{
    if (!club) {
        REPORT_ERROR();
        return 0;
    }
    SCREEN_MANAGER& screens = screen_manager();
    // The club id is stored only after a successful open. If the open fails, the function leaves
    // before set_var and no variable is overwritten.
    if (!screens.open_screen(draw, event, popup)) return 0;
    // The id is kept rather than the pointer, and draw and event functions look the club up afresh
    // through club_of.
    screens.set_var(var_club, club->id);
    return 1;
}

// A pop-up answering the manager's news item: the item found in his news (reported and nothing opened when it
// is missing), then the pop-up opened.
bool open_for_item(const STAFF* manager, std::int32_t item_id, NEWS_ITEM& item, SCREEN_CALLBACK draw, SCREEN_EVENT_CALLBACK event)
{
    NEWS* news = get_news();
    // The tests run left to right, so find_item is reached only with a manager and a news store.
    // It fills `item`, which the caller may read only when this function returns true.
    if (!manager || !news || news->find_item(manager, item_id, &item) != 1) {
        REPORT_ERROR();
        return false;
    }
    return screen_manager().open_screen(draw, event, 1) != 0;
}

// Today's matches are marked again once a human's job has changed.
void refresh_match_day() { service<MATCH_DAY_SERVICES>().mark_human_matches(); }

}  // namespace

// ---- apply for a job ----------------------------------------------------------------------------------------

int open_apply_for_job_dialog(const CLUB* club)
{
    return open_with_club(draw_apply_for_job_dialog, apply_for_job_dialog_event, club, 1);
}

void draw_apply_for_job_dialog()
{
    // The lookup can give null. dialog_frame and side_name both accept that, so the pop-up still
    // draws, with default colours and an empty name.
    const CLUB* club = club_of(screen_manager().get_var(var_club));
    dialog_frame(club, club);
    const SIDE_NAME name = side_name(club, false);
    char text[400];
    // The arguments run grammar bytes first, one for each {} mark, and then the name for the %s
    // mark. A changed question must keep the arguments in step with its marks.
    format_message(text, "Apply for the {}<%s - club>{} job ?", name.grammar, name.grammar, name.text);
    question(text);
    answer_buttons();
}

std::int32_t apply_for_job_dialog_event(std::int16_t object)
{
    const std::int32_t answer = answer_of(object);
    if (answer == manager_dialog_yes) {
        const CLUB* club = club_of(screen_manager().get_var(var_club));
        // Needs both the club and the manager. If either is missing nothing is sent, but the
        // pop-up still closes because an answer was given.
        if (const STAFF* manager = current_manager(); club && manager) decisions().apply_for_job(*club, *manager);
    }
    // Either answer closes the pop-up, and only "no answer" (0) lets the click travel on to the
    // menu bar.
    return answer ? event_result::close_popup : pass_on(object);
}

// ---- resign -------------------------------------------------------------------------------------------------

int open_resign_dialog(const CLUB* club) { return open_with_club(draw_resign_dialog, resign_dialog_event, club, 1); }

void draw_resign_dialog()
{
    const CLUB* club = club_of(screen_manager().get_var(var_club));
    dialog_frame(club, club);
    const SIDE_NAME name = side_name(club, false);
    char text[400];
    format_message(text, "Resign as manager of {}<%s - club>{} ?", name.grammar, name.grammar, name.text);
    question(text);
    answer_buttons();
}

std::int32_t resign_dialog_event(std::int16_t object)
{
    const std::int32_t answer = answer_of(object);
    if (answer == manager_dialog_yes) {
        const CLUB* club = club_of(screen_manager().get_var(var_club));
        const STAFF* manager = current_manager();
        if (club && manager) {
            // The tenure ends first, then the matches are marked for the changed job, then the
            // vacancy opens. retire_manager follows the same order but passes 3 instead of 2 as
            // the second argument.
            decisions().end_manager_tenure(*club, 2, 0, 0);
            refresh_match_day();
            decisions().add_job_vacancy(*club, manager);
        }
    }
    return answer ? event_result::close_popup : pass_on(object);
}

// ---- accept an offered position -----------------------------------------------------------------------------

int open_accept_position_dialog(const STAFF* manager, std::int32_t item_id)
{
    NEWS_ITEM item;
    SCREEN_MANAGER& screens = screen_manager();
    // On success `item` holds the news item, whose field 0 is the id of the club making the offer.
    // It is a local copy, so what the later callbacks need goes into the variables below.
    if (!open_for_item(manager, item_id, item, draw_accept_position_dialog, accept_position_dialog_event)) return 0;
    screens.set_var(var_item, item_id);
    screens.set_var(var_offering_club, item.get_field(0));
    return 1;
}

void draw_accept_position_dialog()
{
    const CLUB* club = club_of(screen_manager().get_var(var_offering_club));
    dialog_frame(club, club);
    const SIDE_NAME name = side_name(club, false);
    char text[400];
    format_message(text, "Accept the position as manager of {}<%s - club>{} ?", name.grammar, name.grammar, name.text);
    question(text);
    answer_buttons();
}

std::int32_t accept_position_dialog_event(std::int16_t object)
{
    const std::int32_t answer = answer_of(object);
    // "No" is a real decision here, not just a way out: it marks the item and has the club search
    // again. Escape and N come through answer_of as the same refusal.
    if (!answer) return pass_on(object);
    SCREEN_MANAGER& screens = screen_manager();
    const CLUB* club = club_of(screens.get_var(var_offering_club));
    const STAFF* manager = current_manager();
    NEWS* news = get_news();
    // Field 1 of the news item records the outcome, 1 for accepted and 2 for declined. It is
    // written even if the club can no longer be found.
    if (manager && news) news->set_item_field(manager, screens.get_var(var_item), 1, answer == manager_dialog_yes ? 1 : 2, nullptr);
    if (club && manager) {
        if (answer == manager_dialog_yes)
            decisions().appoint_manager(*club, *manager);
        else
            decisions().add_job_vacancy(*club, manager);  // the club searches again
    }
    return event_result::close_popup;
}

// ---- retire -------------------------------------------------------------------------------------------------

int open_retire_dialog()
{
    // No variables are set for this pop-up. Its draw and event functions ask for the current
    // manager each time, so a manager must exist before it opens.
    if (!current_manager()) {
        REPORT_ERROR();
        return 0;
    }
    return screen_manager().open_screen(draw_retire_dialog, retire_dialog_event, 1);
}

void draw_retire_dialog()
{
    const STAFF* manager = current_manager();
    const CLUB* club = manager ? club_of(manager->club) : nullptr;
    const CLUB* nation = manager ? club_of(manager->national_side) : nullptr;
    // The club takes precedence over the national side for picture and colours. With neither, both
    // arguments are null and the defaults are used.
    dialog_frame(club ? club : nation, club ? club : nation);
    const SIDE_NAME club_name = side_name(club, true);
    const SIDE_NAME nation_name = side_name(nation, true);
    char text[500];
    // Four cases, by which jobs he holds. With both, the four grammar bytes come first, two for
    // each side, followed by the two names in the order in which the question mentions them.
    if (club && nation)
        format_message(text, "Resign as manager of {}<%s - club>{} and {}<%s - nation>{} and retire from football ?",
                       club_name.grammar, club_name.grammar, nation_name.grammar, nation_name.grammar, club_name.text,
                       nation_name.text);
    else if (club)
        format_message(text, "Resign as manager of {}<%s - club>{} and retire from football ?", club_name.grammar,
                       club_name.grammar, club_name.text);
    else if (nation)
        format_message(text, "Resign as manager of {}<%s - nation>{} and retire from football ?", nation_name.grammar,
                       nation_name.grammar, nation_name.text);
    else
        format_message(text, "Retire from football ?");
    question(text);
    answer_buttons();
}

void retire_manager(STAFF& manager)
{
    // The jobs are ended while the record still holds its club, national side and id. Those fields
    // are needed by the calls that follow, so the record may be reset only at the end.
    if (CLUB* club = club_of(manager.club)) {
        decisions().end_manager_tenure(*club, 3, 0, 0);
        refresh_match_day();
        decisions().add_job_vacancy(*club, &manager);
    }
    // A manager can hold both posts, so this is a second independent step, not an alternative to
    // the club's.
    if (CLUB* nation = club_of(manager.national_side)) {
        decisions().end_manager_tenure(*nation, 3, 0, 0);
        refresh_match_day();
        decisions().add_job_vacancy(*nation, &manager);
    }
    if (NEWS* news = get_news()) news->clear_manager_news(&manager);
    // The three switches that could outlast him, holiday, reserve team control and not playing,
    // are turned off before the record is handed on.
    decisions().set_on_holiday(0, manager);
    decisions().set_controls_reserve_team(0, manager);
    decisions().set_not_playing(0, manager);
    // Works by his id and not by the record, as the other calls here do.
    service<CONTRACT_OFFER_CALLS>().remove_all_contract_offers(manager.id);
    service<MANAGER_TENURE_CALLS>().remove_contract(manager);
    service<STAFF_RECORD_SERVICES>().clear_staff_history(manager);
    service<STAFF_RECORD_SERVICES>().reset_manager_career(manager);
    // The slot is free for a new human, as a new manager's record starts.
    manager.kind = 0;
    // The three names are links, so no_link leaves him without any name rather than with an empty
    // one.
    manager.first_name = manager.second_name = manager.common_name = no_link;
    manager.date_of_birth = DATE::DATE_from_dmy(1, 0, 1966);
    // A fixed starting value, set beside the date of birth and not worked out from it. Change the
    // two together.
    manager.age = 35;
    manager.national_side = manager.club = no_link;
    // Done last, once the record has been fully reset. Nothing here may use the manager as the
    // player's after this call.
    screen_manager().remove_manager(&manager);
}

std::int32_t retire_dialog_event(std::int16_t object)
{
    const std::int32_t answer = answer_of(object);
    if (answer == manager_dialog_no) return event_result::close_popup;
    if (answer == manager_dialog_yes) {
        // The event returns rebuild and not close_popup after "Yes", whether or not a manager was
        // found.
        if (STAFF* manager = current_manager()) retire_manager(*manager);
        return event_result::rebuild;
    }
    return pass_on(object);
}

// ---- the holiday --------------------------------------------------------------------------------------------

HOLIDAY_CHANGE holiday_option_change(int option, const int settings[5])
{
    // Options 0 and 1 share setting 0 and options 2 and 3 share setting 4, stored as 1 or 2, with
    // 0 for neither. Sharing one number is what makes the pair exclude each other. With
    // settings[0] at 1, clicking option 1 gives {0, 2}; clicking it again gives {0, 0}.
    switch (option) {
    case 0: case 1: {
        const int value = option + 1;
        return {0, settings[0] == value ? 0 : value};
    }
    case 2: case 3: {
        // Maps option 2 to value 1 and option 3 to value 2.
        const int value = option - 1;
        return {4, settings[4] == value ? 0 : value};
    }
    default: {
        // Options 4, 5 and 6 become settings 1, 2 and 3. The clamp keeps the index inside the
        // array for other input: option 9 would give 6 and is held at 3.
        const int setting = std::clamp(option - 3, 1, 3);
        return {setting, settings[setting] != 0 ? 0 : 1};
    }
    }
}

int open_holiday_dialog()
{
    if (!current_manager()) {
        REPORT_ERROR();
        return 0;
    }
    return screen_manager().open_screen(draw_holiday_dialog, holiday_dialog_event, 1);
}

void draw_holiday_dialog()
{
    SCREEN_MANAGER& screens = screen_manager();
    const STAFF* manager = current_manager();
    const CLUB* club = manager ? club_of(manager->club) : nullptr;
    const CLUB* nation = manager ? club_of(manager->national_side) : nullptr;
    // Null colours keep the default title colours even when the manager has a club.
    dialog_frame(club ? club : nation, nullptr);
    char text[200];
    format_message(text, "Go on holiday ?");
    screens.add_text(110, 165, 780, 200, 0, ink(colour_navy), text_format::word_wrap, 3, ink(colour_white), text);
    // All zero when there is no manager, so every option then shows as off.
    int settings[5] = {};
    if (manager)
        for (int k = 0; k < 5; ++k) settings[k] = service<HUMAN_MANAGER_SERVICES>().get_holiday_setting(k, *manager);
    // `row` is a place on the line grid, not an index: the gaps at 1 and 6 leave blank lines
    // between the groups. `option` is the number that holiday_option_change expects and travels as
    // the button's parameter. `on` must test the same setting and value that a click on that
    // option would store.
    struct ROW {
        int row;
        const char* english;
        int option;  // -1 the heading
        bool on;
    };
    const ROW rows[] = {
        {0, "Settings", -1, false},
        {2, "Reject all offers for players", 0, settings[0] == 1},
        {3, "Reject all offers below asking price", 1, settings[0] == 2},
        {4, "Do not buy any players", 2, settings[4] == 1},
        {5, "Only buy players from shortlist", 3, settings[4] == 2},
        {7, "Apply for manager position at higher reputation clubs", 4, settings[1] != 0},
        {8, "Use current match tactics", 5, settings[2] != 0},
        {9, "Use current team selection when possible", 6, settings[3] != 0},
    };
    const int rows_shown = 290 / std::max(text_height(3), 1);
    const int line = (535 - 250) / std::max(rows_shown, 1);
    // The empty box is added before the lines that lie on it.
    screens.add_text(130, 250, 760, 535, box_opaque_raised, ink(colour_navy), 0, 3, ink(colour_white), "");
    for (const ROW& r : rows) {
        // With a tall font the last options are left out instead of running past the box: a height
        // of 32 gives 9 rows, so row 9 is not shown.
        if (r.row >= rows_shown) continue;
        format_message(text, r.english);
        const std::int32_t y = 250 + r.row * line;
        const std::uint16_t colour = r.option < 0 ? colour_white : r.on ? colour_yellow : colour_light_grey;
        if (r.option < 0)
            screens.add_text(140, y, 750, y + line, 0, ink(colour_navy), 0, 3, ink(colour), text);
        else
            screens.add_button(140, y, 750, y + line, 0, ink(colour_navy), 0, 3, ink(colour), text, holiday_dialog_option,
                               r.option);
    }
    answer_buttons();
}

std::int32_t holiday_dialog_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const STAFF* manager = current_manager();
    const DISPLAY* display = screens.current_display();
    // Option clicks are taken before answer_of, which would return 0 for them and let them pass to
    // the menu bar.
    if (object >= 0 && display && display->valid_object(object) &&
        display->get_object_action(object) == holiday_dialog_option) {
        if (!manager) return event_result::handled;
        int settings[5] = {};
        for (int k = 0; k < 5; ++k) settings[k] = service<HUMAN_MANAGER_SERVICES>().get_holiday_setting(k, *manager);
        const HOLIDAY_CHANGE change = holiday_option_change(display->get_object_param(object), settings);
        // The change is stored at once, not on "Yes". Answering "No" afterwards does not undo it.
        decisions().set_holiday_setting(change.setting, change.value, *manager);
        return event_result::rebuild;
    }
    const std::int32_t answer = answer_of(object);
    if (!answer) return pass_on(object);
    // Settings 2 and 3 are the match tactics and team selection options. Each is written back with
    // the value just read, so the call matters here and not a change of value.
    if (answer == manager_dialog_yes && manager) {
        // Stored again, so that the team kept for him is the one of this moment.
        for (int k = 2; k <= 3; ++k)
            decisions().set_holiday_setting(k, service<HUMAN_MANAGER_SERVICES>().get_holiday_setting(k, *manager), *manager);
    }
    // The menu bar sends him on holiday (or not) on the answer.
    screens.popup_return_state = menubar_holiday_answer_state;
    // Set for "No" as well as "Yes": the menu bar learns the answer from this value together with
    // the return state above. Both must be set before the pop-up closes.
    screens.popup_result = answer;
    return event_result::close_popup;
}

// ---- the confidence screen ----------------------------------------------------------------------------------

int open_confidence_screen(const CLUB* club)
{
    // The last argument is 0 because this is a full screen; the other callers of open_with_club
    // pass 1 for a pop-up.
    return open_with_club(draw_confidence_screen, confidence_screen_event, club, 0);
}

void draw_confidence_screen()
{
    SCREEN_MANAGER& screens = screen_manager();
    const CLUB* club = club_of(screens.get_var(var_club));
    if (!club) return;
    const bool national = is_national_team(club) != 0;
    service<BACKGROUND_SERVICES>().set_club_background(club, 0, 0);
    service<PAGE_FRAME_CALLS>().add_menubar();
    std::uint16_t fill = colour_navy, ink_colour = colour_white;
    get_club_kit_colours(club, 1, &fill, &ink_colour);
    screens.add_title(ink(fill), ink(ink_colour), club->name);
    // Room for both texts together: two of at most 1999 characters, the two line breaks and the
    // closing null come to 4001, within the 4008 available.
    char text[text_size * 2 + 8];
    format_message(text, national ? "F.A. Confidence" : "Board Confidence");
    screens.add_subtitle(text);
    // The requests belong to a club's manager. confidence_screen_event refuses them for a national
    // side as well, so change both places together.
    if (!national) {
        button(110, 130, 235, 150, "Board Request", confidence_board_request);
        button(240, 130, 365, 150, "FA Request", confidence_fa_request);
    }
    // The days in the job count from the day he joined his club (on the association's view too).
    int days = 0;
    if (const STAFF* manager = current_manager()) {
        const DATE joined = manager->club_joined;
        const DATE today = game_state().today;
        // Counts a year as 365 days and adds the difference of the day numbers. Joined on day 200
        // of 2001 and today day 100 of 2003 gives 2 * 365 + 100 - 200 = 630. Without a manager the
        // count stays 0.
        days = (today.year - joined.year) * 365 + today.day - joined.day;
    }
    char statement[text_size] = "";
    char opinion[text_size] = "";
    decisions().get_board_statement(*club, days, statement, sizeof statement);
    // The squad's opinion is optional. Only when the call reports one is it added below the
    // board's statement, after a blank line.
    if (decisions().get_squad_opinion(opinion, sizeof opinion, *club))
        std::snprintf(text, sizeof text, "%s\n\n%s", statement, opinion);
    else
        std::snprintf(text, sizeof text, "%s", statement);
    screens.add_text(110, 155, 780, 540, box_opaque_raised, ink(colour_navy), text_format::word_wrap | text_format::top, 3,
                     ink(colour_white), text);
}

std::int32_t confidence_screen_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const DISPLAY* display = screens.current_display();
    // Reads as 0 when there is no click, no display or no valid object, and neither request has
    // that number. Action numbers need to be unique only within one screen: 1 is the board request
    // here but "No" in the pop-ups.
    const std::int32_t action = object >= 0 && display && display->valid_object(object) ? display->get_object_action(object) : 0;
    if (action == confidence_board_request || action == confidence_fa_request) {
        const CLUB* club = club_of(screens.get_var(var_club));
        if (!club || is_national_team(club)) return event_result::handled;
        const int opened = action == confidence_board_request ? open_board_meeting_screen(club) : open_fa_meeting_screen(club);
        // new_screen is returned only if the meeting really opened; otherwise the confidence
        // screen stays as it is.
        return opened ? event_result::new_screen : event_result::handled;
    }
    return pass_on(object);
}

// ---- the board and association meetings ----------------------------------------------------------------------

namespace {
// Slot 0 remains var_club, filled by open_with_club, so the meeting's own variables start at 1.
constexpr int var_request = 1, var_first_line = 2;

// What tells the two meetings apart.
struct MEETING {
    bool club_background;      // the club's own picture, else the boardroom's
    const char* subtitle;
    const char* heading;
    int kinds;
    void (*name)(int kind, char* buffer, int length);
    bool (*available)(const CLUB& club, int kind);
    std::int32_t cancel, confirm;
    bool confirm_always;       // else a plain text until a kind is chosen
};

// Adapts the check to the signature the table needs, a club reference in and a bool out.
bool any_board_request(const CLUB& club, int kind) { return is_board_request_available(&club, kind) != 0; }
bool any_fa_request(const CLUB&, int) { return true; }

const MEETING board_meeting{false, "Meet with Board", "  Specify the details of requests from board:", 5, board_request_name,
                            any_board_request, board_meeting_action::cancel, board_meeting_action::confirm, false};
const MEETING fa_meeting{true, "Meet with the Football Association",
                         "  Specify the details of requests from the Football Association:", 2, fa_request_name,
                         any_fa_request, fa_meeting_action::cancel, fa_meeting_action::confirm, true};

std::uint16_t line_colour(const MEETING& meeting, const CLUB& club, int kind, std::int32_t chosen)
{
    // Unavailable wins over chosen, so a kind that is no longer on offer turns grey even while it
    // is selected.
    return !meeting.available(club, kind) ? colour_grey : kind == chosen ? colour_yellow : colour_white;
}

void draw_meeting(const MEETING& meeting)
{
    SCREEN_MANAGER& screens = screen_manager();
    const CLUB* club = club_of(screens.get_var(var_club));
    // The manager comes from the club's record, not from the player slot as in the yes/no pop-ups.
    // If the club or its manager is missing, nothing is drawn.
    const STAFF* manager = club ? database_tables().staff.get(club->manager) : nullptr;
    if (!manager) return;
    if (meeting.club_background) service<BACKGROUND_SERVICES>().set_club_background(club, 0, 0);
    else service<BACKGROUND_SERVICES>().set_section_background(7, 0);  // the boardroom
    std::uint16_t fill = colour_navy, ink_colour = colour_white;
    get_club_kit_colours(club, 1, &fill, &ink_colour);
    char text[200];
    get_staff_name(manager, text, sizeof text, 1);
    screens.add_title(ink(fill), ink(ink_colour), text);
    format_message(text, meeting.subtitle);
    screens.add_subtitle(text);
    screens.add_text(110, 140, 780, 545, box_opaque_raised, ink(colour_navy), 0, 3, ink(colour_white), "");
    format_message(text, meeting.heading);
    screens.add_text(115, 150, 775, 175, 0, 0, text_format::left, 3, ink(colour_white), text);
    const std::int32_t chosen = screens.get_var(var_request);
    for (int kind = 1; kind <= meeting.kinds; ++kind) {
        meeting.name(kind, text, sizeof text);
        // Lines are 25 high and 30 apart: kind 1 starts at 185 and kind 5 at 305, well inside the
        // box.
        const int top = 185 + (kind - 1) * 30;
        const bool available = meeting.available(*club, kind);
        const std::int16_t line = screens.add_button(130, top, 760, top + 25, 0, 0, text_format::left, 3,
                                                     ink(line_colour(meeting, *club, kind, chosen)), text,
                                                     available ? board_meeting_action::request : 0, kind);
        // Only the first line's object number is kept. meeting_event finds the others by counting
        // on from it, so this loop must add exactly one object for each kind and nothing in
        // between.
        if (kind == 1) screens.set_var(var_first_line, line);
    }
    service<PAGE_FRAME_CALLS>().add_menubar();
    screens.add_text(100, 555, 790, 590, box_opaque_raised, ink(colour_navy), 0, 2, ink(colour_white), "");
    button(110, 560, 440, 585, "Cancel", meeting.cancel);
    // With confirm_always the button can be clicked before any choice; meeting_event then ignores
    // the click because the stored kind is 0.
    if (meeting.confirm_always || (chosen >= 1 && chosen <= meeting.kinds)) {
        button(450, 560, 780, 585, "Confirm", meeting.confirm);
    } else {
        format_message(text, "Confirm");
        screens.add_text(450, 560, 780, 585, 0, 0, text_centred, 2, ink(colour_grey), text);
    }
}

// The chosen kind's answer through `ask`; the board's choice redraws the page, the association's recolours its
// lines in place.
std::int32_t meeting_event(const MEETING& meeting, std::int16_t object, void (MANAGER_DECISION_CALLS::*ask)(const CLUB&, int) const)
{
    SCREEN_MANAGER& screens = screen_manager();
    const DISPLAY* display = screens.current_display();
    // No keys are read here: an event without a valid object goes straight to pass_on, so the
    // meeting is answered by its buttons alone.
    if (object < 0 || !display || !display->valid_object(object)) return pass_on(object);
    const std::int32_t action = display->get_object_action(object);
    const CLUB* club = club_of(screens.get_var(var_club));
    if (action == board_meeting_action::request) {
        const std::int32_t kind = screens.get_object_param(object);
        // Availability is checked again at the click and not taken from what was drawn.
        if (!club || !meeting.available(*club, kind)) return event_result::handled;
        screens.set_var(var_request, kind);
        // Where "Confirm" depends on a choice, the page must be rebuilt to turn the plain text
        // into a button. Where it is always a button, new line colours are enough.
        if (!meeting.confirm_always) return event_result::rebuild;
        const std::int32_t first = screens.get_var(var_first_line);
        // A first line of -1 means none has been drawn, and then nothing is recoloured. If the
        // first line is object 12, kind 2 is object 13.
        for (int k = 1; k <= meeting.kinds && first >= 0; ++k)
            screens.set_object_text_colour(static_cast<std::int16_t>(first + k - 1), line_colour(meeting, *club, k, kind));
        return event_result::handled;
    }
    if (action == meeting.confirm) {
        const std::int32_t chosen = screens.get_var(var_request);
        // Rejects the starting value 0 and any number beyond this meeting's kinds before the
        // request is sent.
        if (!club || chosen < 1 || chosen > meeting.kinds) return event_result::handled;
        (decisions().*ask)(*club, chosen);
        return event_result::close_popup;
    }
    if (action == meeting.cancel) return event_result::close_popup;
    return pass_on(object);
}

int open_meeting(SCREEN_CALLBACK draw, SCREEN_EVENT_CALLBACK event, const CLUB* club)
{
    if (!open_with_club(draw, event, club, 1)) return 0;
    // Each meeting starts with no kind chosen and no line known; draw_meeting fills in the first
    // line.
    screen_manager().set_var(var_request, 0);
    screen_manager().set_var(var_first_line, -1);
    return 1;
}

}  // namespace

int open_board_meeting_screen(const CLUB* club) { return open_meeting(draw_board_meeting_screen, board_meeting_screen_event, club); }
// Screen callbacks take no argument for the meeting, so these short functions tie each screen to
// its entry in the table.
void draw_board_meeting_screen() { draw_meeting(board_meeting); }
std::int32_t board_meeting_screen_event(std::int16_t object)
{
    return meeting_event(board_meeting, object, &MANAGER_DECISION_CALLS::process_board_request);
}

int open_fa_meeting_screen(const CLUB* club) { return open_meeting(draw_fa_meeting_screen, fa_meeting_screen_event, club); }
void draw_fa_meeting_screen() { draw_meeting(fa_meeting); }
std::int32_t fa_meeting_screen_event(std::int16_t object)
{
    return meeting_event(fa_meeting, object, &MANAGER_DECISION_CALLS::process_fa_request);
}

// ---- the manager's ultimatum to the board ---------------------------------------------------------------------

namespace {
// Another layout of its own: slot 0 is the person here, not the club.
constexpr int var_ultimatum_person = 0, var_ultimatum_kind = 1, var_ultimatum_club = 2, var_ultimatum_item = 3;
}  // namespace

int open_ultimatum_dialog(const STAFF* manager, std::int32_t item_id)
{
    NEWS_ITEM item;
    SCREEN_MANAGER& screens = screen_manager();
    if (!open_for_item(manager, item_id, item, draw_ultimatum_dialog, ultimatum_dialog_event)) return 0;
    // `manager` can be used without a test because open_for_item fails on a null one.
    screens.set_var(var_ultimatum_person, manager->id);
    screens.set_var(var_ultimatum_kind, item.get_field(1));
    screens.set_var(var_ultimatum_club, manager->club);
    screens.set_var(var_ultimatum_item, item_id);
    return 1;
}

void draw_ultimatum_dialog()
{
    SCREEN_MANAGER& screens = screen_manager();
    const CLUB* club = club_of(screens.get_var(var_ultimatum_club));
    dialog_frame(club, club);
    // Ordered by kind: stadium, training facilities, transfer funds, wage budget.
    static const char* const questions[4] = {
        "Are you sure that you wish to issue an ultimatum to the {}<%s - Club Name Short (eg. Everton)>{} board ?\n\nThis would be a short statement indicating that either they agree to expand the club's stadium or you will resign from your job.",
        "Are you sure that you wish to issue an ultimatum to the {}<%s - Club Name Short (eg. Everton)>{} board ?\n\nThis would be a short statement indicating that either they agree to improve the club's training facilities or you will resign from your job.",
        "Are you sure that you wish to issue an ultimatum to the {}<%s - Club Name Short (eg. Everton)>{} board ?\n\nThis would be a short statement indicating that either they agree to make more transfer funds available or you will resign from your job.",
        "Are you sure that you wish to issue an ultimatum to the {}<%s - Club Name Short (eg. Everton)>{} board ?\n\nThis would be a short statement indicating that either they agree to increase the wage budget or you will resign from your job."};
    const int kind = screens.get_var(var_ultimatum_kind);
    const SIDE_NAME name = side_name(club, true);
    char text[800];
    // Kinds 1 to 3 pick entries 0 to 2, and any other value picks the last: kind 2 asks about the
    // training facilities, while 4 or 0 asks about the wage budget.
    format_message(text, questions[kind >= 1 && kind <= 3 ? kind - 1 : 3], name.grammar, name.grammar, name.text);
    question(text);
    // These action numbers are not those of answer_buttons: 2 means "No" here but "Yes" there. The
    // shared buttons and answer_of must therefore not be used on this pop-up.
    button(100, 555, 444, 590, "No", ultimatum_dialog_no);
    button(446, 555, 790, 590, "Yes", ultimatum_dialog_yes);
}

std::int32_t ultimatum_dialog_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = screen_manager();
    const DISPLAY* display = screens.current_display();
    const std::int32_t action = object >= 0 && display && display->valid_object(object) ? display->get_object_action(object) : 0;
    // "No" closes without touching the news item. As keys are not read here, Escape or Enter does
    // not answer this pop-up.
    if (action == ultimatum_dialog_no) return event_result::close_popup;
    if (action != ultimatum_dialog_yes) return pass_on(object);
    const STAFF* manager = database_tables().staff.get(screens.get_var(var_ultimatum_person));
    // The club is taken from the manager's record at the moment of the answer; the club in the
    // variables serves only the drawing.
    const CLUB* club = manager ? club_of(manager->club) : nullptr;
    if (manager && club) decisions().issue_ultimatum(*manager, *club, screens.get_var(var_ultimatum_kind));
    // The request item offers the choice once.
    if (NEWS* news = get_news(); news && manager) news->set_item_field(manager, screens.get_var(var_ultimatum_item), 5, 1, nullptr);
    return event_result::close_popup;
}
