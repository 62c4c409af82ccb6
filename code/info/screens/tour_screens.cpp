// The two pop-ups of a club's tour of another nation: the nations it may tour (by the club's reputation) and,
// once the tour exists, the clubs of the toured nation, from whose pages the club actions invite them.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/display/colours.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/comp/friendly.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/comp_screen_parts.h"
#include "code/info/screens/friendly_screen_parts.h"
#include "code/info/screens/friendly_screens.h"

using namespace comp_parts;

namespace {

// Indexes of the screen's variables. var_selected holds the nation's id plus one, so its starting
// value 0 means that no nation is chosen and id 0 can still be told apart.
constexpr int var_club = 0, var_selected = 1, var_row = 2, var_area = 3, var_available_only = 4;
constexpr std::int32_t action_filter = 1, action_nation = 2, action_cancel = 3, action_next = 4;
constexpr std::int32_t link_club = 2005, link_competition = 2000;

// The clubs pop-up numbers its own variables from 0 again; these indexes must not be mixed with
// those of the nation pop-up.
constexpr int tour_var_organiser = 0, tour_var_first = 1, tour_var_row = 2, tour_var_area = 3;

void sort_by_short_name(std::vector<const NATION*>& nations)
{
    std::sort(nations.begin(), nations.end(), [](const NATION* a, const NATION* b) {
        return compare_localised_text(a->short_name, b->short_name, 1) < 0;
    });
}

// A tour has no id of its own here: the organiser and the packed date of its first entry identify
// it. The screen keeps those two values and searches again on each draw and event, so it holds no
// pointer to a tour that may have gone.
FRIENDLY_TOUR* find_tour(std::int32_t organiser, std::int32_t first)
{
    FRIENDLY* friendly = get_friendly();
    if (!friendly) return nullptr;
    // entry_count is tested before entries[0] is read, so a tour without entries never matches.
    for (FRIENDLY_TOUR& tour : friendly->tours)
        if (tour.organiser == organiser && tour.entry_count > 0 && pack_date(tour.entries[0].date) == first) return &tour;
    return nullptr;
}

}  // namespace

// The test for being listed at all, whatever the club's reputation: the nation has a continent, is
// not the club's own, ranks 2 or lower in number and has a weight other than zero.
// tour_nation_available builds on it.
bool tour_nation_offered(const CLUB& club, const NATION& nation)
{
    return std::int32_t{nation.continent} >= 0 && nation.id != std::int32_t{club.nation} && nation.tour_rank <= 2 &&
           nation.tour_weight != 0;
}

bool tour_nation_available(const CLUB& club, const NATION& nation)
{
    const NATION* home = database_tables().nations.get(club.nation);
    if (!home || !tour_nation_offered(club, nation)) return false;
    // The band sets how far the club may go: 5 reaches any offered nation, 4 any region of the
    // home continent, and lower bands stay within the home region and continent.
    const int reach = FRIENDLY::get_reputation_band(&club);
    const bool region = reach >= 4 || nation.region == home->region;
    const bool continent = reach == 5 || std::int32_t{nation.continent} == std::int32_t{home->continent};
    return region && continent;
}

int open_tour_nation_screen(CLUB* club)
{
    if (!club) {
        REPORT_ERROR();
        return 0;
    }
    // The variables are written after the screen has opened; a failed opening returns 0 with none
    // of them touched.
    if (!sm().open_screen(draw_tour_nation_screen, tour_nation_screen_event, 1)) return 0;
    sm().set_var(var_club, club->id);
    sm().set_var(var_selected, 0);
    sm().set_var(var_row, 0);
    sm().set_var(var_area, 0);
    // The list starts with the nations within the club's reach; the Filter menu can add the
    // others.
    sm().set_var(var_available_only, 1);
    return 1;
}

void draw_tour_nation_screen()
{
    const DATABASE_TABLES& db = database_tables();
    const CLUB* club = db.clubs.get(sm().get_var(var_club));
    if (!club) {
        REPORT_ERROR();
        return;
    }
    char title[100], subtitle[100], text[200];
    format_message(title, "Arrange Friendly Tour");
    format_message(subtitle, "Select Nation");
    add_arrangement_frame(*club, title, subtitle);

    const bool available_only = sm().get_var(var_available_only) != 0;
    format_message(text, "Filter");
    const std::int16_t filter = sm().add_button(655, 145, 780, 165, box_opaque_raised, ink(colour_navy), text_centred, 1,
                                                ink(colour_white), text, 0, 0);
    const std::int16_t menu = sm().add_popup_menu(filter);
    format_message(text, " Available Only");
    // The item in force gets -1 and no action, and the other carries action_filter. One toggling
    // action therefore serves both items, since the one in force cannot send it.
    sm().add_checked_menu_item(menu, text, available_only ? 0 : action_filter, available_only ? -1 : 0);
    format_message(text, " All Nations");
    sm().add_checked_menu_item(menu, text, available_only ? action_filter : 0, available_only ? 0 : -1);

    std::vector<const NATION*> nations;
    for (std::int32_t k = 0; k < db.nations.size(); ++k) {
        const NATION* nation = db.nations.get(k);
        // Being offered and being available are tested apart, so that "All Nations" can still list
        // the nations beyond the club's reach.
        if (!nation || !tour_nation_offered(*club, *nation)) continue;
        if (available_only && !tour_nation_available(*club, *nation)) continue;
        nations.push_back(nation);
    }
    sort_by_short_name(nations);
    static const std::uint8_t widths[4] = {6, 1, 6, 1};
    // Two nations share a row, rounded up: 25 nations need 13 rows. A short list still gets at
    // least the visible number of rows.
    const int rows = std::max(visible_rows(349, 3), static_cast<int>((nations.size() + 1) / 2));
    AREA_REQUEST list;
    list.x1 = 110, list.y1 = 170, list.x2 = 780, list.y2 = 535;
    list.columns = 4;
    list.column_weights = widths;
    // The row count is held in 8 bits, so it is capped at 255; 256 would wrap to 0.
    list.rows = static_cast<std::uint8_t>(std::min(rows, 255));
    list.flags = 0x1;
    const std::int16_t area = sm().add_area(list);
    // Taking off the one added in storage gives -1 when nothing is chosen, which also keeps "Next"
    // dead below.
    const std::int32_t selected = sm().get_var(var_selected) - 1;
    for (std::size_t k = 0; k < nations.size(); ++k) {
        const NATION& nation = *nations[k];
        // Nations fill the rows from left to right, each taking a name cell and a continent cell:
        // k = 5 goes to row 2, columns 2 and 3.
        const int row = static_cast<int>(k / 2), column = static_cast<int>(k % 2) * 2;
        std::snprintf(text, sizeof text, "  %s", nation.short_name);
        if (tour_nation_available(*club, nation))
            cell(area, column, row, text, nation.id == selected ? colour_yellow : colour_white, action_nation, nation.id, 3, 1);
        else
            cell(area, column, row, text, colour_grey, 0, 0, 3, 1);
        const CONTINENT* continent = db.continents.get(nation.continent);
        if (continent) cell(area, column + 1, row, continent->abbreviation, colour_light_cyan, 0, 0, 2, 12);
    }
    // Puts back the scroll position that the event handler saved, as a rebuild makes a new list
    // area. The new area's index is stored next for the handler to read.
    sm().set_area_top_row(area, sm().get_var(var_row));
    sm().set_var(var_area, area);

    const char* labels[2] = {"Cancel", "Next"};
    const std::int32_t actions[2] = {action_cancel, action_next};
    const bool live[2] = {true, selected >= 0};
    add_foot_buttons(2, labels, actions, live, 3, 1);
}

std::int32_t tour_nation_screen_event(std::int16_t object)
{
    // Saved before the action is handled, because most of the branches below rebuild the screen
    // and the list would otherwise jump back to its old position.
    if (object >= 0) sm().set_var(var_row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(var_area))));
    const std::int32_t action = friendly_object_action(object);
    if (action == action_filter) {
        // Only the filter changes; a nation already chosen stays chosen, even when the new list
        // does not show it.
        sm().set_var(var_available_only, sm().get_var(var_available_only) ? 0 : 1);
        return event_result::rebuild;
    }
    if (action == action_nation) {
        sm().set_var(var_selected, sm().get_object_param(object) + 1);
        return event_result::rebuild;
    }
    if (action == action_cancel) return event_result::close_popup;
    if (action == action_next) {
        CLUB* club = database_tables().clubs.get(sm().get_var(var_club));
        NATION* nation = database_tables().nations.get(sm().get_var(var_selected) - 1);
        // "Next" needs a nation; without one the pop-up is simply drawn again.
        if (!nation) return event_result::rebuild;
        // The move to the dates screen is reported only if that screen did open; otherwise this
        // one is rebuilt.
        return open_friendly_dates_screen(club, arrangement::tour, nation) ? event_result::new_screen : event_result::rebuild;
    }
    return friendly_other_event(object);
}

int open_tour_clubs_screen(std::int32_t organiser, const DATE& first_date)
{
    // The tour must already exist, since the screen finds it again by the same organiser and date.
    FRIENDLY_TOUR* tour = find_tour(organiser, pack_date(first_date));
    if (!tour) {
        REPORT_ERROR();
        return 0;
    }
    if (!sm().open_screen(draw_tour_clubs_screen, tour_clubs_screen_event, 1)) return 0;
    // Marks the tour as choosing its clubs, once the screen is known to be open. Cancel clears the
    // mark; going on to another page from here leaves it set.
    tour->choosing = 1;
    sm().set_var(tour_var_organiser, organiser);
    sm().set_var(tour_var_first, pack_date(first_date));
    sm().set_var(tour_var_row, 0);
    sm().set_var(tour_var_area, 0);
    return 1;
}

void draw_tour_clubs_screen()
{
    const DATABASE_TABLES& db = database_tables();
    const FRIENDLY_TOUR* tour = find_tour(sm().get_var(tour_var_organiser), sm().get_var(tour_var_first));
    const CLUB* club = tour ? db.clubs.get(tour->organiser) : nullptr;
    const NATION* nation = tour ? db.nations.get(tour->nation) : nullptr;
    if (!club || !nation) {
        add_screen_cover(0);  // the tour is gone: any click closes the pop-up
        return;
    }
    char title[200], subtitle[100], text[200];
    format_message(title, "Arrange Tour Of {}<%s - nation>{}", nation->short_name_attribute, 100, nation->short_name);
    format_message(subtitle, "Select Club");
    add_arrangement_frame(*club, title, subtitle);
    const char* labels[2] = {"Cancel", "Next"};
    const std::int32_t actions[2] = {1, event_result::forward};
    // "Next" goes forward through the screens already visited, so it is live only when there is a
    // later one.
    const bool live[2] = {true, !sm().at_last_screen()};
    add_foot_buttons(2, labels, actions, live, 3, 1);

    std::vector<const CLUB*> clubs;
    for (std::int32_t k = 0; k < db.clubs.size(); ++k) {
        const CLUB* other = db.clubs.get(k);
        // National teams are left out, because they are also records in the club table and may
        // carry the same nation.
        if (other && std::int32_t{other->nation} == nation->id && !is_national_team(other)) clubs.push_back(other);
    }
    std::sort(clubs.begin(), clubs.end(), [](const CLUB* a, const CLUB* b) { return compare_localised_text(a->short_name, b->short_name, 1) < 0; });
    static const std::uint8_t widths[6] = {5, 1, 1, 5, 1, 1};
    const int rows = std::max(visible_rows(374, 3), static_cast<int>((clubs.size() + 1) / 2));
    AREA_REQUEST list;
    list.x1 = 110, list.y1 = 145, list.x2 = 780, list.y2 = 535;
    list.columns = 6;
    list.column_weights = widths;
    list.rows = static_cast<std::uint8_t>(std::min(rows, 255));
    list.flags = 0x1;
    const std::int16_t area = sm().add_area(list);
    // Looked up once before the loop, as every listed club has the same nation. Without a national
    // team the abbreviation is shown with no link.
    const CLUB* national = get_national_team(nation);
    // Stops at the last row the area can have: 255 rows of two hold 510 clubs, and k = 510 would
    // fall on row 255.
    for (std::size_t k = 0; k < clubs.size() && k / 2 < 255; ++k) {
        const CLUB& other = *clubs[k];
        // Each club takes three cells, so the right half starts at column 3: k = 3 goes to row 1,
        // with name, nation and division in columns 3, 4 and 5.
        const int row = static_cast<int>(k / 2), column = static_cast<int>(k % 2) * 3;
        std::snprintf(text, sizeof text, "  %s", other.short_name);
        cell(area, column, row, text, team_colour(&other), link_club, other.id, 3, 1);
        cell(area, column + 1, row, nation->abbreviation, colour_yellow, national ? link_club : 0, national ? national->id : 0, 2);
        // A club without a division leaves its third cell empty.
        if (const CLUB_COMP* division = db.comps.get(other.division))
            cell(area, column + 2, row, division->abbreviation, colour_orange, link_competition, division->id, 2);
    }
    sm().set_area_top_row(area, sm().get_var(tour_var_row));
    sm().set_var(tour_var_area, area);
}

std::int32_t tour_clubs_screen_event(std::int16_t object)
{
    FRIENDLY_TOUR* tour = find_tour(sm().get_var(tour_var_organiser), sm().get_var(tour_var_first));
    // Comes before anything else, so that when the tour is gone any event, a click on the bare
    // cover included, closes the pop-up.
    if (!tour) return event_result::close_popup;
    if (object >= 0) sm().set_var(tour_var_row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(tour_var_area))));
    if (friendly_object_action(object) == 1) {
        // Ends the choosing begun when the screen was opened; it has to be cleared before the
        // pop-up closes, as no later step here does it.
        tour->choosing = 0;
        return event_result::close_popup;
    }
    return friendly_other_event(object);
}
