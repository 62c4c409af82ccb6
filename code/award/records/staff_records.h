// The staff records: every person's and every club's event history (two chained temporary files) and each
// manager's career with his points by year, month and nation. One object per game, saved as
// "staff records.dat"; its chains travel with the other temporary files of the saved game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "code/database/records/record_basics.h"

class BLOB_LIST;
class COMP;
class COMP_TEXT;
class FILE_LLIST;
class ZIP_ARCHIVE;
struct CLUB;
struct CLUB_COMP;
struct DATE;
struct FIXTURE;
struct KEY_NATION;
struct MATCH_STATS_BLOCK;
struct NON_PLAYER;
struct STAFF;
struct STAFF_COMP;

#pragma pack(push, 1)

// The dearest player bought or sold while a manager was in charge.
struct CAREER_TRANSFER {
    std::int32_t player;
    std::int32_t first_name;
    std::int32_t second_name;
    std::int32_t common_name;
    RECORD_DATE date;
    std::int32_t fee;
    std::int8_t part_exchange;
    std::int32_t selling_club;
    std::int32_t buying_club;
};
static_assert(sizeof(CAREER_TRANSFER) == 37 && offsetof(CAREER_TRANSFER, part_exchange) == 28);

// A club job from its start to its end; club -1 for none.
struct JOB_SPAN {
    std::int32_t club;
    RECORD_DATE start;
    RECORD_DATE end;
};
static_assert(sizeof(JOB_SPAN) == 20);

struct MANAGER_CAREER {
    CAREER_TRANSFER highest_fee_paid;
    CAREER_TRANSFER highest_fee_received;
    std::int32_t current_club;
    RECORD_DATE job_start;
    RECORD_DATE job_end;  // the open end while the job runs
    JOB_SPAN longest_job;
    JOB_SPAN shortest_job;
    std::int32_t person;  // -1: the record is free
    std::int16_t cups_won;
    std::int16_t leagues_won;
    std::int16_t games;
    std::int16_t wins;
    std::int16_t draws;
    std::int16_t defeats;
    std::int32_t goals_for;
    std::int32_t goals_against;
    std::int16_t awards_won;
    std::int16_t players_bought;
    std::int16_t players_sold;
    std::int64_t fees_paid;
    std::int64_t fees_received;
    std::uint8_t club_jobs;
    std::uint8_t national_jobs;
    std::int32_t points_this_year;
    std::int32_t club_nation_points;
    std::int32_t national_side_points;
    std::int32_t club_nation;
    std::int32_t national_side_nation;
    std::int32_t points_this_month;
    std::int32_t league_points_this_month;  // not in saves of version 254000 or older

    // Makes the record free (all zero, -1 in the club, person and nation fields).
    void clear();
};
static_assert(sizeof(MANAGER_CAREER) == 210);
static_assert(offsetof(MANAGER_CAREER, current_club) == 74 && offsetof(MANAGER_CAREER, job_start) == 78);
static_assert(offsetof(MANAGER_CAREER, longest_job) == 94 && offsetof(MANAGER_CAREER, shortest_job) == 114);
static_assert(offsetof(MANAGER_CAREER, person) == 134 && offsetof(MANAGER_CAREER, goals_for) == 150);
static_assert(offsetof(MANAGER_CAREER, fees_paid) == 164 && offsetof(MANAGER_CAREER, club_jobs) == 180);
static_assert(offsetof(MANAGER_CAREER, points_this_year) == 182 && offsetof(MANAGER_CAREER, club_nation) == 194);
static_assert(offsetof(MANAGER_CAREER, points_this_month) == 202 && offsetof(MANAGER_CAREER, league_points_this_month) == 206);

// One event of a person's history; the kind's data from byte 13 on (staff_history_field).
struct STAFF_HISTORY_ENTRY {
    RECORD_DATE date;
    std::int32_t club;
    std::uint8_t kind;
    std::uint8_t data[40];
};
static_assert(sizeof(STAFF_HISTORY_ENTRY) == 53 && offsetof(STAFF_HISTORY_ENTRY, kind) == 12);

// One event of a club's history; the kind's data from byte 9 on.
struct CLUB_EVENT_ENTRY {
    RECORD_DATE date;
    std::uint8_t kind;
    std::uint8_t data[40];
};
static_assert(sizeof(CLUB_EVENT_ENTRY) == 49 && offsetof(CLUB_EVENT_ENTRY, kind) == 8);

// The file offsets of an owner's first and last record; last -1 for an empty chain.
struct HISTORY_CHAIN {
    std::int32_t first;
    std::int32_t last;
};
static_assert(sizeof(HISTORY_CHAIN) == 8);

#pragma pack(pop)

// The int32 at a byte offset of an entry (offsets as the event table counts them, from the entry's start).
std::int32_t entry_field(const void* entry, int offset);
void set_entry_field(void* entry, int offset, std::int32_t value);

// Event kinds.
namespace history_kind {
inline constexpr std::uint8_t cup_winners = 0, cup_runners_up = 1, cup_third_place = 2, qualified = 3,
                              knocked_out = 4, league_champions = 5, first_cap = 6, failed_to_qualify = 7,
                              promotion = 8, relegation = 9, league_position = 10, team_award = 50,
                              month_award = 51, year_award = 52, fans_player_of_the_year = 53, signing = 100,
                              sold = 101, own_move = 102, released = 103, released_player = 104, loan_in = 105,
                              on_loan = 106, job_change = 150, chairman_job_change = 151;
}
// History list filters: the kind ranges kept (0: every entry).
inline constexpr int history_honours = 1, history_awards = 2, history_transfers = 4, history_jobs = 8;

inline constexpr const char* staff_records_member = "staff records.dat";
inline constexpr const char* staff_history_file_name = "staff history.tmp";
inline constexpr const char* club_history_file_name = "club history.tmp";
// Saves of this version (by magnitude) or older keep 206-byte careers.
inline constexpr std::int32_t short_career_version = 254000;
inline constexpr std::size_t short_career_size = 206;

class STAFF_RECORDS {
public:
    // Opens the history files (in the temporary folder) and sizes the tables for the loaded database; the
    // records start fresh (start_fresh) unless a load replaces them.
    STAFF_RECORDS();
    ~STAFF_RECORDS();
    STAFF_RECORDS(const STAFF_RECORDS&) = delete;
    STAFF_RECORDS& operator=(const STAFF_RECORDS&) = delete;

    // Every career free but those of the database's club and national managers; every chain empty.
    void start_fresh();

    // "staff records.dat": 1 when the member was read whole for this database (nothing changes otherwise).
    int load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version);
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    std::vector<std::uint8_t> write_member() const;
    // False (after a report, nothing changed) when the bytes are not a member of this database's size.
    bool read_member(std::span<const std::uint8_t> bytes, std::int32_t version);

    // The person's career (null: no career index, a free record without create, or a null person, reported).
    MANAGER_CAREER* get_manager_career(const STAFF* person, int create);
    int career_index(const STAFF& person) const;

    void process_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& stats);
    void daily_update(const DATE& today);
    void end_nation_season(const KEY_NATION& calendar);
    STAFF* get_best_league_manager(std::int32_t comp_id);
    int pick_top_managers(CLUB** clubs, std::int16_t count);

    // The chain's entries, oldest first, filtered by kind ranges; null for an empty chain or a null owner.
    std::unique_ptr<BLOB_LIST> get_staff_history(const STAFF* person, int flags) const;
    std::unique_ptr<BLOB_LIST> get_club_history(const CLUB* club, int flags) const;
    void clear_staff_history(const STAFF* person);
    void reset_manager_career(const STAFF* person);
    void reset_career_slot(const NON_PLAYER* record);
    // Whether the manager left the club's job by a sacking (or any departure when `sacked_only` is false)
    // within the last `days` days, by the club's own history.
    bool was_dismissed_by_club(const STAFF& manager, const CLUB& club, int days, bool sacked_only = true) const;

    // The event operations.
    void add_league_champions(CLUB* club, const CLUB_COMP* comp);
    void add_promotion(CLUB* club, const CLUB_COMP* comp, int weight);
    void add_relegation(CLUB* club, const CLUB_COMP* comp);
    void add_cup_winners(CLUB* club, const FIXTURE* final, const MATCH_STATS_BLOCK* stats);
    void add_cup_runners_up(CLUB* club, const FIXTURE* final, const MATCH_STATS_BLOCK* stats);
    void add_cup_third_place(CLUB* club, const FIXTURE* match, const MATCH_STATS_BLOCK* stats);
    void add_qualification(CLUB* club, const CLUB_COMP* comp, std::int16_t stage, std::int32_t round_code, int progress);
    void add_knocked_out(CLUB* club, const CLUB_COMP* comp, std::int16_t stage, std::int32_t round_code, int progress);
    void add_failed_to_qualify(CLUB* club, const CLUB_COMP* comp, std::int16_t stage);
    void add_league_positions(COMP& league);
    void add_year_award(STAFF* person, const CLUB* club, const STAFF_COMP* award, std::uint16_t year, int season, int place);
    void add_team_award(STAFF* person, const CLUB* club, const STAFF_COMP* award, std::uint16_t year, int season);
    void add_month_award(STAFF* person, const CLUB* club, const STAFF_COMP* award, int month, std::uint16_t year);
    void add_fans_player_of_the_year(STAFF* person, CLUB* club, std::uint16_t year, int season);
    void add_first_cap(const STAFF* person, const CLUB* opponent);
    void add_job_change(const STAFF* manager, const CLUB* club, int change);
    // A completed move: the player, his selling club (null: none), the buying club, the fee, the offer's job
    // code and the part-exchange persons with their job codes.
    struct PART_EXCHANGE {
        std::int32_t person;
        std::int32_t job;
    };
    void add_transfer(const STAFF& player, const CLUB* seller, const CLUB* buyer, std::int32_t fee, int job,
                      std::span<const PART_EXCHANGE> exchange);
    void add_release(const STAFF& person, const CLUB* club);
    void add_loan(const STAFF& person, const CLUB* lending, const CLUB* receiving);

    // The lines of the history screens.
    static void get_staff_event_text(const STAFF_HISTORY_ENTRY& entry, COMP_TEXT& out);
    static void get_club_event_text(const CLUB_EVENT_ENTRY& entry, COMP_TEXT& out);

    std::span<const MANAGER_CAREER> careers() const { return careers_; }
    // The five managers with the most points of each nation whose season just ended, with their clubs'
    // places then (for the unattended run's summary); taking them empties the list. Not saved.
    struct SEASON_BEST {
        std::int32_t nation;
        std::int32_t person;
        std::int32_t club;
        std::int32_t division;
        int position;  // 1 the top, 0 not found
        std::int32_t points;
    };
    std::vector<SEASON_BEST> take_season_best() { return std::move(season_best_); }
    HISTORY_CHAIN staff_chain(std::int32_t staff_id) const;
    HISTORY_CHAIN club_chain(std::int32_t club_id) const;
    std::int16_t month_seen() const { return month_seen_; }
    std::int16_t year_seen() const { return year_seen_; }

    // Appends one entry dated today to a person's or a club's chain.
    void add_staff_entry(const STAFF& person, STAFF_HISTORY_ENTRY entry);
    void add_club_entry(const CLUB& club, CLUB_EVENT_ENTRY entry);
    // Many entries in a row: both history files are in a batch from the outermost begin to the outermost end
    // (FILE_LLIST's batch: a file is opened at the stretch's first entry into it and the pages its entries
    // changed are written back at the end), where each entry opened, sought and closed the file; the files'
    // bytes are the same. The records' destruction ends a stretch left open.
    void begin_entry_stretch();
    void end_entry_stretch();

private:
    void update_job_spans(MANAGER_CAREER& career, const DATE& today) const;
    void note_season_best(std::int32_t nation);
    // An award's effect: a manager counts it; a player's club offers him a renewal.
    void award_effects(STAFF* person, const CLUB* club);
    void club_honour(CLUB* club, const CLUB_COMP* comp, std::uint8_t kind, int weight, const FIXTURE* fixture,
                     const MATCH_STATS_BLOCK* stats);
    void progress_entry(CLUB* club, const CLUB_COMP* comp, std::uint8_t kind, std::int16_t stage, std::int32_t round,
                        int progress);

    std::unique_ptr<FILE_LLIST> staff_file_;
    std::unique_ptr<FILE_LLIST> club_file_;
    std::vector<MANAGER_CAREER> careers_;
    std::vector<HISTORY_CHAIN> staff_chains_;
    std::vector<HISTORY_CHAIN> club_chains_;
    std::int16_t month_seen_ = 0;
    std::int16_t year_seen_ = 0;
    std::vector<SEASON_BEST> season_best_;
    int stretch_depth_ = 0;
};

// The running game's staff records; null between games.
STAFF_RECORDS* get_staff_records();
void set_staff_records(STAFF_RECORDS* records);
