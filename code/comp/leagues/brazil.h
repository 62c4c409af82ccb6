// The Brazilian divisions: the three national divisions and the twelve state championships.
//
// The Brazilian national divisions. The first and second (BRA_NATIONAL_LEAGUE) play a single round robin of
// 28 clubs, then the first four a two-legged title play-off (1 v 4, 2 v 3, then the final); the last four go
// down and, in the second division, the first four go up. The third (BRA_NAT_THIRD) plays eight groups of
// seven, a seeded second round, two third-round groups whose first two go up, and a final. The first
// division runs the season change of the whole nation: the chain, the third division's exchange with the
// clubs without a division, the state championships' exchange with their second levels, and the rebuilds.
//
// The Brazilian third national division: 56 clubs drawn into eight groups of seven (the league itself is
// "Group A", stages 0-6 "Group B" to "Group H"), the first two of each in a seeded two-legged "Second
// Round" (stage 7), its eight winners in two third-round groups of four (stages 8, 9) whose first two go up,
// and a final of the two group winners (stage 10). The last two of each first-round group lose their
// national division at the season change, which the first division runs.
//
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

inline constexpr std::uint8_t brazilian_national_body = 6;

// The three national divisions' rows.

// The league of the first division's row and of the second's: the first (no division above) has table flags 8
// and its four title play-off places marked as places up, the second table flags 2.
class BRA_NATIONAL_LEAGUE : public TABLE_LEAGUE {
public:
    BRA_NATIONAL_LEAGUE(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    void next_stage() override;
    int set_teams() override;
    // The title play-off of the first four (1, 4, 2, 3 in entrant order); false after a report.
    bool create_playoff();

protected:
    // For a derived class: the season is not yet opened (call open_season).
    explicit BRA_NATIONAL_LEAGUE(const DIVISION_ROW& row);
};

class BRA_NAT_FIRST : public BRA_NATIONAL_LEAGUE {
public:
    BRA_NAT_FIRST(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);
    void start_new_season() override;
    void promote_and_relegate(int mode) override;
};

// The regional second levels and their state championships, in the order of the championships' stems.
struct BRA_REGION {
    const char* stem;
    const std::int32_t* league;        // the state championship's record (an index global)
    const std::int32_t* second_level;  // its second level's record
};
inline constexpr std::size_t brazilian_state_count = 12;
std::span<const BRA_REGION, brazilian_state_count> brazilian_regions();

// The season change's steps, each on its own (the first division runs them in this order).
// The third division's exchange with the clubs of the nation that have no division.
void exchange_third_division_with_unplaced_clubs();
// The state championships' exchange with their second levels: a championship loses at most as many clubs as
// it gains, so it keeps its count.
void exchange_regional_second_levels();

// The next season's entrants of the Brazilian cup, 71 at most: the excluded four (first division champion and
// runner-up, the two cups' winners) never, no club twice. The list in entrant order (place 1 first).
std::vector<std::int32_t> brazilian_cup_entrants();

class BRA_NAT_THIRD : public TABLE_LEAGUE {
public:
    BRA_NAT_THIRD(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    void start_new_season() override;
    void next_stage() override;
    void rank_teams() override;

    // Draws the 56 clubs of the division into the working list and makes Group A's table; 0 (after a
    // report) when the division has fewer than 56 clubs: the season is not played short.
    int set_teams() override;
    // Groups B to H from the working list; false after a report.
    bool make_groups();
    // The Second Round's sixteen clubs in entrant order: the first two of each group seeded by points.
    std::vector<std::int32_t> second_round_entrants();

    static constexpr int team_total = 56;
    static constexpr int group_size = 7;
    static constexpr int planned_stages = 11;

    std::vector<std::int32_t> working_list;  // the season's draw, kept until the groups are made

private:
    bool build_season(bool restart);
    bool make_second_round();
    bool make_third_round();
    bool make_final();
    void give_up_stages();
};

// The third division's calendars: its groups' (the season, -1, and stages 0-6), the Second Round (7), the third
// round's two groups (8, 9) and the final (10).
bool brazilian_third_division_schedule(TABLE_LEAGUE& league, int stage, COMP_SCHEDULE& schedule);
// The third division's fates: the groups' qualifiers, the Second Round's winners, the third round's promotion
// and the final.
extern const FATE_RULES brazilian_third_division_fates;

inline constexpr std::uint8_t brazilian_regional_body = 7;

// The twelve championships' rows.

class BRA_STATE_LEAGUE : public TABLE_LEAGUE {
public:
    BRA_STATE_LEAGUE(const DIVISION_ROW& row, std::int16_t season_year, CLUB_COMP* record);

    void next_stage() override;
    void rank_teams() override;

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

    // The period table (0 first, 1 second) of the season table's clubs; false after a report.
    bool create_period_stage(int period);
    // The final of the two period winners, or the double winner's title; false after a report.
    bool create_final_stage();
};

// The championships' fates: the table's qualifiers, the title and the knock-out's losers; with two periods the
// period tables settle none and the final's two places count as first.
extern const FATE_RULES brazilian_state_fates;
extern const FATE_RULES brazilian_period_fates;
// The championships' own steps, hooks of their rows: the season's rules (league flags 8, the planned stages: 1,
// or 3 with two periods), the clubs whose regional link is the league in club order (0 unless exactly the count
// is found), and the restart of a season, where no club moves (the first national division's season change
// did that).
void state_season_rules(TABLE_LEAGUE& league);
int state_clubs(TABLE_LEAGUE& league);
void restart_state_season(TABLE_LEAGUE& league);

// The leaders of two of a league's table stages, their tables sorted first; false (nothing sorted) when either
// stage is missing or its table is empty.
bool stage_leaders(LEAGUE& league, int first, int second, std::int32_t (&leaders)[2]);

// The outcome codes of a division whose title a play-off or final of its first `places` decides: in the table
// (stage -1) a best place among them counts as first, a worst as `worst_as`.
void title_places_outcome(TABLE_LEAGUE& league, CLUB* team, int stage, std::uint8_t expected, std::uint8_t best,
                          std::uint8_t worst, int places, std::uint8_t worst_as);

// A two-legged knock-out round of a Brazilian competition: its clubs and rules, the draw's and first leg's dates
// in the season's year (months 1-12, moved to the weekday), the days to the second leg and the prizes.
struct BRA_ROUND {
    std::int16_t code = 0;
    int teams = 0;
    int new_entrants = 0;
    bool fixed = false;  // the pairs as entered, else drawn
    std::int16_t draw_flags = 0;
    std::int16_t second_rules = 0;
    int draw_day = 1, draw_month = 1, draw_weekday = -1;
    int day = 1, month = 1, weekday = -1, part_of_day = 1;
    int gap = 7;
    std::int32_t winner_prize = 0;
    std::int32_t loser_prize = 0;
};
// Appends the round to a round table (its key the row's index).
void add_two_legged_round(std::vector<CUP_ROUND>& rows, const BRA_ROUND& round, std::int16_t season_year);

// The knock-out or final rounds of a championship with `qualifiers` entrants (2 for the period final).
std::vector<CUP_ROUND> state_knockout_rounds(int qualifiers, std::int32_t winner_prize, std::int32_t loser_prize,
                                             std::int16_t season_year);
