// The Japanese divisions: the first division of sixteen clubs meeting twice from March to November above the
// second division of twelve meeting four times. Besides the first division's overall table (which relegates
// two), each half of its season is a stage with its own table (stages 0 and 1, built from the division's
// results); the two stage winners meet in a two-legged final (stage 2), and a club that wins both stages is
// champion without one.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "code/comp/leagues/table_league.h"

// Points of a result in both Japanese divisions: an extra-time win counts a fixed 2 when the first fixture
// code lets extra time decide; a shoot-out gives its winner the draw points and its loser none.
std::uint8_t japanese_points_for_result(const LEAGUE& league, std::int32_t team, const FIXTURE& fixture);
// The clubs of a Japanese division in database order, at most `teams`; later clubs of the division lose it.
std::vector<std::int32_t> japanese_division_clubs(std::int32_t division, int teams);

// A Japanese division: its points for a result.
class JAP_DIVISION : public TABLE_LEAGUE {
public:
    JAP_DIVISION(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    using LEAGUE::points_for_result;
    std::uint8_t points_for_result(std::int32_t team, const FIXTURE& fixture, const LEAGUE& counted) override;

protected:
    explicit JAP_DIVISION(const DIVISION_ROW& row) : TABLE_LEAGUE(row) {}
};

// The first division's stages, final and champions.
class JAP_J1 : public JAP_DIVISION {
public:
    JAP_J1(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    void next_stage() override;
    void record_winners() override;

    void create_stage(int index);
    void create_final();
    // Fate 5 in the club's rows of the overall table and both stage tables, and the champions' record.
    void declare_champions(CLUB& club);

    // The last match day of the first stage.
    static constexpr int last_first_stage_day = 14;
};

// The first division's fates: its stages' winners and the final.
extern const FATE_RULES japanese_first_division_fates;
