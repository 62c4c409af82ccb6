// The screen point of a position code inside a pitch rectangle (goals at the top and bottom, own goal at
// the bottom), for every screen that places players on a pitch.
#pragma once

#include <cstdint>

// 1, or 0 after a report when the code holds no position bit (or no side bit, unless a goalkeeper). With
// the five-lane flag the sides stand at tenths of the width, without it a line is spread over four lanes.
int get_position_point(std::int32_t code, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                       std::int32_t* x, std::int32_t* y, std::int32_t five_lanes);
