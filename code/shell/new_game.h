// Creating a new game: the chosen nations' database reduced, the runtime tables built, every manager object
// of the game constructed in its fixed order (44 progress steps), the competitions created, and the
// calendar run up to the day on which the human managers take over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/date.h"

// The set-up flags of the process.
struct SETUP_STATE {
    int game_running = 0;       // 1 once the start menu has handed a game over; never cleared
    int new_game_started = 0;   // the game was created rather than restored
    int game_restored = 0;
    int network_game = 0;
    int network_allowed = 1;    // cleared by "-nonetwork"
    int use_real_players = 1;   // 0: every person gets made-up names
    int hide_real_players_choice = 0;
    int on_holiday = 0;         // the automatic set-up's manager starts on holiday
    char network_game_name[51] = {};         // the network game hosted or joined (50 characters)
    char network_selector_folder[260] = {};  // the folder of the network name screen's file selector
};
inline constexpr int network_game_name_size = 51;
SETUP_STATE& setup_state();
void reset_setup_state();

// The folder of the game's data (ZEV_DATA), without a closing '/'.
std::string data_folder();

// The date on which the default world's database starts: 1 January 2001.
DATE database_start_date();

// 1 when the game is ready, 0 when it was refused (the disk or memory flag set) or failed (after a report).
int initialise_game_data();
// The interface language's home nation as the only (foreground) choice; 1, or 0 after a report.
int select_default_nation();
// game_start_date from the default nation's (or the first foreground nation's) season start; 0 when no
// entry fits.
int set_game_start_date();
// Makes the competition hold exactly `expected` clubs (the database's first clubs of it; more go to the
// generic lower division, too few are filled from the nation's lower clubs).
void check_database_team_count(std::int32_t comp, std::int16_t expected);
// Owned-ground flag, reputation, attendance figures and facilities level of every club.
void set_club_figures();

// The construction steps of a new game, in progress order: the object of the game-object table each
// builds (null for an action of the set-up itself) and what the step does.
struct NEW_GAME_STEP {
    int value;           // 1-44
    const char* object;  // the game-object row, or null
    const char* action;  // the set-up's own action, or null
};
const std::vector<NEW_GAME_STEP>& new_game_steps();

// What the creation asks of the machine; tests replace them (null puts the real one back).
struct NEW_GAME_PROBES {
    std::int32_t (*free_disk_mb)() = nullptr;
    std::int32_t (*free_memory_mb)() = nullptr;
};
void set_new_game_probes(const NEW_GAME_PROBES& probes);
// The progress value reached by the last creation (0 none), for the tests of its refusals.
int last_new_game_step();
