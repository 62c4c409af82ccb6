// The German divisions. The first division heads the chain: its season change runs promotion and relegation
// for the chain, refills the bottom from the clubs below it, divides the regional clubs into their North and
// South groups and starts the seasons of the lower divisions. The second division is values alone. The
// regional league, played only when Germany's lower leagues are selected, has two groups of 18 clubs: the
// North as the league's own table and the South as its stage 0; two promoted and four relegated from each,
// and reserve sides cannot go up.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "code/comp/leagues/table_league.h"

// The one season in which the four former regional divisions were folded into the regional league.
inline constexpr std::int16_t german_regional_restructuring_season = 2000;

// The regional clubs divided into the North and South groups by the latitude of their cities.
void split_german_regional_groups();

class GER_REGIONAL : public TABLE_LEAGUE {
public:
    GER_REGIONAL(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    // The North group.
    int set_teams() override;
    void start_new_season() override;
    void get_team_list(std::vector<std::int32_t>& teams) override;
    void rank_teams() override;
    int has_promotion_places() override { return 1; }
    int has_relegation_places() override { return 0; }

    // Builds the South group as the stage; false after a report.
    bool create_south_group(int stage);
    // The South group (null before it is built).
    LEAGUE* south() const { return league_stage(0); }

    // Clubs of the North group: 19 in the season of the restructuring, else 18.
    int north_total() const;
    static constexpr int group_total = 18;
};

// The German group links (the club's other division) and the level below the regional league.
std::int32_t german_north_group();
std::int32_t german_south_group();
