// The top Danish division: 12 clubs meeting three times over 33 match days, the top of the Danish chain; its
// season change also exchanges clubs between den_second and the fourth level.
#pragma once

#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/league_tools.h"

inline constexpr std::uint8_t danish_ruling_body = 8;

class den_prm : public DOMESTIC_LEAGUE {
public:
    den_prm(std::int16_t season_year, CLUB_COMP* record);
    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;

private:
    // Up to four fourth-level clubs into den_second and as many of its relegated clubs down.
    void exchange_with_fourth_level();
};

// A Danish calendar: the autumn rows, then the spring rows of the season year's parity.
bool danish_schedule(int stage, COMP_SCHEDULE& schedule, std::int16_t season_year, const char* defaults,
                     const char* autumn, const char* spring_even, const char* spring_odd);
