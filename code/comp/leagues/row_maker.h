// The `make` of a division row whose own class is built from the row, a table of its rules, the season and
// the record (the play-off against the division above, the deciders of level clubs, the tie play-off).
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/table_league.h"

template <class LEAGUE_CLASS, const auto& rules>
std::unique_ptr<TABLE_LEAGUE> make_league_with_rules(const DIVISION_ROW& row, std::int16_t season_year,
                                                     CLUB_COMP* record)
{
    return std::make_unique<LEAGUE_CLASS>(row, rules, season_year, record);
}
