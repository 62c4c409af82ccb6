// The Print menus' file step, shared by the club and competition screens: the file selector in the print
// folder of the manager at the screen, its answer, and the "Unable To Save" notice.
#pragma once

#include <cstdint>
#include <string>

// Opens the selector ("Save Printout", "Enter File Name", ".txt") on the manager's print folder; the folder
// buffer the selector writes into is the screen's text variable `folder_var`. 1 when it opened.
int open_printout_selector(int folder_var, std::int32_t return_state, std::int16_t text_colour, std::int16_t fill_colour);
// When the pop-up that closed is the printout's selector: its answer is taken and cleared, `path` holds the
// chosen file (empty after Cancel), true.
bool take_printout_path(std::int32_t return_state, std::string& path);
// The notice that the printout could not be written to the file.
void printout_not_saved(const std::string& path, std::int16_t text_colour, std::int16_t fill_colour);
// 1 when the game option "Print To" asks for paper as well as the file.
int printout_also_on_paper();
// Whether the game option "Print To" sends printouts straight to paper.
bool printout_straight_to_paper();
