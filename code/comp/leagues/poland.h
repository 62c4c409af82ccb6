// The Polish divisions. The first division's 16 clubs play two seeded groups of eight, then
// one table of 16 split into a championship and a relegation group of eight, carrying half their first-phase
// points; its 13th and 14th meet the second division's 3rd and 4th in a two-legged play-off that the second
// division owns. The first division heads the chain and also exchanges the second with the unplayed level.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "code/comp/leagues/table_league.h"

// The first division's groups, second phase and season change.
class POL_FIRST : public TABLE_LEAGUE {
public:
    POL_FIRST(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    int set_teams() override;
    void start_new_season() override;
    void next_stage() override;
    void record_winners() override;
    void rank_teams() override;
    void promote_and_relegate(int mode) override;
    // The second phase starts from the first phase's record with the points halved.
    bool carries_earlier_record(int stage) const override { return stage == 1; }

    // The seeding slot (0-15) of a club by its last season: first-division places keep their seed, the
    // second division's top four take seeds 15, 16, 14 and 13.
    static int seed_of(const CLUB& club, std::int32_t first_division);
    // Group B (stage 0) from seeding slots 8-15.
    bool create_group_b();
    // The 16-club second-phase table (stage 1) with half the first-phase record, and its two groups' fixtures.
    bool create_second_phase();
    // The second-phase order: the championship group above the relegation group.
    static int championship_group_first(const LEAGUE& league, const LEAGUE_TABLE_ROW& a, const LEAGUE_TABLE_ROW& b);
    // Four unplayed-level clubs up to the second division for as many of its relegated (counted first).
    int exchange_with_third_level();

    // The season's clubs in seeding slots (-1 empty): 0-7 group A, 8-15 group B.
    std::array<std::int32_t, 16> team_pool{};

    static constexpr int group_size = 8;
};

// The second division's play-off with the first division: twenty clubs in its first season.
class POL_SECOND : public TABLE_LEAGUE {
public:
    POL_SECOND(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    void next_stage() override;
};
// Its fates: the play-off's winner and loser in both divisions.
extern const FATE_RULES polish_second_division_fates;

// Half of a first-phase points total carried into the second phase (rounded down).
inline std::int16_t carried_points(int points)
{
    return static_cast<std::int16_t>(points >= 0 ? points / 2 : (points - 1) / 2);
}
