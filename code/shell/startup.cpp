#include "code/shell/startup.h"

#include <memory>

#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/message_box.h"
#include "base/display/screen_manager.h"
#include "base/display/sound.h"
#include "base/input_state.h"
#include "base/langlib.h"
#include "base/os.h"
#include "base/report.h"
#include "platform/events.h"
#include "platform/process.h"
#include "platform/video.h"

namespace {

constexpr int screen_width_pixels = 800;
constexpr int screen_height_pixels = 600;
// The built-in outline faces; the bitmap fonts are -1.
constexpr int font_choice_built_in_faces = -2;

// What the start-up opened, so that the shutdown releases exactly that. The game configuration takes the
// sound over when it arrives.
struct SHELL_STATE {
    std::unique_ptr<SOUND> sound;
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
    set_input_hooks(input);

    ERROR_REPORT_HOOKS reports = get_error_report_hooks();
    reports.shutdown_game = shutdown_game;
    set_error_report_hooks(reports);
}

void start_language()
{
    const std::string path = get_data_path("ZEV_DATA", "language.ldb");
    if (!file_exists(path.c_str())) {
        // A data folder without a language file (a build without the default world): the program's own
        // English texts need none.
        debug_text("init_game() : no language file at \"%s\" - the texts stay English", path.c_str());
        return;
    }
    if (setup_language(path.c_str())) return;
    debug_text("init_game() : setup_language( \"%s\" ) Failed - %s", path.c_str(), get_language_error());
    REPORT_ERROR();
    end_game(-1);
}

void start_graphics()
{
    const int full_screen = command_line_has("-windowed") ? 0 : 1;
    // The built-in faces are the default and what "-defaultfont" asks for.
    const int font = font_choice_built_in_faces;
    if (set_graphics_mode(screen_width_pixels, screen_height_pixels, graphics_flag_back_buffer, font, full_screen,
                          product_title))
        return;
    // A mode the system refused may work the other way; fonts that failed fail in either mode.
    if (!graphics_ready() && set_graphics_mode(screen_width_pixels, screen_height_pixels, graphics_flag_back_buffer,
                                               font, 1 - full_screen, product_title))
        return;
    end_game(0);
}

void start_sound()
{
    if (command_line_has("-nosound")) return;
    shell.sound = std::make_unique<SOUND>();
    if (!shell.sound->ok()) {
        message_box("Error", "Unable to initialise the sound - please ensure that DirectX has been installed correctly");
        shell.sound.reset();
        return;
    }
    screen_manager().set_sound_player(shell.sound.get());
}

}  // namespace

int init_game(const char* command_line)
{
    set_command_line_copy(command_line);
    shell.shutting_down = false;
    install_hooks();
    start_language();
    start_graphics();
    start_sound();
    set_game_initialised(true);
    const std::string line = get_command_line_copy();
    shell.memory_check = line.empty() || line.find("nomemcheck") != std::string::npos;
    return 1;
}

void shutdown_game()
{
    if (shell.shutting_down) return;
    shell.shutting_down = true;
    screen_manager().reset();
    screen_manager().set_sound_player(nullptr);
    if (shell.sound) {
        shell.sound->release();
        shell.sound.reset();
    }
    close_graphics();
    free_language();
    set_game_initialised(false);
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
    manager.set_current_slot(0);
    if (DISPLAY* display = manager.player(0).display) display->draw();
    manager.set_current_slot(current);
}

bool memory_check_enabled() { return shell.memory_check; }

bool load_startup_script(const char* path, std::string& error)
{
    if (platform::select_backend() != platform::BACKEND::headless || !path || !*path) return true;
    if (!platform::load_event_script(path, error)) return false;
    shell.scripted_run = true;
    return true;
}

bool startup_script_finished() { return shell.scripted_run && !platform::input_can_arrive(); }
