// The values of the running game that the database reads, kept by the game shell: the configured language
// and database size, the game dates, the fog-of-war switch (the rules flag lives with the nationality
// rules), the club list by reputation and
// the per-person and per-club runtime records. The shell fills them in; tests set them directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/date.h"
#include "base/langlib.h"

// Database-size codes of the game configuration (one of them is set).
inline constexpr std::uint8_t database_size_normal = 1;
inline constexpr std::uint8_t database_size_minimum = 2;
inline constexpr std::uint8_t database_size_maximum = 4;

#pragma pack(push, 1)

// One {person, value} pair of a person's runtime record; empty {-1, 0}.
struct RUNTIME_PAIR {
    std::int32_t person;
    std::uint8_t value;
};

// The running game's record of one person (person id = index), 79 bytes as saved in general.dat. Its
// fields belong to the subsystems that use them; the database reads the playing time, the counter in the
// low four bits of the flags and the first two linked-person slots (A and B).
struct STAFF_RUNTIME_RECORD {
    std::int32_t main_contract = -1;  // index in the contract manager's table
    std::int32_t loan_contract = -1;
    std::int8_t playing_time = 0;     // -100 to 100
    std::uint8_t counter = 0;
    std::uint8_t discontent = 0;
    std::uint8_t flags = 0;           // bits 0-3 a counter, 4-5 the retirement state, 6 and 7
    std::uint8_t more_flags = 0;      // bits 0 and 1
    std::uint8_t value = 0;
    RUNTIME_PAIR pairs[5] = {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}};
    std::int32_t linked_person[5] = {-1, -1, -1, -1, -1};  // a person id, -1 empty
    std::int32_t linked_value[5] = {-1, -1, -1, -1, -1};   // the value of each slot, -1 empty
};
static_assert(sizeof(STAFF_RUNTIME_RECORD) == 79);
static_assert(offsetof(STAFF_RUNTIME_RECORD, playing_time) == 8 && offsetof(STAFF_RUNTIME_RECORD, discontent) == 10);
static_assert(offsetof(STAFF_RUNTIME_RECORD, flags) == 11 && offsetof(STAFF_RUNTIME_RECORD, value) == 13);
static_assert(offsetof(STAFF_RUNTIME_RECORD, pairs) == 14 && offsetof(STAFF_RUNTIME_RECORD, linked_person) == 39);
static_assert(offsetof(STAFF_RUNTIME_RECORD, linked_value) == 59);

// The running game's record of one club (club id = index), 6 bytes as saved; empty {-1, 0, 0}.
struct CLUB_RUNTIME {
    std::int32_t value = -1;
    std::int8_t league_shift = 0;       // signed: which way the club moved between divisions
    std::uint8_t unsettled_count = 0;
};
static_assert(sizeof(CLUB_RUNTIME) == 6 && offsetof(CLUB_RUNTIME, league_shift) == 4);

#pragma pack(pop)

// The names the database code knows them by.
using STAFF_RUNTIME_INFO = STAFF_RUNTIME_RECORD;
using CLUB_RUNTIME_INFO = CLUB_RUNTIME;

struct GAME_STATE {
    LANGUAGE_ID language = LANGUAGE_ENGLISH;          // the language the player has chosen
    std::uint8_t database_size = database_size_normal;
    DATE today;                                       // the current game date
    DATE game_start_date;                             // the game's start year is its year
    std::uint8_t fog_of_war_option = 0;               // non-zero while the fog of war is on
    std::vector<std::int32_t> clubs_by_reputation;    // one club id per club of the club table (club_rep_table)
    std::vector<STAFF_RUNTIME_RECORD> staff_runtime;  // the records saved in general.dat, one copy
    std::vector<CLUB_RUNTIME> club_runtime;
    std::int32_t unique_game_id = 0;                  // the seed fixed when the game began; kept in the save

    std::uint8_t time_of_day = 0;                     // the current part of the day: 0 morning, 1 afternoon, 2 evening
    std::int32_t main_nation = -1;                    // the nation chosen as the main one at set-up, -1 none

    // The shell's language switch (the configuration's set_language): makes the language current when
    // it is available and returns 1, else 0. Absent, the configured language is simply replaced.
    int (*set_language)(LANGUAGE_ID language) = nullptr;
};

// The running game's state (inline: asked for at every step of the day).
inline GAME_STATE& game_state()
{
    static GAME_STATE state;
    return state;
}

// Back to the values of a process that has started no game.
void reset_game_state();
// Switches the game to a language through the shell's switch.
int set_game_language(LANGUAGE_ID language);
