// The records a competition keeps (22 kinds, all time and for the current season), the match, run and name
// records they are made of, and the entries of the records history file.
//
// Sets are stored byte for byte in the competition state file and in the history file: every struct here is
// packed with fixed offsets. Read and write their members by value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "code/services/comp_team_stats.h"

class COMP_TEXT;
struct CLUB;
struct FIXTURE;
struct NEWS_ITEM;
struct STAFF;

#pragma pack(push, 1)

// A person named by his name ids, so that he can still be named after he left the database.
struct STAFF_NAME_RECORD {
    std::int32_t first_name;
    std::int32_t second_name;
    std::int32_t common_name;
    std::int32_t staff_id;
    RUN_DATE date_of_birth;
};
static_assert(sizeof(STAFF_NAME_RECORD) == 24);

// A career count (appearances, goals, caps) of a person; an empty record has count -1.
struct PLAYER_TOTAL_RECORD {
    std::int16_t count;
    STAFF_NAME_RECORD person;
};
static_assert(sizeof(PLAYER_TOTAL_RECORD) == 26 && offsetof(PLAYER_TOTAL_RECORD, person) == 2);

// A season's count (goals, assists, man-of-the-match awards) of a person, with the starting year of the
// season it was set in (0 in a this-season record); an empty record has count -1.
struct PLAYER_TALLY_RECORD {
    std::int8_t count;
    STAFF_NAME_RECORD person;
    std::int16_t season;
};
static_assert(sizeof(PLAYER_TALLY_RECORD) == 27 && offsetof(PLAYER_TALLY_RECORD, season) == 25);

struct TEAM_RUN_RECORD {
    RUN_RECORD run;
    std::int32_t club_id;
};
static_assert(sizeof(TEAM_RUN_RECORD) == 24);

struct PLAYER_COUNT_RECORD {  // kinds 15, 17, 19
    std::int8_t count;
    STAFF_NAME_RECORD name;
    std::int32_t club_id;
    std::int16_t season;
};
static_assert(sizeof(PLAYER_COUNT_RECORD) == 31);

struct PLAYER_MATCH_RECORD {  // kind 16
    std::int8_t count;
    STAFF_NAME_RECORD name;
    MATCH_RECORD match;
};
static_assert(sizeof(PLAYER_MATCH_RECORD) == 56);

struct PLAYER_AGE_RECORD {  // kinds 21, 22
    RUN_DATE date_of_birth;
    STAFF_NAME_RECORD name;
    MATCH_RECORD match;
};
static_assert(sizeof(PLAYER_AGE_RECORD) == 63);

struct COMP_RECORD_SET {
    std::int8_t titles;  // 1
    std::int32_t titles_club;
    std::int16_t points;  // 2
    std::int32_t points_club;
    std::int16_t points_season;
    std::int16_t goals;  // 3
    std::int32_t goals_club;
    std::int16_t goals_season;
    std::int16_t conceded;  // 4
    std::int32_t conceded_club;
    std::int16_t conceded_season;
    std::int8_t team_yellow;  // 5
    std::int8_t team_red;
    std::int32_t discipline_club;
    std::int16_t discipline_season;
    std::int32_t highest_attendance;  // 6
    MATCH_RECORD highest_attendance_match;
    std::int32_t lowest_attendance;  // 7
    MATCH_RECORD lowest_attendance_match;
    std::int32_t average_attendance;  // 8
    std::int32_t average_attendance_club;
    std::int16_t average_attendance_season;
    MATCH_RECORD biggest_win;          // 9
    MATCH_RECORD highest_scoring;      // 10
    TEAM_RUN_RECORD runs[4];           // 11 won, 12 lost, 13 unbeaten, 14 winless
    PLAYER_COUNT_RECORD top_scorer;    // 15
    PLAYER_MATCH_RECORD match_goals;   // 16
    PLAYER_COUNT_RECORD assists;       // 17
    float rating;                      // 18
    STAFF_NAME_RECORD rating_name;
    std::uint8_t rating_appearances;
    std::int32_t rating_club;
    std::int16_t rating_season;
    PLAYER_COUNT_RECORD man_of_match;  // 19
    std::int8_t player_yellow;         // 20
    std::int8_t player_red;
    STAFF_NAME_RECORD discipline_name;
    std::int32_t player_discipline_club;
    std::int16_t player_discipline_season;
    PLAYER_AGE_RECORD youngest;  // 21
    PLAYER_AGE_RECORD oldest;    // 22

    // The none values of every kind (every other byte keeps what it held); 1.
    int clear();
};
static_assert(sizeof(COMP_RECORD_SET) == 617);
static_assert(offsetof(COMP_RECORD_SET, points) == 5 && offsetof(COMP_RECORD_SET, goals) == 13);
static_assert(offsetof(COMP_RECORD_SET, conceded) == 21 && offsetof(COMP_RECORD_SET, team_yellow) == 29);
static_assert(offsetof(COMP_RECORD_SET, highest_attendance) == 37 && offsetof(COMP_RECORD_SET, lowest_attendance) == 72);
static_assert(offsetof(COMP_RECORD_SET, average_attendance) == 107 && offsetof(COMP_RECORD_SET, biggest_win) == 117);
static_assert(offsetof(COMP_RECORD_SET, highest_scoring) == 148 && offsetof(COMP_RECORD_SET, runs) == 179);
static_assert(offsetof(COMP_RECORD_SET, top_scorer) == 275 && offsetof(COMP_RECORD_SET, match_goals) == 306);
static_assert(offsetof(COMP_RECORD_SET, assists) == 362 && offsetof(COMP_RECORD_SET, rating) == 393);
static_assert(offsetof(COMP_RECORD_SET, man_of_match) == 428 && offsetof(COMP_RECORD_SET, player_yellow) == 459);
static_assert(offsetof(COMP_RECORD_SET, youngest) == 491 && offsetof(COMP_RECORD_SET, oldest) == 554);

// One archived season of a competition's records.
struct COMP_RECORD_HISTORY_ENTRY {
    std::int16_t season;
    COMP_RECORD_SET records;
};
static_assert(sizeof(COMP_RECORD_HISTORY_ENTRY) == 619);

#pragma pack(pop)

inline constexpr int record_kind_count = 22;
inline constexpr int record_set_all_time = 1;
inline constexpr int record_set_current = 2;
inline constexpr int history_list_limit = 500;
inline constexpr const char* records_history_file = "comp records history.tmp";

// The club's side of a played fixture (venue, goals after extra time when played, the statistics slot).
void create_match_record(const FIXTURE& fixture, const CLUB& club, MATCH_RECORD& out);
// 3 win, 2 score draw, 1 goalless draw, -3 defeat.
int get_match_record_result(const MATCH_RECORD& record);
void create_staff_name_record(const STAFF& person, STAFF_NAME_RECORD& out);
// A win by a larger margin, or the same margin with more goals scored.
bool is_bigger_win(const MATCH_RECORD& a, const MATCH_RECORD& b);
// A defeat by a larger margin, or the same margin with more goals conceded.
bool is_bigger_defeat(const MATCH_RECORD& a, const MATCH_RECORD& b);
bool is_higher_scoring_match(const MATCH_RECORD& a, const MATCH_RECORD& b);
// "H", "A" or "N" (translated).
void get_venue_text(int venue, char* buffer, int length);
// A number of days as a length of time ("about 3 weeks", "5 months"), approximate or exact; empty for 0 or
// fewer days. 1, or 0 after an error report when the buffer is missing or shorter than 12.
int get_duration_text(int days, char* buffer, int length, int approximate);

// News fields of the records, from a running field index that they advance: a match record takes 11 fields,
// a run 5 and a name record 6.
void add_match_record_to_news(NEWS_ITEM& item, int& field, const MATCH_RECORD& record);
void add_run_record_to_news(NEWS_ITEM& item, int& field, const RUN_RECORD& record);
void add_staff_name_record_to_news(NEWS_ITEM& item, int& field, const STAFF_NAME_RECORD& record);
void get_match_record_from_news(const NEWS_ITEM& item, int& field, MATCH_RECORD& record);
void get_run_record_from_news(const NEWS_ITEM& item, int& field, RUN_RECORD& record);
void get_staff_name_record_from_news(const NEWS_ITEM& item, int& field, STAFF_NAME_RECORD& record);
// The clickable words of a record's text (news or records screen): the two clubs, the stage and round, the player
// while his record still names him and the score while the match's statistics are kept; empty words are left out.
void add_record_hot_words(COMP_TEXT& text, const char* team, std::int32_t team_id, const char* opponent,
                          std::int32_t opponent_id, const char* stage, std::int32_t stage_comp, const char* player,
                          const STAFF_NAME_RECORD* person, const char* score, const MATCH_RECORD* scored);
