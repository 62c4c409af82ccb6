// Questions the game asks the machine: memory, free disk space, the processor's grade and the tick clock
// (4,000 ticks a second). Each has a fixed answer when the system cannot tell, so a failed query never stops
// the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Total physical memory in MB (0 when unknown).
std::int32_t get_physical_memory_mb();
// Available physical memory plus free swap, in MB (0 when unknown).
std::int32_t get_free_memory_mb();
// Free space available to the program on the file system of the folder (null: the current one), in MB: 4096
// when it is 4 GB or more, 150 when it cannot be read.
std::int32_t get_free_disk_space_mb(const char* root_path);
// The name of the disk that holds the folder (null: the current one): its mount point, "/" when it cannot
// be found.
std::string get_disk_name(const char* folder);
// 0 for a fast machine, 1 for a medium one, 2 for a slow one.
int get_processor_grade();
// Ticks since the program started, 4,000 a second.
std::uint64_t get_clock_ticks();
// Whole seconds on the same clock: what a manager's turn and its continue countdown are timed by.
std::int64_t get_clock_seconds();

// The rules behind the answers above.
std::int32_t free_disk_space_mb_from_bytes(std::optional<std::uint64_t> free_bytes);
int processor_grade_for_speed(std::optional<int> mhz);
