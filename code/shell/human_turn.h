// The human turn: after each part of a day the main loop asks stop_for_news whether the clock stops for
// the human managers; when it does, each of them gets a first screen and the screens run until every one
// has chosen to continue.
#pragma once

#include <cstdint>

#include "base/date.h"

// True when the game stopped for a turn (the screens ran), false when nobody had to stop. The clock stops
// for news that must be read, a week after the last general stop, a leave request (the window closed with
// unsaved changes), or short disk space or memory (25 MB each).
bool stop_for_news(DATE& next_stop_date);

// What the turn asks of the machine and runs; tests replace them (null puts the real one back).
struct TURN_PROBES {
    std::int32_t (*free_disk_mb)() = nullptr;
    std::int32_t (*free_memory_mb)() = nullptr;
    int (*run_screens)() = nullptr;  // the screen manager's GUI loop
};
void set_turn_probes(const TURN_PROBES& probes);

// The window's close button: with unsaved changes in a running game the first close raises a leave request
// (answered by the menu bar's leaving path at the next stop) and the game goes on (false); a second close,
// or a close with nothing unsaved, ends the game (true).
bool window_close_ends_game();
