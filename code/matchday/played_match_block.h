// The played-match record that the players' modules (statistics, injuries, discipline) take, made from a
// match's statistics block: the fixture's facts and each side's 20 player lines.
#pragma once

#include <cstdint>

struct FIXTURE;
struct MATCH_STATS_BLOCK;
struct PLAYED_MATCH;
struct PLAYED_MATCH_LINE;

// One 73-byte player line of a block as a played-match line. A row without a player, or whose player
// record is -1, gives person -1; a minute of -1 (or any negative minute) gives "none".
PLAYED_MATCH_LINE played_line_from_bytes(const std::uint8_t* line);

// The whole match. The team goals of an abandoned match (253) count as 0; penalties taken and scored come
// from the block's event list; the man of the match is the line whose player the block names.
PLAYED_MATCH played_match_from_block(const FIXTURE& fixture, const MATCH_STATS_BLOCK& block);
