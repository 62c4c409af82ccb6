// The Japanese second division: twelve clubs meeting four times from March to November; two go up.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/league_family.h"

class JAP_J2 : public FAMILY_LEAGUE {
public:
    JAP_J2(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    using LEAGUE::points_for_result;
    std::uint8_t points_for_result(std::int32_t team, const FIXTURE& fixture, const LEAGUE& counted) override;

    static constexpr int team_total = 12;
    static constexpr int match_days_total = 44;
};

std::unique_ptr<COMP> construct_jap_j2(std::int16_t season_year, CLUB_COMP* record);
