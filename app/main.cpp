// The game's start-up until the shell's own takes over: one copy per machine, the install folder, the
// command line, the 800 x 600 screen, and the message pump until the window is closed or Escape pressed.
#include <cstdlib>
#include <string>

#include "base/input_state.h"
#include "base/os.h"
#include "base/report.h"
#include "platform/audio.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/process.h"
#include "platform/video.h"

namespace {

constexpr int VK_ESCAPE = 0x1B;

void draw_title_frame()
{
    platform::FRAME_BUFFER& frame = platform::back_buffer();
    if (!frame.pixels) return;
    const std::uint16_t black = 0;
    const std::uint16_t navy = platform::pack_pixel(frame.layout, 0, 0, 128);
    const std::uint16_t light_grey = platform::pack_pixel(frame.layout, 224, 224, 224);
    for (int y = 0; y < frame.height; ++y) {
        std::uint16_t* row = frame.pixels + static_cast<std::size_t>(y) * frame.pitch;
        for (int x = 0; x < frame.width; ++x) {
            bool band = y >= frame.height / 2 - 40 && y < frame.height / 2 + 40;
            bool rule = band && (y == frame.height / 2 - 40 || y == frame.height / 2 + 39);
            row[x] = rule ? light_grey : band ? navy : black;
        }
    }
    platform::present(0, 0, frame.width - 1, frame.height - 1);
}

void shutdown_game()
{
    platform::close_audio();
    platform::close_video();
}

}  // namespace

int main(int argc, char** argv)
{
    platform::set_command_line(argc, argv);
    if (!platform::acquire_instance_lock("Tactivo 2001/02 Process")) {
        platform::system_message_box("Already Running", "Tactivo 2001/02 is already running on this machine.");
        return -1;
    }

    std::string folder = platform::configured_install_folder();
    if (!folder.empty()) {
        if (platform::change_directory(folder))
            debug_text("main() : CWD changed to %s", folder.c_str());
        else
            debug_text("main() : chdir( \"%s\" ) Failed", folder.c_str());
    }
    set_command_line_copy(platform::command_line_without_program().c_str());

    if (platform::select_backend() == platform::BACKEND::headless) {
        if (const char* script = std::getenv("TACTIVO_SCRIPT"); script && *script) {
            std::string error;
            if (!platform::load_event_script(script, error)) {
                platform::system_message_box("Error", error.c_str());
                return -1;
            }
        }
    }

    platform::VIDEO_MODE mode;
    mode.title = "Tactivo 2001/02";
    mode.full_screen = !command_line_has("-windowed");
    if (!platform::open_video(mode)) {
        mode.full_screen = !mode.full_screen;
        if (!platform::open_video(mode)) {
            platform::system_message_box("Error", "Unable to open the 800 x 600 screen");
            return 0;
        }
    }
    platform::set_cursor(platform::CURSOR::normal);

    INPUT_HOOKS hooks;
    hooks.redraw_display = draw_title_frame;
    hooks.shutdown_game = shutdown_game;
    set_input_hooks(hooks);
    draw_title_frame();

    for (;;) {
        pump_messages();
        if (input_state.last_key_code == VK_ESCAPE) break;
        platform::wait_for_events(10);
    }
    shutdown_game();
    return 0;
}
