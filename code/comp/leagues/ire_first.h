// The Irish first division: nine to twelve clubs; the champion goes up, the runner-up plays the premier
// division's play-off club.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/upper_playoff.h"

class IRE_FIRST : public UPPER_PLAYOFF_LEAGUE {
public:
    IRE_FIRST(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    int set_teams() override;

    static const UPPER_PLAYOFF_RULES rules;

protected:
    bool league_schedule(COMP_SCHEDULE& schedule) override;
};

std::unique_ptr<COMP> construct_ire_first(std::int16_t season_year, CLUB_COMP* record);
