// What the movement with and without the ball's possession share: the moves they answer, the instruction
// bits they read, the chase of a loose ball and the keeper's kick-out places.
#pragma once

#include <cstdint>

#include "code/match/match_engine.h"

namespace off_ball {

// Player instruction bits.
inline constexpr std::uint64_t pressing_team = 1ULL << 13;
inline constexpr std::uint64_t pressing_yes = 1ULL << 15;
inline constexpr std::uint64_t free_role_yes = 1ULL << 21;
inline constexpr std::uint64_t cross_ball_yes = 1ULL << 34;
// Team instruction bits.
inline constexpr std::uint32_t team_pressing_yes = 0x100;
inline constexpr std::uint32_t team_offside_trap = 0x400;
inline constexpr std::uint32_t team_men_behind_ball = 0x4000;
// Position code bits.
inline constexpr int code_sweeper_or_defender = 0x2 | 0x4;
inline constexpr int code_midfield_or_forward = 0x8 | 0x10 | 0x20 | 0x40;
inline constexpr int code_central = 0x100 | 0x200 | 0x400;
// The free-zone query's flags: he keeps onside; and a row back is not penalised.
inline constexpr int free_onside = 4;
inline constexpr int free_onside_back = 12;

inline OFF_BALL_MOVE step_to(int column, int row, int kind)
{
    return {OFF_BALL_MOVE::move, static_cast<std::int8_t>(column), static_cast<std::int8_t>(row),
            static_cast<std::int16_t>(kind)};
}
inline OFF_BALL_MOVE one_row_back() { return {OFF_BALL_MOVE::step_back, -1, -1, -1}; }

// A marker's cell by his man standing at the cell: one row nearer his own goal (within the grid) and one
// column nearer the centre.
inline void goal_side_of(int side, int& column, int& row)
{
    if ((side & 1) == 0) {
        if (row > 0) --row;
    } else if (row < pitch_rows - 1) {
        ++row;
    }
    if (column <= 2)
        ++column;
    else if (column >= 6)
        --column;
}

// A loose ball: its awaited receiver runs to it (unless he dawdles), or with nobody awaited the side's chaser
// (unless nobody may chase yet). False when the rule does not move him. Asked at every move off the ball, so
// the test for a loose ball is made inline and the rest only with one.
bool run_for_loose_ball(MATCH_PLAYER& p, OFF_BALL_MOVE& move);
inline bool chase_loose_ball(MATCH_PLAYER& p, OFF_BALL_MOVE& move)
{
    const int possession = p.engine->possession_side;
    return possession != 0 && possession != 1 && run_for_loose_ball(p, move);
}
// A goalkeeper holds the ball: the player goes straight to his kick-out place. False otherwise (tested inline,
// as above).
bool go_to_kick_out_place(MATCH_PLAYER& p, OFF_BALL_MOVE& move);
inline bool take_kick_out_place(MATCH_PLAYER& p, OFF_BALL_MOVE& move)
{
    const ZEV_MATCH_ENGINE& e = *p.engine;
    return e.ball_state == -1 && (e.possession_side == 0 || e.possession_side == 1) && go_to_kick_out_place(p, move);
}

}  // namespace off_ball
