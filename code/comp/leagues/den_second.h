// The third Danish level: 16 clubs over 30 match days; three up, four down to the fourth level.
#pragma once

#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/league_tools.h"

class den_second : public DOMESTIC_LEAGUE {
public:
    den_second(std::int16_t season_year, CLUB_COMP* record);
    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
};
