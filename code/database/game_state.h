// The values of the running game that the database reads, kept by the game shell: the configured language
// and database size, the game dates, the fog-of-war switch (the rules flag lives with the nationality
// rules), the club list by reputation and
// the per-person and per-club runtime records. The shell fills them in; tests set them directly.
#pragma once

#include <cstdint>
#include <vector>

#include "base/date.h"
#include "base/langlib.h"

// Database-size codes of the game configuration (one of them is set).
inline constexpr std::uint8_t database_size_normal = 1;
inline constexpr std::uint8_t database_size_minimum = 2;
inline constexpr std::uint8_t database_size_maximum = 4;

// The running game's record of one person (person id = index).
struct STAFF_RUNTIME_INFO {
    std::int8_t playing_time = 0;  // -100 to 100
    std::uint8_t flags = 0;        // low four bits: a counter 0 to 15; the high four belong to other code
    std::int32_t linked_person[2] = {-1, -1};  // slots A and B: a person id, -1 empty
    std::int32_t linked_value[2] = {-1, -1};   // the value of each slot, -1 empty
};

// The running game's record of one club (club id = index).
struct CLUB_RUNTIME_INFO {
    std::int32_t value = -1;
    std::int8_t status = 0;
    std::uint8_t extra = 0;
};

struct GAME_STATE {
    LANGUAGE_ID language = LANGUAGE_ENGLISH;          // the language the player has chosen
    std::uint8_t database_size = database_size_normal;
    DATE today;                                       // the current game date
    DATE game_start_date;                             // the game's start year is its year
    std::uint8_t fog_of_war_option = 0;               // non-zero while the fog of war is on
    std::vector<std::int32_t> clubs_by_reputation;    // one club id per club of the club table
    std::vector<STAFF_RUNTIME_INFO> staff_runtime;
    std::vector<CLUB_RUNTIME_INFO> club_runtime;
    std::int32_t unique_game_id = 0;                  // the seed fixed when the game began; kept in the save

    std::uint8_t time_of_day = 0;                     // the current part of the day: 0 morning, 1 afternoon, 2 evening
    std::int32_t main_nation = -1;                    // the nation chosen as the main one at set-up, -1 none

    // The shell's language switch (the configuration's set_language): makes the language current when
    // it is available and returns 1, else 0. Absent, the configured language is simply replaced.
    int (*set_language)(LANGUAGE_ID language) = nullptr;
};

GAME_STATE& game_state();
// Back to the values of a process that has started no game.
void reset_game_state();
// Switches the game to a language through the shell's switch.
int set_game_language(LANGUAGE_ID language);
