// The top Belgian division: 18 clubs over 34 match days, the top of the Belgian chain. Its season change
// moves the clubs of the whole chain: the pairwise exchanges, the fourth level's exchange with the third
// division and the third division's re-split into its two groups by the map.
#pragma once

#include <cstdint>
#include <vector>

#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/league_tools.h"

inline constexpr std::uint8_t belgian_ruling_body = 4;

class bel_first : public DOMESTIC_LEAGUE {
public:
    bel_first(std::int16_t season_year, CLUB_COMP* record);
    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;
    void promote_and_relegate(int mode) override;

private:
    void exchange_with_fourth_level();
};

// The clubs of the third division (database order, at most 32) sorted by the second map coordinate of their
// ground's city, smallest first; clubs without a ground or a city go last. The first 16 are marked Group A,
// the others Group B.
void split_belgian_third_division();
// Clubs ordered by the second map coordinate of their ground's city (smallest first, those without a ground
// or city last, database order among equals).
void sort_by_second_coordinate(std::vector<std::int32_t>& clubs);
