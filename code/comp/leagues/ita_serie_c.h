// The Serie C groups: two C1 groups and three C2 groups of eighteen clubs, each followed by a promotion
// play-off of its 2nd to 5th (stage 0: two-legged semi-finals and final; the winner goes up with the
// champions) and a relegation play-out of its 14th to 17th (stage 1: two two-legged ties; the losers go down
// with the 18th). Serie A's season change moves and regroups their clubs. The five groups are rows that
// differ only in their division and neighbours; the two C1 groups also enter the C1 super cup and give the
// play-off's clubs their final places.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "code/comp/leagues/table_league.h"

// The five groups' rows, C1 A and B then C2 A, B and C.
std::span<const DIVISION_ROW> serie_c_divisions();

class SERIE_C_GROUP : public TABLE_LEAGUE {
public:
    SERIE_C_GROUP(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void next_stage() override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst) override;
    void record_final_positions() override;

    // Both stages from the final table (a C1 group first enters its champion in the C1 super cup).
    void create_playoff_stages();

    static constexpr int match_days_total = 34;

private:
    bool first_level_;  // a C1 group
    int list_;          // its first-season fixture list (an index into italian_fixture_lists())
    bool first_build_ = false;
};
