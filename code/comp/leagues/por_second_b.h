// The Portuguese third level, played only with the nation's lower divisions: three regional groups of 20 on 38
// match days (the North group as the league's own table, the Central and South groups as its stages 0 and 1);
// each group's winner goes up and its last four go down. The premier division runs the season change and
// decides next season's groups by latitude.
#pragma once

#include <array>
#include <cstdint>

#include "code/comp/leagues/national_league.h"

class POR_SECOND_B : public NATIONAL_LEAGUE {
public:
    POR_SECOND_B(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    // The North group.
    int set_teams() override;
    void start_new_season() override;
    void rank_teams() override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                             std::uint8_t worst) override;
    void get_team_list(std::vector<std::int32_t>& teams) override;

    // Builds the Central (0) or South (1) group as that stage; false after a report.
    bool create_group(int i);
    // The three group tables: North, Central, South (null where a group is not built).
    std::array<LEAGUE*, 3> groups() const;
    // The group table of a club, by its group division (null: none).
    LEAGUE* group_of(const CLUB& club) const;

    static constexpr int group_total = 20;
};

// The group divisions of the Portuguese third level: North, Central, South.
std::array<std::int32_t, 3> portuguese_third_level_groups();
