// The national teams: the squads of every nation's senior, 'B' and under-21 sides, the candidate pools the
// computer picks them from, who is away with a side on a day (fixtures and tournament duty), the call-ups per
// club that decide whether a club match must be moved, the competition each nation is playing in, and the
// world ranking. Saved as national_teams.dat (and the ranking's own member).
//
// A squad is no list of its own: a player belongs to one through his STAFF record (national-side link,
// national job 11 player or 12 player-manager, squad bit 4 senior or under-21, bit 8 'B') and a place among
// the side's 50 squad slots. The 'B' squad uses the senior side's record and its second team.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/date.h"
#include "code/comp/fifa_rankings.h"
#include "code/comp/national/national_fielded.h"
#include "code/database/records/record_basics.h"

class ZIP_ARCHIVE;
class BLOB_LIST;
class STATE_STREAM;
class COMP_TEXT;
struct NEWS_ITEM;

struct FIXTURE;
struct PLAYED_MATCH;
struct STAFF;
struct CLUB;
struct CLUB_COMP;
struct NATION;

inline constexpr int squad_senior = 0;
inline constexpr int squad_b = 1;
inline constexpr int squad_under_21 = 2;
inline constexpr std::uint8_t no_squad_kind = 255;
inline constexpr std::uint8_t squad_bit_senior = 4;  // also the under-21 squad's bit at an under-21 side
inline constexpr std::uint8_t squad_bit_b = 8;
inline constexpr std::int8_t national_job_player = 11;
inline constexpr std::int8_t national_job_player_manager = 12;
inline constexpr std::int8_t national_job_manager = 5;
inline constexpr int look_ahead_days = 14;
inline constexpr std::int16_t duty_expiry_unset = 1000;

#pragma pack(push, 1)
struct CANDIDATE_GROUP {
    std::uint8_t count;
    std::uint8_t capacity;
    std::int16_t lowest_reputation;  // 10000 when rebuilt
};
static_assert(sizeof(CANDIDATE_GROUP) == 4);

struct NATIONAL_SQUAD_BLOCK {
    RECORD_DATE start;
    RECORD_DATE end;
    std::uint8_t max_size;
    std::uint8_t min_size;  // 0: no squad is being gathered
    std::uint8_t confirmed;
    std::uint8_t replacements_pending;
};
static_assert(sizeof(NATIONAL_SQUAD_BLOCK) == 20);

struct NATIONAL_TEAM_ENTRY {
    std::int16_t nationals;
    std::int16_t matches_played;
    std::int32_t current_comp;
    std::int32_t senior_pool_start;
    std::uint8_t senior_pool_size;
    CANDIDATE_GROUP senior_groups[4];
    std::int32_t youth_pool_start;
    std::uint8_t youth_pool_size;
    CANDIDATE_GROUP youth_groups[4];
    NATIONAL_SQUAD_BLOCK squads[3];
};
static_assert(sizeof(NATIONAL_TEAM_ENTRY) == 110);
static_assert(offsetof(NATIONAL_TEAM_ENTRY, current_comp) == 4 && offsetof(NATIONAL_TEAM_ENTRY, senior_groups) == 13);
static_assert(offsetof(NATIONAL_TEAM_ENTRY, youth_pool_start) == 29 && offsetof(NATIONAL_TEAM_ENTRY, youth_groups) == 34);
static_assert(offsetof(NATIONAL_TEAM_ENTRY, squads) == 50);

struct TOURNAMENT_DUTY {
    std::int32_t side;
    std::int32_t comp;
    RECORD_DATE start;    // the side's first tournament fixture minus 10 days; away from the day after
    std::int16_t expiry;  // day of year on which the record goes; 1000 not set
};
static_assert(sizeof(TOURNAMENT_DUTY) == 18);

struct CALL_UP_DAY {
    RECORD_DATE date;
    std::uint8_t count;  // the club's players away with national sides that day
};
static_assert(sizeof(CALL_UP_DAY) == 9);
#pragma pack(pop)

struct QUALIFIED_NEWS_ITEM {
    std::int32_t side;
    std::int32_t comp;
};

class NATIONAL_TEAMS {
public:
    // From national_teams.dat and the ranking's member of the archive; without an archive (or an archive of
    // a game saved before the squads were kept) the new-game initialisation runs. A damaged member is
    // reported and leaves load_failed() set.
    NATIONAL_TEAMS(const DATE& game_start, ZIP_ARCHIVE* archive = nullptr);

    bool load_failed() const { return load_failed_; }
    int save_to_disk(ZIP_ARCHIVE& archive) const;
    // The member's rows, in either direction; false (with the stream's error) when damaged.
    bool describe(STATE_STREAM& stream);

    // Queries.
    const CLUB* get_duty_team(const STAFF& person, const DATE& date, const CLUB* club = nullptr, char* mark = nullptr,
                              const CLUB_COMP* comp = nullptr) const;
    // While a hold lasts (DUTY_ANSWERS_HELD), get_duty_team keeps whether a side has a fixture around a date
    // (by side, level and date) and reads it back the next time it is asked: for a stretch of work that adds,
    // moves and removes no fixture. Holds nest; the kept answers go when the last one ends.
    void hold_duty_answers() const { ++duty_holds_; }
    void release_duty_answers() const;
    static bool is_representative_side(const CLUB* club);
    static std::uint8_t get_international_status(const STAFF& person);
    static bool is_in_squad(const STAFF& person, std::int32_t nation, int kind);
    static bool has_retired_from_internationals(const STAFF& person);
    static int get_squad_kind(const CLUB& side, int b_flag);
    // The squad's name ("Main", "'B'", "Under 21" or, with the under-23 flag, "Under 23"; lower case with the
    // flag): 1, or 0 (reported) for a buffer under 20 bytes or an unknown kind.
    static int get_squad_name(int kind, int under_23, char* out, int length, int lower);
    std::uint8_t get_squad_size(const CLUB& side, int b_flag) const;
    std::uint8_t get_min_squad_size(const CLUB& side, int b_flag) const;
    std::uint8_t is_squad_confirmed(std::int32_t nation, int kind) const;
    void confirm_squad(std::int32_t nation, int kind);
    std::uint8_t get_replacements_pending(std::int32_t nation, int kind) const;
    void clear_replacements_pending(std::int32_t nation, int kind);
    const NATIONAL_TEAM_ENTRY* get_entry(std::int32_t nation) const;
    NATIONAL_TEAM_ENTRY* get_entry(std::int32_t nation);
    bool is_olympic_squad(std::int32_t nation) const;
    int get_matches_played(std::int32_t nation) const;

    // Membership.
    void add_to_squad(std::int32_t nation, int kind, STAFF& person);
    void remove_from_squad(std::int32_t nation, int kind, STAFF& person);
    void remove_player(STAFF& person);

    // Competition tracking.
    std::int32_t get_current_competition(std::int32_t nation) const;
    void set_current_competition(std::int32_t nation, std::int32_t comp);
    void release_nation(std::int32_t nation);
    void release_comp_teams(std::int32_t comp);
    void clear_continent_competitions(std::int32_t continent, int european);
    void extend_tournament_duty(std::int32_t side, std::int32_t comp);
    void end_competition_duty(std::int32_t comp);
    void queue_qualified_news(std::int32_t side, std::int32_t comp);
    const std::vector<TOURNAMENT_DUTY>& get_duty_list() const { return duty_list_; }
    const std::vector<QUALIFIED_NEWS_ITEM>& get_qualified_queue() const { return qualified_queue_; }

    // Selection (national_selection.cpp).
    void build_candidate_pools();
    int get_position_group(const STAFF& person, std::int32_t nation, int under_21) const;
    void select_squad(std::int32_t nation, int kind, const DATE& date, const FIXTURE* fixture, int on_behalf);
    static void set_squad_limits(const FIXTURE* fixture, int kind, std::uint8_t* maximum, std::uint8_t* minimum);
    bool can_change_squad(std::int32_t nation, int kind, const STAFF* person, int adding, char* message = nullptr,
                          int length = 0) const;
    void release_overage_players(std::int32_t nation);
    void remove_duplicate_squad_entries(std::int32_t nation);
    void player_injured(STAFF& person, int days);
    void call_up_replacement(std::int32_t nation, int kind, int group, const STAFF* withdrawn);
    // The nation's pool slice as person ids (-1 empty), senior or under-21.
    std::vector<std::int32_t> pool_slice(std::int32_t nation, int under_21) const;

    // The day and the hooks (national_day.cpp).
    void daily_update(const DATE& today);
    void check_fixture(const FIXTURE& fixture);
    bool fixture_date_allowed(const FIXTURE& fixture) const;
    void record_call_ups(const CLUB& side, int b_flag, const FIXTURE& fixture);
    void rearrange_club_fixtures(const DATE& date);
    void purge_call_up_records(const DATE& today);
    void after_match(const FIXTURE& fixture, const PLAYED_MATCH& match);

    // News to the human managers (national_news.cpp) and the texts of its items.
    void send_squad_news(const CLUB& side, int b_flag, const FIXTURE* fixture, std::int32_t comp, int tournament,
                         const std::int32_t* opponents, int opponent_count) const;
    void send_withdrawal_news(const STAFF& person, std::int32_t nation, int kind) const;
    void send_call_up_news(const STAFF& person, std::int32_t nation, int kind) const;
    // The selection request (news 30) to the side's manager (or its senior side's), for a fixture or none.
    void send_selection_request(const CLUB& side, int b_flag, const FIXTURE* fixture) const;
    // The replacement request (news 34) for a withdrawn player, to the human manager of the side or of the
    // senior side; nothing when neither is human.
    void send_replacement_request(const STAFF& person, std::int32_t nation, int kind, int group) const;
    void send_qualified_news();
    // What the club's players did in the side's match (news 36), one item to each human club's manager; the
    // side is the match's home (0) or away (1) side, the captain its captain's person id (-1 none).
    void send_match_news(const CLUB& side, const FIXTURE& fixture, const PLAYED_MATCH& match, int side_index,
                         std::int32_t captain) const;
    static int render_squad_news(const NEWS_ITEM& item, int flag, COMP_TEXT& text);
    static int render_selection_request(const NEWS_ITEM& item, int flag, COMP_TEXT& text);
    static int render_withdrawal_news(const NEWS_ITEM& item, int flag, COMP_TEXT& text);
    static int render_call_up_news(const NEWS_ITEM& item, int flag, COMP_TEXT& text);
    static int render_replacement_request(const NEWS_ITEM& item, int flag, COMP_TEXT& text);
    static int render_qualified_news(const NEWS_ITEM& item, int flag, COMP_TEXT& text);
    static int render_match_news(const NEWS_ITEM& item, int flag, COMP_TEXT& text);
    // The club's players away on the date, and in the three days around it.
    int get_call_ups(std::int32_t club, const DATE& date) const;

    FIFA_RANKINGS& get_rankings() { return rankings_; }

    const NATIONAL_FIELDED& get_fielded() const { return fielded_; }

private:
    void initialise_new_game();
    CANDIDATE_GROUP* groups_of(NATIONAL_TEAM_ENTRY& entry, int under_21);
    void offer_to_pool(STAFF& person, std::int32_t nation, int under_21);
    void drop_from_squad(CLUB& side, STAFF& person, int second_team);
    void extend_or_select(std::int32_t nation, int kind, const FIXTURE& fixture, const DATE& today);
    bool has_running_duty(std::int32_t side, const DATE& today) const;

    FIFA_RANKINGS rankings_;
    std::vector<TOURNAMENT_DUTY> duty_list_;
    std::vector<NATIONAL_TEAM_ENTRY> entries_;
    std::vector<std::int32_t> queued_comp_;
    std::vector<std::int32_t> senior_pool_;  // person ids, -1 empty
    std::vector<std::int32_t> youth_pool_;   // as many slots as the senior pool
    std::vector<std::vector<CALL_UP_DAY>> club_call_ups_;  // one per ordinary club, sorted by date
    std::vector<QUALIFIED_NEWS_ITEM> qualified_queue_;
    std::vector<std::uint8_t> olympic_squad_;
    bool load_failed_ = false;
    NATIONAL_FIELDED fielded_;
    // The answers kept while held, in the order of their keys (side, year, day, level): whether the side has a
    // fixture at its level in the three days around the date.
    struct DUTY_ANSWER {
        std::uint64_t key;
        bool any;
    };
    mutable std::vector<DUTY_ANSWER> duty_answers_;
    mutable int duty_holds_ = 0;
};

// Holds the national teams' duty answers (NATIONAL_TEAMS::hold_duty_answers) for its life; nothing without
// the game's object.
class DUTY_ANSWERS_HELD {
public:
    explicit DUTY_ANSWERS_HELD(const NATIONAL_TEAMS* teams) : teams_(teams)
    {
        if (teams_) teams_->hold_duty_answers();
    }
    ~DUTY_ANSWERS_HELD()
    {
        if (teams_) teams_->release_duty_answers();
    }
    DUTY_ANSWERS_HELD(const DUTY_ANSWERS_HELD&) = delete;
    DUTY_ANSWERS_HELD& operator=(const DUTY_ANSWERS_HELD&) = delete;

private:
    const NATIONAL_TEAMS* teams_;
};

// The game's object, null between games.
extern NATIONAL_TEAMS* national_teams;
// The national teams of a new game (no archive) or of a saved one; null after a report when the saved member
// is damaged.
NATIONAL_TEAMS* create_national_teams(const DATE& game_start, ZIP_ARCHIVE* archive = nullptr);
void destroy_national_teams();

// Whether the competition is one of the nine final tournaments of national sides.
bool is_international_tournament(std::int32_t comp);
// Whether he may play for the national side (his own side, or his nation by the eligibility rules).
bool is_eligible_for_national_team(const STAFF& person, const CLUB& side);
// Nation id of a national side (senior or second), -1 for any other club.
std::int32_t nation_of_side(const CLUB& side);
// Sorts the side's 50 squad slots: players with a club first, by club id, within a club the senior (or
// under-21) members before the 'B' members; empty slots and players without a club last.
void sort_squad_slots(CLUB& side);
// The side's fixtures from `from` to `to` (team level 1 first team, 0 second, -1 any), the 'B' and under-21
// internationals included; their number, each copied into the list when one is given.
int side_fixtures(std::int32_t side, const DATE& from, const DATE& to, int level, BLOB_LIST* list);
// Ordinary clubs (below the national sides).
std::int32_t ordinary_club_count();
