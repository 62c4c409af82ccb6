// The Brazilian national divisions. The first and second (BRA_NATIONAL_LEAGUE) play a single round robin of
// 28 clubs, then the first four a two-legged title play-off (1 v 4, 2 v 3, then the final); the last four go
// down and, in the second division, the first four go up. The third (bra_nat_third) plays eight groups of
// seven, a seeded second round, two third-round groups whose first two go up, and a final. The first
// division runs the season change of the whole nation: the chain, the third division's exchange with the
// clubs without a division, the state championships' exchange with their second levels, and the rebuilds.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "code/comp/leagues/domestic_league.h"

struct CLUB_COMP;
struct CUP_ROUND;

inline constexpr std::uint8_t brazilian_national_body = 6;

class BRA_NATIONAL_LEAGUE : public DOMESTIC_LEAGUE {
public:
    // `top`: the first division (table flags 8, TV money, the nation's season change); else the second.
    BRA_NATIONAL_LEAGUE(std::int16_t season_year, CLUB_COMP* record, bool top);

    void next_stage() override;
    void record_winners() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst) override;
    int setup_rules() override;

    int set_teams() override;
    // The title play-off of the first four (1, 4, 2, 3 in entrant order); false after a report.
    bool create_playoff();

    static constexpr int team_total = 28;
    static constexpr int match_days_total = 27;

protected:
    bool top_;
};

class bra_nat_first : public BRA_NATIONAL_LEAGUE {
public:
    bra_nat_first(std::int16_t season_year, CLUB_COMP* record);
    void start_new_season() override;
    void promote_and_relegate(int mode) override;
};

class bra_nat_second : public BRA_NATIONAL_LEAGUE {
public:
    bra_nat_second(std::int16_t season_year, CLUB_COMP* record);
};

// The regional second levels and their state championships, in the order of the championships' stems.
struct BRA_REGION {
    const char* stem;
    const std::int32_t* league;        // the state championship's record (an index global)
    const std::int32_t* second_level;  // its second level's record
};
std::span<const BRA_REGION> brazilian_regions();

// The season change's steps, each on its own (the first division runs them in this order).
// The third division's exchange with the clubs of the nation that have no division.
void exchange_third_division_with_unplaced_clubs();
// The state championships' exchange with their second levels: a championship loses at most as many clubs as
// it gains, so it keeps its count.
void exchange_regional_second_levels();

// The next season's entrants of the Brazilian cup, 71 at most: the excluded four (first division champion and
// runner-up, the two cups' winners) never, no club twice. The list in entrant order (place 1 first).
std::vector<std::int32_t> brazilian_cup_entrants();
