/*
 * Checks the disk, processor, memory and clock queries, testing the rules on fixed figures and the
 * machine's own figures only for plausibility.
 */
#include "base/system_queries.h"

#include <gtest/gtest.h>

#include "platform/events.h"

TEST(SystemQueries, FreeDiskSpaceIsCappedAndHasAFallback)
{
    constexpr std::uint64_t gigabyte = 1ull << 30;
    // 5 GB would be 5120 MB and is cut to the cap of 4096, while 3.5 GB stays below it and gives
    // 3584.
    EXPECT_EQ(free_disk_space_mb_from_bytes(5 * gigabyte), 4096);
    EXPECT_EQ(free_disk_space_mb_from_bytes(4 * gigabyte), 4096);
    EXPECT_EQ(free_disk_space_mb_from_bytes(3 * gigabyte + gigabyte / 2), 3584);
    EXPECT_EQ(free_disk_space_mb_from_bytes(std::nullopt), 150);
    EXPECT_GT(get_free_disk_space_mb(nullptr), 0);
    EXPECT_EQ(get_free_disk_space_mb("/no/such/folder"), 150);
}

TEST(SystemQueries, ProcessorGradeFollowsItsSpeed)
{
    // An unknown speed gets grade 2, as does 200 or less; 201 to 300 gives 1, and anything higher
    // gives 0.
    EXPECT_EQ(processor_grade_for_speed(std::nullopt), 2);
    EXPECT_EQ(processor_grade_for_speed(266), 1);
    EXPECT_EQ(processor_grade_for_speed(450), 0);
    EXPECT_EQ(processor_grade_for_speed(300), 1);
    EXPECT_EQ(processor_grade_for_speed(301), 0);
    EXPECT_EQ(processor_grade_for_speed(201), 1);
    EXPECT_EQ(processor_grade_for_speed(200), 2);
    const int grade = get_processor_grade();
    EXPECT_TRUE(grade >= 0 && grade <= 2);
}

TEST(SystemQueries, MemoryAndClock)
{
    EXPECT_GT(get_physical_memory_mb(), 0);
    EXPECT_GT(get_free_memory_mb(), 0);
    const std::uint64_t before = get_clock_ticks();
    platform::advance_virtual_clock(4000);  // one second of the headless clock
    EXPECT_EQ(get_clock_ticks() - before, 4000u);
}
