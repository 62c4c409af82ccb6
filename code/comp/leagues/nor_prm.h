// The Norwegian premier division, head of the Norwegian chain: 14 clubs, two meetings from April to October.
// Its season change also exchanges clubs between the first division and the eight regional groups of the
// third level (no league object plays them) and re-forms those groups from north to south.
#pragma once

#include <cstdint>

#include "code/comp/leagues/national_league.h"

inline constexpr std::uint8_t norwegian_ruling_body = 21;

class NOR_PRM : public NATIONAL_LEAGUE {
public:
    NOR_PRM(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                             std::uint8_t worst) override;

    // Four regional clubs up to the first division, its relegated clubs down to the first group.
    void exchange_regional_clubs();
    // The first 96 regional clubs in database order into groups of twelve by latitude; the number placed.
    int regroup_regions();

    static constexpr int team_total = 14;
    static constexpr int match_days_total = 26;
};
