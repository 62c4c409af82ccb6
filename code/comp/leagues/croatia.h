// The Croatian divisions: the first division above two parallel second divisions of equal rank, each of 16
// clubs meeting twice from July to May. The three share their settings, calendar and the deciders that clubs
// level on points at the season's end play (a two-legged tie per pair, the winner placed above); the first
// division runs the season change of all three, with the exchange with the third level and the second
// divisions' re-split by the map.
#pragma once

#include <cstdint>
#include <span>

#include "code/comp/leagues/table_league.h"

inline constexpr std::int16_t croatian_decider_code = 160;

// A Croatian division: its deciders.
class CROATIAN_LEAGUE : public TABLE_LEAGUE {
public:
    CROATIAN_LEAGUE(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    void start_new_season() override;
    bool daily_update(const DATE& today, int evening) override;
    void next_stage() override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    int load_extra_from_disk(std::span<const std::uint8_t>& rest) override;
    void save_extra_to_disk(std::vector<std::uint8_t>& out) override;

    std::uint8_t decider_pairs = 0;
};

// The clubs of both second divisions (database order, at most 32) by the first map coordinate of their
// ground's city, smallest first (those without a ground or city last): the first 16 to cro_a2a, the others to
// cro_a2b. A club that changes division and has a human manager is told (news 19).
void split_croatian_second_divisions();
