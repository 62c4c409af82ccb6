// The league progress screen: the league positions of one or two teams game by game, as a line graph beside
// the table, in which the user picks the teams. A selection is kept by club, so it follows its team when
// the table is re-sorted.
#include <algorithm>
#include <cstdio>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/plot.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/comp_screen.h"
#include "code/info/screens/comp_screen_parts.h"
#include "code/services/backgrounds.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

using namespace comp_parts;

namespace {
const COMP_SCREEN_SERVICES& comps() { return service<COMP_SCREEN_SERVICES>(); }

namespace var {
// The slots first and second hold club ids, with -1 for no selection. The draw function writes
// area, and the event function reads it back to find the table's scroll position, which it keeps
// in row.
inline constexpr int comp = 0, first = 1, second = 2, row = 3, area = 4, stage = 5;
}
constexpr std::int32_t action_team = 1;

}  // namespace

void open_league_progress_screen(std::int32_t comp_id, int stage, std::int32_t first_team, std::int32_t second_team)
{
    // The variables are set only once the screen has opened, so a refused open leaves them as they
    // were.
    if (!sm().open_screen(draw_league_progress_screen, league_progress_screen_event, 0, nullptr)) return;
    sm().set_var(var::comp, comp_id);
    sm().set_var(var::stage, stage);
    sm().set_var(var::first, first_team);
    sm().set_var(var::second, second_team);
    sm().set_var(var::row, 0);
    sm().set_var(var::area, 0);
}

// Returns 0 after reporting an error when neither side has a place in the stage's table, when the
// competition's facts can't be read, or when it is a reserve competition.
int open_league_progress_for_fixture(const COMP_FIXTURE_LINE& fixture)
{
    const bool home = comps().team_place(fixture.comp_id, fixture.stage_index, fixture.home) >= 0;
    const bool away = comps().team_place(fixture.comp_id, fixture.stage_index, fixture.away) >= 0;
    COMP_VIEW_FACTS facts;
    if ((!home && !away) || !comps().get_comp_facts(fixture.comp_id, facts) || facts.reserve) {
        REPORT_ERROR();
        return 0;
    }
    // A side without a place in this table is passed as -1, so a match with one such side opens
    // with a single line on the graph.
    open_league_progress_screen(fixture.comp_id, fixture.stage_index, home ? fixture.home : -1, away ? fixture.away : -1);
    return 1;
}

void draw_league_progress_screen()
{
    const std::int32_t comp_id = sm().get_var(var::comp);
    const int stage = sm().get_var(var::stage);
    const CLUB_COMP* record = database_tables().comps.get(comp_id);
    COMP_STAGE_FACTS facts;
    // Only a stage of kind 2 is drawn here; anything else is reported before any part of the page
    // is added.
    if (!record || !comps().get_stage_facts(comp_id, stage, facts) || facts.kind != 2) {
        REPORT_ERROR();
        return;
    }
    std::uint16_t fill = 0, text_colour = 0;
    add_comp_frame(*record, fill, text_colour);
    char text[300], name[300];
    comps().round_name(facts.stage_code, name, sizeof name);
    if (name[0]) format_message(text, "<%s - table name> Progress", name);
    else format_message(text, "League Progress");
    sm().add_subtitle(text);

    AREA_REQUEST frame;
    frame.x1 = 110, frame.y1 = 145, frame.x2 = 615, frame.y2 = 535;
    sm().add_area(frame);

    const std::vector<COMP_TABLE_LINE> lines = comps().get_table_lines(comp_id, stage, 0);
    const std::int32_t selected[2] = {sm().get_var(var::first), sm().get_var(var::second)};
    const std::uint16_t colours[2] = {colour_yellow, colour_cyan};
    const int teams = static_cast<int>(lines.size());
    // At least one game and one position are assumed, so the axes, which both start at 1, never
    // end below their start in a stage without games or teams.
    const int games = std::max(facts.games_per_team, 1);
    int count = 0;
    for (std::int32_t team : selected) count += team >= 0 ? 1 : 0;
    PLOT plot(1, 1, games, std::max(teams, 1), count);
    for (int k = 0; k < 2; ++k) {
        // The line is looked up by club id and not by row, as a row number would point at another
        // team after a re-sort.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const COMP_TABLE_LINE& l) { return l.team == selected[k]; });
        if (selected[k] < 0 || line == lines.end()) continue;
        const CLUB* club = database_tables().clubs.get(line->team);
        const int index = plot.add_line(static_cast<std::int32_t>(line->history.size()), colours[k], club ? club->short_name : "");
        // Both the game index and the stored position count from 0 while the plot counts from 1:
        // history[0] = 4 becomes the point (1, 5), fifth place after the first game.
        for (std::size_t i = 0; i < line->history.size(); ++i)
            plot.add_point(index, static_cast<std::int32_t>(i + 1), line->history[i] + 1);
    }
    char played[100], position[100];
    format_message(played, "Played<%s - COMMENT - games played>", "");
    format_message(position, "Position<%s - COMMENT - league position>", "");
    plot.draw(115, 150, 605, 530, played, position);

    static const std::uint8_t widths[2] = {3, 10};
    AREA_REQUEST list;
    list.x1 = 620, list.y1 = 145, list.x2 = 780, list.y2 = 535;
    list.columns = 2;
    list.column_weights = widths;
    // The row count follows the font: a text height of 16 gives 380 / 16 = 23 rows. It is kept
    // between 1 and 255 because the area stores it in eight bits.
    const int rows = std::max(1, 380 / std::max(1, text_height(2)));
    list.rows = static_cast<std::uint8_t>(std::min(rows, 255));
    const std::int16_t area = sm().add_area(list);
    // Counted apart from the loop, so a line whose club record is missing leaves no gap in the
    // table.
    int row = 0;
    for (const COMP_TABLE_LINE& l : lines) {
        const CLUB* club = database_tables().clubs.get(l.team);
        if (!club) continue;
        // A selected team's name takes the colour of its line on the graph, which makes the table
        // serve as the key.
        const std::uint16_t colour = l.team == selected[0] ? colours[0] : l.team == selected[1] ? colours[1] : colour_light_grey;
        // Both cells of a row carry the same action and club id, so a click on either the position
        // or the name selects the team.
        cell(area, 0, row, get_ordinal_text(static_cast<std::uint32_t>(l.position + 1), 3), colour_light_grey, action_team, l.team, 2);
        std::snprintf(text, sizeof text, "  %s", club->short_name);
        cell(area, 1, row, text, colour, action_team, l.team, 2);
        ++row;
    }
    // The rows left over get blank cells without an action; with more teams than rows this loop
    // does nothing.
    for (; row < rows; ++row) cell(area, 0, row, "", colour_light_grey);
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
    // Each draw creates a new area, so the saved scroll position is put back on it and its index
    // is stored for the next event.
    sm().set_area_top_row(area, sm().get_var(var::row));
    sm().set_var(var::area, area);
}

std::int32_t league_progress_screen_event(std::int16_t object)
{
    // The scroll position is saved before the action is looked at, so the table stays where it was
    // after the rebuild that a selection causes.
    if (object != -1) sm().set_var(var::row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(var::area))));
    if (sm().get_object_action(object) != action_team) return service<PAGE_FRAME_CALLS>().frame_event(object);
    const std::int32_t team = sm().get_object_param(object);
    // A click on a selected team clears it; otherwise the team fills the first slot if that is
    // free and replaces the second if not. With 7 and 9 selected, clicking 7 leaves -1 and 9,
    // clicking 12 then gives 12 and 9, and clicking 5 gives 12 and 5.
    if (team == sm().get_var(var::first)) sm().set_var(var::first, -1);
    else if (team == sm().get_var(var::second)) sm().set_var(var::second, -1);
    else if (sm().get_var(var::first) < 0) sm().set_var(var::first, team);
    else sm().set_var(var::second, team);
    return event_result::rebuild;
}
