// A played match as the boards judge it: the fixture's facts and, when statistics were kept, each side's
// shots and player lines (11 starters, then 9 substitutes). Made by the shell from the calendar fixture and
// its statistics block for the managers' row of the result table.
#pragma once

#include <cstdint>

#include "base/date.h"
#include "code/services/comp_team_stats.h"

struct FIXTURE;

inline constexpr int board_match_lines = 20;

struct BOARD_MATCH_LINE {
    std::int32_t person = -1;        // -1 an empty line
    std::int8_t substituted = -1;    // the minute he was substituted, -1 never
    std::int8_t came_on = -1;        // -1 never
    std::int8_t left = -1;           // the minute he left the pitch for another reason, -1 none
    std::uint8_t rating = 0;         // 1..10
    std::int16_t current_reputation = 0;
    std::int16_t home_reputation = 0;
    std::int16_t world_reputation = 0;
};

struct BOARD_MATCH_SIDE {
    int shots = 0;
    int shots_on_target = 0;
    BOARD_MATCH_LINE lines[board_match_lines];
};

struct BOARD_MATCH {
    const FIXTURE* fixture = nullptr;  // the calendar fixture, handed on to the press
    std::int32_t comp_id = -1;       // -2 a made-up fixture of a simulated match
    std::int32_t stadium = -1;
    std::int32_t home = -1;
    std::int32_t away = -1;
    DATE date;
    std::int16_t round_code = 0;     // tens the stage (120 quarter-final .. 160 play-off), units the leg
    std::int16_t stage_code = 0;     // 1055..1062 groups A to H
    std::int8_t kind = 0;            // 8 a continental club match
    bool played = false;
    bool abandoned = false;
    int goals[2] = {0, 0};           // home, away
    int extra_goals[2] = {-1, -1};   // after extra time, -1 none
    int shootout[2] = {-1, -1};      // -1 none
    int aggregate[2] = {-1, -1};     // a second leg's aggregates, -1 not a second leg
    bool decided[2] = {false, false};  // the competition sent the side through on level aggregates
    std::int32_t stats_slot = -1;
    MATCH_RECORD records[2]{};       // each side's record of the match (home first)
    bool has_stats = false;
    bool all_starters = false;       // every starter counts 90 minutes
    int length = 90;                 // minutes
    BOARD_MATCH_SIDE sides[2];
};
