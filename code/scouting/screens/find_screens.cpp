/*
 * Builds two list screens: a browser of national sides and clubs by continent or nation, which
 * also serves for choosing friendly teams, and a find screen that searches nations, clubs,
 * non-players and players by text. Each is a pair of functions given to the screen manager: draw
 * builds the page from the screen's numbered variables, and event changes those variables and asks
 * for a rebuild. Every tab has its own group of variables, so its list position survives a change
 * of tab. The find screen also keeps its search engines and edit buffers in such variables, and
 * its leave function clears them.
 */
#include "code/scouting/screens/find_screens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/scouting/search_eng.h"
#include "code/scouting/search_filters.h"
#include "code/services/backgrounds.h"
#include "code/services/competitions.h"
#include "code/services/managers.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

namespace {
DATABASE_TABLES& db() { return database_tables(); }

// Link codes for table cells. Neither event function below has a case for these values; what they
// don't handle goes to frame_event.
constexpr std::int32_t link_competition = 2000, link_club = 2005, link_person = 2007;
constexpr std::int32_t action_tab = 1;
constexpr int page_top = 80, page_bottom = 545;
// Up to 100 results stand in one scrolling list; from 101 on they are split into pages of 16.
constexpr int results_per_page = 16, unpaged_results = 100;

// The table lookup comes first, so an id without a record, such as -1, is not passed to the
// service.
bool running(std::int32_t comp) { return db().comps.get(comp) && service<COMPETITION_SERVICES>().comp_exists(comp); }

bool human_managed(const CLUB* club)
{
    return club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0);
}

std::uint16_t team_colour(const CLUB* club) { return human_managed(club) ? colour_yellow : colour_light_grey; }

void cell(std::int16_t area, int column, int row, const char* text, std::uint16_t colour, std::int32_t link, std::int32_t object)
{
    // A link of 0 makes plain text and `object` is then ignored, so callers can pass 0 to switch a
    // link off.
    if (link == 0) sm().add_cell_text(area, column, row, 0, 0, 0, 3, ink(colour), text);
    else sm().add_cell_button(area, column, row, 0, 0, 0, 3, ink(colour), text, link, object);
}

void heading(int y, const char* text)
{
    sm().add_text(110, y, 780, y + 30, 0, 0, 12, 3, ink(colour_yellow), text);
}

// Both limits matter: the inner one prevents a division by zero, the outer one gives an area too
// low for a line one row. For example, 400 pixels at a text height of 20 give 20 rows, and 10
// pixels give 1.
int rows_between(int top, int bottom) { return std::max(1, (bottom - top) / std::max(1, text_height(3))); }

// The number of clubs of highest reputation the Major Clubs tab keeps (and the Other tab skips).
std::size_t major_count(std::size_t count) { return static_cast<std::size_t>(std::min(static_cast<double>(count) * 0.25, 100.0)); }

void sort_by(std::vector<const CLUB*>& clubs, int (*order)(const void*, const void*))
{
    // The comparison functions receive pointers to the vector's elements, thus pointers to CLUB
    // pointers. qsort promises no order among equals, and an empty vector is skipped because its
    // data pointer may be null.
    if (!clubs.empty()) std::qsort(clubs.data(), clubs.size(), sizeof(const CLUB*), order);
}

const NATION* nation_of(const CLUB& club) { return db().nations.get(club.nation); }

// A club whose nation has no record is in no continent.
bool in_continent(const CLUB& club, std::int32_t continent)
{
    const NATION* nation = nation_of(club);
    return nation && nation->continent == continent;
}

// ---- The nations and clubs browser --------------------------------------------------------------------

namespace browser {

// The six tabs take three variables each, 1 to 18, so 19 is the first free one for the mode. Tab
// 4, for example, has its place in 10, its row in 11 and its area in 12.
constexpr int var_tab = 0, var_mode = 19;
// The continent or nation, first visible row and area index of tab 1..6.
int place_var(int tab) { return 1 + 3 * (tab - 1); }
int row_var(int tab) { return place_var(tab) + 1; }
int area_var(int tab) { return place_var(tab) + 2; }
// These two tabs are chosen by nation, the others by continent. open_choose_friendly_teams_screen
// fills the place variables by the same split, so both must change together.
bool nation_tab(int tab) { return tab == 4 || tab == 5; }
// The menu action of a tab's continent or nation menu.
std::int32_t menu_action(int tab) { return tab + 1; }

const char* tab_label(int tab)
{
    static const char* const labels[] = {"Nations", "Under-21s", "Major Clubs", "League", "Non-League",
                                         "Other<%s - COMMENT - other clubs>"};
    return labels[tab - 1];
}

void add_tabs(int mode, int tab, std::int32_t* top, std::int32_t* bottom)
{
    // Mode 2 has no tabs and leaves top and bottom as draw set them; draw holds it on tab 1.
    if (mode == 2) return;
    std::vector<OPTION_ITEM> items;
    // Mode 1 begins at tab 3, leaving out the national sides and the under-21s.
    for (int t = mode == 1 ? 3 : 1; t <= 6; ++t) {
        OPTION_ITEM item{};
        item.font = -1;
        // The empty argument is for the placeholder in the label of tab 6.
        format_message(item.label, tab_label(t), "");
        item.action = action_tab;
        item.key = t;
        items.push_back(item);
    }
    add_option_tabs(items.data(), static_cast<int>(items.size()), tab, top, bottom, 1);
}

void add_place_menu(int tab, std::int32_t place, int top)
{
    char text[200];
    format_message(text, nation_tab(tab) ? "Nation" : "Continent");
    const std::int16_t button = sm().add_button(110, top, 235, top + 20, box_opaque_raised, ink(colour_navy), text_centred, 1,
                                                ink(colour_white), text, 0, 0);
    const std::int16_t menu = sm().add_popup_menu(button);
    if (nation_tab(tab)) {
        // Only nations with selection flags are offered. The clubs of the remaining nations are
        // found under tab 6, which asks for flags of 0.
        for (const NATION& nation : db().nations)
            if (nation.selection_flags != 0) {
                const std::int16_t item = add_link_text(menu, nation.name, menu_action(tab), nation.id);
                if (nation.id == place) sm().set_object_text_colour(item, colour_yellow);
            }
        return;
    }
    for (const CONTINENT& continent : db().continents) {
        const std::int16_t item = add_link_text(menu, continent.name, menu_action(tab), continent.id);
        if (continent.id == place) sm().set_object_text_colour(item, colour_yellow);
    }
}

void heading_text(int tab, std::int32_t place, char* text, std::size_t size)
{
    // Zeroed so that a place without a record gives a heading with an empty adjective.
    char adjective[100] = {};
    if (nation_tab(tab)) {
        const NATION* nation = db().nations.get(place);
        const std::int8_t form = tab == 4 && game_state().language == 4 ? 3 : 2;
        if (nation) get_nationality_adjective(nation, adjective, sizeof adjective, form);
        const int grammar = nation ? nation->name_attribute : 0;
        // The name attribute is passed twice, once for each {} of the format, ahead of the
        // adjective.
        format_message(text, size, tab == 4 ? "{}<%s - nation e.g. English>{} League Clubs" : "{}<%s - nation e.g. English>{} Non-League Clubs",
                       grammar, grammar, adjective);
        return;
    }
    const CONTINENT* continent = db().continents.get(place);
    const std::int8_t form = tab == 1 ? 18 : tab == 2 ? 17 : 2;
    if (continent) get_continent_adjective(continent, adjective, sizeof adjective, form);
    const int grammar = continent ? continent->name_attribute : 0;
    // Tabs 4 and 5 have returned above, so the last choice is tab 6.
    const char* format = tab == 1   ? "{}<%s - continent e.g. European>{} Nations"
                         : tab == 2 ? "{}<%s - continent e.g. European>{} Under-21s"
                         : tab == 3 ? "Major {}<%s - continent e.g. European>{} Clubs"
                                    : "Other {}<%s - continent e.g. European>{} Clubs";
    format_message(text, size, format, grammar, grammar, adjective);
}

void add_list(int tab, const std::vector<const CLUB*>& clubs, int top, int bottom)
{
    const bool national = tab <= 2;
    const int cells = national ? 2 : 3;
    // The weights of each set add up to 100, and there must be one for each of the 2 * cells
    // columns.
    static const std::uint8_t national_weights[] = {35, 15, 35, 15};
    static const std::uint8_t club_weights[] = {28, 10, 12, 28, 10, 12};
    AREA_REQUEST area;
    area.x1 = 110, area.y1 = static_cast<std::int16_t>(top), area.x2 = 780, area.y2 = static_cast<std::int16_t>(bottom);
    area.columns = static_cast<std::uint8_t>(2 * cells);
    area.column_weights = national ? national_weights : club_weights;
    // Held to 255 because the field has 8 bits. This is the visible height; longer lists scroll.
    area.rows = static_cast<std::uint8_t>(std::clamp(rows_between(top, bottom), 1, 255));
    const std::int16_t list = sm().add_area(area);
    char text[200];
    for (std::size_t i = 0; i < clubs.size(); ++i) {
        const CLUB& club = *clubs[i];
        // Two clubs share a row. With three cells to a club, index 5 goes to row 2 and starts at
        // column 3.
        const int row = static_cast<int>(i / 2), first = static_cast<int>(i % 2) * cells;
        std::snprintf(text, sizeof text, "  %.26s", club.short_name);
        cell(list, first, row, text, team_colour(&club), link_club, club.id);
        const NATION* nation = nation_of(club);
        if (national) {
            const CONTINENT* continent = nation ? db().continents.get(nation->continent) : nullptr;
            if (continent) cell(list, first + 1, row, continent->abbreviation, colour_light_grey, 0, 0);
            continue;
        }
        const CLUB* side = nation ? get_national_team(nation) : nullptr;
        // The nation links to its national side; without one the abbreviation is plain text.
        if (nation) cell(list, first + 1, row, nation->abbreviation, colour_light_grey, side ? link_club : 0, side ? side->id : 0);
        const CLUB_COMP* division = db().comps.get(club.division);
        // Tab 5 holds only clubs whose division is not running, and its division cell stays empty.
        if (tab != 5 && division)
            cell(list, first + 2, row, division->abbreviation, colour_light_grey, running(division->id) ? link_competition : 0,
                 division->id);
    }
    // Restores the scroll position that event saved, then stores the area's index so that event
    // can read the position again.
    sm().set_area_top_row(list, sm().get_var(row_var(tab)));
    sm().set_var(area_var(tab), list);
}

void draw()
{
    const int mode = sm().get_var(var_mode);
    int tab = sm().get_var(var_tab);
    if (mode == 2) tab = 1;
    // Brings a tab the mode doesn't offer back to a valid one: tab 2 in mode 1 becomes 4, and tab
    // 9 in mode 0 becomes 1. The result is stored because event and the per-tab variables go by
    // it.
    if (tab < 1 || tab > 6 || (mode == 1 && tab < 3)) tab = mode == 1 ? 4 : 1;
    sm().set_var(var_tab, tab);
    const std::int32_t place = sm().get_var(place_var(tab));
    // The place variable holds a continent or a nation depending on the tab; the argument that
    // does not apply is -1.
    const std::vector<const CLUB*> clubs = list_browser_clubs(tab, nation_tab(tab) ? -1 : place, nation_tab(tab) ? place : -1);

    if (mode == 0) {
        service<PAGE_FRAME_CALLS>().add_game_title();
    } else {
        char title[100];
        format_message(title, "Choose Friendly Teams");
        sm().add_title(ink(colour_navy), ink(colour_white), title);
    }
    service<PAGE_FRAME_CALLS>().add_menubar();
    std::int32_t top = page_top, bottom = page_bottom;
    add_tabs(mode, tab, &top, &bottom);
    const BACKGROUND_SERVICES& backgrounds = service<BACKGROUND_SERVICES>();
    // The background follows the first club of the list, which is in order of short name. An empty
    // list looks up nation -1, or passes a null club on the club tabs.
    if (tab <= 2) backgrounds.set_nation_background(db().nations.get(clubs.empty() ? -1 : clubs.front()->nation), 0, 0);
    else backgrounds.set_club_background(clubs.empty() ? nullptr : clubs.front(), 0, 0);
    if (!nation_tab(tab) && !db().continents.get(place)) REPORT_ERROR();

    add_place_menu(tab, place, top + 5);
    char text[300];
    heading_text(tab, place, text, sizeof text);
    heading(top + 30, text);
    add_list(tab, clubs, top + 65, bottom - 16);
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
}

EVENT_RESULT event(std::int16_t object)
{
    const int tab = sm().get_var(var_tab);
    // Saved before the click is judged, since any of the branches below may lead to a rebuild that
    // would lose the scroll position.
    if (object >= 0 && tab >= 1 && tab <= 6)
        sm().set_var(row_var(tab), sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(area_var(tab)))));
    const std::int32_t action = object >= 0 ? sm().get_object_action(object) : -1;
    const std::int32_t parameter = object >= 0 ? sm().get_object_param(object) : 0;
    // The menu actions run from 2 to 7, clear of the tab action 1. Only the menu of the tab on
    // show is accepted.
    for (int t = 1; t <= 6; ++t)
        if (action == menu_action(t) && t == tab) {
            // Choosing the place already shown keeps the list and its scroll position.
            if (parameter == sm().get_var(place_var(t))) return event_result::handled;
            sm().set_var(place_var(t), parameter);
            // The old row means nothing in the list of another place.
            sm().set_var(row_var(t), 0);
            return event_result::rebuild;
        }
    if (action == action_tab && parameter != tab && parameter >= 1 && parameter <= 6) {
        sm().set_var(var_tab, parameter);
        return event_result::rebuild;
    }
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

}  // namespace browser

// ---- The find screen ---------------------------------------------------------------------------------

namespace find {

constexpr int var_tab = 0;
// The texts being edited, one per tab: the screen's own while it is up, copied into the text variables.
constexpr int var_edit_texts = 25;
// Six variables to a tab: tab 1 has 1 to 6 and tab 4 has 19 to 24, which leaves 25 free for the
// edit texts.
int base(int tab) { return 6 * (tab - 1); }
int text_var(int tab) { return base(tab) + 1; }
int engine_var(int tab) { return base(tab) + 2; }
// Set when the tab's results no longer fit its text; draw then searches and clears it.
int needed_var(int tab) { return base(tab) + 3; }
// The index of the first result on the page, whereas row_var is the scroll position within the
// area.
int first_var(int tab) { return base(tab) + 4; }
int row_var(int tab) { return base(tab) + 5; }
int area_var(int tab) { return base(tab) + 6; }
// Gives 6 to 9, clear of the tab action 1 and the paging actions 2 to 5.
std::int32_t edit_action(int tab) { return tab + 5; }

struct EDIT_TEXTS {
    char text[4][filter_text_size] = {};
};

EDIT_TEXTS& edit_texts()
{
    // Made on first use and again after leave has cleared it, then filled from the text variables,
    // so the last confirmed search comes back. The buffers must stay in place between draw and
    // event, because the text field works on them directly.
    auto* texts = static_cast<EDIT_TEXTS*>(sm().get_var_pointer(var_edit_texts));
    if (!texts) {
        // The screen owns its texts and its tabs' engines: they go with it however it goes.
        auto made = std::make_unique<EDIT_TEXTS>();
        for (int t = 1; t <= 4; ++t)
            if (const char* kept = sm().get_var_text(text_var(t)))
                std::snprintf(made->text[t - 1], sizeof made->text[t - 1], "%s", kept);
        texts = sm().set_var_owned(var_edit_texts, std::move(made));
    }
    return *texts;
}

// Null until draw has first shown the tab, and again after leave.
SEARCH_ENGINE* engine_of(int tab) { return static_cast<SEARCH_ENGINE*>(sm().get_var_pointer(engine_var(tab))); }

const char* tab_label(int tab)
{
    static const char* const labels[] = {"Nation", "Club", "Non-Player", "Player<%s - COMMENT - find player>"};
    return labels[tab - 1];
}

void add_tabs(int tab, std::int32_t* top, std::int32_t* bottom)
{
    OPTION_ITEM items[4]{};
    for (int t = 1; t <= 4; ++t) {
        OPTION_ITEM& item = items[t - 1];
        item.font = -1;
        format_message(item.label, tab_label(t), "");
        item.action = action_tab;
        item.key = t;
    }
    add_option_tabs(items, 4, tab, top, bottom, 1);
}

void heading_text(int tab, const char* text, char* out, std::size_t size)
{
    static const char* const matching[] = {"Nations Matching \"<%s - search text>\"", "Clubs Matching \"<%s - search text>\"",
                                           "Non-Players Matching \"<%s - search text>\"", "Players Matching \"<%s - search text>\""};
    static const char* const all[] = {"All Nations", "All Clubs", "All Non-Players", "All Players"};
    if (text[0]) format_message(out, size, matching[tab - 1], text);
    else format_message(out, size, all[tab - 1]);
}

// A team's division cell: the competition as a link when it is running, else plain text.
void division_cell(std::int16_t area, int column, int row, const CLUB* team, bool club_tab)
{
    const CLUB_COMP* division = team ? db().comps.get(team->division) : nullptr;
    char text[100];
    if (!division) {
        // A team whose division has no record is told apart from having no team at all.
        format_message(text, team ? "Unknown Division" : "No Division");
        cell(area, column, row, text, colour_light_grey, 0, 0);
        return;
    }
    const bool live = running(division->id);
    const NATION* nation = db().nations.get(division->nation);
    const CLUB_COMP* lower = db().comps.get(A_LOWER_DIVISION);
    // On the Club tab a club in a division of a played nation that is not played stands in the level below.
    if (club_tab && !live && nation && nation->selection_flags != 0 && lower) {
        cell(area, column, row, lower->short_name, colour_light_grey, 0, 0);
        return;
    }
    cell(area, column, row, division->short_name, colour_light_grey, live ? link_competition : 0, division->id);
}

// The tab decides what `record` points to: a CLUB on tabs 1 and 2, a STAFF on tabs 3 and 4. This
// must match the search draw ran for the tab, as the casts check nothing.
void add_row(std::int16_t area, int row, int tab, const void* record)
{
    char text[220];
    if (tab <= 2) {
        const CLUB& club = *static_cast<const CLUB*>(record);
        std::snprintf(text, sizeof text, "  %.26s", club.short_name);
        cell(area, 0, row, text, team_colour(&club), link_club, club.id);
        const NATION* nation = nation_of(club);
        if (tab == 1) {
            const CONTINENT* continent = nation ? db().continents.get(nation->continent) : nullptr;
            if (continent) {
                cell(area, 1, row, continent->name, colour_light_grey, 0, 0);
                cell(area, 2, row, continent->alternative_name, colour_light_grey, 0, 0);
            } else {
                format_message(text, "Unknown Continent");
                cell(area, 1, row, text, colour_light_grey, 0, 0);
                format_message(text, "Unknown Federation");
                cell(area, 2, row, text, colour_light_grey, 0, 0);
            }
            return;
        }
        const CLUB* side = nation ? get_national_team(nation) : nullptr;
        if (nation) {
            cell(area, 1, row, nation->name, colour_light_grey, side ? link_club : 0, side ? side->id : 0);
        } else {
            format_message(text, "Unknown Nation");
            cell(area, 1, row, text, colour_light_grey, 0, 0);
        }
        division_cell(area, 2, row, &club, true);
        return;
    }
    const STAFF& person = *static_cast<const STAFF*>(record);
    const CLUB* team = db().clubs.get(person.club);
    // On the Non-Player tab someone with job 5 at a national side but not at his club is listed
    // under the national side. If that side has no record he shows as having no club.
    if (tab == 3 && person.national_job == 5 && person.club_job != 5) team = db().clubs.get(person.national_side);
    char name[200] = {};
    get_staff_name(&person, name, sizeof name, 3);
    std::snprintf(text, sizeof text, "  %s", name);
    cell(area, 0, row, text, team_colour(team), link_person, person.id);
    if (team) {
        cell(area, 1, row, team->short_name, colour_light_grey, link_club, team->id);
        division_cell(area, 2, row, team, false);
    } else {
        format_message(text, "No Club");
        cell(area, 1, row, text, colour_light_grey, 0, 0);
        division_cell(area, 2, row, nullptr, false);
    }
}

void draw()
{
    const int tab = sm().get_var(var_tab);
    service<PAGE_FRAME_CALLS>().add_game_title();
    service<PAGE_FRAME_CALLS>().add_menubar();
    std::int32_t top = page_top, bottom = page_bottom;
    add_tabs(tab, &top, &bottom);
    const BACKGROUND_SERVICES& backgrounds = service<BACKGROUND_SERVICES>();
    // With an unknown tab there are no variables to use, so the page ends after its frame and
    // buttons.
    if (tab < 1 || tab > 4) {
        backgrounds.set_default_background();
        add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
        return;
    }
    if (tab == 1) backgrounds.set_nation_background(nullptr, 0, 0);
    else if (tab == 2) backgrounds.set_club_background(nullptr, 0, 0);
    else backgrounds.set_staff_background(nullptr, 0, 0);

    SEARCH_ENGINE* engine = engine_of(tab);
    if (!engine) {
        engine = sm().set_var_owned(engine_var(tab), std::make_unique<SEARCH_ENGINE>());
        // A new engine has no results yet, so a search is forced whatever the flag said.
        sm().set_var(needed_var(tab), 1);
    }
    char text[300];
    format_message(text, "Search For");
    sm().add_text(110, top + 5, 360, top + 25, 0, 0, 0, 3, ink(colour_white), text);
    char* edited = edit_texts().text[tab - 1];
    OBJECT_REQUEST box;
    box.type = guio_type::clickable | guio_type::text_field | guio_type::caret_at_end;
    box.x1 = 365, box.y1 = top + 5, box.x2 = 780, box.y2 = top + 25;
    box.box_flags = box_opaque_raised;
    box.fill_colour = ink(colour_white);
    box.font = 3;
    box.text_colour = ink(colour_black);
    box.text = edited;
    // One less than the buffer, for the terminating zero.
    box.max_length = filter_text_size - 1;
    box.action = edit_action(tab);
    sm().add_object(box);

    // The confirmed text, not the one being typed: the heading and the results must describe the
    // same search.
    const char* searched = sm().get_var_text(text_var(tab));
    if (!searched) searched = "";
    // Paging, scrolling and changing tabs rebuild the page too; the flag lets them reuse the
    // results the engine holds.
    if (sm().get_var(needed_var(tab))) {
        if (tab <= 2) engine->search_clubs(searched, tab == 1 ? 1 : 0);
        else engine->search_people(searched, tab == 3 ? 1 : 0);
        sm().set_var(needed_var(tab), 0);
    }
    const std::int32_t count = engine->count();
    // The results may have become fewer since the position was stored. With none the upper limit
    // would be -1, so it is raised to 0.
    std::int32_t first = std::clamp<std::int32_t>(sm().get_var(first_var(tab)), 0, std::max(0, count - 1));
    const std::int32_t shown = results_listed(first, count);
    const int list_top = top + 65;
    if (count > unpaged_results) {
        // Rounded up: 101 results give 116 / 16 = 7 pages. A first index of 32 is page 3. The
        // threshold is the one results_listed uses, so controls appear just when the list is cut.
        const int pages = (count + results_per_page - 1) / results_per_page;
        add_page_controls(780, top + 35, first / results_per_page + 1, pages, 2, 3, 4, 5);
    }
    heading_text(tab, searched, text, sizeof text);
    heading(top + 30, text);
    static const std::uint8_t weights[] = {40, 30, 30};
    AREA_REQUEST area;
    area.x1 = 110, area.y1 = static_cast<std::int16_t>(list_top), area.x2 = 780, area.y2 = static_cast<std::int16_t>(bottom - 16);
    area.columns = 3;
    area.column_weights = weights;
    area.rows = static_cast<std::uint8_t>(std::clamp(rows_between(list_top, bottom - 16), 1, 255));
    const std::int16_t list = sm().add_area(area);
    for (std::int32_t i = 0; i < shown; ++i) add_row(list, static_cast<int>(i), tab, engine->result(first + i));
    sm().set_area_top_row(list, sm().get_var(row_var(tab)));
    sm().set_var(area_var(tab), list);
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
}

EVENT_RESULT event(std::int16_t object)
{
    const int tab = sm().get_var(var_tab);
    const bool live = tab >= 1 && tab <= 4;
    if (object >= 0 && live)
        sm().set_var(row_var(tab), sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(area_var(tab)))));
    const std::int32_t action = object >= 0 ? sm().get_object_action(object) : -1;
    const std::int32_t parameter = object >= 0 ? sm().get_object_param(object) : 0;
    if (live && action == edit_action(tab)) {
        // Copying the buffer into the text variable is what confirms the search. The flag makes
        // the next draw run it, and both positions go back to the start because they belong to the
        // old results.
        sm().set_var_text(text_var(tab), edit_texts().text[tab - 1]);
        sm().set_var(needed_var(tab), 1);
        sm().set_var(first_var(tab), 0);
        sm().set_var(row_var(tab), 0);
        return event_result::rebuild;
    }
    if (live && action >= 2 && action <= 5) {
        const SEARCH_ENGINE* engine = engine_of(tab);
        // Without an engine the count is 0 and page_after gives 0.
        sm().set_var(first_var(tab), page_after(action, sm().get_var(first_var(tab)), engine ? engine->count() : 0));
        return event_result::rebuild;
    }
    if (action == action_tab && parameter != tab && parameter >= 1 && parameter <= 4) {
        sm().set_var(var_tab, parameter);
        return event_result::rebuild;
    }
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

// Clears the engines and edit buffers when the screen is left but keeps the text variables. The
// flags are set so that the next draw searches again with the kept text; typing that was not
// confirmed is lost.
void leave()
{
    for (int t = 1; t <= 4; ++t) {
        sm().set_var(engine_var(t), 0);
        sm().set_var(needed_var(t), 1);
    }
    sm().set_var(var_edit_texts, 0);
}

}  // namespace find

}  // namespace

std::vector<const CLUB*> list_browser_clubs(int tab, std::int32_t continent, std::int32_t nation)
{
    std::vector<const CLUB*> clubs;
    const std::int32_t all = db().clubs.size(), nations = db().nations.size();
    // The national sides are the last nation_club_count entries of the club table, and the
    // under-21 sides the last of those, one for each nation. With 1,000 clubs, 400 of them
    // national and 200 nations, ordinary clubs are 0 to 599 and under-21 sides 800 to 999.
    const std::int32_t club_part = std::max(0, all - db().nation_club_count);
    if (tab == 1) {
        for (std::int32_t id = 0; id < std::max(0, all - nations); ++id)
            if (is_national_team(&db().clubs[id]) && in_continent(db().clubs[id], continent)) clubs.push_back(&db().clubs[id]);
    } else if (tab == 2) {
        for (std::int32_t id = std::max(0, all - nations); id < all; ++id)
            if (in_continent(db().clubs[id], continent)) clubs.push_back(&db().clubs[id]);
    } else {
        for (std::int32_t id = 0; id < club_part; ++id) {
            const CLUB& club = db().clubs[id];
            const NATION* home = nation_of(club);
            const bool division_running = running(club.division);
            // Tabs 4 and 5 divide a nation's clubs by whether their division is running. The last
            // case, tab 6, takes clubs of the continent whose nation has no selection flags; a
            // club without a nation is left out.
            const bool wanted = tab == 3   ? in_continent(club, continent)
                                : tab == 4 ? club.nation == nation && division_running
                                : tab == 5 ? club.nation == nation && !division_running
                                           : home && home->selection_flags == 0 && in_continent(club, continent);
            if (wanted) clubs.push_back(&club);
        }
        // Tab 4 keeps all its clubs. The others are cut, which needs the order of reputation
        // first.
        if (tab != 4) {
            sort_by(clubs, compare_clubs_by_reputation);
            // A quarter of this tab's own list, at most 100: 200 clubs give 50, 1,000 give 100.
            // Tab 6 therefore skips the top of its own selection, not the clubs tab 3 shows.
            const std::size_t major = major_count(clubs.size());
            if (tab == 3) clubs.resize(major);
            else if (tab == 5) clubs.resize(std::min<std::size_t>(clubs.size(), 250));
            else {
                // The top must go before the list is shortened. Of 1,000 clubs the first 100 are
                // dropped and the next 100 kept; of 80 clubs 20 are dropped and 60 kept.
                clubs.erase(clubs.begin(), clubs.begin() + static_cast<std::ptrdiff_t>(major));
                clubs.resize(std::min<std::size_t>(clubs.size(), 100));
            }
        }
    }
    // Sorting by name has to come last, as the cuts above depend on the order of reputation.
    sort_by(clubs, compare_clubs_by_short_name);
    return clubs;
}

// Moves one page (3 and 4) or ten (2 and 5), then steps back by whole pages to the last one that
// has results. With 101 results, action 5 from 0 goes to 160 and back to 96, where the last page
// begins. Going below the start gives 0, as does an empty result.
std::int32_t page_after(int action, std::int32_t first, std::int32_t count)
{
    switch (action) {
    case 2: first -= 10 * results_per_page; break;
    case 3: first -= results_per_page; break;
    case 4: first += results_per_page; break;
    case 5: first += 10 * results_per_page; break;
    default: break;
    }
    while (first > count - 1 && first > 0) first -= results_per_page;
    return std::max(first, 0);
}

std::int32_t results_listed(std::int32_t first, std::int32_t count)
{
    if (count <= unpaged_results) return std::max(0, count - first);
    // The last page may be short: from 96 of 101 results, 5 are listed.
    return std::clamp(count - first, 0, results_per_page);
}

int open_choose_friendly_teams_screen(int tab, std::int32_t continent, std::int32_t nation, int mode)
{
    if (!sm().open_screen(browser::draw, browser::event, 0)) return 0;
    // An unknown continent is reported, but the screen still opens.
    if (!db().continents.get(continent)) REPORT_ERROR();
    // Cleared before the settings below, so that each tab starts at row 0.
    for (int v = 0; v < screen_variable_count; ++v) sm().set_var(v, 0);
    sm().set_var(browser::var_tab, tab);
    for (int t : {1, 2, 3, 6}) sm().set_var(browser::place_var(t), continent);
    for (int t : {4, 5}) sm().set_var(browser::place_var(t), nation);
    sm().set_var(browser::var_mode, mode);
    return 1;
}

int open_find_screen(int tab)
{
    if (!sm().open_screen(find::draw, find::event, 0, find::leave)) return 0;
    for (int v = 0; v < screen_variable_count; ++v) sm().set_var(v, 0);
    sm().set_var(find::var_tab, tab);
    for (int t = 1; t <= 4; ++t) {
        sm().set_var_text(find::text_var(t), "");
        // Only marks the tab; the search itself runs when the tab is first drawn. The empty text
        // brings the heading for all records.
        sm().set_var(find::needed_var(t), 1);
    }
    return 1;
}
