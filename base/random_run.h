// Runs of draws taken at once, for the callers that make many draws in a row (the quick match's minutes).
#pragma once

#include "base/random.h"

// A run of draws made ready by random_run_ready(n) and taken at once: the generator moves past all n, and
// draw(k, limit) is the value the k-th of them (from 0) would have had from random_number_in_run, so that
// the draws of a run need not wait on each other.
struct RANDOM_RUN {
    const std::int32_t* entries;
    std::int32_t offset;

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
