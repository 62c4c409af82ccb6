// The fixture list and latest scores screens of the match day: one competition's fixtures (or results) of
// the part of the day, with a chooser of the day's other competitions, and the latest scores panel on a
// screen of its own.
#include <algorithm>
#include <cstdio>

#include "base/date.h"
#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/display_services.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/comp/fixture_name.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_day.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/screens/match_screens.h"
#include "code/services/backgrounds.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"

namespace {

namespace var {
// Numbers of the screen's stored variables. The area variable keeps the list's object number so
// that the event handler can ask for its scroll position, and centre is a flag used up by the
// first draw.
inline constexpr int comp = 1, top_row = 2, area = 3, centre = 4;
}
namespace action {
inline constexpr std::int32_t comp = 1, progress = 2;
}

// Gives null when there is no match day or the index is out of range, so callers need one test
// only. The pointer leads into the match day's own list and must not be kept beyond it.
const MATCH_DAY_COMP* shown_comp(int index)
{
    MATCH_DAY* day = get_current_match_day();
    if (!day || index < 0 || static_cast<std::size_t>(index) >= day->comps().size()) return nullptr;
    return &day->comps()[static_cast<std::size_t>(index)];
}

// The plural names are used only when the competition has more than one match in this part of the
// day; a lone friendly goes by its record's name. A missing record gives an empty text.
std::string comp_name(const MATCH_DAY_COMP& comp, bool full)
{
    const SPECIAL_COMPS& special = special_comps();
    const bool many = comp.last_match > comp.first_match;
    char text[300];
    if (comp.comp_id == special.friendly && many) format_message(text, "Friendlies");
    else if (comp.comp_id == special.reserve && many) format_message(text, "Reserves");
    else {
        const CLUB_COMP* record = database_tables().comps.get(comp.comp_id);
        std::snprintf(text, sizeof text, "%s", record ? (full ? record->name : record->short_name) : "");
    }
    return text;
}

// Draws the page from the stored variables each time: title, chooser, then one list row per match
// with headings between. It also writes back the list's object number and marks the competition as
// seen by the current player.
void draw_fixture_list_screen()
{
    MATCH_DAY* day = get_current_match_day();
    const int index = sm().get_var(var::comp);
    const MATCH_DAY_COMP* comp = shown_comp(index);
    service<PAGE_FRAME_CALLS>().add_menubar();
    if (!comp) {
        // The match day has gone: a history screen drawn again shows no matches.
        add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
        return;
    }
    const CLUB_COMP* record = database_tables().comps.get(comp->comp_id);
    service<BACKGROUND_SERVICES>().set_comp_background(record, 0, 0);
    std::uint16_t fill = colour_navy, text_colour = colour_white;
    if (record) get_comp_colours(record, &fill, &text_colour);
    const std::string title = comp_name(*comp, true);
    sm().add_title(static_cast<std::int16_t>(fill), static_cast<std::int16_t>(text_colour), title.c_str());
    const bool plain = plain_comp(comp->comp_id);
    // A button without text laid over the title makes the title clickable. Action 2000 is not
    // handled by this screen's event function, which passes it on to the page frame.
    if (!plain) sm().add_button(125, 10, 790, 70, 0, 0, 0, 1, 0, "", 2000, comp->comp_id);
    const auto& matches = day->matches();
    const bool many = comp->last_match > comp->first_match;
    // The first match alone decides between fixtures and results for the whole page. The index
    // test comes first because first_match may be negative.
    const bool played = comp->first_match >= 0 && matches[static_cast<std::size_t>(comp->first_match)].copy.home_goals != unplayed_goals;
    char text[400];
    const int part = day->part_of_day();
    const int gender = get_time_of_day_gender(part);
    const char* part_name = get_time_of_day_name(part, 1);
    if (!played) format_message(text, many ? "{}<%s - time of day>{} Fixtures" : "{}<%s - time of day>{} Fixture", gender, gender, part_name);
    else format_message(text, many ? "{}<%s - time of day>{} Results" : "{}<%s - time of day>{} Result", gender, gender, part_name);
    sm().add_subtitle(text);
    // With a single competition there is nothing to choose. Each menu entry carries the
    // competition's index in the day's list, which the event handler passes to
    // open_fixture_list_screen.
    if (day->comps().size() > 1) {
        const std::int16_t button = sm().add_button(105, 15, 120, 35, box_opaque_raised, static_cast<std::int16_t>(fill), text_centred, 1,
                                                    static_cast<std::int16_t>(text_colour), "", 0, 0);
        const std::int16_t menu = sm().add_popup_menu(button);
        for (std::size_t i = 0; i < day->comps().size(); ++i)
            add_link_text(menu, comp_name(day->comps()[i], false).c_str(), action::comp, static_cast<std::int32_t>(i));
    }
    // The list starts at 145, or at 170 when the competition button, which ends at 165, stands
    // above it.
    int top = 145;
    if (!plain) {
        format_message(text, "Competition");
        sm().add_button(655, 145, 780, 165, box_opaque_raised, ink(colour_navy), text_centred, 1, ink(colour_white), text, 2000, comp->comp_id);
        top = 170;
    }
    // The nine columns are mostly spacing: home goes into column 2, the score into 4 and away into
    // 6.
    static const std::uint8_t weights[9] = {3, 2, 18, 1, 4, 1, 18, 2, 3};
    AREA_REQUEST list;
    list.x1 = 110, list.y1 = static_cast<std::int16_t>(top), list.x2 = 780, list.y2 = 535;
    list.columns = 9;
    list.column_weights = weights;
    // The inner max keeps a text height of 0 from dividing by zero. With the list at 145 and a
    // text height of 13, 374 / 13 gives 28 rows.
    const int visible = std::max(1, (519 - top) / std::max(1, text_height(3)));
    list.rows = static_cast<std::uint8_t>(std::clamp(visible, 1, 30));
    const std::int16_t area = sm().add_area(list);
    // This counts rows of the list, not matches, since headings, their rules and the blank rows
    // before them take rows as well.
    int row = 0, own_row = -1, human_row = -1;
    int previous_stage = 0, previous_round = 0;
    for (int i = comp->first_match; i >= 0 && i <= comp->last_match; ++i) {
        const MATCH_DAY_MATCH& m = matches[static_cast<std::size_t>(i)];
        const int stage = m.copy.caption_code, round = m.copy.round_code;
        // A heading comes before the first match and wherever the stage or round changes, unless
        // both codes are 0. With two matches of one round and one of the next, the heading and
        // rule take rows 0 and 1, the matches 2 and 3, row 4 stays blank, the next heading and
        // rule take 5 and 6, and the last match 7.
        if ((stage != previous_stage || round != previous_round || i == comp->first_match) && !(stage == 0 && round == 0)) {
            if (i != comp->first_match) ++row;
            char name[300] = {};
            get_stage_round_name(stage, round, name, sizeof name, 0);
            // The heading and its rule run from the list's left over the home column.
            const std::int32_t link = plain ? -1 : stage_round_link(comp->comp_id, stage, round);
            // A negative link means that the competition is plain or its id does not fit the
            // packed value; the heading is then text that cannot be clicked.
            if (link < 0)
                sm().add_cell_text(area, 2, row, 0, 0, 0, 3, ink(colour_yellow), name);
            else
                sm().add_cell_button(area, 2, row, 0, 0, 0, 3, ink(colour_yellow), name, 2021, link);
            sm().add_cell_text(area, 2, row + 1, 0xC400, 0, 0, 3, ink(colour_yellow), "");
            row += 2;
        }
        previous_stage = stage;
        previous_round = round;
        const CLUB* home = fixture_home(m.copy);
        const CLUB* away = fixture_away(m.copy);
        const bool human = human_managed(home, 0, m.copy.home_level) || human_managed(away, 0, m.copy.away_level);
        const STAFF* manager = sm().player().manager;
        // Compares manager ids, as the viewing player may have no manager and either club may be
        // missing.
        const bool own = manager && ((home && home->manager == manager->id) || (away && away->manager == manager->id));
        if (own) own_row = row;
        // The first match with a human manager is remembered, while own_row takes the viewing
        // manager's match whichever place it has.
        if (human && human_row < 0) human_row = row;
        const std::uint16_t colour = human ? colour_yellow : colour_light_cyan;
        sm().add_cell_button(area, 2, row, 0, 0, 0, 3, ink(colour), home ? home->short_name : "", m.copy.home_level ? 2005 : 2006, home ? home->id : -1);
        // Postponement is tested before the goals, so it wins whatever the goal bytes hold; the
        // two special goal values must be caught before they could be printed as a score.
        if (m.postponed()) std::snprintf(text, sizeof text, "P - P");
        else if (m.copy.home_goals == unplayed_goals) std::snprintf(text, sizeof text, "v");
        else if (m.copy.home_goals == 253) std::snprintf(text, sizeof text, "A - A");
        else std::snprintf(text, sizeof text, "%d - %d", m.copy.home_goals, m.copy.away_goals);
        // The score carries the match's index in the day's list, which the event handler turns
        // back into the match.
        sm().add_cell_button(area, 4, row, 0, 0, text_centred, 3, ink(colour_white), text, action::progress, i);
        sm().add_cell_button(area, 6, row, 0, 0, 0, 3, ink(colour), away ? away->short_name : "", m.copy.away_level ? 2005 : 2006, away ? away->id : -1);
        ++row;
    }
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
    // The viewer's own match is preferred to another human's. Half a page is taken off its row to
    // bring it to the middle: with 28 visible rows, row 20 puts row 6 on top and row 5 puts row 0
    // there.
    const int remembered = own_row >= 0 ? own_row : human_row;
    if (sm().get_var(var::centre) && remembered >= 0) sm().set_area_top_row(area, std::max(remembered - visible / 2, 0));
    else sm().set_area_top_row(area, sm().get_var(var::top_row));
    sm().set_var(var::area, area);
    // Cleared after use, so that a redraw keeps the scroll position the user chose and does not
    // jump back to the remembered match.
    sm().set_var(var::centre, 0);
    const int slot = sm().current_slot();
    if (slot >= 0 && slot < player_slots) day->comps()[static_cast<std::size_t>(index)].seen[slot] = 1;
}

std::int32_t fixture_list_screen_event(std::int16_t object)
{
    // The scroll position is saved before any action is handled, because a rebuild sets the list
    // from top_row.
    if (object != -1) sm().set_var(var::top_row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(var::area))));
    const std::int32_t clicked = sm().get_object_action(object);
    if (clicked == action::comp) {
        open_fixture_list_screen(sm().player().manager, sm().get_object_param(object));
        return event_result::rebuild;
    }
    if (clicked == action::progress) {
        const MATCH_DAY_MATCH* m = day_match(sm().get_object_param(object));
        // The progress screen is opened through a function pointer that may be unset. Plain
        // competitions do not open it either, and the click is then swallowed.
        if (m && match_screen_links().open_league_progress && !plain_comp(m->copy.comp_id)) {
            match_screen_links().open_league_progress(m->copy.comp_id, m->copy.stage_index, m->copy.home_id, m->copy.away_id);
            return event_result::rebuild;
        }
        return 0;
    }
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

void draw_latest_scores_screen()
{
    MATCH_DAY* day = get_current_match_day();
    const MATCH_DAY_COMP* comp = shown_comp(sm().get_var(match_var::group));
    if (comp) service<BACKGROUND_SERVICES>().set_comp_background(database_tables().comps.get(comp->comp_id), 0, 0);
    char text[200];
    format_message(text, "Latest Scores<%s - COMMENT - single line>", "");
    sm().add_title(static_cast<std::int16_t>(colour_navy), static_cast<std::int16_t>(colour_white), text);
    service<PAGE_FRAME_CALLS>().add_menubar();
    // Set to -1 before the panel is drawn: should the panel not be drawn, fill_latest_scores sees
    // the negative number and touches no objects.
    sm().set_var(match_var::first_row, -1);
    std::int32_t upper = 80;
    if (day && comp) draw_latest_scores_panel(&upper, 535);
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
}

std::int32_t latest_scores_screen_event(std::int16_t object)
{
    // While re_run() is true the panel gets no event, so no page turns, and only the page frame is
    // served.
    if (!sm().re_run()) {
        LIVE_MARKS marks;
        if (shown_comp(sm().get_var(match_var::group))) {
            if (const std::int32_t result = process_latest_scores_panel_event(object, marks)) return result;
        }
        // A rebuild draws the whole page anew, so it takes precedence over the lighter redraw for
        // changed texts.
        if (marks.redraw) return event_result::rebuild;
        if (marks.changed) sm().redraw(0, 0);
    }
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

}  // namespace

// The index is checked before the screen is opened. The variables are set after opening, with
// centre at 1 so that the first draw looks for the manager's match.
int open_fixture_list_screen(STAFF* manager, int comp)
{
    if (!shown_comp(comp)) {
        REPORT_ERROR();
        return 0;
    }
    sm().open_screen_for_managers(manager, draw_fixture_list_screen, fixture_list_screen_event, 0);
    sm().set_var_for_managers(manager, var::comp, comp);
    sm().set_var_for_managers(manager, var::top_row, 0);
    sm().set_var_for_managers(manager, var::area, 0);
    sm().set_var_for_managers(manager, var::centre, 1);
    return 1;
}

int open_latest_scores_screen(STAFF* manager, int comp)
{
    if (!manager || !shown_comp(comp)) {
        REPORT_ERROR();
        return 0;
    }
    sm().open_screen_for_managers(manager, draw_latest_scores_screen, latest_scores_screen_event, 0);
    // Page numbers count from 1, and first_row is -1 until the panel has created its cells. The
    // group variable, set last, names the competition for both drawing and events.
    static const std::pair<int, std::int32_t> initial[] = {{match_var::match, 0}, {match_var::rows_per_page, 0},
                                                            {match_var::first_row, -1}, {match_var::page, 1},
                                                            {match_var::hold, 0}, {match_var::page_count, 1},
                                                            {match_var::last_fill, 0}};
    for (const auto& [number, value] : initial) sm().set_var_for_managers(manager, number, value);
    sm().set_var_for_managers(manager, match_var::group, comp);
    return 1;
}
