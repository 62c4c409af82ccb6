// The Scottish second and third divisions: 10 clubs each meeting four times, with the same calendar.
#pragma once

#include "code/comp/leagues/national_league.h"

// The calendar both lower Scottish divisions play.
bool scottish_lower_schedule(int stage, COMP_SCHEDULE& schedule, std::int16_t season_year);

class SCO_SECOND : public NATIONAL_LEAGUE {
public:
    SCO_SECOND(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;

    static constexpr int team_total = 10;
};

class SCO_THIRD : public NATIONAL_LEAGUE {
public:
    SCO_THIRD(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;

    static constexpr int team_total = 10;
};
