// The evening's competition calls and the season ends of the 35 season calendars: on the day before a
// calendar's season-change day its statistics, records and finances are closed; on the day itself its
// season dates move on, its finished competitions start their new seasons and the attendance figures of
// the clubs of its finished leagues follow how each club ended.
#pragma once

#include "base/date.h"

class COMP;

// The evening's second call of every competition (in id order; empty places skipped), then, with a
// non-zero flag, the fixture calendar's.
void process_comps_daily(int flag);

// The season ends of every calendar whose season-change day is today or tomorrow (the day of the year of
// the game date). With ten or more units of work and season progress enabled, a progress bar counts them.
void process_season_ends();

// The attendance figure of every club of the finished league moved by how it finished (first 1,000 sides of
// its standing), then kept within its floor, its ceiling and 500.
void update_club_season_figures(const COMP& league);

// The work count of the day: 2 for each calendar that changes season today, 4 for each that does tomorrow.
int season_end_work_count(const DATE& today);

// The game's season-progress switch (set by the start menu) and the day the simulated match statistics
// were last rebuilt; both belong to the running game and go back to their start by reset_season_ends.
void set_season_progress_enabled(bool enabled);
// Whether the season ends of a day with this work count show the progress bar (its maximum is the count).
bool shows_season_progress(int work_count);
void reset_season_ends();
// The running game's part (the day the simulated statistics were last rebuilt) goes with its clean-up: the next
// game rebuilds them on its own first season change. The progress switch, a setting of the program, stays.
void forget_game_season_ends();
