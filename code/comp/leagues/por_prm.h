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
    // With the third level played: the reserve clubs settled on the finished tables (apply_b_club_rules), then
    // the exchanges of the chain and of the second division with each of the three groups.
    void promote_and_relegate(int mode) override;
    void apply_b_club_rules();
    // The third level played: its relegated clubs go to the fourth level and as many Portuguese clubs of the
    // fourth or the generic lower level come up, drawn at random (counted first: never more down than come up).
    // The number that came up.
    int exchange_with_fourth_level();
    // Next season's groups of the third level by latitude: the southernmost 20 South, the next 20 Central, the
    // rest North. The number of clubs regrouped.
    static int regroup_third_level();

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
