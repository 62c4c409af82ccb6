// The boards' view of the match day and the calendar: a played fixture with its statistics made into the
// record the boards judge, and their questions about referees, statistics slots and fixtures to come.
#pragma once

#include "code/services/board_match.h"

struct FIXTURE;
struct MATCH_STATS_BLOCK;

// The boards' record of a played fixture; the statistics count when the block is of this match and names
// somebody (block may be null).
BOARD_MATCH board_match_from(const FIXTURE& fixture, const MATCH_STATS_BLOCK* block);

// Installs (on) or removes the answers of BOARD_MATCH_CALLS.
void wire_board_match(bool on);
