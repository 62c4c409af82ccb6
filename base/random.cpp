#include "base/random.h"
#include "base/random_run.h"

#include <algorithm>
#include <chrono>

#include "base/report.h"

namespace random_detail {
RANDOM_STATE state;
std::uint32_t inline_draws_end = 0;
}  // namespace random_detail

constinit const std::array<std::uint64_t, small_reciprocal_limits> small_reciprocals = [] {
    std::array<std::uint64_t, small_reciprocal_limits> reciprocals{};
    for (std::uint32_t n = 1; n < small_reciprocal_limits; ++n) reciprocals[n] = UINT64_MAX / n + 1;
    return reciprocals;
}();

namespace {

using random_detail::state;

using random_detail::fine_limit;

// After every change of the last entry or the offset.
void note_last_entry_and_offset()
{
    const bool straight = state.last_entry >= 0 && state.last_entry < random_table_size && state.offset >= 0 && state.offset <= 0x7FFF0000;
    random_detail::inline_draws_end = straight ? static_cast<std::uint32_t>(state.last_entry) + 1u : 0u;
}

}  // namespace

int run_time_random()
{
    state.run_time_state = state.run_time_state * 214013u + 2531011u;
    return static_cast<int>((state.run_time_state >> 16) & 0x7FFF);
}

void seed_run_time_random(std::uint32_t seed) { state.run_time_state = seed; }

const RANDOM_STATE& get_random_state() { return state; }

void reset_random_numbers()
{
    state = RANDOM_STATE{};
    note_last_entry_and_offset();
}

void seed_random_numbers(std::int32_t seed)
{
    if (seed == 0) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        seed = static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    }
    seed_run_time_random(static_cast<std::uint32_t>(seed));
    debug_text("Random Number seed: %d", seed);
    state.cursor = run_time_random() % random_table_size;
    state.last_entry = random_table_size - 1;
    state.offset = run_time_random() % 65535;
    note_last_entry_and_offset();
}

std::int32_t random_detail::random_number_in_full(std::int32_t limit)
{
    if (limit == 0) return 0;
    if (limit < -fine_limit) {
        // Outside what the generator serves: mirrored from the positive range.
        const std::int32_t positive = limit == INT32_MIN ? INT32_MAX : -limit;
        return -random_number(positive);
    }
    if (random_detail::wide_draw_ready(limit)) return random_detail::wide_draw(limit);
    ++state.cursor;
    if (state.last_entry < 0 || state.cursor > state.last_entry) {
        state.cursor = 0;
        state.offset = run_time_random() & 0xFFFF;
        note_last_entry_and_offset();
    }
    const std::int64_t value = static_cast<std::int64_t>(state.offset) + random_table[state.cursor];
    if (limit <= fine_limit) {
        const std::uint32_t divisor = static_cast<std::uint32_t>(limit > 0 ? limit : -limit);
        // The same remainder, by the quicker 32-bit division wherever the value fits it (it always does
        // for the table's values).
        const auto r = value >= 0 && value <= 0xFFFFFFFFLL
                           ? static_cast<std::int32_t>(static_cast<std::uint32_t>(value) % divisor)
                           : static_cast<std::int32_t>(value % static_cast<std::int64_t>(divisor));
        return limit > 0 ? r : -r;
    }
    const std::int64_t coarse_value = value % fine_limit;
    const auto coarse = static_cast<std::int64_t>(static_cast<double>(coarse_value) * limit / fine_limit);
    const std::int64_t fine_draw_limit = static_cast<std::int64_t>(limit) * 10 / fine_limit;
    const std::int64_t fine = (random_number(static_cast<std::int32_t>(std::min<std::int64_t>(fine_draw_limit, INT32_MAX))) + 5) / 10;
    return static_cast<std::int32_t>(std::min<std::int64_t>(coarse + fine, limit - 1));
}

void set_random_state(const RANDOM_STATE& new_state)
{
    state = new_state;
    note_last_entry_and_offset();
}

void draw_random_numbers(std::int32_t limit, std::int32_t* out, std::int32_t n)
{
    std::int32_t k = 0;
    const std::int64_t fine_draw_limit = static_cast<std::int64_t>(limit) * 10 / fine_limit;
    if (limit > fine_limit && fine_draw_limit <= fine_limit) {
        const RANDOM_LIMIT fine_by(static_cast<std::uint32_t>(fine_draw_limit));
        while (k < n) {
            // The pairs before the table's end: the coarse entry as random_number_in_full reads it (the sum of
            // the offset and an entry fits 32 bits and is not negative here), the fine one as the inline draw.
            if (random_run_ready(2)) {
                const std::int32_t pairs = std::min((state.last_entry - state.cursor) / 2, n - k);
                // The coarse entry scaled in integers, c x limit / 65,535, as wide_draw scales it (the plain
                // draw's doubles give the same whole part).
                const auto wide = static_cast<std::uint64_t>(limit);
                for (std::int32_t i = 0; i < pairs; ++i) {
                    ++state.cursor;
                    const auto value = static_cast<std::uint32_t>(state.offset + random_table[static_cast<std::size_t>(state.cursor)]);
                    const std::uint64_t coarse = value % 65535u * wide / 65535u;
                    const std::uint64_t fine = static_cast<std::uint64_t>(random_number_in_run_by(fine_by) + 5) / 10;
                    out[k++] = static_cast<std::int32_t>(std::min<std::uint64_t>(coarse + fine, wide - 1));
                }
                if (k == n) break;
            }
            // A pair across the table's end (or a state the plain draw sets right).
            out[k++] = random_number(limit);
        }
        return;
    }
    for (; k < n; ++k) out[k] = random_number(limit);
}
