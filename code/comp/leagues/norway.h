// The Norwegian divisions. The premier division, head of the chain: 14 clubs, two meetings from April to
// October. Its season change also exchanges clubs between the first division and the eight regional groups of
// the third level (no league object plays them) and re-forms those groups from north to south. The first
// division: sixteen clubs (or fourteen) from April to October; two go up, the third plays the premier
// division's play-off club in October, four go down (two of fourteen).
#pragma once

#include <span>

#include "code/comp/leagues/table_league.h"

// The premier division's own rule: a best or worst place of 12 is stored as 11 and 14.
class NOR_PRM : public TABLE_LEAGUE {
public:
    NOR_PRM(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);
    void record_team_outcome(CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                             std::uint8_t worst) override;
};
