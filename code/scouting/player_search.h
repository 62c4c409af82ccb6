// One search of a human manager: his short list, a player search, a staff search, or the assignment of one of
// his club's scouts, with its result entries (kept sorted by staff id), its filters and the list settings of
// the search screens. Stored as a block of scout_manager.dat and as a search file (".pls"); both layouts are
// in player_search_files.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/date.h"
#include "code/comp/comp_records.h"
#include "code/scouting/search_filters.h"

class BLOB_LIST;
class STATE_STREAM;
struct FIXTURE;
struct MATCH_STATS_BLOCK;
struct STAFF;
struct CLUB;
struct SCOUT_ESTIMATE;
struct SCOUT_WATCH_REPORT;

inline constexpr std::int32_t search_file_magic = 150174;
inline constexpr std::uint8_t search_file_version = 1;
inline constexpr int results_growth = 250;

enum SEARCH_KIND : std::uint8_t {
    search_kind_short_list = 1,
    search_kind_players = 2,
    search_kind_staff = 3,
    search_kind_scout = 4,
};

// Flags of a result entry.
inline constexpr std::uint8_t result_pending = 1;    // a scout's candidate not yet reported: hidden
inline constexpr std::uint8_t result_own_squad = 2;  // an own-squad entry of one reading

#pragma pack(push, 1)
struct SEARCH_RESULT {
    STAFF_NAME_RECORD name;
    RUN_DATE found;
    std::uint8_t flags;
    std::int32_t current_estimate;
    std::int32_t future_estimate;
    std::uint8_t current_grade;
    std::uint8_t future_grade;
    std::uint8_t status_key;
    std::uint8_t note_key;
};
static_assert(sizeof(SEARCH_RESULT) == 45);
static_assert(offsetof(SEARCH_RESULT, found) == 24 && offsetof(SEARCH_RESULT, flags) == 32);
static_assert(offsetof(SEARCH_RESULT, current_estimate) == 33 && offsetof(SEARCH_RESULT, current_grade) == 41);
static_assert(offsetof(SEARCH_RESULT, note_key) == 44);

struct SEARCH_VIEW_SETTINGS {
    std::int32_t view_bits = 129;
    std::int32_t sort_bits = 4;
    std::uint8_t stat_column = 255;
    std::uint8_t sort_attribute = 255;
    std::int32_t reverse_order = 0;
    std::int16_t result_page = 1;
    std::uint8_t filters_page = 1;
};
static_assert(sizeof(SEARCH_VIEW_SETTINGS) == 17);
static_assert(offsetof(SEARCH_VIEW_SETTINGS, reverse_order) == 10 && offsetof(SEARCH_VIEW_SETTINGS, filters_page) == 16);

// The run of a search from `file_magic` to `game_id`: the head of a search file and of a saved block.
struct SEARCH_FILE_HEADER {
    std::int32_t file_magic = search_file_magic;
    std::uint8_t file_version = search_file_version;
    std::uint8_t kind = search_kind_scout;
    char name[101] = {};
    char creator_name[201] = {};
    char lock_password[51] = {};
    std::int32_t game_id = 0;
};
static_assert(sizeof(SEARCH_FILE_HEADER) == 363);
static_assert(offsetof(SEARCH_FILE_HEADER, name) == 6 && offsetof(SEARCH_FILE_HEADER, creator_name) == 107);
static_assert(offsetof(SEARCH_FILE_HEADER, lock_password) == 308 && offsetof(SEARCH_FILE_HEADER, game_id) == 359);
#pragma pack(pop)

// A scout's record of a watched club's players: the club id, then 50 player entries of 418 bytes, each
// beginning with the person id (-1 none), an int32 and ending with two bytes that a reading clears.
inline constexpr int report_entries = 50;
inline constexpr int report_entry_size = 418;
struct NEXT_OPPOSITION_REPORT {
    std::array<std::uint8_t, 4 + report_entries * report_entry_size> bytes{};

    std::int32_t club() const;
    std::uint8_t* entry(int index) { return bytes.data() + 4 + index * report_entry_size; }
    const std::uint8_t* entry(int index) const { return bytes.data() + 4 + index * report_entry_size; }
    std::int32_t person(int index) const;
};
static_assert(sizeof(NEXT_OPPOSITION_REPORT) == 20904);

// The club ids of every next-opposition report in existence (a club once per report): the running game's,
// emptied when a game starts or ends.
std::vector<std::int32_t>& watched_clubs();

// Save versions whose blocks lack fields or bytes (compared by their absolute value).
inline constexpr std::int32_t first_version_with_youth = 253969;
inline constexpr std::int32_t first_version_with_note_key = 254003;
inline constexpr std::int32_t first_version_with_opponent = 254010;

class PLAYER_SEARCH {
public:
    PLAYER_SEARCH();
    ~PLAYER_SEARCH();
    PLAYER_SEARCH(const PLAYER_SEARCH& other);
    PLAYER_SEARCH& operator=(const PLAYER_SEARCH& other);

    std::int32_t owner = -1;
    std::uint8_t slot = 255;
    SEARCH_FILE_HEADER header;
    STAFF_NAME_RECORD scout{0, 0, 0, -1, {}};
    std::int32_t target_nation = -1;
    std::int32_t watched_club = -1;
    std::uint8_t target_region = 255;
    std::int32_t target_competition = -1;
    std::int32_t youth = 0;
    std::int32_t next_opposition = 0;
    std::int32_t opponent = -1;
    DATE next_watch_date = DATE::DATE_from_dmy(27, 4, 1969);
    DATE next_report_date;
    std::uint8_t reports_made = 0;
    DATE competition_start;
    DATE competition_end;
    std::array<std::int32_t, 10> reserved{};
    std::int32_t results_capacity = 0;
    std::vector<SEARCH_RESULT> results;  // the entries in use, sorted by staff id
    SEARCH_FILTERS filters;
    SEARCH_VIEW_SETTINGS view;
    std::int32_t is_saved = 1;
    std::int32_t was_locked = 0;
    std::int32_t has_file = 0;

    std::uint8_t kind() const { return header.kind; }
    std::int32_t results_count() const { return static_cast<std::int32_t>(results.size()); }
    const NEXT_OPPOSITION_REPORT* opposition_report() const { return report_.get(); }
    NEXT_OPPOSITION_REPORT* opposition_report() { return report_.get(); }

    // Set-up: 1, or 0 after an error report with the field unchanged.
    int set_owner(const STAFF* person);
    int set_slot(int value);
    int set_kind(int value);
    int set_name(const char* text);
    int set_creator_name(const STAFF* person);
    int set_lock(const STAFF* person);

    // Results.
    int contains_person(const STAFF* person) const;
    int add_person(const STAFF* person);
    int add_result(const SEARCH_RESULT* entry);
    int remove_person(const STAFF* person);
    int clear_results(int drop_club);
    int check_results(int relink);
    // The entry of the staff id, or null.
    const SEARCH_RESULT* find_result(std::int32_t staff_id) const;

    // Scout assignment.
    int set_scout(const STAFF* person);
    STAFF* get_scout() const;
    // Points the scout at one target, the first valid of nation, region 1..14, competition, youth and next
    // opposition; names the search after it and resets its filters. 0 without a scout; 0 after an error report
    // when the search is no scout assignment or no target is valid.
    int set_assignment(std::int32_t nation, int region, std::int32_t competition, std::int32_t youth_flag,
                       std::int32_t next_opposition_flag);
    int clear_assignment();
    int get_assignment(std::int32_t* club, std::int32_t* nation, std::uint8_t* region, std::int32_t* competition,
                       std::int32_t* youth_out, std::int32_t* next_opposition_out) const;
    int set_watched_club(std::int32_t club);
    // Whether the assignment's scout may look at players of the nation (scout_requests.cpp).
    int covers_nation(std::int32_t nation) const;
    // A played fixture (scout_watch.cpp): the search's next-opposition report takes it in when its club played;
    // the scout watches it (at most one a day) when it is of his competition or a requested person of his club
    // plays in it, assessing each player who played 15 minutes or more, and appends the reports he makes to
    // the list (may be null). 1 when he watched.
    int process_fixture(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block, std::vector<SCOUT_WATCH_REPORT>* list);
    // The scout's candidate pool for the target (scout_work.cpp): pending entries, at most what he can follow.
    // 0 when a next-opposition assignment finds no coming opponent; 0 after an error report without a scout
    // at a club.
    int build_candidates();
    // The assignment's evening step: on its report days it starts, prunes and reveals its pool, recommends
    // the good players and reports half-way and at the end. 0 for a search that is no assignment with a
    // scout and a target.
    int process_day();
    // One assessment by the scout (scout_watch.cpp), his match showing as the weight (kind 0 an assignment's
    // own watch, 1 a requested person, 2 a player spotted in a match): the person's entry is brought up to
    // date, or a player graded 1 or more joins the results. With a report and a kind not 0 the judgement is
    // written into it (its kind stays -1 when none is made); otherwise a first grade 5 is recommended to the
    // manager. `side` picks the team of the fixture whose club he played for.
    void assess_person(const STAFF& person, SCOUT_WATCH_REPORT* report, std::int32_t weight, int kind, const FIXTURE* fixture,
                       const MATCH_STATS_BLOCK* block, int side);

    // Reading (search_run.cpp): the visible entries that pass the filters into the list, in the order (null:
    // by staff id); the count of visible entries before the filters.
    int get_results(BLOB_LIST* list, std::int32_t* has_found, int (*order)(const void*, const void*));
    int run_search();
    int add_own_squad();
    int remove_own_squad();

    // Stored forms (player_search_files.cpp).
    // One block of scout_manager.dat through the stream, read or written; false when the stream failed.
    bool describe_block(STATE_STREAM& stream);
    int save_to_file(const char* path, int quiet);
    int load_from_file(const char* path, int quiet);

private:
    bool has_target() const;
    bool in_target(const STAFF& person, const SCOUT_ESTIMATE& estimate, const STAFF& scout_person, const CLUB& club) const;
    bool keeps_candidate(const STAFF& person, const SEARCH_RESULT& entry, const STAFF& scout_person, const CLUB& club) const;
    void send_started_news() const;
    void send_progress_news(std::int32_t revealed, int end) const;
    // The next-opposition end report: its key players (at most two) and the opponent's profile; false when
    // there is nobody to report on.
    bool send_opposition_report(std::int32_t revealed) const;
    // A 5003 on the person; with a fixture, the match he was watched in (from the club of `side`) and `kind`.
    void send_recommendation(const STAFF& person, const SEARCH_RESULT& entry, const CLUB& club, const FIXTURE* fixture = nullptr,
                             int side = 0, int kind = 0) const;
    // The scout's rumour of the club's interest in a player he graded 3 or more.
    void spread_interest(const STAFF& person, const CLUB& club) const;
    void drop_report();
    void sort_results();
    void grow_for(std::size_t count);

    std::unique_ptr<NEXT_OPPOSITION_REPORT> report_;
};

// The entry of a person as a new result: found today, numbers 0, the owner's note key.
SEARCH_RESULT make_search_result(const STAFF& person, std::int32_t owner);

// Search file checks and orders.
int read_search_file_header(const char* path, SEARCH_FILE_HEADER* header, int kind);
int filter_search_file_kind_1(const char* path);
int filter_search_file_kind_2(const char* path);
int filter_search_file_kind_3(const char* path);
int filter_search_file_kind_4(const char* path);
int compare_search_results_by_person(const void* a, const void* b);
int compare_search_results_by_current_rating(const void* a, const void* b);
int compare_search_results_by_future_rating(const void* a, const void* b);
