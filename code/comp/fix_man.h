// The fixture calendar: every match of the game world from its creation until its year is left. One
// FIXTURE_MANAGER holds one calendar year as lists of fixtures per day, part of the day and key-nation group;
// the main manager (`fixture_manager`) owns at most one other-year manager for look-ahead into another year.
// Years not held live in fixtures_<year>.tmp in the temporary folder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/blob_list.h"
#include "base/date.h"

struct CLUB;
struct CLUB_COMP;
struct STADIUM;
struct NEWS_ITEM;

inline constexpr int fixture_days = 366;
inline constexpr int fixture_parts = 3;
inline constexpr std::uint8_t unplayed_goals = 255;
inline constexpr std::uint8_t postponed_goals = 254;
inline constexpr std::uint8_t abandoned_goals = 253;
inline constexpr std::uint8_t fixture_date_fixed = 0x08;  // fixture_flags bit 3
inline constexpr std::uint8_t no_partner_group = 255;

#pragma pack(push, 1)
// One scheduled match; also the record of the fixtures files. The four link slots are kept 0 in memory and on
// disk: the records are reached from the ids (fixture_comp, fixture_home ...).
struct FIXTURE {
    std::int32_t comp_id;
    std::int32_t stadium_id;  // -1 none
    std::int32_t spare_id;    // -1 at creation, carried unchanged
    std::int32_t home_id;
    std::int32_t away_id;
    std::uint32_t comp_link;
    std::uint32_t stadium_link;
    std::uint32_t home_link;
    std::uint32_t away_link;
    std::int16_t deadline_year;  // 0 none
    std::int16_t deadline_day;
    std::uint16_t year;
    std::uint16_t day;  // 0 = 1 January, up to 365
    std::int16_t season_year;
    std::int16_t referee;  // -1 none
    std::int16_t round_code;
    std::int16_t caption_code;
    std::int16_t round_key;
    std::int16_t second_rules;
    std::int16_t result_rules;
    std::int8_t kind;  // also the clash priority
    std::uint8_t coverage_code;  // 255 not broadcast
    std::int8_t venue_flag;
    std::int8_t home_outcome;
    std::int8_t away_outcome;
    std::uint8_t part_of_day;  // 0 morning, 1 afternoon, 2 evening
    std::uint8_t home_level;   // 1 first team, 0 second team
    std::uint8_t away_level;
    std::int8_t stage_index;   // -1 top level
    std::uint8_t home_goals;   // 255 unplayed, 254 postponed, 253 abandoned
    std::uint8_t away_goals;
    std::uint8_t home_goals_half;
    std::uint8_t away_goals_half;
    std::uint8_t home_goals_extra;
    std::uint8_t away_goals_extra;
    std::uint8_t home_shootout;
    std::uint8_t away_shootout;
    std::uint8_t home_first_leg;
    std::uint8_t away_first_leg;
    std::uint8_t match_rules;     // low nibble substitutes named, high nibble substitutions allowed
    std::uint8_t fixture_flags;   // bit 0 'B' international, 1 Under 21, 2 cup mark, 3 date fixed, 4-5 abandonment
};

// A two-legged tie whose legs must be put back in date order.
struct LEG_CHECK {
    std::int32_t comp_id;
    std::int8_t stage_index;
    std::int16_t round_key;
    std::int32_t home_id;
    std::int32_t away_id;
};
#pragma pack(pop)
static_assert(sizeof(FIXTURE) == 79);
static_assert(offsetof(FIXTURE, comp_link) == 20 && offsetof(FIXTURE, away_link) == 32);
static_assert(offsetof(FIXTURE, deadline_year) == 36 && offsetof(FIXTURE, year) == 40 && offsetof(FIXTURE, day) == 42);
static_assert(offsetof(FIXTURE, referee) == 46 && offsetof(FIXTURE, round_key) == 52 && offsetof(FIXTURE, kind) == 58);
static_assert(offsetof(FIXTURE, part_of_day) == 63 && offsetof(FIXTURE, stage_index) == 66);
static_assert(offsetof(FIXTURE, home_goals) == 67 && offsetof(FIXTURE, match_rules) == 77);
static_assert(offsetof(FIXTURE, fixture_flags) == 78);
static_assert(sizeof(LEG_CHECK) == 15);
static_assert(offsetof(LEG_CHECK, round_key) == 5 && offsetof(LEG_CHECK, home_id) == 7 && offsetof(LEG_CHECK, away_id) == 11);

// A new fixture: ids as given, no stadium, dated (day, year), results and outcome bytes at their "none" values,
// coverage 255, first teams, match rules 5 and 3.
FIXTURE make_fixture(std::int32_t comp_id, std::int32_t home_id, std::int32_t away_id, std::uint16_t day,
                     std::uint16_t year, std::int8_t kind = 2);
DATE fixture_date(const FIXTURE& fixture);
void set_fixture_date(FIXTURE& fixture, const DATE& date);
bool is_unplayed(const FIXTURE& fixture);
bool same_fixture(const FIXTURE& a, const FIXTURE& b);  // all 79 bytes
// The records behind the ids (null for a bad id).
const CLUB_COMP* fixture_comp(const FIXTURE& fixture);
const STADIUM* fixture_stadium(const FIXTURE& fixture);
const CLUB* fixture_home(const FIXTURE& fixture);
const CLUB* fixture_away(const FIXTURE& fixture);
// The key-nation group that holds the fixture.
std::uint8_t get_fixture_group(const FIXTURE& fixture);
// England for a Welsh club, Wales for an English club, when that nation is active; else 255.
std::uint8_t get_partner_nation_group(const CLUB* club);

// Little-endian record bytes (the link slots written as 0).
void encode_fixture(const FIXTURE& fixture, std::uint8_t* out);
FIXTURE decode_fixture(const std::uint8_t* in);

class FIXTURE_MANAGER {
public:
    // A manager holding `year`; the main manager reads the club dates and the leg queue first (the queue only
    // for games of version 254000 and later), then every manager reads its year's file.
    FIXTURE_MANAGER(std::uint16_t year, FIXTURE_MANAGER* other, int main, std::int32_t game_version = 254000);
    ~FIXTURE_MANAGER();
    FIXTURE_MANAGER(const FIXTURE_MANAGER&) = delete;
    FIXTURE_MANAGER& operator=(const FIXTURE_MANAGER&) = delete;

    std::uint16_t get_year() const { return year_; }
    bool is_main() const { return main_ != 0; }
    bool has_lists() const { return lists_ != nullptr; }
    FIXTURE_MANAGER* get_other_year() const { return main_ ? other_.get() : nullptr; }
    const char* get_file_name() const { return file_name_; }

    // Adding, moving and removing.
    int add_fixture(FIXTURE& fixture, int outer);
    int insert_fixture(const FIXTURE& fixture);
    int remove_fixture(const FIXTURE& fixture);
    void rearrange_fixture(FIXTURE* fixture);
    void move_club_fixtures_for_duty(std::int32_t club_id, const DATE& date);

    // Looking up.
    FIXTURE* find_fixture(const FIXTURE* fixture);
    BLOB_LIST* get_day_list(std::uint16_t year, int day, int part, int group);
    static BLOB_LIST* get_day_fixture_list(const DATE& date, int part, int group);
    int get_slot_fixtures(std::uint16_t year, int day, int part, std::int32_t comp_id, std::int16_t round_key,
                          std::int8_t stage_index, BLOB_LIST* list);
    int get_fixtures(int start_day, int start_year, int end_day, int end_year, std::int32_t club_id, BLOB_LIST* list,
                     std::int32_t comp_id = -1, std::int8_t stage_index = -2, std::uint8_t team_level = 255);
    // Sets `marks[club]` to 1 for the home and the away side of every fixture (of any group, level and stage)
    // from the start date to the end date, the days of get_fixtures; `marks` is sized to the clubs' table and
    // cleared first. A club left 0 has no fixture there for get_fixtures to find.
    void mark_clubs_with_fixtures(int start_day, int start_year, int end_day, int end_year, std::vector<std::uint8_t>& marks);
    int search_fixtures(int& year, int& day, int& part, int forward, std::int32_t comp_id, int lowest_round,
                        int highest_round, std::int32_t first_club, std::int32_t second_club, int stop_mode,
                        BLOB_LIST* list, int played_filter, int stage_index = -2, int team_level = -1,
                        int include_postponed = 1);
    FIXTURE* find_next_fixture(int& year, int& day, int& part, int forward, std::int32_t comp_id, int round_key,
                               std::int32_t first_club, std::int32_t second_club);
    bool comp_has_fixture_on(const DATE* date, std::int32_t comp_id);
    bool is_stadium_in_use(const STADIUM* stadium, int day, int year, int part);
    static std::uint16_t get_club_last_fixture_year(std::int32_t club_id);
    static std::uint16_t get_club_first_fixture_year(std::int32_t club_id);
    static std::uint8_t get_part_of_day(const CLUB_COMP* comp, int weekday);

    // Scheduling.
    std::unique_ptr<BLOB_LIST> check_clashes(FIXTURE* fixture, int* code, int wide);
    int resolve_clash(FIXTURE* fixture, BLOB_LIST* clashes);
    void make_room_around(const FIXTURE& fixture);
    void queue_move_news(const FIXTURE& moved, const FIXTURE* given_way_to, const DATE* old_date);
    void register_travel_illness(const FIXTURE& fixture);
    void daily_update();
    const BLOB_LIST* get_move_news() const { return move_news_.get(); }

    // Years and files.
    int set_year(std::uint16_t year);
    int save_fixtures(int flag);
    int load_fixtures();
    // Drops the held lists (and the other-year manager's) without writing them.
    void forget();

private:
    friend struct FIXTURE_SCAN;
    void scan_clash_day(const FIXTURE& fixture, int* code, BLOB_LIST& list, const std::uint8_t* groups, int group_count,
                        int offset);
    // The manager holding a year: this one, or the other-year manager switched or created for it; null after
    // a report when that cannot be done.
    FIXTURE_MANAGER* manager_for_year(int year);
    BLOB_LIST* list_at(int day, int part, int group);
    // Visits the fixtures of a day's part in the groups, in list order, those of the stage only (-2 any); false
    // as soon as `visit` reads false.
    template <class GROUPS, class VISIT>
    bool visit_part(int day, int part, GROUPS& groups, int stage_index, VISIT visit);
    int build_lists();
    void free_lists();
    void set_held_year(std::uint16_t year);
    int refuse_file();
    int finish_save(int flag);

    std::unique_ptr<BLOB_LIST[]> lists_;  // (day * 3 + part) * groups + group
    int group_count_ = 0;
    std::unique_ptr<BLOB_LIST> move_news_;
    // The queued news of each moved pairing (home, away, competition, both levels), so a second move of the
    // same fixture finds its item at once.
    std::map<std::array<std::int32_t, 5>, NEWS_ITEM*> move_news_index_;
    std::unique_ptr<FIXTURE_MANAGER> other_;  // the main manager's other-year manager (owned)
    FIXTURE_MANAGER* linked_ = nullptr;        // an other-year manager's main manager (not owned)
    std::uint16_t year_ = 0;
    std::uint8_t leap_ = 0;
    char file_name_[80] = {};
    std::uint8_t main_ = 0;
    std::uint8_t file_refused_ = 0;  // the held year's file was damaged and is kept
};

// The main manager of the running game, null between games.
extern FIXTURE_MANAGER* fixture_manager;
// The clash moves of the current outer add_fixture call.
extern std::int16_t fixture_move_counter;

// The club dates table (one entry per club) and the leg-check queue, shared by the managers.
std::vector<std::uint16_t>* get_club_dates();
std::vector<LEG_CHECK>& get_leg_queue();
int load_club_dates();
int save_club_dates();
int load_fixture_legs();
int save_fixture_legs();
// Records a fixture's year in the table entries of both clubs.
void update_club_dates(const FIXTURE& fixture);

// Creates the main manager for a year (replacing any); ends the game's calendar (saving it) and forgets the
// shared state so that a second game starts clean.
FIXTURE_MANAGER* create_fixture_manager(std::uint16_t year, std::int32_t game_version = 254000);
void destroy_fixture_manager();
// Forgets the calendar without saving (tests and a failed set-up).
void reset_fixture_calendar();
