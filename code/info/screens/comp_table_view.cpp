// View 1 of the competition screen for a league stage: the stage menu, the View menu (overall, home or away
// table), the table with its fate marks and zone lines, and under a small group's table its own matches.
#include <algorithm>
#include <cstdio>

#include "base/date.h"
#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/system_queries.h"
#include "base/utils.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/comp_screen.h"
#include "code/info/screens/comp_screen_parts.h"
#include "code/services/service_slot.h"

using namespace comp_parts;

namespace {
const COMP_SCREEN_SERVICES& comps() { return service<COMP_SCREEN_SERVICES>(); }
// Neither code has a case in table_view_event, which returns 0 for a click on either.
constexpr std::int32_t link_follow = 2002, link_match_stats = 2003;

// Indexed by the table_type variable (0 to 2). The leading space is kept for the menu entries and
// skipped with + 1 where the name goes into the heading.
constexpr const char* table_type_names[3] = {" Overall", " Home Record", " Away Record"};

// Turns a table line's fate code into the text of the narrow mark column. Several codes share a
// mark, and a code without one gives nullptr, on which add_league_table_view leaves the cell out.
const char* fate_mark(std::uint8_t fate)
{
    switch (fate) {
    case 5: return "C<%s - COMMENT - league champions>";
    case 6: case 7: case 8: return "Q<%s - COMMENT - qualified>";
    case 0: return "P<%s - COMMENT - promoted>";
    case 1: case 2: return "Pl<%s - COMMENT - playoffs>";
    case 3: return "R<%s - COMMENT - relegated>";
    default: return nullptr;
    }
}

// The competition's and the stage's facts; false (reported) when either is missing.
bool read_stage(std::int32_t comp_id, int stage, COMP_VIEW_FACTS& facts, COMP_STAGE_FACTS& s)
{
    // The stage is asked for only once the competition's facts are there. On false either
    // structure may be unfilled, so both callers return at once.
    if (comps().get_comp_facts(comp_id, facts) && comps().get_stage_facts(comp_id, stage, s)) return true;
    REPORT_ERROR();
    return false;
}

// Fills the {} slot in front of the date in both "The draw will be made on" messages, so that the
// wording can agree with the weekday in the current language.
int draw_date_gender(const DATE& date) { return get_weekday_gender(get_language(), date.get_weekday()); }

// Decides the layout of the league view: a small stage gets a table only as high as its rows, with
// its matches below, while other stages give the table the whole height.
bool is_small(const COMP_VIEW_FACTS& facts, const COMP_STAGE_FACTS& stage)
{
    return stage.teams <= 8 && stage.meetings >= 1 && !facts.american_league;
}

// Adds a filled bar that takes a table row of its own, so the caller must move its row counter on
// by one. Kind 2 is orange and other kinds are grey. A scrolling table gets a bar 22 pixels
// shorter on the right.
void add_zone_line(std::int16_t area, int row, int kind, bool scrolls)
{
    OBJECT_REQUEST line;
    line.type = 1;
    line.x1 = 112;
    line.x2 = scrolls ? 756 : 778;
    line.row = row;
    line.area = area;
    line.box_flags = 0xC400;
    line.fill_colour = static_cast<std::int16_t>(kind == 2 ? colour_orange : colour_light_grey);
    line.text = "";
    sm().add_object(line);
}

// The matches of a small stage under its table.
void add_small_stage_fixtures(const COMP_VIEW_FACTS& facts, int stage, int top, int bottom)
{
    // The list is fetched once and then kept under stage_fixtures. The date cells carry indexes
    // into this very list and table_view_event looks them up there, so it must not be reordered or
    // filtered between drawing and click.
    std::vector<COMP_FIXTURE_LINE>* list = fixture_list(comp_var::stage_fixtures);
    if (!list) list = &set_fixture_list(comp_var::stage_fixtures, comps().get_stage_fixtures(facts.comp_id, stage));
    static const std::uint8_t widths[6] = {3, 8, 2, 8, 8, 3};
    const int rows = visible_rows(bottom - top - 16, 2);
    const std::int16_t area = add_table_area(top, bottom, 6, widths, rows);
    const DATABASE_TABLES& db = database_tables();
    int row = 0;
    char text[200];
    for (const COMP_FIXTURE_LINE& f : *list) {
        // Matches with these two codes get no row, and the row counter stays where it is. Other
        // negative values go on to the "v" branch below.
        if (f.home_goals == -2 || f.home_goals == -3) continue;
        f.date.format_short_numeric(text, sizeof text, 255);
        // The parameter is the match's index in the list, not its row, because skipped matches
        // make the two differ. If entry 0 is skipped, entry 1 stands in row 0 but still carries
        // parameter 1.
        cell(area, 0, row, text, colour_light_grey, comp_action::small_fixture_date, static_cast<std::int32_t>(&f - list->data()), 2);
        team_cell(area, 1, row, f.home, f.home_side != 0);
        team_cell(area, 3, row, f.away, f.away_side != 0);
        if (f.home_goals >= 0) {
            // A score after extra time replaces the normal one instead of standing beside it:
            // goals 1:1 with extra 2:1 show as 2:1. A negative home_extra means there is none.
            const bool extra = f.home_extra >= 0;
            std::snprintf(text, sizeof text, "%d:%d", extra ? f.home_extra : f.home_goals, extra ? f.away_extra : f.away_goals);
            cell(area, 2, row, text, colour_yellow, f.stats_kept ? link_match_stats : 0, f.stats_slot, 2);
        } else {
            cell(area, 2, row, "v", colour_yellow, f.fixture_id >= 0 ? link_follow : 0, f.fixture_id, 2);
        }
        const STADIUM* stadium = db.stadiums.get(f.stadium);
        // With team scope 1 the venue is given by its stadium, otherwise by the stadium's city. A
        // missing stadium leads to the "Unknown" text in both cases, and so does a missing city in
        // the second.
        if (facts.team_scope == 1) {
            if (stadium) cell(area, 4, row, stadium->name, colour_light_grey, 0, 0, 2);
            else {
                format_message(text, "Unknown Stadium");
                cell(area, 4, row, text, colour_light_grey, 0, 0, 2);
            }
        } else {
            const CITY* city = stadium ? db.cities.get(stadium->city) : nullptr;
            if (city) cell(area, 4, row, city->name, colour_light_grey, 0, 0, 2);
            else {
                format_message(text, "Unknown City");
                cell(area, 4, row, text, colour_light_grey, 0, 0, 2);
            }
        }
        cell(area, 5, row, "-----", colour_light_grey, 0, 0, 2);
        ++row;
    }
    // Fills the remaining visible rows with blank cells when there are fewer matches than rows.
    // With more matches than rows the loop does nothing.
    for (; row < rows; ++row) cell(area, 0, row, "", colour_light_grey);
    sm().set_area_top_row(area, sm().get_var(comp_var::table_row));
    // On a small stage the remembered area is this list of matches and not the table above it, so
    // the scroll position that table_view_event saves is that of the matches.
    sm().set_var(comp_var::table_area, area);
}

// After a reveal: the newest team comes into view, and the fixtures view, whose days the reveal changed,
// is built again.
std::int32_t after_reveal()
{
    // -1 is a marker, not a row. add_cup_round_view replaces it with the last row it has written,
    // once it knows how many rows the round takes.
    sm().set_var(comp_var::table_row, -1);
    delete_fixture_list(comp_var::fixtures_list);
    // Clears the whole block of fixtures variables, which relies on their numbers running on
    // without a gap from fixtures_day to fixtures_list. A variable put between them would be
    // cleared too.
    for (int v = comp_var::fixtures_day; v <= comp_var::fixtures_list; ++v) sm().set_var(v, 0);
    return event_result::rebuild;
}

// The draw's steps of view 1: a draw moved on elsewhere redraws the page, Automatic Draw reveals one team
// every 1,500 clock ticks while the page is idle, and the buttons reveal one team or all.
std::int32_t draw_step(std::int16_t object)
{
    // A return of 0 means that nothing happened here and table_view_event may go on with the
    // event; any other value is the final result. Object -1 is the idle call, which has no button
    // behind it.
    const std::int32_t comp_id = sm().get_var(comp_var::comp);
    const int stage = sm().get_var(comp_var::stage), round = sm().get_var(comp_var::round);
    if (object == -1) {
        if (sm().get_var(comp_var::drawing_stage) == 0) return 0;
        COMP_CUP_ROUND r;
        if (!comps().get_cup_round(comp_id, stage, round, r)) return 0;
        const int last = sm().get_var(comp_var::last_tie);
        // Reads a tie's state with a range check, giving -1 outside the list. Both ends occur:
        // last is -1 before the first team is shown, and last + 1 runs past the end after the
        // final tie.
        const auto state = [&](int tie) { return tie >= 0 && tie < static_cast<int>(r.ties.size()) ? r.ties[static_cast<std::size_t>(tie)].state : -1; };
        // Compares the draw with what the page last showed. With half a tie shown, the news is
        // that tie reaching state 3; with a whole tie shown, it is the next one reaching state 2.
        // If last_tie is 4 and half_shown is 0, tie 5 is watched.
        if ((sm().get_var(comp_var::half_shown) == 1 && state(last) == 3) || (sm().get_var(comp_var::half_shown) == 0 && state(last + 1) == 2))
            return event_result::rebuild;
        if (sm().get_var(comp_var::automatic_draw) == 0) return 0;
        const std::uint64_t now = get_clock_ticks();
        const auto last_step = static_cast<std::uint32_t>(sm().get_var(comp_var::automatic_draw_time));
        // The subtraction is done in unsigned 32 bits, so it stays right when the clock's low half
        // wraps round. From 0xFFFFFF00 to 0x00000700 it gives 0x800, that is 2,048 ticks, and a
        // team is due.
        if (static_cast<std::uint32_t>(now) - last_step <= automatic_draw_ticks) return 0;
        // The next wait counts from now and not from when the step was due, so a long pause
        // between idle calls reveals one team and not a burst of them.
        sm().set_var(comp_var::automatic_draw_time, static_cast<std::int32_t>(static_cast<std::uint32_t>(now)));
        comps().reveal_draw_step(comp_id, stage, round);
        return after_reveal();
    }
    const std::int32_t action = sm().get_object_action(object);
    if (action == comp_action::automatic_draw) {
        // The button's parameter is the state to change to, 1 for on and 0 for off. Restarting the
        // time as well makes the first automatic reveal wait a full interval after the click.
        sm().set_var(comp_var::automatic_draw, sm().get_object_param(object));
        sm().set_var(comp_var::automatic_draw_time, static_cast<std::int32_t>(static_cast<std::uint32_t>(get_clock_ticks())));
        return event_result::rebuild;
    }
    if (action != comp_action::draw_next && action != comp_action::draw_all) return 0;
    // The reveal happens in the condition, so the body is empty. For draw_next the second half is
    // false and the loop ends after one call; for draw_all it goes on until reveal_draw_step
    // returns false.
    while (comps().reveal_draw_step(comp_id, stage, round) && action == comp_action::draw_all) {
    }
    return after_reveal();
}

}  // namespace

// Counts the header, the teams and one row for each zone in use. Four teams with two promoted need
// 1 + 4 + 1 = 6 rows. The zones must match those in zone_line_before, or the small table's height
// no longer fits its lines.
int small_table_rows(const COMP_STAGE_FACTS& stage)
{
    int rows = 1 + stage.teams;
    for (bool zone : {stage.promoted != 0 || stage.champion_mark, stage.playoff != 0, stage.relegation_playoff != 0,
                      stage.relegated != 0})
        rows += zone ? 1 : 0;
    return rows;
}

// Tells which line goes above the team with zero-based index r: 0 for none, otherwise the kind for
// add_zone_line. With 20 teams, 2 promoted, 4 in the playoff and 3 relegated, lines come before
// index 2 (kind 1), 6 (kind 2) and 17 (kind 1). Where two borders meet, the first test wins and
// one line is drawn.
int zone_line_before(const COMP_STAGE_FACTS& stage, int r)
{
    if (r == 1 && stage.promoted == 0 && stage.champion_mark) return 1;
    if (stage.promoted != 0 && r == stage.promoted) return 1;
    if (stage.playoff != 0 && r == stage.promoted + stage.playoff) return 2;
    if (stage.relegation_playoff != 0 && r == stage.teams - stage.relegated - stage.relegation_playoff) return 2;
    if (stage.relegated != 0 && r == stage.teams - stage.relegated) return 1;
    return 0;
}

// Returns 1 when a menu was added and 0 otherwise, which tells add_cup_round_view whether to move
// its content down.
int add_stage_round_menus(const COMP_VIEW_FACTS& facts, int stage, int top)
{
    // The stage menu: one entry per stage that names itself (or a family of groups, as one entry).
    if (facts.last_stage < 0) return 0;
    std::int16_t menu = -1;
    char name[300], label[100];
    // Stage -1 is tried as well, but gets an entry only when its kind is not 0.
    for (int e = -1; e <= facts.last_stage; ++e) {
        COMP_STAGE_FACTS s;
        if (!comps().get_stage_facts(facts.comp_id, e, s) || (e == -1 && s.kind == 0)) continue;
        const int family = s.stage_code != 0 ? comps().round_group_code(s.stage_code) : -1;
        // Of neighbouring stages in the same family only the first gets an entry, found by
        // comparing each stage with the one before it. Three groups in a row therefore give one
        // line, which leads to the first of them.
        if (family != -1 && e > -1) {
            COMP_STAGE_FACTS previous;
            if (comps().get_stage_facts(facts.comp_id, e - 1, previous) && previous.stage_code != 0 &&
                comps().round_group_code(previous.stage_code) == family)
                continue;
        }
        comps().stage_round_name(family != -1 ? family : s.stage_code, 0, name, sizeof name);
        if (!name[0]) format_message(name, "League");
        // Button and menu are made with the first entry, so a competition without a usable stage
        // gets no empty menu.
        if (menu < 0) {
            format_message(label, "Stage");
            const std::int16_t button = sm().add_button(655, top, 780, top + 20, box_opaque_raised,
                                                        static_cast<std::int16_t>(colour_navy), text_centred, 1,
                                                        static_cast<std::int16_t>(colour_white), label, 0, 0);
            menu = sm().add_popup_menu(button);
        }
        // Packs stage and round into one number, with the round left at 0. Adding 1 keeps stage -1
        // from going negative: -1 becomes 0 and stage 2 becomes 3000, which table_view_event
        // splits back into stage 2, round 0.
        const std::int32_t parameter = (e + 1) * 1000;
        if (e == stage) sm().add_checked_menu_item(menu, name, comp_action::stage_round, parameter);
        else add_link_text(menu, name, comp_action::stage_round, parameter);
    }
    return menu >= 0 ? 1 : 0;
}

void add_league_table_view(int stage, int top, int bottom)
{
    const std::int32_t comp_id = sm().get_var(comp_var::comp);
    COMP_VIEW_FACTS facts;
    COMP_STAGE_FACTS s;
    if (!read_stage(comp_id, stage, facts, s)) return;
    int y = top;
    char text[300], name[300];
    // Before the draw day there are no groups to show, so the page ends after the message. The
    // heading takes the family's name where there is one, since the single group means nothing
    // yet.
    if (s.has_draw_date && game_state().today.is_before(s.draw_date)) {
        if (s.stage_code != 0) {
            const int family = comps().round_group_code(s.stage_code);
            comps().round_name(family != -1 ? family : s.stage_code, name, sizeof name);
            heading(y, name);
            y += 40;
        }
        char date[100];
        s.draw_date.format_long(date, sizeof date, 255);
        format_message(text, "The draw will be made on {}<%s - date >.", draw_date_gender(s.draw_date), date);
        text_box(y, bottom, text);
        return;
    }
    if (!facts.scheduled) {
        format_message(text, "The competition has not been scheduled yet.");
        text_box(y, bottom, text);
        return;
    }
    // The stored value is used as an index into table_type_names, so it is held within 0 to 2.
    const int type = std::clamp<int>(sm().get_var(comp_var::table_type), 0, 2);
    if (s.meetings != 0) {
        format_message(text, "View");
        const std::int16_t button = sm().add_button(110, y, 235, y + 20, box_opaque_raised, static_cast<std::int16_t>(colour_navy),
                                                    text_centred, 1, static_cast<std::int16_t>(colour_white), text, 0, 0);
        const std::int16_t menu = sm().add_popup_menu(button);
        for (int k = 0; k < 3; ++k) {
            format_message(text, table_type_names[k]);
            if (k == type) sm().add_checked_menu_item(menu, text, comp_action::table_type, k);
            else add_link_text(menu, text, comp_action::table_type, k);
        }
    }
    add_stage_round_menus(facts, stage, y);
    // The space is taken whether or not a stage menu was added, since the View button may stand in
    // the same strip.
    y += 25;

    comps().round_name(s.stage_code, name, sizeof name);
    if (!name[0]) format_message(name, "League Table");
    if (type != 0) {
        char type_name[100];
        // Skips the name's leading space, so that type 1 gives "League Table (Home Record)" for a
        // stage without a name of its own.
        format_message(type_name, table_type_names[type] + 1);
        format_message(text, "<%s - stage and round name> (<%s - table type>)", name, type_name);
    } else {
        std::snprintf(text, sizeof text, "%s", name);
    }
    heading(y, text);
    y += 40;

    const bool small = is_small(facts, s);
    const int line = std::max(1, text_height(3));
    // A small table is just high enough for its rows plus 16 pixels: 6 rows at a line height of 20
    // take 136. The matches start below it, so a change here moves them too.
    const int height = small ? small_table_rows(s) * line + 16 : bottom - y;
    const int visible = small ? small_table_rows(s) : visible_rows(bottom - y - 16, 3);
    const bool scope2 = facts.team_scope == 2;
    // The division column takes its 4 units from the team column. Both layouts add up to 16 for
    // the pair, which leaves the figures in the same place.
    const std::uint8_t widths[11] = {4, 2, static_cast<std::uint8_t>(scope2 ? 12 : 16), static_cast<std::uint8_t>(scope2 ? 4 : 0),
                                     4, 4, 4, 4, 4, 4, 4};
    const std::int16_t area = add_table_area(y, y + height, 11, widths, visible);
    // The third heading follows points_rules, with bit 0x20 tested before bit 0x01. Only the
    // heading changes; the column below is filled from drawn in each case.
    const char* headers[7] = {"Pld", "Won<%s - COMMENT - games won>",
                              (s.points_rules & 0x20) ? "SOW" : (s.points_rules & 0x01) ? "Pen" : "Drn",
                              "Lst<%s - COMMENT - games lost>", "For", "Ag", "Pts"};
    for (int c = 0; c < 7; ++c) {
        format_message(text, headers[c], "");
        cell(area, 4 + c, 0, text, colour_yellow, 0, 0, 2, text_centred);
    }

    const std::vector<COMP_TABLE_LINE> lines = comps().get_table_lines(comp_id, stage, type);
    const bool scrolls = s.teams + 4 > visible;
    int row = 1;
    for (int r = 0; r < static_cast<int>(lines.size()); ++r) {
        // Table row and team index drift apart here, because each line uses up a row. With two
        // teams promoted, index 2 has the line on row 3 and stands on row 4 itself.
        if (const int zone = zone_line_before(s, r)) add_zone_line(area, row++, zone, scrolls);
        const COMP_TABLE_LINE& l = lines[static_cast<std::size_t>(r)];
        const char* ordinal = get_ordinal_text(static_cast<std::uint32_t>(r + 1), 3);
        cell(area, 0, row, ordinal, colour_light_grey, s.meetings != 0 ? comp_action::league_place : 0, l.team);
        if (const char* mark = fate_mark(l.fate)) {
            format_message(text, mark, "");
            cell(area, 1, row, text, colour_orange);
        }
        team_cell(area, 2, row, l.team, true);
        if (scope2) division_cell(area, 3, row, l.team, 2);
        int played = l.played;
        // Only the displayed number of games is raised here, by 14 overall and by 7 for home or
        // away. Three games in the overall table appear as 17, while the other figures stay as
        // they came.
        if (facts.polish_first && stage == 1) played += type == 0 ? 14 : 7;
        const int values[7] = {played, l.won, l.drawn, l.lost, l.goals_for, l.goals_against, l.points};
        for (int c = 0; c < 7; ++c) {
            std::snprintf(text, sizeof text, "%d", values[c]);
            cell(area, 4 + c, row, text, c == 6 ? colour_cyan : colour_light_grey, 0, 0, 3, text_centred);
        }
        ++row;
    }
    // Returns before the two calls below, because add_small_stage_fixtures sets the scroll
    // position and table_area for its own list.
    if (small) {
        add_small_stage_fixtures(facts, stage, y + height + 5, bottom);
        return;
    }
    sm().set_area_top_row(area, sm().get_var(comp_var::table_row));
    sm().set_var(comp_var::table_area, area);
}

void add_cup_round_view(int stage, int top, int bottom)
{
    const std::int32_t comp_id = sm().get_var(comp_var::comp);
    COMP_VIEW_FACTS facts;
    COMP_STAGE_FACTS s;
    if (!read_stage(comp_id, stage, facts, s)) return;
    // -2 asks for the latest drawn round and is replaced by its zero-based number, so three drawn
    // rounds give round 2. The result is stored because draw_step reads the same variable.
    if (sm().get_var(comp_var::round) == -2) sm().set_var(comp_var::round, s.drawn_rounds - 1);
    const int round = sm().get_var(comp_var::round);
    int y = top;
    if (add_stage_round_menus(facts, stage, y)) y += 25;
    char text[300];
    COMP_CUP_ROUND r;
    if (s.drawn_rounds == 0 || !comps().get_cup_round(comp_id, stage, round, r)) {
        if (s.stage_code != 0) {
            comps().round_name(s.stage_code, text, sizeof text);
            heading(y, text);
            y += 40;
        }
        if (s.scheduled && s.has_draw_date) {
            char date[100];
            s.draw_date.format_long(date, sizeof date, 255);
            format_message(text, "The draw will be made on {}<%s - date >.", draw_date_gender(s.draw_date), date);
        } else {
            format_message(text, "The draw has not yet been made.");
        }
        text_box(y, bottom, text);
        return;
    }
    comps().stage_round_name(s.stage_code, r.code, text, sizeof text);
    if (text[0]) {
        heading(y, text);
        y += 40;
    }
    // Judging by the last tie alone works only while ties are revealed in list order. A round
    // without ties does not count as complete.
    const bool complete = !r.ties.empty() && r.ties.back().state == 3;
    const bool controls = round >= r.current_round && r.drawable;
    std::int16_t strip = -1;
    int count_column = 4;
    if (controls) {
        const LANGUAGE_ID language = get_language();
        // The count of teams left goes into the strip's last column. These three languages get
        // four wider columns, so it follows the buttons directly; the others keep an empty column
        // between.
        const int columns = language == LANGUAGE_FRENCH || language == LANGUAGE_ITALIAN ||
                                    language == LANGUAGE_SPANISH ? 4 : 5;
        count_column = columns == 4 ? 3 : 4;
        AREA_REQUEST area;
        area.x1 = 110, area.y1 = static_cast<std::int16_t>(y), area.x2 = 780, area.y2 = static_cast<std::int16_t>(y + 20);
        area.columns = static_cast<std::uint8_t>(columns);
        area.flags = 0x1;
        strip = sm().add_area(area);
        // The buttons are greyed when the draw is finished, or when a later round is shown while
        // the one before it is incomplete.
        const bool enabled = !((round > r.current_round && !r.previous_complete) || complete);
        const bool automatic = sm().get_var(comp_var::automatic_draw) != 0;
        const char* labels[3] = {"Draw Next Team", "Draw All Teams", "Automatic Draw"};
        const std::int32_t actions[3] = {comp_action::draw_next, comp_action::draw_all, comp_action::automatic_draw};
        for (int k = 0; k < 3; ++k) {
            format_message(text, labels[k]);
            if (enabled) {
                const bool pressed = k == 2 && automatic;
                sm().add_cell_button(strip, k, 0, pressed ? 0x70 : box_opaque_raised, static_cast<std::int16_t>(colour_navy),
                                     text_centred, 1, static_cast<std::int16_t>(colour_white), text, actions[k],
                                     k == 2 ? (automatic ? 0 : 1) : 0);
            } else {
                sm().add_cell_text(strip, k, 0, 0, 0, text_centred, 1, static_cast<std::int16_t>(colour_grey), text);
            }
        }
        // Set even when the buttons are grey, so the idle branch of draw_step keeps watching the
        // round until its draw is complete.
        if (!complete) sm().set_var(comp_var::drawing_stage, 1);
        y += 25;
    }
    static const std::uint8_t widths[9] = {3, 2, 18, 1, 4, 1, 18, 2, 3};
    // The columns mirror each other around the score in column 4: divisions at 0 and 8, penalties
    // at 1 and 7, names at 2 and 6.
    const std::int16_t area = add_table_area(y, bottom, 9, widths, visible_rows(bottom - y - 16, 3));
    int row = 0, last_shown = -1;
    bool half_shown = false;
    for (std::size_t j = 0; j < r.ties.size(); ++j) {
        const COMP_CUP_TIE& tie = r.ties[j];
        // State 1 is not shown yet, state 2 shows the home side and state 3 shows both. last_shown
        // and half_shown end up describing the last tie that passed this test.
        if (tie.state == 1) continue;
        last_shown = static_cast<int>(j);
        half_shown = true;
        // Writes one side, which may list several possible teams when its opponent is not settled.
        // Each gets a row, with "or" after all but the last. A team without a club record keeps
        // its row but gets no name.
        auto side_rows = [&](const std::vector<std::int32_t>& teams, int name_column, int division_column) {
            for (std::size_t k = 0; k < teams.size(); ++k) {
                division_cell(area, division_column, row + static_cast<int>(k), teams[k], facts.team_scope);
                const CLUB* club = database_tables().clubs.get(teams[k]);
                if (!club) continue;
                char name[200];
                if (k + 1 < teams.size()) format_message(name, "{}<%s - club name>{} or", club->short_name_attribute, 100, club->short_name);
                else std::snprintf(name, sizeof name, "%s", club->short_name);
                cell(area, name_column, row + static_cast<int>(k), name, team_colour(club), 2005, club->id);
            }
        };
        side_rows(tie.home, 2, 0);
        if (!tie.has_score) {
            cell(area, 4, row, "v", colour_yellow, 0, 0, 3, text_centred);
        } else {
            char mark[20];
            // Penalty scores take the place of the outer marks in columns 1 and 7. The inner marks
            // are added in both cases.
            if (tie.home_penalties >= 0) {
                std::snprintf(mark, sizeof mark, "%d", tie.home_penalties);
                cell(area, 1, row, mark, colour_light_grey, 0, 0, 2);
                std::snprintf(mark, sizeof mark, "%d", tie.away_penalties);
                cell(area, 7, row, mark, colour_light_grey, 0, 0, 2);
            } else {
                COMP_FIXTURE_LINE marks;
                marks.home_outcome = tie.home_outcome;
                marks.away_outcome = tie.away_outcome;
                add_outer_marks(marks, area, row);
            }
            COMP_FIXTURE_LINE marks;
            marks.home_outcome = tie.home_outcome;
            marks.away_outcome = tie.away_outcome;
            add_inner_marks(marks, area, row);
            char left[40], right[40];
            // The score is laid over one cell as three centred texts, with spaces pushing the
            // numbers to either side of the colon. Only the colon carries the link to the match
            // statistics.
            std::snprintf(left, sizeof left, "%d    ", tie.home_score);
            std::snprintf(right, sizeof right, "    %d", tie.away_score);
            cell(area, 4, row, left, colour_yellow, 0, 0, 3, text_centred);
            cell(area, 4, row, ":", colour_yellow, tie.stats_kept ? 2003 : 0, tie.stats_slot, 3, text_centred);
            cell(area, 4, row, right, colour_yellow, 0, 0, 3, text_centred);
        }
        std::size_t rows_used = tie.home.size();
        if (tie.state == 3) {
            half_shown = false;
            side_rows(tie.away, 6, 8);
            rows_used = std::max(rows_used, tie.away.size());
        }
        // A tie is as high as its longer side, so two possible home teams against one away team
        // take two rows. The minimum of 1 keeps a tie with no team listed from being overwritten
        // by the next.
        row += static_cast<int>(std::max<std::size_t>(rows_used, 1));
    }
    if (!r.byes.empty()) {
        ++row;
        format_message(text, "Teams given bye");
        cell(area, 2, row++, text, colour_orange, 0, 0, 3, 0x1);
        ++row;
        for (std::int32_t team : r.byes) {
            division_cell(area, 0, row, team, facts.team_scope);
            team_cell(area, 2, row++, team, true);
        }
    }
    // These two values are what draw_step compares with the live draw, so they must describe
    // exactly what this page has shown.
    sm().set_var(comp_var::last_tie, last_shown);
    sm().set_var(comp_var::half_shown, half_shown ? 1 : 0);
    if (strip >= 0) {
        const int ties = static_cast<int>(r.ties.size());
        const int left = teams_to_draw(ties, last_shown, half_shown);
        format_message(text, " <%d - Number(e.g.10)> teams to draw", left);
        sm().add_cell_text(strip, count_column, 0, 0, 0, 0x1, 1, static_cast<std::int16_t>(colour_light_grey), text);
    }
    // Resolves the marker left by after_reveal. At this point row is one past the last row
    // written, and 0 covers a round with nothing shown.
    if (sm().get_var(comp_var::table_row) == -1) sm().set_var(comp_var::table_row, std::max(0, row - 1));
    sm().set_area_top_row(area, sm().get_var(comp_var::table_row));
    sm().set_var(comp_var::table_area, area);
}

// Each shown tie accounts for two teams, or one if it is half shown. With 8 ties: nothing shown
// (-1, false) gives 16, tie 2 half shown gives 11, and tie 7 fully shown gives 0.
int teams_to_draw(int ties, int last_shown, bool half_shown) { return 2 * (ties - last_shown) - 1 - (half_shown ? 0 : 1); }

std::int32_t table_view_event(std::int16_t object)
{
    if (const std::int32_t result = draw_step(object)) return result;
    if (object == -1) return 0;
    // Keeps the scroll position for the rebuild that may follow. It has to come after draw_step,
    // because a reveal sets table_row to -1 and this line would overwrite it.
    sm().set_var(comp_var::table_row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(comp_var::table_area))));
    const std::int32_t action = sm().get_object_action(object);
    const std::int32_t parameter = sm().get_object_param(object);
    switch (action) {
    case comp_action::stage_round: return choose_stage_round(parameter / 1000 - 1, parameter % 1000);
    case comp_action::table_type:
        if (parameter == sm().get_var(comp_var::table_type)) return event_result::rebuild;
        sm().set_var(comp_var::table_type, parameter);
        return event_result::rebuild;
    case comp_action::league_place:
        open_league_progress_screen(sm().get_var(comp_var::comp), sm().get_var(comp_var::stage), parameter, -1);
        return event_result::new_screen;
    case comp_action::small_fixture_date: {
        const std::vector<COMP_FIXTURE_LINE>* list = fixture_list(comp_var::stage_fixtures);
        // The parameter is used as an index, so a list that is gone or has become shorter ends the
        // click with no effect.
        if (!list || parameter < 0 || parameter >= static_cast<std::int32_t>(list->size())) return 0;
        const COMP_FIXTURE_LINE& f = (*list)[static_cast<std::size_t>(parameter)];
        const bool played = f.home_goals != -1;
        sm().set_var(comp_var::view, played ? 2 : 3);
        // The results and the fixtures variables are two blocks with the same layout, so one base
        // serves both. The old day's list at base + 6 is deleted so that the new view does not
        // show it under the chosen date.
        const int base = played ? comp_var::results_day : comp_var::fixtures_day;
        sm().set_var(base, f.date.day);
        sm().set_var(base + 1, f.date.year);
        sm().set_var(base + 3, 0);
        sm().set_var(base + 5, 0);
        delete_fixture_list(base + 6);
        sm().set_var(base + 7, 0);
        return event_result::rebuild;
    }
    default: return 0;
    }
}
