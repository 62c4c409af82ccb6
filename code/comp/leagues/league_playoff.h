// A league's knock-out play-off after its league season: the round rows in the league files' compact form
// and the build of the stage from places of the final table.
#pragma once

#include <cstdint>
#include <span>

#include "code/comp/cup_round.h"

class LEAGUE;
struct FIXTURE;

// One round of a play-off, dated in the season's second calendar year (months 1-12). Each round also gets its
// own index as round key, fixture kind 5, no nation separation, no replays and no prize money.
struct PLAYOFF_ROUND {
    std::int16_t round_code;  // 130 semi-final, 150 final
    std::int8_t draw_day;
    std::int8_t draw_month;
    std::int8_t draw_weekday;  // -1 the exact date
    std::int8_t match_day;
    std::int8_t match_month;
    std::int8_t match_weekday;
    std::int8_t part_of_day;
    std::int32_t venue;        // 4: the national stadium of the competition's nation
    std::int16_t teams;
    std::int16_t ties;
    std::int16_t entering;
    std::int16_t first_entering;
    std::int8_t legs;
    std::int16_t draw_flags;   // copied into every fixture's rules word (0x200 ties in list order)
    std::int16_t rule_word;    // the rules word of a first replay
    std::int8_t last_byte;     // days from the first to the second leg
};

// Writes the rounds into the table (one row each; the table must hold them).
void fill_playoff_rounds(std::span<CUP_ROUND> table, std::span<const PLAYOFF_ROUND> rounds, std::int16_t season_year);

// Builds the league's stage `index` as a knock-out stage of the clubs in the given final-table places (1 the
// champion) in that order, with the rounds of the league's create_schedule(index), and schedules its first
// round. False after a report when a place is empty, the schedule has no rounds or the stage is not made.
bool build_playoff_stage(LEAGUE& league, std::span<const int> places, int index = 0, std::uint8_t importance = 20);
// The same for a list of clubs (which may come from several tables), in entrant order.
bool build_playoff_stage_of(LEAGUE& league, std::span<const std::int32_t> clubs, int index = 0,
                            std::uint8_t importance = 20);

// A decider between two clubs level in a league's table is won: the winner's row goes above its opponent's
// neighbouring row (the fixture's other club, or without a fixture a level neighbour with the play-off fate);
// both rows take their index as stored order and lose their fate. False when the winner has no such neighbour.
bool place_decider_winner(LEAGUE& league, std::int32_t winner, const FIXTURE* fixture);
// Whether a row of the table still waits for its decider (the play-off fate).
bool deciders_open(const LEAGUE& league);
