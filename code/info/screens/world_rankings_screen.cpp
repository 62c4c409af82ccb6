// "FIFA World Rankings": every ranked nation with its rank, continent and points, paged, the list made once on
// the first draw and kept while the screen stays open; "UEFA Coefficients": the European nations in coefficient
// order with their places in the three European club competitions. A nation's name links to its national side.
#include "code/info/screens/world_rankings_screen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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
#include "code/comp/fifa_rankings.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/uefa_seeding.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/backgrounds.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

namespace {

// Actions put on cell buttons, with a competition's or club's id beside them. They lie outside the
// 1 to 4 of world_rankings_action, so the rankings event hands them to frame_event instead of
// taking them for a page turn.
constexpr std::int32_t link_competition = 2000, link_club = 2005;
constexpr int list_font = 3;

namespace ranking_var {
// list does double duty: while it holds no text, the next draw builds the ranking. pages is stored
// by the draw so that the event can work out a page turn without decoding the list.
inline constexpr int list = 0, count = 1, page = 2, pages = 3;
}
namespace coefficient_var {
inline constexpr int top_row = 0, list_area = 1;
}

// The title across the top in the competition's colours (the game's title colours without the competition).
void add_comp_title(std::int32_t comp_id, const char* english)
{
    std::uint16_t first = colour_navy, second = colour_white;
    if (const CLUB_COMP* comp = database_tables().comps.get(comp_id)) get_comp_colours(comp, &first, &second);
    char title[128];
    format_message(title, english);
    sm().add_title(ink(first), ink(second), title);
}

// The national side's id of the nation, -1 none.
std::int32_t national_side_of(std::int32_t nation)
{
    const CLUB* side = get_national_team(database_tables().nations.get(nation));
    return side ? side->id : -1;
}

// A ranked entry as the screen keeps it: the nation and its points times 1000.
struct RANKED {
    std::int32_t nation = -1;
    std::int32_t points = 0;
};

// The kept list is text the screen manager owns: "nation points" pairs, one a line.
std::string encode(const std::vector<RANKED>& list)
{
    // Rank is not stored, so the order of the lines is the ranking itself. Nation 12 with 765
    // points becomes the line "12 765".
    std::string text;
    for (const RANKED& r : list) text += std::to_string(r.nation) + ' ' + std::to_string(r.points) + '\n';
    return text;
}

// Reads back what encode wrote, in the same order. No text gives an empty list, a line without a
// blank is skipped, and a number that will not parse leaves the default of RANKED, -1 or 0.
std::vector<RANKED> decode(const char* text)
{
    std::vector<RANKED> list;
    if (!text) return list;
    const std::string_view all(text);
    std::size_t at = 0;
    while (at < all.size()) {
        const std::size_t end = std::min(all.find('\n', at), all.size());
        const std::string_view line = all.substr(at, end - at);
        RANKED r;
        const std::size_t blank = line.find(' ');
        if (blank != std::string_view::npos) {
            std::from_chars(line.data(), line.data() + blank, r.nation);
            std::from_chars(line.data() + blank + 1, line.data() + line.size(), r.points);
            list.push_back(r);
        }
        at = end + 1;
    }
    return list;
}

int rows_per_page(int height)
{
    const int line = text_height(list_font);
    return line > 0 ? height / line : 1;
}

}  // namespace

// first and last jump ten pages and stop at the ends. Of 30 pages, first leads from 12 to 2 and
// from 8 to 1, last from 15 to 25 and from 24 to 30. An action that is none of the four leaves the
// page as it is.
int world_rankings_page_after(std::int32_t action, int page, int pages)
{
    switch (action) {
    case world_rankings_action::first: return page > 11 ? page - 10 : 1;
    case world_rankings_action::previous: return page > 2 ? page - 1 : 1;
    case world_rankings_action::next: return page + 1 < pages ? page + 1 : pages;
    case world_rankings_action::last: return page + 10 < pages ? page + 10 : pages;
    default: return page;
    }
}

int open_world_rankings_screen()
{
    if (!sm().open_screen(draw_world_rankings_screen, world_rankings_screen_event, 0, leave_world_rankings_screen)) return 0;
    sm().set_var(ranking_var::list, 0);
    sm().set_var(ranking_var::count, 0);
    sm().set_var(ranking_var::page, 1);
    sm().set_var(ranking_var::pages, 1);
    return 1;
}

void draw_world_rankings_screen()
{
    service<BACKGROUND_SERVICES>().set_nation_background(nullptr, 0, 0);
    add_comp_title(FIFA_WORLD_CUP, "FIFA World Rankings");
    service<PAGE_FRAME_CALLS>().add_menubar();
    const FIFA_RANKINGS* rankings = national_teams ? &national_teams->get_rankings() : nullptr;
    char text[160];
    if (rankings) {
        const DATE updated = rankings->last_update;
        format_message(text, "<%s - month> <%d - year>", get_month_name(updated.get_month()), static_cast<int>(updated.year));
        sm().add_subtitle(text);
    }
    // The height of 349 is 16 less than the 365 the area below spans from 170 to 535; the
    // coefficients table keeps the same gap with 374 in 390. Change an area's y values and its row
    // count has to follow.
    const int rows = rows_per_page(349);
    // Page turns redraw from the kept text. Missing rankings are an error only when there is
    // nothing kept to draw from; otherwise just the date line is left out.
    if (!sm().get_var_text(ranking_var::list)) {
        if (!rankings) {
            REPORT_ERROR();
            return;
        }
        // Points are kept as whole thousandths and shown times ten: a value of 0.7654 is stored as
        // 765 and printed as 7.65.
        std::vector<RANKED> list;
        for (const FIFA_RANKING_ENTRY* entry : rankings->get_sorted_entries())
            list.push_back({entry->nation, static_cast<std::int32_t>(std::lround(static_cast<double>(entry->value) * 1000.0))});
        sm().set_var_text(ranking_var::list, encode(list).c_str());
        sm().set_var(ranking_var::count, static_cast<std::intptr_t>(list.size()));
    }
    const std::vector<RANKED> list = decode(sm().get_var_text(ranking_var::list));
    const int count = static_cast<int>(list.size());
    // Rounds up so that a part-filled last page counts: 203 nations at 24 rows make 9 pages, the
    // last with 11 rows. An empty list still has one page, which keeps the lower bound of the
    // clamp below from passing the upper one.
    const int pages = count > 0 ? (count + rows - 1) / rows : 1;
    sm().set_var(ranking_var::pages, pages);
    const int page = std::clamp(static_cast<int>(sm().get_var(ranking_var::page)), 1, pages);
    add_page_controls(780, 145, page, pages, world_rankings_action::first, world_rankings_action::previous,
                      world_rankings_action::next, world_rankings_action::last);
    static const std::uint8_t weights[4] = {4, 22, 19, 5};
    AREA_REQUEST area;
    area.x1 = 110, area.y1 = 170, area.x2 = 780, area.y2 = 535;
    area.columns = 4;
    area.column_weights = weights;
    // The row count goes into a byte, so it is capped first; 260 cast directly would become 4.
    area.rows = static_cast<std::uint8_t>(std::min(rows, 255));
    const std::int16_t table = sm().add_area(area);
    const DATABASE_TABLES& t = database_tables();
    const std::int16_t text_ink = ink(colour_white), highlight = ink(colour_yellow);
    // i runs through the whole ranking and row through this page: with 24 rows, page 2 starts at i
    // = 24, shown as 25th on row 0. The last page ends at count.
    for (int i = (page - 1) * rows, row = 0; i < count && row < rows; ++i, ++row) {
        sm().add_cell_text(table, 0, row, 0, 0, 1, list_font, text_ink, get_ordinal_text(static_cast<std::uint32_t>(i + 1), 255));
        // A nation id that finds no record still takes its row, with rank and points but a blank
        // name and continent, so the ranks below do not shift.
        const NATION* nation = t.nations.get(list[static_cast<std::size_t>(i)].nation);
        std::snprintf(text, sizeof text, "  %s", nation ? nation->name : "");
        if (const std::int32_t side = nation ? national_side_of(nation->id) : -1; side >= 0)
            sm().add_cell_button(table, 1, row, 0, 0, 1, list_font, text_ink, text, link_club, side);
        else
            sm().add_cell_text(table, 1, row, 0, 0, 1, list_font, text_ink, text);
        const CONTINENT* continent = nation ? t.continents.get(nation->continent) : nullptr;
        sm().add_cell_text(table, 2, row, 0, 0, 1, list_font, highlight, continent ? continent->name : "");
        std::snprintf(text, sizeof text, "%4.2f", list[static_cast<std::size_t>(i)].points / 1000.0 * 10.0);
        sm().add_cell_text(table, 3, row, 0, 0, 1, list_font, text_ink, text);
    }
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
}

// A negative object counts as action 0, which is no page action, and goes on to frame_event. A
// page turn changes nothing but the stored page; the rebuild answer asks for the draw that shows
// it.
std::int32_t world_rankings_screen_event(std::int16_t object)
{
    const std::int32_t action = object >= 0 ? sm().get_object_action(object) : 0;
    if (action >= world_rankings_action::first && action <= world_rankings_action::last) {
        sm().set_var(ranking_var::page, world_rankings_page_after(action, static_cast<int>(sm().get_var(ranking_var::page)),
                                                                  static_cast<int>(sm().get_var(ranking_var::pages))));
        return event_result::rebuild;
    }
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

// With list back at 0, a later draw finds no text and builds the ranking anew.
void leave_world_rankings_screen()
{
    sm().set_var(ranking_var::list, 0);
    sm().set_var(ranking_var::count, 0);
}

int open_coefficients_screen()
{
    // No leave function is needed here, as the screen keeps two numbers and no text.
    if (!sm().open_screen(draw_coefficients_screen, coefficients_screen_event, 0, nullptr)) return 0;
    sm().set_var(coefficient_var::top_row, 0);
    sm().set_var(coefficient_var::list_area, 0);
    return 1;
}

// Unlike the rankings, the whole table goes into one scrolling area, with the headings as row 0.
// Without seeding data the headings are still drawn, over an empty list.
void draw_coefficients_screen()
{
    const DATABASE_TABLES& t = database_tables();
    service<BACKGROUND_SERVICES>().set_comp_background(t.comps.get(EUROPEAN_CHAMPIONS_CUP), 0, 0);
    add_comp_title(EUROPEAN_CHAMPIONS_CUP, "UEFA Coefficients");
    service<PAGE_FRAME_CALLS>().add_menubar();
    char text[160];
    const int year = uefa_seeding ? uefa_seeding->year : 0;
    format_message(text, "<%d - year 1>/<%d - year 2>", year, (year + 1) % 100);
    sm().add_subtitle(text);
    static const std::uint8_t weights[6] = {4, 21, 6, 6, 6, 7};
    AREA_REQUEST area;
    area.x1 = 110, area.y1 = 145, area.x2 = 780, area.y2 = 535;
    area.columns = 6;
    area.column_weights = weights;
    area.rows = static_cast<std::uint8_t>(std::min(rows_per_page(374), 255));
    const std::int16_t table = sm().add_area(area);
    const std::int16_t text_ink = ink(colour_white), highlight = ink(colour_yellow);
    const auto header = [&](int column, const char* words, std::int32_t comp) {
        if (t.comps.get(comp)) sm().add_cell_button(table, column, 0, 0, 0, 1, list_font, text_ink, words, link_competition, comp);
        else sm().add_cell_text(table, column, 0, 0, 0, 1, list_font, text_ink, words);
    };
    header(2, "ECC", EUROPEAN_CHAMPIONS_CUP);
    header(3, "UEFA", UEFA_CUP);
    format_message(text, "INTER<%s - COMMENT - Intertoto Cup abbreviation>", "");
    header(4, text, INTER_TOTO_CUP);
    sm().add_cell_text(table, 5, 0, 0, 0, 1, list_font, text_ink, "Coef.");
    const NATION_COEFFICIENT* entries = nullptr;
    const int count = uefa_seeding ? uefa_seeding->get_coefficient_table(&entries) : 0;
    for (int i = 0; i < count && entries; ++i) {
        const NATION_COEFFICIENT entry = entries[i];
        // Row 0 holds the headings, so the row number is also the rank: entries[0] lands on row 1
        // as the first.
        const int row = i + 1;
        sm().add_cell_text(table, 0, row, 0, 0, 1, list_font, text_ink, get_ordinal_text(static_cast<std::uint32_t>(row), 255));
        const NATION* nation = t.nations.get(entry.nation);
        std::snprintf(text, sizeof text, "  %s", nation ? nation->short_name : "");
        if (const std::int32_t side = nation ? national_side_of(nation->id) : -1; side >= 0)
            sm().add_cell_button(table, 1, row, 0, 0, 1, list_font, text_ink, text, link_club, side);
        else
            sm().add_cell_text(table, 1, row, 0, 0, 1, list_font, text_ink, text);
        // The order has to match the headings of columns 2, 3 and 4: ECC, UEFA, Intertoto.
        const int places[3] = {entry.champions_league_places, entry.uefa_cup_places, entry.intertoto_places};
        for (int k = 0; k < 3; ++k) {
            std::snprintf(text, sizeof text, "%d", places[k]);
            sm().add_cell_text(table, 2 + k, row, 0, 0, 1, list_font, highlight, text);
        }
        std::snprintf(text, sizeof text, "%4.2f", static_cast<double>(entry.coefficient));
        sm().add_cell_text(table, 5, row, 0, 0, 1, list_font, text_ink, text);
    }
    // Puts the list back where the user had scrolled it before the redraw; an area number of -1
    // has no list to scroll.
    if (table != -1) sm().set_area_top_row(table, static_cast<std::int32_t>(sm().get_var(coefficient_var::top_row)));
    sm().set_var(coefficient_var::list_area, table);
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
}

std::int32_t coefficients_screen_event(std::int16_t object)
{
    // The scroll row is saved before frame_event sees the object, so it is already kept if that
    // call leads to a redraw or to another screen.
    if (object >= 0)
        sm().set_var(coefficient_var::top_row,
                     sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(coefficient_var::list_area))));
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}
