// The Northern Irish first division: ten clubs; the champion goes up, the runner-up plays the premier
// division's ninth.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/upper_playoff.h"

class NIR_FIRST : public UPPER_PLAYOFF_LEAGUE {
public:
    NIR_FIRST(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    int set_teams() override;

    static const UPPER_PLAYOFF_RULES rules;
    static constexpr int team_total = 10;

protected:
    bool league_schedule(COMP_SCHEDULE& schedule) override;
};

std::unique_ptr<COMP> construct_nir_first(std::int16_t season_year, CLUB_COMP* record);
