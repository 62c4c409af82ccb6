// The Northern Irish divisions: the premier division (ten clubs meeting four times) heads the chain above the
// first division (ten clubs meeting four times); one club goes down for each that comes up. The first
// division's champion goes up and its runner-up plays the premier division's ninth. Both play the same
// calendar, the first division's second half on Sundays, with two Christmas rounds chosen by the day of the
// mid-December Saturday.
#pragma once

#include <cstdint>
#include <span>

#include "code/comp/leagues/table_league.h"

// The premier division's outcome codes: a ninth place (the play-off) counts as eighth at best, tenth at worst.
class NIR_PRM : public TABLE_LEAGUE {
public:
    NIR_PRM(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst) override;
};
