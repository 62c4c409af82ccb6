// The Spanish third level when the nation is set up without it: a placeholder league of 22 clubs (reserve
// clubs of the two divisions above first, then a draw among the third-level groups and the fourth level) that
// is never played. It has a calendar and fixtures but no daily processing and never completes; the first
// division's exchange takes its table order for the clubs that come up.
#pragma once

#include <cstdint>

#include "code/comp/leagues/national_league.h"

inline constexpr std::uint8_t placeholder_ruling_body = 255;

class SPA_LOWER : public NATIONAL_LEAGUE {
public:
    // Its record is the third level's competition; restored from its state file, else built without the table
    // sort, statistics and ranking.
    explicit SPA_LOWER(std::int16_t season_year);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    // 1 when all 22 rows were filled.
    int set_teams() override;
    // Settings, clubs and fixtures for the next season (no table sort, ranking or managers' review).
    void start_new_season() override;
    bool is_completed(int /*include_stages*/, int /*process*/) override { return false; }
    bool daily_update(const DATE& /*today*/, int /*evening*/) override { return false; }
    int is_playable(const FIXTURE& /*fixture*/) override { return 0; }
    bool joins_chain() const override { return false; }

    static constexpr int team_total = 22;
};
