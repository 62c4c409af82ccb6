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
inline std::int32_t random_number(std::int32_t limit);

// Two draws side by side in one expression: C++ leaves the order of the two calls to the compiler, so a seeded
// game could play differently from one build to another. These take the first limit's draw first.
inline bool random_greater(std::int32_t first_limit, std::int32_t second_limit);   // first > second
inline bool random_less(std::int32_t first_limit, std::int32_t second_limit);      // first < second
inline bool random_at_least(std::int32_t first_limit, std::int32_t second_limit);  // first >= second
inline std::int32_t random_sum(std::int32_t first_limit, std::int32_t second_limit);
inline std::int32_t random_difference(std::int32_t first_limit, std::int32_t second_limit);  // first - second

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

namespace random_detail {
// The generator's state (the one above), seen here only so that the common draw below can be inlined.
extern RANDOM_STATE state;
// Worked out from the state wherever its last entry or offset is set: last_entry + 1 while a draw may read
// the table straight (the last entry within the table, the offset 0..0x7FFF0000), else 0. A cursor c then
// draws inline when c + 1, taken unsigned, lies below it: c from -1 to last_entry - 1.
extern std::uint32_t inline_draws_end;
inline bool inline_draw_ready(const RANDOM_STATE& s) { return static_cast<std::uint32_t>(s.cursor) + 1u < inline_draws_end; }
std::int32_t random_number_in_full(std::int32_t limit);

// The limits past what one table entry serves, 65,535, and the end of the wide ones, whose second entry is drawn
// below at most 65,535 (limit x 10 / 65,535).
inline constexpr std::int32_t fine_limit = 65535;
inline constexpr std::int32_t wide_limits_end = 429490176;
// A wide limit whose two entries both lie before the table's end, the table read straight: what the general
// path gives, read at once. The first entry's scaling, c x limit / 65,535, is worked out in integers: the general
// path's doubles make the product exactly and the quotient within 2^-24 of the true one, nearer than any whole
// number it is not, so its whole part is the same.
inline bool wide_draw_ready(std::int32_t limit)
{
    return limit > fine_limit && limit < wide_limits_end && static_cast<std::uint32_t>(state.cursor) + 2u < inline_draws_end;
}
inline std::int32_t wide_draw(std::int32_t limit)
{
    const auto entry = [](int k) { return static_cast<std::uint32_t>(state.offset + random_table[static_cast<std::size_t>(state.cursor + k)]); };
    const auto n = static_cast<std::uint64_t>(limit);
    const std::uint64_t coarse = entry(1) % 65535u * n / 65535u;
    const std::uint64_t fine = (entry(2) % static_cast<std::uint32_t>(n * 10 / 65535u) + 5) / 10;
    state.cursor += 2;
    return static_cast<std::int32_t>(coarse + fine < n - 1 ? coarse + fine : n - 1);
}
}  // namespace random_detail

// random_number for a caller whose limit lies past 65,535 (a number written in its code, so that the scaling
// is worked out by the compiler): the common case in line.
inline std::int32_t random_number_wide(std::int32_t limit)
{
    return random_detail::wide_draw_ready(limit) ? random_detail::wide_draw(limit) : random_detail::random_number_in_full(limit);
}

// The common draw (a limit the table serves, no wrap round the table) inline; every other case, with the
// same result, in random_number_in_full.
inline std::int32_t random_number(std::int32_t limit)
{
    RANDOM_STATE& s = random_detail::state;
    if (limit > 0 && limit <= 65535 && random_detail::inline_draw_ready(s)) {
        ++s.cursor;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(s.offset + random_table[static_cast<std::size_t>(s.cursor)]) %
                                         static_cast<std::uint32_t>(limit));
    }
    return random_detail::random_number_in_full(limit);
}

// For a caller about to make up to n draws, each of a limit 1..65535: true when none of them can wrap round the
// table, so that random_number_in_run gives each the value random_number would, without its checks. The bound
// the inline draw tests holds the last entry's and the offset's part: where it is 0 (the table not read
// straight) no run of one draw or more is ready.
inline bool random_run_ready(int n)
{
    const int cursor = random_detail::state.cursor;
    return cursor >= -1 && n < static_cast<int>(random_detail::inline_draws_end) - cursor;
}

inline std::int32_t random_number_in_run(std::int32_t limit)
{
    RANDOM_STATE& s = random_detail::state;
    ++s.cursor;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(s.offset + random_table[static_cast<std::size_t>(s.cursor)]) %
                                     static_cast<std::uint32_t>(limit));
}

// A limit drawn from many times over (1..65535), with its reciprocal worked out once: random_number_in_run_by
// gives the value random_number_in_run(limit) would, by two multiplications in place of a division.
struct RANDOM_LIMIT {
    std::uint32_t limit = 0;
    std::uint64_t reciprocal = 0;

    RANDOM_LIMIT() = default;
    explicit RANDOM_LIMIT(std::uint32_t n) : limit(n), reciprocal(n ? UINT64_MAX / n + 1 : 0) {}
};

inline std::int32_t random_number_in_run_by(const RANDOM_LIMIT& by)
{
    RANDOM_STATE& s = random_detail::state;
    ++s.cursor;
    const std::uint32_t value = static_cast<std::uint32_t>(s.offset + random_table[static_cast<std::size_t>(s.cursor)]);
    // The remainder from the fraction value / limit (exact for every 32-bit value and limit).
    const std::uint64_t fraction = by.reciprocal * value;
    return static_cast<std::int32_t>((static_cast<unsigned __int128>(fraction) * by.limit) >> 64);
}

inline bool random_greater(std::int32_t first_limit, std::int32_t second_limit)
{
    const std::int32_t first = random_number(first_limit);
    return first > random_number(second_limit);
}

inline bool random_less(std::int32_t first_limit, std::int32_t second_limit)
{
    const std::int32_t first = random_number(first_limit);
    return first < random_number(second_limit);
}

inline bool random_at_least(std::int32_t first_limit, std::int32_t second_limit)
{
    const std::int32_t first = random_number(first_limit);
    return first >= random_number(second_limit);
}

inline std::int32_t random_sum(std::int32_t first_limit, std::int32_t second_limit)
{
    const std::int32_t first = random_number(first_limit);
    return first + random_number(second_limit);
}

inline std::int32_t random_difference(std::int32_t first_limit, std::int32_t second_limit)
{
    const std::int32_t first = random_number(first_limit);
    return first - random_number(second_limit);
}
