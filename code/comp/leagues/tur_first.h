// The Turkish first division, head of the Turkish chain: 18 clubs, two television picks on most Sundays,
// three relegated. Its season change also exchanges the second division with the third level when no league
// object plays that level, and regroups the third level's clubs into five groups by geography.
#pragma once

#include <cstdint>

#include "code/comp/leagues/national_league.h"

inline constexpr std::uint8_t turkish_ruling_body = 37;

class TUR_FIRST : public NATIONAL_LEAGUE {
public:
    TUR_FIRST(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;

    // The clubs the database lists under the five group records become clubs of the third level, each with
    // its group; the number moved.
    static int fold_third_level_groups();
    // The third level's clubs (first 50 in database order) into five groups of ten by the longitude of
    // their city, west first; the number placed.
    static int assign_second_b_groups();
    // With the third division played: the exchanges of the chain, and of the second division with each of the
    // third division's five first-phase tables.
    void promote_and_relegate(int mode) override;
    // With the third division played: when the lower level holds more than nine clubs, ten of them drawn at
    // random come up and the third division's relegated go down (never more down than come up); with nine or
    // fewer nobody moves. The number that came up.
    int exchange_with_lower_level();

    static constexpr int team_total = 18;
};

class TUR_SECOND : public NATIONAL_LEAGUE {
public:
    TUR_SECOND(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;

    static constexpr int team_total = 20;
};
