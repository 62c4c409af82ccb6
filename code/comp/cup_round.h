// One row of a cup's round table, as a concrete cup writes it and as it lies in the cup's state file.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// A television slot of a round: a fixture moved to it takes the slot's venue, weekday and part of the day.
struct CUP_TV_SLOT {
    std::int32_t venue;
    std::int8_t weekday;      // 0 Monday .. 6 Sunday; -1 acts as Sunday
    std::int8_t part_of_day;  // 0..2
    std::int8_t tv_code;      // -1 empty slot; 0..3 copied into the moved fixture
};
static_assert(sizeof(CUP_TV_SLOT) == 7);

// Round rule bits of first_match_rules.
inline constexpr std::int16_t round_rule_tv_slots = 0x100;
inline constexpr std::int16_t round_rule_fixed_pairing = 0x200;
inline constexpr std::int16_t round_rule_seeded_draw = 0x400;
inline constexpr std::int16_t round_rule_award_to_better_seed = 0x800;

struct CUP_ROUND {
    std::int16_t draw_day;           // day of year of the draw
    std::int8_t draw_year_offset;    // year of the draw minus the season year
    std::int16_t match_day;          // day of year of the matches
    std::int8_t match_year_offset;
    std::uint8_t part_of_day;        // 0 morning, 1 afternoon, 2 evening
    std::int16_t round_code;
    std::int16_t round_key;          // the row's own index
    std::int16_t draw_flags;
    std::int16_t first_match_rules;  // rule flags of the first match or leg, and the round bits above
    std::int16_t second_match_rules;
    std::int16_t third_match_rules;
    std::int32_t venue;
    std::uint8_t fixture_kind;
    std::int16_t team_count;
    std::int16_t tie_count;
    std::int16_t new_entrant_count;
    std::int16_t first_new_entrant;
    std::int8_t replays_allowed;
    std::int8_t legs;                // 1 single match, 2 home and away
    std::uint8_t days_to_replay;     // days to a first replay, or to the second leg
    CUP_TV_SLOT tv_slots[8];
    std::int8_t loser_place;
    std::int32_t appearance_money;
    std::int32_t winner_prize;
    std::int32_t loser_prize;
};
static_assert(sizeof(CUP_ROUND) == 104);
static_assert(offsetof(CUP_ROUND, match_day) == 3 && offsetof(CUP_ROUND, round_code) == 7);
static_assert(offsetof(CUP_ROUND, first_match_rules) == 13 && offsetof(CUP_ROUND, venue) == 19);
static_assert(offsetof(CUP_ROUND, team_count) == 24 && offsetof(CUP_ROUND, legs) == 33);
static_assert(offsetof(CUP_ROUND, tv_slots) == 35 && offsetof(CUP_ROUND, loser_place) == 91);
static_assert(offsetof(CUP_ROUND, appearance_money) == 92 && offsetof(CUP_ROUND, loser_prize) == 100);

#pragma pack(pop)
