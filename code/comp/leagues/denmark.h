// The Danish divisions: the premier division of 12 clubs meeting three times, two levels of 16 below it, and
// the fourth level that no league object plays, whose clubs the premier division's season change exchanges
// with the third level's.
#pragma once

#include <span>

#include "code/comp/leagues/table_league.h"

inline constexpr std::uint8_t danish_ruling_body = 8;

std::span<const DIVISION_ROW> danish_divisions();
