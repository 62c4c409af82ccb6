// The Russian divisions, played within one calendar year: the premier division of 16 clubs heads the first
// division of 18. The premier division has a second calendar for a season in which Russia plays at a World
// Cup or European Championship finals, and a one-match title play-off when its top two finish level on
// points; its season change also exchanges the first division with the six unplayed zones of the third level.
#pragma once

#include <cstdint>
#include <span>

#include "code/comp/leagues/table_league.h"

// The premier division's own rules: the finals calendar, the title play-off and the zone exchange.
class RUS_PRM : public TABLE_LEAGUE {
public:
    RUS_PRM(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    void start_new_season() override;
    bool daily_update(const DATE& today, int evening) override;
    void next_stage() override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;
    // Whether Russia's national side plays at this season's World Cup or European Championship finals.
    static bool national_side_at_finals();
    // Three zone clubs up to the first division (one from each pair of zones, or from any zone when a pair
    // has none), its last three down to three zones. The number exchanged.
    int exchange_with_zones();

    // 1 while the season has a title play-off (the round's tie count); saved as the league's extra byte.
    std::uint8_t playoff_ties = 0;
};
