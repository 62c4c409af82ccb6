/*
 * Supplies tick time from the back-end in use, and wall-clock and local time straight from the
 * system.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

#include "platform/backend.h"

namespace platform {

std::uint64_t clock_ticks() { return detail::backend().clock_ticks(); }

std::int64_t wall_clock_seconds()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

LOCAL_TIME local_time()
{
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    // The C library counts years from 1900 and months from 0.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
            parts.tm_wday};
}

namespace detail {
// The real clock of the desktop back-end: ticks since the first call.
std::uint64_t steady_clock_ticks()
{
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    auto elapsed = duration_cast<microseconds>(steady_clock::now() - start).count();
    // Multiplying first keeps short spans: 1500 microseconds give 6000000 / 1000000 = 6 ticks,
    // where dividing first would give 0.
    return static_cast<std::uint64_t>(elapsed) * ticks_per_second / 1000000u;
}
}  // namespace detail

}  // namespace platform
