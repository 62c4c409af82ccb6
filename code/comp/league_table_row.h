// One team's line in a league table, as it lies in memory and in the league's state file.
#pragma once

#include <cstddef>
#include <cstdint>

// Fate codes of a table row.
inline constexpr std::uint8_t fate_promoted = 0;
inline constexpr std::uint8_t fate_play_off = 1;
inline constexpr std::uint8_t fate_relegation_play_off = 2;
inline constexpr std::uint8_t fate_relegated = 3;
inline constexpr std::uint8_t fate_champion = 5;
inline constexpr std::uint8_t fate_top_6 = 6;
inline constexpr std::uint8_t fate_top_7 = 7;
inline constexpr std::uint8_t fate_relegated_with_parent = 251;
inline constexpr std::uint8_t fate_barred = 252;
inline constexpr std::uint8_t fate_safe = 254;
inline constexpr std::uint8_t fate_open = 255;

#pragma pack(push, 1)

// Games, results, goals and points of a team: its totals (overall, at home or away) or, as a head-to-head
// entry, its record against one opponent.
struct TABLE_TOTALS {
    std::int32_t opponent;  // a head-to-head entry's opponent (club id); always 0 in a team's totals
    std::uint8_t played;
    std::uint8_t won;
    std::uint8_t drawn;
    std::uint8_t lost;
    std::int16_t goals_for;
    std::int16_t goals_against;
    std::int16_t points;
};
static_assert(sizeof(TABLE_TOTALS) == 14);
static_assert(offsetof(TABLE_TOTALS, played) == 4 && offsetof(TABLE_TOTALS, points) == 12);

// A team's record against one opponent.
using HEAD_TO_HEAD_ENTRY = TABLE_TOTALS;

// A table row. The two array fields are 4-byte handles that the league gives the row's head-to-head array
// and position history (0 none); the arrays themselves are the league's, and a state file carries no
// meaning in these fields.
struct LEAGUE_TABLE_ROW {
    std::int32_t team;                // club id, -1 none
    std::uint8_t head_to_head_score;  // rank score while sorting; after a sort of the whole table the 0-based position
    std::int32_t head_to_head;        // handle of the head-to-head array (team count - 1 entries), 0 none
    std::int32_t position_history;   // handle of the position after each game, 0 none
    TABLE_TOTALS overall;
    TABLE_TOTALS home;
    TABLE_TOTALS away;
    std::uint8_t fate;                // fate code, 255 open
    std::int8_t reserve_side;
    std::uint8_t best_position;       // best final position still possible, 1-based
    std::uint8_t worst_position;      // worst final position still possible, 1-based
};
static_assert(sizeof(LEAGUE_TABLE_ROW) == 59);
static_assert(offsetof(LEAGUE_TABLE_ROW, head_to_head) == 5 && offsetof(LEAGUE_TABLE_ROW, position_history) == 9);
static_assert(offsetof(LEAGUE_TABLE_ROW, overall) == 13 && offsetof(LEAGUE_TABLE_ROW, home) == 27);
static_assert(offsetof(LEAGUE_TABLE_ROW, away) == 41 && offsetof(LEAGUE_TABLE_ROW, fate) == 55);
static_assert(offsetof(LEAGUE_TABLE_ROW, reserve_side) == 56 && offsetof(LEAGUE_TABLE_ROW, worst_position) == 58);

#pragma pack(pop)

// Sets `into` to the sums of two lines' counts, played to points (`into` may be one of them); the lines are taken
// by value.
template <class A, class B>
void add_totals(TABLE_TOTALS& into, A a, B b)
{
    into.played = static_cast<std::uint8_t>(a.played + b.played);
    into.won = static_cast<std::uint8_t>(a.won + b.won);
    into.drawn = static_cast<std::uint8_t>(a.drawn + b.drawn);
    into.lost = static_cast<std::uint8_t>(a.lost + b.lost);
    into.goals_for = static_cast<std::int16_t>(a.goals_for + b.goals_for);
    into.goals_against = static_cast<std::int16_t>(a.goals_against + b.goals_against);
    into.points = static_cast<std::int16_t>(a.points + b.points);
}
