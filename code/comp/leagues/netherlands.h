// The Dutch divisions: the premier division (18 clubs) heads the chain above the first division (18 clubs).
// The premier division's 16th and 17th drop into the first division's play-off groups and its 18th is
// relegated. The first division's champion goes up; its season is cut into four periods, each with its own
// table (stages 0-3) whose winner earns a play-off place; six first-division clubs and the premier division's
// 16th and 17th then play two groups of four (stages 4 and 5), whose winners play in the premier division
// next season. Both play one calendar, each with its own broadcast slots.
#pragma once

#include <cstdint>
#include <span>

#include "code/comp/leagues/table_league.h"

class HOL_FIRST : public TABLE_LEAGUE {
public:
    HOL_FIRST(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    void start_new_season() override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;
    void next_stage() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    void settle_positions() override;

    void create_period_stage(int period);
    void create_playoff_groups();
    void add_period_winner_news(const CLUB* club, int period);
    // A club of a play-off group that can no longer win it: a first-division club stays down (fate 254), a
    // premier-division club is relegated (fate 3, with its record).
    void fail_group(CLUB* club);

    // The period of a league match day (0-3).
    static int period_of(int match_day);

    std::uint8_t period_decided[4] = {0, 0, 0, 0};
};

// The first division's fates: its play-off groups and the periods' play-off places.
extern const FATE_RULES dutch_first_division_fates;
