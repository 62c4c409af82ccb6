// get_bearing inline, for the engine's paths that ask it many times a tick (what a player sees and where he
// can play, his facing): the same table, built with the program in match_engine.cpp.
#pragma once

#include <cstdint>

struct GRID_BEARINGS {
    std::int16_t value[17][23];  // dx + 8, dy + 11
};
extern const GRID_BEARINGS grid_bearings;

// The bearing from one cell to another, dx -8..8 and dy -11..11 (0 beyond), as get_bearing gives it.
inline std::int16_t grid_bearing(int dx, int dy)
{
    if (dx < -8 || dx > 8 || dy < -11 || dy > 11) return 0;
    return grid_bearings.value[dx + 8][dy + 11];
}
