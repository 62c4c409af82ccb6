/*
 * Starts the services a game runs on and takes them down again, keeping what it opened in one
 * static record. init_game stores the command line, sets the hooks, then makes the services, the
 * temporary folder and last the configuration; only after that does the game count as initialised.
 * shutdown_game is the way back: the input and error hooks, end_game and restart_game lead to it.
 * The remaining functions repaint the local page and follow a scripted headless run.
 */
#include "code/shell/screens/manager_chat.h"
#include "code/shell/startup.h"

#include <memory>

#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/message_box.h"
#include "base/display/screen_manager.h"
#include "code/shell/game_config.h"
#include "code/shell/game_utilities.h"
#include "code/shell/human_turn.h"
#include "code/shell/screens/settings_screen.h"
#include "code/shell/service_wiring.h"
#include "base/input_state.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "platform/events.h"
#include "platform/process.h"
#include "platform/video.h"

namespace {

// What the start-up opened, so that the shutdown releases exactly that: the game configuration owns the
// language, the window and the sound.
struct SHELL_STATE {
    std::unique_ptr<GAME_CONFIG> config;
    bool memory_check = true;
    bool scripted_run = false;
    bool shutting_down = false;
};
SHELL_STATE shell;

void scroll_current_screen(int direction, int count) { screen_manager().scroll_by_key(direction, count); }

void install_hooks()
{
    INPUT_HOOKS input;
    input.redraw_display = redraw_local_display;
    input.scroll = scroll_current_screen;
    input.update_cursor = update_cursor;
    input.shutdown_game = shutdown_game;
    input.close_ends_game = window_close_ends_game;
    set_input_hooks(input);

    // The present set is read first and only one hook is changed, so the others stay as they were.
    ERROR_REPORT_HOOKS reports = get_error_report_hooks();
    reports.shutdown_game = shutdown_game;
    set_error_report_hooks(reports);
}

}  // namespace

int init_game(const char* command_line)
{
    set_command_line_copy(command_line);
    shell.shutting_down = false;
    install_hooks();
    install_game_services();
    open_game_temp_folder();
    shell.config = std::make_unique<GAME_CONFIG>();
    set_game_initialised(true);
    const std::string line = get_command_line_copy();
    shell.memory_check = line.empty() || line.find("nomemcheck") != std::string::npos;
    return 1;
}

void shutdown_game()
{
    // A call that comes in while a shutdown is under way returns at once. The flag is cleared at
    // the end, so a later shutdown runs in full again.
    if (shell.shutting_down) return;
    shell.shutting_down = true;
    clean_up_game(1);
    close_game_temp_folder();
    remove_game_services();
    screen_manager().reset();
    close_game_settings_copies();
    reset_manager_chat();
    // The configuration releases the sound, the graphics and the language.
    shell.config.reset();
    screen_manager().set_sound_player(nullptr);
    close_graphics();
    free_language();
    set_game_initialised(false);
    // The memory checks belong to the game that ran: whatever comes next starts with them on again.
    shell.memory_check = true;
    shell.shutting_down = false;
}

void end_game(int code)
{
    shutdown_game();
    platform::exit_process(code);
}

void restart_game()
{
    shutdown_game();
    platform::restart_self();
}

void redraw_local_display()
{
    if (!game_is_initialised()) return;
    restore_surfaces();
    SCREEN_MANAGER& manager = screen_manager();
    const int current = manager.current_slot();
    // The page is drawn with slot 0 current; the slot selected before is put back afterwards, so a
    // repaint does not move the selection.
    manager.set_current_slot(0);
    if (DISPLAY* display = manager.player(0).display) display->draw();
    manager.set_current_slot(current);
}

bool memory_check_enabled() { return shell.memory_check; }

bool load_startup_script(const char* path, std::string& error)
{
    // Another backend, or a missing or empty path, is not an error: nothing is loaded and
    // scripted_run stays as it was.
    if (platform::select_backend() != platform::BACKEND::headless || !path || !*path) return true;
    if (!platform::load_event_script(path, error)) return false;
    shell.scripted_run = true;
    return true;
}

bool startup_script_given() { return shell.scripted_run; }

bool startup_script_finished() { return shell.scripted_run && !platform::input_can_arrive(); }
