// The Greek premier division, top of the Greek chain: 14 clubs, two relegated. Its season change exchanges
// clubs with the second division and refills that from the third level, which no league object plays.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/league_family.h"

inline constexpr std::uint8_t greek_ruling_body = 32;

class GRE_PRM : public FAMILY_LEAGUE {
public:
    GRE_PRM(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;

    void refill_second_division();

    static constexpr int team_total = 14;
    static constexpr int match_days_total = 26;
};

// The stage 0 calendar both Greek leagues answer: the three Sundays of the relegation group.
bool greek_relegation_group_schedule(std::int16_t season_year, COMP_SCHEDULE& schedule);
// The settings both Greek leagues share.
void set_greek_rules(LEAGUE& league);

std::unique_ptr<COMP> construct_gre_prm(std::int16_t season_year, CLUB_COMP* record);
