#include "code/shell/start_menu.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_building.h"
#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/random.h"
#include "base/report.h"
#include "base/system_queries.h"
#include "base/zip_file.h"
#include "code/database/game_state.h"
#include "code/services/backgrounds.h"
#include "code/services/network.h"
#include "code/services/people.h"
#include "code/services/shell_screens.h"
#include "code/services/service_slot.h"
#include "code/shell/auto_setup.h"
#include "code/shell/game_config.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/file_selector.h"
#include "code/shell/general_data.h"
#include "code/shell/message_screens.h"
#include "code/shell/human_seats.h"
#include "code/shell/league_selection.h"
#include "code/shell/link_dispatch.h"
#include "code/shell/main_loop.h"
#include "code/shell/menubar.h"
#include "code/shell/new_game.h"
#include "code/shell/saved_game.h"
#include "code/shell/screens/manager_screens.h"
#include "code/shell/screens/settings_screen.h"
#include "code/shell/startup.h"
#include "base/input_state.h"
#include "platform/events.h"
#include "platform/process.h"
#include "platform/video.h"

namespace {

std::string given_command_line;
bool command_line_given = false;
bool load_switch_used = false;     // "-load" acts once per process
bool setup_refused = false;        // the menu's turn ended without a game
bool load_switch_refused = false;  // the game named by "-load" could not be loaded
bool auto_setup_tried = false;     // a set-up file that failed is not tried again in this process

std::string command_line()
{
    return command_line_given ? given_command_line : platform::command_line_without_program();
}

std::string lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

struct ITEM {
    int action;
    const char* label;
};
constexpr ITEM items[] = {{1, "Start New Game"}, {2, "Quick Start Game"}, {3, "Restore Saved Game"},
                          {4, "Delete Saved Game"}, {5, "Network Play"}, {6, "Game Settings"},
                          {7, "Hall Of Fame"}, {8, "Game Credits"}, {9, "Web Sites"}};

// Pop-up answer kinds of the start menu's file selectors.
constexpr std::int32_t answer_quick_start = 4, answer_restore = 5, answer_delete = 6;

// Network play is dimmed when "-nonetwork" forbids it and while the network game, whose menu it opens,
// is not installed; the screens of other subsystems (the hall of fame, the credits, the web sites) are
// dimmed while their openers do not exist.
bool item_available(int action)
{
    const SHELL_SCREEN_OPENERS& o = service<SHELL_SCREEN_OPENERS>();
    switch (action) {
    case 5: return setup_state().network_allowed != 0 && find_service<NETWORK_SERVER_SERVICES>() != nullptr;
    case 7: return o.hall_of_fame != nullptr;
    case 8: return o.game_credits != nullptr;
    case 9: return o.web_sites != nullptr;
    default: return true;
    }
}

// The first run asks for the settings when nobody set them (no game.cfg) and a person is at the screen:
// an unattended run (-days) or a headless run (its script was written for the menu) goes on with the
// defaults.
bool first_run_settings()
{
    const GAME_CONFIG* config = game_config();
    if (!config || config->config_read_ok) return false;
    return !unattended_switch_given(command_line().c_str()) && platform::current_backend() != platform::BACKEND::headless &&
           platform::input_can_arrive();
}

// The folder buffer a file selector of the start menu works on (it must outlive the pop-up).
char selector_folder[selector_path_size] = {};

std::int32_t open_start_selector(int action)
{
    GAME_CONFIG* config = game_config();
    char title[128], heading[64];
    format_message(title, items[action - 1].label);
    format_message(heading, "Select File");
    const std::int16_t ink = static_cast<std::int16_t>(get_title_colour(1)), fill = static_cast<std::int16_t>(get_title_colour(0));
    if (action == 2) {
        std::snprintf(selector_folder, sizeof selector_folder, "%s", quick_start_folder());
        create_file_selector_screen(title, heading, file_selector_mode::open, selector_folder, ".qst", "",
                                    check_quick_start_file, ink, fill, answer_quick_start, 0, 1, 0, 0);
    } else {
        std::snprintf(selector_folder, sizeof selector_folder, "%s", config ? config->save_folder : ".");
        create_file_selector_screen(title, heading, action == 3 ? file_selector_mode::open : file_selector_mode::remove,
                                    selector_folder, ".sav", "", check_saved_game_file, ink, fill,
                                    action == 3 ? answer_restore : answer_delete, 0, 0, 0, 0);
    }
    return event_result::new_screen;
}

// "Network Play": the server must start (and is stopped again at once) before the network menu opens.
std::int32_t open_network_play()
{
    const NETWORK_SERVER_SERVICES& network = service<NETWORK_SERVER_SERVICES>();
    if (network.start_server()) {
        network.stop_server();
        if (network.open_network_menu()) return event_result::new_screen;
    }
    char caption[64], text[200];
    format_message(caption, "Unable To Open Network");
    format_message(text, "The network could not be opened. Check your network settings and try again.");
    create_message_screen(get_game_title(), caption, text, 0, static_cast<std::int16_t>(get_title_colour(1)),
                          static_cast<std::int16_t>(get_title_colour(0)), 0);
    return event_result::new_screen;
}

// A game has been made or loaded: the start menu's loop ends (it has no human managers in its slots, so
// their turns cannot end it) and the main loop takes the game over.
std::int32_t hand_over()
{
    return event_result::leave_loop;
}

// The load of a quick start file or a saved game named by "-load".
std::int32_t load_named_game(const std::string& path, bool quick_start)
{
    if (GAME_CONFIG* config = game_config()) config->apply();
    SETUP_STATE& setup = setup_state();
    if (quick_start) {
        setup.new_game_started = 1;
    } else {
        setup.game_restored = 1;
        if (GAME_CONFIG* config = game_config()) {
            const std::string stem = std::filesystem::path(path).stem().string();
            std::snprintf(config->auto_save_name, sizeof config->auto_save_name, "%s", stem.c_str());
        }
    }
    if (!load_game_data(path.c_str())) {
        GAME_SESSION& session = game_session();
        if ((session.disk_space_low_flag || session.memory_low_flag) && !unattended_switch_given(command_line().c_str())) {
            // The refusal's screen; its Ok ends the menu's turn and the menu comes back.
            if (session.disk_space_low_flag) show_disk_full_screen(quick_start ? 0 : 1);
            else show_no_memory_screen(quick_start ? 0 : 1);
            load_switch_refused = true;
            return event_result::new_screen;
        }
        // Reported by the load; the start menu comes back.
        setup_refused = true;
        load_switch_refused = true;
        return event_result::leave_loop;
    }
    if (GAME_CONFIG* config = game_config()) config->apply();
    if (quick_start) game_session().game_saved_flag = 0;
    if (count_human_managers(0) == 0) {
        // An unattended run has nobody to choose a manager: one is seated as the automatic set-up does.
        if (unattended_switch_given(command_line().c_str())) {
            if (!seat_automatic_manager(setup.on_holiday)) {
                REPORT_ERROR();
                setup_refused = true;
                return event_result::leave_loop;
            }
            return hand_over();
        }
        create_manager_status_screen();
        add_human_manager();
        return event_result::new_screen;
    }
    if (place_human_managers() == 0) return hand_over();
    create_manager_status_screen();
    return event_result::new_screen;
}

}  // namespace

void set_start_menu_command_line(const char* line)
{
    command_line_given = line != nullptr;
    given_command_line = line ? line : "";
    load_switch_used = false;
    load_switch_refused = false;
    auto_setup_tried = false;
}

std::string load_switch_path(const char* line)
{
    if (!line) return {};
    const std::string text = line;
    const std::size_t at = lower(text).find("-load");
    if (at == std::string::npos) return {};
    std::size_t i = at + 5;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string path;
    if (i < text.size() && text[i] == '"') {
        const std::size_t end = text.find('"', i + 1);
        path = text.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
    } else {
        const std::size_t end = text.find_first_of(" \t", i);
        path = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
    }
    const std::string extension = lower(std::filesystem::path(path).extension().string());
    if (extension.find(".sav") == std::string::npos && extension.find(".qst") == std::string::npos) return {};
    return path;
}

bool seed_switch_value(const char* line, std::int32_t& seed)
{
    if (!line) return false;
    const std::string text = lower(line);
    const std::size_t at = text.find("-seed");
    if (at == std::string::npos) return false;
    const char* start = text.c_str() + at + 5;
    while (*start == ' ' || *start == '\t') ++start;
    if (!std::isdigit(static_cast<unsigned char>(*start)) && !((*start == '-' || *start == '+') && std::isdigit(static_cast<unsigned char>(start[1]))))
        return false;
    seed = static_cast<std::int32_t>(std::strtol(start, nullptr, 10));
    return true;
}

int check_saved_game_file(const char* path)
{
    if (!path) {
        REPORT_ERROR();
        return 2;
    }
    return get_zip_kind(path) == zip_kind_saved_game ? 1 : 2;
}

void draw_start_menu()
{
    service<BACKGROUND_SERVICES>().set_default_background();
    setup_state().game_restored = 0;
    SCREEN_MANAGER& screens = screen_manager();
    screens.add_title(static_cast<std::int16_t>(get_title_colour(0)), static_cast<std::int16_t>(get_title_colour(1)),
                      get_game_title());
    char text[128];
    format_message(text, "Setup Game");
    screens.add_subtitle(text);
    draw_menubar(4, 0);
    // Nine items in two columns inside 110,145-780,535.
    const int rows = 5, column_width = (780 - 110 + 1) / 2, row_height = (535 - 145 + 1) / rows;
    for (int i = 0; i < static_cast<int>(std::size(items)); ++i) {
        const int x1 = 110 + (i % 2) * column_width, y1 = 145 + (i / 2) * row_height;
        format_message(text, items[i].label);
        const bool live = item_available(items[i].action);
        const std::int16_t fill = static_cast<std::int16_t>(colour_navy);
        const std::int16_t ink = static_cast<std::int16_t>(live ? colour_white : colour_grey);
        if (live)
            screens.add_button(x1 + 4, y1 + 4, x1 + column_width - 5, y1 + row_height - 5, box_opaque_raised, fill,
                               text_centred, 2, ink, text, items[i].action, 0);
        else
            screens.add_text(x1 + 4, y1 + 4, x1 + column_width - 5, y1 + row_height - 5, box_opaque_raised, fill,
                             text_centred, 2, ink, text);
    }
    // The first run: the settings open at once over an empty screen.
    if (screens.get_var(0)) {
        AREA_REQUEST cover;
        cover.x1 = 0, cover.y1 = 0, cover.x2 = 799, cover.y2 = 599;
        cover.flags = 0x10;
        cover.colour = static_cast<std::int16_t>(colour_black);
        screens.add_area(cover);
    }
}

std::int32_t start_menu_event(std::int16_t object)
{
    // The first run (no game.cfg was read): the game settings before anything else.
    if (const SCREEN_PLAYER& menu = screen_manager().player(); menu.current && menu.current->draw == draw_start_menu &&
                                                                 screen_manager().get_var(0)) {
        screen_manager().set_var(0, 0);
        open_game_settings(0);
        return event_result::new_screen;
    }
    // The switch "-load", once per process.
    if (!load_switch_used) {
        load_switch_used = true;
        const std::string path = load_switch_path(command_line().c_str());
        if (!path.empty()) {
            const bool quick_start = lower(std::filesystem::path(path).extension().string()).find(".qst") != std::string::npos;
            return load_named_game(path, quick_start);
        }
    }
    if (!auto_setup_tried && file_exists("quick_start.cfg")) {
        process_quick_start_file();
        if (!file_exists("auto_setup.cfg")) end_game(0);
    }
    if (!auto_setup_tried && file_exists("auto_setup.cfg")) {
        auto_setup_tried = true;
        if (read_auto_setup_file("auto_setup.cfg", nullptr)) {
            // A manager the file left at work takes the screen of this PC, as after a load.
            if (!unattended_switch_given(command_line().c_str())) place_human_managers();
            return hand_over();
        }
        // No game exists: the half-made one is cleaned up and the menu comes back without the file's help.
        REPORT_ERROR();
        setup_refused = true;
        return event_result::leave_loop;
    }
    // Until the menu bar's "Exit Game" exists, Escape (or a script of input that is used up) leaves.
    if (input_state.last_key_code == 0x1B || startup_script_finished()) {
        input_state.last_key_code = 0;
        end_game(0);
    }
    // The answer of a file selector, when the menu is re-run after it closed.
    SCREEN_MANAGER& screens = screen_manager();
    if (object < 0 && screens.popup_return_state >= answer_quick_start && screens.popup_return_state <= answer_delete) {
        const std::int32_t kind = screens.popup_return_state;
        screens.popup_return_state = 0;
        if (GAME_CONFIG* config = game_config()) config->apply();
        const std::string path = screens.popup_result == 1 ? screens.popup_path : std::string();
        screens.popup_path.clear();
        screens.popup_result = 0;
        if (!path.empty() && kind != answer_delete) return load_named_game(path, kind == answer_quick_start);
        if (!path.empty() && std::remove(native_path(path.c_str()).c_str()) != 0) {
            char caption[64], text[400];
            format_message(caption, "Unable To Delete");
            format_message(text, "The saved game \"<%s - path>\" could not be deleted.", path.c_str());
            create_message_screen(get_game_title(), caption, text, 0, static_cast<std::int16_t>(get_title_colour(1)),
                                  static_cast<std::int16_t>(get_title_colour(0)), 0);
            return event_result::new_screen;
        }
    }
    if (object >= 0) {
        const DISPLAY* display = screens.current_display();
        const std::int32_t action = display ? display->get_object_action(object) : 0;
        const SHELL_SCREEN_OPENERS& o = service<SHELL_SCREEN_OPENERS>();
        switch (action) {
        case 1:
            start_new_game();
            // Too little memory to load the database: "No Memory", whose Ok ends the menu's turn.
            if (game_session().memory_low_flag) show_no_memory_screen(0);
            return event_result::new_screen;
        case 2:
        case 3:
        case 4: return open_start_selector(action);
        case 5: return item_available(5) ? open_network_play() : event_result::handled;
        case 6: open_game_settings(1); return event_result::new_screen;
        case 7: return o.hall_of_fame && o.hall_of_fame() ? event_result::new_screen : event_result::handled;
        case 8: return o.game_credits && o.game_credits() ? event_result::new_screen : event_result::handled;
        case 9: return o.web_sites && o.web_sites() ? event_result::new_screen : event_result::handled;
        case event_result::forward: return event_result::handled;
        default: break;
        }
    }
    if (const std::int32_t result = process_menubar_event(object)) return result;
    if (const std::int32_t result = process_link_action(object)) return result;
    return event_result::handled;
}

int run_start_menu()
{
    if (!quick_start_folder()[0]) FATAL_ERROR();
    GAME_STATE& state = game_state();
    GAME_SESSION& session = game_session();
    state.today = no_game_date();
    state.time_of_day = 0;
    session.save_game_version = -254023;
    state.unique_game_id = static_cast<std::int32_t>(get_clock_ticks());
    std::int32_t seed = 0;
    const std::string line = command_line();
    if (seed_switch_value(line.c_str(), seed)) {
        seed_random_numbers(seed);
        state.unique_game_id = seed;
    } else {
        seed_random_numbers(0);
    }
    SETUP_STATE& setup = setup_state();
    setup.network_game_name[0] = '\0';
    screen_manager().set_default_screen(nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0);
    if (lower(line).find("-nonetwork") != std::string::npos) setup.network_allowed = 0;
    const PLAYER_REGEN_DAY_CALLS& setup_file = service<PLAYER_REGEN_DAY_CALLS>();
    setup_file.read_player_setup_config(128, 0);
    setup_file.read_player_setup_config(1024, 0);
    setup.hide_real_players_choice = setup_file.player_setup_has_section(128) ? 1 : 0;
    for (;;) {
        setup.new_game_started = setup.game_restored = setup.network_game = 0;
        setup_refused = false;
        SCREEN_MANAGER& screens = screen_manager();
        screens.set_current_slot(0);
        screens.open_screen(draw_start_menu, start_menu_event, 0);
        screens.set_var(0, first_run_settings() ? 1 : 0);
        screens.monitor();
        if (session.disk_space_low_flag || session.memory_low_flag || setup_refused) {
            clean_up_game(1);
            // An unattended run has nobody to choose again: a refused "-load" stops it, saying why, and so
            // does a set-up file that made no game unless a script of input drives the menu.
            if (unattended_switch_given(command_line().c_str()) && (load_switch_refused || !startup_script_given())) {
                if (load_switch_refused) {
                    const std::string reason = load_failure_reason().empty() ? "it was refused" : load_failure_reason();
                    std::fprintf(stderr, "The saved game %s could not be loaded: %s. The run stops.\n",
                                 load_switch_path(command_line().c_str()).c_str(), reason.c_str());
                } else {
                    std::fprintf(stderr, "auto_setup.cfg made no game (it names no usable foreground league, or a "
                                         "line of it cannot be read). The run stops.\n");
                }
                end_game(exit_bad_input);
            }
            session.disk_space_low_flag = session.memory_low_flag = 0;
            continue;
        }
        break;
    }
    setup.game_running = 1;
    // Every PC or manager without a screen gets the Manager Status screen from now on.
    static const std::int32_t no_values[5] = {0, 0, 0, 0, 0};
    screen_manager().set_default_screen(draw_manager_status, manager_status_event, 0, nullptr, nullptr, no_values, 5);
    return 1;
}
