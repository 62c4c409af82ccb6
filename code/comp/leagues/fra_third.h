// The third French division (the national level): 18 clubs over 34 match days; three up (four in season 2000)
// and four down to the amateur level.
#pragma once

#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/league_tools.h"

class fra_third : public DOMESTIC_LEAGUE {
public:
    fra_third(std::int16_t season_year, CLUB_COMP* record);
    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    static constexpr int team_total = 18;
};
