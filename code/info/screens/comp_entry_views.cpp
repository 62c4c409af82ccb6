// Views 5, 6 and 9 of the competition screen: the teams that qualified for a tournament (hosts and previous
// winner marked) or the entrants of a cup with their seeding, in two pairs of columns; and the points averages
// over the last seasons that some leagues relegate by.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/comp_screen.h"
#include "code/info/screens/comp_screen_parts.h"
#include "code/services/service_slot.h"

using namespace comp_parts;

namespace {
const COMP_SCREEN_SERVICES& comps() { return service<COMP_SCREEN_SERVICES>(); }

// Cells in this file carry one of these codes as their action, with a record id as the parameter.
constexpr std::int32_t link_competition = 2000, link_club = 2005;
// The menu items built in add_average_points_view carry this action, and average_points_view_event
// answers to nothing else, so both must use the same code.
constexpr std::int32_t average_stage_action = 5;

// The note's words in the view (null: no text) and the competition its words link to (-1 none).
const char* note_text(int note, bool qualifiers, std::int32_t& linked)
{
    // Cleared before any return, so every note without a competition leaves -1 and the caller's
    // test for linked >= 0 fails.
    linked = -1;
    // The two views read the same field with different notes: among qualifiers, a note of 3 or
    // more has no words and the team stands alone.
    if (qualifiers) {
        if (note == 1) return "Host nation";
        if (note == 2) return "Previous winner";
        return nullptr;
    }
    switch (note) {
    case 3: return "Seeded";
    case 4: linked = INTER_TOTO_CUP; return "Intertoto";
    case 5: linked = EUROPEAN_CHAMPIONS_CUP; return "European Cup";
    case 7: return "First seeds";
    case 8: return "Second seeds";
    case 10: return "Pool 1";
    case 11: return "Pool 2";
    case 12: return "Pool 3";
    default: return nullptr;
    }
}

}  // namespace

// Gives the rows in each pair of columns. A list that fits in two visible pages fills the left
// pair first; a longer one is halved, rounding up, so both pairs scroll together. With 20 visible
// rows, 30 teams give 20 (20 and 10), while 45 give 23 (23 and 22).
int entrant_rows_per_pair(int listed, int visible)
{
    // The result is used as a divisor by add_comp_entrants_view, so it must not drop below 1 even
    // when the area has no room or the list is empty.
    if (visible < 1) visible = 1;
    return listed <= 2 * visible ? visible : (listed + 1) / 2;
}

void add_comp_entrants_view(std::int32_t comp_id, bool qualifiers, int y, int bottom)
{
    std::vector<COMP_ENTRANT_LINE> listed;
    // Lines with note 0 are dropped before anything is counted, so the split into pairs is worked
    // out from the teams really shown.
    for (const COMP_ENTRANT_LINE& line : comps().entrant_lines(comp_id))
        if (line.note != 0) listed.push_back(line);
    const int visible = visible_rows(bottom - y, 3);
    const int per_pair = entrant_rows_per_pair(static_cast<int>(listed.size()), visible);
    static const std::uint8_t weights[4] = {1, 1, 1, 1};
    const std::int16_t area = add_table_area(y, bottom, 4, weights, visible);
    const DATABASE_TABLES& t = database_tables();
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // Twice per_pair is never less than the list size, so pair is 0 or 1 and the columns stay
        // within the table's four. With per_pair 23, entry 30 lands in pair 1, row 7.
        const int pair = static_cast<int>(i) / per_pair, row = static_cast<int>(i) % per_pair;
        const int column = pair * 2;
        team_cell(area, column, row, listed[i].team, true, "  %s");
        std::int32_t linked = -1;
        const char* words = note_text(listed[i].note, qualifiers, linked);
        // The team's cell is already placed, so a note without words just leaves the column beside
        // it empty.
        if (!words) continue;
        char text[100];
        format_message(text, words);
        // The words become a link only if the database holds that competition; otherwise they are
        // plain text with action 0.
        const bool link = linked >= 0 && t.comps.get(linked);
        cell(area, column + 1, row, text, colour_white, link ? link_competition : 0, link ? linked : 0, 3, 1);
    }
}

void add_average_points_view(std::int32_t comp_id, int y, int bottom)
{
    const std::vector<int> stages = comps().points_average_stages(comp_id);
    int stage = static_cast<int>(sm().get_var(comp_var::average_stage));
    // A stage that this competition does not list falls back to -1, the competition as a whole.
    // The variable is corrected too, because the event handler compares against it.
    if (std::find(stages.begin(), stages.end(), stage) == stages.end()) sm().set_var(comp_var::average_stage, stage = -1);
    char text[200];
    const bool staged = std::any_of(stages.begin(), stages.end(), [](int s) { return s >= 0; });
    if (staged) {
        format_message(text, "Stage");
        const std::int16_t button = sm().add_button(655, y, 780, y + 20, box_opaque_raised, static_cast<std::int16_t>(colour_navy),
                                                    text_centred, 1, static_cast<std::int16_t>(colour_white), text, 0, 0);
        const std::int16_t menu = sm().add_popup_menu(button);
        const CLUB_COMP* record = database_tables().comps.get(comp_id);
        char heading_text[200] = {};
        std::vector<int> entries = stages;
        // The whole competition is put first when the service does not list it, so the user can
        // get back to it after picking a stage.
        if (std::find(entries.begin(), entries.end(), -1) == entries.end()) entries.insert(entries.begin(), -1);
        for (const int s : entries) {
            char name[120] = {};
            if (s < 0) {
                std::snprintf(name, sizeof name, "%s", record ? record->name : "");
            } else {
                COMP_STAGE_FACTS facts;
                if (comps().get_stage_facts(comp_id, s, facts)) comps().round_name(facts.stage_code, name, sizeof name);
            }
            std::snprintf(text, sizeof text, " %s", name);
            if (s == stage) {
                // The stage travels as (s + 1) * 1000, which keeps -1 from becoming a negative
                // parameter: -1 gives 0 and 2 gives 3000. average_points_view_event undoes this.
                sm().add_checked_menu_item(menu, text, average_stage_action, (s + 1) * 1000);
                std::snprintf(heading_text, sizeof heading_text, "%s", name);
            } else {
                add_link_text(menu, text, average_stage_action, (s + 1) * 1000);
            }
        }
        heading(y + 25, heading_text);
        // The table moves down only when the button and heading were drawn; without stages it
        // starts at the original y.
        y += 65;
    }
    std::vector<COMP_AVERAGE_LINE> lines;
    int newest = 0, seasons = 2;
    // With no lines there is no table, but the stage button is already drawn, so another stage can
    // still be chosen.
    if (!comps().points_average_lines(comp_id, stage, lines, newest, seasons)) return;
    static const std::uint8_t three[8] = {2, 10, 4, 4, 4, 4, 4, 4};
    static const std::uint8_t two[7] = {2, 10, 4, 4, 4, 4, 4};
    // Position, team, one column per season and three totals: 2 + 3 + 3 = 8, or 2 + 2 + 3 = 7.
    const int columns = seasons == 3 ? 8 : 7;
    const std::int16_t area = add_table_area(y, bottom, columns, seasons == 3 ? three : two, visible_rows(bottom - y, 3));
    for (int k = 0; k < seasons; ++k) {
        // Seasons run from the oldest on the left. With newest 2001 and three seasons, k = 0 gives
        // 1999, whose second year is passed as 2000 % 100 = 0.
        const int year = newest - (seasons - 1 - k);
        format_message(text, "<%d - year 1(e.g.1998)>/<%d - year 2(e.g.99)>", year, (year + 1) % 100);
        cell(area, 2 + k, 0, text, colour_white);
    }
    const char* totals[3] = {"Total<%s - COMMENT - total points>", "Played<%s - COMMENT - games played>",
                             "Average<%s - COMMENT - average points>"};
    for (int k = 0; k < 3; ++k) {
        format_message(text, totals[k], "");
        cell(area, 2 + seasons + k, 0, text, colour_white);
    }
    int row = 1;
    for (const COMP_AVERAGE_LINE& line : lines) {
        std::snprintf(text, sizeof text, "%d", row);
        cell(area, 0, row, text, colour_white);
        team_cell(area, 1, row, line.team, true, "  %s");
        int points = 0, games = 0;
        for (int k = 0; k < seasons; ++k) {
            std::snprintf(text, sizeof text, "%d", line.points[k]);
            cell(area, 2 + k, row, text, colour_white);
            points += line.points[k];
            // A negative count of games adds nothing to the total, although that season's points
            // are still added.
            games += std::max<int>(line.games[k], 0);
        }
        std::snprintf(text, sizeof text, "%d", points);
        cell(area, 2 + seasons, row, text, colour_white);
        std::snprintf(text, sizeof text, "%d", games);
        cell(area, 3 + seasons, row, text, colour_white);
        // The average comes ready with the line; it is not worked out from the two totals beside
        // it.
        std::snprintf(text, sizeof text, "%5.3f", static_cast<double>(line.average));
        cell(area, 4 + seasons, row, text, colour_light_yellow);
        ++row;
    }
}

// Returns 0 for objects that are not stage items and for the stage already shown, which lets
// comp_screen_event pass the event on to the frame.
std::int32_t average_points_view_event(std::int16_t object)
{
    if (object < 0 || sm().get_object_action(object) != average_stage_action) return 0;
    const int stage = sm().get_object_param(object) / 1000 - 1;
    if (stage == sm().get_var(comp_var::average_stage)) return 0;
    sm().set_var(comp_var::average_stage, stage);
    return event_result::rebuild;
}
