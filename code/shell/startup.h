// The frame of the process: the start-up of the game's services, the run, and the one shutdown that every
// way of stopping goes through (a closed window, Escape on the title page, a quit message, a fatal error,
// a restart).
#pragma once

#include <string>

// The game's name with its season: the window title, the single-instance lock and the title page.
inline constexpr const char* product_title = "Tactivo 2001/02";
inline constexpr const char* instance_lock_name = "Tactivo 2001/02 Process";

// Keeps the lower-cased command line (null counts as empty), creates the game configuration (which starts
// the language, the fonts, the screen and the sound) and marks the game initialised. Returns 1; a failure
// the game cannot start without ends the process (language file damaged or fonts missing: -1; no screen
// mode: 0).
int init_game(const char* command_line);

// Seeds the random numbers (the number after "-seed", else from the time) and runs the game until it is
// left; never returns.
[[noreturn]] void run_game();

// Cleans the game up (every game object, the screens and the temporary files), then releases the game
// configuration with the sound, the graphics and the language, each only if it exists, and marks the game
// no longer initialised. Safe in any state and more than once.
void shutdown_game();

// Shuts the game down and ends the process with the code.
[[noreturn]] void end_game(int code);

// Shuts the game down and starts the program again with its own command line; the old process ends with 0.
[[noreturn]] void restart_game();

// The window's redraw (activation, paint): puts the surfaces back and draws this PC's page whole. Nothing
// until the game is initialised.
void redraw_local_display();

// Whether the new-game, load and save code refuse to go on when memory is short: on with an empty command
// line or one holding "nomemcheck", off for any other.
bool memory_check_enabled();

// Headless runs: when a script of input was given (TACTIVO_SCRIPT) it is loaded here, and the run then
// ends with 0 once the script is used up. False (with the reason) for a script that cannot be read.
bool load_startup_script(const char* path, std::string& error);
// Whether the run was given a script of input.
bool startup_script_given();
// Whether the run was given a script that has now been used up.
bool startup_script_finished();
