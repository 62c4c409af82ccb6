// Views 2, 3 and 4 of the competition screen: the played matches of one day (Results), the unplayed ones
// (Fixtures), each with the previous and next day that has any, and the dates of the schedule; and the row
// that shows one match in the two day lists.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/date.h"
#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/comp_screen.h"
#include "code/info/screens/comp_screen_parts.h"
#include "code/services/service_slot.h"

using namespace comp_parts;

namespace {
const COMP_SCREEN_SERVICES& comps() { return service<COMP_SCREEN_SERVICES>(); }
constexpr std::int32_t link_competition = 2000, link_club = 2005, link_follow = 2002, link_match_stats = 2003;

// The variables of one day list: results from 8, fixtures from 17.
struct DAY_VIEW {
    // The members below return variable numbers, not values: nine consecutive screen variables
    // counted from base. For results these are 8 (day) to 16 (area), for fixtures 17 to 25, so a
    // tenth variable added to the results block would run into the fixtures block.
    int base;
    // Selects the kind of match and also the search direction: callers pass !played as forward, so
    // results are searched backwards in time and fixtures forwards.
    bool played;
    std::int32_t previous_action, next_action, round_action, place_action;
    const char* none_text;
    int day() const { return base; }
    // The year doubles as the state of the view: 0 means no day has been chosen yet, 1 means no
    // match of this kind was found, and anything else is the year of the shown day.
    int year() const { return base + 1; }
    int previous_day() const { return base + 2; }
    // The neighbour years use the same code: 0 means not searched yet, 1 means searched without
    // success. The day variable beside them has a meaning only when the year is 2 or more.
    int previous_year() const { return base + 3; }
    int next_day() const { return base + 4; }
    int next_year() const { return base + 5; }
    int list() const { return base + 6; }
    int row() const { return base + 7; }
    int area() const { return base + 8; }
};

constexpr DAY_VIEW results_view{comp_var::results_day, true, comp_action::results_previous, comp_action::results_next,
                                comp_action::results_round, comp_action::results_place, "No matches have been played."};
constexpr DAY_VIEW fixtures_view{comp_var::fixtures_day, false, comp_action::fixtures_previous, comp_action::fixtures_next,
                                 comp_action::fixtures_round, comp_action::fixtures_place, "No fixtures have been scheduled."};

// The first day with a match of the kind, searching from the date (its evening backwards, its morning forwards).
std::vector<COMP_FIXTURE_LINE> match_day(const DATE& from, bool forward, bool played)
{
    return comps().find_match_day(sm().get_var(comp_var::comp), from, forward, played);
}

// Looks for the previous or next day once per shown day: year 1 when there is none.
void find_neighbour(const DAY_VIEW& v, const DATE& shown, bool forward)
{
    const int day_var = forward ? v.next_day() : v.previous_day(), year_var = forward ? v.next_year() : v.previous_year();
    // Any value but 0 is an answer already found, so redrawing the screen does not repeat the
    // search. Whoever changes the shown day must set this year back to 0.
    if (sm().get_var(year_var) != 0) return;
    // The search starts one day beyond the shown day, because starting on it would find the shown
    // day again.
    const std::vector<COMP_FIXTURE_LINE> found = match_day(forward ? shown.add_days(1) : shown.subtract_days(1), forward, v.played);
    if (found.empty()) {
        sm().set_var(year_var, 1);
        return;
    }
    // Only the date is kept from the matches found. If the user moves to that day, add_day_view
    // fetches the list again.
    sm().set_var(day_var, found.front().date.day);
    sm().set_var(year_var, found.front().date.year);
}

// Settles which day to show, fetches its matches if they are not stored yet, looks up both
// neighbours, then draws arrows, date and table. The list and the day stay in screen variables, so
// a redraw reuses them until day_view_event or schedule_view_event deletes the list.
void add_day_view(const DAY_VIEW& v, int y, int bottom)
{
    std::vector<COMP_FIXTURE_LINE>* list = fixture_list(v.list());
    if (!list && sm().get_var(v.year()) != 1) {
        // On the first visit the search starts from today. After a move to another day the year is
        // already set, and that day is used instead.
        if (sm().get_var(v.year()) == 0) {
            sm().set_var(v.day(), game_state().today.day);
            sm().set_var(v.year(), game_state().today.year);
        }
        const DATE from = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(sm().get_var(v.day())),
                                                      static_cast<std::uint16_t>(sm().get_var(v.year())));
        // The search may end on another day than the one it started from: if today is day 100 and
        // the last played matches were on day 97, the results list holds day 97. The day and year
        // are therefore written back from the first match below.
        list = &set_fixture_list(v.list(), match_day(from, !v.played, v.played));
        if (list->empty()) {
            // Year 1 stops the search from being made again at each redraw and selects the message
            // below.
            sm().set_var(v.year(), 1);
        } else {
            sm().set_var(v.day(), list->front().date.day);
            sm().set_var(v.year(), list->front().date.year);
        }
    }
    char text[300];
    if (sm().get_var(v.year()) == 1 || !list) {
        format_message(text, v.none_text);
        text_box(y, bottom, text);
        return;
    }
    const DATE shown = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(sm().get_var(v.day())),
                                                   static_cast<std::uint16_t>(sm().get_var(v.year())));
    find_neighbour(v, shown, false);
    find_neighbour(v, shown, true);

    char word[50], back[100], forward[100];
    format_message(word, "Date");
    std::snprintf(back, sizeof back, "<< %s", word);
    std::snprintf(forward, sizeof forward, "%s >>", word);
    const char* const texts[2] = {back, forward};
    // Years 0 and 1 are states, not dates, so an arrow is live only from 2 upwards.
    const bool live[2] = {sm().get_var(v.previous_year()) >= 2, sm().get_var(v.next_year()) >= 2};
    const std::int32_t actions[2] = {v.previous_action, v.next_action};
    add_arrow_strip(110, y, 360, texts, live, actions);
    if (shown.year == game_state().today.year) shown.format_weekday_day_month(text, sizeof text, 255);
    else shown.format_long(text, sizeof text, 255);
    sm().add_text(110, y + 25, 780, y + 60, 0, 0, 12, 3, static_cast<std::int16_t>(colour_yellow), text);

    static const std::uint8_t widths[9] = {3, 2, 18, 1, 4, 1, 18, 2, 3};
    // The table starts 65 below y, clear of the arrows and of the date line that ends at y + 60. A
    // further 16 is taken off the height before the visible rows are worked out.
    const std::int16_t area = add_table_area(y + 65, bottom, 9, widths, visible_rows(bottom - y - 65 - 16, 3));
    int row = 0;
    const COMP_FIXTURE_LINE* previous = nullptr;
    for (const COMP_FIXTURE_LINE& f : *list) {
        // A match with both codes 0 has no stage or round to name and is listed without a heading.
        const bool named = f.stage_code != 0 || f.round_code != 0;
        // Each match is compared only with the one just before it, so matches of one round share a
        // heading only while they stand together in the list.
        if (named && (!previous || previous->stage_code != f.stage_code || previous->round_code != f.round_code)) {
            // Leaves an empty row above each heading except one at the very top. With a heading
            // first, the text takes row 0, the underline row 1 and the first match row 2.
            if (previous) ++row;
            comps().stage_round_name(f.stage_code, f.round_code, text, sizeof text);
            const bool reached = comps().round_reached(f.comp_id, f.stage_index, f.round_key);
            OBJECT_REQUEST heading_text;
            // A round that has been reached becomes an object with an action; one that has not is
            // plain text with action and parameter 0.
            heading_text.type = reached ? 2 : 1;
            heading_text.x1 = 115;
            heading_text.x2 = std::min(753, 115 + font_text_width(3, text));
            heading_text.row = row;
            heading_text.area = area;
            heading_text.font = 3;
            heading_text.text_format = 1;
            heading_text.text_colour = static_cast<std::int16_t>(colour_orange);
            heading_text.text = text;
            heading_text.action = reached ? v.round_action : 0;
            // Packs stage and round into one number: stage index 0 with round key 5 gives 1005.
            // show_stage_round takes it apart again, which works only while the round key stays
            // between 0 and 999.
            heading_text.parameter = reached ? (f.stage_index + 1) * 1000 + f.round_key : 0;
            sm().add_object(heading_text);
            ++row;
            OBJECT_REQUEST underline;
            underline.type = 1;
            underline.x1 = 115;
            // Reuses the heading's right edge, so the line is as long as the text, including when
            // the text was cut off at 753.
            underline.x2 = heading_text.x2;
            underline.row = row++;
            underline.area = area;
            underline.box_flags = 0xC400;
            underline.fill_colour = static_cast<std::int16_t>(colour_orange);
            underline.text = "";
            sm().add_object(underline);
        }
        // The row is passed by reference and moves on by one, or by two when a venue line is
        // added.
        add_fixture_row(&f, area, row, v.place_action);
        previous = &f;
    }
    // Puts the list back at the scroll position saved by the last event. The area number is stored
    // next because day_view_event needs it to read that position.
    sm().set_area_top_row(area, sm().get_var(v.row()));
    sm().set_var(v.area(), area);
}

// A round heading or schedule round: view 1 at (stage + 1) x 1000 + round.
std::int32_t show_stage_round(std::int32_t parameter) { return choose_stage_round(parameter / 1000 - 1, parameter % 1000); }

std::int32_t day_view_event(const DAY_VIEW& v, std::int16_t object)
{
    if (object == -1) return 0;
    // The scroll position is saved before the action is looked at, so that a rebuild for whatever
    // reason returns to the same row. Moving to another day overwrites it with 0 below.
    sm().set_var(v.row(), sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(v.area()))));
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    if (action == v.previous_action || action == v.next_action) {
        const bool back = action == v.previous_action;
        // The shown day becomes the neighbour on the far side; the neighbour taken becomes the shown day.
        const int far_day = back ? v.next_day() : v.previous_day(), far_year = back ? v.next_year() : v.previous_year();
        const int near_day = back ? v.previous_day() : v.next_day(), near_year = back ? v.previous_year() : v.next_year();
        // The order matters: the shown day must be copied to the far side before it is
        // overwritten. With days 113, 120 and 127 as previous, shown and next, going back gives
        // next 120 and shown 113, and the previous day is left open.
        sm().set_var(far_day, sm().get_var(v.day()));
        sm().set_var(far_year, sm().get_var(v.year()));
        sm().set_var(v.day(), sm().get_var(near_day));
        sm().set_var(v.year(), sm().get_var(near_year));
        // Year 0 makes find_neighbour search again on the side moved towards. The far side needs
        // no search, since the day just left is its neighbour.
        sm().set_var(near_day, 0);
        sm().set_var(near_year, 0);
        // Without this add_day_view would find the old list and draw it under the new date.
        delete_fixture_list(v.list());
        sm().set_var(v.row(), 0);
        return event_result::rebuild;
    }
    if (action == v.round_action) return show_stage_round(parameter);
    if (action == v.place_action) {
        const std::vector<COMP_FIXTURE_LINE>* list = fixture_list(v.list());
        // The parameter is an index into the stored list, so it is checked against the list as it
        // is now before use.
        if (!list || parameter < 0 || parameter >= static_cast<std::int32_t>(list->size())) return 0;
        return open_league_progress_for_fixture((*list)[static_cast<std::size_t>(parameter)]) ? event_result::new_screen : 0;
    }
    return 0;
}

// The place, division or nation column of one side.
void side_column(const COMP_VIEW_FACTS& facts, const COMP_FIXTURE_LINE& f, std::int16_t area, int column, int row,
                 bool home, std::int32_t place_action, std::int32_t parameter)
{
    const std::int32_t team = home ? f.home : f.away;
    // A place of -1 means there is none to show, and for these two kinds of competition the table
    // is not asked at all.
    const int place = facts.american_league || facts.reserve ? -1 : comps().team_place(f.comp_id, f.stage_index, team);
    if (place >= 0) {
        // Places count from 0, so place 0 is written as the ordinal of 1.
        cell(area, column, row, get_ordinal_text(static_cast<std::uint32_t>(place + 1), 3), colour_light_grey, place_action,
             parameter, 2);
        return;
    }
    COMP_STAGE_FACTS stage;
    if (!facts.american_league && !facts.reserve && comps().get_stage_facts(f.comp_id, f.stage_index, stage) && stage.kind == 2)
        return;  // a league stage without the side
    const DATABASE_TABLES& db = database_tables();
    const CLUB* club = db.clubs.get(team);
    const CLUB* other = db.clubs.get(home ? f.away : f.home);
    if (!club) return;
    if (facts.friendly) {
        // Two clubs of the same nation get mode 1 of division_cell. Mode 2 is used when the
        // nations differ or the other club is not found.
        if (other && std::int32_t{club->nation} == std::int32_t{other->nation}) division_cell(area, column, row, team, 1);
        else division_cell(area, column, row, team, 2);
        return;
    }
    if (facts.team_scope == 1 && (home ? f.home_side : f.away_side) != 0) division_cell(area, column, row, team, 1);
    else if (facts.team_scope == 2) division_cell(area, column, row, team, 2);
}

// Turns an outcome code into the mark outside the team name. A negative code is shown as its
// positive number, so -3 gives "3", written into the caller's buffer; the result must not be used
// after that buffer is gone. Codes without an outer mark return null and no cell is added.
const char* outer_mark(int mark, char* text, int length)
{
    if (mark == 1) return "w";
    if (mark == 2) return "ww";
    if (mark < 0) {
        std::snprintf(text, static_cast<std::size_t>(length), "%d", -mark);
        return text;
    }
    return nullptr;
}

// Covers codes that outer_mark ignores, so one outcome never produces both an outer and an inner
// mark.
const char* inner_mark(int mark)
{
    switch (mark) {
    case 3: return "e";
    case 4: return "p";
    case 5: return "s";
    case 6: return "a";
    case 8: return "w";
    default: return nullptr;
    }
}

}  // namespace

// Columns 1 and 7 lie outside the team names in 2 and 6, while the inner marks use 3 and 5, on
// either side of the score in 4.
void add_outer_marks(const COMP_FIXTURE_LINE& f, std::int16_t area, int row)
{
    char text[20];
    if (const char* mark = outer_mark(f.home_outcome, text, sizeof text)) cell(area, 1, row, mark, colour_light_grey, 0, 0, 2);
    if (const char* mark = outer_mark(f.away_outcome, text, sizeof text)) cell(area, 7, row, mark, colour_light_grey, 0, 0, 2);
}

void add_inner_marks(const COMP_FIXTURE_LINE& f, std::int16_t area, int row)
{
    if (const char* mark = inner_mark(f.home_outcome)) cell(area, 3, row, mark, colour_light_grey, 0, 0, 2);
    if (const char* mark = inner_mark(f.away_outcome)) cell(area, 5, row, mark, colour_light_grey, 0, 0, 2);
}

// Fills both halves of the score column from home_goals: -2 is postponed, -3 abandoned, 0 or more
// a score, and any other negative value leaves both texts empty. The length applies to each buffer
// separately.
void fixture_score_texts(const COMP_FIXTURE_LINE& f, char* left, char* right, int length)
{
    const std::size_t n = static_cast<std::size_t>(length);
    if (f.home_goals == -2) {
        format_message(left, n, "P    <%s - COMMENT - postponed>", "");
        format_message(right, n, "    P<%s - COMMENT - postponed>", "");
    } else if (f.home_goals == -3) {
        format_message(left, n, "A    <%s - COMMENT - abandoned>", "");
        format_message(right, n, "    A<%s - COMMENT - abandoned>", "");
    } else if (f.home_goals >= 0) {
        // The extra-time figures replace the normal ones instead of being added, and the home
        // value decides for both sides: goals 1-1 with extra 2-1 are shown as 2 and 1.
        const bool extra = f.home_extra >= 0;
        std::snprintf(left, n, "%d    ", extra ? f.home_extra : f.home_goals);
        std::snprintf(right, n, "    %d", extra ? f.away_extra : f.away_goals);
    } else {
        left[0] = right[0] = 0;
    }
}

// Draws one match across nine columns, with a venue line under it when there is one, and leaves
// row at the next free row. For a null fixture or an unknown competition it reports an error,
// returns 0 and leaves row unchanged.
int add_fixture_row(const COMP_FIXTURE_LINE* fixture, std::int16_t area, int& row, std::int32_t place_action)
{
    COMP_VIEW_FACTS facts;
    if (!fixture || !comps().get_comp_facts(fixture->comp_id, facts)) {
        REPORT_ERROR();
        return 0;
    }
    const COMP_FIXTURE_LINE& f = *fixture;
    // The row's parameter is the fixture's place in the day list the row belongs to.
    std::int32_t index = 0;
    // The index is found by address, so the fixture must be an element of a stored list and not a
    // copy: the third element gives 2. A fixture outside both lists keeps index 0.
    for (int base : {comp_var::results_list, comp_var::fixtures_list})
        if (const std::vector<COMP_FIXTURE_LINE>* list = fixture_list(base); list && !list->empty() &&
                                                                             &f >= list->data() && &f < list->data() + list->size())
            index = static_cast<std::int32_t>(&f - list->data());
    side_column(facts, f, area, 0, row, true, place_action, index);
    side_column(facts, f, area, 8, row, false, place_action, index);
    team_cell(area, 2, row, f.home, f.home_side != 0);
    team_cell(area, 6, row, f.away, f.away_side != 0);
    char text[60], left[60], right[60];
    // Penalties take over the two outer columns, so the outer marks are drawn only when there are
    // none. The home value decides for both sides.
    if (f.home_penalties >= 0) {
        std::snprintf(text, sizeof text, "%d", f.home_penalties);
        cell(area, 1, row, text, colour_light_grey, 0, 0, 2);
        std::snprintf(text, sizeof text, "%d", f.away_penalties);
        cell(area, 7, row, text, colour_light_grey, 0, 0, 2);
    } else {
        add_outer_marks(f, area, row);
    }
    if (f.home_goals == -1) {
        // An unplayed match shows "v" instead of a score, linked only when it has a valid fixture
        // number.
        cell(area, 4, row, "v", colour_yellow, f.fixture_id >= 0 ? link_follow : 0, f.fixture_id, 3, text_centred);
    } else {
        add_inner_marks(f, area, row);
        fixture_score_texts(f, left, right, sizeof left);
        // A statistics slot is linked only while it still holds this match (a slot is reused for later
        // matches), for an abandoned match as for a played one.
        const bool linked = f.stats_kept && f.home_goals != -2;
        // At most one of the three texts carries the link: the colon for a played match, the left
        // text for an abandoned one. A postponed match has none.
        const bool colon_link = linked && f.home_goals >= 0;
        const bool left_link = linked && f.home_goals == -3;
        // The three texts are centred in the narrow column: the padding of the goals ("%d    ", "    %d") sets
        // them left and right of the colon whatever the column's width.
        cell(area, 4, row, left, colour_yellow, left_link ? link_match_stats : 0, f.stats_slot, 3, text_centred);
        cell(area, 4, row, ":", colour_yellow, colon_link ? link_match_stats : 0, f.stats_slot, 3, text_centred);
        cell(area, 4, row, right, colour_yellow, 0, 0, 3, text_centred);
    }
    ++row;
    const DATABASE_TABLES& db = database_tables();
    // The venue needs both the flag and a known stadium. If the city is unknown, the stadium's
    // name stands alone.
    if (const STADIUM* stadium = f.venue_flag ? db.stadiums.get(f.stadium) : nullptr) {
        char venue[300];
        if (const CITY* city = db.cities.get(stadium->city))
            format_message(venue, "{}<%s - stadium>{}, {}<%s - city>{}", stadium->name_attribute, 100, city->name_attribute,
                           100, stadium->name, city->name);
        else
            std::snprintf(venue, sizeof venue, "%s", stadium->name);
        OBJECT_REQUEST line;
        line.type = 1;
        line.x1 = 180;
        line.x2 = std::min(778, 180 + font_text_width(2, venue));
        line.row = row++;
        line.area = area;
        line.font = 2;
        line.text_format = 1;
        line.text_colour = static_cast<std::int16_t>(colour_light_cyan);
        line.text = venue;
        sm().add_object(line);
    }
    return 1;
}

void add_results_view(int top, int bottom) { add_day_view(results_view, top, bottom); }
std::int32_t results_view_event(std::int16_t object) { return day_view_event(results_view, object); }
void add_comp_fixtures_view(int top, int bottom) { add_day_view(fixtures_view, top, bottom); }
std::int32_t comp_fixtures_view_event(std::int16_t object) { return day_view_event(fixtures_view, object); }

void add_comp_schedule_view(int top, int bottom)
{
    const std::int32_t comp_id = sm().get_var(comp_var::comp);
    COMP_VIEW_FACTS facts;
    char text[300];
    if (!comps().get_comp_facts(comp_id, facts)) {
        REPORT_ERROR();
        return;
    }
    if (!facts.scheduled) {
        format_message(text, "The competition has not been scheduled yet.");
        text_box(top, bottom, text);
        return;
    }
    // The schedule is fetched on the first draw and then kept in a screen variable, which owns it.
    // Later draws and schedule_view_event use the same vector, so the indexes put in the date
    // cells stay valid.
    auto* dates = static_cast<std::vector<COMP_SCHEDULE_LINE>*>(sm().get_var_pointer(comp_var::schedule));
    if (!dates) {
        dates = sm().set_var_owned(comp_var::schedule,
                                   std::make_unique<std::vector<COMP_SCHEDULE_LINE>>(comps().get_schedule(comp_id)));
        sm().set_var(comp_var::schedule_count, static_cast<std::int32_t>(dates->size()));
    }
    static const std::uint8_t widths[2] = {1, 4};
    const int rows = visible_rows(bottom - top - 16, 3);
    const std::int16_t area = add_table_area(top, bottom, 2, widths, rows);
    const CLUB_COMP* record = database_tables().comps.get(comp_id);
    int row = 0;
    const COMP_SCHEDULE_LINE* last = nullptr;
    COMP_SCHEDULE_LINE shown_entry;
    for (std::size_t k = 0; k < dates->size(); ++k) {
        // Works on a copy, because the stage code may be changed for display and the stored
        // schedule must keep its own.
        COMP_SCHEDULE_LINE entry = (*dates)[k];
        // Stages of one family get a common code here, so their rounds on the same date count as
        // duplicates in the next test and appear as one row.
        if (const int family = comps().round_group_code(entry.stage_code); family != -1) entry.stage_code = static_cast<std::int16_t>(family);
        // Compares with the last row shown, so duplicates are merged only when they follow each
        // other in the schedule.
        if (last && last->date == entry.date && last->stage_code == entry.stage_code && last->round_code == entry.round_code) continue;
        shown_entry = entry;
        // Points to the copy outside the loop, since entry itself ends with each pass.
        last = &shown_entry;
        char name[300];
        // The name comes from the stage and round if either code is set, then from a game number
        // counted from 1 (round 0 is game 1), and otherwise from the competition's own name.
        if (entry.stage_code != 0 || entry.round_code != 0) comps().stage_round_name(entry.stage_code, entry.round_code, name, sizeof name);
        else if (facts.club_league) format_message(name, "Game <%d - game number>", entry.round + 1);
        else std::snprintf(name, sizeof name, "%s", record ? record->name : "");
        entry.date.format_short_text(text, sizeof text, 255);
        // The parameter is the index in the full schedule, not the row: if entry 1 was skipped as
        // a duplicate, entry 2 stands in row 1 but still passes 2.
        cell(area, 0, row, text, colour_light_grey, comp_action::schedule_date, static_cast<std::int32_t>(k));
        std::snprintf(text, sizeof text, "  %s", name);
        if (comps().round_reached(comp_id, entry.stage, entry.round))
            cell(area, 1, row, text, colour_yellow, comp_action::schedule_round,
                 (comps().family_first_stage(comp_id, entry.stage) + 1) * 1000 + entry.round);
        else
            cell(area, 1, row, text, colour_grey);
        ++row;
    }
    // Fills a short schedule up to the visible height with empty cells; a schedule with more rows
    // than that skips this.
    for (; row < rows; ++row) cell(area, 0, row, "", colour_light_grey);
    sm().set_area_top_row(area, sm().get_var(comp_var::schedule_row));
    sm().set_var(comp_var::schedule_area, area);
}

// A click on a round opens it in view 1. A click on a date opens the results or fixtures view on
// that day, by setting up that view's variables before the rebuild.
std::int32_t schedule_view_event(std::int16_t object)
{
    if (object == -1) return 0;
    sm().set_var(comp_var::schedule_row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(comp_var::schedule_area))));
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    if (action == comp_action::schedule_round) return show_stage_round(parameter);
    if (action != comp_action::schedule_date) return 0;
    const auto* dates = static_cast<const std::vector<COMP_SCHEDULE_LINE>*>(sm().get_var_pointer(comp_var::schedule));
    if (!dates || parameter < 0 || parameter >= static_cast<std::int32_t>(dates->size())) return 0;
    const DATE date = (*dates)[static_cast<std::size_t>(parameter)].date;
    // Results are tried first, so a date with both played and unplayed matches opens the results.
    for (const DAY_VIEW* v : {&results_view, &fixtures_view}) {
        const std::vector<COMP_FIXTURE_LINE> found = match_day(date, !v->played, v->played);
        // The search returns the nearest day with a match, which may lie before or after the date
        // clicked, so only an exact hit is accepted.
        if (found.empty() || !(found.front().date == date)) continue;
        sm().set_var(comp_var::view, v->played ? 2 : 3);
        sm().set_var(v->day(), date.day);
        sm().set_var(v->year(), date.year);
        // The neighbours belonged to the day shown before, so both are marked as not searched. The
        // old list is deleted for the same reason, and add_day_view then loads the chosen date.
        sm().set_var(v->previous_year(), 0);
        sm().set_var(v->next_year(), 0);
        delete_fixture_list(v->list());
        sm().set_var(v->row(), 0);
        return event_result::rebuild;
    }
    return 0;
}
