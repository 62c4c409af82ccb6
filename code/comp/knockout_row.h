// One knock-out round as a competition's table writes it, with designated initialisers: its nominal dates
// (moved to their weekdays for the season), its rules and counts, and its money. The rows of a season become
// the round table (CUP_ROUND) the cup keeps and saves.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "code/comp/cup_round.h"

// Months and weekdays of the round tables.
namespace cup_dates {
inline constexpr std::int8_t Jan = 0, Feb = 1, Mar = 2, Apr = 3, May = 4, Jun = 5, Jul = 6, Aug = 7, Sep = 8, Oct = 9,
                             Nov = 10, Dec = 11;
inline constexpr std::int8_t Mo = 0, Tu = 1, We = 2, Th = 3, Fr = 4, Sa = 5, Su = 6, any_day = -1;
inline constexpr std::uint8_t morning = 0, afternoon = 1, evening = 2;
}  // namespace cup_dates

// A winner's prize of -1: the round's share of the cup's pot (the loser's -1 too: three quarters and one).
inline constexpr std::int32_t pot_share = -1;

// A nominal date: the day of the month, the month (0-11), the year's offset from the season year and the
// weekday the date moves to (any_day: the date itself).
struct CUP_DAY {
    std::int8_t day = 1;
    std::int8_t month = 0;
    std::int8_t year = 0;
    std::int8_t weekday = cup_dates::any_day;
};

struct KNOCKOUT_ROW {
    CUP_DAY draw;
    CUP_DAY match;
    std::uint8_t part_of_day = cup_dates::evening;
    std::int32_t venue = 0;
    std::int16_t code = 0;
    std::int16_t draw_flags = 0;
    std::int16_t first_rules = 0;
    std::int16_t replay_rules = 0;
    std::int16_t second_replay_rules = 0;
    std::uint8_t kind = 4;
    std::int16_t teams = 0;
    std::int16_t ties = 0;
    std::int16_t new_entrants = 0;
    std::int16_t first_new = 0;
    std::int8_t replays = 0;
    std::int8_t legs = 1;
    std::uint8_t gap = 0;  // days to a first replay, or to the second leg
    std::int32_t match_money = 0;
    std::int32_t winner_prize = pot_share;
    std::int32_t loser_prize = 0;
};

// The rows of a table for a season: dates moved to their weekdays, each row's index, no television slots.
std::vector<CUP_ROUND> make_round_rows(std::span<const KNOCKOUT_ROW> rows, int season_year);
