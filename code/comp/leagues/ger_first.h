// The German first division, top of the German chain: 18 clubs, three relegated. Its season change runs
// promotion and relegation for the chain, refills the bottom from the clubs below it, divides the regional
// clubs into their North and South groups and starts the seasons of the lower divisions.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/league_family.h"

inline constexpr std::uint8_t german_ruling_body = 13;
// The one season in which the four former regional divisions were folded into the regional league.
inline constexpr std::int16_t german_regional_restructuring_season = 2000;

class GER_FIRST : public FAMILY_LEAGUE {
public:
    GER_FIRST(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;
    void promote_and_relegate(int mode) override;

    // The steps of the season change.
    void relegate_reserve_sides();
    void refill_second_division();
    void refill_regional_league();
    void split_regional_groups();

    static constexpr int team_total = 18;
    static constexpr int match_days_total = 34;
};

std::unique_ptr<COMP> construct_ger_first(std::int16_t season_year, CLUB_COMP* record);
