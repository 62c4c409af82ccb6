// The menu bar's events: the refresh between redraws, continuing (by hand, by countdown, on holiday and
// unattended), the automatic save, "Save Game", leaving with the offer to save first, the answers of the
// bar's pop-ups and the screens behind its commands.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "base/display/screen_shorthands.h"
#include "base/input_state.h"
#include "base/langlib.h"
#include "base/system_queries.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/human_manager.h"
#include "code/services/manager_decisions.h"
#include "code/services/menubar_queries.h"
#include "code/services/news_store.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"
#include "code/services/tactics.h"
#include "code/services/transfers.h"
#include "code/shell/file_selector.h"
#include "code/shell/game_config.h"
#include "code/shell/game_members.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/menubar.h"
#include "code/shell/menubar_internal.h"
#include "code/shell/message_screens.h"
#include "code/shell/new_game.h"
#include "code/shell/saved_game.h"
#include "code/shell/startup.h"

namespace ma = menu_action;
namespace ms = menu_state;

// The holiday dialog hands its answer to the bar under the bar's own holiday state.
static_assert(ms::holiday == menubar_holiday_answer_state);

namespace {

// These results travel back through process_menubar_event unchanged. Any value other than 0 ends
// the handling of the event at once, while 0 lets the next stage look at it.
constexpr std::int32_t opened = -4, end_turn = -5, rebuild = -11, drop = -12;
// The limit itself is enough: continue_game refuses at 24 MB and goes on at 25.
constexpr int least_free_memory_mb = 25;

// A null member means the real query or exit is used, so an empty record gives the normal
// behaviour.
MENUBAR_PROBES probes;
// Set before the offer is made, because the refresh runs again and again while the request stands
// and would otherwise open the question each time. reset_menubar_answers clears it.
bool leave_request_answered = false;  // the window's leave request has had its offer
// The entries of this table may be null, so the callers test an opener before they use it. An
// opener that returns 0 has opened nothing, and the click then counts as not handled.
const SHELL_SCREEN_OPENERS& openers() { return service<SHELL_SCREEN_OPENERS>(); }

std::int32_t free_disk() { return probes.free_disk_mb ? probes.free_disk_mb() : get_free_disk_space_mb(nullptr); }
std::int32_t free_memory() { return probes.free_memory_mb ? probes.free_memory_mb() : get_free_memory_mb(); }
// Callers rely on this not returning: leave ends in it without a result, and saved_file_answer
// would otherwise go on to redraw a game that is being closed.
[[noreturn]] void leave_process(int code)
{
    if (probes.end_game) probes.end_game(code);
    end_game(code);
}
[[noreturn]] void restart_process()
{
    if (probes.restart_game) probes.restart_game();
    restart_game();
}

std::int16_t title_colour(int which) { return static_cast<std::int16_t>(get_title_colour(which)); }

// A message without a question. Its state 0 is none of the bar's own, so popup_answer has nothing
// to do when it closes. Only the heading is formatted here; text with parameters must be formatted
// by the caller.
void notice(const char* caption, const char* heading, const char* text)
{
    char h[128];
    format_message(h, heading);
    create_message_screen(caption, h, text, 0, title_colour(1), title_colour(0), 0);
}

// The state comes back in popup_return_state with the answer in popup_result, where 2 is the
// consent that popup_answer looks for. A new state must also be entered in that function's list,
// or its answer is left to the screen.
void ask(const char* caption, const char* text, std::int32_t state, std::int16_t text_colour, std::int16_t fill_colour)
{
    char heading[64];
    format_message(heading, "Please Confirm");
    create_message_screen(caption, heading, text, 1, text_colour, fill_colour, state);
}

// A question under the manager's name in the colours of his club's (or nation's) home kit.
void ask_manager(STAFF& manager, const char* text, std::int32_t state, std::int32_t side_id = -1)
{
    // These two colours stand when no club record is found for the side, for example for a manager
    // with neither club nor national side.
    std::uint16_t first = colour_blue, second = colour_light_grey;
    // A negative id asks for the manager's own side: his club if he has one, else his national
    // side. The question about the national teams passes the national side, so that a manager with
    // both jobs sees the right kit.
    if (side_id < 0) side_id = manager.club != no_link ? manager.club : manager.national_side;
    if (const CLUB* side = database_tables().clubs.get(side_id)) get_club_kit_colours(side, 1, &first, &second);
    // The first kit colour fills the box and the second writes the text, which is why they are
    // handed over in reverse order.
    ask(menubar_full_name(manager).c_str(), text, state, static_cast<std::int16_t>(second), static_cast<std::int16_t>(first));
}

// May be null, so each user here tests it before asking for a manager's data.
HUMAN_MANAGER* humans() { return running_human_manager(); }

// Only the human managers have holidays.
bool on_holiday(STAFF& manager)
{
    return humans() != nullptr && human_slot_of(&manager) >= 0 && humans()->is_on_holiday(&manager) != 0;
}
// Does nothing for a person who has no human slot, so callers need not test for one first.
void set_holiday(STAFF& manager, int flag)
{
    if (humans() != nullptr && human_slot_of(&manager) >= 0) humans()->set_on_holiday(flag, &manager);
}

// The tick at which his holiday was last touched, or 0 without a record. automatic_continue
// measures its pause from it.
std::int32_t holiday_time(STAFF& manager)
{
    HUMAN_MANAGER_DATA* data = humans() != nullptr && human_slot_of(&manager) >= 0 ? humans()->get_record(&manager) : nullptr;
    return data != nullptr ? data->holiday_time : 0;
}

// He goes on holiday: the clock of his absence starts and his club's plan is built for computer control.
void start_holiday(STAFF& manager)
{
    set_holiday(manager, 1);
    menubar_touch_holiday(manager);
    // A manager without a club, such as one who has just a national side, has no plan to rebuild.
    if (const CLUB* club = database_tables().clubs.get(manager.club))
        service<TRANSFER_DAY_CALLS>().rebuild_club_plan(club->id);
}

// He is back: with "Use current team selection when possible" on, the team kept for his holiday is put back
// on his club's team sheet, each of its persons who is still at the club in his place.
void put_back_holiday_team(STAFF& manager)
{
    HUMAN_MANAGER_DATA* data = humans() != nullptr && human_slot_of(&manager) >= 0 ? humans()->get_record(&manager) : nullptr;
    const CLUB* club = database_tables().clubs.get(manager.club);
    // Setting 3 is the team selection option named above. Without it, or without a club, the team
    // sheet stays as it was left during the holiday.
    if (data == nullptr || club == nullptr || humans()->get_holiday_setting(3, &manager) == 0) return;
    const TACTICS_SERVICES& tactics = service<TACTICS_SERVICES>();
    for (int place = 0; place < holiday_team_size; ++place) {
        const std::int32_t id = data->holiday_team[place].person;
        const STAFF* person = database_tables().staff.get(id);
        // A person who has left the club or no longer exists is passed over, and his place keeps
        // whoever the sheet already has there. The other places are still restored.
        if (person != nullptr && person->club == club->id) tactics.set_team_sheet_player(*club, place, *person, 0);
    }
}

// Explains a failed save by the flags in the session, the disk before the memory. With neither
// flag set it falls back to a general message that names the file.
void disk_or_memory_refusal(int reason, const char* save_caption, const char* path)
{
    GAME_SESSION& session = game_session();
    if (session.disk_space_low_flag) {
        // Both flags are cleared together, also when just one is reported, so that an old flag
        // cannot give the wrong reason for a later failure.
        session.disk_space_low_flag = session.memory_low_flag = 0;
        show_disk_full(reason);
    } else if (session.memory_low_flag) {
        session.disk_space_low_flag = session.memory_low_flag = 0;
        show_no_memory(reason);
    } else {
        char text[600];
        format_message(text, "The saved game \"<%s - path>\" could not be saved.", path);
        notice(save_caption, "Unable To Save", text);
    }
}

// Continuing: the manager's turn ends unless news stops him or the machine is short of room.
std::int32_t continue_game(STAFF* manager, bool news_test)
{
    SCREEN_MANAGER& screens = sm();
    // News holds the turn back only if its screen really opens; with no opener, or one that
    // declines, the manager continues. The holiday and unattended paths pass news_test false and
    // are not stopped by news.
    if (news_test && manager != nullptr && service<NEWS_STORE_SERVICES>().has_news(*manager, 1) && openers().news &&
        openers().news(manager))
        return opened;
    // Connection 0 is the player at this PC. The room on this machine is no reason to refuse a
    // player on another connection.
    const bool local = screens.player().connection == 0;
    if (local && free_disk() < least_free_disk_mb) {
        // The holiday ends with the refusal. Otherwise automatic_continue would try again after
        // its short pause and bring up the same refusal over and over.
        if (manager != nullptr) set_holiday(*manager, 0);
        show_disk_full(3);
        return opened;
    }
    const std::int32_t memory = free_memory();
    // A reading of 0 or less is not treated as a shortage, so a system that gives no usable figure
    // does not block the game.
    if (!local || memory <= 0 || memory >= least_free_memory_mb) return end_turn;
    if (manager != nullptr) set_holiday(*manager, 0);
    show_no_memory(3);
    return opened;
}

// One reason is enough: no save yet, a game date later than the last save, or a change made since
// then on the same day.
bool unsaved(const GAME_SESSION& session)
{
    return session.game_saved_flag == 0 || session.last_save_date < game_state().today || session.changed_since_save != 0;
}

// Opens the selector in the save folder with the automatic save's name proposed. Nothing is
// written yet: the chosen path returns under the given state and saved_file_answer does the
// saving. Without a configuration there is no folder to offer and the result is 0.
std::int32_t open_save_selector(const char* title, std::int32_t state)
{
    GAME_CONFIG* config = game_config();
    if (config == nullptr) return 0;
    char heading[64];
    format_message(heading, "Enter File Name");
    char text[128];
    format_message(text, title);
    create_file_selector_screen(text, heading, file_selector_mode::save, config->save_folder, ".sav",
                                config->auto_save_name, nullptr, title_colour(1), title_colour(0), state, 0, 0, 0, 0);
    return opened;
}

// "Restart" (restart true) or "Exit" confirmed.
std::int32_t leave(bool restart, STAFF* manager, const HUMAN_SLOT_RECORD* record)
{
    SCREEN_MANAGER& screens = sm();
    const bool local = screens.player().connection == 0;
    // A player on another connection who exits just leaves the network game; the process and the
    // game go on for the others.
    if (!restart && !local) return drop;
    // Tested when the answer arrives, since another player may have opened a response screen while
    // the question was up.
    if (screens.count_popups() > 0) {
        notice(get_game_title(), restart ? "Unable To Restart" : "Unable To Exit",
               restart ? "The game cannot be restarted while a player is on a response screen."
                       : "The game cannot be exited while a player is on a response screen.");
        return opened;
    }
    // The offer to save is made in the game menu alone, to a local manager who is past his setup
    // and has something unsaved. The process does not end here then: saved_file_answer ends it
    // after the save, and a cancelled selector leaves the game running.
    if (record != nullptr && record->menu_mode == 2 && local && manager != nullptr && !menubar_is_new_manager(*manager) &&
        unsaved(game_session()))
        return open_save_selector(restart ? "Save Game Before Restart" : "Save Game Before Exit",
                                  restart ? ms::save_before_restart : ms::save_before_exit);
    if (restart) restart_process();
    leave_process(0);
}

// A file was chosen (or not) in one of the bar's save selectors.
std::int32_t saved_file_answer(std::int32_t state)
{
    SCREEN_MANAGER& screens = sm();
    GAME_CONFIG* config = game_config();
    // Both are needed: a selector closed without consent and one that returns no path count as no
    // choice.
    const bool chosen = screens.popup_result != 0 && !screens.popup_path.empty();
    // automatic_save runs with the refresh, so a manager who declines its selector would soon be
    // asked again. Declining is therefore taken as a wish for no automatic saves.
    if (state == ms::auto_save && !chosen && config != nullptr) config->set_option(option::auto_save_never);
    if (config != nullptr) config->apply();
    if (!chosen) return 0;
    // Copied before the member is cleared, so that the same choice cannot be taken again by a
    // later answer.
    const std::string path = screens.popup_path;
    screens.popup_path.clear();
    if (screens.count_popups() > 0) {
        notice(get_game_title(), "Unable To Save", "The game cannot be saved while a player is on a response screen.");
        return opened;
    }
    // The chosen file becomes the target of later automatic saves. Folder and extension are
    // dropped, so "career.sav" is kept as "career", because auto_save_path adds both again.
    if (config != nullptr)
        copy_text(config->auto_save_name, sizeof config->auto_save_name,
                  std::filesystem::path(path).stem().string().c_str());
    // From now on automatic_save may write to this file without asking.
    game_session().auto_save_file_chosen = 1;
    if (!save_game_data(path.c_str(), 22)) {
        game_session().last_save_date = game_state().today;
        disk_or_memory_refusal(2, get_game_title(), path.c_str());
        return opened;
    }
    // Reached only after a successful save. A failed one has returned above with its message, so
    // the unsaved game is not closed.
    if (state == ms::save_before_restart) restart_process();
    if (state == ms::save_before_exit) leave_process(0);
    screens.redraw(1, 0);
    return 0;
}

// Returns 0 when nothing is due or the save succeeded, so the refresh goes on. Another result
// means that a selector or a message is now on the screen.
std::int32_t automatic_save(STAFF& manager)
{
    SCREEN_MANAGER& screens = sm();
    GAME_CONFIG* config = game_config();
    GAME_SESSION& session = game_session();
    // Only the local player's bar saves, and not while a manager is being set up or a response
    // screen is open.
    if (config == nullptr || !config->has_option(option::auto_save_every_interval) || screens.player().connection != 0 ||
        menubar_is_new_manager(manager) || screens.count_popups() > 0)
        return 0;
    // A game that has never been saved has no file to write to, so the interval is not waited for
    // and the manager is asked at once.
    if (session.game_saved_flag == 0) return open_save_selector("Auto Save Game", ms::auto_save);
    // With an interval of 7 days and a last save on the 1st, the difference on the 7th is 6 and
    // nothing happens; on the 8th it is 7 and the game is saved.
    if (game_state().today.days_since(session.last_save_date) < config->auto_save_days) return 0;
    // A loaded game's own file is not overwritten unasked: the first automatic save asks for its file (the
    // selector asks again before it replaces one).
    if (session.auto_save_file_chosen == 0) return open_save_selector("Auto Save Game", ms::auto_save);
    char path[selector_path_size];
    char caption[64];
    format_message(caption, "Auto Save Game");
    if (!auto_save_path(path)) {
        // The date moves on although nothing was written. The interval then starts anew, instead
        // of the same message coming back at the next refresh.
        session.last_save_date = game_state().today;
        char text[600];
        format_message(text, "The saved game \"<%s - path>\" could not be saved.", config->auto_save_name);
        notice(caption, "Unable To Save", text);
        return opened;
    }
    if (!save_game_data(path, 22)) {
        // As with the path that does not fit, the next attempt waits for a full interval.
        session.last_save_date = game_state().today;
        disk_or_memory_refusal(2, caption, path);
        return opened;
    }
    screens.redraw(1, 0);
    return 0;
}

// Keeps the bar's live parts up to date between redraws.
std::int32_t refresh_bar(STAFF& manager, HUMAN_SLOT_RECORD& record)
{
    SCREEN_MANAGER& screens = sm();
    if (record.menu_mode == 2) {
        GAME_SESSION& session = game_session();
        // The request to close the window is handled here rather than where it arises, so that it
        // gets the same tests and the same offer to save as the exit command.
        if (session.leave_requested && !leave_request_answered && screens.player().connection == 0) {
            leave_request_answered = true;
            return leave(false, &manager, &record);
        }
        // A selector or message opened by the save covers the page, so the objects of the bar must
        // not be touched after it.
        if (const std::int32_t result = automatic_save(manager)) return result;
        // The continue button follows the game.
        const bool scores = service<MENUBAR_QUERIES>().has_current_match() && record.watched_match == nullptr;
        // A manager in setup cannot continue, nor can one in a pop-up that has no commit callback
        // to take over his entries. The record's own mark is the draw callback's prohibition.
        const bool forbidden = menubar_is_new_manager(manager) || (screens.is_popup() && !screens.has_commit_callback()) ||
                               record.continue_forbidden == 1;
        const std::int16_t button = record.continue_button_object;
        char text[64];
        if (scores) {
            // continue_state remembers what the button shows: 1 continue, 2 forbidden, 3 latest
            // scores. Each branch works only on a change; without this test every idle event would
            // redraw the page.
            if (record.continue_state != 3) {
                record.continue_state = 3;
                format_message(text, "Latest\nScores");
                screens.set_object_type(button, 2);
                screens.set_object_text_format(button, 12);
                screens.set_object_text(button, text);
                screens.set_object_action(button, ma::latest_scores);
                screens.redraw(0, 0);
            }
        } else if (forbidden) {
            if (record.continue_state != 2) {
                record.continue_state = 2;
                format_message(text, "Continue\nGame");
                // Type 1 with action 0 makes the button plain text that cannot be clicked; the
                // other two states use type 2 with a command.
                screens.set_object_type(button, 1);
                screens.set_object_text_format(button, 44);
                screens.set_object_text(button, text);
                screens.set_object_action(button, 0);
                screens.redraw(0, 0);
            }
        } else if (record.continue_state != 1) {
            // Read before the state is overwritten. Coming from the scores, the whole page is
            // rebuilt instead of just the button, unless the manager is waiting for other players.
            const bool from_scores = record.continue_state == 3;
            record.continue_state = 1;
            if (screens.is_manager_waiting(&manager) != 0)
                format_message(text, "Waiting\nFor Players");
            else if (from_scores)
                return rebuild;
            else
                format_message(text, "Continue\nGame");
            screens.set_object_type(button, 2);
            screens.set_object_text_format(button, 12);
            screens.set_object_text(button, text);
            screens.set_object_action(button, ma::continue_game);
            screens.redraw(0, 0);
        }
        // The date line blinks.
        const auto now = static_cast<std::int32_t>(get_clock_ticks());
        // A time of 0 means that this bar has no blinking line.
        if (record.next_blink_time != 0 && now >= record.next_blink_time) {
            record.blink_phase = record.blink_phase != 0 ? 0 : 1;
            // Counted from now and not from the missed time, so after a long pause the line
            // changes once instead of catching up on every missed blink.
            record.next_blink_time = now + 1000;
            const std::string date = menubar_date_line(record);
            // The text last drawn is kept in the record, so a phase that gives the same text costs
            // no redraw.
            if (date != record.date_line_text) {
                screens.set_object_text(record.date_line_object, date.c_str());
                screens.redraw(0, 0);
                copy_text(record.date_line_text, sizeof record.date_line_text, date.c_str());
            }
        }
    }
    // The short menu has no indicator. The paused-match menu skips the block above but still needs
    // the part below.
    if (record.menu_mode == 1) return 0;
    const INDICATOR now = menubar_indicator_now(&manager, record.menu_mode);
    // State and both counts are compared rather than the text, so a change in just the number of
    // waiting managers also renews the line.
    if (now.state != record.indicator_state || now.waiting != record.waiting_count || now.total != record.total_count) {
        record.indicator_state = now.state;
        record.waiting_count = now.waiting;
        record.total_count = now.total;
        const std::int16_t indicator = record.indicator_object;
        screens.set_object_text(indicator, now.text.c_str());
        screens.set_object_action(indicator, now.action);
        // The indicator can be clicked only while it has a command to run.
        screens.set_object_type(indicator, now.action != 0 ? 2 : 1);
        screens.set_object_flags(indicator, now.state != 0 ? 0x30 : 0);
        screens.redraw(0, 0);
    }
    return 0;
}

// A draw forgets the typed character, but the bar's own redraws (the blinking date line, the indicator, the
// continue button) answer no key: a character typed and not yet read by the page stays for it. When the
// refresh opens or rebuilds a page, the character goes with the old one.
std::int32_t refresh(STAFF& manager, HUMAN_SLOT_RECORD& record)
{
    // Must be read before refresh_bar, whose redraws clear it.
    const std::uint8_t typed = input_state.last_character;
    const std::int32_t result = refresh_bar(manager, record);
    // Put back only if the page stays and no newer character has arrived; 0 stands for none.
    if (result == 0 && input_state.last_character == 0) input_state.last_character = typed;
    return result;
}

// Continues without a click for one of three reasons, tried in this order: the countdown has run
// out, the manager is on holiday, or nobody is at the screen. It is called for idle events only,
// so a click is never overtaken by it.
std::int32_t automatic_continue(STAFF* manager, HUMAN_SLOT_RECORD* record)
{
    SCREEN_MANAGER& screens = sm();
    SCREEN_PLAYER& player = screens.player();
    if (record != nullptr && record->countdown_running) {
        const std::int64_t passed = menubar_seconds() - player.turn_start_time;
        // The button counts from 5 down to 0: after 2 seconds it shows 3. The turn ends when 6
        // seconds have passed, so the 0 is visible for a second too.
        if (passed > 5) {
            // Clock and mark are stopped before continuing. If news or a refusal opens instead,
            // the countdown does not fire again at the next event.
            player.turn_start_time = -1;
            record->countdown_running = 0;
            return continue_game(manager, true);
        }
        // Idle events come far more often than once a second, so the button is written only when
        // the figure changes.
        if (passed != record->countdown_seconds_shown) {
            record->countdown_seconds_shown = static_cast<std::int32_t>(passed);
            char text[16];
            std::snprintf(text, sizeof text, "%d", static_cast<int>(5 - passed));
            screens.set_object_text(record->continue_button_object, text);
            screens.redraw(0, 0);
        }
    }
    // Each click moves the holiday time forward, so a manager who looks around during his holiday
    // is left alone until 2000 ticks after his last click. The sum is formed in 64 bits so that it
    // cannot overflow. One who is already waiting has ended his turn.
    if (manager != nullptr && screens.is_manager_waiting(manager) == 0 && on_holiday(*manager) &&
        static_cast<std::int64_t>(get_clock_ticks()) >= static_cast<std::int64_t>(holiday_time(*manager)) + 2000)
        return continue_game(manager, false);
    // For a screen without a manager in a running game. A host with fewer than two managers is
    // left out, so such a game does not run on by itself.
    if (manager == nullptr && setup_state().game_running != 0 &&
        (screens.hosting == 0 || screens.count_managers() > 1) && player.connection == 0) {
        // A held mouse button counts as activity and starts the five seconds again.
        if (input_state.left_button_down) menubar_note_draw();
        if (menubar_seconds() - menubar_last_draw() >= 5) return continue_game(nullptr, false);
    }
    return 0;
}

std::int32_t popup_answer(STAFF* manager, HUMAN_SLOT_RECORD* record)
{
    SCREEN_MANAGER& screens = sm();
    const std::int32_t state = screens.popup_return_state;
    const std::int32_t answer = screens.popup_result;
    // Only the bar's own states are taken; the others belong to the screen.
    static constexpr std::int32_t own[] = {ms::save_game, ms::holiday, ms::leave_network_for_holiday,
                                           ms::reserve_control, ms::exit_game, ms::return_from_holiday,
                                           ms::save_before_exit, ms::auto_save, ms::restart_game,
                                           ms::save_before_restart, ms::national_control};
    // The state is left in place here, so that the screen's own callback can still find it.
    if (std::find(std::begin(own), std::end(own), state) == std::end(own)) return 0;
    // Cleared before the answer is carried out, since a handler may open a further question with a
    // state of its own.
    screens.popup_return_state = 0;
    switch (state) {
    // The save, restart and exit answers are handled before the test for a manager, because they
    // also come from a bar without one.
    case ms::save_game: case ms::save_before_exit: case ms::auto_save: case ms::save_before_restart:
        return saved_file_answer(state);
    case ms::restart_game:
        return answer == 2 ? leave(true, manager, record) : 0;
    case ms::exit_game:
        return answer == 2 ? leave(false, manager, record) : 0;
    default:
        break;
    }
    if (manager == nullptr) return 0;
    HUMAN_MANAGER* h = humans();
    switch (state) {
    case ms::holiday:
        if (answer != 2) return 0;
        // The last manager still playing on a network connection is asked whether he wants to
        // leave it. His holiday does not start yet; it starts with the answer to that second
        // question.
        if (screens.player().connection != 0 && screens.count_playing_managers() <= 1) {
            char text[128];
            format_message(text, "Exit the network game as you go on holiday ?");
            ask_manager(*manager, text, ms::leave_network_for_holiday);
            return opened;
        }
        start_holiday(*manager);
        screens.cancel_click();
        return 0;
    case ms::leave_network_for_holiday:
        // Both answers start the holiday, as he has already agreed to it. The answer decides just
        // whether the connection is dropped.
        start_holiday(*manager);
        screens.cancel_click();
        return answer == 2 ? drop : 0;
    case ms::return_from_holiday:
        // The holiday mark was taken off before the question was put. Answer 1 must therefore set
        // it again and restart its clock, while answer 2 has only the team to put back.
        if (answer == 1) {
            set_holiday(*manager, 1);
            menubar_touch_holiday(*manager);
            screens.cancel_click();
        } else if (answer == 2) {
            put_back_holiday_team(*manager);
        }
        return 0;
    case ms::reserve_control:
        // The question offered the opposite of the present setting, so consent simply turns it
        // round.
        if (answer == 2 && h != nullptr) h->set_controls_reserve_team(h->controls_reserve_team(manager) ? 0 : 1, manager);
        return 0;
    case ms::national_control:
        if (answer == 2 && h != nullptr)
            h->set_controls_all_national_teams(h->controls_all_national_teams(manager, nullptr) ? 0 : 1, manager);
        return 0;
    default:
        return 0;
    }
}

// Turns an opener's success into an event result. A missing opener or one that declines gives 0.
// The second parameter is for a command that needs another result than opened, as adding a manager
// does.
std::int32_t with(int (*open)(), std::int32_t result = opened) { return open != nullptr && open() ? result : 0; }
std::int32_t with(int (*open)(STAFF*), STAFF* manager)
{
    return open != nullptr && manager != nullptr && open(manager) ? opened : 0;
}

// Brings the chosen manager to the front. The id comes from the menu item and is looked up again,
// so a person who no longer exists is ignored.
std::int32_t change_player(std::int32_t id)
{
    SCREEN_MANAGER& screens = sm();
    STAFF* chosen = database_tables().staff.get(id);
    if (chosen == nullptr) return 0;
    // One who had ended his turn or was inactive is made active again and gets a fresh page: his
    // club, else his national side, else his news.
    if (screens.is_manager_inactive(chosen) || screens.is_manager_waiting(chosen)) {
        screens.set_manager_finished(chosen, 0);
        const RECORD_LINK side = chosen->club != no_link ? chosen->club : chosen->national_side;
        if (side != no_link && openers().club)
            openers().club(side, 0);
        else if (openers().news)
            openers().news(chosen);
    }
    screens.bring_forward(chosen);
    screens.cancel_click();
    // A countdown left over from earlier must not end his turn just as he comes to the screen.
    screens.player().turn_start_time = -1;
    if (HUMAN_SLOT_RECORD* record = get_human_slot_record(chosen)) record->countdown_running = 0;
    if (on_holiday(*chosen)) {
        // Taken off before asking, so that automatic_continue does not end his turn while the
        // question is open. popup_answer restores it if he stays away.
        set_holiday(*chosen, 0);
        char text[64];
        format_message(text, "Return from holiday ?");
        ask_manager(*chosen, text, ms::return_from_holiday);
        return opened;
    }
    return 0;
}

// Runs one command of the bar. What the parameter means depends on the command: a person, a
// continent or nation, or a find mode. The result 0 for an unknown action lets the caller pass the
// click on to the page's links.
std::int32_t action_of(std::int32_t action, std::int32_t parameter, STAFF* manager)
{
    SCREEN_MANAGER& screens = sm();
    const SHELL_SCREEN_OPENERS& o = openers();
    const GAME_STATE& state = game_state();
    char text[300];
    switch (action) {
    case ma::continue_game: return continue_game(manager, true);
    case ma::latest_scores: return with(o.latest_scores);
    case ma::manager_stats: return with(o.manager_stats, manager);
    case ma::job_information: return with(o.job_information, manager);
    case ma::reserve_control:
        if (manager == nullptr || humans() == nullptr) return 0;
        {
            // A manager without a club gives an empty name instead of a lookup through a null
            // record.
            const std::string club = database_tables().clubs.get(manager->club) != nullptr
                                         ? std::string(database_tables().clubs.get(manager->club)->short_name)
                                         : std::string();
            format_message(text, humans()->controls_reserve_team(manager) ? "Control the {}<%s - club>{} senior team only ?"
                                                                           : "Control the {}<%s - club>{} reserve team ?",
                           GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, club.c_str());
        }
        ask_manager(*manager, text, ms::reserve_control, manager->club);
        return opened;
    case ma::national_control:
        if (manager == nullptr || humans() == nullptr) return 0;
        {
            const CLUB* side = database_tables().clubs.get(manager->national_side);
            const NATION* nation = side != nullptr ? database_tables().nations.get(side->nation) : nullptr;
            // The name may fill its whole field without a closing zero, so its length is limited
            // to the size of the field.
            const std::string name = nation != nullptr ? std::string(nation->name, strnlen(nation->name, sizeof nation->name)) : "";
            format_message(text, humans()->controls_all_national_teams(manager, nullptr) ? "Control the {}<%s - nation>{} senior team only ?"
                                                                                        : "Control all {}<%s - nation>{} teams ?",
                           GRAMMAR_UNKNOWN, GRAMMAR_UNKNOWN, name.c_str());
        }
        ask_manager(*manager, text, ms::national_control, manager->national_side);
        return opened;
    case ma::resign_nation: return o.resign && manager && o.resign(manager, 1) ? opened : 0;
    case ma::resign_club: return o.resign && manager && o.resign(manager, 0) ? opened : 0;
    case ma::retire: return with(o.retire, manager);
    case ma::fa_confidence: return o.confidence && manager && o.confidence(manager, 1) ? opened : 0;
    case ma::board_confidence: return o.confidence && manager && o.confidence(manager, 0) ? opened : 0;
    case ma::compare_players: return with(o.compare_players, manager);
    case ma::news: return with(o.news, manager);
    case ma::search: return o.search && o.search(-1) ? opened : 0;
    // The transfer list opens at the current month of the game.
    case ma::transfers: return o.transfers && o.transfers(state.today.get_month(), state.today.year) ? opened : 0;
    case ma::manager_history: return o.profile && manager && o.profile(manager->id, 5, 1, 0) ? opened : 0;
    case ma::go_on_holiday: return with(o.holiday, manager);
    case ma::return_from_holiday:
        if (manager == nullptr) return 0;
        // As in change_player, the mark goes first and the answer decides whether it comes back.
        set_holiday(*manager, 0);
        format_message(text, "Return from holiday ?");
        ask_manager(*manager, text, ms::return_from_holiday);
        return opened;
    case ma::cancel_countdown:
        screens.player().turn_start_time = -1;
        return rebuild;
    case ma::send_abuse:
        return o.send_abuse && manager && o.send_abuse(manager, database_tables().staff.get(parameter)) ? opened : 0;
    case ma::world_rankings: return with(o.world_rankings);
    case ma::coefficients: return with(o.coefficients);
    case ma::nations: case ma::under_21s: case ma::major_clubs: case ma::other_clubs: case ma::league_clubs:
    case ma::non_league_clubs: {
        static constexpr int modes[] = {1, 2, 3, 4, 5, 6};
        // The actions from nations on are consecutive, so their distance gives the mode: under_21s
        // is 1013 - 1012 = 1 and opens mode 2. Renumbering these actions would open the wrong
        // lists.
        const int mode = action == ma::other_clubs ? modes[5] : modes[action - ma::nations];
        const std::int32_t nation = game_session().default_nation;
        return o.nation_club_list && o.nation_club_list(mode, parameter, nation) ? opened : 0;
    }
    case ma::find: return o.find && o.find(parameter) ? opened : 0;
    case ma::written_history: return with(o.history_browser);
    case ma::change_player: return change_player(parameter);
    case ma::save_game:
        if (screens.player().connection != 0 || (manager != nullptr && menubar_is_new_manager(*manager)) ||
            screens.count_popups() > 0)
            return opened;
        return open_save_selector("Save Game", ms::save_game);
    // With a manager already at the screen the current page is rebuilt; without one the result is
    // that of a newly opened screen.
    case ma::add_manager: return with(o.add_manager, screens.player().manager != nullptr ? rebuild : opened);
    case ma::manager_status: return with(o.manager_status);
    case ma::chat: return with(o.chat);
    case ma::selected_leagues: return with(o.selected_leagues);
    case ma::hall_of_fame: return with(o.hall_of_fame);
    case ma::game_credits: return with(o.game_credits);
    case ma::web_sites: return with(o.web_sites);
    case ma::restart_game:
        format_message(text, "Restart the game ?");
        ask(get_game_title(), text, ms::restart_game, title_colour(1), title_colour(0));
        return opened;
    case ma::exit_game:
        // The command is ignored while a response screen is open. leave makes the same test again
        // once the answer is in.
        if (screens.count_popups() > 0) return 0;
        format_message(text, screens.player().connection == 0 ? "Exit the game ?" : "Exit the network game ?");
        ask(get_game_title(), text, ms::exit_game, title_colour(1), title_colour(0));
        return opened;
    default:
        return 0;
    }
}

}  // namespace

void set_menubar_probes(const MENUBAR_PROBES& new_probes) { probes = new_probes; }
// Allows the offer to save to be made again for a new leave request.
void reset_menubar_answers() { leave_request_answered = false; }

// The buffer must hold selector_path_size characters, as the one in automatic_save does. Without a
// configuration there is neither folder nor name, and the result is false.
bool auto_save_path(char* path)
{
    const GAME_CONFIG* config = game_config();
    if (config == nullptr) return false;
    char name[selector_name_size];
    copy_text(name, sizeof name, config->auto_save_name);
    return join_selector_path(config->save_folder, name, ".sav", path);
}

namespace {
// Indexed by the reason, so the order create, restore, save, continue must be kept here and in the
// memory texts.
const char* const disk_texts[4] = {
    "There is not enough free disk space on Drive <%s - drive>: to create the game. Please free up some more and try again.",
    "There is not enough free disk space on Drive <%s - drive>: to restore the game. Please free up some more and try again.",
    "There is not enough free disk space on Drive <%s - drive>: to save the game. Please free up some more and try again.",
    "There is not enough free disk space on Drive <%s - drive>: to continue the game. Please free up some more and try again.",
};
const char* const memory_texts[4] = {
    "There is not enough available system memory to create the game. Please free up some more and try again.",
    "There is not enough available system memory to restore the game. Please free up some more and try again.",
    "There is not enough available system memory to save the game. Please free up some more and try again.",
    "There is not enough available system memory to continue the game. Please free up some more and try again.",
};
// A reason outside 0 to 3 gets the text for continuing, so the tables are not read past their
// ends.
int reason_index(int reason) { return reason >= 0 && reason <= 3 ? reason : 3; }
}  // namespace

void show_disk_full(int reason)
{
    // The screen from the table comes first and gets the reason unchanged. The plain message is
    // used when there is none or it does not open.
    if (const auto open = openers().disk_full; open != nullptr && open(reason)) return;
    // With the error code a failing query yields an empty path instead of throwing, so the message
    // still appears.
    std::error_code error;
    const std::string drive = std::filesystem::current_path(error).root_path().string();
    char text[400];
    format_message(text, disk_texts[reason_index(reason)], drive.c_str());
    notice(get_game_title(), "Disk Full", text);
}

void show_no_memory(int reason)
{
    if (const auto open = openers().no_memory; open != nullptr && open(reason)) return;
    char text[400];
    format_message(text, memory_texts[reason_index(reason)]);
    notice(get_game_title(), "No Memory", text);
}

// Works through the event in a fixed order: refresh, match screens, automatic continuing, pop-up
// answers, then the command of the clicked object. The first stage with a result other than 0 ends
// it.
std::int32_t process_menubar_event(std::int16_t object)
{
    SCREEN_MANAGER& screens = sm();
    const DISPLAY* display = screens.current_display();
    // Object -1 is an idle event. It and an object unknown to the current display get action 0,
    // which runs no command, yet the earlier stages still do their work.
    const std::int32_t action =
        object != -1 && display != nullptr && display->valid_object(object) ? display->get_object_action(object) : 0;
    const std::int32_t parameter =
        object != -1 && display != nullptr && display->valid_object(object) ? display->get_object_param(object) : 0;
    // Tested before everything else, as the rebuilt page brings the bar up to date anyway.
    if (action == ma::redraw) return rebuild;
    STAFF* manager = screens.player().manager;
    HUMAN_SLOT_RECORD* record = manager != nullptr ? get_human_slot_record(manager) : nullptr;
    // Left out during a re-run, when the answer of a pop-up is being delivered, so that a save or
    // a leave request cannot come before that answer.
    if (record != nullptr && screens.re_run() == 0)
        if (const std::int32_t result = refresh(*manager, *record)) return result;
    // The match screens answer first: a manager on holiday goes to his match rather than continuing.
    if (const std::int32_t result = service<MENUBAR_QUERIES>().match_menu_event(object)) return result;
    if (object != -1) {
        // Any click puts off the automatic continuing of a manager on holiday, whether or not it
        // was on the bar.
        if (manager != nullptr && on_holiday(*manager)) menubar_touch_holiday(*manager);
    } else if (screens.re_run() == 0) {
        if (const std::int32_t result = automatic_continue(manager, record)) return result;
    }
    // The answer of a pop-up is taken in the re-run of the page beneath it. A result of 0 lets the
    // event go on to the command below.
    if (screens.re_run() != 0 && screens.popup_return_state != 0)
        if (const std::int32_t result = popup_answer(manager, record)) return result;
    // At either end of the history the click has no effect. Otherwise the result has the same
    // value as the action itself.
    if (action == ma::back) return screens.at_first_screen(0) ? 0 : -2;
    if (action == ma::forward) return screens.at_last_screen() ? 0 : -3;
    return action_of(action, parameter, manager);
}
