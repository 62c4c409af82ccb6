// The Scottish first division: 10 clubs meeting four times; the champion goes up, two go down.
#pragma once

#include "code/comp/leagues/national_league.h"

class SCO_FIRST : public NATIONAL_LEAGUE {
public:
    SCO_FIRST(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;

    static constexpr int team_total = 10;
    static constexpr int match_days_total = 36;
};
