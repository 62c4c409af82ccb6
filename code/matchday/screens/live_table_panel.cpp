// The live league table panel: the watched match's league (or league stage) as it would stand if the
// matches of its group ended with the scores reached so far, with a mark for each club that has moved. It
// works on copies of the table rows only: looking at it never changes the league.
#include <algorithm>
#include <cstdio>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/graphics.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/utils.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/league.h"
#include "code/comp/leagues/usa_mls.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/matchday/match_day.h"
#include "code/matchday/match_stats_block.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/screens/match_panels.h"
#include "code/matchday/screens/match_screens.h"
#include "code/services/comp_screens.h"
#include "code/services/competitions.h"
#include "code/services/service_slot.h"

namespace {

// Works out a provisional league table and draws it in a scrolling area. live_table_league picks
// the league for a match, and live_league_rows copies its rows, adds the scores so far and sorts
// them. The scores come from the watched match's block totals and, for the other matches of the
// group, from incidents counted up to the watched match's minute. draw_live_league_table_panel
// then sets that order against a sorted copy of the stored rows to mark the clubs that moved. The
// scroll position and the area handle pass through screen variables.
std::int16_t live_table_panel_ink(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }

// The side's goals of a block's incident list up to the minute; shoot-out kicks from minute 120 on.
void count_block_goals(const MATCH_STATS_BLOCK& block, int minute, int goals[2], int shootout[2])
{
    // Goals start at 0 but shoot-out totals at -1, so that "no shoot-out" stays distinct from a
    // shoot-out with nothing scored yet.
    goals[0] = goals[1] = 0;
    shootout[0] = shootout[1] = -1;
    for (const BLOCK_EVENT& e : block.events) {
        if (e.side == block_event_end) break;
        // Masking to one bit keeps the index within the two-element arrays, whatever else the side
        // value holds.
        const int side = e.side & 1;
        if (e.kind == block_shootout_scored || e.kind == block_shootout_missed) {
            // Kicks are held back by the caller's minute, not by their own: at minute 119 none
            // count, from 120 on all of them do.
            if (minute < 120) continue;
            // The first kick opens the shoot-out for both sides, even when it is missed. If the
            // home side scores first, the totals go from -1 and -1 to 1 and 0, so the away side is
            // not left looking as if it had no shoot-out.
            if (shootout[side] < 0) shootout[side] = 0;
            if (shootout[1 - side] < 0) shootout[1 - side] = 0;
            if (e.kind == block_shootout_scored) ++shootout[side];
            continue;
        }
        // Skipping instead of stopping means the list need not be in order of minute; the loop
        // ends at the end marker or the end of the array.
        if (e.minute > minute) continue;
        // An own goal is credited to the opposite side: one by side 0 raises goals[1].
        if (e.kind == block_goal || e.kind == block_penalty_goal) ++goals[side];
        else if (e.kind == block_own_goal) ++goals[1 - side];
    }
}

// Writes the score over the fixture passed in, so callers hand it a copy. The half-time score
// becomes 0-0, extra time is marked unplayed and the first-leg goals are set to 255, which leaves
// nothing of the copy's earlier result in those fields.
void set_live_result(FIXTURE& f, const int goals[2], const int shootout[2])
{
    // The cap keeps the total within a byte; without it 256 goals would wrap round to 0.
    f.home_goals = static_cast<std::uint8_t>(std::min(goals[0], 250));
    f.away_goals = static_cast<std::uint8_t>(std::min(goals[1], 250));
    f.home_goals_half = f.away_goals_half = 0;
    f.home_goals_extra = f.away_goals_extra = unplayed_goals;
    // The -1 of a match without a shoot-out becomes 255 here, while 0 stays a real score.
    f.home_shootout = static_cast<std::uint8_t>(shootout[0] < 0 ? 255 : shootout[0]);
    f.away_shootout = static_cast<std::uint8_t>(shootout[1] < 0 ? 255 : shootout[1]);
    f.home_first_leg = f.away_first_leg = 255;
}

// Takes the name of the group the round code belongs to, or of the code itself when the group
// lookup gives -1. The buffer is copied into the returned string, so the result outlives it.
std::string round_title(std::int16_t code)
{
    const COMP_SCREEN_SERVICES& comps = service<COMP_SCREEN_SERVICES>();
    char name[300] = {};
    const int family = comps.round_group_code(code);
    comps.round_name(family != -1 ? family : code, name, sizeof name);
    return name;
}

// Tells which line goes above the row with zero-based place r: 0 none, 1 or 2 for the two colours.
// With 20 teams, 2 promoted, 4 in the play-offs, 1 in the relegation play-off and 3 relegated,
// lines come above r = 2 (1), 6 (2), 16 (2) and 17 (1). The first test that fits wins, so two
// zones meeting at one place give one line.
int zone_line_before(const LEAGUE& league, int r, int teams)
{
    const int promoted = league.promoted_count, playoff = league.playoff_count;
    const int relegation_playoff = league.relegation_playoff_count, relegated = league.relegated_count;
    // A league that promotes nobody but has a champion gets its line under first place.
    if (r == 1 && promoted == 0 && (league.league_flags & league_has_champion)) return 1;
    if (promoted != 0 && r == promoted) return 1;
    if (playoff != 0 && r == promoted + playoff) return 2;
    if (relegation_playoff != 0 && r == teams - relegated - relegation_playoff) return 2;
    if (relegated != 0 && r == teams - relegated) return 1;
    return 0;
}

// A stage is judged by the competition its id leads to, a league that is not a stage by itself.
bool is_american_league(const LEAGUE& league)
{
    const COMP* top = league.stage_index >= 0 ? get_comp_object(league.id()) : &league;
    return top && top->id() >= 0 && top->id() == AMERICAN_MAJOR_LEAGUE;
}

}  // namespace

// Overwrites the copy's result with the match's score at the given minute. An index out of range
// or a match without a block gives 0-0 and no shoot-out.
void count_live_result(MATCH_DAY& day, int index, FIXTURE& copy, int minute)
{
    int goals[2] = {0, 0}, shootout[2] = {-1, -1};
    if (index >= 0 && index < static_cast<int>(day.matches().size()))
        if (const MATCH_STATS_BLOCK* block = day.matches()[static_cast<std::size_t>(index)].block.get())
            count_block_goals(*block, minute, goals, shootout);
    set_live_result(copy, goals, shootout);
}

// Returns null when there is no table to show: an unknown competition, a missing stage, a stage
// that is not a league, or a reserve competition. Callers must be ready for that.
LEAGUE* live_table_league(const MATCH_DAY_MATCH& m, const CLUB* managed)
{
    COMP* comp = get_comp_object(m.copy.comp_id);
    if (!comp) return nullptr;
    COMP* chosen = nullptr;
    if (comp->id() >= 0 && comp->id() == AMERICAN_MAJOR_LEAGUE) {
        if (m.copy.stage_index >= 2) return nullptr;
        // The managed club decides which table is shown, and the home club stands in when no
        // manager's club is given.
        const CLUB* club = managed ? managed : fixture_home(m.copy);
        const std::int16_t division = get_mls_division(club);
        chosen = division == 0x414 ? comp->get_stage(1) : division == 0x47B ? comp->get_stage(0) : comp;
    } else {
        chosen = m.copy.stage_index == -1 ? comp : comp->get_stage(m.copy.stage_index);
    }
    // The kind test has to come before the cast below, which does no checking of its own.
    if (!chosen || chosen->kind != comp_kind_league || service<COMP_KIND_CALLS>().is_reserve_comp(m.copy.comp_id)) return nullptr;
    return static_cast<LEAGUE*>(chosen);
}

// Gives the caller its own rows. When the watched index is invalid, or the match has no engine,
// block or valid competition, or its clock is still 0, the copied rows come back with no score
// added and no sorting.
LEAGUE_TABLE live_league_rows(LEAGUE& league, MATCH_DAY& day, int watched)
{
    LEAGUE_TABLE rows = league.copy_table();
    if (watched < 0 || watched >= static_cast<int>(day.matches().size())) return rows;
    const MATCH_DAY_MATCH& w = day.matches()[static_cast<std::size_t>(watched)];
    if (!w.engine || w.engine->clock == 0 || !w.block || w.comp < 0 || w.comp >= static_cast<int>(day.comps().size())) return rows;
    const MATCH_DAY_COMP& group = day.comps()[static_cast<std::size_t>(w.comp)];
    // The watched match's minute is the limit for the others too. If it stands at 30, a goal
    // scored elsewhere in minute 35 is not in the table yet.
    const int minute = w.block->minute;
    for (int i = group.first_match; i >= 0 && i <= group.last_match && i < static_cast<int>(day.matches().size()); ++i) {
        const MATCH_DAY_MATCH& m = day.matches()[static_cast<std::size_t>(i)];
        // A competition's group may hold matches of several stages; those of another stage would
        // add results to the wrong table.
        if (m.copy.comp_id != w.copy.comp_id || m.copy.stage_index != w.copy.stage_index) continue;
        if (m.copy.home_goals == abandoned_goals || m.copy.home_goals == postponed_goals) continue;
        FIXTURE f = m.copy;
        // The watched match uses the running totals in its block, the others are counted from
        // their incidents.
        if (i == watched) {
            const int goals[2] = {w.block->teams[0].goals, w.block->teams[1].goals};
            const int shootout[2] = {w.block->shootout ? w.block->teams[0].shootout_goals : -1,
                                     w.block->shootout ? w.block->teams[1].shootout_goals : -1};
            set_live_result(f, goals, shootout);
        } else {
            count_live_result(day, i, f, minute);
        }
        league.apply_result(f, rows, static_cast<int>(rows.size()), 0, nullptr, nullptr);
    }
    // Sorting waits until the results are all in, since places depend on the other matches as
    // well.
    league.sort_table(&rows);
    return rows;
}

void draw_live_league_table_panel(LEAGUE* league, std::int32_t upper, std::int32_t lower)
{
    if (!league) {
        REPORT_ERROR();
        return;
    }
    MATCH_DAY* day = get_current_match_day();
    const int watched = screen_manager().get_var(match_var::match);
    char text[300];
    std::int32_t y = upper;
    // The draw of the league is still to come: its date only.
    COMP_STAGE_FACTS facts;
    // These facts are looked up by competition id and stage. For a stage, the id comes from the
    // watched match when there is one, otherwise from the league.
    if (service<COMP_SCREEN_SERVICES>().get_stage_facts(league->stage_index >= 0 ? (day_match(watched) ? day_match(watched)->copy.comp_id : league->id())
                                                                                  : league->id(),
                                                         league->stage_index, facts) &&
        facts.has_draw_date && game_state().today.is_before(facts.draw_date)) {
        if (league->round_code != 0) {
            screen_manager().add_text(110, y, 780, y + 35, 0, 0, text_centred, 3, live_table_panel_ink(colour_yellow),
                                      round_title(league->round_code).c_str());
            y += 40;
        }
        char date[100];
        facts.draw_date.format_long(date, sizeof date, 255);
        format_message(text, "The draw will be made on {}<%s - date >.", get_weekday_gender(get_language(), facts.draw_date.get_weekday()),
                       date);
        screen_manager().add_text(110, y, 780, lower, 0, 0, 0x100, 3, live_table_panel_ink(colour_light_grey), text);
        // Leaves before any area is made, so table_area keeps its old value on this path.
        return;
    }
    const LEAGUE_TABLE rows = day ? live_league_rows(*league, *day, watched) : league->copy_table();
    // The real positions come from a sorted copy too: the league's own rows are never touched here.
    LEAGUE_TABLE real = league->copy_table();
    // Both tables go through the same sort, so a difference in place comes from the added scores
    // and not from the stored order of the rows.
    league->sort_table(&real);
    if (league->round_code != 0) std::snprintf(text, sizeof text, "%s", round_title(league->round_code).c_str());
    else format_message(text, "Live League Table");
    screen_manager().add_text(110, y, 780, y + 35, 0, 0, text_centred, 3, live_table_panel_ink(colour_yellow), text);
    y += 40;
    // Taking the smaller count keeps the row index below valid if the two disagree.
    const int teams = std::min<int>(league->team_count, static_cast<int>(rows.size()));
    const int line = std::max(1, text_height(3));
    // Sixteen pixels are set aside before dividing: 416 pixels with lines of 20 give 20 visible
    // rows.
    int height = lower - y, visible = std::max(1, (lower - y - 16) / line);
    // A small league gets an area cut to its content: header, clubs and one row per zone line. Six
    // clubs with one promoted and one relegated need 6 + 1 + 1 + 1 = 9 rows.
    if (teams <= 8 && league->match_day_count > 0 && !is_american_league(*league)) {
        visible = teams + 1 + ((league->promoted_count || (league->league_flags & league_has_champion)) ? 1 : 0) +
                  (league->playoff_count ? 1 : 0) + (league->relegation_playoff_count ? 1 : 0) + (league->relegated_count ? 1 : 0);
        height = visible * line + 16;
    }
    // The columns are place, movement mark, club name, an empty one of weight 0, then the seven
    // figures in columns 4 to 10.
    static const std::uint8_t weights[11] = {4, 2, 16, 0, 4, 4, 4, 4, 4, 4, 4};
    AREA_REQUEST table;
    table.x1 = 110, table.y1 = static_cast<std::int16_t>(y), table.x2 = 780, table.y2 = static_cast<std::int16_t>(y + height);
    table.columns = 11;
    table.column_weights = weights;
    table.rows = static_cast<std::uint8_t>(std::clamp(visible, 1, 255));
    const std::int16_t area = screen_manager().add_area(table);
    // These must stay in the order of the values array further down, as both are placed by the
    // same index. The points rules change the third label, with 0x20 tested before 0x01.
    const char* headers[7] = {"Pld", "Won<%s - COMMENT - games won>",
                              (league->points_rules & 0x20) ? "SOW" : (league->points_rules & 0x01) ? "Pen" : "Drn",
                              "Lst<%s - COMMENT - games lost>", "For", "Ag", "Pts"};
    for (int c = 0; c < 7; ++c) {
        format_message(text, headers[c], "");
        screen_manager().add_cell_text(area, 4 + c, 0, box_opaque_raised, live_table_panel_ink(colour_grey),
                                       text_centred, 1, live_table_panel_ink(colour_light_grey), text);
    }
    // The length is taken as the clubs plus four rows. Twenty clubs in 22 visible rows count as
    // scrolling (24 > 22), and the zone lines then end at 756 instead of 778.
    const bool scrolls = teams + 4 > visible;
    const bool has_days = league->match_day_count > 0;
    // Counts rows of the area, while r counts clubs. Row 0 is the header, and a zone line takes a
    // row of its own: with a line above r = 2, that club lands in row 4.
    int row = 1;
    for (int r = 0; r < teams; ++r) {
        if (const int zone = zone_line_before(*league, r, teams)) {
            OBJECT_REQUEST rule;
            rule.x1 = 112;
            rule.x2 = scrolls ? 756 : 778;
            rule.row = row++;
            rule.area = area;
            rule.box_flags = 0x6400;
            rule.fill_colour = live_table_panel_ink(zone == 2 ? colour_orange : colour_yellow);
            rule.text = "";
            screen_manager().add_object(rule);
        }
        const LEAGUE_TABLE_ROW& l = rows[static_cast<std::size_t>(r)];
        const char* ordinal = get_ordinal_text(static_cast<std::uint32_t>(r + 1), 3);
        if (has_days)
            screen_manager().add_cell_button(area, 0, row, box_opaque_raised, live_table_panel_ink(colour_navy),
                                             text_centred, 2, live_table_panel_ink(colour_light_grey), ordinal, 7, row);
        else
            screen_manager().add_cell_text(area, 0, row, box_opaque_raised, live_table_panel_ink(colour_navy),
                                           text_centred, 2, live_table_panel_ink(colour_light_grey), ordinal);
        // A club that is not found gives a negative index and gets no mark. One that was at index
        // 4 and is now at 2 has risen and gets the yellow mark; a fall gives the red one.
        const int was = league->find_row_index(l.team, &real);
        if (was >= 0 && was != r) {
            OBJECT_REQUEST mark;
            mark.type = was > r ? 0x20001 : 0x40001;
            mark.column = 1;
            mark.row = row;
            mark.area = area;
            mark.fill_colour = live_table_panel_ink(was > r ? colour_yellow : colour_red);
            mark.text_colour = mark.fill_colour;
            mark.text = "";
            screen_manager().add_object(mark);
        }
        const CLUB* club = database_tables().clubs.get(l.team);
        const bool human = club && human_managed(club, 0, 1);
        screen_manager().add_cell_button(area, 2, row, 0, 0, 0, 3,
                                         live_table_panel_ink(human ? colour_yellow : colour_light_grey),
                                         club ? club->short_name : "", 2005, l.team);
        const TABLE_TOTALS& t = l.overall;
        const int values[7] = {t.played, t.won, t.drawn, t.lost, t.goals_for, t.goals_against, t.points};
        for (int c = 0; c < 7; ++c) {
            std::snprintf(text, sizeof text, "%d", values[c]);
            if (c == 6)
                screen_manager().add_cell_text(area, 10, row, 0x30, live_table_panel_ink(rgb_to_pixel(64, 0, 64)),
                                               text_centred, 1, live_table_panel_ink(colour_white), text);
            else
                screen_manager().add_cell_text(area, 4 + c, row, 0, 0, text_centred, 2,
                                               live_table_panel_ink(colour_light_grey), text);
        }
        ++row;
    }
    // The saved top row is applied once the rows exist, and the area's handle is stored for code
    // outside this function.
    screen_manager().set_area_top_row(area, screen_manager().get_var(match_var::table_top_row));
    screen_manager().set_var(match_var::table_area, area);
}
