// The club records: 32 kinds of record of every club and national side, the best since the game began
// (modern day) and this season's, with each club's past seasons in a chained temporary file, the counters a
// club's records need between matches and the queue of new records waiting to become news. One object per
// game, saved as "club records.dat"; the chained file travels with the other temporary files of the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/comp/comp_records.h"

class COMP;
class COMP_TEXT;
class FILE_LLIST;
class ZIP_ARCHIVE;
struct CLUB;
struct FIXTURE;
struct KEY_NATION;
struct MATCH_STATS_BLOCK;
struct NEWS_ITEM;
struct STAFF;

#pragma pack(push, 1)

struct LEAGUE_POSITION_RECORD {
    std::int8_t position;  // 0 the top of the table
    std::int32_t comp_id;  // -1 empty
    std::int16_t season;
};
static_assert(sizeof(LEAGUE_POSITION_RECORD) == 7);

struct ATTENDANCE_RECORD {
    std::int32_t value;  // attendance or gate receipts; -1 empty
    MATCH_RECORD match;
};
static_assert(sizeof(ATTENDANCE_RECORD) == 35);

struct SEASON_VALUE_RECORD {
    std::int32_t value;  // -1 empty
    std::int16_t season;
};
static_assert(sizeof(SEASON_VALUE_RECORD) == 6);

struct RATING_RECORD {
    float rating;  // -1.0 empty
    STAFF_NAME_RECORD person;
    std::int8_t appearances;
    std::int16_t season;
};
static_assert(sizeof(RATING_RECORD) == 31);

struct DISCIPLINE_RECORD {
    std::int8_t yellow;  // -1 empty
    std::int8_t red;
    STAFF_NAME_RECORD person;
    std::int16_t season;
};
static_assert(sizeof(DISCIPLINE_RECORD) == 28);

struct FEE_RECORD {
    std::int32_t fee;  // -1 empty
    STAFF_NAME_RECORD person;
    std::int32_t other_club;  // the seller of a fee paid, the buyer of a fee received
    RUN_DATE date;
    std::int8_t part_exchange;
};
static_assert(sizeof(FEE_RECORD) == 41);

struct FANS_PLAYER_RECORD {
    STAFF_NAME_RECORD person;  // staff id -1 empty
    std::int16_t season;
};
static_assert(sizeof(FANS_PLAYER_RECORD) == 26);

// One club's records of one scope, kinds 1 to 32 in order.
struct CLUB_RECORD_SET {
    LEAGUE_POSITION_RECORD highest_position;  // 1
    LEAGUE_POSITION_RECORD lowest_position;   // 2
    ATTENDANCE_RECORD highest_attendance;     // 3
    ATTENDANCE_RECORD highest_receipts;       // 4
    ATTENDANCE_RECORD lowest_attendance;      // 5
    SEASON_VALUE_RECORD average_attendance;   // 6
    MATCH_RECORD biggest_win;                 // 7
    MATCH_RECORD biggest_league_win;          // 8
    MATCH_RECORD biggest_defeat;              // 9
    MATCH_RECORD highest_scoring;             // 10
    MATCH_RECORD highest_scoring_league;      // 11
    RUN_RECORD runs[4];                       // 12 won, 13 lost, 14 without losing, 15 without winning
    PLAYER_TALLY_RECORD top_scorer;           // 16
    PLAYER_TALLY_RECORD top_league_scorer;    // 17
    PLAYER_MATCH_RECORD match_goals;          // 18
    PLAYER_TALLY_RECORD assists;              // 19
    RATING_RECORD rating;                     // 20
    PLAYER_TALLY_RECORD man_of_match;         // 21
    DISCIPLINE_RECORD discipline;             // 22
    PLAYER_TOTAL_RECORD league_apps;          // 23
    PLAYER_TOTAL_RECORD league_goals;         // 24
    PLAYER_AGE_RECORD youngest;               // 25
    PLAYER_AGE_RECORD oldest;                 // 26
    PLAYER_TOTAL_RECORD caps;                 // 27
    FEE_RECORD fee_paid;                      // 28
    FEE_RECORD fee_received;                  // 29
    SEASON_VALUE_RECORD spending;             // 30
    SEASON_VALUE_RECORD income;               // 31
    FANS_PLAYER_RECORD fans_player;           // 32
};
static_assert(sizeof(CLUB_RECORD_SET) == 907);
static_assert(offsetof(CLUB_RECORD_SET, highest_attendance) == 14 && offsetof(CLUB_RECORD_SET, average_attendance) == 119);
static_assert(offsetof(CLUB_RECORD_SET, biggest_win) == 125 && offsetof(CLUB_RECORD_SET, runs) == 280);
static_assert(offsetof(CLUB_RECORD_SET, top_scorer) == 360 && offsetof(CLUB_RECORD_SET, match_goals) == 414);
static_assert(offsetof(CLUB_RECORD_SET, rating) == 497 && offsetof(CLUB_RECORD_SET, discipline) == 555);
static_assert(offsetof(CLUB_RECORD_SET, league_apps) == 583 && offsetof(CLUB_RECORD_SET, youngest) == 635);
static_assert(offsetof(CLUB_RECORD_SET, caps) == 761 && offsetof(CLUB_RECORD_SET, fee_paid) == 787);
static_assert(offsetof(CLUB_RECORD_SET, spending) == 869 && offsetof(CLUB_RECORD_SET, fans_player) == 881);

// A club's counters between matches and the places of its sets and of its past seasons.
struct CLUB_RECORD_INDEX {
    std::int32_t modern_day;  // set index, -1 none
    std::int32_t this_season;
    std::int32_t first_history;  // chain offsets in the history file, -1 none
    std::int32_t last_history;
    std::int8_t matches;
    std::int8_t home_matches;
    std::int16_t home_matches_ever;
    std::int32_t home_attendance;
    RUN_RECORD runs[4];  // current runs: won, lost, without losing, without winning
    std::int16_t seasons_completed;
};
static_assert(sizeof(CLUB_RECORD_INDEX) == 106);
static_assert(offsetof(CLUB_RECORD_INDEX, home_attendance) == 20 && offsetof(CLUB_RECORD_INDEX, runs) == 24);

struct CLUB_RECORD_HISTORY_ENTRY {
    std::int16_t season;
    CLUB_RECORD_SET records;
};
static_assert(sizeof(CLUB_RECORD_HISTORY_ENTRY) == 909);

struct RECORD_NEWS_ENTRY {
    std::int32_t club_id;
    std::int8_t kind;
    std::int8_t reserved;
};
static_assert(sizeof(RECORD_NEWS_ENTRY) == 6);

#pragma pack(pop)

namespace club_rec {
inline constexpr int modern_day = 1, this_season = 2;
inline constexpr int kind_count = 32;
inline constexpr int set_growth = 50, queue_growth = 5, queue_release = 100;
inline constexpr int table_entries = 500;
inline constexpr std::int32_t news_type = 1000;
inline constexpr const char* member = "club records.dat";
inline constexpr const char* history_file = "club records history.tmp";
}  // namespace club_rec

// The empty values of every kind; 1, or 0 for a null set (reported).
int clear_club_record_set(CLUB_RECORD_SET* set);
// Whether the kind's record of the set is empty.
bool club_record_empty(const CLUB_RECORD_SET& set, int kind);
// Fields 0 and 1 (club and kind) and the kind's values from field 2; 1, or 0 after a report.
int add_club_record_to_news(std::int32_t club_id, const CLUB_RECORD_SET* set, int kind, NEWS_ITEM* item);

// The impression a player's match makes before record bonuses: (rating - 6)^4 above a rating of 7,
// (goals + 1)^4, (assists + 1)^3 and 30 for the man of the match.
int club_record_impression(int rating, int goals, int assists, bool man_of_match);

class CLUB_RECORDS {
public:
    // A new game's empty records (the Most Capped Player seeded from the database).
    CLUB_RECORDS();
    ~CLUB_RECORDS();
    CLUB_RECORDS(const CLUB_RECORDS&) = delete;
    CLUB_RECORDS& operator=(const CLUB_RECORDS&) = delete;

    // "club records.dat": 1 when the member was read whole (nothing changes otherwise).
    int load_from_disk(ZIP_ARCHIVE& archive);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    std::vector<std::uint8_t> write_member() const;
    // False (after a report, nothing changed) when the bytes are damaged or not of this database.
    bool read_member(std::span<const std::uint8_t> bytes);

    CLUB_RECORD_SET* get_modern_day_records(const CLUB* club, int create);
    CLUB_RECORD_SET* get_season_records(const CLUB* club, int create);
    CLUB_RECORD_INDEX* get_index(const CLUB* club);
    const CLUB_RECORD_INDEX* get_index(const CLUB* club) const;
    static bool record_applies(int kind, const CLUB* club, int scope);
    int queue_record_news(std::int32_t club_id, int kind);
    bool news_queued(std::int32_t club_id, int kind) const;
    // Queues the kind for the club unless it is queued already.
    void queue_once(std::int32_t club_id, int kind);

    // Records after a played fixture; 0 for a reserve match or a null argument.
    int process_fixture(const FIXTURE* fixture, const MATCH_STATS_BLOCK* block);
    void end_season(const KEY_NATION& calendar);
    int update_average_rating(const CLUB* club);
    int choose_fans_player_of_the_year(const CLUB* club, CLUB_RECORD_SET* set);
    int issue_record_news();

    void process_league_positions(COMP& league, int final);
    bool is_record_fee(const CLUB& buyer, std::int32_t fee, int strict);
    void add_transfer_fee(const STAFF& player, const CLUB& buyer, std::int32_t fee, int part_exchange);
    void add_transfer_totals(std::int32_t fee, const CLUB* paying, const CLUB* receiving);
    int set_career_totals(const STAFF* person, const CLUB* club, int appearances, int goals);

    // Texts (names, values, the record table).
    static int get_scope_name(int scope, char* out, int length);
    static int get_record_name(int kind, char* out, int length);
    int get_club_record_text(const CLUB* club, int scope, int kind, COMP_TEXT* text);
    int get_record_text(const CLUB* club, const CLUB_RECORD_SET* set, int kind, COMP_TEXT* text) const;
    std::unique_ptr<CLUB_RECORD_HISTORY_ENTRY[]> get_record_table(const CLUB* club, int* count);
    int get_record_news_text(const NEWS_ITEM* item, int body, COMP_TEXT* text) const;

    std::span<const RECORD_NEWS_ENTRY> queue() const { return queue_; }
    std::int32_t modern_day_count() const { return static_cast<std::int32_t>(modern_.size()); }
    std::int32_t season_count() const { return static_cast<std::int32_t>(season_.size()); }
    FILE_LLIST& history_file() { return *history_; }

private:
    void start_fresh();
    void seed_most_capped();
    CLUB_RECORD_SET* get_set(std::vector<CLUB_RECORD_SET>& sets, std::int32_t& capacity, std::int32_t& index, int create);
    void process_side(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block, int side);

    std::unique_ptr<FILE_LLIST> history_;
    std::vector<CLUB_RECORD_SET> modern_;
    std::int32_t modern_capacity_ = 0;
    std::vector<CLUB_RECORD_SET> season_;
    std::int32_t season_capacity_ = 0;
    std::vector<CLUB_RECORD_INDEX> index_;
    std::vector<RECORD_NEWS_ENTRY> queue_;
    std::int32_t queue_capacity_ = 0;
};

// The running game's club records; null between games.
CLUB_RECORDS* get_club_records();
void set_club_records(CLUB_RECORDS* records);
