// The competition history screen: the winners and runners-up of every past season (the Winners view), the
// records all time and this season (Records), and for each kind of record its holder season by season (the
// Attendances, Results, Sequences, Teams and Players views).
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "base/comp_text.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
#include "code/comp/key_nation.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/comp_screen.h"
#include "code/info/screens/comp_screen_parts.h"
#include "code/services/backgrounds.h"
#include "code/services/managers.h"
#include "code/services/page_frame.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"

using namespace comp_parts;

namespace {
const COMP_SCREEN_SERVICES& comps() { return service<COMP_SCREEN_SERVICES>(); }

constexpr std::int32_t link_club = 2005;
// Codes 5 to 9 are missing here because the entries of history_views use them. add_comp_menu gives
// its items comp_action::comp_menu, so action_comp_menu must have the same value for the menu to
// work on this screen.
constexpr std::int32_t action_comp_menu = 1, action_tab = 2, action_scope = 3, action_record_kind = 4, action_written_history = 10;

namespace var {
// Indices into the screen's variables. Numbers 11 to 25 belong to history_views, three for each
// view, so a new variable must avoid them.
inline constexpr int comp = 0, view = 1, winners_row = 4, winners_area = 5, scope = 6, records_row = 7, records_area = 8,
                     history = 9, history_count = 10;
}

// The record-history views 3-7: their kinds, variables (kind, scroll row, area) and View-menu action.
struct HISTORY_VIEW {
    // The range of kinds includes both ends. The three variables let each view keep its own
    // selected kind and scroll position while another tab is shown.
    int view, first_kind, last_kind, kind_var, row_var, area_var;
    std::int32_t action;
};
// The views, kind ranges and kind variables repeat those in get_history_view_of_kind, and the two
// tables must be changed together. Kind 1 belongs to no entry, so it has no holder view.
constexpr HISTORY_VIEW history_views[5] = {{3, 6, 8, 11, 12, 13, 5},
                                           {4, 9, 10, 14, 15, 16, 6},
                                           {5, 11, 14, 17, 18, 19, 7},
                                           {6, 2, 5, 20, 21, 22, 8},
                                           {7, 15, 22, 23, 24, 25, 9}};
// In the order of history_views, each within its entry's range; the Teams view starts at kind 3,
// not at its first kind, 2.
constexpr int default_kinds[5] = {6, 9, 11, 3, 15};

// Returns null for the Winners and Records views, which callers use to tell that no record history
// is shown.
const HISTORY_VIEW* history_view(int view)
{
    for (const HISTORY_VIEW& v : history_views)
        if (v.view == view) return &v;
    return nullptr;
}

// The cast is unchecked, so var::history may hold nothing but a COMP_RECORD_HISTORY or null.
COMP_RECORD_HISTORY* kept_history() { return static_cast<COMP_RECORD_HISTORY*>(sm().get_var_pointer(var::history)); }

void free_kept_history()
{
    sm().set_var(var::history, 0);  // the screen's own history: freed by clearing it
    sm().set_var(var::history_count, 0);
}

void subtitle(int top, const char* text)
{
    sm().add_text(110, top + 25, 780, top + 60, 0, 0, text_centred, 3, static_cast<std::int16_t>(colour_yellow), text);
}

// A two-column list from top+65 to the bottom, its scroll row restored and its area kept.
std::int16_t record_list(int top, int bottom, const std::uint8_t* weights, int row_var, int area_var)
{
    const std::int16_t area = add_table_area(top + 65, bottom, 2, weights, visible_rows(bottom - top - 65, 2));
    // add_table_area can return -1, and then there is no list to scroll. The -1 is still stored
    // below, so the variable does not go on naming an earlier area.
    if (area != -1) sm().set_area_top_row(area, sm().get_var(row_var));
    sm().set_var(area_var, area);
    return area;
}

// Indexed by view number minus one, so the order here must follow the view numbers.
const char* const view_tabs[7] = {"Winners", "Records", "Attendances", "Results", "Sequences", "Teams", "Players"};

// A placed side's cell: its short name, a club link when its nation belongs to a continent, highlighted when a
// human manager runs it (hosts in their own colour).
void side_cell(std::int16_t area, int column, int row, std::int32_t team, bool hosts, int format)
{
    const DATABASE_TABLES& t = database_tables();
    const CLUB* club = t.clubs.get(team);
    // A place with no club on record, such as a season without a known third, leaves its cell
    // empty.
    if (!club) return;
    char text[120];
    std::snprintf(text, sizeof text, "  %s", club->short_name);
    const NATION* nation = t.nations.get(club->nation);
    const bool linked = nation && t.continents.get(nation->continent);
    std::uint16_t colour = hosts ? colour_light_yellow : colour_white;
    // Hosts skip the manager test, so their own colour stays even when a human manages that side.
    if (!hosts && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 0, nullptr, 0)) colour = colour_yellow;
    cell(area, column, row, text, colour, linked ? link_club : 0, linked ? club->id : 0, 3, format);
}

}  // namespace

// Opens the screen for a competition and returns 1, or 0 if the competition is unknown or the
// screen cannot be opened. With keep set, the view, scope and selected kinds of the present screen
// carry over, which is how the competition menu moves between competitions without losing the tab.
int open_comp_history_screen(std::int32_t comp_id, int keep)
{
    if (!database_tables().comps.get(comp_id)) return 0;
    // The kept values are read before open_screen, because from then on the variables are cleared
    // and filled for the new screen.
    const std::int32_t kept_view = keep ? static_cast<std::int32_t>(sm().get_var(var::view)) : 1;
    // Any stored scope other than 2 counts as 1, so a screen that never set it still gives a valid
    // scope.
    const std::int32_t kept_scope = keep && sm().get_var(var::scope) == 2 ? 2 : 1;
    std::array<std::int32_t, 5> kept_kinds{};
    if (keep)
        for (int k = 0; k < 5; ++k) kept_kinds[static_cast<std::size_t>(k)] = static_cast<std::int32_t>(sm().get_var(history_views[k].kind_var));
    if (!sm().open_screen(draw_comp_history_screen, comp_history_screen_event, 0, leave_comp_history_screen)) return 0;
    // Clearing everything also empties var::history, so the new screen loads the history of its
    // own competition, and all scroll rows start at the top.
    for (int v = 0; v < screen_variable_count; ++v) sm().set_var(v, 0);
    sm().set_var(var::comp, comp_id);
    sm().set_var(var::view, kept_view);
    sm().set_var(2, -1);
    sm().set_var(3, -1);
    sm().set_var(var::scope, keep ? kept_scope : 1);
    // A kept kind of 0 means that none was chosen, and the view then starts at its default kind.
    for (int k = 0; k < 5; ++k)
        sm().set_var(history_views[k].kind_var, keep && kept_kinds[static_cast<std::size_t>(k)] ? kept_kinds[static_cast<std::size_t>(k)] : default_kinds[k]);
    return 1;
}

void draw_comp_history_screen()
{
    const std::int32_t comp_id = static_cast<std::int32_t>(sm().get_var(var::comp));
    const CLUB_COMP* record = database_tables().comps.get(comp_id);
    COMP_VIEW_FACTS facts;
    // An unknown competition is reported and nothing is drawn, because the title and tabs below
    // all depend on its record and facts.
    if (!record || !comps().get_comp_facts(comp_id, facts)) {
        REPORT_ERROR();
        return;
    }
    service<BACKGROUND_SERVICES>().set_section_background(8, 0);  // the "trophy" section
    std::uint16_t fill = colour_navy, ink = colour_white;
    get_comp_colours(record, &fill, &ink);
    char text[200];
    format_message(text, "{}<%s - competition>{} History", record->short_name_attribute, record->short_name_attribute,
                   record->short_name);
    sm().add_title(static_cast<std::int16_t>(fill), static_cast<std::int16_t>(ink), text);
    service<PAGE_FRAME_CALLS>().add_menubar();

    std::vector<OPTION_ITEM> tabs;
    for (int view = 1; view <= 7; ++view) {
        // A competition that records no places has no winners to list, so its tabs start at
        // Records.
        if (view == 1 && facts.history_places == 0) continue;
        OPTION_ITEM item{};
        item.font = -1;
        format_message(item.label, view_tabs[view - 1]);
        item.action = action_tab;
        item.key = view;
        tabs.push_back(item);
    }
    const std::int32_t view = static_cast<std::int32_t>(sm().get_var(var::view));
    // A kept view may not suit this competition. It is corrected before the tabs are drawn, so the
    // marked tab, the switch below and the event handler all use the same view. With no history
    // places, view 1 becomes 2.
    if (view < 1 || view > 7 || (view == 1 && facts.history_places == 0)) sm().set_var(var::view, facts.history_places ? 1 : 2);
    // The tabs receive both limits by address, and the views are laid out between whatever values
    // come back.
    std::int32_t top = 80, bottom = 545;
    add_option_tabs(tabs.data(), static_cast<int>(tabs.size()), static_cast<std::int32_t>(sm().get_var(var::view)), &top, &bottom, 1);
    switch (sm().get_var(var::view)) {
    case 1: add_comp_winners_view(comp_id, top, bottom); break;
    case 2: add_comp_records_view(comp_id, top, bottom); break;
    case 3: add_attendance_history_view(comp_id, top, bottom); break;
    case 4: add_result_history_view(comp_id, top, bottom); break;
    case 5: add_sequence_history_view(comp_id, top, bottom); break;
    case 6: add_team_history_view(comp_id, top, bottom); break;
    // The view was limited to 1 to 7 above, so only view 7 arrives here.
    default: add_player_history_view(comp_id, top, bottom); break;
    }
    add_comp_menu(comp_id, fill, ink, action_written_history);
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
}

// Builds one row per past season. The year, winners and runners-up columns are fixed, while third
// place and hosts depend on the competition's facts.
void add_comp_winners_view(std::int32_t comp_id, int y, int bottom)
{
    COMP_VIEW_FACTS facts;
    comps().get_comp_facts(comp_id, facts);
    const bool three = facts.history_places >= 3, hosts = facts.has_hosts;
    static const std::uint8_t two_hosts[4] = {3, 8, 8, 8}, two_plain[3] = {1, 4, 4};
    static const std::uint8_t three_hosts[5] = {2, 4, 4, 4, 4}, three_plain[4] = {3, 8, 8, 8};
    // Three fixed columns plus one for third place and one for hosts, from 3 to 5. The weights
    // chosen below must have just as many entries.
    const int columns = 3 + (three ? 1 : 0) + (hosts ? 1 : 0);
    const std::uint8_t* weights = three ? (hosts ? three_hosts : three_plain) : (hosts ? two_hosts : two_plain);
    const int format = three && hosts ? 2 : 3;
    // Hosts take the last column, which is 3 without a third place and 4 with one; -1 means there
    // is no such column.
    const int hosts_column = hosts ? columns - 1 : -1;
    const std::int16_t area = add_table_area(y, bottom, columns, weights, visible_rows(bottom - y - 16, 3));
    char text[200];
    const auto header = [&](int column, const char* english) {
        format_message(text, english, "");
        cell(area, column, 0, text, colour_white, 0, 0, 3, format);
    };
    if (comp_id == FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES) {
        header(1, "Gold<%s - COMMENT - Gold medal at Olympics>");
        header(2, "Silver<%s - COMMENT - Silver medal at Olympics>");
        header(3, "Bronze<%s - COMMENT - Bronze medal at Olympics>");
    } else {
        header(1, "Winners");
        header(2, "Runners-up");
        if (three) header(3, comp_id == AUSTRALIAN_NATIONAL_SOCCER_LEAGUE ? "Minor Premiers" : "Third Place");
    }
    if (hosts_column >= 0) header(hosts_column, "Hosts");
    // Row 0 holds the headings, and the seasons follow in the order the service gives them.
    int row = 1;
    for (const COMP_WINNERS_LINE& season : comps().past_winners(comp_id)) {
        std::snprintf(text, sizeof text, "%d", season.year);
        cell(area, 0, row, text, colour_white, 0, 0, 3, format);
        side_cell(area, 1, row, season.winners, false, format);
        side_cell(area, 2, row, season.runners_up, false, format);
        if (three) side_cell(area, 3, row, season.third, false, format);
        if (hosts_column >= 0) side_cell(area, hosts_column, row, season.hosts, true, format);
        ++row;
    }
    // Puts back the scroll position that comp_history_screen_event saved, so a rebuild does not
    // throw the reader to the top.
    if (area != -1) sm().set_area_top_row(area, static_cast<std::int32_t>(sm().get_var(var::winners_row)));
    sm().set_var(var::winners_area, area);
}

// Lists every kind of record that applies to the competition, for all time or for this season.
// Each caption is a link to the view that shows that record's holders by season.
void add_comp_records_view(std::int32_t comp_id, int top, int bottom)
{
    const int scope = sm().get_var(var::scope) == 2 ? 2 : 1;
    const std::int16_t menu = add_view_menu(top);
    char text[200], name[200], heading[200] = {};
    for (int s = 1; s <= 2; ++s) {
        comps().comp_records_scope_name(s, name, sizeof name);
        std::snprintf(text, sizeof text, " %s", name);
        if (s == scope) {
            // The scope in use has action 0, so picking it again changes nothing; its name also
            // becomes the subtitle.
            sm().add_checked_menu_item(menu, text, 0, s);
            std::snprintf(heading, sizeof heading, "%s", name);
        } else {
            add_link_text(menu, text, action_scope, s);
        }
    }
    subtitle(top, heading);
    static const std::uint8_t weights[2] = {1, 2};
    const std::int16_t area = record_list(top, bottom, weights, var::records_row, var::records_area);
    int row = 0;
    for (int kind = 1; kind <= 22; ++kind) {
        // Kinds that do not apply take no row, so the row number cannot be worked out from the
        // kind.
        if (!comps().comp_record_applies(comp_id, kind)) continue;
        comps().comp_record_caption(kind, name, sizeof name);
        std::snprintf(text, sizeof text, "  %s", name);
        cell(area, 0, row, text, colour_light_cyan, action_record_kind, kind, 2, 1);
        COMP_TEXT record;
        int last = row;
        // The text starts 8 past the first column: weights 1 and 2 give that column a third of
        // 648, so 110 + 216 + 8 = 334. A change to the weights needs a change here.
        if (comps().comp_records_text(comp_id, scope, kind, record))
            record.draw(area, 110 + 648 / 3 + 8, 750, last, 2, static_cast<std::int16_t>(colour_yellow), 0, 0);
        // A record's text may run over several rows. If it starts at row 3 and last comes back as
        // 5, the next caption goes to row 6; without text it goes to row 4.
        row = std::max(row + 1, last + 1);
    }
}

namespace {

// Draws any of the five record-history views; the entry v supplies the kinds to offer and the
// variables to use. The menu picks a kind, and the list shows that record for each season.
void add_record_history_view(std::int32_t comp_id, const HISTORY_VIEW& v, int top, int bottom)
{
    const std::int16_t menu = add_view_menu(top);
    const int selected = static_cast<int>(sm().get_var(v.kind_var));
    char name[200], text[200], heading[200] = {};
    for (int kind = v.first_kind; kind <= v.last_kind; ++kind) {
        comps().comp_record_caption(kind, name, sizeof name);
        std::snprintf(text, sizeof text, " %s", name);
        if (!comps().comp_record_applies(comp_id, kind)) {
            // A kind that does not apply stays in the menu, grey and with action 0, so the menu
            // looks the same for every competition.
            sm().set_object_text_colour(add_link_text(menu, text, 0, 0), colour_grey);
        } else if (kind == selected) {
            sm().add_checked_menu_item(menu, text, 0, kind);
        } else {
            add_link_text(menu, text, v.action, kind);
        }
        // Set outside the branches above, so the subtitle is filled even when the selected kind is
        // one that does not apply.
        if (kind == selected) std::snprintf(heading, sizeof heading, "%s", name);
    }
    subtitle(top, heading);
    // The history is loaded by the first of these views to be drawn and then shared by all five
    // until the screen is left. If loading gives nothing, the next draw tries again.
    if (!kept_history()) {
        std::unique_ptr<COMP_RECORD_HISTORY> loaded = comps().load_comp_record_history(comp_id);
        if (loaded) {
            // The count must be taken before the move below, which leaves loaded empty.
            sm().set_var(var::history_count, loaded->size());
            // Owned by the screen: it goes with the screen however the screen goes.
            sm().set_var_owned(var::history, std::move(loaded));
        }
    }
    static const std::uint8_t weights[2] = {1, 8};
    const std::int16_t area = record_list(top, bottom, weights, v.row_var, v.area_var);
    const CLUB_COMP* record = database_tables().comps.get(comp_id);
    // Read again from the screen, since loaded has given up its object. It is null when nothing
    // was loaded, and the list then stays empty.
    const COMP_RECORD_HISTORY* history = kept_history();
    int row = 0;
    for (int entry = 0; history && entry < history->size(); ++entry) {
        const int year = history->season(entry);
        // An entry with year 0 is skipped without using a row, which is why row is counted apart
        // from entry.
        if (year == 0) continue;
        // If the season cannot be written in the competition's own form, the bare year is shown
        // instead.
        if (!format_comp_season(year, record, text, sizeof text)) std::snprintf(text, sizeof text, "%d", year);
        cell(area, 0, row, text, colour_white, 0, 0, 2, 1);
        COMP_TEXT season;
        int last = row;
        // With weights 1 and 8 the first column is 648 / 9 = 72 wide, so the text starts at 110 +
        // 72 + 8 = 190.
        if (history->record_text(entry, selected, season)) season.draw(area, 190, 750, last, 2, static_cast<std::int16_t>(colour_yellow), 0, 0);
        row = std::max(row + 1, last + 1);
    }
}

}  // namespace

// The index is a position in history_views, not a view number: view 3 is entry 0 and view 7 is
// entry 4.
void add_attendance_history_view(std::int32_t comp_id, int top, int bottom) { add_record_history_view(comp_id, history_views[0], top, bottom); }
void add_result_history_view(std::int32_t comp_id, int top, int bottom) { add_record_history_view(comp_id, history_views[1], top, bottom); }
void add_sequence_history_view(std::int32_t comp_id, int top, int bottom) { add_record_history_view(comp_id, history_views[2], top, bottom); }
void add_team_history_view(std::int32_t comp_id, int top, int bottom) { add_record_history_view(comp_id, history_views[3], top, bottom); }
void add_player_history_view(std::int32_t comp_id, int top, int bottom) { add_record_history_view(comp_id, history_views[4], top, bottom); }

int player_history_view_event(std::int16_t object)
{
    if (object < 0 || sm().get_object_action(object) != history_views[4].action) return 0;
    const std::int32_t kind = sm().get_object_param(object);
    if (kind == sm().get_var(history_views[4].kind_var)) return 0;
    sm().set_var(history_views[4].kind_var, kind);
    // The old scroll row was for another kind's list, so the new one starts at the top.
    sm().set_var(history_views[4].row_var, 0);
    return event_result::rebuild;
}

// Saves the scroll position, then tries the shown view's own actions, then the menu, written
// history and tabs, and last the page frame.
std::int32_t comp_history_screen_event(std::int16_t object)
{
    const std::int32_t view = static_cast<std::int32_t>(sm().get_var(var::view));
    const HISTORY_VIEW* shown = history_view(view);
    if (object >= 0) {
        const int row_var = view == 1 ? var::winners_row : view == 2 ? var::records_row : shown ? shown->row_var : -1;
        const int area_var = view == 1 ? var::winners_area : view == 2 ? var::records_area : shown ? shown->area_var : -1;
        // This runs before any branch can ask for a rebuild, which would otherwise lose the
        // position. Branches that change the kind set the row to 0 afterwards, so their reset
        // wins.
        if (row_var >= 0) sm().set_var(row_var, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(area_var))));
    }
    // Without an object the action is 0, which matches none of the branches, and the event goes to
    // the frame.
    const std::int32_t action = object >= 0 ? sm().get_object_action(object) : 0;
    const std::int32_t parameter = object >= 0 ? sm().get_object_param(object) : 0;
    if (view == 2 && action == action_scope) {
        if (parameter == sm().get_var(var::scope)) return 0;
        sm().set_var(var::scope, parameter);
        return event_result::rebuild;
    }
    if (view == 2 && action == action_record_kind) {
        int kind_var = -1;
        // Kind 12, for example, gives view 5 and variable 17. Kind 1 gives view -1 and leaves
        // kind_var at -1, so clicking its caption does nothing.
        const int target = get_history_view_of_kind(parameter, &kind_var);
        const HISTORY_VIEW* opened = history_view(target);
        if (!opened || kind_var < 0) return 0;
        sm().set_var(var::view, target);
        sm().set_var(kind_var, parameter);
        sm().set_var(opened->row_var, 0);
        return event_result::rebuild;
    }
    if (view == 7) {
        // A zero result falls through to the shared actions below, so tabs and menus still work in
        // the Players view.
        if (const int result = player_history_view_event(object)) return result;
    } else if (shown && action == shown->action) {
        if (parameter == sm().get_var(shown->kind_var)) return 0;
        sm().set_var(shown->kind_var, parameter);
        sm().set_var(shown->row_var, 0);
        return event_result::rebuild;
    }
    if (action == action_comp_menu) return open_comp_history_screen(parameter, 1) ? event_result::new_screen : 0;
    if (action == action_written_history) {
        const SHELL_SCREEN_OPENERS& openers = service<SHELL_SCREEN_OPENERS>();
        // The opener may be unset, and it may decline to open; in both cases the present screen
        // stays.
        return openers.comp_written_history && openers.comp_written_history(sm().get_var(var::comp)) ? event_result::new_screen : 0;
    }
    if (action == action_tab) {
        if (parameter == sm().get_var(var::view)) return 0;
        sm().set_var(var::view, parameter);
        return event_result::rebuild;
    }
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

// Registered with open_screen as the leave callback, so the loaded history lives no longer than
// the screen.
void leave_comp_history_screen() { free_kept_history(); }
