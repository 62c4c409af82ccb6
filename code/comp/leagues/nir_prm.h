// The Northern Irish premier division, top of its chain: ten clubs meeting four times; one club goes down
// for each that comes up.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/league_family.h"

inline constexpr std::uint8_t northern_irish_ruling_body = 36;

class NIR_PRM : public FAMILY_LEAGUE {
public:
    NIR_PRM(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst) override;

    static constexpr int team_total = 10;
    static constexpr int match_days_total = 36;
};

// The Northern Irish calendar: the second half on Sundays (first division) or Saturdays (premier division).
bool northern_irish_schedule(std::int16_t season_year, bool sundays, COMP_SCHEDULE& schedule);
// The settings both divisions share.
void set_northern_irish_rules(LEAGUE& league);

std::unique_ptr<COMP> construct_nir_prm(std::int16_t season_year, CLUB_COMP* record);
