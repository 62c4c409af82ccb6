// The Greek divisions: the premier division (14 clubs, two relegated) heads the chain above the second division
// (14 clubs, two promoted, two relegated to the third level, which no league object plays). The premier
// division's season change exchanges clubs with the second division and refills that from the third level.
// Both play their rounds in calendar order and answer a relegation group's calendar as stage 0, but build no
// stage.
#pragma once

#include <cstdint>
#include <span>

#include "code/comp/leagues/table_league.h"

inline constexpr std::uint8_t greek_ruling_body = 32;

std::span<const DIVISION_ROW> greek_divisions();
