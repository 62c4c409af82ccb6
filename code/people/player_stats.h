// The players' statistics: a season record per scope, the form of the last five matches, the league totals
// at the present club, the chain of archived seasons in "player stats history.tmp", and every person's
// command of foreign languages. Saved as "player stats.dat".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "code/services/people.h"

class ZIP_ARCHIVE;

struct STAFF;
struct PLAYER;
struct CLUB;
struct PLAYED_MATCH;
class FILE_LLIST;

inline constexpr int stats_scope_count = 6;
inline constexpr int stats_scope_non_competitive = 1;
inline constexpr int stats_scope_league = 2;
inline constexpr int stats_scope_cup = 3;
inline constexpr int stats_scope_continental = 4;
inline constexpr int stats_scope_international = 5;
inline constexpr int stats_scope_senior = 6;
inline constexpr const char* player_stats_history_file = "player stats history.tmp";
inline constexpr const char* player_stats_new_history_file = "new_history.tmp";
// Saves up to this version hold 16-byte season records and 27-byte history records.
inline constexpr std::int32_t player_stats_old_version = 253972;
inline constexpr std::size_t player_season_stats_old_size = 16;
inline constexpr std::size_t player_history_old_size = 27;

#pragma pack(push, 1)

struct PLAYER_SEASON_STATS {
    std::uint8_t appearances;
    std::uint8_t substitute_appearances;
    std::uint8_t goals;
    std::uint8_t conceded;
    std::uint8_t penalties_taken;
    std::uint8_t penalties_scored;
    std::uint8_t assists;
    std::uint8_t team_goals;
    std::uint8_t team_conceded;
    std::uint8_t won;
    std::uint8_t lost;
    std::uint8_t yellow_cards;
    std::uint8_t red_cards;
    std::uint8_t man_of_the_match;
    std::int16_t rating_sum;  // -1 a freed record (or imported history without ratings)
    std::int16_t passes;
    std::int16_t passes_completed;
    std::int16_t tackles;
    std::int16_t dribbles;
    std::int16_t shots;
    std::int16_t shots_on_target;
    std::int32_t minutes;
};
static_assert(sizeof(PLAYER_SEASON_STATS) == 32);
static_assert(offsetof(PLAYER_SEASON_STATS, rating_sum) == 14 && offsetof(PLAYER_SEASON_STATS, shots) == 24);
static_assert(offsetof(PLAYER_SEASON_STATS, minutes) == 28);

struct PLAYER_STATS_ENTRY {
    std::int32_t scopes[stats_scope_count];  // season record of scopes 1..6, -1 none
    std::int32_t history_first;
    std::int32_t history_last;
    std::int16_t club_appearances;  // league appearances and goals at his present club
    std::int16_t club_goals;
    std::uint8_t form[3];  // five 4-bit ratings, oldest in the low nibble of byte 0
};
static_assert(sizeof(PLAYER_STATS_ENTRY) == 39);
static_assert(offsetof(PLAYER_STATS_ENTRY, history_first) == 24 && offsetof(PLAYER_STATS_ENTRY, form) == 36);

struct LEARNED_LANGUAGE {
    std::int32_t person;
    std::int8_t language;  // 1..64
    std::int8_t level;     // 0..10
};
static_assert(sizeof(LEARNED_LANGUAGE) == 6);

struct PLAYER_HISTORY_RECORD {
    std::int16_t year;
    std::int32_t club;  // -1 none, -2 a database line without club
    PLAYER_SEASON_STATS stats;
    std::int32_t fee;   // -1 none
    std::uint8_t scope_kind;  // bits 3-7 scope, bits 0-2 the move: 0 plain, 1 loan, 2 exchange, 3 free ("Bos")

    int scope() const { return scope_kind >> 3; }
    int kind() const { return scope_kind & 7; }
};
static_assert(sizeof(PLAYER_HISTORY_RECORD) == 43);
static_assert(offsetof(PLAYER_HISTORY_RECORD, stats) == 6 && offsetof(PLAYER_HISTORY_RECORD, fee) == 38);

#pragma pack(pop)

// A career's totals, summed from history records; every count in 32 bits.
struct PLAYER_STATS_TOTALS {
    std::int32_t appearances = 0, substitute_appearances = 0, goals = 0, conceded = 0, penalties_taken = 0,
                 penalties_scored = 0, assists = 0, team_goals = 0, team_conceded = 0, won = 0, lost = 0,
                 yellow_cards = 0, red_cards = 0, man_of_the_match = 0, rating_sum = 0;
    std::int32_t passes = 0, passes_completed = 0, tackles = 0, dribbles = 0, shots = 0, shots_on_target = 0;
    std::int32_t minutes = 0;

    void add(const PLAYER_SEASON_STATS& season);
};

class PLAYER_STATS final : public PLAYER_STATS_SERVICES, public PLAYER_PROFILE_SERVICES, public LANGUAGE_SERVICES {
public:
    PLAYER_STATS();
    ~PLAYER_STATS() override;
    PLAYER_STATS(const PLAYER_STATS&) = delete;
    PLAYER_STATS& operator=(const PLAYER_STATS&) = delete;

    // A new game: empty tables for every player record, the averages at 6.8 and the first languages.
    void new_game();
    void reset();

    // Records one played match for every player who took part.
    int add_match_stats(const PLAYED_MATCH& match);
    // The scope of each side of a match (1..6).
    int match_scope(const PLAYED_MATCH& match, int side, int simulated_draw) const;

    PLAYER_SEASON_STATS* get_scope_stats(const PLAYER* player, int scope);
    PLAYER_SEASON_STATS* create_stats(const PLAYER* player, int scope);
    double get_stat(const PLAYER* player, int scope, int column, float fallback) const;
    int format_stat(const PLAYER* player, int scope, int column, char* text, int length, bool breakdown, bool games, bool empty) const;
    static int format_season_stat(const PLAYER_SEASON_STATS& stats, int column, char* text, int length, bool breakdown,
                                  bool games, bool empty);
    static int format_totals_stat(const PLAYER_STATS_TOTALS& totals, int column, char* text, int length, bool breakdown,
                                  bool games, bool empty);
    static int get_scope_name(int scope, char* text, int length);
    static int get_column_name(int column, char* text, int length);
    std::int8_t get_form(const PLAYER* player) const;
    int get_form_text(const PLAYER* player, char* text, int length) const;
    void form_text(const PLAYER& player, char* text, int length) const override
    {
        if (!get_form_text(&player, text, length) && text && length > 0) text[0] = 0;
    }
    double get_last_rating(const PLAYER* player) const;
    int get_club_total(const PLAYER* player, int which) const;
    int get_club_total(const PLAYER& player, int which) const override { return get_club_total(&player, which); }
    void reset_player_stats(const STAFF* person);
    // The running rating average of full (0) or quick (1) matches.
    double get_average_rating(int quick) const override;
    int club_history_count(const STAFF& person, std::int32_t club) const override { return count_history_at_club(&person, club); }
    int years_since_at_club(const STAFF& person, std::int32_t club) const override { return get_years_since_at_club(&person, club); }

    // Languages.
    int get_language_level(const STAFF* person, const CLUB* club, int language, bool contract) const;
    static int get_native_language_weight(const STAFF* person, int language);
    void add_learned_language(std::int32_t person, int language, int level, bool sort);
    void remove_learned_language(std::int32_t person, int language);
    // Removes every language 1..64 the person has learned to a level above 0 (all its entries), in one pass.
    void forget_learned_languages(std::int32_t person);
    void raise_learned_language(std::int32_t person, int language, int amount, bool sort);
    int get_learned_level(std::int32_t person, int language) const;

    // Seeds the history chains, club totals and languages from the database's career lines (a new game;
    // not with "norealplhist" on the command line), then releases the lines.
    void import_database_history();

    // History (player_stats_history.cpp).
    int archive_player_stats(const STAFF* person, std::int32_t fee, bool exchange, bool loan, std::int32_t new_club, bool bosman);
    int season_roll_over(int calendar);
    std::vector<PLAYER_HISTORY_RECORD> get_history_table(const STAFF* person) const;
    int count_history_at_club(const STAFF* person, std::int32_t club) const;
    int count_history_goals_at_club(const STAFF* person, std::int32_t club) const;
    int count_history_goals(const STAFF* person) const;
    int get_years_since_at_club(const STAFF* person, std::int32_t club) const;
    FILE_LLIST& history() const;

    // "player stats.dat" (player_stats_dat.cpp): written whole; read from a save of `version`, checked whole,
    // refused with a report when damaged (the manager keeps what it had). Saves up to 253972 are converted,
    // their history file rewritten once.
    std::vector<std::uint8_t> write_player_stats_dat() const;
    bool read_player_stats_dat(const std::vector<std::uint8_t>& bytes, std::int32_t version);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    int load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version);
    // Rewrites the chains of an old history file of 27-byte records into 43-byte records.
    bool convert_old_history();

    PLAYER_STATS_ENTRY* get_entry(std::int32_t player);
    const PLAYER_STATS_ENTRY* get_entry(std::int32_t player) const;
    std::int32_t entry_count() const { return static_cast<std::int32_t>(entries_.size()); }
    std::int32_t record_count() const { return static_cast<std::int32_t>(records_.size()); }
    std::int32_t free_record_count() const { return free_records_; }
    const std::vector<LEARNED_LANGUAGE>& languages() const { return languages_; }

    // The other subsystems' view.
    double get_stat(const PLAYER& player, int scope, int column, double fallback) const override;
    SEASON_RATING_FIGURES get_season_rating_figures(const PLAYER& player, int scopes) const override;
    void format_stat(const PLAYER& player, int scope, int column, char* text, int length, bool detail) const override
    {
        format_stat(&player, scope, column, text, length, detail, false, true);
    }
    void scope_name(int scope, char* text, int length) const override { get_scope_name(scope, text, length); }
    double get_form(const PLAYER& player) const override;
    double get_last_rating(const PLAYER& player) const override { return get_last_rating(&player); }
    int get_language_level(const STAFF& person, const CLUB& club, int language) const override;
    // The retirement state kept in his runtime record (0 none, 1 announced, 2 retired).
    int get_retirement_status(const STAFF& person) const override;
    int get_learned_language_level(const STAFF& person, int language) const override;

private:
    void sort_languages();
    // A record has just taken the free mark: the search for a free record starts no later than it.
    void note_free_mark(const PLAYER_SEASON_STATS* record);
    void build_initial_languages();

    mutable std::unique_ptr<FILE_LLIST> history_;
    std::vector<PLAYER_SEASON_STATS> records_;
    std::int32_t capacity_ = 100;
    std::int32_t free_records_ = 0;
    // No record before this index holds the free mark (rating_sum -1): where the search for a free one starts.
    std::size_t free_search_from_ = 0;
    double averages_[2][2] = {{680.0, 100.0}, {680.0, 100.0}};
    std::vector<PLAYER_STATS_ENTRY> entries_;
    std::vector<LEARNED_LANGUAGE> languages_;
    std::int32_t language_capacity_ = 0;
    // The slots beyond the count as a loaded member held them, written back unchanged until the languages
    // change.
    std::vector<LEARNED_LANGUAGE> language_slack_;
};

PLAYER_STATS& get_player_stats();
