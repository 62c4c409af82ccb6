/*
 * Runs the choice of leagues for a new game, and shows the same list in a running game with fewer
 * cells open to clicks. start_new_game loads the database if needed and opens the list; drawing
 * reads the nations' selection_flags and the session counters, and the event function changes them
 * and asks for a redraw. In selection_flags 1 means background, 2 foreground and 4 the extra
 * division. A nation costs one league unit and its extra division another, so flags and counters
 * must change together. Next creates the game at once for one foreground nation, or after the
 * start season screen for several.
 */
#include "code/shell/league_selection.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "base/system_queries.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_tables.h"
#include "code/services/backgrounds.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"
#include "code/shell/auto_setup.h"
#include "code/shell/comp_creators.h"
#include "code/shell/day_road.h"
#include "code/shell/game_config.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/human_seats.h"
#include "code/shell/screens/manager_screens.h"
#include "code/shell/screens/network_screens.h"
#include "code/shell/new_game.h"
#include "code/shell/startup.h"

namespace {

// While this is null, free_memory asks the machine. The figure is fetched again on each query and
// not kept, so the limit can differ between two clicks.
std::int32_t (*memory_probe)() = nullptr;
std::int32_t free_memory() { return memory_probe ? memory_probe() : get_free_memory_mb(); }

// None of these codes is 0, because clicked_action returns 0 when nothing was clicked.
// act_start_season belongs to the start season screen; apply_league_action has no case for it and
// would answer 0.
constexpr std::int32_t act_select_all = 10, act_deselect_all = 11, act_name = 12, act_selected = 13,
                       act_background = 14, act_start_season = 15, act_extra = 56, act_real_yes = 57,
                       act_real_no = 58, act_mask_yes = 59, act_mask_no = 60;

NATION* nation_of(std::int32_t id) { return database_tables().nations.get(id); }
bool database_loaded() { return database_tables().nations.count > 0; }

// The key nations with a nation and a creator, in table order.
std::vector<NATION*> key_nations()
{
    // An entry without a creator still gets a row on the list but cannot be chosen there. Leaving
    // it out here keeps it out of Select All, the foreground count and the search for a default
    // nation.
    std::vector<NATION*> nations;
    for (int i = first_nation_entry; i < key_nation_total; ++i) {
        const KEY_NATION& entry = get_key_nation(i);
        if (entry.nation && entry.create_comps)
            if (NATION* nation = nation_of(entry.nation->id)) nations.push_back(nation);
    }
    return nations;
}

// Rebuilds the foreground count from the flags themselves, so that drawing and Next do not rest on
// the running additions and subtractions. leagues_selected is not recounted.
void recount_foreground()
{
    int count = 0;
    for (const NATION* nation : key_nations()) count += (nation->selection_flags & 2) ? 1 : 0;
    game_session().foreground_leagues_selected = count;
}

// The first foreground key nation in table order becomes the default, or none.
void choose_next_default()
{
    GAME_SESSION& session = game_session();
    // A default that is still in the foreground is kept, so clearing another nation does not undo
    // the player's choice. Otherwise the id goes to -1 before the search, which leaves -1 and no
    // stale id when no foreground nation is found.
    const NATION* current = nation_of(session.default_nation);
    if (current && (current->selection_flags & 2)) return;
    session.default_nation = -1;
    for (const NATION* nation : key_nations())
        if (nation->selection_flags & 2) {
            session.default_nation = nation->id;
            return;
        }
}

// Whether one more league unit may be chosen; shows the box when not.
bool memory_allows()
{
    // With 100 MB free the limit is 100 / 7 = 14: at 13 selected units one more is allowed, at 14
    // the box appears. A limit of 0 means that no check applies.
    const std::int32_t limit = league_unit_limit();
    if (limit == 0 || game_session().leagues_selected < limit) return true;
    char caption[64], text[128];
    format_message(caption, "Not enough memory");
    format_message(text, "Not enough memory to select that many leagues");
    show_message_box(caption, text);
    return false;
}

// Whether an active human manager's club belongs to the nation (its nation may not leave the foreground).
bool human_club_in(std::int32_t nation)
{
    const DATABASE_TABLES& t = database_tables();
    // The human managers occupy the last human_slot_count staff records: with 1000 records and 16
    // slots the loop covers ids 984 to 999. The max keeps the start at 0 when there are fewer
    // records than slots.
    for (std::int32_t id = std::max(t.staff.count - t.human_slot_count, 0); id < t.staff.count; ++id) {
        const STAFF& manager = t.staff.records[static_cast<std::size_t>(id)];
        if (manager.kind != 1) continue;
        const CLUB* club = t.clubs.get(manager.club);
        if (club && club->nation == nation) return true;
    }
    return false;
}

// Call it only for a nation that is not in the foreground yet, since the foreground count goes up
// unconditionally. An unchosen nation adds a league unit; a background one already has its unit,
// so only its flag changes, 5 becoming 6 with the extra division kept. The first foreground nation
// also becomes the default when there is none.
void make_foreground(NATION& nation)
{
    GAME_SESSION& session = game_session();
    if (nation.selection_flags == 0) {
        ++session.leagues_selected;
        nation.selection_flags = 2;
    } else {
        nation.selection_flags = static_cast<std::uint8_t>(2 | (nation.selection_flags & 4));
    }
    ++session.foreground_leagues_selected;
    if (session.default_nation < 0) session.default_nation = nation.id;
}

// Call it only for a chosen nation, because at least one unit is subtracted. Flags 6 give back two
// league units and one foreground place; flags 1 give back one unit and no foreground place.
void clear_nation(NATION& nation)
{
    GAME_SESSION& session = game_session();
    session.leagues_selected -= (nation.selection_flags & 4) ? 2 : 1;
    if (nation.selection_flags & 2) --session.foreground_leagues_selected;
    // The flags must be cleared before a default is chosen: choose_next_default tests them and
    // would otherwise keep this nation.
    nation.selection_flags = 0;
    choose_next_default();
}

void open_league_selection()
{
    SCREEN_MANAGER& screens = screen_manager();
    screens.open_screen(draw_league_selection, league_selection_event, 0);
    // Variable 0 keeps the top row of the nation list and variable 1 the list's area number.
    // Drawing stores the area and restores the row; the event function saves the row before it
    // acts.
    screens.set_var(0, 0);
    screens.set_var(1, 0);
    service<MATCH_DAY_CALLS>().mark_new_nation_choice();
}

void add_heading(const char* subtitle)
{
    SCREEN_MANAGER& screens = screen_manager();
    service<BACKGROUND_SERVICES>().set_default_background();
    screens.add_title(static_cast<std::int16_t>(get_title_colour(0)), static_cast<std::int16_t>(get_title_colour(1)),
                      get_game_title());
    char text[128];
    format_message(text, subtitle);
    screens.add_subtitle(text);
}

// A disabled button is drawn as grey text in the same place. Text is given no action code, so it
// cannot trigger the step.
void add_back_next(bool back, bool next)
{
    SCREEN_MANAGER& screens = screen_manager();
    char text[32];
    const auto colour = [](bool on) { return static_cast<std::int16_t>(on ? colour_white : colour_grey); };
    format_message(text, "Back");
    if (back) screens.add_button(10, 550, 100, 580, box_opaque_raised, static_cast<std::int16_t>(colour_navy), text_centred, 2, colour(true), text, -2, 0);
    else screens.add_text(10, 550, 100, 580, box_opaque_raised, static_cast<std::int16_t>(colour_navy), text_centred, 2, colour(false), text);
    format_message(text, "Next");
    if (next) screens.add_button(700, 550, 790, 580, box_opaque_raised, static_cast<std::int16_t>(colour_navy), text_centred, 2, colour(true), text, -3, 0);
    else screens.add_text(700, 550, 790, 580, box_opaque_raised, static_cast<std::int16_t>(colour_navy), text_centred, 2, colour(false), text);
}

// Without a clicked object or a current display the result is 0 and the parameter is left
// untouched, which is why the callers preset it to -1.
std::int32_t clicked_action(std::int16_t object, std::int32_t* parameter)
{
    const DISPLAY* display = screen_manager().current_display();
    if (object < 0 || !display) return 0;
    if (parameter) *parameter = display->get_object_param(object);
    return display->get_object_action(object);
}

// The last Next: the game is made, then the Manager Status screen with "Enter Name" over it for the first
// manager. A refusal for disk space or memory shows its screen, whose Ok ends the start menu's turn (the
// half-made game is then cleaned up and the menu comes back).
std::int32_t create_and_hand_over()
{
    if (!create_chosen_game()) {
        const GAME_SESSION& session = game_session();
        // Disk space is tested first, so it is the reason shown when both flags are set; any other
        // refusal shows the memory screen.
        if (session.disk_space_low_flag) show_disk_full_screen(0);
        else show_no_memory_screen(0);
        return event_result::new_screen;
    }
    // A game made for the network is hosted under its name; a refusal has cleaned it up and said why.
    if (setup_state().network_game != 0)
        if (const std::int32_t refused = open_network_game(0, setup_state().network_game_name)) return refused;
    create_manager_status_screen();
    if (find_free_human_slot()) add_human_manager();
    return event_result::new_screen;
}

}  // namespace

void set_league_memory_probe(std::int32_t (*probe)()) { memory_probe = probe; }

std::int32_t league_unit_limit()
{
    // Since 0 stands for no limit, a real limit must not come out as 0: 5 MB free gives 5 / 7 = 0,
    // which the max raises to 1.
    if (!memory_check_enabled() || command_line_has("-dontcheckram")) return 0;
    return std::max<std::int32_t>(free_memory() / 7, 1);
}

int create_chosen_game()
{
    // Set before the creation and not taken back here after a refusal; drawing the league
    // selection sets it to 0 again.
    setup_state().new_game_started = 1;
    if (initialise_game_data()) return 1;
    const GAME_SESSION& session = game_session();
    // A refusal for disk space or memory has set its own flag by now. A failure with neither flag
    // is the unexpected case, and it alone is logged.
    if (!session.disk_space_low_flag && !session.memory_low_flag) {
        debug_text("create_chosen_game() : the game could not be created");
        REPORT_ERROR();
        // Cleaned up by the start menu like a refusal, never a fatal end.
        game_session().memory_low_flag = 1;
    }
    return 0;
}

void start_new_game()
{
    // With a database already loaded the whole preparation is skipped and the list opens with the
    // flags and counters as they stand. Too little memory returns before any screen is opened,
    // leaving only the flag for the caller to read.
    if (!database_loaded()) {
        if (free_memory() < 50) {
            game_session().memory_low_flag = 1;
            return;
        }
        if (!load_database_from_folder(data_folder().c_str())) FATAL_ERROR();
        if (GAME_CONFIG* config = game_config()) config->apply();
        game_state().today = database_start_date();
        select_default_nation();
        // The creators are handed over before the screen opens, because the list tests each
        // entry's create_comps to decide which rows can be clicked.
        if (!setup_key_nations(&key_nation_creators())) FATAL_ERROR();
    }
    open_league_selection();
}

// A known code answers rebuild even if the nation was not found or the memory test refused it, so
// the screen is redrawn from the current state. An unknown code changes nothing and answers 0.
std::int32_t apply_league_action(std::int32_t action, std::int32_t nation_id)
{
    GAME_SESSION& session = game_session();
    SETUP_STATE& setup = setup_state();
    NATION* nation = nation_of(nation_id);
    switch (action) {
    case act_select_all:
        // Nations already in the foreground are skipped, as make_foreground would count them
        // twice. No limit is tested per nation; the drawing offers the button only when memory
        // covers at least 16 units.
        for (NATION* n : key_nations())
            if (!(n->selection_flags & 2)) make_foreground(*n);
        break;
    case act_deselect_all:
        // This goes over all counted nation records and not just the key nations, so no flag
        // survives while the counters drop to 0.
        for (NATION& n : database_tables().nations.counted()) n.selection_flags = 0;
        session.leagues_selected = session.foreground_leagues_selected = 0;
        session.default_nation = -1;
        break;
    case act_name:
        if (!nation) break;
        // A click on the name clears a nation in either state, background included, and brings an
        // unchosen one straight to the foreground.
        if (nation->selection_flags) clear_nation(*nation);
        else if (memory_allows()) make_foreground(*nation);
        break;
    case act_selected:
        if (!nation) break;
        // Clicking SELECTED clears a foreground nation but promotes a background one. The
        // promotion needs no memory test because its unit is already counted.
        if (nation->selection_flags & 2) clear_nation(*nation);
        else if (nation->selection_flags & 1) make_foreground(*nation);
        else if (memory_allows()) make_foreground(*nation);
        break;
    case act_background:
        if (!nation) break;
        if (nation->selection_flags == 0) {
            if (memory_allows()) {
                nation->selection_flags = 1;
                ++session.leagues_selected;
            }
        } else if (nation->selection_flags & 1) {
            clear_nation(*nation);
        } else {
            // Moving to the background keeps the extra division: flags 6 become 1 | 4 = 5.
            // leagues_selected stays the same, but the default may have to pass to another nation.
            nation->selection_flags = static_cast<std::uint8_t>(1 | (nation->selection_flags & 4));
            --session.foreground_leagues_selected;
            choose_next_default();
        }
        break;
    case act_extra:
        if (!nation) break;
        // The extra division cannot stand alone, so an unchosen nation first enters the
        // foreground. Its flags go 0, 2, 6 and its units 0, 1, 2; a second click toggles back to
        // flags 2 and one unit.
        if (nation->selection_flags == 0) {
            if (!memory_allows()) break;
            make_foreground(*nation);
        }
        nation->selection_flags ^= 4;
        session.leagues_selected += (nation->selection_flags & 4) ? 1 : -1;
        break;
    case act_real_yes: setup.use_real_players = 1; break;
    case act_real_no: setup.use_real_players = 0; break;
    case act_mask_yes: day_road_state().fog_of_war_enabled = 1; break;
    case act_mask_no: day_road_state().fog_of_war_enabled = 0; break;
    default: return 0;
    }
    return event_result::rebuild;
}

void draw_league_selection()
{
    SETUP_STATE& setup = setup_state();
    setup.new_game_started = 0;
    add_heading(setup.game_running ? "Selected League(s)" : "Select League(s)");
    SCREEN_MANAGER& screens = screen_manager();
    const std::int16_t navy = static_cast<std::int16_t>(colour_navy);
    const auto ink = [](bool on) { return static_cast<std::int16_t>(on ? colour_yellow : colour_white); };
    char text[96];
    // The options row.
    struct OPTION {
        const char* label;
        bool value;
        std::int32_t yes, no;
    };
    const OPTION options[] = {{"  Use Real Players:", setup.use_real_players != 0, act_real_yes, act_real_no},
                              {"  Attribute Masking:", day_road_state().fog_of_war_enabled != 0, act_mask_yes, act_mask_no}};
    // Each option takes 210 pixels. The first has its label from 110, Yes from 230 and No from
    // 270, and the next option starts at 320. A hidden option is skipped before x advances, so the
    // following one moves into its place.
    int x = 110;
    for (const OPTION& option : options) {
        if (option.yes == act_real_yes && setup.hide_real_players_choice) continue;
        format_message(text, option.label);
        screens.add_text(x, 145, x + 119, 165, 0, navy, 0, 1, static_cast<std::int16_t>(colour_white), text);
        for (int k = 0; k < 2; ++k) {
            format_message(text, k == 0 ? "Yes" : "No");
            // Yes lights up for a true value and No for a false one: for k = 1 the left side is
            // false, which equals a false value.
            const bool on = (k == 0) == option.value;
            const int bx = x + 120 + k * 40;
            if (setup.game_running) screens.add_text(bx, 145, bx + 37, 165, 0, navy, text_centred, 1, ink(on), text);
            else screens.add_button(bx, 145, bx + 37, 165, box_opaque_raised, navy, text_centred, 1, ink(on), text, k == 0 ? option.yes : option.no, 0);
        }
        x += 210;
    }
    // The buttons row.
    const GAME_SESSION& session = game_session();
    recount_foreground();
    // Select All needs 16 units of free memory, that is 16 * 7 = 112 MB. It reads the memory
    // figure directly and not through league_unit_limit, whose 0 for no limit would fail this
    // comparison.
    const bool all_on = !setup.game_running && session.foreground_leagues_selected < 15 && std::max(free_memory() / 7, 1) >= 16;
    format_message(text, "Select All");
    if (all_on) screens.add_button(530, 145, 650, 165, box_opaque_raised, navy, text_centred, 1, ink(false), text, act_select_all, 0);
    else screens.add_text(530, 145, 650, 165, box_opaque_raised, navy, text_centred, 1, static_cast<std::int16_t>(colour_grey), text);
    format_message(text, "De-Select All");
    if (!setup.game_running && session.leagues_selected >= 1)
        screens.add_button(660, 145, 780, 165, box_opaque_raised, navy, text_centred, 1, ink(false), text, act_deselect_all, 0);
    else screens.add_text(660, 145, 780, 165, box_opaque_raised, navy, text_centred, 1, static_cast<std::int16_t>(colour_grey), text);
    // The nation list, by name, 16 rows a page.
    static const std::uint8_t weights[7] = {30, 2, 16, 2, 16, 2, 20};
    AREA_REQUEST area;
    area.x1 = 110;
    area.y1 = 170;
    area.x2 = 780;
    area.y2 = 535;
    area.columns = 7;
    area.column_weights = weights;
    area.rows = 16;
    const std::int16_t list = screens.add_area(area);
    // The order array holds key nation table indexes. Entries without a nation are skipped and row
    // counts only those shown, so the list has no empty lines.
    const std::uint8_t* order = sort_key_nations(0);
    int row = 0;
    for (int k = 0; k < key_nation_total; ++k) {
        const KEY_NATION& entry = get_key_nation(order[k]);
        if (!entry.nation) continue;
        const NATION* nation = nation_of(entry.nation->id);
        if (!nation) continue;
        // The buffer is one byte longer than the record's field and zero-filled, so a name that
        // uses the whole field still ends in a null.
        char name[sizeof nation->name + 1] = {};
        std::memcpy(name, nation->name, sizeof nation->name);
        std::snprintf(text, sizeof text, "  %s", name);
        const bool chosen = nation->selection_flags != 0;
        const bool playable = entry.create_comps != nullptr;
        if (!setup.game_running && playable) screens.add_cell_button(list, 0, row, 0, navy, 0, 1, ink(chosen), text, act_name, nation->id);
        else screens.add_cell_text(list, 0, row, 0, navy, 0, 1, ink(chosen), text);
        if (setup.game_running || playable) {
            format_message(text, "SELECTED");
            const bool fg = (nation->selection_flags & 2) != 0, bg = (nation->selection_flags & 1) != 0;
            // In a running game only a background nation can be clicked here, which leads to the
            // promotion branch of apply_league_action and never to clearing the nation.
            if (!setup.game_running || bg) screens.add_cell_button(list, 2, row, box_opaque_raised, navy, text_centred, 1, ink(fg), text, act_selected, nation->id);
            else screens.add_cell_text(list, 2, row, box_opaque_raised, navy, text_centred, 1, ink(fg), text);
            format_message(text, "BACKGROUND");
            // In a running game a nation may leave the foreground only if another one remains
            // there and no active human manager has a club in it. A nation already in the
            // background gets plain text, so a click cannot drop it.
            const bool may_leave = !setup.game_running ||
                                   (fg && session.foreground_leagues_selected > 1 && !human_club_in(nation->id));
            if (may_leave) screens.add_cell_button(list, 4, row, box_opaque_raised, navy, text_centred, 1, ink(bg), text, act_background, nation->id);
            else screens.add_cell_text(list, 4, row, box_opaque_raised, navy, text_centred, 1, ink(bg), text);
            char extra[64];
            if (get_extra_division_text(nation, extra, sizeof extra) && (!setup.game_running || chosen)) {
                const bool on = (nation->selection_flags & 4) != 0;
                if (!setup.game_running) screens.add_cell_button(list, 6, row, box_opaque_raised, navy, text_centred, 1, ink(on), extra, act_extra, nation->id);
                else screens.add_cell_text(list, 6, row, box_opaque_raised, navy, text_centred, 1, ink(on), extra);
            }
        }
        ++row;
    }
    // A redraw builds a new list, so the saved top row is put back to keep the player's scroll
    // position after a click.
    screens.set_area_top_row(list, screens.get_var(0));
    screens.set_var(1, list);
    add_back_next(!screens.at_first_screen(0), setup.game_running ? !screens.at_last_screen() : session.foreground_leagues_selected > 0);
}

std::int32_t league_selection_event(std::int16_t object)
{
    if (!database_loaded()) return event_result::back;
    SCREEN_MANAGER& screens = screen_manager();
    // The scroll position is read before the action is handled, because a redraw restores the list
    // from variable 0.
    if (object >= 0) screens.set_var(0, screens.get_area_top_row(static_cast<std::int16_t>(screens.get_var(1))));
    std::int32_t parameter = -1;
    const std::int32_t action = clicked_action(object, &parameter);
    if (action == event_result::forward) {
        if (setup_state().game_running) return event_result::forward;
        recount_foreground();
        const std::int32_t foreground = game_session().foreground_leagues_selected;
        // Without a foreground nation there is nothing to create, so Next does nothing. One nation
        // goes straight to creation; two or more open the start season screen first.
        if (foreground == 0) return event_result::handled;
        if (foreground >= 2) {
            // Makes sure the default is a foreground nation before the next screen highlights it.
            choose_next_default();
            screens.open_screen(draw_start_season, start_season_event, 0);
            return event_result::new_screen;
        }
        choose_next_default();
        return create_and_hand_over();
    }
    if (action == event_result::back) return event_result::back;
    if (action != 0) return apply_league_action(action, parameter);
    return event_result::handled;
}

void draw_start_season()
{
    add_heading("Select Start Season");
    SCREEN_MANAGER& screens = screen_manager();
    const std::uint8_t* order = sort_key_nations(1);
    std::vector<std::pair<std::string, std::int32_t>> items;
    for (int k = 0; k < key_nation_total; ++k) {
        const KEY_NATION& entry = get_key_nation(order[k]);
        if (!entry.nation) continue;
        const NATION* nation = nation_of(entry.nation->id);
        if (!nation || !(nation->selection_flags & 2)) continue;
        char name[sizeof nation->short_name + 1] = {};
        std::memcpy(name, nation->short_name, sizeof nation->short_name);
        char label[96];
        const int year = entry.season_start.year;
        // A season that starts in 1999 and spans the new year is labelled 99/00; the modulo on
        // year + 1 makes the century wrap. Other seasons show the full year.
        if (entry.spans_new_year) std::snprintf(label, sizeof label, "%s %02d/%02d", name, year % 100, (year + 1) % 100);
        else std::snprintf(label, sizeof label, "%s %d", name, year);
        items.emplace_back(label, std::int32_t{nation->id});
    }
    // Sorting the pairs orders the buttons by label, with the nation id deciding between equal
    // labels.
    std::sort(items.begin(), items.end());
    // The grid is filled row by row. With 13 items there are 3 columns and 6 rows, each cell 671 /
    // 3 = 223 wide and 391 / 6 = 65 high, so item 4 falls in column 1, row 1, at x 333 and y 210.
    // The button is inset by 4 pixels on each side.
    const int columns = items.size() > 12 ? 3 : 2;
    const int rows = columns + 3;
    const int width = (780 - 110 + 1) / columns, height = (535 - 145 + 1) / rows;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int x1 = 110 + static_cast<int>(i % columns) * width, y1 = 145 + static_cast<int>(i / columns) * height;
        const bool chosen = items[i].second == game_session().default_nation;
        screens.add_button(x1 + 4, y1 + 4, x1 + width - 5, y1 + height - 5, box_opaque_raised,
                           static_cast<std::int16_t>(colour_navy), text_centred, 2,
                           static_cast<std::int16_t>(chosen ? colour_yellow : colour_white), items[i].first.c_str(),
                           act_start_season, items[i].second);
    }
    add_back_next(true, true);
}

std::int32_t start_season_event(std::int16_t object)
{
    std::int32_t parameter = -1;
    const std::int32_t action = clicked_action(object, &parameter);
    if (action == act_start_season) {
        // A click only stores the choice and redraws, which moves the yellow label to it. The game
        // is created on Next, with whichever default is then set.
        game_session().default_nation = parameter;
        return event_result::rebuild;
    }
    if (action == event_result::forward) return create_and_hand_over();
    if (action == event_result::back) return event_result::back;
    return event_result::handled;
}
