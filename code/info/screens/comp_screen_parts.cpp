/*
 * Draws the pieces that competition views share and stores their fixture lists. Coordinates, texts
 * and record ids become calls on the screen manager; add_table_area and add_view_menu hand back an
 * index for the caller to fill. Team and division cells look their records up by id and then go
 * through cell, which chooses text or button by the action. Fixture lists sit in screen variables
 * and so outlast one draw; choose_stage_round drops the stage's list when the stage or round
 * changes, before it asks for a rebuild.
 */
#include "code/info/screens/comp_screen_parts.h"

#include <algorithm>
#include <memory>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/comp_screen.h"
#include "code/services/backgrounds.h"
#include "code/services/managers.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

namespace comp_parts {

namespace {
// Actions of cells that link to a record; the record's id travels as the cell's parameter.
constexpr std::int32_t link_competition = 2000, link_club = 2005, link_reserves = 2006;
}  // namespace

std::vector<COMP_FIXTURE_LINE>* fixture_list(int variable)
{
    // The cast is unchecked, so the variable must be one that set_fixture_list filled.
    return static_cast<std::vector<COMP_FIXTURE_LINE>*>(sm().get_var_pointer(variable));
}

// The reference returned is good only until the variable is set again or cleared.
std::vector<COMP_FIXTURE_LINE>& set_fixture_list(int variable, std::vector<COMP_FIXTURE_LINE> lines)
{
    // The screen owns the list: it goes with the screen however the screen goes.
    return *sm().set_var_owned(variable, std::make_unique<std::vector<COMP_FIXTURE_LINE>>(std::move(lines)));
}

void delete_fixture_list(int variable) { sm().set_var(variable, 0); }

std::int16_t add_table_area(int top, int bottom, int columns, const std::uint8_t* weights, int rows)
{
    AREA_REQUEST area;
    area.x1 = 110, area.y1 = static_cast<std::int16_t>(top), area.x2 = 780, area.y2 = static_cast<std::int16_t>(bottom);
    area.columns = static_cast<std::uint8_t>(columns);
    area.column_weights = weights;
    // The row count is stored in eight bits: without the clamp 300 rows would wrap to 44. An empty
    // list still asks for one row.
    area.rows = static_cast<std::uint8_t>(std::clamp(rows, 1, 255));
    return sm().add_area(area);
}

int visible_rows(int height, int font)
{
    // The floor of 1 keeps the division below from dividing by zero. Part rows are dropped, so a
    // height of 100 with lines of 16 gives 6, and even a negative height gives 1.
    const int line = std::max(1, text_height(font));
    return std::max(1, height / line);
}

void cell(std::int16_t area, int column, int row, const char* text, std::uint16_t colour, std::int32_t action,
          std::int32_t parameter, int font, std::int32_t format)
{
    const auto ink = static_cast<std::int16_t>(colour);
    if (action == 0) sm().add_cell_text(area, column, row, 0, 0, format, static_cast<std::int16_t>(font), ink, text);
    else sm().add_cell_button(area, column, row, 0, 0, format, static_cast<std::int16_t>(font), ink, text, action, parameter);
}

std::uint16_t team_colour(const CLUB* club)
{
    // The null test comes first because the club is dereferenced for the manager check.
    return club && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 1, nullptr, 0) ? colour_yellow : colour_light_grey;
}

void team_cell(std::int16_t area, int column, int row, std::int32_t team, bool first_team, const char* format)
{
    const CLUB* club = database_tables().clubs.get(team);
    // An id without a club leaves the cell blank. The format needs exactly one %s, for the short
    // name.
    if (!club) return;
    char text[200];
    format_message(text, format, club->short_name);
    cell(area, column, row, text, team_colour(club), first_team ? link_club : link_reserves, club->id);
}

void division_cell(std::int16_t area, int column, int row, std::int32_t team, int team_scope)
{
    const DATABASE_TABLES& db = database_tables();
    const CLUB* club = db.clubs.get(team);
    if (!club || is_national_team(club)) return;
    if (team_scope == 1) {
        if (const CLUB_COMP* division = db.comps.get(club->division))
            cell(area, column, row, division->abbreviation, colour_light_grey, link_competition, division->id, 2);
    } else if (team_scope == 2) {
        // A nation without a national side still shows its abbreviation: action 0 makes cell draw
        // plain text instead of a link.
        const NATION* nation = db.nations.get(club->nation);
        const CLUB* side = nation ? get_national_team(nation) : nullptr;
        if (nation) cell(area, column, row, nation->abbreviation, colour_light_grey, side ? link_club : 0, side ? side->id : 0, 2);
    }
}

void add_arrow_strip(int x1, int y, int x2, const char* const texts[2], const bool live[2], const std::int32_t actions[2])
{
    AREA_REQUEST strip;
    strip.x1 = static_cast<std::int16_t>(x1), strip.y1 = static_cast<std::int16_t>(y);
    strip.x2 = static_cast<std::int16_t>(x2), strip.y2 = static_cast<std::int16_t>(y + 20);
    strip.columns = 2;
    strip.flags = 0x1;
    const std::int16_t area = sm().add_area(strip);
    // Index 0 of the three arrays fills column 0 and index 1 column 1; actions[k] is used only
    // when live[k] is set.
    for (int k = 0; k < 2; ++k) {
        if (live[k])
            sm().add_cell_button(area, k, 0, box_opaque_raised, static_cast<std::int16_t>(colour_navy), text_centred, 1,
                                 static_cast<std::int16_t>(colour_white), texts[k], actions[k], 0);
        else
            sm().add_cell_text(area, k, 0, 0, 0, text_centred, 1, static_cast<std::int16_t>(colour_grey), texts[k]);
    }
}

std::int32_t choose_stage_round(int stage, int round)
{
    // The view is set before the comparison, so choosing the current pair from another view still
    // leads to view 1, with its table type, list and scroll row kept.
    sm().set_var(comp_var::view, 1);
    if (stage == sm().get_var(comp_var::stage) && round == sm().get_var(comp_var::round)) return event_result::rebuild;
    sm().set_var(comp_var::stage, stage);
    sm().set_var(comp_var::round, round);
    sm().set_var(comp_var::table_type, 0);
    // The kept list belongs to the old pair and would otherwise be found again by the next draw.
    delete_fixture_list(comp_var::stage_fixtures);
    sm().set_var(comp_var::table_row, 0);
    return event_result::rebuild;
}

void add_comp_frame(const CLUB_COMP& record, std::uint16_t& fill, std::uint16_t& text_colour)
{
    service<BACKGROUND_SERVICES>().set_comp_background(&record, 0, 0);
    // Defaults are in place before get_comp_colours receives the pointers; the title and the
    // caller then use whatever pair results.
    fill = colour_navy, text_colour = colour_white;
    get_comp_colours(&record, &fill, &text_colour);
    sm().add_title(static_cast<std::int16_t>(fill), static_cast<std::int16_t>(text_colour), record.name);
    service<PAGE_FRAME_CALLS>().add_menubar();
}

void heading(int y, const char* text)
{
    sm().add_text(110, y, 780, y + 35, 0, 0, 12, 3, static_cast<std::int16_t>(colour_yellow), text);
}

std::int16_t add_view_menu(int y)
{
    char text[100];
    format_message(text, "View");
    // The button carries action 0; it serves as the anchor of the pop-up menu, whose entries the
    // caller adds.
    const std::int16_t button = sm().add_button(110, y, 235, y + 20, box_opaque_raised, static_cast<std::int16_t>(colour_navy),
                                                text_centred, 1, static_cast<std::int16_t>(colour_white), text, 0, 0);
    return sm().add_popup_menu(button);
}

void text_box(int y, int bottom, const char* text)
{
    add_text_area(110, static_cast<std::int16_t>(y), 780, static_cast<std::int16_t>(bottom), 0x2, 0, 16, 3,
                  static_cast<std::int16_t>(colour_light_grey), text);
}

}  // namespace comp_parts
