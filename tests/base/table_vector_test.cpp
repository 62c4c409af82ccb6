#include "base/table_vector.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

namespace {

// A record aligned beyond the ordinary types, as the kept values beside the staff table are.
struct alignas(32) WIDE_RECORD {
    std::int64_t words[3];
    double value;
};

constexpr std::size_t huge_page = std::size_t{2} << 20;

bool aligned_to(const void* at, std::size_t alignment)
{
    return reinterpret_cast<std::uintptr_t>(at) % alignment == 0;
}

// Tables on both sides of the huge-page size: each keeps its type's alignment, and a large one starts on a huge
// page so that the advice covers all of it.
TEST(TABLE_VECTOR, a_table_keeps_its_records_alignment_small_or_large)
{
    for (const std::size_t count : {std::size_t{1}, std::size_t{3}, huge_page / sizeof(WIDE_RECORD) - 1,
                                    huge_page / sizeof(WIDE_RECORD), 3 * huge_page / sizeof(WIDE_RECORD) + 7}) {
        TABLE_VECTOR<WIDE_RECORD> table(count);
        SCOPED_TRACE(count);
        EXPECT_TRUE(aligned_to(table.data(), alignof(WIDE_RECORD)));
        if (count * sizeof(WIDE_RECORD) >= huge_page) {
            EXPECT_TRUE(aligned_to(table.data(), huge_page));
        }
        // The whole room is there to write.
        table.back().value = 1.5;
        EXPECT_EQ(table.back().value, 1.5);
    }
}

// A table grown record by record past the huge-page size, then moved: every record kept, in order, and the moved
// table owns the same room.
TEST(TABLE_VECTOR, a_table_grown_past_a_huge_page_and_moved_keeps_every_record)
{
    TABLE_VECTOR<std::int32_t> table;
    const std::int32_t count = static_cast<std::int32_t>(huge_page / sizeof(std::int32_t)) + 1000;
    for (std::int32_t n = 0; n < count; ++n) table.push_back(n * 7);
    const std::int32_t* room = table.data();
    TABLE_VECTOR<std::int32_t> moved = std::move(table);
    EXPECT_EQ(moved.data(), room);
    ASSERT_EQ(moved.size(), static_cast<std::size_t>(count));
    std::int32_t wrong = 0;
    for (std::int32_t n = 0; n < count; ++n) wrong += moved[static_cast<std::size_t>(n)] != n * 7;
    EXPECT_EQ(wrong, 0);
}

}  // namespace
