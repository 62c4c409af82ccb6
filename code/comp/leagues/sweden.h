// The Swedish divisions, played within one calendar year. The premier division's twelfth meets the first
// division's third in a two-legged play-off (the first division's stage); the premier division heads the
// chain, exchanges the first division with the regional third level and chooses next season's six regional
// groups by the clubs' geography. The third level is played only with the nation's lower divisions: six
// regional groups of twelve (the North group as the league's own table, the other five as its stages 0-4), then
// a promotion play-off of the six group winners (stage 5) and a relegation play-off (stage 6) in which twelve
// lower-division clubs meet the six tenth-placed clubs. Twelve more lower-division clubs, drawn with the
// play-off, come up directly; their numbers are the third level's own saved bytes.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "code/comp/leagues/group_level.h"
#include "code/comp/leagues/table_league.h"

// The premier division: the folding of the regional groups into the third level, the exchanges and the
// regrouping.
class SWE_PRM : public TABLE_LEAGUE {
public:
    SWE_PRM(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    void start_new_season() override;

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
};

// The first division: the play-off against the premier division's twelfth.
class SWE_FIRST : public TABLE_LEAGUE {
public:
    SWE_FIRST(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    void next_stage() override;
};

// The six regional groups in the order the regrouping tries them: North, South Gotaland, East Gotaland,
// West Gotaland, East Svealand, West Svealand.
std::vector<std::int32_t> swedish_regional_groups();

// The group division of each group: North, then the divisions of stages 0-4 (East Svealand, West Svealand,
// East Gotaland, West Gotaland, South Gotaland).
std::vector<std::int32_t> swedish_third_level_groups();

// The third level, a league of its own that is not a division row.
class SWE_SECOND : public GROUPED_LEVEL {
public:
    SWE_SECOND(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    // The North group.
    int set_teams() override;
    void start_new_season() override;
    void next_stage() override;
    int has_promotion_places() override { return 1; }
    int has_relegation_places() override { return 1; }
    void record_winners() override {}
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;

    // Builds group i (0-4) as stage i; false after a report.
    bool create_group(int i) override;
    // Stage 5: the six group winners, drawn at once.
    bool create_promotion_playoff();
    // Stage 6: twelve lower-division clubs drawn (twelve more come up directly) and the six tenth-placed clubs.
    bool create_relegation_playoff();
    // The group table a club plays in, found by its group division (null: none, or after a report another).
    LEAGUE* group_of(const CLUB& club, bool* reported = nullptr);

    // The lower-division clubs that go up directly at the season change (-1 none).
    std::array<std::int32_t, 12> promoted_club_numbers;

    static constexpr int group_total = 12;
    static constexpr int stage_total = 7;

private:
    bool first_season_ = false;
};

// The third level's fates: its groups' play-off places and its two play-offs.
extern const FATE_RULES swedish_third_level_fates;
