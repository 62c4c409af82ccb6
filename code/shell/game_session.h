// The game-wide values of a running game that belong to no manager object: the
// last processed part of day, the chosen leagues, the save bookkeeping and the playing-time clock. The
// game date, start date, database size and runtime tables live in the database's GAME_STATE.
#pragma once

#include <cstdint>
#include <string>

#include "base/date.h"

struct NATION;

struct GAME_SESSION {
    DATE last_processed_date;
    std::uint8_t last_processed_time_of_day = 0;
    std::int32_t leagues_selected = 0;
    std::int32_t foreground_leagues_selected = 0;
    std::int32_t default_nation = -1;  // a nation id, -1 none

    std::int32_t save_game_version = 0;
    DATE last_save_date;
    int game_in_progress = 0;
    int game_saved_flag = 0;
    int changed_since_save = 0;
    int auto_save_file_chosen = 0;  // the person named the file of the automatic saves since the game was loaded
    int leave_requested = 0;     // the window was closed with unsaved changes
    int leave_stop_pending = 0;  // the next pass of the clock stops for it
    int disk_space_low_flag = 0;
    int memory_low_flag = 0;

    std::int32_t playing_time_seconds = 0;
    std::int64_t playing_time_mark = 0;  // wall-clock seconds when the count last moved on

    std::uint8_t transfer_system_changed = 0;  // 0 or 1
    std::uint8_t transfer_rules_code = 10;     // 10 before the change of transfer system, 5 after it
    int transfer_system_change_enabled = 1;
    DATE transfer_system_change_date;  // the database's date of the new FIFA rules (far in the future)
};

GAME_SESSION& game_session();
// Back to the values of a process that has started no game (the wall clock stays as set).
void reset_game_session();
// The change of transfer system of the game that ends goes with it: the next game starts before the change (rules
// 10), as a process that has started no game does, unless its save says otherwise.
void forget_game_transfer_system();
// The date on which the new transfer regulations come into force, for this process's games, as "d.m.yyyy" (a
// setting for trying the change out: TACTIVO_TRANSFER_RULES_DATE). False with the reason for a value that is no
// date; then nothing changes.
bool set_transfer_system_change_date(const char* text, std::string& error);
// The game date of a process with no game: 1 January 2001.
DATE no_game_date();

// Seconds since 1970; a test may fix it (null puts the system clock back).
std::int64_t wall_clock_seconds();
void set_wall_clock(std::int64_t (*clock)());
