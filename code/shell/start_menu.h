// The start menu: how a game comes into being (a new game, a quick start file, a restored saved game, the
// switch "-load", the set-up files quick_start.cfg and auto_setup.cfg) before the main loop takes it over.
#pragma once

#include <cstdint>
#include <string>

// Prepares the process for a game ("-seed", "-nonetwork"), runs the start menu until a game is set up and
// hands it over: 1. A set-up that was refused or failed is cleaned up and the menu comes back.
int run_start_menu();
void draw_start_menu();
std::int32_t start_menu_event(std::int16_t object);
// 1 for a saved game (archive kind 22), else 2; a null path is a program error.
int check_saved_game_file(const char* path);

// The path that follows "-load" in the command line as given (its case kept): the text between double
// quotes, or up to the next blank; "" when there is none or its extension is neither ".sav" nor ".qst".
std::string load_switch_path(const char* command_line);
// The number after "-seed" (blanks skipped); false when there is none.
bool seed_switch_value(const char* command_line, std::int32_t& seed);
// Tests: the command line as given (null: the process's own).
void set_start_menu_command_line(const char* command_line);
