// The date selection of a friendly arrangement: twenty pages of days from today, each day either a match of
// the club (its fixture row), a day the friendlies already hold for it, or a free or closed day to pick.
// Next creates the request, the tour or the tournament.
//
// The selected dates and the tournament's rules are kept as values in the screen's own variables, so they
// live exactly as long as the screen: the configuration pop-up, the club chooser and Back leave them intact.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/friendly.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/comp_screen.h"
#include "code/info/screens/comp_screen_parts.h"
#include "code/info/screens/friendly_screen_parts.h"
#include "code/info/screens/friendly_screens.h"
#include "code/services/comp_screens.h"
#include "code/services/service_slot.h"

using namespace comp_parts;

namespace {

// The screen's variables.
constexpr int var_club = 0, var_page = 1, var_count = 3, var_mode = 4, var_rows = 5, var_nation = 8, var_has_config = 9,
              var_configure_first = 10, var_kind = 11, var_points = 12, var_separator = 13, var_extra_time = 14,
              var_decider = 15, var_teams = 16, var_name = 17, var_list_area = 18, var_dates = 20;

// Actions 1 to 4 are left free here because the page controls use them. They share one number
// space with these, so a new action must avoid both ranges.
constexpr std::int32_t action_deselect = 7, action_select = 8, action_cancel = 9, action_next = 10, action_configure = 5;
constexpr std::int32_t link_club = 2005;

// Rebuilds the list from var_count and the packed values from var_dates on. The count is clamped
// to 0..10, so a stray value cannot make the loop read past the last date variable, 20 + 9 = 29.
std::vector<DATE> selected_dates()
{
    std::vector<DATE> dates;
    const int count = std::clamp<int>(sm().get_var(var_count), 0, arrangement::tour_dates);
    for (int k = 0; k < count; ++k) dates.push_back(unpack_date(sm().get_var(var_dates + k)));
    return dates;
}

// Writes at most ten dates and then the count. Dates beyond a smaller new count stay in their
// variables but are no longer read, so storing an empty list only sets the count to 0.
void store_dates(const std::vector<DATE>& dates)
{
    const int count = std::min<int>(static_cast<int>(dates.size()), arrangement::tour_dates);
    for (int k = 0; k < count; ++k) sm().set_var(var_dates + k, pack_date(dates[static_cast<std::size_t>(k)]));
    sm().set_var(var_count, count);
}

// The rules fill seven variables from var_kind on, 11 for the kind up to 17 for the name. Variable
// 18 holds the table area, 19 the fixture list and 20 to 29 the dates, so one more rule would run
// into var_list_area.
TOURNAMENT_CONFIG stored_config() { return tournament_config_from_vars(var_kind); }

void store_config(const TOURNAMENT_CONFIG& config) { tournament_config_to_vars(config, var_kind, true); }

// The availability check needs to know what is being arranged. Only a tournament takes its kind
// from the configuration; a tour has its own value, and home and away friendlies share the plain
// one.
int arrangement_kind(int mode, const TOURNAMENT_CONFIG& config)
{
    if (mode == arrangement::tournament) return config.kind;
    if (mode == arrangement::tour) return arrange_tour;
    return arrange_plain;
}

// One day that the friendlies classify (the date state table).
void add_state_row(const CLUB& club, FRIENDLY& friendly, const DATE& date, const std::vector<DATE>& chosen, int kind,
                   std::int16_t area, int row)
{
    const DATABASE_TABLES& db = database_tables();
    char text[200];
    date.format_weekday_day_month_short(text, sizeof text, 255);
    cell(area, 0, row, text, colour_light_grey, 0, 0, 3, 1);
    // These three are filled by check_club_available and start as null, so every branch below
    // tests its pointer before reading a record through it.
    FRIENDLY_TOURNAMENT* slot = nullptr;
    FRIENDLY_REQUEST* request = nullptr;
    FRIENDLY_TOUR* tour = nullptr;
    const int state = friendly.check_club_available(club.id, date, &slot, &request, &tour, chosen, kind, 1);
    // Shows a nation's abbreviation in column 2 and links it to its national team. Without such a
    // team the cell gets action 0 and stays plain text; an unknown nation leaves the cell out
    // altogether.
    auto nation_link = [&](std::int32_t nation_id) {
        const NATION* nation = db.nations.get(nation_id);
        const CLUB* side = nation ? get_national_team(nation) : nullptr;
        if (nation) cell(area, 2, row, nation->abbreviation, colour_yellow, side ? link_club : 0, side ? side->id : 0, 2);
    };
    switch (state) {
    case club_free:
        format_message(text, "  Date Available");
        // The cell carries the row number, not the date. The event handler turns it back into a
        // day with row_date, which works only while var_page and var_rows are still those of this
        // draw.
        cell(area, 1, row, text, colour_green, action_select, row, 3, 1);
        break;
    case club_date_chosen:
        format_message(text, "  Date Selected");
        cell(area, 1, row, text, colour_yellow, action_deselect, row, 3, 1);
        break;
    case club_in_open_tournament:
        format_message(text, "  Tba");
        cell(area, 1, row, text, colour_light_grey, 0, 0, 3, 1);
        // A missing slot counts as away here; H needs a slot whose organiser is this club.
        format_message(text, slot && slot->organiser == club.id ? "H<%s - COMMENT - home>" : "A<%s - COMMENT - away>", "");
        cell(area, 3, row, text, colour_light_cyan, 0, 0, 2, 12);
        std::snprintf(text, sizeof text, "  %s", slot ? slot->name : "");
        cell(area, 4, row, text, colour_sky_blue, 0, 0, 2, 1);
        break;
    case club_has_request:
        if (request) {
            // The club may stand on either side of the request, so the opponent is whichever side
            // it is not. If no club is found for that side, the name is left out but the venue and
            // the "Friendly" label are still shown.
            const bool home = request->home == club.id;
            const CLUB* other = db.clubs.get(home ? request->away : request->home);
            if (other) {
                std::snprintf(text, sizeof text, "  %s ?", other->short_name);
                cell(area, 1, row, text, team_colour(other), link_club, other->id, 3, 1);
                // The nation is added only for a foreign club side; for a national team the name
                // already tells it.
                if (!is_national_team(other) && std::int32_t{other->nation} != std::int32_t{club.nation}) nation_link(other->nation);
            }
            format_message(text, home ? "H<%s - COMMENT - home>" : "A<%s - COMMENT - away>", "");
            cell(area, 3, row, text, colour_light_cyan, 0, 0, 2, 12);
            format_message(text, "  Friendly");
            cell(area, 4, row, text, colour_sky_blue, 0, 0, 2, 1);
        }
        break;
    case club_touring:
        format_message(text, "  Tba");
        cell(area, 1, row, text, colour_light_grey, 0, 0, 3, 1);
        if (tour) {
            nation_link(tour->nation);
            const NATION* nation = db.nations.get(tour->nation);
            format_message(text, "A<%s - COMMENT - away>", "");
            cell(area, 3, row, text, colour_light_cyan, 0, 0, 2, 12);
            format_message(text, "  Tour Of {}<%s - nation>{}", nation ? nation->short_name_attribute : 0, 100,
                           nation ? nation->short_name : "");
            cell(area, 4, row, text, colour_sky_blue, 0, 0, 2, 1);
        }
        break;
    // Any state not handled above ends here with action 0, so such a day can be neither selected
    // nor deselected.
    default:
        format_message(text, "  Date Unavailable");
        cell(area, 1, row, text, colour_grey, 0, 0, 3, 1);
        break;
    }
    format_message(text, "---");
    cell(area, 5, row, text, colour_light_grey, 0, 0, 1, 12);
}

// Turns a row of the current page into a day counted from today. With 16 rows, page 3 and row 5
// give 2 * 16 + 5 = 37 days ahead. The draw and the click handler both use it, which keeps the day
// shown and the day selected the same.
DATE row_date(int row)
{
    const int page = std::clamp<int>(sm().get_var(var_page), 1, arrangement::last_page);
    // var_rows is 0 from opening until the first draw has measured the table. The minimum of 1
    // keeps the pages apart even then; with 0 every page would begin today.
    const int rows = std::max<int>(1, sm().get_var(var_rows));
    return game_state().today.add_days(static_cast<std::int16_t>((page - 1) * rows + row));
}

// Carries out Next by mode and returns the event result. A failed creation reports an error and
// rebuilds the page, leaving the stored dates and rules as they were.
std::int32_t create_arrangement(CLUB& club, FRIENDLY& friendly, int mode)
{
    const std::vector<DATE> dates = selected_dates();
    // Next is drawn without an action while nothing is selected, but the check has to stay,
    // because front() on an empty vector is undefined.
    if (dates.empty()) return event_result::rebuild;
    if (mode == arrangement::home || mode == arrangement::away) {
        // The request is made with -1 as the opponent, since that club is picked afterwards on the
        // team chooser. The last argument is 1 when this club is to play at home.
        FRIENDLY_REQUEST* request = friendly.request_friendly(club.id, dates.front(), -1, mode == arrangement::home ? 1 : 0);
        if (!request) {
            REPORT_ERROR();
            return event_result::rebuild;
        }
        // Marks the request as still waiting for its opponent. Cancel on this screen clears the
        // same flag again.
        request->choosing = 1;
        const bool national = is_national_team(&club) != 0;
        const NATION* nation = database_tables().nations.get(club.nation);
        // A national side opens the chooser with tab 1 and mode 2, a club with tab 4 and mode 1.
        // Without a nation record the continent is passed as -1.
        open_choose_friendly_teams(national ? 1 : 4, nation ? std::int32_t{nation->continent} : -1, club.nation, national ? 2 : 1);
        return event_result::new_screen;
    }
    if (mode == arrangement::tour) {
        if (!friendly.create_tour(club.id, sm().get_var(var_nation), static_cast<int>(dates.size()), dates)) {
            REPORT_ERROR();
            return event_result::rebuild;
        }
        return event_result::close_popups;
    }
    TOURNAMENT_CONFIG config = stored_config();
    // The rules are settled on the local copy just before the slot is made, so the stored
    // configuration keeps what the user entered.
    if (config.kind == arrange_cup) config.apply_cup_rules();
    // The organiser takes the first place; the other three are -1, to be filled through the
    // invitations sent below.
    const std::int32_t teams[4] = {club.id, -1, -1, -1};
    FRIENDLY_TOURNAMENT* slot =
        friendly.create_tournament_slot(club.id, config.kind, dates.front(), config.points_for_win, config.separator,
                                        config.extra_time, config.decider, config.team_count, teams, config.name.c_str());
    if (!slot) {
        REPORT_ERROR();
        return event_result::rebuild;
    }
    friendly.send_tournament_invitations(slot);
    // The answer is left before the pop-ups close, so the club screen finds both the state and the
    // slot index when it takes over again.
    sm().popup_return_state = arrangement_new_tournament_state;
    sm().popup_result = slot->slot_index;
    return event_result::close_popups;
}

}  // namespace

// Year and day of the year share one decimal number: day 45 of 2001 becomes 2001045. A day never
// exceeds 366, so three digits hold it, and packed values sort in date order.
std::int32_t pack_date(const DATE& date) { return std::int32_t{date.year} * 1000 + date.day; }

// Undoes pack_date: 2001045 % 1000 gives day 45 and 2001045 / 1000 gives 2001.
DATE unpack_date(std::int32_t packed)
{
    return DATE::DATE_from_day_of_year(static_cast<std::int16_t>(packed % 1000), static_cast<std::uint16_t>(packed / 1000));
}

// The action indexes the step table, and anything outside 1..4 counts as no step. The clamp
// shortens a long jump instead of refusing it: ten forward from page 15 gives 25 and so page 20,
// ten back from page 4 gives -6 and so page 1.
int friendly_dates_page_after(int action, int page)
{
    static constexpr int steps[5] = {0, -10, -1, 1, 10};
    const int step = action >= 1 && action <= 4 ? steps[action] : 0;
    return std::clamp(page + step, 1, arrangement::last_page);
}

void select_friendly_date(std::vector<DATE>& selected, int mode, const DATE& date, int tournament_kind)
{
    if (mode == arrangement::tour) {
        if (static_cast<int>(selected.size()) >= arrangement::tour_dates) return;
        // A date already held is ignored, so one day cannot use up two of the ten places.
        if (std::find(selected.begin(), selected.end(), date) != selected.end()) return;
        selected.push_back(date);
        // The order matters to the callers: front() must be the earliest day, whatever order the
        // days were clicked in.
        std::sort(selected.begin(), selected.end());
        return;
    }
    // Outside a tour a new choice replaces the old one. A tournament then adds the days that
    // follow; with get_extra_days at 3, choosing the 10th gives the 10th, 11th and 12th, the
    // chosen day being counted in the total.
    selected.clear();
    selected.push_back(date);
    if (mode == arrangement::tournament)
        for (int k = 1; k < FRIENDLY::get_extra_days(tournament_kind); ++k) selected.push_back(date.add_days(static_cast<std::int16_t>(k)));
}

void deselect_friendly_date(std::vector<DATE>& selected, int mode, const DATE& date)
{
    // A tournament's days form one block, so clicking any of them drops them all rather than
    // leaving a gap.
    if (mode != arrangement::tour) {
        selected.clear();
        return;
    }
    const auto found = std::find(selected.begin(), selected.end(), date);
    if (found == selected.end()) return;
    *found = selected.back();
    selected.pop_back();
    // Filling the hole with the last date breaks the order, so it is restored here: removing 3
    // from {3, 5, 9} leaves {9, 5}, sorted to {5, 9}.
    std::sort(selected.begin(), selected.end());
}

// Returns 1 when the screen opened and 0 otherwise. A tour must name its nation; for the other
// modes it may be null and is kept as -1.
int open_friendly_dates_screen(CLUB* club, int mode, NATION* nation)
{
    if (!club || (mode == arrangement::tour && !nation) ||
        (mode != arrangement::home && mode != arrangement::away && mode != arrangement::tour && mode != arrangement::tournament)) {
        REPORT_ERROR();
        return 0;
    }
    if (!sm().open_screen(draw_friendly_dates_screen, friendly_dates_screen_event, mode == arrangement::tour ? 0 : 1,
                          leave_friendly_dates_screen))
        return 0;
    // The variables belong to the open screen, so they are set only after open_screen has
    // succeeded.
    sm().set_var(var_club, club->id);
    sm().set_var(var_page, 1);
    sm().set_var(var_count, 0);
    sm().set_var(var_mode, mode);
    sm().set_var(var_rows, 0);
    sm().set_var(7, arrangement::last_page);
    sm().set_var(var_nation, nation ? nation->id : -1);
    sm().set_var(var_has_config, mode == arrangement::tournament ? 1 : 0);
    // A tournament asks for its rules before its dates. The flag makes the first draw cover the
    // page and the first event open the configuration pop-up.
    sm().set_var(var_configure_first, mode == arrangement::tournament ? 1 : 0);
    if (mode == arrangement::tournament) store_config(TOURNAMENT_CONFIG{});
    return 1;
}

void draw_friendly_dates_screen()
{
    CLUB* club = database_tables().clubs.get(sm().get_var(var_club));
    FRIENDLY* friendly = get_friendly();
    if (!club || !friendly) {
        REPORT_ERROR();
        return;
    }
    const int mode = sm().get_var(var_mode);
    const TOURNAMENT_CONFIG config = stored_config();
    char title[200], subtitle[100];
    if (mode == arrangement::home) format_message(title, "Arrange Friendly At Home");
    else if (mode == arrangement::away) format_message(title, "Arrange Friendly Away");
    else if (mode == arrangement::tournament) format_message(title, config.kind == arrange_cup ? "Arrange Friendly Cup" : "Arrange Friendly League");
    else {
        const NATION* nation = database_tables().nations.get(sm().get_var(var_nation));
        format_message(title, "Arrange Tour Of {}<%s - nation>{}", nation ? nation->short_name_attribute : 0, 100,
                       nation ? nation->short_name : "");
    }
    format_message(subtitle, mode == arrangement::home || mode == arrangement::away ? "Select Date" : "Select Dates");
    add_arrangement_frame(*club, title, subtitle);
    add_page_controls(785, 85, std::clamp<int>(sm().get_var(var_page), 1, arrangement::last_page), arrangement::last_page, 1, 2, 3, 4);

    int top = 145;
    if (mode == arrangement::tournament) {
        char text[50];
        format_message(text, "Configure");
        sm().add_button(655, 145, 780, 165, box_opaque_raised, static_cast<std::int16_t>(colour_navy), text_centred, 1,
                        static_cast<std::int16_t>(colour_white), text, action_configure, 0);
        top = 170;
    }
    const int rows = visible_rows(519 - top, 3);
    // The row count must be stored before the first row_date below, which reads it to find the
    // page's first day. The Configure button lowers the table from 145 to 170, so a tournament may
    // show fewer rows.
    sm().set_var(var_rows, rows);
    static const std::uint8_t widths[6] = {5, 10, 2, 1, 12, 3};
    const std::int16_t area = add_table_area(top, 535, 6, widths, rows);
    sm().set_var(var_list_area, area);

    const std::vector<DATE> chosen = selected_dates();
    const int kind = arrangement_kind(mode, config);
    // The end is row_date(rows), one row past the last, which is the first day of the next page.
    const DATE first = row_date(0), end = row_date(rows);
    std::vector<COMP_FIXTURE_LINE>& fixtures =
        set_fixture_list(var_list_area + 1, service<COMP_SCREEN_SERVICES>().get_club_fixtures(club->id, first, end, true));
    for (int row = 0; row < rows; ++row) {
        const DATE date = row_date(row);
        const COMP_FIXTURE_LINE* match = nullptr;
        // The search does not stop at a hit, so with two fixtures on one day the later one in the
        // list is shown.
        for (const COMP_FIXTURE_LINE& f : fixtures)
            if (f.date == date) match = &f;
        // A real fixture takes precedence: the day then gets no availability check and no select
        // action.
        if (match) add_club_fixture_row(*club, *match, area, row, 0);
        else add_state_row(*club, *friendly, date, chosen, kind, area, row);
    }

    const char* labels[2] = {mode == arrangement::tour ? "Back" : "Cancel", "Next"};
    const std::int32_t actions[2] = {mode == arrangement::tour ? event_result::back : action_cancel, action_next};
    // Back needs an earlier screen to return to, Next at least one selected date. Cancel is live
    // in every mode that shows it.
    const bool live[2] = {mode != arrangement::tour || !sm().at_first_screen(0), !chosen.empty()};
    add_foot_buttons(2, labels, actions, live, 3, 1);
    if (sm().get_var(var_configure_first)) add_screen_cover(0);
}

std::int32_t friendly_dates_screen_event(std::int16_t object)
{
    CLUB* club = database_tables().clubs.get(sm().get_var(var_club));
    FRIENDLY* friendly = get_friendly();
    const int mode = sm().get_var(var_mode);
    // The configuration pop-up's answer: its copy of the rules.
    if (sm().popup_return_state == configure_answer_state) {
        TOURNAMENT_CONFIG config;
        if (config.decode(sm().popup_path)) store_config(config);
        // The answer is cleared once taken, otherwise the next event would enter this branch again
        // and never reach the clicks below.
        sm().popup_return_state = 0;
        sm().popup_result = 0;
        sm().popup_path.clear();
        // A cup's days differ from a league's: the choice starts again.
        if (selected_dates().size() != static_cast<std::size_t>(FRIENDLY::get_extra_days(config.kind))) store_dates({});
        return event_result::rebuild;
    }
    if (sm().get_var(var_configure_first)) {
        // The flag is cleared before the pop-up opens; if it stayed set, every later event would
        // open the configuration again. The 1 passed below marks a new tournament, while the
        // Configure button passes 0.
        sm().set_var(var_configure_first, 0);
        const TOURNAMENT_CONFIG config = stored_config();
        open_configure_tournament_screen(&config, 1);
        return event_result::new_screen;
    }
    if (!club || !friendly) return event_result::close_popup;
    // A negative object is an event without a clicked object. It reads as action 0, matches
    // nothing below and goes on to friendly_other_event.
    const std::int32_t action = object >= 0 ? sm().get_object_action(object) : 0;
    const std::int32_t parameter = object >= 0 ? sm().get_object_param(object) : 0;
    if (action >= 1 && action <= 4) {
        sm().set_var(var_page, friendly_dates_page_after(action, sm().get_var(var_page)));
        return event_result::rebuild;
    }
    if (action == action_configure) {
        const TOURNAMENT_CONFIG config = stored_config();
        open_configure_tournament_screen(&config, 0);
        return event_result::new_screen;
    }
    // Each click reads the stored dates, changes the copy and writes it back, so the rebuild draws
    // from the new selection.
    if (action == action_select || action == action_deselect) {
        std::vector<DATE> dates = selected_dates();
        const DATE date = row_date(parameter);
        if (action == action_select) select_friendly_date(dates, mode, date, stored_config().kind);
        else deselect_friendly_date(dates, mode, date);
        store_dates(dates);
        return event_result::rebuild;
    }
    if (action == action_cancel) {
        // A single friendly may already have a request from an earlier Next, with the user back
        // from the team chooser. Its choosing flag has to be dropped before the screen closes.
        if (mode == arrangement::home || mode == arrangement::away)
            if (FRIENDLY_REQUEST* request = friendly->find_human_friendly_request()) request->choosing = 0;
        return event_result::close_popup;
    }
    if (action == action_next) return create_arrangement(*club, *friendly, mode);
    return friendly_other_event(object);
}

// Frees the fixture list that the draw attached to variable 19. Both places must name the same
// variable.
void leave_friendly_dates_screen()
{
    // The fixture rows are made again by every draw; the dates and the rules stay with the screen.
    delete_fixture_list(var_list_area + 1);
}
