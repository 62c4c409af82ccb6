// The game's one random generator: a fixed table of stored values walked from a seeded starting point, plus an
// offset from the run-time generator that changes each time the walk wraps round the table. A seed reproduces
// every draw.
#pragma once

#include <array>
#include <cstdint>

constexpr int random_table_size = 51000;
extern const std::array<std::int32_t, random_table_size> random_table;

// Seeds the generator (0: the current time in seconds) and notes the seed in the debug text.
void seed_random_numbers(std::int32_t seed);

// 0 to limit - 1 for a positive limit, 0 for 0, 0 down to -(|limit| - 1) for a negative one.
std::int32_t random_number(std::int32_t limit);

// Two draws side by side in one expression: C++ leaves the order of the two calls to the compiler, so a seeded
// game could play differently from one build to another. These take the first limit's draw first.
bool random_greater(std::int32_t first_limit, std::int32_t second_limit);   // first > second
bool random_less(std::int32_t first_limit, std::int32_t second_limit);      // first < second
bool random_at_least(std::int32_t first_limit, std::int32_t second_limit);  // first >= second
std::int32_t random_sum(std::int32_t first_limit, std::int32_t second_limit);
std::int32_t random_difference(std::int32_t first_limit, std::int32_t second_limit);  // first - second

// The run-time generator (0 to 32,767) that feeds the offset; the game scales its value r as r x n / 32,768
// where it draws from it directly.
int run_time_random();
void seed_run_time_random(std::uint32_t seed);

struct RANDOM_STATE {
    int cursor = -1;      // the table entry of the last draw
    int last_entry = -1;  // the table's last entry once seeded; -1 before (every draw wraps)
    std::int32_t offset = 0;
    std::uint32_t run_time_state = 1;
};
const RANDOM_STATE& get_random_state();
// Back to the unseeded state of a fresh process.
void reset_random_numbers();
// Puts a state back, so that a loaded game draws what the saved one would have drawn.
void set_random_state(const RANDOM_STATE& new_state);
