// The Brazilian state championships: a round robin of the clubs whose regional link names the league, then
// a two-legged knock-out of the best four or eight for the title (BRA_STATE_LEAGUE), or two period tables of
// eleven match days whose winners meet in a final unless one club wins both (BRA_PERIOD_LEAGUE). They have
// no league above or below and move no club: the relegation places are only marked, and the national first
// division's season change moves the clubs. Each championship is a division row (the places up are the
// knock-out's qualifiers, none with two periods; the title's prizes are the row's winner and loser prizes).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "code/comp/leagues/table_league.h"

struct CLUB_COMP;
struct CUP_ROUND;

inline constexpr std::uint8_t brazilian_regional_body = 7;

// The twelve championships' rows.
std::span<const DIVISION_ROW> brazilian_state_divisions();

class BRA_STATE_LEAGUE : public TABLE_LEAGUE {
public:
    BRA_STATE_LEAGUE(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    // The restart of a season: no club moves here (the first national division's season change did that).
    void start_new_season() override;
    void next_stage() override;
    void record_winners() override;
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;
    void describe_team_fate(std::int32_t team, int fate, int stage, std::int16_t round, const FIXTURE* fixture,
                            std::int16_t next_round, std::int32_t value, int performance, int full_text,
                            COMP_TEXT& text) override;
    void rank_teams() override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst) override;
    int setup_rules() override;

    // The clubs whose regional link is the league, in club order; 0 unless exactly the count is found.
    int set_teams() override;
    // The knock-out stage from the first-phase table (1 v 4, 2 v 3; or 1 v 8, 3 v 6, 7 v 2, 5 v 4); false
    // after a report, the stage entry empty.
    bool create_knockout_stage();
    // The knock-out stage's entrants: the clubs in entrant order and their seeding bytes.
    std::vector<std::int32_t> knockout_entrants(std::vector<std::int8_t>& seeds) const;

    // The clubs of the title's knock-out (4 or 8; 0 with two periods).
    int qualifiers() const { return row().up; }
    // The stage index of the title's knock-out (0; the two-period final is 2).
    int knockout_stage() const { return qualifiers() ? 0 : 2; }

protected:
    // The planned stages of a season (1; 3 with two periods).
    int planned_stage_count() const { return qualifiers() ? 1 : 3; }
    // Ends the season after a stage that could not be built: the planned stages stop at the last one made.
    void give_up_stages();
};

// The three championships with two period tables and a final.
class BRA_PERIOD_LEAGUE : public BRA_STATE_LEAGUE {
public:
    BRA_PERIOD_LEAGUE(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    int process_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK* match_stats) override;
    void next_stage() override;
    void record_winners() override;
    void rank_teams() override;
    void record_team_outcome(CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                             std::uint8_t worst) override;
    int update_staff_records(CLUB* team, int fate, int stage, std::uint8_t* addressee_kind, const FIXTURE* fixture,
                             MATCH_STATS_BLOCK* match_stats) override;

    // The period table (0 first, 1 second) of the season table's clubs; false after a report.
    bool create_period_stage(int period);
    // The final of the two period winners, or the double winner's title; false after a report.
    bool create_final_stage();
};

// The knock-out or final rounds of a championship with `qualifiers` entrants (2 for the period final).
std::vector<CUP_ROUND> state_knockout_rounds(int qualifiers, std::int32_t winner_prize, std::int32_t loser_prize,
                                             std::int16_t season_year);
