// The match screen: the live view of a watched match. On every pass of the screen manager's loop it asks
// the match day to advance the match and shows what changed (score, minute, commentary line, the figures of
// the current tab); its controls kick off, pause, resume and continue the match, note a Tactics request and
// choose the commentary speed. Each watching manager has his own screen; the match and its watch record
// are shared.
#include <cstdio>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "code/comp/fix_man.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/matchday/match_day.h"
#include "code/matchday/match_events.h"
#include "code/matchday/matchday_common.h"
#include "code/matchday/screens/match_overview.h"
#include "code/matchday/screens/match_screens.h"
#include "code/services/backgrounds.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/match_events.h"
#include "code/services/match_screens.h"
#include "code/services/match_watchers.h"
#include "code/services/page_frame.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"

namespace {

std::int16_t match_screen_ink(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }

namespace phase {
// The usual path is not_started, ready once the engine exists, playing after the control button,
// then period_stop and playing in turn until over. Each manager's screen keeps its own phase,
// while the match behind it is shared.
inline constexpr int not_started = 1, ready = 2, period_stop = 3, playing = 4, over = 5;
}
namespace action {
inline constexpr std::int32_t side = 1, control = 2, tab = 3, zone_period = 4, view_down = 9, view_up = 10, speed = 12;
}
namespace tab {
// The numbers are not consecutive and are not those of the match details screen; match_panel_tabs
// is handed the right ones as keys.
inline constexpr int overview = 1, stats = 2, zones = 3, report = 4, home_stats = 6, ratings = 7, scores = 8, away_stats = 9,
                     table = 10;
}

// Runs from fastest to slowest and shares its index with speed_texts. The order matters beyond the
// menu: space_bar_speed_index takes the entry before the selected one as the next faster speed.
constexpr std::int16_t speeds[5] = {commentary_very_fast, commentary_fast, commentary_medium, commentary_slow,
                                    commentary_very_slow};
const char* const speed_texts[5] = {"  Very Fast", "  Fast", "  Medium<%s - COMMENTARY - medium commentary speed>",
                                    "  Slow", "  Very Slow"};

// Can be null, so the callers test it before use.
HUMAN_SLOT_RECORD* current_record()
{
    return service<SCREEN_SHELL_SERVICES>().get_human_slot_record(screen_manager().player().manager);
}

// The result indexes the paused array of the watch record, so a slot outside its range is turned
// into 0.
int slot_of_screen()
{
    const int slot = screen_manager().current_slot();
    return slot >= 0 && slot < player_slots ? slot : 0;
}

// Keeps paused_count equal to the number of slots with a non-zero value. A slot already paused
// keeps its first value: one paused with 1 does not become -911, so returning from another screen
// will not resume it.
void pause_slot(MATCH_WATCH& w, int slot, std::int32_t value)
{
    if (w.paused[slot] == 0) {
        w.paused[slot] = value;
        ++w.paused_count;
    }
}

// The counterpart of pause_slot: resuming a slot that is not paused changes nothing, so the count
// drops once for each pause. The extra test keeps it from going below 0.
void resume_slot(MATCH_WATCH& w, int slot)
{
    if (w.paused[slot] != 0) {
        w.paused[slot] = 0;
        if (w.paused_count) --w.paused_count;
    }
}

void match_screen_free_snapshot()
{
    screen_manager().set_var(match_var::snapshot, 0);  // the screen's own snapshot: freed by clearing it
}

// The side's name on the screen: the short name of a first team, the reserve or 'B' form of a second.
std::string side_name(const CLUB* club, int first_team)
{
    // Zeroed so that a missing club gives an empty name.
    char text[200] = {};
    if (!club) return text;
    if (first_team) {
        std::snprintf(text, sizeof text, "  %s", club->short_name);
    } else if (is_national_side(club->id)) {
        // The values for the braces come first in the argument list and those for the percent
        // fields after them, whatever their order in the text: the attribute twice, then the name.
        format_message(text, "  {}<%s - nation name>{} 'B'", club->name_attribute, club->name_attribute, club->name);
    } else {
        format_message(text, "  {}<%s - Club Name(e.g.Falkirk)>{} Res.", club->short_name_attribute, club->short_name_attribute,
                       club->short_name);
    }
    return text;
}

// The commentary speed belongs to the match, so it is offered to a manager whose watched side
// plays in it, or to everyone when neither side is managed by a human.
bool speed_selector_shown(const MATCH_DAY_MATCH& m)
{
    const CLUB* home = fixture_home(m.copy);
    const CLUB* away = fixture_away(m.copy);
    const HUMAN_SLOT_RECORD* record = current_record();
    // The null test comes first because a missing club on either side would otherwise equal an
    // unset watched side.
    if (record && record->watched_side && (record->watched_side == home || record->watched_side == away)) return true;
    return !human_managed(home, 0, m.copy.home_level) && !human_managed(away, 0, m.copy.away_level);
}

void add_speed_selector(std::int16_t area, int row, const MATCH_DAY_MATCH& m)
{
    const STAFF* manager = screen_manager().player().manager;
    // Without a manager there is no saved speed to ask for, and the slow one is ticked.
    const std::int16_t speed = manager ? service<MATCH_WATCHER_SERVICES>().get_commentary_speed(*manager) : commentary_slow;
    char text[120];
    format_message(text, "Commentary\nSpeed");
    const std::int16_t button =
        screen_manager().add_cell_button(area, 0, row, box_opaque_raised, match_screen_ink(colour_dark_navy),
                                         text_centred, 1, match_screen_ink(colour_white), text, 0, 0);
    const std::int16_t menu = screen_manager().add_popup_menu(button);
    std::int16_t items[5];
    // Stays -1 when the saved speed is none of the five; the space bar then gets the last item,
    // the slowest.
    int selected = -1;
    for (int i = 0; i < 5; ++i) {
        format_message(text, speed_texts[i], "");
        items[i] = speeds[i] == speed ? screen_manager().add_checked_menu_item(menu, text, action::speed, speeds[i])
                                      : add_link_text(menu, text, action::speed, speeds[i]);
        if (speeds[i] == speed) selected = i;
    }
    // The space bar presses a menu item, so it steps through the speeds without opening the menu.
    // The item is chosen anew at each draw, which is why a change of speed has to rebuild the
    // screen.
    if (DISPLAY* display = screen_manager().current_display()) {
        display->shortcut_key = 0x20;
        display->shortcut_object = items[space_bar_speed_index(selected)];
    }
    // Brings the engine's commentary in line with the manager's saved speed. If they differed, the
    // next pass of match_screen_event would take the engine's value for a new choice and save it
    // over his.
    if (m.engine)
        if (MATCH_EVENT_HANDLER* handler = commentary_of(*m.engine)) handler->commentary_speed = static_cast<std::uint8_t>(speed);
}

// The club the current manager of the slot manages in the match: the away side when he manages it, else
// the home side.
const CLUB* managed_side(const MATCH_DAY_MATCH& m)
{
    // The away club is tested for null before its manager is read; without a match on that side
    // the home club is returned, which may itself be null.
    const CLUB* away = fixture_away(m.copy);
    const STAFF* manager = screen_manager().player().manager;
    return away && manager && away->manager == manager->id ? away : fixture_home(m.copy);
}

// Null when the match has no live table; the League Table tab is then left out.
LEAGUE* table_league(const MATCH_DAY_MATCH& m) { return live_table_league(m, managed_side(m)); }

// The club whose tactics screen was asked for, -1 none. Variable 21 keeps the club id plus one (0 none), so
// that club 0, a real club, can be asked for and is not asked for from the start.
std::int32_t asked_club() { return screen_manager().get_var(match_var::tactics_club) - 1; }
// Any negative club clears the request; club 0 is stored as 1 and read back as 0.
void ask_for_tactics(std::int32_t club) { screen_manager().set_var(match_var::tactics_club, club < 0 ? 0 : club + 1); }

// The club of the side (0 home, 1 away) when it is a human-managed club whose manager plays at this
// machine; -1 otherwise.
std::int32_t managed_here(const MATCH_DAY_MATCH& m, int side)
{
    // A side other than 0 or 1 gives no club and so -1, which matters because injured_side_asking
    // passes on the side of an event unchecked.
    const CLUB* club = side == 0 ? fixture_home(m.copy) : side == 1 ? fixture_away(m.copy) : nullptr;
    if (!club || !human_managed(club, 0, side == 0 ? m.copy.home_level : m.copy.away_level)) return -1;
    const STAFF* manager = database_tables().staff.get(club->manager);
    // Being managed by a human is not enough: a manager in another slot is asked on his own
    // screen, not on this one.
    return manager && screen_manager().get_manager_slot(manager) == screen_manager().current_slot() ? club->id : -1;
}

// The club of a commented injury (ids 8022, 8181-8184) when it is managed at this machine: his tactics
// screen is asked for; -1 otherwise.
std::int32_t injured_side_asking(const MATCH_DAY_MATCH& m, const MATCH_EVENT* event)
{
    if (!event) return -1;
    // The top bit is masked off before comparing, so an id stored as 40790 (32768 + 8022) still
    // counts as 8022.
    const int id = event->id & 0x7FFF;
    if (id != 8022 && (id < 8181 || id > 8184)) return -1;
    return managed_here(m, event->side);
}

// A shoot-out is due (the engine's shoot-out byte 1 or 4): each side managed at this machine names its
// penalty takers first, once (variables 47 and 48).
constexpr int penalty_takers_asked[2] = {47, 48};
bool shootout_due(const MATCH_DAY_MATCH& m) { return m.engine && (m.engine->shootout_state == 1 || m.engine->shootout_state == 4); }

// The two Tactics buttons drawn for the club asked for: highlighted, the other plain.
void mark_tactics_buttons(const MATCH_DAY_MATCH& m)
{
    // The flags are the ones the draw function gives these buttons, differing by 0x40 for the
    // highlight, so an update in place looks the same as a rebuild.
    for (int s = 0; s < 2; ++s) {
        const std::int32_t id = s == 0 ? m.copy.home_id : m.copy.away_id;
        screen_manager().set_object_flags(static_cast<std::int16_t>(screen_manager().get_var(
                                              s == 0 ? match_var::home_tactics : match_var::away_tactics)),
                                          id == asked_club() ? 0x1061 : 0x1021);
    }
}

}  // namespace

// Builds the seven tabs that the live and the details screen have in common. keys[i] belongs to
// labels[i]; a null label stands for a club's statistics, index 4 the home side and index 6 the
// away side.
std::vector<OPTION_ITEM> match_panel_tabs(const CLUB* home, const CLUB* away, const std::array<int, 7>& keys, std::int32_t action)
{
    static const char* const labels[7] = {"Match Overview", "Match Stats", "Action Zones", "Match Report", nullptr, "Player Ratings",
                                          nullptr};
    std::vector<OPTION_ITEM> items;
    for (int i = 0; i < 7; ++i) {
        OPTION_ITEM it{};
        it.font = -1;
        if (labels[i]) {
            format_message(it.label, labels[i]);
        } else {
            const CLUB* club = i == 4 ? home : away;
            // A missing club leaves the name empty, so the tab reads just Stats.
            format_message(it.label, "{}<%s - team>{} Stats", club ? club->short_name_attribute : 0, club ? club->short_name_attribute : 0,
                           club ? club->short_name : "");
        }
        it.action = action;
        it.key = keys[static_cast<std::size_t>(i)];
        items.push_back(it);
    }
    return items;
}

// Medium is index 2 and gives 1, fast; very fast is index 0 and wraps to 4, very slow. With
// nothing selected (-1) the result is also 4, so it is always a valid index for a selection up to
// 4.
int space_bar_speed_index(int selected) { return selected <= 0 ? 4 : selected - 1; }

// Shared by the draw function and the event function, so a line on show comes back after a
// rebuild. Width, line count and font have to fit the box that object stands for.
void show_commentary_line(std::int16_t object, int width, bool two_lines, int font)
{
    MATCH_DAY_MATCH* m = day_match(screen_manager().get_var(match_var::match));
    // Any missing link ends the call without touching the box: no object, match, engine, watch
    // record or event, or no line on show at the moment.
    if (object < 0 || !m || !m->engine || !m->watch || !m->watch->current_event ||
        !screen_manager().get_var(match_var::line_showing))
        return;
    MATCH_EVENT_HANDLER* handler = commentary_of(*m->engine);
    if (!handler) return;
    MATCH_LINE_TEXT line;
    handler->show_line(m->watch->current_event, m->block.get(), m->copy.comp_id, &line, width, two_lines, font);
    // When the handler produced no text, the box keeps what it had.
    if (!line.set) return;
    screen_manager().set_object_text_colour(object, line.text_colour);
    screen_manager().set_object_text(object, line.text.c_str());
}

// Opens the screen for one manager and gives 0 without a manager, a match or its watch record.
// Several managers can open the same match, so the engine is started only by the first of them.
int open_match_screen(STAFF* manager, int match)
{
    MATCH_DAY_MATCH* m = day_match(match);
    MATCH_DAY* day = get_current_match_day();
    if (!manager || !m || !m->watch) {
        REPORT_ERROR();
        return 0;
    }
    if (!screen_manager().open_screen_for_managers(manager, draw_match_screen, match_screen_event, 1,
                                                   leave_match_screen))
        return 0;
    // Set for the given manager, who need not be the current one. The zeros in 47 and 48 mean that
    // neither side has been sent to name its penalty takers yet.
    static const std::pair<int, std::int32_t> initial[] = {
        {match_var::phase, phase::not_started}, {match_var::tab, tab::overview}, {match_var::minute_cell, -1},
        {match_var::control, -1}, {match_var::home_tactics, -1}, {match_var::away_tactics, -1}, {match_var::commentary_box, -1},
        {9, -1}, {10, 3}, {11, -1}, {13, -1}, {match_var::first_row, -1}, {26, -1}, {35, -1}, {match_var::page, 1},
        {match_var::page_count, 1}, {28, 1}, {match_var::bar_first, -1}, {match_var::tactics_club, 0}, {47, 0}, {48, 0}};
    screen_manager().set_var_for_managers(manager, match_var::match, match);
    for (const auto& [number, value] : initial) screen_manager().set_var_for_managers(manager, number, value);
    screen_manager().set_var_for_managers(manager, match_var::group, m->comp);
    const int slot = screen_manager().get_manager_slot(manager);
    // The slot begins paused and is released by its own kick-off click in match_screen_event. With
    // two watching managers paused_count goes to 2 and reaches 0 only after both have released it.
    pause_slot(*m->watch, slot >= 0 && slot < player_slots ? slot : 0, 1);
    if (!m->engine) day->start_watched_match(match);
    // If no engine came of the start, the phase stays not_started and the event function tries
    // again on its next passes.
    if (m->engine) screen_manager().set_var_for_managers(manager, match_var::phase, phase::ready);
    return 1;
}

// Builds the whole screen from the current state of the match. It also stores the numbers of the
// objects that match_screen_event later changes in place, so those numbers are good only until the
// next rebuild.
void draw_match_screen()
{
    HUMAN_SLOT_RECORD* record = current_record();
    // Says that the match screen is in front; the event function sets it to 0 when it opens
    // another screen over it.
    if (record) record->match_screen_flag = 1;
    match_screen_free_snapshot();
    MATCH_DAY_MATCH* m = day_match(screen_manager().get_var(match_var::match));
    const BACKGROUND_SERVICES& backgrounds = service<BACKGROUND_SERVICES>();
    const int current_phase = screen_manager().get_var(match_var::phase);
    // Before the engine is running there is nothing to show, so the background alone is set and no
    // object number is stored.
    if (!m || !m->watch || !m->block || current_phase == phase::not_started) {
        backgrounds.set_background_picture(nullptr);
        return;
    }
    MATCH_WATCH& w = *m->watch;
    const int slot = slot_of_screen();
    // -911 is the pause set when a page frame screen was opened over the match. Being drawn again
    // means the manager is back, so it is lifted; a pause of 1 stays until he presses the control
    // button.
    if (w.paused[slot] == -911) resume_slot(w, slot);
    const CLUB* home = fixture_home(m->copy);
    const CLUB* away = fixture_away(m->copy);
    const DATABASE_TABLES& db = database_tables();
    const STADIUM* stadium = db.stadiums.get(m->copy.stadium_id);
    if (!backgrounds.set_stadium_background(stadium, 0, 0) && !backgrounds.set_comp_background(fixture_comp(m->copy), 0, 0)) {
        backgrounds.set_club_background(home, 0, 0);
        backgrounds.set_default_background();
    }
    // The sides and their goals.
    const MATCH_STATS_BLOCK& block = *m->block;
    // 253 in the home side's goals stands for an abandoned match; both sides then show A instead
    // of a number.
    const bool abandoned = block.teams[0].goals == 253;
    for (int side = 0; side < 2; ++side) {
        const CLUB* club = side == 0 ? home : away;
        std::uint16_t first = colour_white, second = colour_navy;
        if (club) get_club_kit_colours(club, block.teams[side].kit, &first, &second);
        const int x1 = side == 0 ? 100 : 446, x2 = side == 0 ? 444 : 790;
        const std::string name = side_name(club, side == 0 ? m->copy.home_level : m->copy.away_level);
        screen_manager().add_text(x1, 10, x2, 70, box_opaque_raised, static_cast<std::int16_t>(first), 0x104, 7,
                                  static_cast<std::int16_t>(second), name.c_str());
        // The name box works as a second Tactics button: it sends the same action and club id as
        // the buttons in the left strip.
        screen_manager().add_button(x1, 10, x2, 70, 0, 0, 0, 7, 0, "", action::side, club ? club->id : -1);
        char goals[16];
        if (abandoned) std::snprintf(goals, sizeof goals, "A");
        else std::snprintf(goals, sizeof goals, "%d", block.teams[side].goals);
        const int gx = side == 0 ? 399 : 745;
        screen_manager().add_text(gx, 15, gx + 40, 65, 0, 0, text_centred, 6, static_cast<std::int16_t>(second), goals);
    }
    if (m->copy.home_first_leg != 255) {
        char text[100];
        // While last_step is not 2, the goals so far are added to the first leg: 2-1 from the
        // first leg and 1-0 now read 3-1. At step 2 the fixture's own figures are shown alone.
        const bool over = m->last_step == 2;
        const int h = m->copy.home_first_leg + (over ? 0 : block.teams[0].goals);
        const int a = m->copy.away_first_leg + (over ? 0 : block.teams[1].goals);
        format_message(text, "Agg <%d - score1>-<%d - score2> ", h, a);
        screen_manager().add_text(451, 55, 740, 65, 0, 0, text_centred, 1, match_screen_ink(colour_yellow), text);
    }
    // The left strip with the controls (in place of the menu bar).
    AREA_REQUEST strip;
    strip.x1 = 0, strip.y1 = 0, strip.x2 = 89, strip.y2 = 599;
    strip.flags = 0x30;
    strip.colour = match_screen_ink(colour_dark_navy);
    OBJECT_REQUEST picture;
    picture.type = 0x401;
    picture.x1 = 0, picture.y1 = 0, picture.x2 = 89, picture.y2 = 599;
    picture.text = get_data_path("ZEV_DATA", "match.mbr");
    // The area has to be added first, since the picture needs the number it returns.
    picture.area = screen_manager().add_area(strip);
    screen_manager().add_object(picture);
    AREA_REQUEST controls;
    controls.x1 = 5, controls.y1 = 10, controls.x2 = 85, controls.y2 = 590;
    controls.rows = 13;
    const std::int16_t area = screen_manager().add_area(controls);
    // The same rectangle is added a second time with two columns, so the half-width arrow buttons
    // in row 1 line up with the full-width rows around them. Row 0 holds the minute, 2 the control
    // button, 3 and 4 Tactics, 5 the speed.
    controls.columns = 2;
    const std::int16_t pairs = screen_manager().add_area(controls);
    char text[2000];
    std::snprintf(text, sizeof text, "%d", block.minute);
    // The cell's number is kept so that the event function can write a new minute into it without
    // a rebuild.
    screen_manager().set_var(
        match_var::minute_cell,
        screen_manager().add_cell_text(area, 0, 0, 0, 0, text_centred, 5, match_screen_ink(colour_yellow), text));
    const bool traditional = false;
    // These two buttons send -2 and -3, which no branch of match_screen_event handles, so their
    // clicks reach the page frame.
    screen_manager().add_cell_button(pairs, 0, 1, box_opaque_raised, match_screen_ink(colour_navy), text_centred,
                                     traditional ? 1 : 0, match_screen_ink(colour_white), traditional ? "<<<" : "(", -2,
                                     0);
    screen_manager().add_cell_button(pairs, 1, 1, box_opaque_raised, match_screen_ink(colour_navy), text_centred,
                                     traditional ? 1 : 0, match_screen_ink(colour_white), traditional ? ">>>" : ")", -3,
                                     0);
    // The label call may change these flags through the pointer; the event function starts from
    // the same value when it refreshes the button.
    std::int32_t flags = 0x1021;
    get_match_control_label(current_phase, &w, text, sizeof text, &flags);
    // Remembers whether another slot was holding the match when the label was made. The event
    // function compares against it and refreshes the button only when this has changed.
    screen_manager().set_var(match_var::other_paused, w.paused_count != 0 && w.paused[slot] == 0 ? 1 : 0);
    screen_manager().set_var(match_var::control, screen_manager().add_cell_button(
                                                     area, 0, 2, flags, match_screen_ink(colour_navy), text_centred, 1,
                                                     match_screen_ink(colour_white), text, action::control, 0));
    const bool tactics_open = service<MATCH_TACTICS_SCREENS>().available();
    for (int side = 0; side < 2; ++side) {
        const CLUB* club = side == 0 ? home : away;
        format_message(text, "{}<%s - team>{}\nTactics", club ? club->short_name_attribute : 0, club ? club->short_name_attribute : 0,
                       club ? club->short_name : "");
        // Takes the highlight from the stored request, so a request still waiting for a stoppage
        // stays visible after a rebuild.
        const bool asked = club && club->id == asked_club();
        const std::int32_t button_flags = asked ? 0x1061 : 0x1021;
        // Grey when the tactics screens are not available; the button is still there and its click
        // is still handled.
        const std::uint16_t colour = tactics_open ? colour_white : colour_grey;
        screen_manager().set_var(side == 0 ? match_var::home_tactics : match_var::away_tactics,
                                 screen_manager().add_cell_button(
                                     area, 0, 3 + side, button_flags, match_screen_ink(colour_navy), text_centred, 1,
                                     match_screen_ink(colour), text, action::side, club ? club->id : -1));
    }
    if (speed_selector_shown(*m)) add_speed_selector(area, 5, *m);
    if (record) record->menu_mode = 3;
    // The tabs and the current tab's panel: the panels' tabs with the latest scores and the live table
    // before the away side's statistics.
    std::vector<OPTION_ITEM> items = match_panel_tabs(home, away, {tab::overview, tab::stats, tab::zones, tab::report, tab::home_stats,
                                                                   tab::ratings, tab::away_stats},
                                                      action::tab);
    // Copies the last tab in front of itself and overwrites the copy's label and key, so action
    // and font carry over and the away side's statistics stay last. From seven tabs, Latest Scores
    // lands at index 6 and League Table at 7, with the away tab pushed to 8.
    const auto insert = [&](const char* label, int key) {
        items.insert(items.end() - 1, items.back());
        OPTION_ITEM& it = items[items.size() - 2];
        std::snprintf(it.label, sizeof it.label, "%s", label);
        it.key = key;
    };
    char label[200];
    format_message(label, "Latest Scores<%s - COMMENT - single line>", "");
    insert(label, tab::scores);
    // Asked at each draw, so the tab is there only while the managed side's match has a live
    // table.
    if (table_league(*m)) {
        format_message(label, "League Table");
        insert(label, tab::table);
    }
    std::int32_t top = 80, bottom = 545;
    add_option_tabs(items.data(), static_cast<int>(items.size()), screen_manager().get_var(match_var::tab), &top,
                    &bottom, 0);
    // Cleared before the panel is drawn: a panel with a commentary box of its own stores its
    // number here, and a value still -1 afterwards tells the code below to make one.
    screen_manager().set_var(match_var::commentary_box, -1);
    const int current_tab = screen_manager().get_var(match_var::tab);
    if (current_tab == tab::overview) draw_match_overview_panel(&top, &bottom);
    else if (current_tab == tab::stats) draw_match_stats_panel(&top, &bottom);
    else if (current_tab == tab::zones) draw_action_zones_panel(&top, bottom);
    else if (current_tab == tab::home_stats || current_tab == tab::away_stats)
        draw_team_stats_panel(current_tab == tab::away_stats ? 1 : 0, &top, bottom);
    else if (current_tab == tab::ratings) draw_player_ratings_panel(&top, bottom);
    else if (current_tab == tab::report) draw_match_report_panel(top, bottom);
    else if (current_tab == tab::table) draw_live_league_table_panel(table_league(*m), top, bottom);
    else if (current_tab == tab::scores) draw_latest_scores_panel(&top, bottom);
    // The stadium line, and the commentary box over it when the panel made none.
    const CITY* city = stadium ? db.cities.get(stadium->city) : nullptr;
    // The city is named only together with the stadium. The four attributes come before the two
    // names in the arguments, as format_message takes them.
    if (stadium && city)
        format_message(text, "{}<%s - stadium>{}, {}<%s - city>{}", stadium->name_attribute, stadium->name_attribute, city->name_attribute,
                       city->name_attribute, stadium->name, city->name);
    else if (stadium)
        std::snprintf(text, sizeof text, "%s", stadium->name);
    else
        format_message(text, "Unknown Stadium");
    screen_manager().add_text(100, 555, 790, 590, 0, 0, text_centred, 3, match_screen_ink(colour_light_grey), text);
    if (screen_manager().get_var(match_var::commentary_box) == -1) {
        // The box covers the stadium line's rectangle and starts empty. Its width is 790 - 100 =
        // 690, the figure passed for the text both here and in the event function.
        const std::int16_t box =
            screen_manager().add_text(100, 555, 790, 590, 1, 0, text_centred, 3, match_screen_ink(colour_white), "");
        screen_manager().set_var(match_var::commentary_box, box);
        // The new box has no text, so a line that was on show before the rebuild is written again.
        show_commentary_line(box, 690, false, 3);
    }
}

// Runs on every pass, with object -1 when nothing was clicked. Such a pass moves the match on; a
// pass with a click only handles the click. The result asks for a rebuild, names a new screen,
// closes the screen or is 0.
std::int32_t match_screen_event(std::int16_t object)
{
    if (screen_manager().re_run()) return 0;
    const int index = screen_manager().get_var(match_var::match);
    MATCH_DAY_MATCH* m = day_match(index);
    MATCH_DAY* day = get_current_match_day();
    // The match day has gone, or the match was played through without being shown.
    if (!m || !m->watch || m->watch->played_through) return event_result::close_popup;
    MATCH_WATCH& w = *m->watch;
    const int slot = slot_of_screen();
    int current_phase = screen_manager().get_var(match_var::phase);
    if (current_phase == phase::not_started) {
        if (!m->engine) day->start_watched_match(index);
        // Starting the match can itself play it through, so this is tested a second time before
        // the engine is looked for.
        if (m->watch->played_through) return event_result::close_popup;
        if (!m->engine) return 0;
        // Only now has the draw function something to show, hence the rebuild; the match waits in
        // this phase for the kick-off click.
        screen_manager().set_var(match_var::phase, phase::ready);
        return event_result::rebuild;
    }
    const std::int32_t clicked_action = screen_manager().get_object_action(object);
    STAFF* manager = screen_manager().player().manager;
    MATCH_EVENT_HANDLER* handler = m->engine ? commentary_of(*m->engine) : nullptr;
    // Only the shared commentary handler and watch record are changed here; the comparison below
    // then sees the difference and saves the speed for the manager.
    if (clicked_action == action::speed && handler) {
        handler->commentary_speed = static_cast<std::uint8_t>(screen_manager().get_object_param(object));
        w.commentary_speed = handler->commentary_speed;
    }
    if (handler && manager) {
        const MATCH_WATCHER_SERVICES& watchers = service<MATCH_WATCHER_SERVICES>();
        // Catches a choice from this screen's menu as well as one made on another manager's screen
        // of the same match, because the handler is shared. The rebuild moves the tick and the
        // space bar's item.
        if (watchers.get_commentary_speed(*manager) != handler->commentary_speed) {
            watchers.set_commentary_speed(handler->commentary_speed, *manager);
            w.commentary_speed = handler->commentary_speed;
            return event_result::rebuild;
        }
    }
    // redraw asks for a full rebuild and changed for a repaint of altered objects. Once redraw is
    // set, the steps below stop editing single objects, since those are about to be replaced.
    LIVE_MARKS marks;
    bool stepped = false;
    std::uint8_t flags = 0;
    const int current_tab = screen_manager().get_var(match_var::tab);
    if (object == -1) {
        // Nobody is there to click for a manager on holiday, so his screen starts each period by
        // itself and closes at the end.
        if (manager && service<HUMAN_MANAGER_SERVICES>().is_on_holiday(*manager)) {
            if (current_phase == phase::ready || current_phase == phase::period_stop) {
                // The local copy is changed together with the variable so that the match already
                // advances on this same pass.
                current_phase = phase::playing;
                screen_manager().set_var(match_var::phase, current_phase);
                resume_slot(w, slot);
                m->last_step = 1;
                marks.redraw = true;
            } else if (current_phase == phase::over) {
                screen_manager().stop_sound(-1);
                return event_result::close_popup;
            }
        }
        // A match is advanced only in the playing phase; false means that nothing happened and
        // stop_flags are not looked at.
        if (current_phase == phase::playing && day->advance_watched_match(index)) {
            stepped = true;
            // As used below: 1 and 2 rebuild the screen, 4 brings a new minute and new figures, 8
            // a commentary line, 0x20 the end of a period and 0x40 the end of the match; 0x10 and
            // 0x20 also rebuild the overview. Several can be set at once.
            flags = w.stop_flags;
            if (flags & 3) marks.redraw = true;
            // With a rebuild already due the minute is left alone, as the draw function prints it
            // from the block.
            if ((flags & 4) && !marks.redraw) {
                char minute[16];
                std::snprintf(minute, sizeof minute, "%d", m->block->minute);
                screen_manager().set_object_text(
                    static_cast<std::int16_t>(screen_manager().get_var(match_var::minute_cell)), minute);
                marks.changed = true;
            }
            if (flags & 8) {
                // Has to come before the line is shown, because show_commentary_line does nothing
                // while this is 0, and a rebuild relies on it as well.
                screen_manager().set_var(match_var::line_showing, 1);
                // A human side's player hurt: his manager's tactics screen is asked for.
                if (const std::int32_t hurt = injured_side_asking(*m, w.current_event); hurt >= 0 && asked_club() < 0) {
                    // A request already waiting is not replaced, so a side the manager asked for
                    // himself keeps its place.
                    ask_for_tactics(hurt);
                    if (!marks.redraw) {
                        mark_tactics_buttons(*m);
                        marks.changed = true;
                    }
                }
                if (!marks.redraw) {
                    // The overview has its own larger box with two lines, except during a
                    // shoot-out; every other case uses the single line over the stadium name.
                    const bool big = current_tab == tab::overview && !m->block->shootout;
                    show_commentary_line(static_cast<std::int16_t>(screen_manager().get_var(match_var::commentary_box)),
                                         big ? 610 : 690, big, big ? 5 : 3);
                    marks.changed = true;
                }
            } else if (screen_manager().get_var(match_var::line_showing)) {
                if (!marks.redraw) {
                    // The step brought no line, so the old one is taken away. line_showing is
                    // cleared afterwards, so this happens once and not on every step without
                    // commentary.
                    const std::int16_t box =
                        static_cast<std::int16_t>(screen_manager().get_var(match_var::commentary_box));
                    screen_manager().set_object_flags(box, 1);
                    screen_manager().set_object_text(box, "");
                    marks.changed = true;
                }
                screen_manager().set_var(match_var::line_showing, 0);
            }
            if (flags & 0x20) {
                current_phase = phase::period_stop;
                screen_manager().set_var(match_var::phase, current_phase);
                // Held with 1, so only the control button, or the holiday branch above, lets the
                // next period begin.
                pause_slot(w, slot, 1);
                marks.redraw = true;
            }
            if (flags & 0x40) {
                screen_manager().set_var(match_var::phase, phase::over);
                marks.redraw = true;
            }
        }
        // Another slot paused or resumed the match: the control button follows.
        const bool others = w.paused_count != 0 && w.paused[slot] == 0;
        // If another manager pauses while this slot runs, paused_count is 1 and this slot's value
        // 0, so others turns true against a stored 0 and the label is written once. It turns back
        // when he resumes.
        if (others != (screen_manager().get_var(match_var::other_paused) != 0)) {
            char text[200];
            std::int32_t control_flags = 0x1021;
            get_match_control_label(screen_manager().get_var(match_var::phase), &w, text, sizeof text, &control_flags);
            if (!marks.redraw) {
                const std::int16_t control = static_cast<std::int16_t>(screen_manager().get_var(match_var::control));
                screen_manager().set_object_flags(control, control_flags);
                screen_manager().set_object_text(control, text);
                marks.changed = true;
            }
            // Stored even when a rebuild is due, so that the same change is not noticed again on
            // the next pass.
            screen_manager().set_var(match_var::other_paused, others ? 1 : 0);
        }
    }
    // The tactics screen of a side opens at a stoppage (1 when it opened).
    const MATCH_TACTICS_SCREENS& tactics = service<MATCH_TACTICS_SCREENS>();
    // Opens the tactics screen of a club if play allows it and tells whether it opened. Both a
    // fresh click and a request noted earlier go through here, so the conditions are the same for
    // the two.
    auto open_tactics_at_stoppage = [&](std::int32_t club) {
        CLUB* side = database_tables().clubs.get(club);
        // Refused while a commentary line is on show or the engine has no restart pending, that is
        // while play is running; the caller then keeps or notes the request.
        if (!side || !tactics.available() || screen_manager().get_var(match_var::line_showing) || !m->engine ||
            !m->engine->restart_kind)
            return false;
        // A level of 0 marks the second team on that club's side, so a reserve match opens the
        // reserve team's tactics.
        const int second = (club == m->copy.home_id && !m->copy.home_level) || (club == m->copy.away_id && !m->copy.away_level);
        // The request is cleared before opening; otherwise it would open the same screen again
        // after the manager's return.
        ask_for_tactics(-1);
        // Unlike the -911 used for page frame screens, this pause survives the return, and the
        // match goes on only when the manager presses the control button.
        pause_slot(w, slot, 1);
        if (HUMAN_SLOT_RECORD* record = current_record()) record->match_screen_flag = 0;
        // Before a shoot-out his own side's screen opens on the penalty takers.
        for (int s = 0; s < 2; ++s)
            if (shootout_due(*m) && managed_here(*m, s) == club) {
                // Marks the side as sent to its penalty takers, so the check below does not ask
                // for it again.
                screen_manager().set_var(penalty_takers_asked[s], 1);
                return tactics.open_tactics_screen(*side, second, 0, 1) != 0;
            }
        // No substitutions are offered when last_step is 2 or 8; at every other step they are.
        const int substitutions = m->last_step == 2 || m->last_step == 8 ? 0 : 1;
        return tactics.open_tactics_screen(*side, second, substitutions, 0) != 0;
    };
    // One request is kept at a time, the home side first. When that side's screen has opened and
    // its variable is set, a later pass asks for the away side. A side not managed here gives -1,
    // which leaves the request empty.
    if (asked_club() < 0 && shootout_due(*m))
        for (int s = 0; s < 2 && asked_club() < 0; ++s)
            if (!screen_manager().get_var(penalty_takers_asked[s])) ask_for_tactics(managed_here(*m, s));
    // A waiting request is tried again on every pass in play until a stoppage lets it through. A
    // click on a side is left to the branch below, which tries the clicked club instead.
    if (clicked_action != action::side && asked_club() >= 0 && current_phase == phase::playing && open_tactics_at_stoppage(asked_club()))
        return event_result::new_screen;
    if (clicked_action == action::side) {
        // The tactics screen opens at a stoppage; until then the request is noted on the buttons.
        const std::int32_t club = screen_manager().get_object_param(object);
        CLUB* side = database_tables().clubs.get(club);
        if (open_tactics_at_stoppage(club)) return event_result::new_screen;
        // A second click on the same club changes nothing, while a click on the other replaces the
        // request. The button of a missing club finds no club and notes nothing.
        if (side && club != asked_club()) {
            ask_for_tactics(club);
            mark_tactics_buttons(*m);
            if (!marks.redraw) marks.changed = true;
        }
    } else if (clicked_action == action::control) {
        if (current_phase == phase::ready || current_phase == phase::period_stop) {
            // The click itself does not advance the match; the next pass without a click does, now
            // that the phase is playing.
            screen_manager().set_var(match_var::phase, phase::playing);
            resume_slot(w, slot);
            m->last_step = 1;
        } else if (current_phase == phase::playing) {
            // The button toggles this slot's own pause only. If another slot holds a pause too,
            // the count stays above 0 after this one resumes.
            if (w.paused[slot] == 0) pause_slot(w, slot, 1);
            else resume_slot(w, slot);
        } else if (current_phase == phase::over) {
            screen_manager().stop_sound(-1);
            return event_result::close_popup;
        }
        // Each press that gets here changes the phase or a pause, and the rebuild renews the label
        // that depends on both.
        marks.redraw = true;
    } else if (clicked_action == action::tab) {
        if (screen_manager().get_object_param(object) != current_tab) {
            screen_manager().set_var(match_var::tab, screen_manager().get_object_param(object));
            marks.redraw = true;
        }
    } else if (clicked_action == action::zone_period && current_tab == tab::zones) {
        if (screen_manager().get_object_param(object) != screen_manager().get_var(match_var::zone_period)) {
            screen_manager().set_var(match_var::zone_period, screen_manager().get_object_param(object));
            return event_result::rebuild;
        }
    } else if ((clicked_action == action::view_down || clicked_action == action::view_up) &&
               (current_tab == tab::home_stats || current_tab == tab::away_stats)) {
        // The team statistics' view buttons: the panel's own handling below.
    } else if (object != -1 && clicked_action != action::speed) {
        // Only a new screen is acted on; any other answer of the page frame falls through to the
        // panel handling below.
        const std::int32_t result = service<PAGE_FRAME_CALLS>().frame_event(object);
        if (result == event_result::new_screen) {
            // Marked -911 so that drawing the match screen again lifts it. If the slot was already
            // paused its value stays, and so does the pause after the return.
            pause_slot(w, slot, -911);
            if (HUMAN_SLOT_RECORD* record = current_record()) record->match_screen_flag = 0;
            return result;
        }
    }
    if (current_tab == tab::overview && stepped) {
        // Period changes alter what the overview shows beyond its figures, so they rebuild it
        // instead of updating it.
        if (flags & 0x30) marks.redraw = true;
        // A rebuild already due makes the update pointless, so it is returned at once; otherwise
        // the panel's existing objects are given the new figures.
        if (flags & 4) {
            if (marks.redraw) return event_result::rebuild;
            update_match_overview_panel();
            marks.changed = true;
        }
    } else if (current_tab == tab::stats && stepped && (flags & 4)) {
        // The statistics and ratings panels follow the same pattern: rebuild when one is due, else
        // update in place and repaint.
        if (marks.redraw) return event_result::rebuild;
        update_match_stats_panel();
        marks.changed = true;
    } else if (current_tab == tab::zones && stepped && (flags & 4)) {
        if (!marks.redraw) {
            update_action_zones_panel();
            marks.changed = true;
        }
    } else if (current_tab == tab::report && stepped && (flags & 0x20)) {
        // The report lists its events only as far as the last finished period, so it gains rows at
        // a period's end and needs nothing on other steps.
        return event_result::rebuild;
    } else if (current_tab == tab::ratings && stepped && (flags & 4)) {
        if (marks.redraw) return event_result::rebuild;
        update_player_ratings_panel();
        marks.changed = true;
    } else if (current_tab == tab::home_stats || current_tab == tab::away_stats) {
        // The panel is asked on every pass, for its view buttons as well as for new figures; the
        // second argument tells it whether this step brought any.
        if (const std::int32_t result = process_team_stats_panel_event(object, stepped && (flags & 4), marks)) return result;
    } else if (current_tab == tab::table) {
        // The scroll position is read on every pass, before a rebuild replaces the area and its
        // current row is lost.
        screen_manager().set_var(match_var::table_top_row, screen_manager().get_area_top_row(static_cast<std::int16_t>(
                                                               screen_manager().get_var(match_var::table_area))));
        // The table is rebuilt whole when figures change. The phase comes from the variable
        // because current_phase still says playing on the pass that ended the match; that pass
        // rebuilds through marks.redraw.
        if (screen_manager().get_var(match_var::phase) != phase::over && stepped && (flags & 4))
            return event_result::rebuild;
    } else if (current_tab == tab::scores) {
        if (const std::int32_t result = process_latest_scores_panel_event(object, marks)) return result;
    }
    // A rebuild covers whatever the repaint would have shown, so it is tested first.
    if (marks.redraw) return event_result::rebuild;
    if (marks.changed) screen_manager().redraw(0, 0);
    return 0;
}

// Clears only variables of this screen. The engine, the watch record and the slot's pause are left
// as they are, since other managers may still be watching the same match.
void leave_match_screen()
{
    match_screen_free_snapshot();
    screen_manager().set_var(45, 0);
}
