// The program's entry: one copy per machine (an unattended run: one per game folder), the install folder as
// the working folder, then the game.
#include <cstdlib>
#include <string>

#include "base/display/graphics.h"
#include "base/display/message_box.h"
#include "base/display/script_commands.h"
#include "base/report.h"
#include "code/shell/game_session.h"
#include "code/shell/main_loop.h"
#include "code/shell/startup.h"
#include "platform/headless/headless.h"
#include "platform/process.h"

namespace {

bool take_lock(const platform::INSTANCE_LOCK_RESULT& lock, const char* where)
{
    if (lock.outcome == platform::INSTANCE_LOCK_RESULT::HELD_BY_ANOTHER_COPY) {
        const std::string text = std::string("Tactivo 2001/02 is already running ") + where + ".";
        message_box("Already Running", text.c_str());
        return false;
    }
    if (!lock) {
        const std::string text = "Unable to take the lock that keeps Tactivo 2001/02 to one copy: " + lock.problem;
        message_box("Error", text.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::set_command_line(argc, argv);
    // A game with a screen keeps to one copy for the user; an unattended run locks its game folder, so that
    // runs of different folders go side by side.
    const bool unattended = unattended_switch_given(platform::command_line_without_program().c_str());
    if (!unattended && !take_lock(platform::acquire_instance_lock(instance_lock_name), "on this machine")) return -1;
    set_pointer_hiding(1);

    // No install folder configured: the game runs from the folder it was started in.
    const std::string folder = platform::configured_install_folder();
    if (!folder.empty()) {
        if (platform::change_directory(folder))
            debug_text("WinMain() : CWD changed to %s", folder.c_str());
        else
            debug_text("WinMain() : chdir( \"%s\" ) Failed", folder.c_str());
    }
    if (unattended && !take_lock(platform::acquire_folder_lock(platform::current_directory()), "in this folder"))
        return -1;

    if (const char* script = std::getenv("TACTIVO_SCRIPT")) {
        std::string error;
        if (!load_startup_script(script, error)) {
            message_box("Error", error.c_str());
            return -1;
        }
        install_page_script_commands();
    } else {
        platform::set_headless_idle_sleeps(true);  // nobody gives a headless game input: it may sleep
    }

    if (const char* date = std::getenv("TACTIVO_TRANSFER_RULES_DATE")) {
        std::string error;
        if (!set_transfer_system_change_date(date, error)) {
            message_box("Error", error.c_str());
            return -1;
        }
    }

    init_game(platform::command_line_without_program().c_str());
    run_game();
}
