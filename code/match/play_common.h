// Small shared tests of the ball play (passing, control, the contest for a pass): where a player or a cell
// lies seen from a side, and his values by kind.
#pragma once

#include <algorithm>
#include <cstdint>

#include "base/random.h"

#include "code/match/bearings.h"
#include "code/match/match_engine.h"

namespace ball_play {

inline int action_value(const MATCH_PLAYER& p, int kind) { return kind >= 0 && kind < 63 ? p.action_values[kind] : 0; }

// His slot's code and orders in his own engine's formation, 0 without an engine or off the pitch, read where his
// slot's writer pointed them.
inline int position_code(const MATCH_PLAYER& p) { return p.engine ? p.slot_code_value() : 0; }
inline std::uint64_t player_instructions(const MATCH_PLAYER& p) { return p.engine ? p.instructions_value() : 0; }

inline bool is_keeper(const MATCH_PLAYER& p) { return position_code(p) == 0x1; }

// The row of the goal line the side attacks.
constexpr int attacked_goal_row(int side) { return (side & 1) == 0 ? pitch_rows - 1 : 0; }

// The penalty area the side attacks, and the one it defends.
constexpr bool in_attacking_area(int side, int column, int row)
{
    return column >= 2 && column <= 6 && ((side & 1) == 0 ? row >= 10 && row <= 11 : row >= 0 && row <= 1);
}
constexpr bool in_defended_area(int side, int column, int row)
{
    return column >= 2 && column <= 6 && ((side & 1) == 0 ? row >= 0 && row <= 1 : row >= 10 && row <= 11);
}
constexpr bool in_attacking_third(int side, int row) { return (side & 1) == 0 ? row >= 9 : row <= 2; }
constexpr bool in_own_third(int side, int row) { return (side & 1) == 0 ? row <= 2 : row >= 9; }
constexpr bool in_own_half(int side, int row) { return (side & 1) == 0 ? row <= 5 : row >= 6; }

inline bool in_own_area(const MATCH_PLAYER& p) { return in_defended_area(p.side, p.zone_x, p.zone_y); }
inline bool in_attacking_area(const MATCH_PLAYER& p) { return in_attacking_area(p.side, p.zone_x, p.zone_y); }

// The foul event of a challenge kind.
inline int challenge_foul_event(int kind)
{
    switch (kind) {
    case 1: return 8177;
    case 12: return 8180;
    case 19:
    case 33: return 8174;
    case 21: return 8176;
    case 34: return 8178;
    case 41: return 8175;
    case 42: return 8171;
    case 43: return 8172;
    case 44: return 8173;
    case 45: return 8170;
    case 46: return 8179;
    default: return 8169;
    }
}

// The note a challenger whose foul was punished by a dismissal for violent conduct leaves for after the
// match, against the player he fouled (the statistic that gates it is read from his record).
void note_foul_reaction(ZEV_MATCH_ENGINE& e, const MATCH_PLAYER& challenger, const MATCH_PLAYER& victim, const MATCH_OFFICIAL::VERDICT& v);

// The row of the pitch a position code plays in by its first role bit: goalkeeper 0 .. forward 5; any other
// code counts as midfield.
constexpr int position_row(int code)
{
    return (code & 0x1) ? 0 : (code & 0x4) ? 1 : (code & 0x8) ? 2 : (code & 0x10) ? 3 : (code & 0x20) ? 4 : (code & 0x40) ? 5 : 3;
}

// A midfielder or attacking midfielder on a flank; a defender or sweeper.
constexpr bool is_wide_midfielder(int code) { return (code & (0x10 | 0x20)) && (code & (0x80 | 0x800)); }
constexpr bool is_back(int code) { return (code & (0x2 | 0x4)) != 0; }

// The angle between two bearings, 0..180.
inline int folded_angle(int a, int b)
{
    int d = (a - b) % 360;
    if (d < 0) d = -d;
    return d > 180 ? 360 - d : d;
}

// MATCH_PLAYER::can_see_cell, inline for the move choice that asks it of the cells around the holder.
[[gnu::always_inline]] inline bool can_see_cell(const MATCH_PLAYER& p, int column, int row)
{
    if (column == p.zone_x && row == p.zone_y) return false;
    const int direction = grid_bearing(std::clamp(column - p.zone_x, -8, 8), std::clamp(row - p.zone_y, -11, 11));
    if (direction == p.facing) return true;
    return folded_angle(p.facing, direction) < static_cast<int>(45 + 2.25 * p.tick_agility);
}

// MATCH_PLAYER::can_play_to_cell, inline for the receiver search that asks it of every team-mate.
[[gnu::always_inline]] inline bool can_play_to_cell(const MATCH_PLAYER& p, int column, int row, bool skill, float reach, float range, int* lanes)
{
    const ZEV_MATCH_ENGINE* e = p.engine;
    const int direction = column == p.zone_x && row == p.zone_y && e
                              ? e->ball_heading
                              : grid_bearing(std::clamp(column - p.zone_x, -8, 8), std::clamp(row - p.zone_y, -11, 11));
    const bool exact = direction == p.facing;
    if (!exact) {
        int half = 75;
        if (skill) {
            const bool cross = e && e->is_cross_position(p, column, row);
            const int base = cross ? static_cast<int>(4 * p.tick_creativity + 10 * reach + 60) : static_cast<int>(5 * p.tick_creativity + 10 * reach + 40);
            half = std::clamp(base - static_cast<int>((p.get_zone_distance(column, row) - range) * 20 - 50), 30, 135);
        }
        if (folded_angle(p.facing, direction) > half) return false;
    }
    if (!lanes) return true;
    *lanes = e ? e->count_opponents_in_lane(p.zone_x, p.zone_y, column, row) : 0;
    if (exact) return true;
    return p.tick_creativity >= random_number(*lanes * *lanes);
}

// What meeting a ball at an angle costs: most when it comes from behind him (his facing along its way),
// the more the higher it is (ball state -1 to 4).
inline int control_facing_penalty(int facing, int heading, int ball_state)
{
    const int d = folded_angle(facing, heading);
    const int room = 5 - ball_state;
    const int q = (2 * (180 - d)) / (room > 1 ? room : 1);
    return d < 90 ? (11 - d / 10) * q : 2 * q;
}

// What the pace of the ball takes off the control, and a heavy (2) or waterlogged (32) ground more.
inline long long control_pace_loss(int pace, int ground)
{
    const long long h = pace - 1;
    long long loss = 20 * h * h * h;
    if (pace != 1) {
        if (ground == 2) loss += (random_number(3) + 1) * h;
        if (ground == 32) loss += (random_number(8) + 3) * h;
    }
    return loss;
}

// A distance of cells in yards as the events show it: whole fives, at least 1.
inline int yards(float cells)
{
    const int y = static_cast<int>(9 * cells + 2.5f) / 5 * 5;
    return y < 1 ? 1 : y;
}

inline std::int16_t clamp16(long long v) { return static_cast<std::int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

// A change of a match rating, kept within the range of the field.
inline void add_rating(MATCH_PLAYER& p, int points) { p.match_rating = clamp16(static_cast<long long>(p.match_rating) + points); }

}  // namespace ball_play
