// The History panel of the profile screen and the people drop-down beside its title.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/blob_list.h"
#include "base/date.h"
#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "code/database/jobs.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/people/injury.h"
#include "code/people/player_stats.h"
#include "code/people/screens/profile_rules.h"
#include "code/people/screens/profile_screen.h"
#include "code/people/screens/profile_screen_parts.h"
#include "code/services/awards.h"
#include "code/services/finance.h"
#include "code/services/records_history.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"

using namespace profile_parts;

namespace {

constexpr std::int32_t link_club = 2005;

using HISTORY_TABLE = std::vector<PLAYER_HISTORY_RECORD>;

// Places a table with its left edge at x 110 and returns the area number that cell() takes. The
// row count goes into one byte, so it is clamped to 1..250 first: 300 rows become 250 instead of
// wrapping round to 44, and an empty list still gets one row.
std::int16_t add_table(int x2, int top, int bottom, int rows, std::uint8_t columns, const std::uint8_t* weights)
{
    AREA_REQUEST request;
    request.x1 = 110, request.x2 = static_cast<std::int16_t>(x2);
    request.y1 = static_cast<std::int16_t>(top), request.y2 = static_cast<std::int16_t>(bottom);
    request.columns = columns, request.column_weights = weights;
    request.rows = static_cast<std::uint8_t>(std::clamp(rows, 1, 250));
    return sm().add_area(request);
}

// A cell of a history table; texts start at the left, figures (font 1 or a centred column) are centred.
void cell(std::int16_t area, int column, int row, const std::string& text, std::uint32_t colour = colour_white,
          std::int32_t action = 0, std::int32_t parameter = 0, int font = 2, bool centred = false)
{
    // Format 0 leaves the text centred. An action of 0 means a plain text, so a cell becomes a
    // button as soon as an action is given, even if its parameter is 0.
    const std::int32_t format = centred ? 0 : text_format::left;
    if (action)
        sm().add_cell_button(area, column, row, 0, 0, format, static_cast<std::int16_t>(font), ink16(colour), text.c_str(),
                             action, parameter);
    else sm().add_cell_text(area, column, row, 0, 0, format, static_cast<std::int16_t>(font), ink16(colour), text.c_str());
}

std::string upper_first(std::string text)
{
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // an accented letter above 127 has where char is signed. An empty text is returned as it came.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string date_text(DATE date)
{
    char text[40] = "";
    date.format_short_numeric(text, sizeof text, 3);
    return text;
}

// The index of the first record of each block of the table (one season at one club), newest first.
std::vector<std::size_t> block_starts(const HISTORY_TABLE& table)
{
    // A record opens a block when its year or club differs from the record before it, so this
    // relies on the records of one season at one club lying next to each other. Years and clubs
    // (2001, A), (2001, A), (2001, B), (2002, B) give the starts 0, 2 and 3.
    std::vector<std::size_t> starts;
    for (std::size_t k = 0; k < table.size(); ++k)
        if (k == 0 || table[k].year != table[k - 1].year || table[k].club != table[k - 1].club) starts.push_back(k);
    // Only the indices are sorted and the table keeps its order. The starts therefore stay valid
    // as places in the table, both for senior_record and as the parameter of a row's button.
    std::sort(starts.begin(), starts.end(), [&](std::size_t a, std::size_t b) { return table[a].year > table[b].year; });
    return starts;
}

// Walks the block that begins at `start` until the year or club changes and returns its first
// record of senior scope. Null means the block has none; the caller then still writes the season,
// club and fee but leaves the figures blank. The pointer goes into the table, so it holds only
// while the table is unchanged.
const PLAYER_HISTORY_RECORD* senior_record(const HISTORY_TABLE& table, std::size_t start)
{
    for (std::size_t k = start; k < table.size() && table[k].year == table[start].year && table[k].club == table[start].club; ++k)
        if (table[k].scope() == stats_scope_senior) return &table[k];
    return nullptr;
}

// Draws a fixed heading row, then a body with one row a block and a Total row below. Both areas
// use the same right edge, and `columns` decides for heading, body and total alike which statistic
// stands in each of the nine figure columns.
void draw_playing_career(const STAFF& person, int top, int bottom, int rows)
{
    const DATABASE_TABLES& t = database_tables();
    const auto* table = static_cast<const HISTORY_TABLE*>(sm().get_var_pointer(profile_var::history_table));
    // Stands in when the screen holds no table, so the code below needs no null test: there are
    // then no blocks and the Total row comes first. It must be declared before `records`, which
    // may refer to it until the end of the method.
    const HISTORY_TABLE empty;
    const HISTORY_TABLE& records = table ? *table : empty;
    const std::vector<std::size_t> blocks = block_starts(records);
    const PLAYER* player = t.players.get(person.player);
    const bool goalkeeper = player && player->goalkeeper_rating == 20;
    // The switch that the << and >> buttons control picks one of two sets of statistics. Both end
    // with column 17, the average rating, which is drawn in its own font and colour.
    std::array<int, 9> columns = sm().get_var(profile_var::history_switch) ? std::array<int, 9>{1, 2, 5, 12, 13, 14, 15, 16, 17}
                                                                           : std::array<int, 9>{3, 4, 10, 11, 8, 9, 6, 7, 17};
    // For a goalkeeper statistics 2 and 3 change places between the two sets, since each set holds
    // one of them. With the switch on 1, 2, 5 becomes 1, 3, 5; with it off 3, 4, 10 becomes 2, 4,
    // 10.
    if (goalkeeper)
        for (int& c : columns) c = c == 2 ? 3 : c == 3 ? 2 : c;
    const int h = std::max(1, text_height(2));
    const int body_rows = std::max(1, rows - 1);
    // The table is 20 pixels narrower when the blocks and the Total row do not fit under the
    // heading. With 20 rows a page there are 19 body rows: 18 blocks and the total fit and reach x
    // 780, 19 blocks end at 760.
    const int right = static_cast<int>(blocks.size()) + 1 > body_rows ? 760 : 780;
    static const std::uint8_t head_weights[12] = {51, 5, 5, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    const std::int16_t head = add_table(right, top, top + h, 1, 12, head_weights);
    cell(head, 1, 0, "<<", colour_white, profile_action::history_first, 0, 2, true);
    cell(head, 2, 0, ">>", colour_white, profile_action::history_second, 0, 2, true);
    char text[200];
    for (int k = 0; k < 9; ++k) {
        PLAYER_STATS::get_column_name(columns[static_cast<std::size_t>(k)], text, sizeof text);
        cell(head, 3 + k, 0, text, colour_yellow, 0, 0, 2, true);
    }
    // The first three weights, 13 + 26 + 12, add up to the 51 of the heading's first column, and
    // the rest are the same. That keeps each figure under its heading, so a change here needs the
    // matching change in head_weights.
    static const std::uint8_t body_weights[14] = {13, 26, 12, 5, 5, 8, 8, 8, 8, 8, 8, 8, 8, 8};
    const std::int16_t body = add_table(right, top + h, bottom, std::max<int>(body_rows, static_cast<int>(blocks.size()) + 1),
                                        14, body_weights);
    // The body alone is recorded as the scrolling area, so the heading stays in place when
    // draw_history_panel applies the scroll position.
    sm().set_var(profile_var::history_area, body);
    PLAYER_STATS_TOTALS totals;
    int database_apps = 0;
    int row = 0;
    const FINANCE_SERVICES& finance = service<FINANCE_SERVICES>();
    for (const std::size_t start : blocks) {
        const PLAYER_HISTORY_RECORD& first = records[start];
        const PLAYER_HISTORY_RECORD* senior = senior_record(records, start);
        // A negative rating sum marks a line that brings just appearances and goals. Such a line
        // shows two figures instead of nine, and its season is not a button.
        const bool database_line = senior && senior->stats.rating_sum < 0;
        char season[40];
        format_season_text(first.year, season, sizeof season);
        const bool selected = static_cast<std::int32_t>(start) == sm().get_var(profile_var::history_selected);
        // The parameter is the block's first index in the table, not its row on the screen, and it
        // is compared with history_selected in the same form. The selected season turns navy and
        // loses its button.
        if (database_line || selected) cell(body, 0, row, season, selected ? colour_navy : colour_white);
        else cell(body, 0, row, season, colour_white, profile_action::history_block, static_cast<std::int32_t>(start));
        // A club that is found becomes a link. Club -2 is written as unknown, and for another
        // number without a club record the cell stays empty.
        if (const CLUB* club = t.clubs.get(first.club)) cell(body, 1, row, std::string("  ") + club->short_name, colour_white, link_club, club->id);
        else if (first.club == -2) cell(body, 1, row, [] { char s[100]; format_message(s, "  Unknown Club"); return std::string(s); }());
        char fee[100] = "";
        // The fee text is made only for a fee above 0; otherwise career_move_text gets an empty
        // text and works from the raw fee and the kind of move.
        if (first.fee > 0) finance.format_money(fee, sizeof fee, finance.get_display_amount(first.fee, 0), 5);
        cell(body, 2, row, career_move_text(first.fee, first.kind(), fee));
        if (senior) {
            const int shown = database_line ? 2 : 9;
            for (int k = 0; k < shown; ++k) {
                PLAYER_STATS::format_season_stat(senior->stats, columns[static_cast<std::size_t>(k)], text, sizeof text, true,
                                                 false, !database_line);
                const bool rating = columns[static_cast<std::size_t>(k)] == 17;
                cell(body, 5 + k, row, text, rating ? colour_yellow : colour_white, 0, 0, rating ? 1 : 2, true);
            }
            // Adding the whole record would mix its negative rating sum into the totals. So just
            // the appearances and goals are added, and the appearances are also counted apart for
            // the rating column of the Total row.
            if (database_line) {
                totals.appearances += senior->stats.appearances;
                totals.goals += senior->stats.goals;
                database_apps += senior->stats.appearances;
            } else {
                totals.add(senior->stats);
            }
        }
        ++row;
    }
    char label[100];
    format_message(label, "  Total");
    cell(body, 1, row, label, colour_yellow);
    const int shown = totals.rating_sum < 0 ? 2 : 9;
    for (int k = 0; k < shown; ++k) {
        const int column = columns[static_cast<std::size_t>(k)];
        PLAYER_STATS_TOTALS used = totals;
        // The rating must not be spread over games that brought no rating. With 30 appearances
        // from database lines and 20 from others the totals hold 50, but the rating column works
        // with 20. The change is made on a copy, so the other columns keep the 50.
        if (column == 17) used.appearances -= database_apps;
        PLAYER_STATS::format_totals_stat(used, column, text, sizeof text, true, false, true);
        cell(body, 5 + k, row, text, column == 17 ? colour_yellow : colour_white, 0, 0, column == 17 ? 1 : 2, true);
    }
}

void draw_injuries_view(const STAFF& person, int top, int bottom, int rows)
{
    static const std::uint8_t weights[4] = {3, 11, 6, 6};
    const std::int16_t area = add_table(780, top, bottom, rows, 4, weights);
    // Set before the early return below, because draw_history_panel scrolls whatever area is
    // recorded here, also when there are no injuries to list.
    sm().set_var(profile_var::history_area, area);
    const std::unique_ptr<BLOB_LIST> list = get_injury().get_injury_history(&person);
    if (!list || !list->tail) return;
    char text[300];
    format_message(text, "Type<%s - COMMENT - injury type>", "");
    cell(area, 2, 0, text, colour_yellow);
    format_message(text, "Period Out");
    cell(area, 3, 0, text, colour_yellow);
    int row = 1;
    const HISTORY_TEXT_CALLS& durations = service<HISTORY_TEXT_CALLS>();
    // The list is followed from its tail through `previous`, so the last entry is drawn first,
    // starting in row 1 under the headings.
    for (const BLOB_NODE* node = list->tail; node; node = node->previous) {
        INJURY_RECORD record;
        // Copies no more than the smaller of the record and the stored item, so a short item is
        // not read past its end. Copying also avoids reading the item's bytes in place through a
        // record pointer.
        std::memcpy(&record, node->item(), std::min<std::size_t>(sizeof record, static_cast<std::size_t>(node->size)));
        cell(area, 0, row, date_text(record.start), colour_yellow);
        char name[200] = "";
        INJURY::get_injury_name(record.type, name, sizeof name, 0);
        cell(area, 1, row, "  " + upper_first(name));
        // Byte 26 of the match data is 255 when the injury did not come from a match; the row then
        // says training.
        format_message(text, record.match[26] != 255 ? "Match<%s - COMMENT - match injury>" : "Training", "");
        cell(area, 2, row, text);
        durations.get_duration_text(record.days_to_full, text, sizeof text, 0);
        cell(area, 3, row, text);
        ++row;
    }
}

// The labels pass through format_message, the figures are written by snprintf, and each pair fills
// one row of the two-column table. The area is recorded for the scroll step at the end of
// draw_history_panel.
void draw_manager_stats(const STAFF& person, int top, int bottom, int rows)
{
    static const std::uint8_t weights[2] = {1, 3};
    const std::int16_t area = add_table(780, top, bottom, rows, 2, weights);
    sm().set_var(profile_var::history_area, area);
    STAFF_RECORD_SERVICES::CAREER_FIGURES f;
    service<STAFF_RECORD_SERVICES>().get_career_figures(person, f);
    const std::pair<const char*, int> lines[] = {
        {"  Leagues won", f.leagues_won}, {"  Cups won", f.cups_won},  {"  Awards won", f.awards_won},
        {"  Manager points", 0},         {"  Games played", f.games}, {"  Games won", f.wins},
        {"  Games drawn", f.draws},      {"  Games lost", f.defeats}, {"  Goals scored", 0},
        {"  Goals conceded", 0},         {"  Players bought", 0},     {"  Players sold", 0},
    };
    char text[200];
    int row = 0;
    for (const auto& [label, value] : lines) {
        format_message(text, label);
        cell(area, 0, row, text, colour_yellow);
        std::snprintf(text, sizeof text, "  %d", value);
        cell(area, 1, row++, text);
    }
}

}  // namespace

// Draws the view menu, for achievements also the filter menu, then the caption and the chosen
// view. The views share one contract: each stores its table in history_area, because the last
// statement scrolls that area whichever view was drawn.
void draw_history_panel(int top, int bottom)
{
    const STAFF* person = shown_person();
    if (!person) return;
    const DATABASE_TABLES& t = database_tables();
    char text[300];
    // Chairmen, managing directors and people numbered from the staff table's count upwards get a
    // single sentence. The return comes before the menus, so history_area keeps its earlier value.
    if (person->club_job == job_chairman || person->club_job == job_managing_director || person->id >= t.staff.count) {
        format_message(text, "There is no history information available.");
        add_text_area(110, static_cast<std::int16_t>(top), 780, static_cast<std::int16_t>(bottom), 0, 0, 4, 3,
                      ink16(colour_white), text);
        return;
    }
    const bool playing = t.players.get(person->player) != nullptr;
    const bool career = has_manager_career(*person);
    // The five views are the single bits 1, 2, 4, 8 and 16, and the mask drops anything above
    // them: 34 becomes 2, the playing career.
    const std::int32_t view = sm().get_var(profile_var::history_view) & 31;
    // The selector.
    format_message(text, "View");
    const std::int16_t button = sm().add_button(110, top, 235, top + 20, box_opaque_raised, ink16(colour_navy), text_centred,
                                                1, ink16(colour_white), text, 0, 0);
    const std::int16_t menu = sm().add_popup_menu(button);
    struct VIEW {
        const char* label;
        int bit;
        bool shown;
    };
    const VIEW views[5] = {{" Achievements", 1, true},
                           {" Playing Career", 2, playing},
                           {" Injuries", 4, playing},
                           {" Bans", 8, playing},
                           {" Manager Stats", 16, career}};
    const char* caption = views[0].label;
    for (const VIEW& v : views) {
        if (!v.shown) continue;
        format_message(text, v.label);
        if (view == v.bit) {
            sm().add_checked_menu_item(menu, text, profile_action::history_view, v.bit);
            caption = v.label;
        } else {
            add_link_text(menu, text, profile_action::history_view, v.bit);
        }
    }
    if (view == 1) {
        format_message(text, "Filter");
        const std::int16_t filter = sm().add_button(237, top, 360, top + 20, box_opaque_raised, ink16(colour_navy),
                                                    text_centred, 1, ink16(colour_white), text, 0, 0);
        const std::int16_t list = sm().add_popup_menu(filter);
        // Holding a manager's or player-manager's job at either a club or a national side offers
        // all five filters; others get the first three. The order of `items` therefore matters:
        // transfers and jobs must stay last.
        const bool manager = person->club_job == job_manager || person->club_job == job_player_manager ||
                             person->national_job == job_manager || person->national_job == job_player_manager;
        const std::pair<const char*, int> items[5] = {
            {" All Records", 0}, {" Competitions", 1}, {" Awards", 2}, {" Transfers", 4}, {" Jobs", 8}};
        for (int k = 0; k < (manager ? 5 : 3); ++k) {
            format_message(text, items[k].first);
            if (items[k].second == sm().get_var(profile_var::history_filter))
                sm().add_checked_menu_item(list, text, profile_action::history_filter, items[k].second);
            else add_link_text(list, text, profile_action::history_filter, items[k].second);
        }
    }
    // The lower limit of 1 keeps a font height of 0 from reaching the rows-per-page calculation.
    const int h = std::max(1, text_height(2));
    const int rows = history_rows_per_page(top, bottom, h);
    format_message(text, caption);
    sm().add_text(110, top + 25, 780, top + 55, 0, 0, 0, 3, ink16(colour_white), text);
    switch (view) {
    case 2: draw_playing_career(*person, top + 60, bottom, rows); break;
    case 4: draw_injuries_view(*person, top + 60, bottom, rows); break;
    case 16: draw_manager_stats(*person, top + 60, bottom, rows); break;
    default: {
        // Achievements and bans: the staff records and the ban history are kept by their own subsystems,
        // which give none yet; the table stands empty.
        static const std::uint8_t achievements[3] = {3, 5, 15};
        static const std::uint8_t bans[3] = {3, 17, 6};
        sm().set_var(profile_var::history_pages, history_page_count(0, rows));
        const std::int16_t area = add_table(780, top + 60, bottom, rows, 3, view == 8 ? bans : achievements);
        sm().set_var(profile_var::history_area, area);
        break;
    }
    }
    // Must come after the switch, since the area number is the one the view has just stored.
    sm().set_area_top_row(static_cast<std::int16_t>(sm().get_var(profile_var::history_area)),
                          sm().get_var(profile_var::history_scroll));
}

// Offers the team-mates of a player and, where one exists, his written history. The button at the
// title is made with the first entry, so a person with neither gets no empty menu.
void add_squad_dropdown(const STAFF& person, int context, std::int16_t button_colour, std::int16_t text_colour,
                        std::int32_t name_action, std::int32_t history_action)
{
    DATABASE_TABLES& t = database_tables();
    const SHELL_SCREEN_OPENERS& openers = service<SHELL_SCREEN_OPENERS>();
    const bool history = openers.person_history_file_exists && openers.person_history_file_exists(person.id);
    // -1 means that no button exists yet; each place that adds an entry tests it and calls
    // add_button first.
    std::int16_t menu = -1;
    const auto add_button = [&] {
        const std::int16_t button =
            sm().add_button(105, 15, 120, 35, box_opaque_raised, button_colour, text_centred, 1, text_colour, "", 0, 0);
        menu = sm().add_popup_menu(button);
    };
    // Context 1 takes the club's squad, other contexts the national side's. Someone without a
    // player record has no side here and can get just the history line.
    CLUB* side = t.players.get(person.player) ? t.clubs.get(context == 1 ? person.club : person.national_side) : nullptr;
    if (side) {
        // The list answers 1 and leaves its unused places null: the first 26 names are offered (28 without a
        // written history's line).
        STAFF* members[100] = {};
        const int room = get_club_squad_list(side, members, 1) ? (history ? 26 : 28) : 0;
        char name[200];
        // Two counts run: k over all 100 places, shown over those that hold a person. Gaps thus do
        // not use up the room, and with a limit of 26 the loop ends after the 26th name wherever
        // it stands.
        for (int k = 0, shown = 0; k < 100 && shown < room; ++k) {
            if (!members[k]) continue;
            ++shown;
            if (menu < 0) add_button();
            get_staff_name(members[k], name, sizeof name, 4);
            add_link_text(menu, name, name_action, members[k]->id);
        }
    }
    if (!history) return;
    // The separator is added only when names stand above the history line; otherwise this line is
    // the first entry and needs the button instead.
    if (menu < 0) add_button();
    else add_menu_separator(menu);
    char text[100];
    format_message(text, "History<%s - COMMENT - written history screen>", "");
    add_link_text(menu, text, history_action, 0);
}
