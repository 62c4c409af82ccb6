// The scouts' record of a watched club's players (NEXT_OPPOSITION_REPORT, player_search.h): after each
// fixture the club plays, every player who took part gets his match line in his entry's ring of the last ten.
//
// Player entry (418 bytes): int32 person id (-1 free), int16 matches watched, 10 lines of 41 bytes, the ring
// start (index of the oldest line) and the number of lines held. A line: int16 day and year of the fixture,
// int32 opponent (negated for a reserve-competition fixture), goals of the watched club and of the opponent,
// int32 the match statistics slot, venue code, minutes (signed), then 24 bytes copied from his match line,
// and how he took part (1 started, 5 started and was taken off, 2 came on, 6 came on and was taken off).
#pragma once

#include <cstdint>

#include "code/scouting/player_search.h"

class FOG_OF_WAR;
struct FIXTURE;
struct MATCH_STATS_BLOCK;

inline constexpr int report_ring_lines = 10;
inline constexpr int report_line_size = 41;

// Takes in the fixture the report's club played: departed players lose their entries, then each of its
// players who took part records his line; a human's knowledge (may be null) of each is refreshed.
void update_next_opposition_report(NEXT_OPPOSITION_REPORT& report, const FIXTURE& fixture, const MATCH_STATS_BLOCK& block,
                                   FOG_OF_WAR* knowledge);
// The person's entry; with `add` a free one is given to him when he has none. Null when absent (after an
// error report when adding to a full report).
std::uint8_t* find_report_entry(NEXT_OPPOSITION_REPORT& report, std::int32_t person, int add);
// The i-th held line from the oldest, or null.
const std::uint8_t* get_report_line(const std::uint8_t* entry, int i);
std::int16_t sum_report_goals(const std::uint8_t* entry);
std::int16_t sum_report_assists(const std::uint8_t* entry);
std::int16_t sum_report_goals_conceded(const std::uint8_t* entry);
double get_report_average_rating(const std::uint8_t* entry);
