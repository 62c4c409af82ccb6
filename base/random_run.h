// Runs of draws taken at once, for the callers that make many draws in a row (the quick match's minutes), and
// limits kept with their reciprocals for the draws made from them again and again.
#pragma once

#include "base/random.h"

// Four floats or four 32-bit integers in one packed value (the compiler's own vectors).
using RANDOM_FLOATS = float __attribute__((vector_size(16)));
using RANDOM_INTS = std::int32_t __attribute__((vector_size(16)));

// A run of draws made ready by random_run_ready(n) and taken at once: the generator moves past all n, and
// draw(k, limit) is the value the k-th of them (from 0) would have had from random_number_in_run, so that
// the draws of a run need not wait on each other.
struct RANDOM_RUN {
    const std::int32_t* entries;
    std::int32_t offset;

    // True while draw4 gives what draw gives: the offset at most 65,535, as the generator always sets it (a
    // loaded state may hold a larger one), so that every value of a run lies below 2^17.
    bool draws_in_floats() const { return static_cast<std::uint32_t>(offset) <= 0xFFFF; }
    // Draws k..k+3 by four limits of 1 to 65,535 at once, as floats, given with their reciprocals as floats
    // (1.0f / limit). Each value v, v + 0.5 and each limit n is exact in a float; (v + 0.5) / n lies at least
    // 0.5 / n from a whole number, and its product by the reciprocal is within (v + 0.5) / n x 2^-23 of it,
    // which is less while v < 2^22: so that product, truncated, is the true quotient, and the remainder from
    // it is exact. The caller's room test covers all four entries.
    RANDOM_FLOATS draw4(int k, RANDOM_FLOATS limit, RANDOM_FLOATS inverse) const
    {
        RANDOM_INTS raw;
        __builtin_memcpy(&raw, entries + k, sizeof raw);
        const RANDOM_INTS by = {offset, offset, offset, offset};
        const RANDOM_FLOATS value = __builtin_convertvector(raw + by, RANDOM_FLOATS);
        const RANDOM_FLOATS half = {0.5f, 0.5f, 0.5f, 0.5f};
        const RANDOM_INTS quotient = __builtin_convertvector((value + half) * inverse, RANDOM_INTS);
        return value - __builtin_convertvector(quotient, RANDOM_FLOATS) * limit;
    }

    std::int32_t draw(int k, std::int32_t limit) const
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(offset + entries[k]) % static_cast<std::uint32_t>(limit));
    }
    // The same by a limit with its reciprocal (see random_number_in_run_by).
    std::int32_t draw(int k, const RANDOM_LIMIT& by) const
    {
        const std::uint64_t fraction = by.reciprocal * static_cast<std::uint32_t>(offset + entries[k]);
        return static_cast<std::int32_t>((static_cast<unsigned __int128>(fraction) * by.limit) >> 64);
    }
};

// The reciprocals UINT64_MAX / n + 1 of the small limits (n below small_reciprocal_limits), worked out when
// building, so that a limit made once a match costs no 64-bit division.
constexpr std::uint32_t small_reciprocal_limits = 1024;
extern const std::array<std::uint64_t, small_reciprocal_limits> small_reciprocals;

// RANDOM_LIMIT(n), its reciprocal read from the table above when n is small.
inline RANDOM_LIMIT random_limit(std::uint32_t n)
{
    RANDOM_LIMIT by;
    by.limit = n;
    by.reciprocal = n < small_reciprocal_limits ? small_reciprocals[n] : UINT64_MAX / n + 1;
    return by;
}

// Any limit random_number takes, kept with the reciprocal of one the table serves (1..65535): a limit worked
// out once and drawn from many times over. random_number_by gives what random_number(limit) would.
struct RANDOM_BOUND {
    std::int32_t limit = 0;
    RANDOM_LIMIT by;  // its limit 0 when the table does not serve the limit

    RANDOM_BOUND() = default;
    explicit RANDOM_BOUND(std::int32_t n) : limit(n), by(n >= 1 && n <= 65535 ? random_limit(static_cast<std::uint32_t>(n)) : RANDOM_LIMIT()) {}
};

inline std::int32_t random_number_by(const RANDOM_BOUND& bound)
{
    const RANDOM_STATE& s = random_detail::state;
    if (bound.by.limit != 0 && random_detail::inline_draw_ready(s)) return random_number_in_run_by(bound.by);
    return random_number(bound.limit);
}

inline RANDOM_RUN take_random_run(int n)
{
    RANDOM_STATE& s = random_detail::state;
    const RANDOM_RUN run{random_table.data() + (s.cursor + 1), s.offset};
    s.cursor += n;
    return run;
}

// The run of the next draws made ready by random_run_ready(n), left untaken: a caller that stops at the
// first draw it wants takes the ones it used by skip_random_draws.
inline RANDOM_RUN peek_random_run()
{
    const RANDOM_STATE& s = random_detail::state;
    return RANDOM_RUN{random_table.data() + (s.cursor + 1), s.offset};
}

inline void skip_random_draws(int n) { random_detail::state.cursor += n; }

// The most draws random_run_ready makes ready from the generator's state now (random_run_ready(n) for every n
// from 1 to it, none past it; 0 where no run is ready): a caller holding the run tests its own count of draws
// taken against this in place of testing the generator at each draw.
inline int random_run_room()
{
    const int cursor = random_detail::state.cursor;
    if (cursor < -1) return 0;
    const int room = static_cast<int>(random_detail::inline_draws_end) - 1 - cursor;
    return room > 0 ? room : 0;
}

// n draws of one limit into out[0..n-1], each the value random_number(limit) would give in its turn, the
// generator left where n such draws leave it. A limit past what the table serves takes two entries a draw;
// here those pairs are made without the plain draw's checks wherever no pair can wrap round the table.
void draw_random_numbers(std::int32_t limit, std::int32_t* out, std::int32_t n);
