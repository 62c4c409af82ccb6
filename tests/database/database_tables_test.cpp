/*
 * Checks the record tables and the database object that holds them: growing history rows, freeing,
 * bounds and id lookup. Two of the tests act on the shared object behind database_tables() through
 * free functions such as free_database(), so what they leave behind is seen by later tests in the
 * same process. The others build their own tables or call a plain function. A table's count and
 * its allocated records are separate numbers, and several checks turn on which of the two applies.
 */
#include "code/database/records/database_tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/database/database_fixture.h"
#include "tests/support/recording_reports.h"

TEST(DatabaseTables, AddingHistoryRowsMovesTheNationPartToTheEnd)
{
    DATABASE_TABLES tables;
    tables.comp_history.allocate(130, 130);
    for (std::int32_t i = 0; i < 130; ++i) tables.comp_history[i].id = i;
    tables.comp_history.records[129].year = 1999;
    // The nation part is the last 30 of the 130 rows, so it begins at row 100 before the growth.
    tables.nation_comp_history_count = 30;

    ASSERT_TRUE(tables.add_comp_history_rows(20));
    EXPECT_EQ(tables.count(TABLE_SLOT::comp_history), 150);
    EXPECT_EQ(tables.count(TABLE_SLOT::nation_comp_history), 30);
    // The start follows from the two counts: 130 - 30 = 100 before, 150 - 30 = 120 after. Existing
    // rows stay where they are, as row 129 shows.
    EXPECT_EQ(tables.first(TABLE_SLOT::nation_comp_history), 120);
    EXPECT_EQ(+tables.comp_history.records[129].year, 1999);
    for (std::int32_t i = 130; i < 150; ++i) {
        const CLUB_COMP_HISTORY& row = *tables.comp_history.get(i);
        EXPECT_EQ(+row.id, i);
        // Links must be no_link rather than 0, because 0 is the id of a real record.
        EXPECT_EQ(+row.comp, no_link);
        EXPECT_EQ(+row.year, 0);
        EXPECT_EQ(+row.winners, no_link);
        EXPECT_EQ(+row.runners_up, no_link);
        EXPECT_EQ(+row.third_place, no_link);
        EXPECT_EQ(+row.hosts, no_link);
    }
    EXPECT_FALSE(tables.add_comp_history_rows(-1));
    EXPECT_EQ(tables.comp_history.count, 150);
}

TEST(DatabaseTables, FreeingEmptiesEveryTableAndASecondDatabaseStartsClean)
{
    DATABASE_TABLES& tables = database_tables();
    // The second pass fills the database again after a free, so a value that survived the free
    // would spoil its checks.
    for (int game = 0; game < 2; ++game) {
        database_test::make_tiny_database(tables);
        tables.club_id_map = std::vector<std::int32_t>{3, 4};
        EXPECT_EQ(tables.count(TABLE_SLOT::nation_clubs), 6);
        EXPECT_EQ(tables.first(TABLE_SLOT::nation_clubs), 4);
        EXPECT_EQ(tables.first(TABLE_SLOT::nation_comps), 2);
        EXPECT_EQ(get_database_language(), 0);
        // Lookup goes by the allocated records, so the virtual people behind the 8 staff are
        // reachable up to the last one, and the next id gives null.
        EXPECT_EQ(tables.staff.get(8 + virtual_person_count - 1), &tables.staff.records.back());
        EXPECT_EQ(tables.staff.get(8 + virtual_person_count), nullptr);
        EXPECT_EQ(tables.clubs.get(no_link), nullptr);

        free_staff_history_table();
        free_staff_comp_history_table();
        EXPECT_EQ(tables.count(TABLE_SLOT::staff_history), 0);
        EXPECT_EQ(tables.staff_comp_history.get(0), nullptr);
        // Growing the competition history must still work after other history tables have been
        // freed.
        EXPECT_EQ(add_comp_history_rows(20), 1);

        free_database();  // also clears the temporary name files
        for (int slot = 0; slot < table_slot_count; ++slot)
            EXPECT_EQ(tables.count(static_cast<TABLE_SLOT>(slot)), 0) << "slot " << slot;
        EXPECT_TRUE(tables.staff.records.empty());
        EXPECT_FALSE(tables.club_id_map.has_value());
        EXPECT_EQ(get_database_language(), -1);
        EXPECT_EQ(tables.runtime_comp_count, 0);
    }
}

TEST(DatabaseTables, NewRulesDateLiesBeyondEveryGame)
{
    const DATE date = new_fifa_rules_date();
    EXPECT_EQ(+date.year, 30673);
    EXPECT_EQ(date.get_month(), 7);
    EXPECT_EQ(date.get_day_of_month(), 31);
}

TEST(DatabaseTables, FreeingDeletesTheTemporaryNameFilesOnly)
{
    test_support::TEMP_FOLDER temp;
    const char* previous = std::getenv("ZEV_TEMP");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    ::setenv("ZEV_TEMP", temp.path().string().c_str(), 1);
    std::ofstream(temp.file("eng.lng")) << "names";
    std::ofstream(temp.file("fixtures.tmp")) << "state";
    free_database();
    EXPECT_FALSE(std::filesystem::exists(temp.file("eng.lng")));
    EXPECT_TRUE(std::filesystem::exists(temp.file("fixtures.tmp")));
    if (previous) ::setenv("ZEV_TEMP", saved.c_str(), 1);
    else ::unsetenv("ZEV_TEMP");
}

TEST(RECORD_TABLES, ids_index_the_allocated_records_and_the_range_covers_the_counted_ones)
{
    RECORD_TABLE<STAFF> staff;
    staff.allocate(5, 3);  // two records behind the count, as the virtual people lie
    for (std::int32_t id = 0; id < staff.allocated(); ++id) staff[id].id = 10 + id;
    EXPECT_EQ(staff.size(), 3);
    EXPECT_EQ(+staff[4].id, 14);
    const RECORD_TABLE<STAFF>& fixed = staff;
    EXPECT_EQ(+fixed[0].id, 10);
    std::vector<std::int32_t> seen;
    // A range loop stops at the count, so ids 13 and 14 behind it are left out although indexing
    // reaches them.
    for (const STAFF& person : fixed) seen.push_back(+person.id);
    EXPECT_EQ(seen, (std::vector<std::int32_t>{10, 11, 12}));
    const std::span<const STAFF> behind = fixed.part(3, 2);
    ASSERT_EQ(behind.size(), 2u);
    EXPECT_EQ(+behind[1].id, 14);
    EXPECT_EQ(fixed.get(5), nullptr);
    EXPECT_EQ(fixed.get(no_link), nullptr);

    std::vector<bool> marks(3, false);
    // A vector<bool> hands out a proxy instead of a bool reference, so at_id has to pass that
    // proxy on for the write to reach the bit.
    at_id(marks, 2) = true;
    EXPECT_TRUE(marks[2]);
    EXPECT_TRUE(has_id(marks, 2));
    EXPECT_FALSE(has_id(marks, 3));
    EXPECT_FALSE(has_id(marks, -1));
#ifndef NDEBUG
    // The bounds check of operator[] is expected in builds without NDEBUG, hence the surrounding
    // condition.
    EXPECT_DEATH(staff[5], "");
    EXPECT_DEATH(staff[-1], "");
#endif
}
