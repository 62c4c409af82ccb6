// The second French division: 20 clubs over 38 match days; three up and three down (four up, two down in
// season 2000).
#pragma once

#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/league_tools.h"

class fra_second : public DOMESTIC_LEAGUE {
public:
    fra_second(std::int16_t season_year, CLUB_COMP* record);
    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
};
