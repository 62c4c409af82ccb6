// The Welsh premier league: 18 clubs, two meetings, no division above or below, merit money by final place;
// its two Christmas rounds follow from the Saturday before Christmas.
#pragma once

#include <cstdint>

#include "code/comp/leagues/national_league.h"

inline constexpr std::uint8_t welsh_ruling_body = 40;

class WEL_FIRST : public NATIONAL_LEAGUE {
public:
    WEL_FIRST(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;

    static constexpr int team_total = 18;
    static constexpr int match_days_total = 34;
};
