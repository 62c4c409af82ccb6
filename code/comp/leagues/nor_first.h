// The Norwegian first division, below the premier division: sixteen clubs (or fourteen) from April to October;
// two go up, the third plays the premier division's play-off club in October, four go down (two of fourteen).
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/upper_playoff.h"

class NOR_FIRST : public UPPER_PLAYOFF_LEAGUE {
public:
    NOR_FIRST(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    int set_teams() override;

    static const UPPER_PLAYOFF_RULES rules;

protected:
    bool league_schedule(COMP_SCHEDULE& schedule) override;
};

std::unique_ptr<COMP> construct_nor_first(std::int16_t season_year, CLUB_COMP* record);
