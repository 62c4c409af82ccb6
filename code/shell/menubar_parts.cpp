// The pieces of the menu bar: pop-up items, the date line, the continue button, the indicator and the
// questions the bar asks of the game.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/display/colours.h"
#include "base/display/page_elements.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/langlib.h"
#include "base/system_queries.h"
#include "code/comp/comp.h"
#include "code/database/game_state.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/manager/human_manager.h"
#include "code/services/competitions.h"
#include "code/services/menubar_queries.h"
#include "code/services/news_store.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"
#include "code/shell/screens/manager_chat.h"
#include "code/shell/game_config.h"
#include "code/shell/game_members.h"
#include "code/shell/game_utilities.h"
#include "code/shell/link_dispatch.h"
#include "code/shell/menubar.h"
#include "code/shell/menubar_internal.h"

namespace ma = menu_action;

namespace {

// Set by menubar_note_draw, read back through menubar_last_draw and put back to 0 by
// reset_menubar_state.
std::int64_t last_draw_seconds = 0;

// The human managers: the last 16 person records, i = 0 the last one.
STAFF* human_record(int i)
{
    // Counts from the end of the staff table: with 500 records, i = 0 gives record 499 and i = 15
    // gives record 484. A table with fewer than human_slot_count records yields null for every i,
    // since the index could otherwise go below zero. Callers therefore test the result before
    // reading its kind.
    DATABASE_TABLES& tables = database_tables();
    if (tables.staff.count < human_slot_count) return nullptr;
    return tables.staff.get(tables.staff.count - 1 - i);
}

}  // namespace

std::int64_t menubar_seconds() { return get_clock_seconds(); }
void menubar_note_draw() { last_draw_seconds = menubar_seconds(); }
std::int64_t menubar_last_draw() { return last_draw_seconds; }
// Clears the draw time together with the leave-request answers, so neither part of the bar's state
// outlives a reset.
void reset_menubar_state()
{
    last_draw_seconds = 0;
    reset_menubar_answers();
}

std::int16_t menubar_popup_area(std::int16_t opener)
{
    AREA_REQUEST menu;
    menu.columns = 1;
    menu.rows = 0;
    menu.flags = 0x30;
    menu.colour = ink(colour_green);
    // Ties the new area to the object that opened it.
    menu.owner_object = opener;
    return sm().add_area(menu);
}

// Both paths return the object's number, so a caller can hand either kind to menubar_select_item.
// The disabled path never sets an action on its request, and the action and parameter passed in
// are dropped.
std::int16_t menubar_menu_item(std::int16_t area, const char* text, std::int32_t action, std::int32_t parameter,
                               bool enabled)
{
    if (enabled) return add_link_text(area, text, action, parameter);
    OBJECT_REQUEST o;
    o.type = 1;
    o.box_flags = 0x10;
    o.fill_colour = ink(colour_green);
    o.text_format = 1 | 0x20;
    o.font = 1;
    o.text_colour = ink(colour_dark_grey);
    o.text = text;
    o.area = area;
    return sm().add_object(o);
}

void menubar_select_item(std::int16_t item)
{
    // A negative number means there is no object to mark, so it is ignored.
    if (item < 0) return;
    sm().set_object_fill_colour(item, colour_yellow);
}

std::int16_t menubar_invisible_object(std::int32_t action)
{
    OBJECT_REQUEST o;
    o.type = 2;
    // A box with all corners at 0 has no extent; the object exists only to carry its action.
    o.x1 = o.x2 = 0;
    o.y1 = o.y2 = 0;
    o.text = "";
    o.action = action;
    return sm().add_object(o);
}

std::string menubar_full_name(const STAFF& person)
{
    char name[120] = {};
    get_staff_name(&person, name, static_cast<std::int16_t>(sizeof name), 1);
    return name;
}

std::string menubar_comp_name(COMP& comp)
{
    // A competition without a record gives an empty name. The copy is bounded by the size of the
    // field, because a name that fills it completely has no terminating zero.
    if (comp.record == nullptr) return {};
    return std::string(comp.record->name, strnlen(comp.record->name, sizeof comp.record->name));
}

std::vector<STAFF*> menubar_active_managers()
{
    std::vector<STAFF*> active;
    // Runs i downwards because human_record counts from the end of the table: the highest i is the
    // earliest of the human records. The result is thus in table order, which is the order of the
    // human slots.
    for (int i = human_slot_count - 1; i >= 0; --i)
        if (STAFF* person = human_record(i); person != nullptr && person->kind == 1) active.push_back(person);
    return active;
}

bool menubar_is_new_manager(const STAFF& manager) { return manager.kind == 5; }

bool menubar_free_human_slot()
{
    // Kind 0 marks an unused human record, next to kind 1 for a manager in use and kind 5 for a
    // new one. One such record is enough, and a table too small for the human records gives false.
    for (int i = 0; i < human_slot_count; ++i)
        if (STAFF* person = human_record(i); person != nullptr && person->kind == 0) return true;
    return false;
}

// Without a running human manager nobody can be counted, so the answer is false.
bool menubar_someone_not_playing()
{
    const HUMAN_MANAGER* humans = running_human_manager();
    return humans != nullptr && humans->not_playing_count() > 0;
}

std::vector<int> menubar_sorted_entries()
{
    const KEY_NATION_SERVICES& entries = service<KEY_NATION_SERVICES>();
    DATABASE_TABLES& tables = database_tables();
    std::vector<int> first, rest;
    for (int entry = 0; entry < entries.key_nation_count(); ++entry) (entry <= 2 ? first : rest).push_back(entry);
    // An entry whose nation record is missing gets an empty name, which sorts ahead of every real
    // one.
    auto name = [&](int entry) {
        const NATION* nation = tables.nations.get(entries.entry_nation(entry));
        return nation != nullptr ? std::string(nation->short_name, strnlen(nation->short_name, sizeof nation->short_name))
                                 : std::string();
    };
    // Only the entries from 3 up are sorted; 0 to 2 keep their places in front. If entries 3, 4
    // and 5 are named Spain, nothing and France, the result is 0, 1, 2, 4, 5, 3. The comparison is
    // by byte, so capitals come before small letters, and the stable sort leaves equal names in
    // entry order.
    std::stable_sort(rest.begin(), rest.end(), [&](int a, int b) { return name(a) < name(b); });
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// An action is available when the opener it needs is not null; several actions can share one
// opener, as the club lists do. Any action without a case here counts as available, so a new
// action that depends on an opener needs its own case.
bool menubar_action_available(std::int32_t action)
{
    const SHELL_SCREEN_OPENERS& o = service<SHELL_SCREEN_OPENERS>();
    switch (action) {
    case ma::news: return o.news != nullptr;
    case ma::search: return o.search != nullptr;
    case ma::manager_history: return o.profile != nullptr;
    case ma::go_on_holiday: return o.holiday != nullptr;
    case ma::retire: return o.retire != nullptr;
    case ma::world_rankings: return o.world_rankings != nullptr;
    case ma::coefficients: return o.coefficients != nullptr;
    case ma::nations: case ma::under_21s: case ma::major_clubs: case ma::league_clubs: case ma::non_league_clubs:
    case ma::other_clubs: return o.nation_club_list != nullptr;
    case ma::find: return o.find != nullptr;
    case ma::add_manager: return o.add_manager != nullptr;
    case ma::manager_status: return o.manager_status != nullptr;
    case ma::chat: return o.chat != nullptr;
    case ma::game_settings: return o.game_settings != nullptr;
    case ma::selected_leagues: return o.selected_leagues != nullptr;
    case ma::hall_of_fame: return o.hall_of_fame != nullptr;
    case ma::game_credits: return o.game_credits != nullptr;
    case ma::web_sites: return o.web_sites != nullptr;
    case ma::written_history: return o.history_browser != nullptr;
    case ma::manager_stats: return o.manager_stats != nullptr;
    case ma::job_information: return o.job_information != nullptr;
    case ma::transfers: return o.transfers != nullptr;
    case ma::compare_players: return o.compare_players != nullptr;
    case ma::latest_scores: return o.latest_scores != nullptr;
    case ma::send_abuse: return o.send_abuse != nullptr;
    case ma::resign_club: case ma::resign_nation: return o.resign != nullptr;
    case ma::board_confidence: case ma::fa_confidence: return o.confidence != nullptr;
    case link_type::club: case link_type::reserve_club: return o.club != nullptr;
    case link_type::competition: return o.competition != nullptr;
    case link_type::award: return o.award != nullptr;
    default: return true;
    }
}

// Tries three lines in order: the update progress, the watched match, then today's date. Each of
// the first two falls through to the next when its conditions fail, so the date is the fallback.
std::string menubar_date_line(const HUMAN_SLOT_RECORD& record)
{
    const MENUBAR_QUERIES& queries = service<MENUBAR_QUERIES>();
    char text[200];
    const int percentage = queries.updating_percentage();
    // Progress shows only in blink phase 1, which leaves the other phase to the match or the date.
    // Values outside 0 to 99 mean there is no progress to show; 100 already falls through.
    if (record.blink_phase == 1 && percentage >= 0 && percentage < 100) {
        format_message(text, "Updating\n<%d - percentage>%%", percentage);
        return text;
    }
    const GAME_CONFIG* config = game_config();
    const bool flashing = config != nullptr && config->has_option(option::flashing_text_on);
    char home[64] = {}, away[64] = {};
    // With the flashing text option on, the match line shows in both phases, otherwise only in
    // phase 1. The query runs last, after the null test on the match, and gets a single size for
    // both buffers, so home and away must stay equally large.
    if (record.watched_match != nullptr && (record.blink_phase == 1 || flashing) &&
        queries.watched_match_sides(record.watched_match, home, away, sizeof home)) {
        format_message(text, "{}<%s - home team>{} v\n{}<%s - away team>{}", GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN,
                       GRAMMAR_UNKNOWN, home, away);
        return text;
    }
    const GAME_STATE& state = game_state();
    // If the date cannot be formatted, the buffer is made an empty string rather than returned
    // with undefined contents.
    if (!state.today.format_weekday_numeric(text, sizeof text, state.time_of_day)) text[0] = 0;
    return text;
}

// Picks the text, action and state of the button, then lays the countdown over it if one is
// running. The branches go by priority: a match being played that this record isn't watching,
// continuing not allowed, already waiting for the others, and the normal case. A turn_start_time
// of -1 means no countdown; the first three branches set it, so only the normal case can count
// down.
std::int16_t menubar_continue_button(std::int16_t bar, int row, STAFF& manager, HUMAN_SLOT_RECORD& record)
{
    SCREEN_MANAGER& screens = sm();
    SCREEN_PLAYER& player = screens.player();
    // Read before any branch overwrites it, since the last branch needs to know what the previous
    // draw showed.
    const std::uint8_t previous = record.continue_state;
    char text[64];
    std::int32_t action = ma::continue_game;
    bool enabled = true;
    if (service<MENUBAR_QUERIES>().has_current_match() && record.watched_match == nullptr) {
        format_message(text, "Latest\nScores");
        action = ma::latest_scores;
        record.continue_state = 3;
        player.turn_start_time = -1;
    } else if (menubar_is_new_manager(manager) || (screens.is_popup() && !screens.has_commit_callback()) ||
               record.continue_forbidden == 1) {
        format_message(text, "Continue\nGame");
        enabled = false;
        record.continue_state = 2;
        player.turn_start_time = -1;
    } else if (screens.is_manager_waiting(&manager) != 0) {
        format_message(text, "Waiting\nFor Players");
        record.continue_state = 1;
        player.turn_start_time = -1;
    } else {
        format_message(text, "Continue\nGame");
        record.continue_state = 1;
        // The clock starts only on the change from Latest Scores (state 3) to Continue Game. Later
        // draws find state 1 and leave the start time alone, otherwise each redraw would restart
        // the countdown.
        if (previous == 3) player.turn_start_time = static_cast<std::int32_t>(menubar_seconds());
    }
    const HUMAN_MANAGER* humans = running_human_manager();
    const bool on_holiday = humans != nullptr && const_cast<HUMAN_MANAGER*>(humans)->is_on_holiday(&manager) != 0;
    std::int16_t colour = ink(colour_light_grey);
    // Needs a hosted game, a started clock, no watched match and a manager who isn't on holiday.
    if (enabled && screens.hosting != 0 && player.turn_start_time != -1 && record.watched_match == nullptr && !on_holiday) {
        record.countdown_running = 1;
        screens.cancel_click();
        const std::int64_t passed = menubar_seconds() - player.turn_start_time;
        // Two seconds after the start the button reads 3 in yellow and the record keeps 2, the
        // seconds passed rather than the seconds left. From 5 on, the text stays Continue Game in
        // light grey, but countdown_running remains set.
        if (passed < 5) {
            std::snprintf(text, sizeof text, "%d", static_cast<int>(5 - passed));
            record.countdown_seconds_shown = static_cast<std::int32_t>(passed);
            colour = ink(colour_yellow);
        }
    }
    if (!enabled) return screens.add_cell_text(bar, 0, row, 0x30, ink(colour_navy), 44, 2, colour, text);
    return screens.add_cell_button(bar, 0, row, 0x30, ink(colour_navy), text_centred, 2, colour, text, action, 0);
}

// Works out the indicator without drawing or storing anything. News comes before a chat message,
// and that before the count of managers; the first that applies hides the rest. No manager, layout
// 3 or nothing to report gives state 0 with empty text and no action.
INDICATOR menubar_indicator_now(STAFF* manager, int layout)
{
    INDICATOR now;
    if (manager == nullptr || layout == 3) return now;
    char text[128];
    if (service<NEWS_STORE_SERVICES>().has_news(*manager, 0)) {
        format_message(text, "You Have\nNews");
        now = {1, 0, 0, text, ma::news};
        return now;
    }
    if (service<MENUBAR_QUERIES>().chat_message_waiting(*manager) || chat_message_waiting(*manager)) {
        format_message(text, "Chat\nMessage");
        now = {2, 0, 0, text, ma::chat};
        return now;
    }
    const std::vector<STAFF*> active = menubar_active_managers();
    int waiting = 0;
    for (STAFF* m : active)
        if (sm().is_manager_waiting(m) == 0) ++waiting;
    const int total = static_cast<int>(active.size());
    // A lone manager never sees this. With two active the text carries no numbers; with three
    // active and two counted it reads 2/3 Players Waiting.
    if (total >= 2 && waiting > 0) {
        if (total == 2)
            format_message(text, "Player\nWaiting");
        else
            format_message(text, "<%d - waiting>/<%d - total> Players\nWaiting", waiting, total);
        now = {3, waiting, total, text, ma::manager_status};
    }
    return now;
}

std::int16_t menubar_indicator(STAFF* manager, HUMAN_SLOT_RECORD& record, int layout)
{
    const INDICATOR now = menubar_indicator_now(manager, layout);
    // The record keeps what this draw shows, so it can be compared with a later
    // menubar_indicator_now.
    record.indicator_state = now.state;
    record.waiting_count = now.waiting;
    record.total_count = now.total;
    const GAME_CONFIG* config = game_config();
    const bool flashing = config != nullptr && config->has_option(option::flashing_text_on);
    OBJECT_REQUEST o;
    // Without an action the object is still added, as type 1 with no box and empty text, so the
    // caller gets an object number in every state.
    o.type = now.action != 0 ? 2 | (flashing ? 0x1000 : 0) : 1;
    o.x1 = 10, o.y1 = 550, o.x2 = 80, o.y2 = 590;
    o.box_flags = now.state != 0 ? 0x30 : 0;
    o.fill_colour = o.highlight_colour = ink(colour_dark_red);
    o.text_format = text_centred;
    o.font = 1;
    o.text_colour = ink(colour_yellow);
    // Points into the local indicator, which must therefore live until add_object has been called.
    o.text = now.text.c_str();
    o.action = now.action;
    return sm().add_object(o);
}

void menubar_touch_holiday(STAFF& manager)
{
    // Does nothing for a person outside the human slots or without a record. The time is in clock
    // ticks cut to 32 bits, not in the seconds that menubar_seconds gives, so the two can't be
    // compared.
    if (HUMAN_MANAGER* humans = running_human_manager(); humans != nullptr && human_slot_of(&manager) >= 0)
        if (HUMAN_MANAGER_DATA* data = humans->get_record(&manager))
            data->holiday_time = static_cast<std::int32_t>(get_clock_ticks());
}

void menubar_open_settings(std::int32_t /*on_client*/)
{
    // An opener that isn't filled in makes this a no-op, matching the game_settings case of
    // menubar_action_available.
    if (const auto open = service<SHELL_SCREEN_OPENERS>().game_settings) open();
}
