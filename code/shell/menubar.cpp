/*
 * Draws the menu bar at the left edge of the screen. draw_menubar lays down the frame and then
 * chooses between a short layout, the full one with its pop-ups and one for a watched match, going
 * by the human slot's record. Entries are cells in the rows of one area; a pop-up hangs from an
 * opener object, whose index yields the area that its items are added to. Items ask beforehand
 * whether their action is available and are dimmed if not. The layouts write the menu mode and the
 * indexes of drawn objects back to the record, so those indexes hold only until the next draw.
 */
#include "code/shell/menubar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "base/system_queries.h"
#include "code/comp/comp.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/names/adjectives.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/manager/human_manager.h"
#include "code/services/competitions.h"
#include "code/services/menubar_queries.h"
#include "code/services/news_store.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"
#include "code/shell/game_config.h"
#include "code/shell/game_members.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/link_dispatch.h"
#include "code/shell/menubar_internal.h"
#include "code/shell/new_game.h"

namespace ma = menu_action;

namespace {

// Bar entries: buttons in the bar's rows; a dimmed entry is an engraved text without action.
std::int16_t bar_entry(std::int16_t area, int row, const char* text, std::int32_t action, std::int32_t parameter,
                       bool enabled)
{
    // A line too wide for the bar in its usual font takes the smaller one.
    int widest = 0;
    // Measures each line by itself, because entries such as "Game\nOptions" take two lines. A null
    // end marks the last line, and the loop stops after measuring it.
    for (const char *line = text, *end = nullptr; line != nullptr; line = end != nullptr ? end + 1 : nullptr) {
        end = std::strchr(line, '\n');
        const std::string part = end != nullptr ? std::string(line, end) : std::string(line);
        widest = std::max(widest, font_text_width(2, part.c_str()));
    }
    // The widths were measured in font 2: at 74 the entry keeps that font, at 75 it takes font 1.
    // One wide line changes the font of the whole entry.
    const std::int16_t font = widest > 74 ? 1 : 2;
    if (enabled)
        return sm().add_cell_button(area, 0, row, 0x30, ink(colour_navy), text_centred, font, ink(colour_light_grey),
                                    text, action, parameter);
    return sm().add_cell_text(area, 0, row, 0x30, ink(colour_navy), 44, font, ink(colour_light_grey), text);
}

// A menu item, dimmed while the screen it opens does not exist.
std::int16_t live_item(std::int16_t area, const char* text, std::int32_t action, std::int32_t parameter)
{
    // Link types and menu actions are passed through the same action number, so one availability
    // test serves both.
    return menubar_menu_item(area, text, action, parameter, menubar_action_available(action));
}

// A bar entry that opens a pop-up; the pop-up's area.
std::int16_t bar_popup(std::int16_t area, int row, const char* text)
{
    // The opener carries no action of its own; its object index is what the pop-up's area is made
    // from.
    const std::int16_t opener = bar_entry(area, row, text, 0, 0, true);
    return menubar_popup_area(opener);
}

void back_forward(std::int16_t area, int row)
{
    // Two buttons side by side in one row of the bar.
    SCREEN_MANAGER& screens = sm();
    const bool symbols = font_choice() != -1;
    // With the symbol font the zero in second place ends the text after one character, 40 for back
    // and 41 for forward. Without it the same arrays read as << and >>.
    const char back[] = {symbols ? static_cast<char>(40) : '<', symbols ? '\0' : '<', '<', '\0'};
    const char forward[] = {symbols ? static_cast<char>(41) : '>', symbols ? '\0' : '>', '>', '\0'};
    const DISPLAY* display = screens.current_display();
    // The buttons are placed by pixel edges and not by cell, so the area has to be looked up
    // first; without a valid one nothing is drawn.
    if (display == nullptr || !display->valid_area(area)) return;
    const AREA& bar = display->area(area);
    // With edges of 5 and 85 the middle is 45: back covers 5 to 44 and forward 46 to 85, which
    // leaves column 45 free between them.
    const int x1 = bar.x1, x2 = bar.x2, middle = (x1 + x2) / 2;
    OBJECT_REQUEST o;
    o.type = 2;
    o.row = row;
    o.box_flags = 0x30;
    o.fill_colour = o.highlight_colour = ink(colour_navy);
    o.text_format = text_centred;
    o.font = symbols ? 0 : 2;
    o.text_colour = ink(colour_light_grey);
    o.area = area;
    o.x1 = x1, o.x2 = middle - 1, o.text = back, o.action = ma::back;
    screens.add_object(o);
    // The same request is used again, so row, font and colours carry over and only the edges, the
    // text and the action change.
    o.x1 = middle + 1, o.x2 = x2, o.text = forward, o.action = ma::forward;
    screens.add_object(o);
}

// Empty for an id that is not in the table. The length is bounded by the size of the field, so a
// name that fills it without a closing zero does not run on into the next field.
std::string short_name_of_club(std::int32_t id)
{
    const CLUB* club = database_tables().clubs.get(id);
    if (club == nullptr) return {};
    return std::string(club->short_name, strnlen(club->short_name, sizeof club->short_name));
}

// Works like short_name_of_club, with an empty text for an unknown nation. Callers use the id to
// tell whether the nation exists.
std::string nation_name(std::int32_t id)
{
    const NATION* nation = database_tables().nations.get(id);
    if (nation == nullptr) return {};
    return std::string(nation->name, strnlen(nation->name, sizeof nation->name));
}

// The full name split into two lines at the blank nearest the middle.
std::string two_line_name(const STAFF& manager)
{
    std::string name = menubar_full_name(manager);
    std::size_t best = std::string::npos;
    const std::size_t middle = name.size() / 2;
    // The distances are unsigned, so the smaller index is taken from the larger one each time. "Ab
    // Cd Efgh" has 10 characters and its middle at 5; the blanks at 2 and 5 are 3 and 0 away, so
    // it becomes "Ab Cd" over "Efgh". Of two equally near blanks the earlier one stays, because
    // the test is a strict less-than.
    for (std::size_t i = 0; i < name.size(); ++i)
        if (name[i] == ' ' && (best == std::string::npos || (i > middle ? i - middle : middle - i) <
                                                               (best > middle ? best - middle : middle - best)))
            best = i;
    // A name without a blank stays on one line.
    if (best != std::string::npos) name[best] = '\n';
    return name;
}

// Fills one manager's pop-up: the national side's items, the club's, then those common to all
// managers. Side and club are tested separately, so a manager with both gets both groups and one
// with neither goes straight to the common items. It also sets the screen's click object, an
// effect that reaches beyond the menu.
void manager_popup(std::int16_t bar, int row, STAFF& manager, HUMAN_SLOT_RECORD& record)
{
    SCREEN_MANAGER& screens = sm();
    const MENUBAR_QUERIES& queries = service<MENUBAR_QUERIES>();
    HUMAN_MANAGER* humans = running_human_manager();
    // While a match is being watched, resigning, going on holiday and retiring are dimmed, though
    // the other items stay as they are.
    const bool watching = record.watched_match != nullptr;
    const std::int16_t menu = bar_popup(bar, row, two_line_name(manager).c_str());
    char text[300];
    const RECORD_LINK side_id = manager.national_side;
    // A national side is a record in the clubs table like any club, and its nation is reached
    // through that record.
    if (const CLUB* side = database_tables().clubs.get(side_id)) {
        const RECORD_LINK nation_id = side->nation;
        const std::string nation = nation_name(nation_id);
        if (!is_national_youth_team(side)) {
            format_message(text, "{}<%s - nation name>{} Squad", GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, nation.c_str());
            live_item(menu, text, link_type::club, side_id);
        }
        if (club_has_reserve_team(database_tables().clubs.get(side_id))) {
            format_message(text, "{}<%s - nation name>{} 'B' Squad", GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, nation.c_str());
            live_item(menu, text, link_type::reserve_club, side_id);
        }
        const CLUB* second_side = get_national_under_21_team(database_tables().nations.get(nation_id));
        const std::int32_t second = second_side != nullptr ? second_side->id : -1;
        // The second side gets an entry only if it exists and is not the side the manager already
        // holds; -1 stands for no such side.
        if (second >= 0 && second != side_id) {
            if (queries.second_side_is_under_23(nation_id))
                format_message(text, "{}<%s - nation name>{} U23 Squad", GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, nation.c_str());
            else
                format_message(text, "{}<%s - nation name>{} U21 Squad", GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, nation.c_str());
            live_item(menu, text, link_type::club, second);
        }
        if (queries.national_control_applies(nation_id)) {
            // The label names what the click would change to, not the present state: a manager who
            // controls all teams is offered the senior team only. The reserve team item further
            // down is worded the same way.
            const bool all = humans != nullptr && humans->controls_all_national_teams(&manager, nullptr) != 0;
            format_message(text, all ? "Control Senior Team Only" : "Control All Teams");
            live_item(menu, text, ma::national_control, 0);
        }
        format_message(text, "FA Confidence");
        live_item(menu, text, ma::fa_confidence, 0);
        format_message(text, "Resign from Nation");
        menubar_menu_item(menu, text, ma::resign_nation, 0, !watching && menubar_action_available(ma::resign_nation));
        add_menu_separator(menu);
    }
    const RECORD_LINK club_id = manager.club;
    // The test is on the record and not on the id, so a club link that leads to no record leaves
    // the whole group out, its separator included.
    if (database_tables().clubs.get(club_id) != nullptr) {
        const std::string club = short_name_of_club(club_id);
        format_message(text, "{}<%s - club name>{} Squad", GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, club.c_str());
        live_item(menu, text, link_type::club, club_id);
        if (club_has_reserve_team(database_tables().clubs.get(club_id))) {
            format_message(text, "{}<%s - club name>{} Reserves", GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, club.c_str());
            live_item(menu, text, link_type::reserve_club, club_id);
            const bool reserves = humans != nullptr && humans->controls_reserve_team(&manager) != 0;
            format_message(text, reserves ? "Control Senior Team Only" : "Control Reserve Team");
            live_item(menu, text, ma::reserve_control, 0);
        }
        int is_parent = 0;
        const CLUB* partner = get_affiliated_club(database_tables().clubs.get(club_id), &is_parent, 1);
        const std::int32_t affiliate = partner != nullptr ? partner->id : -1;
        if (partner != nullptr) {
            format_message(text, "{}<%s - club name>{} Squad", GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN,
                           short_name_of_club(affiliate).c_str());
            live_item(menu, text, link_type::club, affiliate);
        }
        format_message(text, "Board Confidence");
        live_item(menu, text, ma::board_confidence, 0);
        format_message(text, "Resign from Club");
        menubar_menu_item(menu, text, ma::resign_club, 0, !watching && menubar_action_available(ma::resign_club));
        add_menu_separator(menu);
    }
    static const std::pair<const char*, std::int32_t> common[] = {
        {"News", ma::news},
        {"Player & Staff Search", ma::search},
        {"Compare two chosen players", ma::compare_players},
        {"Manager Stats", ma::manager_stats},
        {"Job Information", ma::job_information},
        {"Transfers", ma::transfers},
        {"History<%s - COMMENT - manager history screen>", ma::manager_history},
    };
    for (const auto& [label, action] : common) {
        // One call serves both kinds of label: History has a %s slot that needs an argument, the
        // others have none.
        format_message(text, label, "");
        live_item(menu, text, action, 0);
    }
    // Without a running human manager object nobody counts as being on holiday, so the holiday
    // item is shown.
    const bool on_holiday = humans != nullptr && humans->is_on_holiday(&manager) != 0;
    if (!on_holiday) {
        format_message(text, "Go on Holiday");
        menubar_menu_item(menu, text, ma::go_on_holiday, 0, !watching && menubar_action_available(ma::go_on_holiday));
    }
    // The click that stops a countdown, or brings a lone manager back from holiday, may land anywhere.
    if (!on_holiday && record.countdown_running) {
        // draw_menubar zeroes countdown_running at the start, so a value found here was set during
        // this same draw, by a call made ahead of this pop-up. Moving the pop-up up in layout_two
        // could therefore change which branch is taken.
        screens.set_click_object(menubar_invisible_object(ma::cancel_countdown));
    } else if (on_holiday && screens.count_playing_managers() <= 1) {
        // With two or more playing managers a click anywhere does not end the holiday, since the
        // others are using the screen too.
        screens.set_click_object(menubar_invisible_object(ma::return_from_holiday));
    } else {
        // Set outright, so that a click object chosen by an earlier draw does not stay in force.
        screens.set_click_object(-1);
    }
    const std::vector<STAFF*> active = menubar_active_managers();
    // The item needs somebody to send to, so a single active manager does not see it.
    if (active.size() > 1) {
        format_message(text, "Send Abuse To");
        if (!menubar_action_available(ma::send_abuse)) {
            // When unavailable, the item is drawn without a sub-menu, so there is no opener
            // leading to an empty pop-up.
            menubar_menu_item(menu, text, 0, 0, false);
        } else {
            const std::int16_t opener = add_link_text(menu, text, 0, 0);
            const std::int16_t sub = menubar_popup_area(opener);
            // The manager himself is left out, and the item for all of them passes -1 in place of
            // a staff id.
            for (STAFF* other : active)
                if (other != &manager) add_link_text(sub, menubar_full_name(*other).c_str(), ma::send_abuse, other->id);
            format_message(text, "All<%s - COMMENT - send abuse to all>", "");
            add_link_text(sub, text, ma::send_abuse, -1);
        }
    }
    add_menu_separator(menu);
    format_message(text, "Retire");
    menubar_menu_item(menu, text, ma::retire, 0, !watching && menubar_action_available(ma::retire));
}

// The label of a playable-nation entry in the Competitions menu: the world groups by name, a continental
// body by its continent's adjective, a nation by its name; false for an entry with neither.
bool competitions_entry_label(int entry, char* text, std::size_t size)
{
    const KEY_NATION_SERVICES& entries = service<KEY_NATION_SERVICES>();
    DATABASE_TABLES& tables = database_tables();
    // The three fixed entries are taken before any lookup, and a continent is tried before a
    // nation. If the continent's adjective cannot be had the answer is false at once, without
    // trying the nation.
    if (entry == 0)
        format_message(text, size, "World Cup");
    else if (entry == 1)
        format_message(text, size, "International<%s - COMMENT - international competitions>", "");
    else if (entry == 2)
        format_message(text, size, "Worldwide Club<%s - COMMENT - world club competitions>", "");
    else if (const CONTINENT* continent = tables.continents.get(entries.entry_continent(entry)))
        return get_continent_adjective(continent, text, static_cast<std::int32_t>(size), 6) != 0;
    else if (tables.nations.get(entries.entry_nation(entry)) != nullptr)
        std::snprintf(text, size, "%s", nation_name(entries.entry_nation(entry)).c_str());
    else
        return false;
    return true;
}

// "Competitions": the competitions of every playable-nation entry.
void competitions_popup(std::int16_t bar, int row)
{
    char text[300];
    format_message(text, "Competitions");
    const std::int16_t menu = bar_popup(bar, row, text);
    const KEY_NATION_SERVICES& entries = service<KEY_NATION_SERVICES>();
    const MENUBAR_QUERIES& queries = service<MENUBAR_QUERIES>();
    for (int entry : menubar_sorted_entries()) {
        const int count = entries.competition_count(entry);
        // Tested before the opener is made, so an entry without competitions leaves no empty
        // sub-menu behind.
        if (count <= 0) continue;
        const std::int32_t nation_id = entries.entry_nation(entry);
        // After a failure the buffer cannot be used as a label, so the entry is reported and
        // passed over while the rest of the menu is still built.
        if (!competitions_entry_label(entry, text, sizeof text)) {
            REPORT_ERROR();
            continue;
        }
        const std::int16_t opener = add_link_text(menu, text, 0, 0);
        const std::int16_t sub = menubar_popup_area(opener);
        for (int i = 0; i < count; ++i) {
            COMP* comp = entries.competition(entry, i);
            // Both tests come before the name and the id are asked for, so a competition without
            // its record is passed over.
            if (comp == nullptr || comp->record == nullptr) continue;
            live_item(sub, menubar_comp_name(*comp).c_str(), link_type::competition, comp->id());
        }
        // The world cup's, the international and the European sets are asked for as -1, -2 and -3.
        const std::int32_t award = queries.first_award(entry == 0   ? -1
                                                       : entry == 1 ? -2
                                                       : entry == 3 ? -3
                                                                    : (nation_id >= 0 ? nation_id : -4));
        if (award >= 0) {
            add_menu_separator(sub);
            format_message(text, "Awards");
            live_item(sub, text, link_type::award, award);
        }
        // The tests go by entry number, like the award codes above and the fixed labels in
        // competitions_entry_label, so a change in the numbering has to be made in all three
        // places.
        if (entry <= 1) {
            format_message(text, "FIFA Rankings");
            menubar_menu_item(sub, text, ma::world_rankings, 0, menubar_action_available(ma::world_rankings));
        } else if (entry == 3) {
            format_message(text, "UEFA Coefficients");
            menubar_menu_item(sub, text, ma::coefficients, 0, menubar_action_available(ma::coefficients));
        }
    }
}

void nations_and_clubs_popup(std::int16_t bar, int row)
{
    char text[300];
    format_message(text, "Nations\n& Clubs");
    const std::int16_t menu = bar_popup(bar, row, text);
    static const std::pair<const char*, std::int32_t> items[] = {
        {"Nations", ma::nations},   {"Under-21s", ma::under_21s},       {"Major Clubs", ma::major_clubs},
        {"League", ma::league_clubs}, {"Non-League", ma::non_league_clubs},
        {"Other<%s - COMMENT - other clubs>", ma::other_clubs},
    };
    // One answer decides for all six items: their own actions are not asked about, only
    // ma::nations.
    const bool available = menubar_action_available(ma::nations);
    for (const auto& [label, action] : items) {
        format_message(text, label, "");
        if (!available) {
            menubar_menu_item(menu, text, 0, 0, false);
            continue;
        }
        const std::int16_t opener = add_link_text(menu, text, 0, 0);
        const std::int16_t sub = menubar_popup_area(opener);
        // League and Non-League are listed by nation, the others by continent. The action is
        // passed on to the items of the sub-menu, and -1 asks for no highlighted one.
        if (action == ma::league_clubs || action == ma::non_league_clubs)
            add_nation_menu_items(sub, action, -1);
        else
            add_continent_menu_items(sub, action, -1);
    }
}

void find_popup(std::int16_t bar, int row)
{
    char text[300];
    format_message(text, "Find");
    const std::int16_t menu = bar_popup(bar, row, text);
    static const char* const kinds[] = {"Nation", "Club", "Non-Player", "Player<%s - COMMENT - find player>"};
    const bool available = menubar_action_available(ma::find);
    for (int k = 0; k < 4; ++k) {
        format_message(text, kinds[k], "");
        // The kind is passed as its index plus one, from Nation as 1 to Player as 4, so the order
        // of the array is part of what ma::find receives.
        menubar_menu_item(menu, text, ma::find, k + 1, available);
    }
    const GAME_CONFIG* config = game_config();
    const char* history = get_environment_folder("zev_history");
    // The path is checked for null before the folder is looked for. The item also needs a config
    // whose language is 0 or 1 and a player whose connection is 0; if one test fails, the
    // separator goes with it.
    if (history != nullptr && folder_exists(history) && config != nullptr &&
        (config->language == 0 || config->language == 1) && sm().player().connection == 0) {
        add_menu_separator(menu);
        format_message(text, "Written History");
        menubar_menu_item(menu, text, ma::written_history, 0, menubar_action_available(ma::written_history));
    }
}

// The manager may be null, and the tests for a new manager and for chat allow for that.
void game_options_popup(std::int16_t bar, int row, const STAFF* manager)
{
    SCREEN_MANAGER& screens = sm();
    char text[300];
    format_message(text, "Game\nOptions");
    const std::int16_t menu = bar_popup(bar, row, text);
    // A connection other than 0 marks a network slot. It can neither save nor restart, but its
    // exit item stays live even while the screen manager counts pop-ups, which dims the exit of a
    // local player.
    const bool network_slot = screens.player().connection != 0;
    const bool new_manager = manager != nullptr && menubar_is_new_manager(*manager);
    const bool response = screens.count_popups() > 0;
    format_message(text, "Save Game");
    menubar_menu_item(menu, text, ma::save_game, 0, !network_slot && !new_manager && !response);
    format_message(text, "Add Manager<%s - COMMENT - single line>", "");
    // Four things have to hold together: a free human slot, a current manager who is not new
    // himself, nobody listed as not playing, and the action being available.
    menubar_menu_item(menu, text, ma::add_manager, 0,
                      menubar_free_human_slot() && !new_manager && !menubar_someone_not_playing() &&
                          menubar_action_available(ma::add_manager));
    format_message(text, "Manager Status");
    menubar_menu_item(menu, text, ma::manager_status, 0, menubar_action_available(ma::manager_status));
    // A manager whose full name is still empty gets no chat item, even in a hosted game.
    if (screens.hosting != 0 && manager != nullptr && !menubar_full_name(*manager).empty()) {
        format_message(text, "Chat");
        menubar_menu_item(menu, text, ma::chat, 0, menubar_action_available(ma::chat));
    }
    static const std::pair<const char*, std::int32_t> items[] = {
        {"Game Settings", ma::game_settings}, {"Selected Leagues", ma::selected_leagues},
        {"Hall of Fame", ma::hall_of_fame},   {"Game Credits", ma::game_credits},
        {"Web Sites", ma::web_sites},
    };
    for (const auto& [label, action] : items) {
        format_message(text, label);
        menubar_menu_item(menu, text, action, 0, menubar_action_available(action));
    }
    format_message(text, "Restart Game<%s - COMMENT - single line>", "");
    menubar_menu_item(menu, text, ma::restart_game, 0, !network_slot && !response);
    if (network_slot) {
        format_message(text, "Exit Network Game");
        menubar_menu_item(menu, text, ma::exit_game, 0, true);
    } else {
        format_message(text, "Exit Game<%s - COMMENT - single line>", "");
        menubar_menu_item(menu, text, ma::exit_game, 0, !response);
    }
}

// The bar's area and its picture; the area of the rows.
std::int16_t bar_frame()
{
    SCREEN_MANAGER& screens = sm();
    AREA_REQUEST strip;
    strip.x1 = 0, strip.y1 = 0, strip.x2 = 89, strip.y2 = 599;
    strip.flags = 0x30;
    strip.colour = ink(colour_dark_navy);
    // Added first because the picture needs the index of this area; both cover the same 90 by 600
    // pixels.
    const std::int16_t strip_area = screens.add_area(strip);
    OBJECT_REQUEST picture;
    picture.type = 0x401;
    picture.x1 = 0, picture.y1 = 0, picture.x2 = 89, picture.y2 = 599;
    picture.text = get_data_path("ZEV_DATA", "game.mbr");
    picture.area = strip_area;
    screens.add_object(picture);
    AREA_REQUEST rows;
    rows.x1 = 5, rows.y1 = 10, rows.x2 = 85, rows.y2 = 590;
    // Thirteen rows share the height from 10 to 590, about 44 pixels each. The entries of
    // layout_two, the fullest layout, reach row 8 at most.
    rows.rows = 13;
    rows.flags = 0x1;
    return screens.add_area(rows);
}

// The record may be null, as when no game is running; then the bar is drawn the same but neither
// the menu mode nor the flag is stored.
int layout_one(std::int16_t bar, HUMAN_SLOT_RECORD* record, int flag)
{
    SCREEN_MANAGER& screens = sm();
    const STAFF* manager = screens.player().manager;
    char text[300];
    format_message(text, "Version\n<%s - version>", get_version_string());
    screens.add_cell_text(bar, 0, 0, 0, 0, text_centred, 1, ink(colour_light_grey), text);
    back_forward(bar, 1);
    int row = 2;
    format_message(text, "Add\nManager");
    // Unlike the Add Manager item in the options pop-up, this also asks for a game in progress,
    // because this layout is drawn without a running game as well.
    const bool can_add = game_session().game_in_progress != 0 && menubar_free_human_slot() &&
                         !(manager != nullptr && menubar_is_new_manager(*manager)) && !menubar_someone_not_playing() &&
                         menubar_action_available(ma::add_manager);
    bar_entry(bar, row++, text, ma::add_manager, 0, can_add);
    // Chat takes a row only when it is shown: Restart stands in row 3 without it and in row 4 with
    // it.
    if (screens.hosting != 0 && manager != nullptr && !menubar_full_name(*manager).empty()) {
        format_message(text, "Chat");
        bar_entry(bar, row++, text, ma::chat, 0, menubar_action_available(ma::chat));
    }
    const bool response = screens.count_popups() > 0;
    format_message(text, "Restart\nGame");
    bar_entry(bar, row++, text, ma::restart_game, 0, screens.player().connection == 0 && !response);
    format_message(text, "Exit\nGame");
    bar_entry(bar, row++, text, ma::exit_game, 0, !response);
    if (record != nullptr) {
        record->menu_mode = 1;
        record->continue_forbidden = flag;
    }
    return 1;
}

// Needs a watched match in the record, which draw_menubar checks before choosing this layout.
// Apart from back and forward its cells are plain texts without an action.
int layout_three(std::int16_t bar, HUMAN_SLOT_RECORD& record)
{
    SCREEN_MANAGER& screens = sm();
    const MENUBAR_QUERIES& queries = service<MENUBAR_QUERIES>();
    char text[300];
    std::snprintf(text, sizeof text, "%d", queries.watched_match_minute(record.watched_match));
    // The match minute stands where the other layout has its date, so date_line_object refers to
    // the minute here, while date_line_text is not touched.
    record.date_line_object = screens.add_cell_text(bar, 0, 0, 0, 0, text_centred, 3, ink(colour_yellow), text);
    back_forward(bar, 1);
    format_message(text, "Paused");
    screens.add_cell_text(bar, 0, 2, 0, 0, text_centred, 2, ink(colour_light_grey), text);
    char home[64] = {}, away[64] = {};
    // One size is passed for both names, so the two buffers have to stay equally long.
    queries.watched_match_sides(record.watched_match, home, away, sizeof home);
    format_message(text, "{}<%s - team>{}\nTactics", GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, home);
    screens.add_cell_text(bar, 0, 3, 0, 0, text_centred, 1, ink(colour_light_grey), text);
    format_message(text, "{}<%s - team>{}\nTactics", GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, away);
    screens.add_cell_text(bar, 0, 4, 0, 0, text_centred, 1, ink(colour_light_grey), text);
    format_message(text, "Commentary\nSpeed");
    screens.add_cell_text(bar, 0, 5, 0, 0, text_centred, 1, ink(colour_light_grey), text);
    record.menu_mode = 3;
    return 3;
}

int layout_two(std::int16_t bar, STAFF& manager, HUMAN_SLOT_RECORD& record, int flag)
{
    SCREEN_MANAGER& screens = sm();
    // Stored before the continue button is built, because that call is given the record.
    record.continue_forbidden = flag;
    const std::string date = menubar_date_line(record);
    // The record keeps the text as well as the object index, and both have to come from the same
    // string to stay in step.
    copy_text(record.date_line_text, sizeof record.date_line_text, date.c_str());
    record.date_line_object = screens.add_cell_text(bar, 0, 0, 0, 0, text_centred, 1, ink(colour_yellow), date.c_str());
    back_forward(bar, 1);
    record.continue_button_object = menubar_continue_button(bar, 2, manager, record);
    int row = 3;
    // Either branch uses up one row, so the entries below keep their places when the manager's
    // pop-up is replaced by the dimmed entry.
    if (menubar_active_managers().size() > 0 && !menubar_is_new_manager(manager))
        manager_popup(bar, row++, manager, record);
    else
        bar_entry(bar, row++, "Manager\nOptions", 0, 0, false);
    competitions_popup(bar, row++);
    nations_and_clubs_popup(bar, row++);
    find_popup(bar, row++);
    if (!menubar_is_new_manager(manager)) {
        STAFF* managers[slot_entry_count];
        int count = 0;
        screens.get_slot_managers(managers, count, screens.current_slot());
        // add_change_player_menu makes the same test on the count, but by then row++ would already
        // have left a gap. With two managers Game Options lands in row 8, otherwise in row 7.
        if (count >= 2) add_change_player_menu(bar, row++, record.watched_match == nullptr);
    }
    game_options_popup(bar, row++, &manager);
    record.menu_mode = 2;
    return 2;
}

}  // namespace

// The request names no row, so callers place the line by adding it between the items it should
// part.
void add_menu_separator(std::int16_t area)
{
    OBJECT_REQUEST o;
    o.box_flags = 0x10;
    o.fill_colour = ink(colour_green);
    o.text_format = 1;
    o.font = 1;
    o.text = "";
    o.area = area;
    sm().add_object(o);
}

void add_continent_menu_items(std::int16_t area, std::int32_t action, std::int32_t highlighted)
{
    DATABASE_TABLES& tables = database_tables();
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < tables.continents.count; ++i) ids.push_back(i);
    // The comparator receives pointers to ids and not to records, so the elements have to remain
    // 32-bit ids.
    std::qsort(ids.data(), ids.size(), sizeof(std::int32_t), compare_continents_by_name);
    for (std::int32_t id : ids) {
        const CONTINENT* continent = tables.continents.get(id);
        // The ids are simply counted up from 0, so one may have no record behind it.
        if (continent == nullptr) continue;
        const std::string name(continent->name, strnlen(continent->name, sizeof continent->name));
        const std::int16_t item = add_link_text(area, name.c_str(), action, id);
        if (id == highlighted) menubar_select_item(item);
    }
}

void add_nation_menu_items(std::int16_t area, std::int32_t action, std::int32_t highlighted)
{
    const KEY_NATION_SERVICES& entries = service<KEY_NATION_SERVICES>();
    DATABASE_TABLES& tables = database_tables();
    std::vector<std::int32_t> nations;
    for (int entry : menubar_sorted_entries()) {
        const NATION* nation = tables.nations.get(entries.entry_nation(entry));
        // Entries that stand for no nation, such as a continental body, drop out here.
        if (nation == nullptr) continue;
        const std::uint8_t flags = nation->selection_flags;
        // A nation whose flags are 0 is left out. The unary plus makes a plain value of the id, so
        // push_back does not take a reference to the record's own field.
        if (flags != 0) nations.push_back(+nation->id);
    }
    auto add = [&](std::int16_t into, std::int32_t id) {
        const std::int16_t item = add_link_text(into, nation_name(id).c_str(), action, id);
        if (id == highlighted) menubar_select_item(item);
    };
    // Up to 16 nations go straight into the given area. Past this point there are at least 17, so
    // both halves have entries and the indexes below are in range.
    if (nations.size() <= 16) {
        for (std::int32_t id : nations) add(area, id);
        return;
    }
    // An odd count puts the extra nation in the first half: of 17, indexes 0 to 8 go first and 9
    // to 16 second. If the ninth name starts with G and the tenth with H, the labels read A-G and
    // H-Z; if both start with G, that letter appears in both. The letters rely on the order that
    // menubar_sorted_entries gives.
    const std::size_t half = (nations.size() + 1) / 2;
    const char last_first = nation_name(nations[half - 1])[0];
    const char first_second = nation_name(nations[half])[0];
    char text[64];
    format_message(text, "Nations A-<%c - Character>", last_first);
    std::int16_t sub = menubar_popup_area(add_link_text(area, text, 0, 0));
    for (std::size_t i = 0; i < half; ++i) add(sub, nations[i]);
    format_message(text, "Nations <%c - Character>-Z", first_second);
    sub = menubar_popup_area(add_link_text(area, text, 0, 0));
    for (std::size_t i = half; i < nations.size(); ++i) add(sub, nations[i]);
}

void add_change_player_menu(std::int16_t bar_area, int row, int allow)
{
    SCREEN_MANAGER& screens = sm();
    STAFF* managers[slot_entry_count];
    int count = 0;
    screens.get_slot_managers(managers, count, screens.current_slot());
    // With a single manager there is nobody to change to, so no entry is drawn at all.
    if (count < 2) return;
    char text[300];
    format_message(text, "Change\nPlayer");
    const std::int16_t menu = bar_popup(bar_area, row, text);
    std::vector<STAFF*> sorted(managers, managers + count);
    // Null entries go before the sort, since the comparison reads the names of both records.
    sorted.erase(std::remove(sorted.begin(), sorted.end(), nullptr), sorted.end());
    // The comparison wants pointers to STAFF pointers and gives a signed result, so the lambda
    // passes the addresses of its parameters and turns the result into the less-than that
    // std::sort needs.
    std::sort(sorted.begin(), sorted.end(),
              [](const STAFF* a, const STAFF* b) { return compare_staff_by_full_name(&a, &b) < 0; });
    const STAFF* current = screens.player().manager;
    for (STAFF* m : sorted) {
        const std::string name = menubar_full_name(*m);
        // A manager without a club is shown with his national side, which is looked up in the same
        // table. If neither leads to a record, the name stands alone.
        const RECORD_LINK club = m->club != no_link ? m->club : m->national_side;
        if (database_tables().clubs.get(club) != nullptr)
            format_message(text, "<%s - Player Name> (<%s - Club Name>)", name.c_str(), short_name_of_club(club).c_str());
        else
            std::snprintf(text, sizeof text, "%s", name.c_str());
        const bool finished = screens.is_manager_waiting(m) != 0;
        // A manager who is not waiting can be chosen either way; one who is waiting only while
        // allow is set, and layout_two clears it during a watched match.
        const std::int16_t item = menubar_menu_item(menu, text, ma::change_player, m->id, !finished || allow != 0);
        if (m == current) menubar_select_item(item);
    }
}

// The requested mode is ignored: the layout follows from the record, and its number is returned.
int draw_menubar(int /*mode_request*/, int flag)
{
    SCREEN_MANAGER& screens = sm();
    menubar_note_draw();
    screens.set_local_action_hook(menubar_open_settings, ma::game_settings, ma::redraw);
    const std::int16_t bar = bar_frame();
    STAFF* manager = screens.player().manager;
    HUMAN_SLOT_RECORD* record = manager != nullptr ? get_human_slot_record(manager) : nullptr;
    // Covers a missing manager too, since the record is then null. Everything after this line may
    // rely on both being there.
    if (setup_state().game_running == 0 || record == nullptr) return layout_one(bar, nullptr, flag);
    record->countdown_running = 0;
    // Objects of the last page are gone with it.
    record->date_line_object = record->continue_button_object = record->indicator_object = -1;
    int mode = record->menu_mode;
    // False when the current screen is both the first and the last, with nowhere to go back or
    // forward to. A stored mode of 1 or 3 then gives way to the full layout.
    const bool has_history = !screens.at_first_screen(0) || !screens.at_last_screen();
    if (mode == 0 || !has_history) mode = 2;
    int layout;
    if (mode == 1)
        layout = layout_one(bar, record, flag);
    else if (mode == 3 && record->watched_match != nullptr)
        layout = layout_three(bar, *record);
    else
        layout = layout_two(bar, *manager, *record, flag);
    if (layout != 1) record->indicator_object = menubar_indicator(manager, *record, layout);
    if (HUMAN_MANAGER* humans = running_human_manager(); humans != nullptr && humans->is_on_holiday(manager))
        menubar_touch_holiday(*manager);
    // Zero means that no blink is planned yet. Later draws leave a planned time alone, so that
    // frequent redrawing cannot keep putting it off.
    if (record->next_blink_time == 0) record->next_blink_time = static_cast<std::int32_t>(get_clock_ticks()) + 1000;
    return layout;
}
