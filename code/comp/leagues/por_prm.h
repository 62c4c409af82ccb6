// The Portuguese premier and second divisions: 18 clubs each on 34 Sundays; the premier division heads the
// chain and, when no league object plays the third level, exchanges the second division's relegated clubs
// with clubs drawn from the three regional divisions. A B club never rises to its parent's division.
#pragma once

#include <cstdint>

#include "code/comp/leagues/national_league.h"

inline constexpr std::uint8_t portuguese_ruling_body = 23;

class POR_PRM : public NATIONAL_LEAGUE {
public:
    POR_PRM(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;

    // The third level unplayed: the relegated second-division clubs (and a B club whose parent came down
    // beside it) go to the north regional division, as many regional clubs come up. Counted first: only as
    // many go down as come up. The number exchanged.
    int exchange_with_regional_divisions();

    static constexpr int team_total = 18;
};

class POR_SECOND : public NATIONAL_LEAGUE {
public:
    POR_SECOND(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;

    static constexpr int team_total = 18;
};
