// Views 7 and 8 of the competition screen: its teams and its players ranked by a statistic chosen from a "View"
// menu, the players optionally filtered by position. A ranking is fetched once per statistic and filter and kept
// until the choice changes or the screen is left.
#include <cstdio>
#include <memory>
#include <vector>

#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/utils.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/comp_screen.h"
#include "code/info/screens/comp_screen_parts.h"
#include "code/services/service_slot.h"

using namespace comp_parts;

namespace {
const COMP_SCREEN_SERVICES& comps() { return service<COMP_SCREEN_SERVICES>(); }

// Upper limit on lines requested for either ranking.
constexpr int ranking_most = 75;
constexpr std::int32_t link_club = 2005, link_person = 2007;
// Relative widths of the rank, the name, the club or nation, and the value, in column order. The
// area has four columns, so a column added there needs a weight here.
constexpr std::uint8_t ranking_weights[4] = {2, 12, 10, 3};

// The variables of one ranking: its type, the kept lines and their count, the first visible row, the area.
struct RANKING_VARS {
    int type, lines, count, top_row, area;
};
// Variables 36 to 39 have no names in comp_var, where the numbering jumps from team_stat (35) to
// average_stage (42). A new screen variable must not reuse them, or it would overwrite the kept
// ranking or its scroll state.
constexpr RANKING_VARS team_vars{comp_var::team_stat, 36, 37, 38, 39};
// Likewise 31 to 34 are taken here without names, filling the space between player_stat (30) and
// team_stat (35).
constexpr RANKING_VARS player_vars{comp_var::player_stat, 31, 32, 33, 34};

// One entry of the position menu. The mask is both the click's parameter and the value handed to
// the player fetch; a null heading means the statistic's caption stands alone.
struct FILTER {
    const char* entry;
    int mask;
    const char* heading;
};
// All Players must stay at index 4, because add_player_stats_view falls back on filters[4] when
// the stored mask matches no entry.
constexpr FILTER filters[] = {
    {" Goalkeepers<%s - COMMENT - player statistic filter - leave space at front>", 1, "<%s - Stat type eg Yellow Cards> (Goalkeepers)"},
    {" Defenders<%s - COMMENT - player statistic filter - leave space at front>", 4, "<%s - Stat type eg Yellow Cards> (Defenders)"},
    {" Midfielders<%s - COMMENT - player statistic filter - leave space at front>", 16, "<%s - Stat type eg Yellow Cards> (Midfielders)"},
    {" Attackers<%s - COMMENT - player statistic filter - leave space at front>", 64, "<%s - Stat type eg Yellow Cards> (Attackers)"},
    {" All Players<%s - COMMENT - player statistic filter - leave space at front>", -1, nullptr},
};

// The ranking a variable keeps (null none), owned by the screen like the competition screen's fixture lists:
// freed when the choice changes, when the screen is left and however else the screen goes.
std::vector<COMP_STAT_LINE>* kept_lines(int variable)
{
    // Null means not fetched yet. A ranking that came back empty is still a non-null vector, so it
    // is not fetched again on each draw.
    return static_cast<std::vector<COMP_STAT_LINE>*>(sm().get_var_pointer(variable));
}

const std::vector<COMP_STAT_LINE>& keep_lines(const RANKING_VARS& v, std::vector<COMP_STAT_LINE> lines)
{
    auto* kept = sm().set_var_owned(v.lines, std::make_unique<std::vector<COMP_STAT_LINE>>(std::move(lines)));
    // The size is read from the kept vector because the parameter has already been moved from.
    sm().set_var(v.count, static_cast<std::int32_t>(kept->size()));
    return *kept;
}

void forget_lines(const RANKING_VARS& v)
{
    // Clearing the variable releases the owned vector, so a pointer from kept_lines must not be
    // used after this. The count is cleared with it to keep the two in step.
    sm().set_var(v.lines, 0);
    sm().set_var(v.count, 0);
}

// The "View" button and its menu of the 17 types, the current one ticked.
void add_type_menu(int y, int current, std::int32_t action, bool players)
{
    char text[200];
    format_message(text, "View");
    const std::int16_t button = sm().add_button(110, y, 235, y + 20, box_opaque_raised, static_cast<std::int16_t>(colour_navy),
                                                text_centred, 1, static_cast<std::int16_t>(colour_white), text, 0, 0);
    const std::int16_t menu = sm().add_popup_menu(button);
    // The range 1 to 17 is checked again in both event functions; a new type has to be added in
    // all three places.
    for (int type = 1; type <= 17; ++type) {
        char caption[120];
        if (players) comps().player_stat_caption(type, caption, sizeof caption);
        else comps().team_stat_caption(type, caption, sizeof caption);
        std::snprintf(text, sizeof text, " %s", caption);
        if (type == current) sm().add_checked_menu_item(menu, text, action, type);
        else add_link_text(menu, text, action, type);
    }
}

std::int16_t add_ranking_area(int y, int bottom)
{
    // The heading ends at y + 60 and the table starts 5 below it. Rows are counted for 16 less
    // than the table's height: with y 100 and bottom 560 the table is 395 high but the rows are
    // reckoned from 379.
    const std::int16_t area = add_table_area(y + 65, bottom, 4, ranking_weights, visible_rows(bottom - y - 81, 3));
    return area;
}

void finish_ranking(const RANKING_VARS& v, std::int16_t area)
{
    // Puts back the scroll position saved by the last click, once the rows have been added. An
    // area of -1 has no rows to scroll.
    if (area != -1) sm().set_area_top_row(area, static_cast<std::int32_t>(sm().get_var(v.top_row)));
    // The event functions read this index to find the area whose scroll position they save.
    sm().set_var(v.area, area);
}

// A nation's short name, linked to its national side.
void nation_cell(std::int16_t area, int row, std::int32_t nation_id, std::uint16_t colour)
{
    const NATION* nation = database_tables().nations.get(nation_id);
    if (!nation) return;
    // Without a national side the action is 0, so the name appears as plain text.
    const CLUB* side = get_national_team(nation);
    cell(area, 2, row, nation->short_name, colour, side ? link_club : 0, side ? side->id : 0, 3, 1);
}

// A new type (or filter) forgets the kept ranking; the view is drawn again.
std::int32_t choose(const RANKING_VARS& v, int variable, std::int32_t value)
{
    // Picking the ticked entry again changes nothing, so the kept ranking survives and no rebuild
    // is asked for.
    if (value == sm().get_var(variable)) return 0;
    sm().set_var(variable, value);
    // The next draw finds no kept lines and so fetches a ranking for the new choice. Without this
    // the old lines would appear under the new heading.
    forget_lines(v);
    return event_result::rebuild;
}

}  // namespace

void delete_stat_lists()
{
    // Only the rankings and their counts go; the chosen types, the position filter and the scroll
    // rows stay in their variables.
    forget_lines(team_vars);
    forget_lines(player_vars);
}

void add_team_stats_view(std::int32_t comp_id, int y, int bottom)
{
    const int type = static_cast<int>(sm().get_var(team_vars.type));
    add_type_menu(y, type, comp_action::team_stat_type, false);
    char caption[120];
    comps().team_stat_caption(type, caption, sizeof caption);
    heading(y + 25, caption);
    const std::int16_t area = add_ranking_area(y, bottom);
    const std::vector<COMP_STAT_LINE>* lines = kept_lines(team_vars.lines);
    // Fetches only when nothing is kept, so redraws for other reasons reuse the same lines.
    if (!lines) lines = &keep_lines(team_vars, comps().top_team_lines(comp_id, type, ranking_most));
    COMP_VIEW_FACTS facts;
    comps().get_comp_facts(comp_id, facts);
    const DATABASE_TABLES& t = database_tables();
    int row = 0;
    for (const COMP_STAT_LINE& line : *lines) {
        const CLUB* club = t.clubs.get(line.team);
        // An unknown club is skipped without advancing the row, so the ranks close up: if the
        // second line fails, the third is shown as number 2. The player view treats a missing
        // person differently.
        if (!club) continue;
        // The rank is the row's position plus one, so teams level on value still get successive
        // places.
        cell(area, 0, row, get_ordinal_text(static_cast<std::uint32_t>(row + 1), 255), colour_white);
        char name[200];
        std::snprintf(name, sizeof name, "  %s", club->name);
        cell(area, 1, row, name, team_colour(club), link_club, club->id, 3, 1);
        // Column 2 stays empty for every other team scope.
        if (facts.team_scope == 2) nation_cell(area, row, club->nation, colour_white);
        cell(area, 3, row, line.value, colour_light_yellow);
        ++row;
    }
    finish_ranking(team_vars, area);
}

std::int32_t team_stats_view_event(std::int16_t object)
{
    // The scroll row is saved for a click on any object, before the action is examined, because
    // the click may lead to a redraw that has to restore it.
    if (object >= 0) sm().set_var(team_vars.top_row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(team_vars.area))));
    if (object < 0 || sm().get_object_action(object) != comp_action::team_stat_type) return 0;
    const std::int32_t type = sm().get_object_param(object);
    if (type < 1 || type > 17) return 0;
    return choose(team_vars, team_vars.type, type);
}

void add_player_stats_view(std::int32_t comp_id, int y, int bottom)
{
    const int type = static_cast<int>(sm().get_var(player_vars.type));
    const int mask = static_cast<int>(sm().get_var(comp_var::position_filter));
    add_type_menu(y, type, comp_action::player_stat_type, true);
    char text[200];
    format_message(text, "Filter");
    const std::int16_t button = sm().add_button(655, y, 780, y + 20, box_opaque_raised, static_cast<std::int16_t>(colour_navy),
                                                text_centred, 1, static_cast<std::int16_t>(colour_white), text, 0, 0);
    const std::int16_t menu = sm().add_popup_menu(button);
    // Starts on All Players so that the heading is defined even if the stored mask matches no
    // entry.
    const FILTER* chosen = &filters[4];
    for (const FILTER& f : filters) {
        format_message(text, f.entry, "");
        // Masks are compared whole, not bit by bit, so one entry at most is ticked.
        if (f.mask == mask) {
            chosen = &f;
            sm().add_checked_menu_item(menu, text, comp_action::player_filter, f.mask);
        } else {
            add_link_text(menu, text, comp_action::player_filter, f.mask);
        }
    }
    char caption[120];
    comps().player_stat_caption(type, caption, sizeof caption);
    if (chosen->heading) format_message(text, chosen->heading, caption);
    else std::snprintf(text, sizeof text, "%s", caption);
    heading(y + 25, text);
    const std::int16_t area = add_ranking_area(y, bottom);
    const std::vector<COMP_STAT_LINE>* lines = kept_lines(player_vars.lines);
    // The mask goes into the fetch and is not applied to kept lines here, which is why a filter
    // change has to forget the ranking just as a type change does.
    if (!lines) lines = &keep_lines(player_vars, comps().top_player_lines(comp_id, type, ranking_most, mask));
    COMP_VIEW_FACTS facts;
    comps().get_comp_facts(comp_id, facts);
    const DATABASE_TABLES& t = database_tables();
    int row = 0;
    for (const COMP_STAT_LINE& line : *lines) {
        // The row advances for a missing person too, so later ranks do not move up: if the third
        // line fails, row 3 is blank and the next player is still number 4.
        const STAFF* person = t.staff.get(line.person);
        if (!person) {
            ++row;  // a person id the database does not hold: a blank row, no link
            continue;
        }
        cell(area, 0, row, get_ordinal_text(static_cast<std::uint32_t>(row + 1), 255), colour_white);
        char name[120];
        get_staff_name(person, name, static_cast<std::int16_t>(sizeof name), 1);
        std::snprintf(text, sizeof text, "  %s", name);
        cell(area, 1, row, text, colour_white, link_person, person->id, 3, 1);
        // For team scope 4 the column shows the player's own nation, highlighted when a human
        // manages its national side; otherwise it shows the club recorded in the line.
        if (facts.team_scope == 4) {
            const NATION* nation = t.nations.get(person->nation);
            nation_cell(area, row, person->nation, team_colour(nation ? get_national_team(nation) : nullptr));
        } else if (const CLUB* club = t.clubs.get(line.team)) {
            // A player with no club keeps his rank and shows no club.
            cell(area, 2, row, club->short_name, team_colour(club), link_club, club->id, 3, 1);
        }
        cell(area, 3, row, line.value, colour_light_yellow);
        ++row;
    }
    finish_ranking(player_vars, area);
}

std::int32_t player_stats_view_event(std::int16_t object)
{
    // As in the team view, the scroll row is saved before the action is looked at.
    if (object >= 0)
        sm().set_var(player_vars.top_row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(player_vars.area))));
    if (object < 0) return 0;
    const std::int32_t action = sm().get_object_action(object), parameter = sm().get_object_param(object);
    // A type outside 1 to 17 fails this test, matches no filter action either, and ends at the
    // final return of 0.
    if (action == comp_action::player_stat_type && parameter >= 1 && parameter <= 17) return choose(player_vars, player_vars.type, parameter);
    if (action == comp_action::player_filter) {
        // Only a mask listed in filters is accepted; a parameter of 2 would run through the loop
        // and give 0. The changed variable is position_filter, but the lines forgotten are the
        // player ranking's.
        for (const FILTER& f : filters)
            if (f.mask == parameter) return choose(player_vars, comp_var::position_filter, parameter);
    }
    return 0;
}
