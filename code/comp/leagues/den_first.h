// The second Danish level: 16 clubs over 30 match days; two up, three down.
#pragma once

#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/league_tools.h"

class den_first : public DOMESTIC_LEAGUE {
public:
    den_first(std::int16_t season_year, CLUB_COMP* record);
    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
};
