// The Spanish third level, played only with the nation's lower divisions: four regional groups of 20 (the first
// group as the league's own table, the other three as stages 0-2; a group may play with 19), then four
// promotion groups of four (stages 3-6) whose winners go up, and a two-round relegation play-off of the four
// 16th-placed clubs (stages 7 and 8). The first division runs the season change and the regrouping.
#pragma once

#include <array>
#include <cstdint>

#include "code/comp/leagues/national_league.h"

class SPA_SECOND_B : public NATIONAL_LEAGUE {
public:
    SPA_SECOND_B(std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    // The first group.
    int set_teams() override;
    void start_new_season() override;
    bool daily_update(const DATE& today, int evening) override;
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

    // Builds group g + 2 (g 0-2) as stage g; false after a report.
    bool create_group_stage(int g);
    // Stages 3-6 from the groups' top four, by one of three drawn layouts.
    bool create_promotion_groups();
    // Stage 7: the four 16th-placed clubs.
    bool create_relegation_playoff();
    // Stage 8: the two losers of stage 7.
    bool create_relegation_final();
    // The four group tables (the object, then stages 0-2; null where a group is not built).
    std::array<LEAGUE*, 4> groups() const;
    // The group table of a club, by its group division (null: none).
    LEAGUE* group_of(const CLUB& club) const;

    // The layout drawn for the promotion groups (-1 before the draw).
    int promotion_layout = -1;

    static constexpr int group_total = 20;
    static constexpr int stage_total = 9;
};

// The four group divisions of the Spanish third level, first to fourth.
std::array<std::int32_t, 4> spanish_third_level_groups();
// For promotion group j (0-3) of layout L (0-2), the group (1-4) whose club in place k (0-3) joins it.
int spanish_promotion_source(int layout, int promotion_group, int place);
