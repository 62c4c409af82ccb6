// The match overview panel: the state of the match, the date and the competition with the scores of each
// period, every goal and incident of both sides by minute, the shoot-out, the referee, the attendance and
// the weather; on the live screen also the possession of the last five minutes and a large commentary box.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/display/colours.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/bitmap_font.h"
#include "base/display/graphics.h"
#include "base/display_services.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/comp/fixture_name.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_day.h"
#include "code/matchday/match_events.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/screens/match_overview.h"
#include "code/matchday/screens/match_panels.h"
#include "code/matchday/screens/match_screens.h"
#include "code/matchday/weather.h"

namespace {

// Draws the overview of one match and afterwards keeps its possession bar up to date. The draw
// function takes the match's block and fixture, builds heading, score line and incident rows with
// the helpers above it, and lays them out from the top down and the bottom up. It finishes by
// calling update_match_overview_panel, which can also run alone, moving the bar's existing objects
// without a redraw. The two are tied by the screen variables for the bar's first object and its y,
// and by the order in which the bar's objects are added.
std::int16_t overview_panel_ink(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }

void text_at(int x1, int y1, int x2, int y2, int font, std::uint16_t colour, const char* text, std::int32_t format = 0)
{
    screen_manager().add_text(x1, y1, x2, y2, 0, 0, format, static_cast<std::int16_t>(font), overview_panel_ink(colour),
                              text);
}

// The side's kit colours: the shirt's (the fill) and the second (the writing on it).
std::uint16_t kit_colour(const FIXTURE& f, const MATCH_STATS_BLOCK& block, int side, bool writing = false)
{
    // Red for the home side and blue for the away side, both with white writing, stand in when the
    // fixture has no club for that side.
    const CLUB* club = side == 0 ? fixture_home(f) : fixture_away(f);
    std::uint16_t first = side == 0 ? colour_red : colour_blue, second = colour_white;
    if (club) get_club_kit_colours(club, block.teams[side].kit, &first, &second);
    return writing ? second : first;
}

}  // namespace

// period_end names the period that is being played or comes next. In phase 4 the heading is that
// period's name, otherwise the break before it: 990 gives "Second Half" during play and "Half
// Time" outside it. 0 and 1 are full time in any phase. An unknown value is reported and gives an
// empty heading, since the buffer starts zeroed.
std::string period_heading(int period_end, int phase)
{
    char text[100] = {};
    const bool playing = phase == 4;
    switch (period_end) {
    case 495: format_message(text, playing ? "First Half" : "Kick Off"); break;
    case 990: format_message(text, playing ? "Second Half" : "Half Time"); break;
    case 1155: format_message(text, playing ? "First Half Extra Time" : "End of 90 Minutes"); break;
    case 1320: format_message(text, playing ? "Second Half Extra Time" : "Half Time Extra Time"); break;
    case 0:
    case 1: format_message(text, "Full Time<%s - COMMENT - end of match>", ""); break;
    default: REPORT_ERROR(); break;
    }
    return text;
}

// Starts from the fixture's name and adds the parts that exist. 255 in a home score marks that
// part as absent, and the away score is taken to go with it. Half time 1-0, 1-1 after normal time
// and 2-1 after extra time add " / HT 1-0 FT 1-1 ET 2-1".
std::string score_line(const FIXTURE& f, const MATCH_STATS_BLOCK* block)
{
    char name[300] = {};
    get_fixture_record_name(&f, 3, name, sizeof name);
    std::string line = name;
    char part[100];
    if (f.home_goals_half != 255) {
        format_message(part, " / HT <%d - score1>-<%d - score2>", f.home_goals_half, f.away_goals_half);
        line += part;
    }
    if (f.home_goals_extra != 255) {
        format_message(part, " FT <%d - score1>-<%d - score2> ET <%d - score3>-<%d - score4>", f.home_goals, f.away_goals,
                       f.home_goals_extra, f.away_goals_extra);
        line += part;
    }
    // -1 stands for no shoot-out, so that a shoot-out still at 0-0 is shown. The block's running
    // count is preferred to the fixture's stored one.
    int home = -1, away = -1;
    if (block && block->shootout) {
        home = block->teams[0].shootout_goals;
        away = block->teams[1].shootout_goals;
    } else if (f.home_shootout != 255) {
        home = f.home_shootout;
        away = f.away_shootout;
    }
    if (home >= 0) {
        // Flag 0x20 selects the 35 yard wording, as it does for the shoot-out heading in the
        // panel.
        format_message(part, (f.fixture_flags & 0x20) ? " 35yd <%d - score1>-<%d - score2>" : " Pens <%d - score1>-<%d - score2>",
                       home, away);
        line += part;
    }
    return line;
}

namespace {

// The fixture as its period scores stand: the stored one as it is; on the live screen the match day's copy,
// which takes its results only when the match ends, with the scores the engine has reached so far (half
// time, full time before extra time, the shoot-out), so that the live score line reads as the stored one.
FIXTURE results_so_far(const FIXTURE& fixture)
{
    FIXTURE f = fixture;
    if (!panel_is_live()) return f;
    const MATCH_DAY_MATCH* m = day_match(screen_manager().get_var(match_var::match));
    // Compares addresses, not contents: the scores are filled in just when the caller passed the
    // match day's own copy. A fixture copied beforehand would come back unchanged. The result goes
    // into f, so the match day's copy is not altered.
    if (m && m->engine && &m->copy == &fixture) apply_match_result(m->played, f);
    return f;
}

}  // namespace

// Gathers the events of one player and one kind into a row, with the minutes joined into short
// lines. Ordinary and penalty goals count as one kind here. Stored minutes start at 0 and are
// shown one higher. Goals stored at 11, 33, 66 and 79 give the lines "12, 34, 67," and "80".
std::vector<OVERVIEW_ROW> overview_rows(const MATCH_STATS_BLOCK& block)
{
    std::vector<OVERVIEW_ROW> rows;
    // Marks events already taken into an earlier player's row, so that the outer loop does not
    // list them again.
    bool used[block_event_capacity] = {};
    for (int i = 0; i < block_event_capacity; ++i) {
        const BLOCK_EVENT& e = block.events[i];
        // The end marker is looked for before anything else in the entry is used; a full list has
        // no marker and ends at the capacity.
        if (e.side == block_event_end) break;
        // Shoot-out kicks are left to the panel, which lists them singly under a heading of their
        // own.
        if (used[i] || e.kind == block_shootout_scored || e.kind == block_shootout_missed) continue;
        // Also keeps the row's kind within the nine-entry text table that the panel indexes with
        // it.
        if (e.kind < 1 || e.kind > 8) {
            REPORT_ERROR();
            continue;
        }
        used[i] = true;
        const int own_side = e.side & 1;
        OVERVIEW_ROW row;
        // An own goal is listed in the column of the side that gained from it, while player_side
        // stays with the player's team, where the name has to be looked up.
        row.side = e.kind == block_own_goal ? 1 - own_side : own_side;
        row.player_side = own_side;
        row.line = e.row;
        row.kind = e.kind;
        char minute[100];
        if (e.kind == block_penalty_goal) format_message(minute, "pen <%d - minute>", e.minute + 1);
        else std::snprintf(minute, sizeof minute, "%d", e.minute + 1);
        std::string text = minute;
        const bool goal = e.kind == block_goal || e.kind == block_penalty_goal;
        for (int j = i + 1; j < block_event_capacity; ++j) {
            const BLOCK_EVENT& later = block.events[j];
            if (later.side == block_event_end) break;
            // A player is known by side and row together, since row numbers alone may occur in
            // both teams. The test uses the player's side, not the column, so own goals are
            // grouped correctly too.
            if (used[j] || (later.side & 1) != own_side || later.row != e.row) continue;
            const bool later_goal = later.kind == block_goal || later.kind == block_penalty_goal;
            // The row keeps the kind of its first event, even when a goal of the other sort is
            // joined to it.
            if (!(later.kind == e.kind || (goal && later_goal))) continue;
            used[j] = true;
            char joined[200];
            if (later.kind == block_penalty_goal)
                format_message(joined, "<%s - string>, pen <%d - minute>", text.c_str(), later.minute + 1);
            else
                std::snprintf(joined, sizeof joined, "%s, %d", text.c_str(), later.minute + 1);
            // Ten characters is the limit of a line: "12, 34, 67" and "12, pen 67" just fit, and
            // one more minute starts a new line.
            if (std::strlen(joined) <= 10) {
                text = joined;
            } else {
                // The finished line goes out without the new minute, its comma showing that the
                // list goes on. The new minute then has to be formatted again, as it starts the
                // next line.
                row.minutes.push_back(text + ",");
                if (later.kind == block_penalty_goal) format_message(minute, "pen <%d - minute>", later.minute + 1);
                else std::snprintf(minute, sizeof minute, "%d", later.minute + 1);
                text = minute;
            }
        }
        // The last line is still pending when the loop ends. This also gives each row at least one
        // line, which the panel relies on to move down past the name.
        row.minutes.push_back(text);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Reads both bounds and writes neither. y1 moves down as parts are placed at the top, and y2 moves
// up as space is taken at the bottom; the incident table gets what lies between.
void draw_match_overview_panel(std::int32_t* upper, std::int32_t* lower)
{
    const MATCH_STATS_BLOCK* shown = panel_block();
    const FIXTURE* fixture = panel_fixture();
    if (!shown || !fixture) return;
    const MATCH_STATS_BLOCK& block = *shown;
    // The panel's own fixture must be passed here, as results_so_far recognises the match day's
    // copy by its address.
    const FIXTURE copy = results_so_far(*fixture);
    // The match screen's live parts: the last five minutes' possession and the large commentary box.
    const bool live = panel_is_live();
    // Kept because y2 moves, while the referee line at the foot is placed from the bound as it was
    // given.
    const std::int32_t handed_lower = *lower;
    std::int32_t y1 = *upper;
    // Leaves 40 at the bottom for the foot line, which is 35 high.
    std::int32_t y2 = *lower - 40;
    const int phase = screen_manager().get_var(match_var::phase);
    const std::string heading = period_heading(block.period_end, phase);
    text_at(110, y1, 780, y1 + 35, 3, colour_yellow, heading.c_str(), text_centred);
    y1 += 40;
    // A home score of 253 marks an abandoned match and is not a number of goals.
    const bool abandoned = block.teams[0].goals == 253;
    if (live && !block.shootout && !abandoned) {
        const std::int32_t bar_y = y2;
        // The bar's objects must be added in just this order with nothing between them. Counting
        // this back panel as 0, the label is 1, the outline 2, the home part 3, the away part 4
        // and the mark at the join 5, and the update reaches the last three as first + 3, + 4 and
        // + 5.
        screen_manager().set_var(match_var::bar_first,
                                 screen_manager().add_text(150, y2 - 45, 740, y2 - 10, box_opaque_raised,
                                                           overview_panel_ink(colour_dark_navy), 0, 1,
                                                           overview_panel_ink(colour_white), ""));
        char label[60];
        format_message(label, "Last 5 Mins");
        text_at(175, y2 - 45, 250, y2 - 10, 1, colour_white, label, text_centred);
        screen_manager().add_text(275, y2 - 37, 715, y2 - 18, box_line, 0, 0, 1, overview_panel_ink(colour_white), "");
        // Each part's figure in its side's second colour, so that it shows on a white or yellow shirt.
        screen_manager().add_text(277, y2 - 35, 495, y2 - 20, 0x30,
                                  static_cast<std::int16_t>(kit_colour(copy, block, 0)), text_centred, 1,
                                  static_cast<std::int16_t>(kit_colour(copy, block, 0, true)), "");
        screen_manager().add_text(495, y2 - 35, 713, y2 - 20, 0x30,
                                  static_cast<std::int16_t>(kit_colour(copy, block, 1)), text_centred, 1,
                                  static_cast<std::int16_t>(kit_colour(copy, block, 1, true)), "");
        // The small mark at the join of the two parts; the update moves it with the split and
        // recolours it for the side ahead.
        screen_manager().add_text(495, y2 - 35, 495, y2 - 32, 0x30,
                                  static_cast<std::int16_t>(kit_colour(copy, block, 0)), 0, 1,
                                  overview_panel_ink(colour_white), "");
        screen_manager().set_var(match_var::bar_y, bar_y);
        // Centres a box 70 high in the space that remains once the bar has taken its 55, hence
        // 125, so it must come before y2 is lowered. From 100 to 525 the box starts at 250,
        // leaving 150 free above it and 150 below.
        const std::int32_t box_y = y1 + (y2 - y1 - 125) / 2;
        y2 -= 55;
        const std::int16_t box = screen_manager().add_text(140, box_y, 750, box_y + 70, 0, 0, 0x10C, 5,
                                                           overview_panel_ink(colour_white), "");
        screen_manager().set_var(match_var::commentary_box, box);
        // 610 and 5 repeat the box's width, 750 less 140, and its font number, so they have to
        // change along with it.
        show_commentary_line(box, 610, true, 5);
    }
    // Date and title lines.
    char text[400];
    const DATE date = DATE::DATE_from_day_of_year(copy.day, copy.year);
    date.format_long(text, sizeof text, 255);
    text_at(110, y1, 110 + std::max(text_width(1, text) + 15, 125), y1 + 20, 1, colour_light_grey, text);
    y1 += 25;
    const std::string title = score_line(copy, &block);
    // The title ends at 780 and grows to the left, with 125 as its least width.
    const int width = std::max(text_width(1, title.c_str()) + 15, 125);
    // A negative link means that there is no stage or round to go to, and the title is then plain
    // text. Otherwise it becomes a button whose action 2021 carries the link.
    const std::int32_t link = plain_comp(copy.comp_id) ? -1 : stage_round_link(copy.comp_id, copy.caption_code, copy.round_code);
    if (link < 0) text_at(780 - width, y1, 780, y1 + 20, 1, colour_white, title.c_str());
    else
        screen_manager().add_button(780 - width, y1, 780, y1 + 20, 0, 0, 0, 1, overview_panel_ink(colour_white),
                                    title.c_str(), 2021, link);
    y1 += 25;
    // The incidents, home and away.
    static const std::uint8_t weights[4] = {2, 1, 2, 1};
    AREA_REQUEST list;
    // Keeps the area at least 20 high even if the parts above have used up the space.
    list.x1 = 110, list.y1 = static_cast<std::int16_t>(y1), list.x2 = 780, list.y2 = static_cast<std::int16_t>(std::max(y2, y1 + 20));
    list.columns = 4;
    list.column_weights = weights;
    // A space of 336 with text 16 high gives (336 - 16) / 16 = 20 rows.
    const int rows = std::clamp((y2 - y1 - 16) / std::max(1, text_height(4)), 1, 30);
    list.rows = static_cast<std::uint8_t>(rows);
    const std::int16_t area = screen_manager().add_area(list);
    // The next free row of the home and the away column; the two lists grow independently of each
    // other.
    int next_row[2] = {0, 0};
    // Indexed by event kind, so the order is fixed. Kinds 2, 4, 5 and 6 contain "{}", which takes
    // a number ahead of the name.
    static const char* const texts[9] = {"", "  %s", "  <%s - player name>{} og", "  %s", "  <%s - player name>{} m/pen",
                                         "  <%s - player name>{} sent off", "  <%s - player name>{} injured",
                                         "  <%s - player name> scored", "  <%s - player name> missed"};
    // Writes the name at the side's next free row but does not move that row on; the caller does
    // so after placing what belongs beside it.
    const auto name_cell = [&](int side, int player_side, int line, int kind) {
        const std::string player = get_match_player_name(&block, line, player_side, false, 2, nullptr);
        char cell[300];
        // The argument list has to match the text: the kinds with "{}" need the 100 first, and
        // without it the name would be read in the wrong place.
        if (kind == 2 || kind == 4 || kind == 5 || kind == 6) format_message(cell, texts[kind], 100, player.c_str());
        else format_message(cell, texts[kind], player.c_str());
        const std::uint16_t colour = kind == 4 || kind == 6 || kind == 8 ? rgb_to_pixel(0, 192, 0)
                                     : kind == 5                        ? colour_red
                                     : kind == 2                        ? colour_orange
                                                                        : colour_light_cyan;
        screen_manager().add_cell_text(area, side * 2, next_row[side], 0, 0, 0, 4, overview_panel_ink(colour), cell);
    };
    for (const OVERVIEW_ROW& row : overview_rows(block)) {
        name_cell(row.side, row.player_side, row.line, row.kind);
        // The first line of minutes stands beside the name and further lines go below it, each
        // taking one row of that side.
        for (const std::string& minutes : row.minutes)
            screen_manager().add_cell_text(area, row.side * 2 + 1, next_row[row.side]++, 0, 0, 0, 4,
                                           overview_panel_ink(colour_white), minutes.c_str());
    }
    if (block.shootout) {
        // Starts below the longer list with one row left empty. If the free rows are 5 and 3, the
        // heading goes to row 6, the line under it to 7, and both sides' kicks start at 8.
        const int row = std::max(next_row[0], next_row[1]) + 1;
        next_row[0] = next_row[1] = row + 2;
        char heading_text[100];
        format_message(heading_text, (copy.fixture_flags & 0x20) ? "35 Yard Shootout" : "Penalty Shoot-out");
        screen_manager().add_cell_text(area, 0, row, 0, 0, 0, 3, overview_panel_ink(colour_yellow), heading_text);
        screen_manager().add_cell_text(area, 0, row + 1, 0xC400, 0, 0, 3, overview_panel_ink(colour_yellow), "");
        // A second pass over the events, in stored order and without grouping, so a player who
        // shoots twice is listed twice.
        for (int i = 0; i < block_event_capacity; ++i) {
            const BLOCK_EVENT& e = block.events[i];
            if (e.side == block_event_end) break;
            if (e.kind == block_shootout_scored || e.kind == block_shootout_missed) {
                name_cell(e.side & 1, e.side & 1, e.row, e.kind);
                ++next_row[e.side & 1];
            }
        }
    }
    // Referee, attendance and weather.
    char referee[200], attendance[100] = {}, weather[200];
    const OFFICIAL* official = database_tables().officials.get(block.referee);
    if (official) {
        char name[120];
        get_official_name(official, name, sizeof name, 1);
        format_message(referee, "Referee - <%s - referee>", name);
    } else {
        format_message(referee, "Referee - Unknown");
    }
    // Shown from half time on. Full time is coded 0 or 1, below 990, so both have to be named here
    // or the figure would vanish at the end of the match.
    if (block.attendance != 0 && (block.period_end >= 990 || block.period_end == 0 || block.period_end == 1))
        format_message(attendance, "Attendance - <%ld - attendance>", static_cast<long>(block.attendance));
    MATCH_WEATHER conditions;
    // Copied into a proper object instead of read through a cast pointer, which could break the
    // alignment and aliasing rules. The block's field must hold at least this many bytes.
    std::memcpy(&conditions, block.weather, sizeof conditions);
    char condition[120] = {};
    WEATHER::get_weather_text(condition, sizeof condition, conditions);
    format_message(weather, "Weather - <%s - weather condition>", condition);
    const int foot = handed_lower;
    text_at(120, foot - 35, 336, foot, 2, colour_light_grey, referee, text_centred);
    text_at(336, foot - 35, 553, foot, 2, colour_light_grey, attendance, text_centred);
    text_at(553, foot - 35, 770, foot, 2, colour_light_grey, weather, text_centred);
    if (abandoned) {
        // Centres the 70 high notice over the incident table. An abandoned match has no bar, so y2
        // is still 40 above the lower bound.
        const std::int32_t y = y1 + (y2 - y1 - 70) / 2;
        char abandoned_text[60];
        format_message(abandoned_text, "Match Abandoned");
        screen_manager().add_text(140, y, 750, y + 70, box_opaque_raised, overview_panel_ink(colour_dark_red),
                                  text_centred, 3, overview_panel_ink(colour_white), abandoned_text);
    }
    // Fills in the bar, which was drawn at an even split without figures, and takes the snapshot
    // that later updates compare with.
    update_match_overview_panel();
}

// The home side's share in percent. A zero on either side counts as no figure yet and gives an
// even 50, so 60 and 40 give 60, while 0 and 0 give 50.
int possession_split(const MATCH_STATS_BLOCK& block)
{
    const int home = block.teams[0].possession[4];
    const int away = block.teams[1].possession[4];
    return home == 0 || away == 0 ? 50 : home;
}

// Changes existing objects and adds none, so it depends on the draw having run first on this
// screen. It touches the bar just when the figures differ from the last snapshot.
void update_match_overview_panel()
{
    const MATCH_STATS_BLOCK* shown = panel_block();
    const FIXTURE* fixture = panel_fixture();
    if (!shown || !fixture) return;
    const MATCH_STATS_BLOCK& block = *shown;
    const MATCH_STATS_BLOCK* snapshot = panel_snapshot();
    const std::int16_t first = static_cast<std::int16_t>(screen_manager().get_var(match_var::bar_first));
    // A negative object number means that no bar is on the screen.
    if (!block.shootout && first >= 0) {
        const int p = possession_split(block);
        // Without a snapshot the bar has not been filled in yet. The raw home figure is compared
        // as well because the split can hide a change: going from no figure to a true 50 gives 50
        // both times.
        if (!snapshot || possession_split(*snapshot) != p || snapshot->teams[0].possession[4] != block.teams[0].possession[4]) {
            const int y = screen_manager().get_var(match_var::bar_y);
            // 436 is the bar's inner width, 713 less 277. A share of 60 gives 277 + 261 = 538. The
            // multiplication comes first, as p / 100 in whole numbers would be 0 for any share
            // below 100.
            const int split = 277 + 436 * p / 100;
            char text[20];
            std::snprintf(text, sizeof text, "%d%%", p);
            screen_manager().set_object_rect(static_cast<std::int16_t>(first + 3), 277,
                                             static_cast<std::int16_t>(y - 35), static_cast<std::int16_t>(split),
                                             static_cast<std::int16_t>(y - 20));
            screen_manager().set_object_text(static_cast<std::int16_t>(first + 3), text);
            // Taken as the remainder and not from the away figure, so the two numbers shown add up
            // to 100.
            std::snprintf(text, sizeof text, "%d%%", 100 - p);
            screen_manager().set_object_rect(static_cast<std::int16_t>(first + 4), static_cast<std::int16_t>(split),
                                             static_cast<std::int16_t>(y - 35), 713, static_cast<std::int16_t>(y - 20));
            screen_manager().set_object_text(static_cast<std::int16_t>(first + 4), text);
            screen_manager().set_object_rect(static_cast<std::int16_t>(first + 5), static_cast<std::int16_t>(split),
                                             static_cast<std::int16_t>(y - 35), static_cast<std::int16_t>(split),
                                             static_cast<std::int16_t>(y - 32));
            // The mark takes the shirt colour of the side with more of the ball; at exactly 50 it
            // is the home side's.
            screen_manager().set_object_fill_colour(static_cast<std::int16_t>(first + 5),
                                                    kit_colour(*fixture, block, p >= 50 ? 0 : 1));
        }
    }
    // Has to come after the comparison above, which would otherwise find the block equal to itself
    // and leave the bar still. It is done without a bar too.
    renew_panel_snapshot(block);
}
