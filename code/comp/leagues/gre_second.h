// The Greek second division: 14 clubs, two promoted and two relegated to the third level.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/league_family.h"

class GRE_SECOND : public FAMILY_LEAGUE {
public:
    GRE_SECOND(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;

    static constexpr int team_total = 14;
    static constexpr int match_days_total = 30;
};

std::unique_ptr<COMP> construct_gre_second(std::int16_t season_year, CLUB_COMP* record);
