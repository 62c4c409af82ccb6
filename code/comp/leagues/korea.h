// The Korean league: one division of ten clubs meeting three times from June to October (from the end of July
// in 2002), with no division above or below it.
#pragma once

#include <span>

#include "code/comp/leagues/table_league.h"

inline constexpr std::uint8_t korean_ruling_body = 42;

std::span<const DIVISION_ROW> korean_divisions();
