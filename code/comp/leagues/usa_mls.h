// The North American league: twelve fixed clubs in three conferences of four (the league object is the
// Eastern table, the Central and Western tables its stages 0 and 1), 32 regular-season matches whose results
// count in the table of each club's conference, best-of-three play-offs of eight (stage 2) and a one-match
// final (stage 3). No division above or below.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "code/comp/leagues/table_league.h"

inline constexpr std::int16_t mls_eastern = 1043, mls_central = 1147, mls_western = 1044;

// The league's conferences, fixed inter-conference fixtures, play-offs and final.
class USA_MLS : public TABLE_LEAGUE {
public:
    USA_MLS(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    int setup_rules() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int set_teams() override;
    void start_new_season() override;
    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    void next_stage() override;
    void record_winners() override;
    void rank_teams() override;
    void get_team_list(std::vector<std::int32_t>& teams) override;

    // The conference fixtures of the three tables and the 120 fixtures between conferences; false after a report.
    bool create_season_fixtures();
    // The eight play-off entrants in bracket order: the five next-best clubs and the three conference winners
    // interleaved (5th, 1st winner, 4th, 2nd winner, 3rd, 3rd winner, 2nd, best).
    std::vector<std::int32_t> playoff_entrants() const;

private:
    bool create_conference(int stage, std::int16_t code);
    bool build_season();
};

// The conference code of a club of the league (0 for a club of another division; a club of the league that is
// none of the twelve is reported).
std::int16_t get_mls_division(const CLUB* club);
// The all-star side of a club of the league: 1043 East or 1044 West (0 as get_mls_division).
std::int16_t get_mls_all_star_division(const CLUB* club);
