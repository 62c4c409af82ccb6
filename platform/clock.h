// Clocks: 4,000 ticks a second since the program started (64-bit, never wraps), and the wall clock.
// Under the headless back-end the tick clock is virtual: it moves only when events are pumped or when a
// test advances it.
#pragma once

#include <cstdint>

namespace platform {

constexpr std::uint64_t ticks_per_second = 4000;

std::uint64_t clock_ticks();

// Seconds since 1 January 1970, UTC.
std::int64_t wall_clock_seconds();

struct LOCAL_TIME {
    int year, month /* 1-12 */, day /* 1-31 */, hour, minute, second, weekday /* 0 Sunday */;
};
LOCAL_TIME local_time();

}  // namespace platform
