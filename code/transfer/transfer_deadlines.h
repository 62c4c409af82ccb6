// The deadline news of a day: which transfer-window dates fall today, fell yesterday or fall in a week.
#pragma once

#include <span>
#include <vector>

#include "base/date.h"
#include "code/transfer/transfer_records.h"

// News kinds of a window date: 0 the deadline has passed, 1 the deadline is today, 2 the deadline is next
// week, 3 the window opens today.
inline constexpr int deadline_passed = 0;
inline constexpr int deadline_today = 1;
inline constexpr int deadline_next_week = 2;
inline constexpr int window_opens = 3;

struct DEADLINE_NEWS {
    const TRANSFER_WINDOW_DATE* entry;
    int kind;
    int year;           // the year the date was placed in
    bool close_window;  // a nation's window closed yesterday: its held offers are to be settled
};

// The window date in a year (with its weekday rule).
DATE get_window_date(const TRANSFER_WINDOW_DATE& entry, int year);

// Each entry is placed in the months around today's (the year before or after where they wrap); the first of
// today, yesterday (closing dates only) and today + 7 (closing dates only) that it falls on gives its news.
std::vector<DEADLINE_NEWS> find_deadline_news(const DATE& today, std::span<const TRANSFER_WINDOW_DATE* const> entries);
