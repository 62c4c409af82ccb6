/*
 * Runs the file step of a printout: it opens a file selector on the current manager's folder,
 * hands the answer to the screen that asked, and shows a notice when saving failed. The answer
 * comes back through the screen manager's popup_return_state, popup_result and popup_path. The
 * return_state given to open_printout_selector must therefore be the one later passed to
 * take_printout_path. The last two functions read the print target option.
 */
#include "code/info/screens/print_menu.h"

#include <cstdio>

#include "base/display/screen_manager.h"
#include "base/langlib.h"
#include "code/services/human_managers.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"

namespace {

// The selector keeps the folder in use in a buffer of this size when it closes.
constexpr std::size_t folder_buffer_size = 260;

}  // namespace

int open_printout_selector(int folder_var, std::int32_t return_state, std::int16_t text_colour, std::int16_t fill_colour)
{
    SCREEN_MANAGER& sm = screen_manager();
    const HUMAN_MANAGER_SERVICES& humans = service<HUMAN_MANAGER_SERVICES>();
    const STAFF* manager = humans.current_human_manager();
    // The variable owns a copy of its text, so a text of full length gives the selector a buffer it may fill.
    sm.set_var_text(folder_var, std::string(folder_buffer_size - 1, ' ').c_str());
    // The 259 spaces plus the closing zero make up the 260 bytes that snprintf is allowed to fill
    // below.
    char* folder = const_cast<char*>(sm.get_var_text(folder_var));
    if (!folder) return 0;
    std::snprintf(folder, folder_buffer_size, "%s", manager ? humans.get_folder(4, *manager) : "");
    char title[200], heading[200];
    format_message(title, "Save Printout");
    format_message(heading, "Enter File Name");
    return service<SCREEN_SHELL_SERVICES>().create_file_selector_screen(title, heading, 1, folder, ".txt", "", nullptr,
                                                                        text_colour, fill_colour, return_state);
}

bool take_printout_path(std::int32_t return_state, std::string& path)
{
    SCREEN_MANAGER& sm = screen_manager();
    // An answer meant for another screen is left untouched.
    if (sm.popup_return_state != return_state) return false;
    path = sm.popup_result == 1 ? sm.popup_path : std::string();
    // Clearing the state makes the answer good for one call: asking again with the same non-zero
    // state returns false.
    sm.popup_return_state = 0;
    sm.popup_result = 0;
    sm.popup_path.clear();
    return true;
}

void printout_not_saved(const std::string& path, std::int16_t text_colour, std::int16_t fill_colour)
{
    char title[200], heading[200], text[600];
    format_message(title, "Save Printout");
    format_message(heading, "Unable To Save");
    format_message(text, "The printout \"<%s - file>\" could not be saved.", path.c_str());
    service<SCREEN_SHELL_SERVICES>().create_message_screen(title, heading, text, 0, text_colour, fill_colour, 0);
}

// Paper without a file gives 0 here; printout_straight_to_paper reports that choice.
int printout_also_on_paper() { return service<SCREEN_SHELL_SERVICES>().print_target() == print_to_file_and_paper ? 1 : 0; }

bool printout_straight_to_paper() { return service<SCREEN_SHELL_SERVICES>().print_target() == print_to_paper_only; }
