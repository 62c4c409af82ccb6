// The French amateur levels' groups: built for a season only to hand their fixtures to the calendar, never
// registered or kept. fra_cfa makes four groups of 18, fra_lower two.
#pragma once

#include <cstdint>
#include <vector>

#include "code/comp/leagues/domestic_league.h"
#include "code/comp/leagues/league_tools.h"

class FRENCH_AMATEUR_GROUPS : public LEAGUE {
public:
    bool is_completed(int include_stages, int process) override;
    bool daily_update(const DATE& today, int evening) override;
    int is_playable(const FIXTURE& fixture) override;
    int setup_rules() override;

    // The groups that were filled and given fixtures.
    int groups_made = 0;

protected:
    FRENCH_AMATEUR_GROUPS(std::int16_t season, std::int32_t level);
    // Settings, the clubs' list (club id and second-team byte), shuffled; then each group of 18 in turn from
    // the given list positions.
    void make_groups(std::vector<std::pair<std::int32_t, std::uint8_t>> entries, const std::vector<int>& group_starts);
};

class fra_cfa : public FRENCH_AMATEUR_GROUPS {
public:
    explicit fra_cfa(std::int16_t season_year);
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
};
