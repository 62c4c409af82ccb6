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

#include "code/comp/comp_records.h"
#include "code/services/comp_team_stats.h"

class COMP;
class COMP_TEXT;
class FILE_LLIST;
struct CLUB;
struct NEWS_ITEM;
struct PLAYER;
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
    COMP_RECORD_SET all_time_records{};  // every season played in the game
    COMP_RECORD_SET current_records{};   // the running season (its seasons are 0)
    std::int32_t history_first = -1;
    std::int32_t history_last = -1;
    std::int16_t completed_seasons = 0;
    COMP* owner = nullptr;
    std::array<std::int32_t, 23> broken{};
    std::int32_t any_broken = 0;
    std::array<std::int32_t, 25> match_totals{};
    // While set, find_team_stats answers it for every club (a prediction's scratch line).
    COMP_TEAM_STATS* override_team = nullptr;

    // ---- Statistic types: team types 1-19, player types 1-18 ----
    // Captions of team and player types 1-17 into a buffer longer than 50 bytes: 1, or 0 after a report.
    static int get_team_stat_caption(int type, char* buffer, int length);
    static int get_player_stat_caption(int type, char* buffer, int length);
    // The value of a type; 0 after a report for a null record or another type.
    static double get_team_stat_value(const COMP_TEAM_STATS* team, int type);
    double get_player_stat_value(const COMP_PLAYER_STATS* player, int type);
    // The value of the club's or the player's line (0 without one; 0 after a report for null).
    double get_team_stat(const CLUB* club, int type);
    double get_player_stat(const PLAYER* player, int type);
    // The text of a type 1-17 for tables into a buffer longer than 50 bytes; with `details` the second
    // figure in brackets where the type has one. 1, or 0 after a report.
    static int format_team_stat(const COMP_TEAM_STATS* team, int type, char* buffer, int length, int details);
    int format_player_stat(const COMP_PLAYER_STATS* player, int type, char* buffer, int length, int details);
    // The best lines of a type in order (at most `maximum`, all for a negative maximum); teams without a
    // value are dropped except for the form types, players without a value always; players only of the
    // position classes in the mask (-1 all).
    std::vector<COMP_TEAM_STATS> get_top_teams(int type, int maximum);
    std::vector<COMP_PLAYER_STATS> get_top_players(int type, int maximum, int position_mask);
    // Orders the lines by a type (255: by id) as the top lists do.
    void sort_teams(std::uint8_t key);
    void sort_players(std::uint8_t key);
    // Whether the player's minutes reach 35 a game of his club, and whether he qualifies for the passing and
    // shooting figures.
    bool qualified_by_minutes(const COMP_PLAYER_STATS& player);
    bool qualified_for_passing(const COMP_PLAYER_STATS& player);
    bool qualified_for_shooting(const COMP_PLAYER_STATS& player);

    // ---- Records ----
    // 1 when the holder of the all-time most titles changed.
    int count_most_titles();
    // Works out the current season's best average rating; 0 when there are no player lines.
    int update_season_best_rating();
    // Works out the current season's best average attendance when it is not known.
    void update_season_best_attendance();
    // Once a season, after the winners were recorded: titles, average attendance and rating records; 1.
    int end_of_competition();
    // Turns every raised flag into a record news item (type 1001); 1 when any was raised.
    int send_record_news();
    int fill_record_news(std::int32_t comp_id, const COMP_RECORD_SET* set, int kind, NEWS_ITEM* item);
    static int get_record_caption(int kind, char* buffer, int length);
    static int get_record_set_caption(int set, char* buffer, int length);
    int shows_stat_type(int kind);
    int get_records_text(int set, int kind, COMP_TEXT* text);
    int compose_records_text(const COMP_RECORD_SET* set, int kind, COMP_TEXT* text);
    // The body of a record news item; 1, or 0 after a report.
    int compose_record_news(const NEWS_ITEM* item, COMP_TEXT* text);
    // The record checks of one side of a played match (called by record_match for each side, with the side's
    // league points after the match).
    void check_match_records(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block, int side, int points);

    // ---- Records history ----
    // Appends the current records as this season's entry to the competition's chain; 1, or 0 when the
    // file cannot be written.
    int archive_records();
    // Entry 0 the all-time records (season 0), entry 1 the current season, then the archived seasons newest
    // first, at most 500 in all. A chain that cannot be read gives the first two.
    std::vector<COMP_RECORD_HISTORY_ENTRY> load_history();

private:
    void record_side(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block, int side, std::int16_t points);
    void apply_association_fine(const CLUB& club, const COMP_TEAM_STATS& team);
};

// The position class of a player for the top lists: 1 goalkeeper, 4 defender, 16 midfielder, 64 forward.
int get_player_position_class(const PLAYER* player);
