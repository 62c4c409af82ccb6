// The Swedish premier and first divisions, played within one calendar year. The premier division's twelfth
// meets the first division's third in a two-legged play-off (the first division's stage); the premier division
// heads the chain, exchanges the first division with the regional third level and chooses next season's six
// regional groups by the clubs' geography.
#pragma once

#include <cstdint>
#include <vector>

#include "code/comp/leagues/national_league.h"

inline constexpr std::uint8_t swedish_ruling_body = 28;

class SWE_PRM : public NATIONAL_LEAGUE {
public:
    SWE_PRM(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                             std::uint8_t worst) override;

    // The third level unplayed: up to three regional clubs up for as many of the first division's relegated
    // (counted first), who go to the North division. The number exchanged.
    int exchange_with_regional_divisions();
    // The third level played: the lower-division clubs that won their relegation play-off ties and the twelve
    // drawn with it come up; the relegated clubs of the six groups go down (only as many as come up). Without
    // the play-off as many lower-division clubs as go down are drawn to come up. The number that came up.
    int exchange_with_third_level();
    // How well a club's city fits a regional group, 0-100 (20 everywhere for a club without a city).
    static int group_affinity(const CLUB& club, std::int32_t group);
    // Next season's six groups of twelve for the third level's clubs; false (reported) with fewer than 71.
    static bool regroup_third_level();

    static constexpr int team_total = 14;
};

class SWE_FIRST : public NATIONAL_LEAGUE {
public:
    SWE_FIRST(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void next_stage() override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                             std::uint8_t worst) override;

    static constexpr int team_total = 16;
};

// The six regional groups in the order the regrouping tries them: North, South Gotaland, East Gotaland,
// West Gotaland, East Svealand, West Svealand.
std::vector<std::int32_t> swedish_regional_groups();
