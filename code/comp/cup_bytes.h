// The byte form of a cup's tables in its state file (shared by the cup and the cup stage): the round rows,
// the entrants and the ties, exactly as they lie in memory, and their checks on reading.
#pragma once

#include <cstdint>
#include <vector>

#include "code/comp/cup.h"

class STATE_STREAM;

// The round rows, the entrants and the ties of each row. Writing, the tables go out as they are. Reading,
// `row_count` rows and `team_count` entrants come in, then the ties of each row, which number its tie_count:
// that must equal `tie_counts`[row] when those are given (else lie between `min_ties` and the most a round
// holds). Every club id must be -1 or a club, every entrant, tie and round index inside the tables; anything
// else stops the stream (the tables are then not to be used).
void cup_tables(STATE_STREAM& s, std::vector<CUP_ROUND>& rows, std::vector<CUP_ENTRANT>& entrants,
                std::vector<std::vector<CUP_TIE>>& ties, int row_count, int team_count,
                const std::vector<std::int16_t>& tie_counts, int min_ties = 0);
