#include "base/random.h"
#include "base/random_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/report.h"

namespace {

std::vector<std::int32_t> draws(std::int32_t seed, std::int32_t limit, int n)
{
    seed_random_numbers(seed);
    std::vector<std::int32_t> values;
    for (int i = 0; i < n; ++i) values.push_back(random_number(limit));
    return values;
}

class RandomNumbers : public ::testing::Test {
protected:
    ~RandomNumbers() override { reset_random_numbers(); }
};

}  // namespace

TEST(RandomTable, HoldsTheKnownValuesSpreadEvenly)
{
    EXPECT_EQ(random_table[0], 25136);
    EXPECT_EQ(random_table[1], 18392);
    EXPECT_EQ(random_table[random_table_size - 2], 26515);
    EXPECT_EQ(random_table[random_table_size - 1], 31634);
    std::vector<int> buckets(16);
    for (std::int32_t v : random_table) {
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 65334);
        ++buckets[static_cast<std::size_t>(v * 16 / 65335)];
    }
    for (int n : buckets) EXPECT_NEAR(n, random_table_size / 16, 200);
}

// Every stored value, pinned: a 64-bit FNV-1a checksum of the table's little-endian bytes.
TEST(RandomTable, every_value_keeps_its_checksum)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (std::int32_t value : random_table)
        for (int shift = 0; shift < 32; shift += 8)
            hash = (hash ^ ((static_cast<std::uint32_t>(value) >> shift) & 0xFF)) * 0x100000001B3ull;
    EXPECT_EQ(hash, 0xA49C4D73FE915ABFull);
}

TEST_F(RandomNumbers, RunTimeGeneratorIsTheDocumentedCongruence)
{
    seed_run_time_random(1);
    EXPECT_EQ(run_time_random(), 41);
    EXPECT_EQ(run_time_random(), 18467);
    EXPECT_EQ(run_time_random(), 6334);
}

TEST_F(RandomNumbers, SeedReproducesTheSequenceAndIsNoted)
{
    clear_debug_text();
    const auto first = draws(1234, 1000, 500);
    EXPECT_NE(get_debug_text().find("Random Number seed: 1234"), std::string::npos);
    EXPECT_EQ(draws(1234, 1000, 500), first);
    EXPECT_NE(draws(1235, 1000, 500), first);

    seed_run_time_random(1234);
    const int start = run_time_random() % random_table_size;
    const int offset = run_time_random() % 65535;
    seed_random_numbers(1234);
    EXPECT_EQ(random_number(65535), (offset + random_table[start + 1]) % 65535);
}

TEST_F(RandomNumbers, LimitsGiveTheirRanges)
{
    seed_random_numbers(99);
    const int cursor = get_random_state().cursor;
    EXPECT_EQ(random_number(0), 0);
    EXPECT_EQ(get_random_state().cursor, cursor);

    bool seen[6] = {};
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(random_number(1), 0);
        const std::int32_t r = random_number(-6);
        ASSERT_LE(r, 0);
        ASSERT_GE(r, -5);
        seen[-r] = true;
    }
    EXPECT_TRUE(std::all_of(std::begin(seen), std::end(seen), [](bool b) { return b; }));

    std::int32_t highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const int before = get_random_state().cursor;
        const std::int32_t r = random_number(100000);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 99999);
        highest = std::max(highest, r);
        const int used = (get_random_state().cursor - before + random_table_size) % random_table_size;
        ASSERT_EQ(used, 2);
    }
    EXPECT_GT(highest, 99000);
}

TEST_F(RandomNumbers, WalkWrapsRoundTheTableWithANewOffset)
{
    seed_random_numbers(7);
    const RANDOM_STATE start = get_random_state();
    for (int i = 0; i < random_table_size - 1 - start.cursor; ++i) random_number(10);
    EXPECT_EQ(get_random_state().cursor, random_table_size - 1);
    EXPECT_EQ(get_random_state().offset, start.offset);
    const std::uint32_t before = get_random_state().run_time_state;
    random_number(10);
    EXPECT_EQ(get_random_state().cursor, 0);
    seed_run_time_random(before);
    const std::int32_t expected_offset = run_time_random() & 0xFFFF;
    EXPECT_EQ(get_random_state().offset, expected_offset);

    reset_random_numbers();  // unseeded: every draw wraps to the first entry
    random_number(5);
    random_number(5);
    EXPECT_EQ(get_random_state().cursor, 0);
}

// A limit with its reciprocal worked out once draws exactly what the plain draw does, over the whole table
// (every stored value) and offsets up to the largest the generator keeps, for small, odd, power-of-two and
// the largest limits.
TEST_F(RandomNumbers, ReciprocalLimitDrawsWhatThePlainDrawDoes)
{
    for (const std::int32_t offset : {0, 1, 40'000, 65'534, 0x7FFF0000}) {
        for (const std::uint32_t limit : {1u, 2u, 3u, 7u, 20u, 25u, 64u, 127u, 1000u, 65'535u}) {
            RANDOM_STATE state;
            state.cursor = -1;
            state.last_entry = random_table_size - 1;
            state.offset = offset;
            const RANDOM_LIMIT by(limit);
            std::vector<std::int32_t> plain, reciprocal;
            set_random_state(state);
            for (int i = 0; i < random_table_size; ++i) plain.push_back(random_number_in_run(static_cast<std::int32_t>(limit)));
            set_random_state(state);
            for (int i = 0; i < random_table_size; ++i) reciprocal.push_back(random_number_in_run_by(by));
            ASSERT_EQ(reciprocal, plain) << "limit " << limit << " offset " << offset;
            EXPECT_EQ(get_random_state().cursor, random_table_size - 1);
        }
    }
}

// The inline draw is taken only from states where the old spelled-out test took it, and there gives what the
// full draw gives: at each edge of the cursor (below -1, before the first entry, at and past the last one, the
// ends of its range), of the last entry (unseeded, short of the table, past it) and of the offset (negative,
// the largest kept, past it). Where the full draw reads within the table, a draw and a bound's draw leave the
// value and the state it leaves from the same state.
TEST_F(RandomNumbers, the_inline_draw_is_taken_only_where_it_gives_the_full_draw)
{
    const std::int32_t last = random_table_size - 1;
    struct EDGE {
        std::int32_t cursor, last_entry, offset;
    };
    const EDGE edges[] = {
        {-2, last, 7},        {-1, last, 7},        {0, last, 7},      {last - 1, last, 7},          {last, last, 7},
        {last + 3, last, 7},  {INT32_MAX, last, 7}, {INT32_MIN, last, 7}, {5, -1, 7},                {-1, -1, 7},
        {5, 100, 7},          {99, 100, 7},         {100, 100, 7},     {5, random_table_size, 7},    {5, last, -1},
        {5, last, 0x7FFF0000}, {5, last, 0x7FFF0001},
    };
    for (const EDGE& edge : edges) {
        RANDOM_STATE start;
        start.cursor = edge.cursor;
        start.last_entry = edge.last_entry;
        start.offset = edge.offset;
        start.run_time_state = 11;
        set_random_state(start);
        const bool spelled_out = start.cursor >= -1 && start.cursor < start.last_entry && start.last_entry < random_table_size &&
                                 start.offset >= 0 && start.offset <= 0x7FFF0000;
        EXPECT_EQ(random_detail::inline_draw_ready(get_random_state()), spelled_out) << edge.cursor << " " << edge.last_entry << " " << edge.offset;
        // A run of n draws: ready where the old spelled-out test found it ready.
        for (const std::int32_t n : {1, 2, 10, 100, random_table_size}) {
            const bool run_spelled_out = start.cursor >= -1 && std::int64_t{start.cursor} + n <= start.last_entry &&
                                         start.last_entry < random_table_size && start.offset >= 0 && start.offset <= 0x7FFF0000;
            EXPECT_EQ(random_run_ready(n), run_spelled_out) << edge.cursor << " " << edge.last_entry << " " << edge.offset << " n " << n;
        }
        // The room is the longest run ready: none past it, and every one up to it.
        const int room = random_run_room();
        EXPECT_GE(room, 0);
        EXPECT_EQ(room > 0, random_run_ready(1)) << edge.cursor << " " << edge.last_entry << " " << edge.offset;
        if (room > 0) {
            EXPECT_TRUE(random_run_ready(room)) << edge.cursor << " " << edge.last_entry << " " << edge.offset;
        }
        EXPECT_FALSE(random_run_ready(room + 1)) << edge.cursor << " " << edge.last_entry << " " << edge.offset << " room " << room;
        const std::int64_t next = std::int64_t{start.cursor} + 1;
        const bool wraps = start.last_entry < 0 || next > start.last_entry;
        if (wraps ? start.cursor == INT32_MAX : next < 0 || next >= random_table_size) continue;  // the full draw reads outside
        for (const std::int32_t limit : {1, 13, 65'535}) {
            set_random_state(start);
            const std::int32_t full = random_detail::random_number_in_full(limit);
            const RANDOM_STATE after = get_random_state();
            set_random_state(start);
            EXPECT_EQ(random_number(limit), full) << edge.cursor << " " << edge.last_entry << " " << edge.offset << " limit " << limit;
            EXPECT_EQ(get_random_state().cursor, after.cursor) << edge.cursor << " " << edge.last_entry << " " << edge.offset;
            EXPECT_EQ(get_random_state().offset, after.offset) << edge.cursor << " " << edge.last_entry << " " << edge.offset;
            set_random_state(start);
            EXPECT_EQ(random_number_by(RANDOM_BOUND(limit)), full) << edge.cursor << " " << edge.last_entry << " " << edge.offset;
        }
    }
    // A wrap from the last entry gives the walk a new offset, and the draws after it are taken inline again.
    RANDOM_STATE at_end;
    at_end.cursor = last;
    at_end.last_entry = last;
    at_end.offset = 7;
    set_random_state(at_end);
    random_number(13);
    EXPECT_EQ(get_random_state().cursor, 0);
    EXPECT_TRUE(random_detail::inline_draw_ready(get_random_state()));
}

// A wide limit's draw, from every cursor that leaves both of its entries before the table's end, by the largest
// offsets the generator sets and past them, is the two entries' value as the generator has always worked it out
// (the first scaled in doubles, the second drawn below a tenth of the limit's 65,535th part and rounded to tens),
// for limits from just past what the table serves to the last it draws that way; it moves the walk by two. The
// in-line wide draw (with a limit given and written as a number) gives the same, and round the table's end and
// unseeded it leaves the walk where the plain draw does.
TEST_F(RandomNumbers, a_wide_limit_draws_its_two_entries_as_spelled_out)
{
    constexpr std::int32_t limits[] = {65'536, 100'000, 1'999'999, 2'000'000, 10'000'000, 123'456'789, 429'490'175};
    const std::int32_t last = random_table_size - 1;
    for (const std::int32_t offset : {0, 1, 65'534, 65'535, 0x7FFF0000}) {
        for (std::int32_t cursor = -1; cursor + 2 <= last; ++cursor) {
            RANDOM_STATE start;
            start.cursor = cursor;
            start.last_entry = last;
            start.offset = offset;
            start.run_time_state = 5;
            const std::int64_t first = std::int64_t{offset} + random_table[static_cast<std::size_t>(cursor + 1)];
            const std::int64_t second = std::int64_t{offset} + random_table[static_cast<std::size_t>(cursor + 2)];
            for (const std::int32_t limit : limits) {
                const auto coarse = static_cast<std::int64_t>(static_cast<double>(first % 65'535) * limit / 65'535);
                const std::int64_t fine = (second % (std::int64_t{limit} * 10 / 65'535) + 5) / 10;
                const std::int64_t expected = std::min<std::int64_t>(coarse + fine, limit - 1);
                set_random_state(start);
                ASSERT_EQ(random_number(limit), expected) << "limit " << limit << " cursor " << cursor << " offset " << offset;
                ASSERT_EQ(get_random_state().cursor, cursor + 2);
                ASSERT_EQ(get_random_state().offset, offset);
                set_random_state(start);
                ASSERT_EQ(random_number_wide(limit), expected) << "wide, limit " << limit << " cursor " << cursor << " offset " << offset;
                ASSERT_EQ(get_random_state().cursor, cursor + 2);
            }
            // The transfer interest's limit written as a number, its scaling worked out by the compiler.
            const auto coarse = static_cast<std::int64_t>(static_cast<double>(first % 65'535) * 2'000'000 / 65'535);
            const std::int64_t fine = (second % (std::int64_t{2'000'000} * 10 / 65'535) + 5) / 10;
            set_random_state(start);
            ASSERT_EQ(random_number_wide(2'000'000), std::min<std::int64_t>(coarse + fine, 2'000'000 - 1)) << "cursor " << cursor;
        }
    }
    // From the last two cursors the pair goes round the table's end, the second or both entries from its start.
    for (const std::int32_t back : {1, 0}) {
        RANDOM_STATE start;
        start.cursor = last - back;
        start.last_entry = last;
        start.offset = 7;
        start.run_time_state = 5;
        set_random_state(start);
        const std::int32_t plain = random_number(2'000'000);
        const RANDOM_STATE after = get_random_state();
        EXPECT_EQ(after.cursor, 1 - back) << "from " << start.cursor;
        set_random_state(start);
        EXPECT_EQ(random_number_wide(2'000'000), plain) << "from " << start.cursor;
        EXPECT_EQ(get_random_state().cursor, after.cursor) << "from " << start.cursor;
        EXPECT_EQ(get_random_state().offset, after.offset) << "from " << start.cursor;
    }
    // Unseeded (every draw wraps) and a limit the table serves alone: the general path's answer.
    for (const std::int32_t limit : {2'000'000, 65'535, 7}) {
        set_random_state(RANDOM_STATE{});
        const std::int32_t plain = random_number(limit);
        const RANDOM_STATE after = get_random_state();
        set_random_state(RANDOM_STATE{});
        EXPECT_EQ(random_number_wide(limit), plain) << "limit " << limit;
        EXPECT_EQ(get_random_state().cursor, after.cursor) << "limit " << limit;
        EXPECT_EQ(get_random_state().offset, after.offset) << "limit " << limit;
    }
}

// A bound draws what random_number does with its limit, for every kind of limit (none, negative, the
// table's own with and without a reciprocal from the built table, and those above what the table serves),
// across the wrap round the table and from the unseeded state, and leaves the walk where the plain draw does.
TEST_F(RandomNumbers, bound_draws_what_the_plain_draw_does)
{
    constexpr std::int32_t limits[] = {0, -7, -70'000, 1, 2, 13, 1'023, 1'024, 65'535, 65'536, 200'000};
    RANDOM_STATE near_the_end;
    near_the_end.cursor = random_table_size - 6;
    near_the_end.last_entry = random_table_size - 1;
    near_the_end.offset = 1'234;
    near_the_end.run_time_state = 7;
    for (const RANDOM_STATE& start : {near_the_end, RANDOM_STATE{}}) {
        for (const std::int32_t limit : limits) {
            const RANDOM_BOUND bound(limit);
            set_random_state(start);
            std::vector<std::int32_t> plain, bounded;
            for (int i = 0; i < 12; ++i) plain.push_back(random_number(limit));
            const RANDOM_STATE after = get_random_state();
            set_random_state(start);
            for (int i = 0; i < 12; ++i) bounded.push_back(random_number_by(bound));
            EXPECT_EQ(bounded, plain) << "limit " << limit;
            EXPECT_EQ(get_random_state().cursor, after.cursor) << "limit " << limit;
            EXPECT_EQ(get_random_state().offset, after.offset) << "limit " << limit;
        }
    }
}

// A run looked at before it is taken, then taken in part, and a run taken at once draw what the plain draws
// do, and leave the walk where they leave it.
TEST_F(RandomNumbers, runs_draw_what_the_plain_draws_do)
{
    constexpr std::int32_t limits[10] = {20, 7, 20, 13, 25, 20, 13, 2, 65'535, 13};
    seed_random_numbers(31);
    const RANDOM_STATE start = get_random_state();
    std::vector<std::int32_t> plain;
    for (const std::int32_t limit : limits) plain.push_back(random_number(limit));
    const int end = get_random_state().cursor;

    set_random_state(start);
    ASSERT_TRUE(random_run_ready(10));
    std::vector<std::int32_t> by_runs;
    const RANDOM_RUN looked = peek_random_run();
    EXPECT_EQ(get_random_state().cursor, start.cursor);
    for (int k = 0; k < 4; ++k) by_runs.push_back(looked.draw(k, limits[k]));
    skip_random_draws(4);
    const RANDOM_RUN taken = take_random_run(6);
    const RANDOM_LIMIT thirteen(13);
    for (int k = 0; k < 6; ++k) by_runs.push_back(limits[4 + k] == 13 ? taken.draw(k, thirteen) : taken.draw(k, limits[4 + k]));
    EXPECT_EQ(by_runs, plain);
    EXPECT_EQ(get_random_state().cursor, end);
}

// Draws taken n at a time give what the plain draws give one by one, and leave the walk where they leave it:
// for limits the table serves and those past it (two entries a draw, whose pairs may straddle the table's end
// from either parity of the cursor), with the largest offset kept, unseeded, and over several wraps.
TEST_F(RandomNumbers, draws_taken_together_are_the_plain_draws)
{
    constexpr std::int32_t limits[] = {0, -7, -70'000, 1, 13, 65'535, 65'536, 117'000, 655'350, 429'490'000, 429'496'729, INT32_MAX};
    std::vector<RANDOM_STATE> starts;
    for (const int back : {6, 7, 1}) {
        RANDOM_STATE near_the_end;
        near_the_end.cursor = random_table_size - back;
        near_the_end.last_entry = random_table_size - 1;
        near_the_end.offset = back == 1 ? 0x7FFF0000 : 1'234;
        near_the_end.run_time_state = 7;
        starts.push_back(near_the_end);
    }
    starts.push_back(RANDOM_STATE{});
    for (const RANDOM_STATE& start : starts) {
        for (const std::int32_t limit : limits) {
            for (const std::int32_t n : {0, 1, 2, 5, 60'000}) {
                set_random_state(start);
                std::vector<std::int32_t> plain;
                for (std::int32_t i = 0; i < n; ++i) plain.push_back(random_number(limit));
                const RANDOM_STATE after = get_random_state();
                set_random_state(start);
                std::vector<std::int32_t> together(static_cast<std::size_t>(n), -1);
                draw_random_numbers(limit, together.data(), n);
                ASSERT_EQ(together, plain) << "limit " << limit << " n " << n << " cursor " << start.cursor;
                EXPECT_EQ(get_random_state().cursor, after.cursor) << "limit " << limit << " n " << n;
                EXPECT_EQ(get_random_state().offset, after.offset) << "limit " << limit << " n " << n;
                EXPECT_EQ(get_random_state().run_time_state, after.run_time_state) << "limit " << limit << " n " << n;
            }
        }
    }
}

// Four draws of a run in floats are the draws by their limits: every value a run can hold while its offset
// is the generator's own (0 to 65,535 and an entry of 0 to 65,534) by every limit to 130 and a spread of
// larger ones, each limit taking each lane in turn (so every value meets every limit once); with a larger
// offset the run says it cannot.
TEST(RandomRuns, four_draws_in_floats_are_the_draws)
{
    constexpr std::int32_t values = 65'536 + 65'535;
    std::vector<std::int32_t> entries(values + 4);
    for (std::int32_t v = 0; v < values + 4; ++v) entries[static_cast<std::size_t>(v)] = v % 65'535;
    std::vector<std::int32_t> limits;
    for (std::int32_t n = 1; n <= 130; ++n) limits.push_back(n);
    for (std::int32_t n = 131; n <= 65'535; n += 1'021) limits.push_back(n);
    limits.push_back(65'535);
    for (std::size_t l = 0; l < limits.size(); ++l) {
        RANDOM_FLOATS limit, inverse;
        for (int i = 0; i < 4; ++i) {
            const std::int32_t n = limits[(l + static_cast<std::size_t>(i) * 37) % limits.size()];
            limit[i] = static_cast<float>(n);
            inverse[i] = 1.0f / static_cast<float>(n);
        }
        for (const std::int32_t offset : {0, 65'535}) {
            const RANDOM_RUN run{entries.data(), offset};
            ASSERT_TRUE(run.draws_in_floats());
            const std::int32_t last = offset == 0 ? values : 4'096;
            for (std::int32_t k = 0; k < last; k += 4) {
                const RANDOM_FLOATS got = run.draw4(k, limit, inverse);
                for (int i = 0; i < 4; ++i) {
                    const std::int32_t want = run.draw(k + i, static_cast<std::int32_t>(limit[i]));
                    if (got[i] != static_cast<float>(want))
                        FAIL() << "value " << offset + entries[static_cast<std::size_t>(k + i)] << " limit " << limit[i] << " gave " << got[i] << " for " << want;
                }
            }
        }
    }
    EXPECT_FALSE((RANDOM_RUN{entries.data(), 65'536}.draws_in_floats()));
    EXPECT_FALSE((RANDOM_RUN{entries.data(), -1}.draws_in_floats()));
}
