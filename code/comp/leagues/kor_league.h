// The Korean league: one division of ten clubs meeting three times from June to October (from the end of July
// in 2002), with no division above or below it.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/league_family.h"

class KOR_LEAGUE : public FAMILY_LEAGUE {
public:
    KOR_LEAGUE(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;

    static constexpr int team_total = 10;
    static constexpr int match_days_total = 27;
};

std::unique_ptr<COMP> construct_kor_league(std::int16_t season_year, CLUB_COMP* record);
