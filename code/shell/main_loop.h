// The game clock from the intro on: the start menu until a game exists, then the day road's passes for
// ever. Every way out ends the process.
#pragma once

#include <cstdint>
#include <string>

[[noreturn]] void main_game_loop();

// The number after "-days" in the command line, 0 without one: a run that ends after that many game days
// with exit code 0, printing the summary line.
std::int32_t days_switch_value(const char* command_line);
// One line: the date, each league's leader and the checksum of a save of the running game made now (the
// save is made in the temporary folder and removed).
std::string game_summary_line();
// The passes of `days` whole days, the turns included.
void run_game_days(std::int32_t days);
