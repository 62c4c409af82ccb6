// The statistics of one played match: a fixed 3,450-byte record with one layout in memory and in the
// statistics file (match_stats_matches.tmp). Blocks are always made zeroed, so no unwritten byte reaches the
// file; a row without a player carries person -1 and pitch state 251.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "code/database/records/record_basics.h"

struct MATCH_EVENT;

inline constexpr int block_event_capacity = 50;
inline constexpr int block_lines = 20;
inline constexpr std::uint8_t line_without_player = 251;
inline constexpr std::uint8_t block_event_end = 255;

// The kinds of the event list.
enum BLOCK_EVENT_KIND : std::uint8_t {
    block_goal = 1,
    block_own_goal = 2,
    block_penalty_goal = 3,
    block_missed_penalty = 4,
    block_sent_off = 5,
    block_injured = 6,
    block_shootout_scored = 7,
    block_shootout_missed = 8,
};

#pragma pack(push, 1)
struct MATCH_PLAYER_LINE {
    std::int32_t person;  // -1 for a row without a player
    std::int32_t player;  // -1 none
    std::int32_t first_name;
    std::int32_t second_name;
    std::int32_t common_name;
    RECORD_DATE date_of_birth;
    std::uint8_t shirt_number;
    std::uint8_t pitch_state;  // 251 for a row without a player
    std::uint8_t figure_30;
    std::uint8_t figure_31;
    std::uint8_t condition;  // percent
    std::uint8_t goals;
    std::uint8_t figures_34[3];
    std::uint8_t shots;
    std::uint8_t shots_on_target;
    std::uint8_t assists;
    std::uint8_t runs;
    std::uint8_t fouls;
    std::uint8_t fouled;
    std::uint8_t offsides;
    std::uint8_t booked;
    std::uint8_t sent_off;
    std::uint8_t figures_46[2];
    std::int8_t minute_off;  // -1 none
    std::uint8_t morale;     // 1..20
    std::int8_t minute_on;
    std::int8_t minute_injured;
    std::int8_t minute_sent_off;
    std::uint8_t rating;  // 1..10
    std::int16_t figure_54;
    std::int16_t current_reputation;
    std::int16_t home_reputation;
    std::int16_t world_reputation;
    std::uint8_t passes;
    std::uint8_t passes_completed;
    std::uint8_t key_passes;
    std::uint8_t tackles;
    std::uint8_t tackles_won;
    std::uint8_t key_tackles;
    std::uint8_t headers;
    std::uint8_t headers_won;
    std::uint8_t key_headers;
    std::uint8_t interceptions;
    std::uint8_t unused_72;
};

struct TEAM_STATS_BLOCK {
    std::uint8_t goals;  // 253 in both team blocks of an abandoned match
    std::uint8_t shootout_goals;
    std::uint8_t figures_2[6];
    std::uint8_t shots;
    std::uint8_t shots_on_target;
    std::uint8_t corners;
    std::uint8_t free_kicks;
    std::uint8_t throw_ins;
    std::uint8_t fouls;
    std::uint8_t offsides;
    std::uint8_t yellow_cards;
    std::uint8_t red_cards;
    std::int16_t passes;
    std::int16_t passes_completed;
    std::int16_t tackles;
    std::int16_t tackles_won;
    std::int16_t headers;
    std::int16_t headers_won;
    std::int16_t figure_29;
    std::uint8_t possession[5];
    std::uint8_t possession_first_third[5];
    std::uint8_t possession_middle_third[5];
    std::uint8_t possession_last_third[5];
    std::uint8_t kit;
    std::uint8_t captain_row;
    std::int16_t positions[11];
    std::int16_t extra_positions[11];
    std::int32_t team_instructions;
    std::int32_t manager;  // STAFF id, -1 none
    std::int16_t manager_current_reputation;
    std::int16_t manager_home_reputation;
    std::int16_t manager_world_reputation;
    std::int16_t club_reputation;
    MATCH_PLAYER_LINE lines[block_lines];
};

struct BLOCK_EVENT {
    std::uint8_t side;  // bit 0; 255 ends the list
    std::uint8_t row;
    std::uint8_t kind;
    std::uint8_t minute;  // for shoot-out kicks the entry's place in the list before sorting
};

struct EVENT_LOG_REF_BYTES {
    std::uint8_t bytes[13];
};

struct MATCH_STATS_BLOCK {
    std::int32_t home_id;
    std::int32_t away_id;
    std::int16_t day;
    std::int16_t year;
    std::int16_t first_third_time[5];
    std::int16_t middle_third_time[5];
    std::int16_t last_third_time[5];
    std::int16_t in_play_time[5];
    std::int32_t attendance;
    std::int32_t gate_receipts;
    std::int32_t player_of_the_match;  // PLAYER id, -1 none
    std::int32_t referee;              // officials index, -1 none
    std::uint8_t unused_68[8];
    std::uint8_t quick_play;
    std::int16_t minute;
    std::int16_t period_end;
    std::int16_t sub_tick;
    std::int32_t shootout;
    BLOCK_EVENT events[block_event_capacity];
    TEAM_STATS_BLOCK teams[2];
    EVENT_LOG_REF_BYTES event_log;
    std::uint8_t weather[4];

    // Every field of the other block, member by member (the live screens' snapshot).
    void copy_from(const MATCH_STATS_BLOCK& other) { *this = other; }
};
#pragma pack(pop)

static_assert(sizeof(MATCH_PLAYER_LINE) == 73);
static_assert(offsetof(MATCH_PLAYER_LINE, date_of_birth) == 20 && offsetof(MATCH_PLAYER_LINE, shirt_number) == 28);
static_assert(offsetof(MATCH_PLAYER_LINE, goals) == 33 && offsetof(MATCH_PLAYER_LINE, shots) == 37);
static_assert(offsetof(MATCH_PLAYER_LINE, minute_off) == 48 && offsetof(MATCH_PLAYER_LINE, rating) == 53);
static_assert(offsetof(MATCH_PLAYER_LINE, current_reputation) == 56 && offsetof(MATCH_PLAYER_LINE, passes) == 62);
static_assert(offsetof(MATCH_PLAYER_LINE, interceptions) == 71);
static_assert(sizeof(TEAM_STATS_BLOCK) == 1573);
static_assert(offsetof(TEAM_STATS_BLOCK, shots) == 8 && offsetof(TEAM_STATS_BLOCK, passes) == 17);
static_assert(offsetof(TEAM_STATS_BLOCK, figure_29) == 29 && offsetof(TEAM_STATS_BLOCK, possession) == 31);
static_assert(offsetof(TEAM_STATS_BLOCK, kit) == 51 && offsetof(TEAM_STATS_BLOCK, positions) == 53);
static_assert(offsetof(TEAM_STATS_BLOCK, extra_positions) == 75 && offsetof(TEAM_STATS_BLOCK, team_instructions) == 97);
static_assert(offsetof(TEAM_STATS_BLOCK, manager) == 101 && offsetof(TEAM_STATS_BLOCK, club_reputation) == 111);
static_assert(offsetof(TEAM_STATS_BLOCK, lines) == 113);
static_assert(sizeof(MATCH_STATS_BLOCK) == 3450);
static_assert(offsetof(MATCH_STATS_BLOCK, first_third_time) == 12 && offsetof(MATCH_STATS_BLOCK, in_play_time) == 42);
static_assert(offsetof(MATCH_STATS_BLOCK, attendance) == 52 && offsetof(MATCH_STATS_BLOCK, referee) == 64);
static_assert(offsetof(MATCH_STATS_BLOCK, quick_play) == 76 && offsetof(MATCH_STATS_BLOCK, minute) == 77);
static_assert(offsetof(MATCH_STATS_BLOCK, period_end) == 79 && offsetof(MATCH_STATS_BLOCK, shootout) == 83);
static_assert(offsetof(MATCH_STATS_BLOCK, events) == 87 && offsetof(MATCH_STATS_BLOCK, teams) == 287);
static_assert(offsetof(MATCH_STATS_BLOCK, event_log) == 3433 && offsetof(MATCH_STATS_BLOCK, weather) == 3446);

inline constexpr std::size_t match_stats_block_size = sizeof(MATCH_STATS_BLOCK);

// A block with every byte zero except the rows, which say "no player" (person -1, pitch state 251), and the
// event list, which is empty.
MATCH_STATS_BLOCK make_stats_block();
void clear_stats_block(MATCH_STATS_BLOCK& block);

// The block's event list kind of a logged event id; 0 when it is not listed.
int block_event_kind(int event_id);
// Orders two list entries (negative, 0 or positive) as the list is kept: goal kinds 1 to 3 together and
// shoot-out kicks together, each by minute byte then log order; other kinds by kind.
int compare_block_events(const BLOCK_EVENT& a, const BLOCK_EVENT& b);
// Builds the list from a match's event log in log order: at most 50 entries, the end marker after the last
// when there are fewer, sorted. Returns whether the log held a shoot-out kick.
bool build_block_events(MATCH_STATS_BLOCK& block, std::span<const MATCH_EVENT> log);
// The number of entries before the end marker.
int count_block_events(const MATCH_STATS_BLOCK& block);
