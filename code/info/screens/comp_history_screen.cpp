// The competition history screen: the winners and runners-up of every past season (the Winners view). Its
// records and record-history views are not offered yet: their tabs are dimmed.
#include <cstdio>
#include <vector>

#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/report.h"
#include "code/database/names/index_global_names.h"
#include "code/database/national_sides.h"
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

SCREEN_MANAGER& sm() { return screen_manager(); }
const COMP_SCREEN_SERVICES& comps() { return service<COMP_SCREEN_SERVICES>(); }

constexpr std::int32_t link_club = 2005;
constexpr std::int32_t action_comp_menu = 1, action_tab = 2, action_written_history = 10;

namespace var {
inline constexpr int comp = 0, view = 1, winners_row = 4, winners_area = 5;
}

const char* const view_tabs[7] = {"Winners", "Records", "Attendances", "Results", "Sequences", "Teams", "Players"};

// A placed side's cell: its short name, a club link when its nation belongs to a continent, highlighted when a
// human manager runs it (hosts in their own colour).
void side_cell(std::int16_t area, int column, int row, std::int32_t team, bool hosts, int format)
{
    const DATABASE_TABLES& t = database_tables();
    const CLUB* club = t.clubs.get(team);
    if (!club) return;
    char text[120];
    std::snprintf(text, sizeof text, "  %s", club->short_name);
    const NATION* nation = t.nations.get(club->nation);
    const bool linked = nation && t.continents.get(nation->continent);
    std::uint16_t colour = hosts ? colour_light_yellow : colour_white;
    if (!hosts && service<MANAGER_SERVICES>().is_human_managed_club(*club, 0, 0, nullptr, 0)) colour = colour_yellow;
    cell(area, column, row, text, colour, linked ? link_club : 0, linked ? club->id : 0, 3, format);
}

}  // namespace

int open_comp_history_screen(std::int32_t comp_id, int keep)
{
    if (!database_tables().comps.get(comp_id)) return 0;
    const std::int32_t kept_view = keep ? static_cast<std::int32_t>(sm().get_var(var::view)) : 1;
    if (!sm().open_screen(draw_comp_history_screen, comp_history_screen_event, 0, leave_comp_history_screen)) return 0;
    for (int v = 0; v < screen_variable_count; ++v) sm().set_var(v, 0);
    sm().set_var(var::comp, comp_id);
    sm().set_var(var::view, kept_view);
    sm().set_var(2, -1);
    sm().set_var(3, -1);
    return 1;
}

void draw_comp_history_screen()
{
    const std::int32_t comp_id = static_cast<std::int32_t>(sm().get_var(var::comp));
    const CLUB_COMP* record = database_tables().comps.get(comp_id);
    COMP_VIEW_FACTS facts;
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
        if (view == 1 && facts.history_places == 0) continue;
        OPTION_ITEM item{};
        item.font = -1;
        format_message(item.label, view_tabs[view - 1]);
        const bool live = view == 1;
        item.action = live ? action_tab : 0;
        item.key = view;
        item.text_colour = live ? 0 : static_cast<std::int16_t>(colour_grey);
        tabs.push_back(item);
    }
    if (sm().get_var(var::view) != 1 || facts.history_places == 0) sm().set_var(var::view, facts.history_places ? 1 : 2);
    std::int32_t top = 80, bottom = 545;
    add_option_tabs(tabs.data(), static_cast<int>(tabs.size()), static_cast<std::int32_t>(sm().get_var(var::view)), &top, &bottom, 1);
    if (sm().get_var(var::view) == 1) add_comp_winners_view(comp_id, top, bottom);
    add_comp_menu(comp_id, fill, ink, action_written_history);
    add_back_next_buttons(!sm().at_first_screen(0), !sm().at_last_screen());
}

void add_comp_winners_view(std::int32_t comp_id, int y, int bottom)
{
    COMP_VIEW_FACTS facts;
    comps().get_comp_facts(comp_id, facts);
    const bool three = facts.history_places >= 3, hosts = facts.has_hosts;
    static const std::uint8_t two_hosts[4] = {3, 8, 8, 8}, two_plain[3] = {1, 4, 4};
    static const std::uint8_t three_hosts[5] = {2, 4, 4, 4, 4}, three_plain[4] = {3, 8, 8, 8};
    const int columns = 3 + (three ? 1 : 0) + (hosts ? 1 : 0);
    const std::uint8_t* weights = three ? (hosts ? three_hosts : three_plain) : (hosts ? two_hosts : two_plain);
    const int format = three && hosts ? 2 : 3;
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
    if (area != -1) sm().set_area_top_row(area, static_cast<std::int32_t>(sm().get_var(var::winners_row)));
    sm().set_var(var::winners_area, area);
}

std::int32_t comp_history_screen_event(std::int16_t object)
{
    if (object >= 0 && sm().get_var(var::view) == 1)
        sm().set_var(var::winners_row, sm().get_area_top_row(static_cast<std::int16_t>(sm().get_var(var::winners_area))));
    const std::int32_t action = object >= 0 ? sm().get_object_action(object) : 0;
    const std::int32_t parameter = object >= 0 ? sm().get_object_param(object) : 0;
    if (action == action_comp_menu) return open_comp_history_screen(parameter, 1) ? event_result::new_screen : 0;
    if (action == action_written_history) {
        const SHELL_SCREEN_OPENERS& openers = service<SHELL_SCREEN_OPENERS>();
        return openers.comp_written_history && openers.comp_written_history(sm().get_var(var::comp)) ? event_result::new_screen : 0;
    }
    if (action == action_tab) {
        if (parameter == sm().get_var(var::view)) return 0;
        sm().set_var(var::view, parameter);
        return event_result::rebuild;
    }
    return service<PAGE_FRAME_CALLS>().frame_event(object);
}

void leave_comp_history_screen()
{
    sm().set_var(9, 0);
    sm().set_var(10, 0);
}
