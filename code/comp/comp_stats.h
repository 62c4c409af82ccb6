// A competition's statistics for its current season: one line per team that has played in it (games,
// attendances, form, runs, goals, set-piece goals, cards, rank, outcome codes) and one per player who has
// appeared (appearances, goals, assists, cards, ratings, passing, tackling, dribbling, shooting, minutes),
// with the runs carried over from the previous season and running totals over every player line.
//
// The record sets (all time and current season), the broken-record flags and the history chain are kept and
// saved here; their rules belong to the competition records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "code/services/comp_team_stats.h"

class COMP;
struct CLUB;
struct FIXTURE;
struct MATCH_STATS_BLOCK;

#pragma pack(push, 1)

struct COMP_PLAYER_STATS {
    std::int32_t player_id;
    std::int32_t staff_id;
    std::int32_t club_id;        // the team he last played for in this competition
    std::uint8_t appearances;    // starts and used substitutes
    std::uint8_t substitute_appearances;
    std::uint8_t goals;
    std::uint8_t conceded;
    std::uint8_t penalties;
    std::uint8_t penalties_second;
    std::uint8_t assists;
    std::uint8_t team_goals;
    std::uint8_t team_conceded;
    std::uint8_t games_won;
    std::uint8_t games_lost;
    std::uint8_t yellow_cards;
    std::uint8_t red_cards;
    std::uint8_t man_of_the_match;
    std::int16_t rating_total;
    std::uint8_t last_round_key;  // 255 on creation
    std::int16_t passes;
    std::int16_t passes_completed;
    std::int16_t tackles;
    std::int16_t dribbles;
    std::int16_t shots;
    std::int16_t shots_on_target;
    std::int32_t minutes;
};
static_assert(sizeof(COMP_PLAYER_STATS) == 45);
static_assert(offsetof(COMP_PLAYER_STATS, rating_total) == 26 && offsetof(COMP_PLAYER_STATS, last_round_key) == 28);
static_assert(offsetof(COMP_PLAYER_STATS, passes) == 29 && offsetof(COMP_PLAYER_STATS, minutes) == 41);

// A team's four runs as they stood at the end of the last season (lengths and start dates).
struct SAVED_TEAM_RUNS {
    std::int32_t club_id;
    struct RUN {
        std::int16_t length;
        std::int16_t start_day;
        std::int16_t start_year;
    } runs[4];  // winning, losing, unbeaten, winless
};
static_assert(sizeof(SAVED_TEAM_RUNS) == 28);

#pragma pack(pop)

inline constexpr std::size_t comp_record_set_size = 617;
inline constexpr std::size_t old_player_stats_size = 29;  // player lines of games saved before passing figures
inline constexpr std::int32_t player_stats_full_version = 253973;
inline constexpr std::int32_t match_totals_version = 253959;  // saves of this version or older have no totals
inline constexpr std::uint8_t stats_unsorted = 254;
inline constexpr std::uint8_t stats_by_id = 255;

class COMP_STATS {
public:
    explicit COMP_STATS(COMP* owner);

    // Adds a played match to both teams' and all players' statistics; 1, or 0 after a report for a missing
    // fixture or block (nothing changed).
    int record_match(const FIXTURE* fixture, const MATCH_STATS_BLOCK* block, std::int16_t home_points,
                     std::int16_t away_points);
    // The next season: the team and player lines go, the teams' runs are kept for their next games.
    int end_season(int archive);
    COMP_TEAM_STATS* set_team_position(const CLUB* club, std::uint8_t position);
    COMP_TEAM_STATS* find_team_stats(std::int32_t club_id);
    COMP_PLAYER_STATS* find_player_stats(std::int32_t player_id);
    COMP_TEAM_STATS* add_team_stats(std::int32_t club_id);
    COMP_PLAYER_STATS* add_player_stats(std::int32_t player_id, std::int32_t staff_id);
    void save_team_runs();
    void restore_team_runs(COMP_TEAM_STATS& team);
    int add_match_totals(const MATCH_STATS_BLOCK* block);
    // The team's outcome codes (best, expected and worst final place): from the prediction of the last stage
    // that holds the club (1), else from its own line (0; the outputs untouched without one).
    int get_team_outcome(const CLUB* club, std::uint8_t* best, std::uint8_t* expected, std::uint8_t* worst);

    // The statistics block of the state file, and reading it (1, or 0 after a report: nothing changed).
    void save(std::vector<std::uint8_t>& out);
    int load(std::span<const std::uint8_t>& rest, std::int32_t game_version);

    std::vector<SAVED_TEAM_RUNS> saved_runs;
    std::int32_t saved_runs_left = 0;
    std::vector<COMP_TEAM_STATS> teams;
    std::int32_t team_capacity = 0;
    std::uint8_t team_sort_key = stats_unsorted;
    std::vector<COMP_PLAYER_STATS> players;
    std::int32_t player_capacity = 0;
    std::uint8_t player_sort_key = stats_unsorted;
    std::array<std::uint8_t, comp_record_set_size> all_time_records{};
    std::array<std::uint8_t, comp_record_set_size> current_records{};
    std::int32_t history_first = -1;
    std::int32_t history_last = -1;
    std::int16_t completed_seasons = 0;
    COMP* owner = nullptr;
    std::array<std::int32_t, 23> broken{};
    std::int32_t any_broken = 0;
    std::array<std::int32_t, 25> match_totals{};
    // While set, find_team_stats answers it for every club (a prediction's scratch line).
    COMP_TEAM_STATS* override_team = nullptr;

private:
    void record_side(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block, int side, std::int16_t points);
    void apply_association_fine(const CLUB& club, const COMP_TEAM_STATS& team);
};
