// Every nation's division rows, and a row by its stem.
#pragma once

#include <memory>
#include <span>

#include "code/comp/leagues/table_league.h"

// The rows of every nation, nation by nation.
std::span<const std::span<const DIVISION_ROW>> division_tables();
// The row of a stem, or null.
const DIVISION_ROW* find_division_row(const char* stem);
// The league of a stem's row (null for a stem without a row).
std::unique_ptr<TABLE_LEAGUE> make_division(const char* stem, std::int16_t season_year, CLUB_COMP* record);
