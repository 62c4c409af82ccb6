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

// The settings every Danish division shares: points 3 and 1, goal difference then goals for, squad numbers,
// 3 substitutions; the calendar is taken from create_schedule(-1) (0 when there is none).
int set_danish_rules(LEAGUE& league, int meetings, int promoted, int relegated, std::int32_t parent_id,
                     std::int32_t next_id, int substitutes);
// A Danish calendar: the autumn rows, then the spring rows of the season year's parity.
bool danish_schedule(int stage, COMP_SCHEDULE& schedule, std::int16_t season_year, const char* defaults,
                     const char* autumn, const char* spring_even, const char* spring_odd);
