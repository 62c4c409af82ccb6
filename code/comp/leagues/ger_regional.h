// The German regional league, played only when Germany's lower leagues are selected: two groups of 18 clubs,
// the North as the league's own table and the South as its stage 0; two promoted and four relegated from
// each. Reserve sides cannot go up.
#pragma once

#include <cstdint>
#include <memory>

#include "code/comp/leagues/league_family.h"

class GER_REGIONAL : public FAMILY_LEAGUE {
public:
    GER_REGIONAL(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    // The North group.
    int set_teams() override;
    void start_new_season() override;
    void get_team_list(std::vector<std::int32_t>& teams) override;
    void rank_teams() override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst) override;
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

std::unique_ptr<COMP> construct_ger_regional(std::int16_t season_year, CLUB_COMP* record);

// The German group links (the club's other division) and the level below the regional league.
std::int32_t german_north_group();
std::int32_t german_south_group();
