// Serie B, the second Italian division: twenty clubs, four up and four down, with the tie play-off of the
// Italian top divisions for every tied pair across a zone boundary.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/ita_tie_playoff.h"

class ITA_SER_B : public ITALIAN_TOP_DIVISION {
public:
    ITA_SER_B(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    int set_teams() override;
    std::vector<std::uint8_t> zone_table() override;

    static constexpr int team_total = 20;
    static constexpr int match_days_total = 38;
    static const ROUND_LAYOUT tie_round;

protected:
    bool league_schedule(COMP_SCHEDULE& schedule) override;

private:
    bool first_build_ = false;
};

std::unique_ptr<COMP> construct_ita_ser_b(std::int16_t season_year, CLUB_COMP* record);
