// The German second division: 18 clubs, three promoted and four relegated to the regional league.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/league_family.h"

class GER_SECOND : public FAMILY_LEAGUE {
public:
    GER_SECOND(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;

    static constexpr int team_total = 18;
    static constexpr int match_days_total = 34;
};

std::unique_ptr<COMP> construct_ger_second(std::int16_t season_year, CLUB_COMP* record);
