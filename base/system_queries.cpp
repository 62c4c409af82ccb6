/*
 * Answers questions about memory, disk, processor and clock by passing platform readings through
 * small conversion rules. An empty optional from the platform becomes a fixed fallback here, so
 * callers get a plain value and need no error path.
 */
#include "base/system_queries.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/system.h"

namespace {

constexpr std::int32_t unknown_disk_space_mb = 150;
constexpr std::int32_t most_disk_space_mb = 4096;
constexpr int unknown_speed_mhz = 150;

std::int32_t megabytes(std::optional<std::uint64_t> bytes)
{
    if (!bytes) return 0;
    // The shift rounds down to whole megabytes, and the cap is applied before narrowing so a huge
    // size cannot turn negative.
    return static_cast<std::int32_t>(std::min<std::uint64_t>(*bytes >> 20, INT32_MAX));
}

}  // namespace

std::int32_t get_physical_memory_mb() { return megabytes(platform::physical_memory_bytes()); }

std::int32_t get_free_memory_mb() { return megabytes(platform::available_memory_bytes()); }

std::int32_t free_disk_space_mb_from_bytes(std::optional<std::uint64_t> free_bytes)
{
    if (!free_bytes) return unknown_disk_space_mb;
    // Any bit above the low 32 means at least 4 GB; below that the shift gives at most 4095.
    if (*free_bytes >> 32) return most_disk_space_mb;
    return static_cast<std::int32_t>(*free_bytes >> 20);
}

std::int32_t get_free_disk_space_mb(const char* root_path)
{
    return free_disk_space_mb_from_bytes(platform::free_disk_bytes(root_path ? root_path : "."));
}

std::string get_disk_name(const char* folder)
{
    return platform::mount_point(folder ? folder : ".").value_or("/");
}

int processor_grade_for_speed(std::optional<int> mhz)
{
    // Every processor the game now meets is of the Pentium class or later, graded by its speed.
    const int speed = mhz.value_or(unknown_speed_mhz);
    // The limits are exclusive: 301 MHz grades 0, 300 grades 1 and 200 grades 2, as does an
    // unknown speed, taken as 150.
    if (speed > 300) return 0;
    if (speed > 200) return 1;
    return 2;
}

int get_processor_grade() { return processor_grade_for_speed(platform::processor_mhz()); }

std::uint64_t get_clock_ticks() { return platform::clock_ticks(); }
std::int64_t get_clock_seconds()
{
    return static_cast<std::int64_t>(platform::clock_ticks() / platform::ticks_per_second);
}
