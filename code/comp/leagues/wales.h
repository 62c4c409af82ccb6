// The Welsh premier league: 18 clubs, two meetings, no division above or below, merit money by final place;
// its two Christmas rounds follow from the Saturday before Christmas.
#pragma once

#include <span>

#include "code/comp/leagues/table_league.h"

inline constexpr std::uint8_t welsh_ruling_body = 40;

std::span<const DIVISION_ROW> welsh_divisions();
