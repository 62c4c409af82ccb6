// The club history screen: honours and season results in every competition, the landmark events, the club
// records and the history of each record kind season by season. The lists of the Competitions view are built
// on first use and kept until the screen is left; the landmarks are fetched on every draw.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/comp_text.h"
#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/comp/key_nation.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/club_history.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/comp_screen_parts.h"
#include "code/info/screens/friendly_screens.h"
#include "code/services/backgrounds.h"
#include "code/services/club_history_queries.h"
#include "code/services/club_records.h"
#include "code/services/comp_screens.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"

using namespace comp_parts;

namespace {
const CLUB_HISTORY_QUERIES& history() { return service<CLUB_HISTORY_QUERIES>(); }
const CLUB_RECORD_TEXT_SERVICES& records() { return service<CLUB_RECORD_TEXT_SERVICES>(); }
const COMP_SCREEN_SERVICES& comps() { return service<COMP_SCREEN_SERVICES>(); }

// No branch of the event handler tests this action, so a click on a competition link falls through
// to process_club_action and then to the frame's own handler.
constexpr std::int32_t link_competition = 2000;
namespace action {
// The gap from 6 to 11 is taken by the item_action values in record_views, so a new action needs a
// number outside that range too.
inline constexpr std::int32_t other_side = 1, tab = 2, selection = 3, record_set = 4, record_kind = 5,
                              written_history = 12, page_previous = 13, page_next = 14;
}
constexpr int view_count = 9;
// Selections that are not competitions are negative, so they cannot be confused with a competition
// id, which the code takes to be 0 or more.
constexpr int honours = -1, domestic_leagues = -2;
// Capacity of the two parallel arrays that add_record_history_view hands to
// get_record_table_texts; both must have this size.
constexpr int season_table_size = 500;

// Entry k belongs to view k + 1, since views count from 1.
const char* const tab_labels[view_count] = {"Competitions", "Landmarks", "Records",   "Positions", "Attendances",
                                            "Results",      "Sequences", "Players",   "Transfers"};

// The history record views (4 to 9): their kinds, variables, item action, scope and fallback (0 none, -1 the
// first kind that applies).
struct RECORD_VIEW {
    // area_var must be row_var + 1: the event handler gets only the row variable from
    // top_row_variable and reads the table's area from the next one.
    int view, first, last, kind_var, default_kind, item_action, scope, fallback, row_var, area_var;
};
// The values follow the field order. The first row reads: view 4, kinds 1 to 2, chosen kind in
// variable 7, default kind 1, item action 6, scope 1, no fallback, top row in variable 8 and area
// in variable 9. The variable numbers repeat those in history_var and must change with them.
constexpr RECORD_VIEW record_views[] = {{4, 1, 2, 7, 1, 6, 1, 0, 8, 9},       {5, 3, 6, 10, 3, 7, 1, 3, 11, 12},
                                        {6, 7, 11, 13, 7, 8, 1, 7, 14, 15},   {7, 12, 15, 16, 12, 9, 1, 0, 17, 18},
                                        {8, 16, 32, 19, 16, 10, 2, -1, 20, 21}, {9, 28, 31, 22, 28, 11, 1, 0, 23, 24}};

// Null for views 1 to 3, which have drawing functions of their own; callers use that to tell the
// two groups apart.
const RECORD_VIEW* record_view(int view)
{
    for (const RECORD_VIEW& v : record_views)
        if (v.view == view) return &v;
    return nullptr;
}

// The kinds of a view in ascending order (the Players view skips the transfer kinds 28-31).
std::vector<int> view_kinds(const RECORD_VIEW& v)
{
    std::vector<int> kinds;
    // View 8 spans 16 to 32 and so overlaps view 9. Leaving out 28 to 31 gives it 16 to 27 and
    // then 32, thirteen kinds.
    for (int k = v.first; k <= v.last; ++k)
        if (v.view != 8 || k < 28) kinds.push_back(k);
    return kinds;
}

// The variables the keep-selections flag carries over to another side's history.
constexpr int kept_variables[] = {history_var::view,          history_var::record_set,    history_var::positions_kind,
                                  history_var::attendances_kind, history_var::results_kind, history_var::sequences_kind,
                                  history_var::players_kind,  history_var::transfers_kind};

// The screen keeps the club's id and not its pointer, so the club is looked up afresh on each
// call; the draw function handles a null result.
CLUB* shown_club() { return database_tables().clubs.get(sm().get_var(history_var::club)); }

// The cast is unchecked: T must be the element type that build_competition_lists stored in that
// variable. The result is null until the lists are built, and the table functions dereference it
// without a test.
template <class T>
std::vector<T>* list_of(int variable)
{
    return static_cast<std::vector<T>*>(sm().get_var_pointer(variable));
}

const char* comp_short_name(std::int32_t comp_id)
{
    const CLUB_COMP* comp = database_tables().comps.get(comp_id);
    return comp ? comp->short_name : "";
}

// A competition counts as live when its facts can be fetched; the facts themselves are dropped.
// The tables and the heading use the answer to choose between a link and plain text.
bool comp_is_live(std::int32_t comp_id)
{
    COMP_VIEW_FACTS facts;
    return comps().get_comp_facts(comp_id, facts);
}

// A table over the region of the rows that fit (a longer list scrolls); its top row restored from the
// variable and its index stored in the other.
std::int16_t history_table(int top, int bottom, int columns, const std::uint8_t* weights, int rows, int row_var, int area_var)
{
    // A row count of 0 asks for as many rows as the height from top to bottom holds in font 2. The
    // landmarks view passes its own count, because its page size has to agree with the table.
    const std::int16_t area = add_table_area(top, bottom, columns, weights, rows > 0 ? rows : visible_rows(bottom - top, 2));
    // An area of -1 means no table was added, so there is no top row to restore. The variable read
    // here is the one the event handler saved before the redraw.
    if (area != -1) sm().set_area_top_row(area, sm().get_var(row_var));
    sm().set_var(area_var, area);
    return area;
}

// The heading of the current choice under the View button (a link when given).
void view_heading(int top, const char* text, std::int32_t link = 0, std::int32_t parameter = 0)
{
    if (link)
        sm().add_button(110, top + 25, 780, top + 60, 0, 0, text_centred, 3, static_cast<std::int16_t>(colour_yellow), text, link,
                        parameter);
    else
        sm().add_text(110, top + 25, 780, top + 60, 0, 0, text_centred, 3, static_cast<std::int16_t>(colour_yellow), text);
}

void season_text(int year, const CLUB& club, char* text, int length)
{
    // When no season text can be made for the club, the bare year is shown instead, for example
    // 1998.
    if (!format_club_season(year, &club, text, length)) std::snprintf(text, static_cast<std::size_t>(length), "%d", year);
}

// The sorted distinct competition ids of a list.
template <class LINE>
std::vector<std::int32_t> distinct_comps(const std::vector<LINE>& lines)
{
    std::vector<std::int32_t> ids;
    for (const LINE& line : lines) ids.push_back(line.comp_id);
    // std::unique removes only neighbouring duplicates, so the sort has to come first: 7, 3, 7
    // becomes 3, 7, 7 and then 3, 7. The ascending order is also the order of the items in the
    // View menu.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void build_competition_lists(const CLUB& club)
{
    // This one variable stands for all four lists. It holds a pointer to a vector, so a club
    // without league seasons still counts as built and is not queried again on each draw.
    if (list_of<CLUB_LEAGUE_SEASON_LINE>(history_var::league_seasons)) return;
    // The screen owns its lists: they go with it however it goes (the leave callback does not run when the
    // history is dropped).
    auto leagues = std::make_unique<std::vector<CLUB_LEAGUE_SEASON_LINE>>(history().league_seasons(club));
    auto cups = std::make_unique<std::vector<CLUB_CUP_RUN_LINE>>(history().cup_runs(club));
    using IDS = std::vector<std::int32_t>;
    // The id lists must be taken before the two moves below, which leave leagues and cups null.
    sm().set_var_owned(history_var::league_comps, std::make_unique<IDS>(distinct_comps(*leagues)));
    sm().set_var_owned(history_var::cup_comps, std::make_unique<IDS>(distinct_comps(*cups)));
    sm().set_var_owned(history_var::league_seasons, std::move(leagues));
    sm().set_var_owned(history_var::cup_runs, std::move(cups));
}

// The side whose honours count with the club's: West Germany's with the senior side of Germany.
std::int32_t counted_side(const CLUB& club)
{
    // Clubs and youth sides have no counted side; -1 is the value honours_rows ignores.
    if (!is_national_team(&club) || is_national_youth_team(&club)) return -1;
    const DATABASE_TABLES& db = database_tables();
    const NATION* germany = nullptr;
    const NATION* west = nullptr;
    for (const NATION& nation : db.nations) {
        if (std::strcmp(nation.name, "Germany") == 0) germany = &nation;
        if (std::strcmp(nation.name, "West Germany") == 0) west = &nation;
    }
    // The link runs one way: Germany's senior side takes in West Germany's honours, but West
    // Germany's own page gets -1 and shows its own alone.
    if (!germany || !west || get_national_team(germany) != &club) return -1;
    const CLUB* side = get_national_team(west);
    return side ? side->id : -1;
}

void add_honours_table(const CLUB& club, int top, int bottom)
{
    const std::int32_t counted = counted_side(club);
    // The counted side goes to both calls: the query needs it to gather the entries, and
    // honours_rows needs it to see which placing they earned.
    const std::vector<HONOURS_ROW> rows = honours_rows(comps().club_honours(club.id, counted), club.id, counted);
    static const std::uint8_t weights[3] = {4, 3, 8};
    const std::int16_t area = history_table(top, bottom, 3, weights, 0, history_var::competitions_row,
                                            history_var::competitions_area);
    static const char* const placings[4] = {"", "  Winners", "  Runners Up", "  Third Placed"};
    char text[200];
    int r = 0;
    for (const HONOURS_ROW& row : rows) {
        // A comp_id of -1 marks a row under the same competition as the one above, so its name
        // cell stays empty. In the same way a placing of 0 leaves the second cell empty on a
        // continued row.
        if (row.comp_id >= 0) {
            const bool live = comp_is_live(row.comp_id);
            cell(area, 0, r, comp_short_name(row.comp_id), colour_light_cyan, live ? link_competition : 0, row.comp_id, 2, 1);
        }
        if (row.placing > 0) cell(area, 1, r, format_message(text, placings[row.placing], ""), colour_white, 0, 0, 2, 1);
        cell(area, 2, r, row.years.c_str(), colour_yellow, 0, 0, 2, 1);
        ++r;
    }
}

// Shows the seasons of one league, or of every league when the selection is domestic_leagues.
// build_competition_lists must have run, since the list is dereferenced at once.
void add_league_table(const CLUB& club, std::int32_t selection, int top, int bottom)
{
    const std::vector<CLUB_LEAGUE_SEASON_LINE>& seasons = *list_of<CLUB_LEAGUE_SEASON_LINE>(history_var::league_seasons);
    std::vector<const CLUB_LEAGUE_SEASON_LINE*> shown;
    for (const CLUB_LEAGUE_SEASON_LINE& line : seasons)
        if (selection == domestic_leagues || line.comp_id == selection) shown.push_back(&line);
    static const std::uint8_t weights[10] = {4, 2, 9, 3, 3, 3, 3, 3, 3, 3};
    const std::int16_t area = history_table(top, bottom, 10, weights, 0,
                                            history_var::competitions_row, history_var::competitions_area);
    // The test looks at the whole list and not at the rows shown, because the heading below reads
    // seasons.front().
    if (seasons.empty()) return;
    char text[200];
    COMP_STAGE_FACTS first;
    // One heading serves the whole table, so the points rules of the first listed season's
    // competition decide between SOW and Drn, even when the rows come from several leagues. If its
    // stage facts cannot be fetched, the heading is Drn.
    const bool shoot_out_wins = comps().get_stage_facts(seasons.front().comp_id, -1, first) && (first.points_rules & 0x20);
    const char* const headings[7] = {"Pld", "Won<%s - COMMENT - games won>", shoot_out_wins ? "SOW" : "Drn",
                                     "Lst<%s - COMMENT - games lost>", "For", "Ag", "Pts"};
    for (int c = 0; c < 7; ++c) cell(area, 3 + c, 0, format_message(text, headings[c], ""), colour_white, 0, 0, 2, 12);
    // Row 0 holds the headings, so the seasons start at row 1.
    int r = 1;
    for (const CLUB_LEAGUE_SEASON_LINE* line : shown) {
        season_text(line->year, club, text, sizeof text);
        cell(area, 0, r, text, colour_white, 0, 0, 2, 1);
        // The stored position counts from 0: a 0 is shown as the ordinal of 1, a 3 as the ordinal
        // of 4.
        cell(area, 1, r, get_ordinal_text(static_cast<std::uint32_t>(line->position + 1), 0), colour_yellow, 0, 0, 2, 1);
        std::snprintf(text, sizeof text, "  %s", comp_short_name(line->comp_id));
        const bool live = comp_is_live(line->comp_id);
        cell(area, 2, r, text, colour_light_cyan, live ? link_competition : 0, line->comp_id, 2, 1);
        const int figures[7] = {line->played, line->won, line->drawn, line->lost, line->goals_for, line->goals_against, line->points};
        for (int c = 0; c < 7; ++c) {
            std::snprintf(text, sizeof text, "%d", figures[c]);
            cell(area, 3 + c, r, text, colour_yellow, 0, 0, 2, 12);
        }
        ++r;
    }
}

// Matches the full name exactly, not the short name shown on screen. A qualifying competition
// whose name is changed in the database drops out of this list, and its runs then show their
// unshifted years. An unknown id gives false.
bool is_qualifying_section(std::int32_t comp_id)
{
    static const char* const names[7] = {"World Cup Oceania Qualifying Section",         "World Cup CONCACAF Qualifying Section",
                                         "World Cup Asian Qualifying Section",           "World Cup South American Qualifying Section",
                                         "World Cup African Qualifying Section",         "World Cup European Qualifying Section",
                                         "European Championship Qualifying"};
    const CLUB_COMP* comp = database_tables().comps.get(comp_id);
    if (!comp) return false;
    return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return std::strcmp(comp->name, n) == 0; });
}

void add_cup_table(const CLUB& club, std::int32_t selection, int top, int bottom)
{
    std::vector<const CLUB_CUP_RUN_LINE*> shown;
    for (const CLUB_CUP_RUN_LINE& line : *list_of<CLUB_CUP_RUN_LINE>(history_var::cup_runs))
        if (line.comp_id == selection) shown.push_back(&line);
    static const std::uint8_t weights[2] = {1, 8};
    const std::int16_t area = history_table(top, bottom, 2, weights, 0, history_var::competitions_row,
                                            history_var::competitions_area);
    // Runs in these sections are labelled two years after their stored year, so a run stored under
    // 1996 appears as the season of 1998. The selection is a single competition, so one test
    // covers the whole table.
    const bool qualifying = is_qualifying_section(selection);
    char text[2100];
    int r = 0;
    for (const CLUB_CUP_RUN_LINE* line : shown) {
        season_text(line->year + (qualifying ? 2 : 0), club, text, sizeof text);
        cell(area, 0, r, text, colour_white, 0, 0, 2, 1);
        // A run without a stage text still gets its row, with a dash in place of the result.
        std::snprintf(text, sizeof text, "  %s", line->stage.empty() ? "-" : line->stage.c_str());
        cell(area, 1, r++, text, colour_yellow, 0, 0, 2, 1);
    }
}

// Lists the current value of each record kind that applies to the club in the chosen record set.
// Clicking a record's name sends its kind to the event handler, which moves to the view holding
// that kind's history.
void add_records_view(const CLUB& club, int top, int bottom)
{
    const std::int16_t menu = add_view_menu(top);
    // Any stored value other than 2 is read as set 1, so one of the two menu items is always
    // checked and the heading is filled from it.
    const int set = sm().get_var(history_var::record_set) == 2 ? 2 : 1;
    char text[200], heading[200] = {};
    for (int s = 1; s <= 2; ++s) {
        records().get_scope_name(s, text, sizeof text);
        if (s == set) {
            sm().add_checked_menu_item(menu, text, 0, s);
            // The name is copied because text is overwritten by the next scope in the loop.
            std::snprintf(heading, sizeof heading, "%s", text);
        } else {
            add_link_text(menu, text, action::record_set, s);
        }
    }
    view_heading(top, heading);
    std::vector<int> kinds;
    // The set number is also the scope that record_applies is asked about, so the rows can differ
    // between the two sets.
    for (int k = 1; k <= 32; ++k)
        if (history().record_applies(k, club, set)) kinds.push_back(k);
    static const std::uint8_t weights[2] = {1, 2};
    const std::int16_t area = history_table(top + 65, bottom, 2, weights, 0, history_var::records_row,
                                            history_var::records_area);
    int row = 0;
    for (int kind : kinds) {
        char name[200] = {};
        records().get_record_name(kind, name, sizeof name);
        std::snprintf(text, sizeof text, "  %s", name);
        cell(area, 0, row, text, colour_light_cyan, action::record_kind, kind, 2, 1);
        COMP_TEXT value;
        records().get_club_record_text(club, set, kind, value);
        // draw gets a copy of the row number, so whatever it does with that argument, the next
        // record still goes exactly one row down.
        int line = row;
        value.draw(area, 334, 750, line, 2, static_cast<std::int16_t>(colour_yellow), 0, 1);
        ++row;
    }
}

void add_landmarks_view(const CLUB& club, int top, int bottom)
{
    std::vector<CLUB_LANDMARK_LINE> probe;
    // This call asks for no lines; its return value is taken as the length of the whole chain,
    // which decides between pages and one list before anything is fetched for display.
    const int entries = history().landmarks(club, 0, 0, probe);
    const LANDMARK_LAYOUT layout = landmark_layout(entries, top, bottom, text_height(2));
    int page = 1;
    if (layout.paged) {
        sm().set_var(history_var::landmarks_pages, layout.pages);
        // The chain is fetched on every draw and the page count may have shrunk since the last
        // one, so the stored page is brought back into 1 to pages. It is written back because the
        // event handler steps from the stored value.
        page = std::clamp<int>(sm().get_var(history_var::landmarks_page), 1, layout.pages);
        sm().set_var(history_var::landmarks_page, page);
        add_page_controls(780, top, page, layout.pages, 0, action::page_previous, action::page_next, 0);
    } else {
        sm().set_var(history_var::landmarks_pages, 1);
    }
    std::vector<CLUB_LANDMARK_LINE> lines;
    // Pages count from 1 and entries from 0: with 20 rows a page, page 3 starts at entry 40. The
    // unpaged call passes -1 as the count to get the whole list.
    if (layout.paged) history().landmarks(club, (page - 1) * layout.rows, layout.rows, lines);
    else history().landmarks(club, 0, -1, lines);
    static const std::uint8_t weights[2] = {3, 20};
    const int count = static_cast<int>(lines.size());
    const std::int16_t area = history_table(layout.table_top, bottom, 2, weights, layout.rows,
                                            history_var::landmarks_row, history_var::landmarks_area);
    // An unpaged list longer than the table scrolls, and its text then ends 22 pixels earlier.
    const int right = !layout.paged && count > layout.rows ? 758 : 780;
    // Follows the 3 to 20 column weights, so it must change with them: the text starts 3/23 of the
    // way across, at 197 when right is 780 and at 194 when it is 758.
    const int text_left = 110 + 3 * (right - 110) / 23;
    int row = 0;
    char text[60];
    for (CLUB_LANDMARK_LINE& line : lines) {
        line.date.format_short_numeric(text, sizeof text, 255);
        cell(area, 0, row, text, colour_white, 0, 0, 2, 1);
        int last = row;
        // An entry may have no text; its date is still shown and its row is still used.
        if (line.text) line.text->draw(area, text_left, right, last, 2, static_cast<std::int16_t>(colour_yellow), 0, 1);
        ++row;
    }
}

// Draws views 4 to 9, which differ only in their RECORD_VIEW entry: a menu of the view's kinds,
// then the chosen kind's history, one row a season.
void add_record_history_view(const CLUB& club, const RECORD_VIEW& v, int top, int bottom)
{
    const std::int16_t menu = add_view_menu(top);
    const std::vector<int> kinds = view_kinds(v);
    int selected = sm().get_var(v.kind_var);
    // The stored kind may not apply, for instance when it was carried over from another side. A
    // positive fallback is taken without a further test, and -1 searches for the first kind that
    // applies. With 0 the kind stays, no item is checked, and the heading and table are left
    // empty. The replacement is used for this draw and not stored.
    if (!history().record_applies(selected, club, v.scope)) {
        if (v.fallback > 0) {
            selected = v.fallback;
        } else if (v.fallback < 0) {
            for (int k : kinds)
                if (history().record_applies(k, club, v.scope)) {
                    selected = k;
                    break;
                }
        }
    }
    char name[200], heading[200] = {};
    for (int k : kinds) {
        records().get_record_name(k, name, sizeof name);
        const bool applies = history().record_applies(k, club, v.scope);
        if (k == selected && applies) {
            sm().add_checked_menu_item(menu, name, 0, k);
            std::snprintf(heading, sizeof heading, "%s", name);
        } else if (applies) {
            add_link_text(menu, name, v.item_action, k);
        } else {
            // A kind that does not apply stays in the menu in grey, with action 0 so that the
            // handler has nothing to act on.
            sm().set_object_text_colour(add_link_text(menu, name, 0, 0), colour_grey);
        }
    }
    view_heading(top, heading);
    auto seasons = std::make_unique<std::int16_t[]>(season_table_size);
    auto texts = std::make_unique<COMP_TEXT[]>(season_table_size);
    // The heading is filled only when the selected kind applies, so an empty one also means there
    // is no history to ask for.
    const int count = heading[0] ? records().get_record_table_texts(club, selected, season_table_size, seasons.get(), texts.get()) : 0;
    static const std::uint8_t weights[2] = {1, 8};
    const std::int16_t area = history_table(top + 65, bottom, 2, weights, 0, v.row_var, v.area_var);
    char text[60];
    int row = 0;
    for (int i = 0; i < count; ++i) {
        // Entries with year 0 are skipped without using a row, which is why row is counted apart
        // from i.
        if (seasons[static_cast<std::size_t>(i)] == 0) continue;
        season_text(seasons[static_cast<std::size_t>(i)], club, text, sizeof text);
        cell(area, 0, row, text, colour_white, 0, 0, 2, 1);
        int line = row;
        texts[static_cast<std::size_t>(i)].draw(area, 190, 750, line, 2, static_cast<std::int16_t>(colour_yellow), 0, 1);
        ++row;
    }
}

void add_competitions_view(const CLUB& club, int top, int bottom)
{
    // Must come before the list_of calls, whose results are null until the lists exist.
    build_competition_lists(club);
    const std::vector<std::int32_t>& leagues = *list_of<std::int32_t>(history_var::league_comps);
    const std::vector<std::int32_t>& cups = *list_of<std::int32_t>(history_var::cup_comps);
    const std::int32_t selection = sm().get_var(history_var::selection);
    const std::int16_t menu = add_view_menu(top);
    char text[200], heading[200] = {};
    // Adds one menu item. The one matching the selection is checked and also supplies the heading;
    // the label is copied, since it may sit in text, which the next format_message overwrites.
    auto item = [&](const char* label, std::int32_t value) {
        if (value == selection) {
            sm().add_checked_menu_item(menu, label, 0, value);
            std::snprintf(heading, sizeof heading, "%s", label);
        } else {
            add_link_text(menu, label, action::selection, value);
        }
    };
    item(format_message(text, "Honours"), honours);
    // The combined entry and the single leagues appear only for a club with league seasons;
    // Honours is offered in every case.
    if (!leagues.empty()) {
        item(format_message(text, "Domestic Leagues"), domestic_leagues);
        for (std::int32_t id : leagues) item(comp_short_name(id), id);
    }
    for (std::int32_t id : cups) item(comp_short_name(id), id);
    // The negative selections have no competition page, so their heading is plain text.
    const bool live = selection >= 0 && comp_is_live(selection);
    view_heading(top, heading, live ? link_competition : 0, selection);

    COMP_VIEW_FACTS facts;
    // Three ways to be a league: the combined selection, a competition whose facts say so, or one
    // found in the club's league seasons. The last one covers a competition whose facts cannot be
    // fetched, which would otherwise be drawn as a cup.
    const bool league = selection == domestic_leagues || (selection >= 0 && comps().get_comp_facts(selection, facts) && facts.club_league) ||
                        std::find(leagues.begin(), leagues.end(), selection) != leagues.end();
    if (selection == honours) add_honours_table(club, top + 65, bottom);
    else if (league) add_league_table(club, selection, top + 65, bottom);
    else add_cup_table(club, selection, top + 65, bottom);
}

// Gives the variable holding the view's top table row, or -1 for an unknown view. The event
// handler takes the next variable as the table's area, so each pair must stay adjacent, such as 30
// and 31 for the competitions.
int top_row_variable(int view)
{
    if (view == 1) return history_var::competitions_row;
    if (view == 2) return history_var::landmarks_row;
    if (view == 3) return history_var::records_row;
    const RECORD_VIEW* v = record_view(view);
    return v ? v->row_var : -1;
}

// Choosing what is already shown returns 0, so no redraw is requested; the handler returns that
// result as it is and tries no further branch.
std::int32_t set_and_redraw(int variable, std::int32_t value)
{
    if (sm().get_var(variable) == value) return 0;
    sm().set_var(variable, value);
    return event_result::rebuild;
}

}  // namespace

// Rows merge neighbouring entries only, so the input must already be grouped by competition and
// placing. Ten wins in one cup from 1990 to 1999 give a row with the id, placing 1 and 1990 to
// 1997, then a row with -1, 0 and 1998, 1999. A second place in that cup after them starts a row
// with -1 and placing 2.
std::vector<HONOURS_ROW> honours_rows(const std::vector<COMP_HONOUR_LINE>& honours_list, std::int32_t club, std::int32_t counted)
{
    std::vector<HONOURS_ROW> rows;
    // The test for 0 or more matters because counted is -1 when there is no such side; without it
    // an empty winner stored as -1 would count as a win.
    const auto ours = [&](std::int32_t side) { return side >= 0 && (side == club || side == counted); };
    std::int32_t last_comp = -1;
    int last_placing = 0, years_on_row = 0;
    for (const COMP_HONOUR_LINE& h : honours_list) {
        // Third place is whatever is left over, so the list must hold only entries in which one of
        // the two sides was placed. A side found as winner is not checked as runner-up.
        const int placing = ours(h.winners) ? 1 : ours(h.runners_up) ? 2 : 3;
        char year[16];
        if (!rows.empty() && h.comp_id == last_comp && placing == last_placing && years_on_row < 8) {
            std::snprintf(year, sizeof year, ", %d", h.year);
            rows.back().years += year;
            ++years_on_row;
            continue;
        }
        std::snprintf(year, sizeof year, "  %d", h.year);
        // After the test above, this is true only when the row is full at eight years. A new
        // placing in the same competition is not a continuation: it hides the competition but
        // shows its placing.
        const bool continued = !rows.empty() && h.comp_id == last_comp && placing == last_placing;
        HONOURS_ROW row;
        row.comp_id = continued || h.comp_id == last_comp ? -1 : h.comp_id;
        row.placing = continued ? 0 : placing;
        row.years = year;
        rows.push_back(std::move(row));
        last_comp = h.comp_id;
        last_placing = placing;
        years_on_row = 1;
    }
    return rows;
}

LANDMARK_LAYOUT landmark_layout(int entries, int top, int bottom, int line_height)
{
    // Keeps a line height of 0 from causing a division by zero; the row counts below are held to
    // at least 1 for the same reason.
    const int line = std::max(1, line_height);
    LANDMARK_LAYOUT layout;
    layout.table_top = top;
    layout.rows = std::max(1, (bottom - top - 25) / line);
    // With top 80, bottom 545 and 20-pixel lines, 100 entries give one table of (465 - 25) / 20 =
    // 22 rows. With 101 entries the table starts at 105, has (440 - 25) / 20 = 20 rows and needs
    // (101 + 19) / 20 = 6 pages.
    if (entries > 100) {
        layout.paged = true;
        layout.table_top = top + 25;
        layout.rows = std::max(1, (bottom - layout.table_top - 25) / line);
        layout.pages = (entries + layout.rows - 1) / layout.rows;
    }
    return layout;
}

int open_club_history_screen(const CLUB* club, int keep_selections, int fans_player)
{
    if (!club) return 0;
    std::int32_t kept[60] = {};
    // The choices must be read before open_screen, after which the variables are those of the new
    // screen. The same indices are used on both sides, so the caller should set this flag only
    // from a club history screen.
    if (keep_selections)
        for (int v : kept_variables) kept[v] = sm().get_var(v);
    if (!sm().open_screen(draw_club_history_screen, club_history_screen_event, 0, leave_club_history_screen)) return 0;
    // Everything is zeroed first, so the defaults have to follow, and the kept choices come last
    // to replace them. With both flags set, the kept view and players kind therefore win over
    // fans_player.
    for (int v = 0; v < screen_variable_count; ++v) sm().set_var(v, 0);
    sm().set_var(history_var::club, club->id);
    sm().set_var(history_var::view, fans_player ? 8 : 3);
    sm().set_var(history_var::record_set, 1);
    for (const RECORD_VIEW& v : record_views) sm().set_var(v.kind_var, v.default_kind);
    // Kind 32 replaces the view's default of 16 set in the loop above.
    if (fans_player) sm().set_var(history_var::players_kind, 32);
    sm().set_var(history_var::selection, honours);
    sm().set_var(history_var::landmarks_page, 1);
    sm().set_var(history_var::landmarks_pages, 1);
    if (keep_selections)
        for (int v : kept_variables) sm().set_var(v, kept[v]);
    return 1;
}

void draw_club_history_screen()
{
    const CLUB* club = shown_club();
    if (!club) {
        REPORT_ERROR();
        return;
    }
    const bool national = is_national_team(club) != 0;
    service<BACKGROUND_SERVICES>().set_section_background(8, 0);  // the trophy pictures
    std::uint16_t fill = colour_navy, ink = colour_white;
    get_club_kit_colours(club, 1, &fill, &ink);
    char text[300];
    format_message(text, "{}<%s - club name>{} History", club->name_attribute, 100, club->name);
    sm().add_title(static_cast<std::int16_t>(fill), static_cast<std::int16_t>(ink), text);
    service<PAGE_FRAME_CALLS>().add_menubar();
    add_club_action_button(club, static_cast<std::int16_t>(ink), static_cast<std::int16_t>(fill));

    std::int32_t view = sm().get_var(history_var::view);
    // National sides have no Positions or Transfers view, yet one can arrive as a kept choice from
    // a club's history. The change is stored as well, because the event handler reads the view
    // from the variable.
    if (national && (view == 4 || view == 9)) {
        view = 1;
        sm().set_var(history_var::view, 1);
    }
    OPTION_ITEM tabs[view_count]{};
    for (int k = 0; k < view_count; ++k) {
        const bool dimmed = national && (k + 1 == 4 || k + 1 == 9);
        tabs[k].font = -1;
        tabs[k].text_colour = dimmed ? static_cast<std::int16_t>(colour_grey) : 0;
        format_message(tabs[k].label, tab_labels[k]);
        tabs[k].action = dimmed ? 0 : action::tab;
        tabs[k].key = k + 1;
    }
    std::int32_t top = 80, bottom = 545;
    // The tabs receive top and bottom by pointer and may change them, so the views below must be
    // laid out after this call.
    add_option_tabs(tabs, view_count, view, &top, &bottom, 1);
    if (view == 1) {
        add_competitions_view(*club, top, bottom);
    } else if (view == 2) {
        add_landmarks_view(*club, top, bottom);
    } else if (view == 3) {
        add_records_view(*club, top, bottom);
    } else if (const RECORD_VIEW* v = record_view(view)) {
        add_record_history_view(*club, *v, top, bottom);
    } else {
        // An unknown view number still gets an empty table under the tabs.
        static const std::uint8_t one[1] = {1};
        add_table_area(top, bottom, 1, one, 1);
    }
    add_squad_selector(club, static_cast<std::int16_t>(ink), static_cast<std::int16_t>(fill), action::other_side,
                       action::written_history, 0, 0, 0);
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
}

std::int32_t club_history_screen_event(std::int16_t object)
{
    const std::int32_t view = sm().get_var(history_var::view);
    const int row_var = top_row_variable(view);
    // The scroll position is saved before any branch that may rebuild the screen, since the redraw
    // restores the table from this variable. An event without an object leaves it alone.
    if (object >= 0 && row_var >= 0)
        sm().set_var(row_var, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(row_var + 1))));
    const std::int32_t act = object >= 0 ? sm().get_object_action(object) : 0;
    const std::int32_t parameter = object >= 0 ? sm().get_object_param(object) : 0;
    if (view == 1 && act == action::selection) return set_and_redraw(history_var::selection, parameter);
    // The page is held to at least 1 here and to the stored page count below. On the first or last
    // page the value does not change, so set_and_redraw returns 0.
    if (view == 2 && act == action::page_previous)
        return set_and_redraw(history_var::landmarks_page, std::max(1, sm().get_var(history_var::landmarks_page) - 1));
    if (view == 2 && act == action::page_next)
        return set_and_redraw(history_var::landmarks_page, std::min(sm().get_var(history_var::landmarks_pages),
                                                                    sm().get_var(history_var::landmarks_page) + 1));
    if (view == 3 && act == action::record_set) return set_and_redraw(history_var::record_set, parameter);
    if (view == 3 && act == action::record_kind) {
        int kind_var = 0;
        if (parameter < 1 || parameter > 32) {
            REPORT_ERROR();
            return 0;
        }
        // The kind decides the target view, and the call also reports which variable holds that
        // view's choice. Both are set before the rebuild, so the new view opens on the clicked
        // record.
        const int target = get_club_record_group(parameter, &kind_var);
        sm().set_var(history_var::view, target);
        sm().set_var(kind_var, parameter);
        // The target table may have been scrolled for another kind, so it starts again at the top.
        if (const RECORD_VIEW* v = record_view(target)) sm().set_var(v->row_var, 0);
        return event_result::rebuild;
    }
    // Item actions count only in their own view, so the choice goes to that view's kind variable.
    if (const RECORD_VIEW* v = record_view(view); v && act == v->item_action) return set_and_redraw(v->kind_var, parameter);
    if (act == action::other_side) {
        const CLUB* side = database_tables().clubs.get(parameter);
        // The other side opens with the selections kept, so the user stays on the same view and
        // kinds.
        return side && open_club_history_screen(side, 1, 0) ? event_result::new_screen : 0;
    }
    if (act == action::written_history) {
        const SHELL_SCREEN_OPENERS& openers = service<SHELL_SCREEN_OPENERS>();
        const std::int32_t club = sm().get_var(history_var::club);
        // The opener may not be set, so it is tested before the call; without one the click does
        // nothing.
        return openers.club_written_history && openers.club_written_history(club) ? event_result::new_screen : 0;
    }
    if (act == action::tab) return set_and_redraw(history_var::view, parameter);
    // A result of 0 from the club actions means the event was not handled there, and the page
    // frame gets it last.
    if (const std::int32_t result = process_club_action(object)) return result;
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

void leave_club_history_screen()
{
    // The four lists are cleared together because build_competition_lists tests league_seasons
    // alone; clearing another without it would make the next draw take the set as complete.
    for (const int list : {history_var::league_seasons, history_var::league_comps, history_var::cup_runs,
                           history_var::cup_comps})
        sm().set_var(list, 0);
    sm().set_var(history_var::season_table, 0);
    sm().set_var(history_var::season_count, 0);
}
