// The Swedish third level, played only with the nation's lower divisions: six regional groups of twelve (the
// North group as the league's own table, the other five as its stages 0-4), then a promotion play-off of the
// six group winners (stage 5) and a relegation play-off (stage 6) in which twelve lower-division clubs meet the
// six tenth-placed clubs. Twelve more lower-division clubs, drawn with the play-off, come up directly; their
// numbers are the league's own saved bytes. The premier division runs the season change.
#pragma once

#include <array>
#include <cstdint>

#include "code/comp/leagues/national_league.h"

class SWE_SECOND : public NATIONAL_LEAGUE {
public:
    SWE_SECOND(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    // The North group.
    int set_teams() override;
    void start_new_season() override;
    void next_stage() override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    void rank_teams() override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t position, std::uint8_t best,
                             std::uint8_t worst) override;
    void get_team_list(std::vector<std::int32_t>& teams) override;
    int has_promotion_places() override { return 1; }
    int has_relegation_places() override { return 1; }
    void record_winners() override {}
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;

    // Builds group i (0-4) as stage i; false after a report.
    bool create_group(int i);
    // Stage 5: the six group winners, drawn at once.
    bool create_promotion_playoff();
    // Stage 6: twelve lower-division clubs drawn (twelve more come up directly) and the six tenth-placed clubs.
    bool create_relegation_playoff();
    // The group table a club plays in, found by its group division (null: none, or after a report another).
    LEAGUE* group_of(const CLUB& club, bool* reported = nullptr);
    // The group tables: the North group, then stages 0-4 (null where a group is not built).
    std::array<LEAGUE*, 6> groups() const;

    // The lower-division clubs that go up directly at the season change (-1 none).
    std::array<std::int32_t, 12> promoted_club_numbers;

    static constexpr int group_total = 12;
    static constexpr int stage_total = 7;

private:
    bool first_season_ = false;
};

// The group division of each group: North, then the divisions of stages 0-4 (East Svealand, West Svealand,
// East Gotaland, West Gotaland, South Gotaland).
std::array<std::int32_t, 6> swedish_third_level_groups();
