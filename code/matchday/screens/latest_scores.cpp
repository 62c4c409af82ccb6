// The latest scores: the scores of one competition's matches of the part of the day while they are played,
// never further on than the match they follow, split into pages that turn by themselves; as the match
// screen's tab and as a screen of its own.
#include "code/matchday/screens/latest_scores.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/graphics.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/report.h"
#include "base/system_queries.h"
#include "code/comp/fix_man.h"
#include "code/comp/fixture_name.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_day.h"
#include "code/matchday/match_events.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/screens/match_screens.h"
#include "code/services/backgrounds.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

namespace {

// Passes the 16-bit colour on as the signed type the screen calls take; the bits stay the same.
std::int16_t latest_scores_ink(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }

namespace action {
// Actions of the panel's own objects, answered in process_latest_scores_panel_event; the other
// links in the list carry larger numbers and fall through its switch.
inline constexpr std::int32_t choose = 5, previous = 6, hold = 7, next = 8;
}
// Counted in units of get_clock_ticks, from the last fill of the panel and not from the last page
// turn.
constexpr std::uint64_t page_turn_ticks = 5000;

// Tells the two hosts of the panel apart by the draw function of the current screen. The answer
// decides the layout and which match serves as the reference; without a current screen it is
// false.
bool on_match_screen()
{
    return screen_manager().player().current && screen_manager().player().current->draw == draw_match_screen;
}

// Used for the panel's heading with latest set and for the chooser's entries without it.
// Friendlies and reserves get the word Latest on the match screen only, and a single match of
// either kind takes the record's name.
std::string comp_title(const MATCH_DAY& day, const MATCH_DAY_COMP& comp, bool latest, bool match_screen)
{
    const SPECIAL_COMPS& special = special_comps();
    const bool many = comp.last_match > comp.first_match;
    char text[300];
    const CLUB_COMP* record = database_tables().comps.get(comp.comp_id);
    (void)day;
    if (comp.comp_id == special.friendly && many) {
        format_message(text, latest && match_screen ? "Friendlies Latest<%s - COMMENT - plural latest scores title>" : "Friendlies", "");
    } else if (comp.comp_id == special.reserve && many) {
        format_message(text, latest && match_screen ? "Reserves Latest<%s - COMMENT - plural latest scores title>" : "Reserves", "");
    } else if (latest && record) {
        format_message(text, "{}<%s - competition name>{} Latest", record->name_attribute, record->name_attribute, record->name);
    } else {
        std::snprintf(text, sizeof text, "%s", record ? record->name : "");
    }
    return text;
}

// A goal counts for the scorer's side; an own goal for the other.
void count_goals(const MATCH_STATS_BLOCK& block, int minute, int goals[2])
{
    // Events after the given minute are skipped rather than ending the loop, so the count does not
    // rely on the list being in order of time. An own goal by side 0 is added to goals[1].
    for (const BLOCK_EVENT& e : block.events) {
        if (e.side == block_event_end) break;
        if (e.minute > minute) continue;
        if (e.kind == block_goal || e.kind == block_penalty_goal) ++goals[e.side & 1];
        else if (e.kind == block_own_goal) ++goals[1 - (e.side & 1)];
    }
}

// The same period end means different things while playing and while stopped: 990 gives H/T when
// stopped and 2ND when playing. Full time also needs last_step 2. A match without a block, or a
// pair not listed, gives L/S.
std::string status_text(const MATCH_DAY_MATCH& m)
{
    const bool playing = m.last_step == 1;
    const int end = m.block ? m.block->period_end : -1;
    if (playing && end == 495) return "1ST";
    if (!playing && end == 990) return "H/T";
    if (playing && end == 990) return "2ND";
    if (m.last_step == 2 && end == 0) return "F/T";
    if (playing && end == 1155) return "ET 1ST";
    if (!playing && end == 1320) return "ET H/T";
    if (playing && end == 1320) return "ET 2ND";
    if (m.last_step == 2 && end == 1) return "ET F/T";
    return "L/S";
}

}  // namespace

// Competitions of this kind have no page of their own to link to, so the screens leave out their
// title, heading and progress links.
bool plain_comp(std::int32_t comp_id)
{
    const SPECIAL_COMPS& special = special_comps();
    return comp_id == special.friendly || comp_id == special.reserve;
}

// Packs three numbers into one object parameter: the round in the low 11 bits, the stage in the
// next 11 and the competition above. Competition 3, stage 2, round 5 gives 12582912 + 4096 + 5 =
// 12587013.
std::int32_t stage_round_link(std::int32_t comp_id, int stage, int round)
{
    // Competition 511 with full stage and round fields gives exactly the largest signed 32-bit
    // value, so 512 would overflow. Callers take -1 as no link.
    if (comp_id < 0 || comp_id >= 512) {
        debug_text("stage and round link: competition %d does not fit the link", static_cast<int>(comp_id));
        return -1;
    }
    return comp_id * (1 << 22) + (stage & 0x7FF) * (1 << 11) + (round & 0x7FF);
}

// Puts the states of play in order so that two matches can be compared. Stopped states are even
// and play adds 1: half time (990, stopped) is 2 and the second half (990, playing) is 3. An
// unknown period end reports an error and ranks last with 255, so a known state of the other match
// is shown instead.
int latest_scores_rank(int period_end, bool playing)
{
    int stopped = 0;
    switch (period_end) {
    case 495: stopped = 0; break;
    case 990: stopped = 2; break;
    case 0: stopped = 4; break;
    case 1155: stopped = 6; break;
    case 1320: stopped = 8; break;
    case 1: stopped = 10; break;
    default: REPORT_ERROR(); return 255;
    }
    return stopped + (playing ? 1 : 0);
}

// Builds every page anew from the matches as they stand. Each match first gathers its rows
// (heading, score, incidents, blanks) in a list of its own, which is then placed on a page as one
// piece. Events later than the reference match's minute are left out.
std::vector<SCORE_PAGE> latest_scores_pages(MATCH_DAY& day, int comp_index, int reference, int rows_per_page)
{
    rows_per_page = std::max(rows_per_page, 4);
    // There is at least one page, even if empty, so a caller may clamp the page number to 1..size
    // and index the result.
    std::vector<SCORE_PAGE> pages(1);
    if (comp_index < 0 || static_cast<std::size_t>(comp_index) >= day.comps().size()) return pages;
    const MATCH_DAY_COMP& comp = day.comps()[static_cast<std::size_t>(comp_index)];
    const auto& matches = day.matches();
    // An index out of range leaves no reference; scores then stay at 0, no incidents are listed
    // and the status is a dash.
    const MATCH_DAY_MATCH* ref = reference >= 0 && static_cast<std::size_t>(reference) < matches.size() ? &matches[static_cast<std::size_t>(reference)] : nullptr;
    const bool ref_started = ref && ref->last_step != step_not_taken;
    const int ref_minute = ref && ref->block ? ref->block->minute : -1;
    const bool plain = plain_comp(comp.comp_id);
    int previous_stage = 0, previous_round = 0;
    for (int i = comp.first_match; i >= 0 && i <= comp.last_match && static_cast<std::size_t>(i) < matches.size(); ++i) {
        const MATCH_DAY_MATCH& m = matches[static_cast<std::size_t>(i)];
        std::vector<SCORE_ROW> rows;
        const int stage = m.copy.caption_code, round = m.copy.round_code;
        // The codes start at 0, so a first match with a stage or round gets its heading. Heading
        // and rule join the rows of the match below them, which keeps a heading from being left
        // alone at the foot of a page.
        if ((stage != previous_stage || round != previous_round) && !(stage == 0 && round == 0)) {
            SCORE_ROW header, rule;
            char name[300] = {};
            get_stage_round_name(stage, round, name, sizeof name, 0);
            const std::int32_t link = plain ? -1 : stage_round_link(comp.comp_id, stage, round);
            header.home = {name, colour_yellow, link < 0 ? 0 : 2021, link};
            header.wide = true;
            // The last value marks the cell as a rule, which fill_latest_scores turns into the
            // object flags 0xC400.
            rule.home = {"", colour_yellow, 0, 0, true};
            rule.wide = true;
            rows.push_back(header);
            rows.push_back(rule);
        }
        previous_stage = stage;
        previous_round = round;
        SCORE_ROW score;
        score.score = true;
        const CLUB* sides[2] = {fixture_home(m.copy), fixture_away(m.copy)};
        const int levels[2] = {m.copy.home_level, m.copy.away_level};
        for (int s = 0; s < 2; ++s) {
            SCORE_ROW_CELL& cell = s == 0 ? score.home : score.away;
            char text[100] = {};
            if (sides[s]) std::snprintf(text, sizeof text, "  %s", sides[s]->short_name);
            cell.text = text;
            cell.colour = human_managed(sides[s], 0, levels[s]) ? colour_yellow : colour_light_cyan;
            cell.link = levels[s] ? 2005 : 2006;
            cell.value = sides[s] ? sides[s]->id : -1;
        }
        // Both blocks are needed: the reference's for the minute to stop at and this match's for
        // the events.
        const bool counted = ref_started && ref->block && m.block;
        int goals[2] = {0, 0};
        char text[100];
        if (m.postponed()) {
            format_message(text, "P    <%s - COMMENT - postponed>", "");
            score.home_goals = text;
            format_message(text, "    P<%s - COMMENT - postponed>", "");
            score.away_goals = text;
        } else if (m.last_step == 8 || (m.block && m.block->teams[0].goals == 253)) {
            format_message(text, "A    <%s - COMMENT - abandoned>", "");
            score.home_goals = text;
            format_message(text, "    A<%s - COMMENT - abandoned>", "");
            score.away_goals = text;
        } else {
            if (counted) count_goals(*m.block, ref_minute, goals);
            std::snprintf(text, sizeof text, "%d    ", goals[0]);
            score.home_goals = text;
            std::snprintf(text, sizeof text, "    %d", goals[1]);
            score.away_goals = text;
        }
        // The status of the one of this match and the reference that is less far on.
        if (ref_started && m.last_step != step_not_taken && m.block && ref->block) {
            // If this match is at half time (rank 2) while the reference is still in its first
            // half (rank 1), the reference's 1ST is shown, so the status does not give away more
            // than the score does.
            const int mine = latest_scores_rank(m.block->period_end, m.last_step == 1);
            const int theirs = latest_scores_rank(ref->block->period_end, ref->last_step == 1);
            score.status = status_text(theirs < mine ? *ref : m);
        } else {
            score.status = "-";
        }
        rows.push_back(score);
        // The incidents of each half, a player's later ones of the same kind joined on his line.
        std::vector<SCORE_ROW_CELL> halves[2];
        if (counted) {
            const MATCH_STATS_BLOCK& block = *m.block;
            // Marks the events already joined to an earlier line, so that they do not get a line
            // of their own when the outer loop reaches them.
            bool used[block_event_capacity] = {};
            for (int e = 0; e < block_event_capacity; ++e) {
                const BLOCK_EVENT& ev = block.events[e];
                if (ev.side == block_event_end) break;
                // Only kinds 1 to 6 make a line. The others are skipped without ending the loop,
                // as later entries may still count.
                if (used[e] || ev.minute > ref_minute || ev.kind < 1 || ev.kind > 6) continue;
                used[e] = true;
                const int side = ev.side & 1;
                const std::string name = get_match_player_name(&block, ev.row, side, false, 2, nullptr);
                char line[300];
                std::uint16_t colour = colour_light_grey;
                int half = side;
                switch (ev.kind) {
                // Event minutes count from 0, so an event stored with minute 0 is shown as 1.
                case block_goal: format_message(line, "  <%s - player name> <%d - minute>", name.c_str(), ev.minute + 1); break;
                case block_penalty_goal: format_message(line, "  <%s - player name> pen <%d - minute>", name.c_str(), ev.minute + 1); break;
                // The name is looked up on the player's own side, but the line goes under the
                // opponents, the side the goal counts for.
                case block_own_goal:
                    format_message(line, "  <%s - player name> og <%d - minute>", name.c_str(), ev.minute + 1);
                    colour = colour_orange;
                    half = 1 - side;
                    break;
                case block_missed_penalty:
                    format_message(line, "  <%s - player name> m/pen <%d - minute>", name.c_str(), ev.minute + 1);
                    colour = rgb_to_pixel(0, 192, 0);
                    break;
                case block_sent_off:
                    format_message(line, "  <%s - player name> sent off <%d - minute>", name.c_str(), ev.minute + 1);
                    colour = colour_red;
                    break;
                default:
                    format_message(line, "  <%s - player name> injured <%d - minute>", name.c_str(), ev.minute + 1);
                    colour = rgb_to_pixel(0, 192, 0);
                    break;
                }
                std::string joined = line;
                // Ordinary goals and scored penalties share a line; other kinds join only their
                // like. A goal stored at minute 11 and a penalty at 69 by the same player end his
                // line with 12, pen 70.
                const bool goal = ev.kind == block_goal || ev.kind == block_penalty_goal;
                for (int j = e + 1; j < block_event_capacity; ++j) {
                    const BLOCK_EVENT& later = block.events[j];
                    if (later.side == block_event_end) break;
                    // The player is recognised by side and row together, since both sides use the
                    // same row numbers. Events past the reference minute are left out here as
                    // well, or a joined line would reveal them.
                    if (used[j] || later.minute > ref_minute || (later.side & 1) != side || later.row != ev.row) continue;
                    const bool later_goal = later.kind == block_goal || later.kind == block_penalty_goal;
                    if (!(later.kind == ev.kind || (goal && later_goal))) continue;
                    used[j] = true;
                    if (later.kind == block_penalty_goal) format_message(line, ", pen <%d - minute>", later.minute + 1);
                    else std::snprintf(line, sizeof line, ", %d", later.minute + 1);
                    joined += line;
                }
                const MATCH_PLAYER_LINE& player = block.teams[side].lines[ev.row < block_lines ? ev.row : 0];
                const bool national = is_national_side(side == 0 ? block.home_id : block.away_id);
                // A negative person gives action 0, so the line shows but leads nowhere; otherwise
                // the action depends on whether the player's side is a national one.
                halves[half].push_back({joined, colour, player.person >= 0 ? (national ? 2012 : 2007) : 0, player.person});
            }
        }
        // The value 255 means that there is no first leg. A first leg of 2-1 and a present score
        // of 1-1 give 3-2. The line goes into the shorter column, or the home one when they are
        // equal, so that it adds a row only if it must.
        if (m.copy.home_first_leg != 255) {
            format_message(text, "   AGG <%d - score1>-<%d - score2> ", m.copy.home_first_leg + goals[0], goals[1] + m.copy.away_first_leg);
            halves[halves[1].size() < halves[0].size() ? 1 : 0].push_back({text, colour_yellow, 0, 0});
        }
        const std::size_t incident_rows = std::max(halves[0].size(), halves[1].size());
        for (std::size_t r = 0; r < incident_rows; ++r) {
            SCORE_ROW row;
            if (r < halves[0].size()) row.home = halves[0][r];
            if (r < halves[1].size()) row.away = halves[1][r];
            rows.push_back(row);
        }
        // Blank rows fill the incidents up to three, with at least one to part the matches: none
        // gives 3 blanks, two give 1, and five still give 1.
        const int gap = std::max(3 - static_cast<int>(incident_rows), 1);
        for (int g = 0; g < gap; ++g) rows.emplace_back();
        // A match that does not fit on the rest of the page starts the next; one taller than a page is cut.
        if (!pages.back().empty() && pages.back().size() + rows.size() > static_cast<std::size_t>(rows_per_page)) pages.emplace_back();
        // The size test cuts only a match taller than a page, since one that would merely overflow
        // has just been given a fresh page. With 20 rows a page and 15 in use, a match of 6 rows
        // starts the next page whole.
        for (const SCORE_ROW& row : rows)
            if (pages.back().size() < static_cast<std::size_t>(rows_per_page)) pages.back().push_back(row);
    }
    return pages;
}

// Creates the panel's objects with empty texts and leaves the contents to fill_latest_scores, so
// that a page can turn by changing texts without rebuilding the screen. The caller's upper edge is
// moved down past the title, and the list runs from there to the lower edge.
void draw_latest_scores_panel(std::int32_t* upper, std::int32_t lower)
{
    MATCH_DAY* day = get_current_match_day();
    const int comp_index = screen_manager().get_var(match_var::group);
    if (!day || comp_index < 0 || static_cast<std::size_t>(comp_index) >= day->comps().size()) return;
    const MATCH_DAY_COMP& comp = day->comps()[static_cast<std::size_t>(comp_index)];
    const bool match_screen = on_match_screen();
    const std::string title = comp_title(*day, comp, true, match_screen);
    const int y = *upper;
    const int x1 = match_screen ? 110 : 100, x2 = match_screen ? 780 : 790;
    screen_manager().add_text(x1, y, x2, y + (match_screen ? 35 : 45), 0, 0, text_centred, match_screen ? 3 : 6,
                              latest_scores_ink(colour_yellow), title.c_str());
    // A button without text over the title makes it a link; plain competitions get none.
    if (!plain_comp(comp.comp_id))
        screen_manager().add_button(match_screen ? 155 : 145, y, match_screen ? 630 : 640, y + 35, 0, 0, 0, 3, 0, "",
                                    2000, comp.comp_id);
    *upper += match_screen ? 40 : 65;
    // The chooser among the competitions with a human match.
    if (day->human_comps() > 1) {
        const std::int16_t button = screen_manager().add_button(x1 + 5, y + 5, x1 + 20, y + 25, box_opaque_raised,
                                                                latest_scores_ink(colour_navy), text_centred, 1,
                                                                latest_scores_ink(colour_white), "", 0, 0);
        const std::int16_t menu = screen_manager().add_popup_menu(button);
        // Only competitions with a human match are listed, but each entry carries its index in the
        // full list, so the event handler can store it as the group unchanged.
        for (std::size_t i = 0; i < day->comps().size(); ++i)
            if (day->comps()[i].human)
                add_link_text(menu, comp_title(*day, day->comps()[i], false, match_screen).c_str(), action::choose, static_cast<std::int32_t>(i));
    }
    // On the screen of its own the list starts at 80 + 65 = 145; up to 535, less 16, that leaves
    // 374, or 28 rows at a text height of 13. The result is held between 4 and 30.
    const int rows = std::clamp((lower - *upper - 16) / std::max(1, text_height(3)), 4, 30);
    screen_manager().set_var(match_var::rows_per_page, rows);
    static const std::uint8_t weights[4] = {22, 4, 22, 4};
    AREA_REQUEST list;
    list.x1 = 110, list.y1 = static_cast<std::int16_t>(*upper), list.x2 = 780, list.y2 = static_cast<std::int16_t>(lower);
    list.columns = 4;
    list.column_weights = weights;
    list.rows = static_cast<std::uint8_t>(rows);
    const std::int16_t area = screen_manager().add_area(list);
    std::int16_t first = -1;
    // Each row creates six objects in a fixed order: home, three score texts, away, status. The
    // filling code reaches them by counting on from the first object's number, so the order must
    // not change and no other object may be created in between.
    for (int r = 0; r < rows; ++r) {
        const std::int16_t home =
            screen_manager().add_cell_button(area, 0, r, 0, 0, 0, 3, latest_scores_ink(colour_light_cyan), "", 0, 0);
        if (first < 0) first = home;
        // The score as three texts centred in the narrow column: the home goals ("%d    " stands left of the
        // middle), ":" and the away goals ("    %d", right of it); one text of all three is wider than the
        // column and loses the away goals.
        for (int part = 0; part < 3; ++part)
            screen_manager().add_cell_text(area, 1, r, 0, 0, text_centred, 3, latest_scores_ink(colour_yellow), "");
        screen_manager().add_cell_button(area, 2, r, 0, 0, 0, 3, latest_scores_ink(colour_light_cyan), "", 0, 0);
        screen_manager().add_cell_text(area, 3, r, 0, 0, text_centred, 2, latest_scores_ink(colour_light_grey), "");
    }
    screen_manager().set_var(match_var::first_row, first);
    // The previous, hold and next buttons must be created straight after the last row, because
    // their numbers are worked out as the first object plus the objects of all rows.
    screen_manager().add_button(x2 - 124, y + 5, x2 - 104, y + 25, box_opaque_raised, latest_scores_ink(colour_navy),
                                text_centred, 1, latest_scores_ink(colour_white), "", action::previous, 0);
    screen_manager().add_button(x2 - 102, y + 5, x2 - 27, y + 25, box_opaque_raised, latest_scores_ink(colour_navy),
                                text_centred, 1, latest_scores_ink(colour_white), "", action::hold, 0);
    screen_manager().add_button(x2 - 25, y + 5, x2 - 5, y + 25, box_opaque_raised, latest_scores_ink(colour_navy),
                                text_centred, 1, latest_scores_ink(colour_white), "", action::next, 0);
    // Comes last, as it needs the first object's number and the row count stored above, and the
    // buttons in place.
    fill_latest_scores();
}

// Rebuilds the pages and writes the current one into the existing objects. It is called at the end
// of drawing and again by the timer, and it stores the page count and the time that the event
// handler works with.
void fill_latest_scores()
{
    MATCH_DAY* day = get_current_match_day();
    const std::int16_t first = static_cast<std::int16_t>(screen_manager().get_var(match_var::first_row));
    // A negative first object means that no panel has been drawn, so there is nothing to write
    // into.
    if (!day || first < 0) return;
    const int rows = screen_manager().get_var(match_var::rows_per_page);
    // On the match screen the scores follow the match shown there; on the panel's own screen they
    // follow the day's featured match.
    const int reference = on_match_screen() ? screen_manager().get_var(match_var::match) : day->featured_match();
    const std::vector<SCORE_PAGE> pages =
        latest_scores_pages(*day, screen_manager().get_var(match_var::group), reference, rows);
    const int count = static_cast<int>(pages.size());
    // The number of pages can change between fills as incidents are added, so the stored page is
    // brought back into range and saved again. The lower bound holds because there is at least one
    // page.
    int page = std::clamp(screen_manager().get_var(match_var::page), 1, count);
    screen_manager().set_var(match_var::page, page);
    const SCORE_PAGE& shown = pages[static_cast<std::size_t>(page - 1)];
    // Sets flags, action and parameter along with the text, since the object may still hold a rule
    // or a link from the page shown before.
    const auto set_cell = [](std::int16_t object, const SCORE_ROW_CELL& cell) {
        screen_manager().set_object_text(object, cell.text.c_str());
        screen_manager().set_object_text_colour(object, cell.colour);
        screen_manager().set_object_flags(object, cell.rule ? 0xC400 : 0);
        screen_manager().set_object_action(object, cell.link);
        screen_manager().set_object_param(object, static_cast<std::uint32_t>(cell.value));
    };
    for (int r = 0; r < rows; ++r) {
        const std::int16_t base = static_cast<std::int16_t>(first + r * latest_scores_row_objects);
        // Rows past the end of the page are written from this blank row, which wipes what a longer
        // page left there.
        const SCORE_ROW empty;
        const SCORE_ROW& row = r < static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(r)] : empty;
        set_cell(base, row.home);
        screen_manager().set_object_text(static_cast<std::int16_t>(base + 1), row.score ? row.home_goals.c_str() : "");
        screen_manager().set_object_text(static_cast<std::int16_t>(base + 2), row.score ? ":" : "");
        screen_manager().set_object_text(static_cast<std::int16_t>(base + 3), row.score ? row.away_goals.c_str() : "");
        set_cell(static_cast<std::int16_t>(base + 4), row.away);
        screen_manager().set_object_text(static_cast<std::int16_t>(base + 5), row.status.c_str());
    }
    // The page controls: the middle text holds or shows the page.
    const std::int16_t controls = static_cast<std::int16_t>(first + rows * latest_scores_row_objects);
    char text[100] = {};
    if (count > 1) {
        format_message(text,
                       screen_manager().get_var(match_var::hold) ? "Hold <%d - page>/<%d - max page>"
                                                                 : "Page <%d - page>/<%d - max page>",
                       page, count);
        screen_manager().set_object_text(controls, "*");
        screen_manager().set_object_text(static_cast<std::int16_t>(controls + 1), text);
        screen_manager().set_object_text(static_cast<std::int16_t>(controls + 2), "+");
    } else {
        // With a single page the controls lose their text and their box flags.
        for (int c = 0; c < 3; ++c) {
            screen_manager().set_object_text(static_cast<std::int16_t>(controls + c), "");
            screen_manager().set_object_flags(static_cast<std::int16_t>(controls + c), 0);
        }
    }
    screen_manager().set_var(match_var::page_count, count);
    // Cut to 31 bits so that the tick count fits the signed 32-bit variable without turning
    // negative.
    screen_manager().set_var(match_var::last_fill, static_cast<std::int32_t>(get_clock_ticks() & 0x7FFFFFFF));
}

// Runs the page timer first and then answers a click. The outcome goes into the marks, redraw for
// a rebuild and changed for new texts only, while the return value is 0 on every path.
std::int32_t process_latest_scores_panel_event(std::int16_t object, LIVE_MARKS& marks)
{
    // Cut in the same way as the stored time, so that the two can be compared.
    const std::uint64_t now = get_clock_ticks() & 0x7FFFFFFF;
    const std::uint64_t last = static_cast<std::uint64_t>(screen_manager().get_var(match_var::last_fill));
    const int count = screen_manager().get_var(match_var::page_count);
    const int page = screen_manager().get_var(match_var::page);
    // A held panel or one with a single page is still refilled every 5000 ticks, so its scores
    // keep up while the page stays. The fill stores a new time, which starts the next wait.
    if (now >= last + page_turn_ticks) {
        if (count > 1 && !screen_manager().get_var(match_var::hold))
            screen_manager().set_var(match_var::page, page >= count ? 1 : page + 1);
        // If the caller has already asked for a redraw, the fill is left to the drawing that
        // follows.
        if (!marks.redraw) {
            fill_latest_scores();
            marks.changed = true;
        }
    }
    switch (screen_manager().get_object_action(object)) {
    case action::choose:
        screen_manager().set_var(match_var::group, screen_manager().get_object_param(object));
        // The page number belonged to the former competition, so the new one starts from its first
        // page.
        screen_manager().set_var(match_var::page, 1);
        marks.redraw = true;
        break;
    case action::previous:
        // Wraps round: before page 1 comes the last page. The page was read before the timer ran,
        // so a click that falls together with an automatic turn still counts from the page the
        // user saw.
        screen_manager().set_var(match_var::page, page <= 1 ? count : page - 1);
        marks.redraw = true;
        break;
    case action::hold:
        // Holding stops only the automatic turn; previous and next still work. The redraw brings
        // the button's text from Page to Hold or back.
        screen_manager().set_var(match_var::hold, screen_manager().get_var(match_var::hold) ? 0 : 1);
        marks.redraw = true;
        break;
    case action::next:
        screen_manager().set_var(match_var::page, page >= count ? 1 : page + 1);
        marks.redraw = true;
        break;
    default: break;
    }
    return 0;
}
