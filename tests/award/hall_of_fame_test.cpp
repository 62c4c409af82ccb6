// The hall of fame: ranking, ties, duplicates, merging, the file and its damaged forms, the text export.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "code/award/records/hall_of_fame.h"
#include "code/database/names/index_global_names.h"
#include "tests/award/records_world.h"

namespace records_test {
namespace {

// Checks the hall of fame through its public calls, each test building its own table on the small
// records world and reading places back through at(). Entries get their time stamp from
// clock_value, a global which the tests move by hand and which the hall reads through test_clock.
// The game day and the unique game id are moved the same way, because together with the manager
// they decide whether an entry counts as a duplicate. Tests that touch the disk work in the
// scratch folder of the base class.
std::int64_t clock_value = 1000000;
std::int64_t test_clock() { return clock_value; }

class HALL_OF_FAME_TEST : public RECORDS_WORLD {
protected:
    // The base goes first, since it builds the world in which the two human managers are then
    // made. The clock is set back here because a global keeps the value the previous test left.
    void SetUp() override
    {
        RECORDS_WORLD::SetUp();
        set_hall_of_fame_clock(test_clock);
        clock_value = 1000000;
        human = &test_support::make_human_manager(0, 3);
        other = &test_support::make_human_manager(1, 4);
    }
    // The clock function is taken out again so that tests running afterwards in the same process
    // do not get their stamps from clock_value.
    void TearDown() override
    {
        set_hall_of_fame_clock(nullptr);
        RECORDS_WORLD::TearDown();
    }
    // A failed lookup marks the test as failed but still returns an entry, so the caller goes on.
    // Callers write a unary plus before a field to hand the EXPECT macros a copied value instead
    // of a reference into the entry.
    HALL_OF_FAME_ENTRY at(const HALL_OF_FAME& hall, int category, int place)
    {
        HALL_OF_FAME_ENTRY e;
        EXPECT_EQ(hall.get_entry(category, place, e), 1);
        return e;
    }
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an
    // empty string.
    std::string file_text(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    STAFF* human = nullptr;
    STAFF* other = nullptr;
};

TEST_F(HALL_OF_FAME_TEST, ranks_by_score_then_older_entry_and_refuses_scores_not_above_the_last_place)
{
    HALL_OF_FAME hall{HALL_OF_FAME::EMPTY{}};
    EXPECT_EQ(hall.add_year_entry(human, 500), 1);
    clock_value += 10;
    game_state().today = game_state().today.add_days(1);
    EXPECT_EQ(hall.add_year_entry(other, 500), 1);
    // A new day is needed because this manager already holds an entry for the current one, and a
    // second for the same manager, game and day would be refused.
    game_state().today = game_state().today.add_days(1);
    EXPECT_EQ(hall.add_year_entry(other, 900), 1);
    // The 900 came last but leads; the two 500s follow by stamp, 1000000 before 1000010.
    EXPECT_EQ(+at(hall, 0, 0).score, 900u);
    EXPECT_EQ(+at(hall, 0, 1).time_stamp, 1000000);  // equal scores: the older first
    EXPECT_EQ(+at(hall, 0, 2).time_stamp, 1000010);
    // A computer manager is ignored without a report; score 0 enters nothing.
    EXPECT_EQ(hall.add_year_entry(&database_tables().staff[2], 5000), 0);
    EXPECT_EQ(hall.add_year_entry(human, 0), 0);
    EXPECT_EQ(reports.error_count(), 0u);

    // Fill the category: a score equal to place 100's is refused, one more replaces it.
    for (int i = 0; i < 100; ++i) {
        // Each round needs its own day, or the same manager would be refused as a duplicate. The
        // scores 1000 to 1099 all beat 900, so the three earlier entries are pushed out and 1000
        // ends in the last place, index 99.
        game_state().today = game_state().today.add_days(1);
        ASSERT_EQ(hall.add_year_entry(human, static_cast<std::uint32_t>(1000 + i)), 1);
    }
    EXPECT_EQ(+at(hall, 0, 99).score, 1000u);
    game_state().today = game_state().today.add_days(1);
    EXPECT_EQ(hall.add_year_entry(human, 1000), 0);
    // The table now holds 1099 down to 1001 in places 0 to 98, so a second 1001 fits only in place
    // 99, where it displaces the 1000.
    EXPECT_EQ(hall.add_year_entry(human, 1001), 1);
    EXPECT_EQ(+at(hall, 0, 99).score, 1001u);
}

TEST_F(HALL_OF_FAME_TEST, the_same_manager_on_the_same_game_day_holds_one_place)
{
    HALL_OF_FAME hall{HALL_OF_FAME::EMPTY{}};
    EXPECT_EQ(hall.add_year_entry(human, 500), 1);
    // The higher score does not replace the entry already held: the first one for that day stays
    // and the call returns 0.
    EXPECT_EQ(hall.add_year_entry(human, 600), 0);  // same name, seed and day
    game_state().unique_game_id = 78;
    EXPECT_EQ(hall.add_year_entry(human, 600), 1);  // another game
    game_state().today = game_state().today.add_days(1);
    EXPECT_EQ(hall.add_year_entry(human, 700), 1);  // another day
}

TEST_F(HALL_OF_FAME_TEST, a_nation_outside_the_27_is_refused_with_a_report)
{
    HALL_OF_FAME hall{HALL_OF_FAME::EMPTY{}};
    // The nation globals are pointed at ids of the test world, so nation 1 is taken for Scotland
    // and its points land in category 21.
    SCOTLAND = 1;
    ARGENTINA = 2;
    EXPECT_EQ(hall.add_league_entry(human, 1, 800), 1);
    EXPECT_EQ(+at(hall, 21, 0).score, 800u);  // Scotland's category
    // With ARGENTINA back at -1, nation 2 matches none of the known nations, and the same kind of
    // call is now refused.
    ARGENTINA = -1;
    EXPECT_EQ(hall.add_league_entry(human, 2, 800), 0);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(hall.add_league_entry(human, 99, 800), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST_F(HALL_OF_FAME_TEST, the_file_is_336009_bytes_and_reads_back_and_a_damaged_one_is_replaced)
{
    {
        HALL_OF_FAME hall;  // no file yet: an empty one is written at once
        EXPECT_EQ(reports.error_count(), 0u);
        ASSERT_EQ(std::filesystem::file_size(HALL_OF_FAME::path()), hall_of_fame_file_size);
        EXPECT_EQ(hall.add_year_entry(human, 4321), 1);
        EXPECT_EQ(hall.save_to_disk(), 1);
        EXPECT_EQ(+at(hall, 0, 0).score, 4321u);  // the live table stays plain
    }
    const std::string bytes = file_text(HALL_OF_FAME::path());
    ASSERT_EQ(bytes.size(), 336009u);
    {
        HALL_OF_FAME again;
        EXPECT_EQ(+at(again, 0, 0).score, 4321u);
        EXPECT_STREQ(at(again, 0, 0).club_and_nation, "England club 3");
        // A table that was read and written again must give the very bytes of the file, so nothing
        // in the file form may depend on the moment of writing.
        std::vector<std::uint8_t> rewritten = again.file_bytes();
        EXPECT_EQ(std::string(rewritten.begin(), rewritten.end()), bytes);
    }
    // A flipped body byte fails the checksum: reported, and the file replaced by an empty table.
    std::string damaged = bytes;
    // An exclusive or with a non-zero value changes the byte whatever it held, so the damage is
    // certain.
    damaged[1000] = static_cast<char>(damaged[1000] ^ 0x55);
    // The stream is a temporary and closes at the end of the statement, so the damaged bytes are
    // on disk before the next table reads them.
    std::ofstream(HALL_OF_FAME::path(), std::ios::binary) << damaged;
    HALL_OF_FAME replaced;
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(+at(replaced, 0, 0).score, 0u);
    EXPECT_EQ(std::filesystem::file_size(HALL_OF_FAME::path()), hall_of_fame_file_size);
}

TEST_F(HALL_OF_FAME_TEST, a_failed_write_keeps_the_old_file_and_a_plain_table)
{
    HALL_OF_FAME hall;
    hall.add_year_entry(human, 999);
    ASSERT_EQ(hall.save_to_disk(), 1);
    const std::string before = file_text(HALL_OF_FAME::path());
    hall.add_year_entry(other, 2000);
    // Without write permission on the folder no file can be created or renamed in it, while the
    // old hall file keeps its own permissions.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const int saved = hall.save_to_disk();
    // The permissions come back before any check can leave the test, so the scratch folder is
    // usable and removable again.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
    if (saved == 1) GTEST_SKIP() << "the folder stays writable (running as root)";
    ASSERT_EQ(reports.boxes().size(), 1u);
    EXPECT_EQ(reports.boxes()[0].caption, "Error saving to disk");
    EXPECT_EQ(file_text(HALL_OF_FAME::path()), before);
    EXPECT_EQ(+at(hall, 0, 0).score, 2000u);
}

TEST_F(HALL_OF_FAME_TEST, merging_an_own_copy_changes_nothing_and_older_equal_scores_go_above)
{
    HALL_OF_FAME hall;
    hall.add_year_entry(human, 700);
    ASSERT_EQ(hall.save_to_disk(), 1);
    const std::string copy = folder.file("copy.bin");
    std::filesystem::copy_file(HALL_OF_FAME::path(), copy);
    const std::vector<std::uint8_t> before = hall.file_bytes();
    EXPECT_EQ(check_hall_of_fame_file(copy.c_str()), 2);  // no live object installed
    // The installed pointer refers to a local object, so it has to be cleared before the test
    // ends.
    set_hall_of_fame(&hall);
    EXPECT_EQ(check_hall_of_fame_file(copy.c_str()), 1);
    // The result 1 tells that the file was merged, not that anything was added: the copied entry
    // is recognised as the one already held.
    EXPECT_EQ(hall.merge_file(copy.c_str(), 0), 1);
    EXPECT_EQ(hall.file_bytes(), before);

    // Another installation's entry of the same score but older ranks first; an entry stamped 0 is ignored.
    HALL_OF_FAME foreign{HALL_OF_FAME::EMPTY{}};
    clock_value = 500;
    game_state().unique_game_id = 5;
    foreign.add_year_entry(other, 700);
    // Stamped 0, this 9000 would lead the table if it were merged; the checks below find 700, 700
    // and then an empty place.
    clock_value = 0;
    game_state().unique_game_id = 6;
    foreign.add_year_entry(other, 9000);
    const std::vector<std::uint8_t> bytes = foreign.file_bytes();
    std::ofstream(copy, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()),
                                                                  static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(hall.merge_file(copy.c_str(), 0), 1);
    EXPECT_EQ(+at(hall, 0, 0).time_stamp, 500);
    EXPECT_EQ(+at(hall, 0, 1).time_stamp, 1000000);
    EXPECT_EQ(+at(hall, 0, 2).score, 0u);
    // A damaged file is not listed, and a merge of it reports and merges nothing.
    std::filesystem::resize_file(copy, 100);
    EXPECT_EQ(check_hall_of_fame_file(copy.c_str()), 2);
    EXPECT_EQ(hall.merge_file(copy.c_str(), 0), 0);
    // One report in all: it comes from the merge, as the check before it only answers 2.
    EXPECT_EQ(reports.error_count(), 1u);
    set_hall_of_fame(nullptr);
}

TEST_F(HALL_OF_FAME_TEST, an_empty_table_exports_the_title_and_28_headings)
{
    HALL_OF_FAME hall{HALL_OF_FAME::EMPTY{}};
    const std::string path = folder.file("hall.txt");
    ASSERT_EQ(hall.save_as_text(path.c_str()), 1);
    const std::string text = file_text(path);
    // rfind with position 0 can match only at the start, so this is a test of the prefix.
    EXPECT_EQ(text.rfind("Hall of Fame\n\nJanuary - December\n\n\n", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("Korean League\n\n\n"), std::string::npos);
    // The title line and the blank line after it give 2 line ends and each of the 28 headings
    // gives 3, so 86 in an empty table.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 28 * 3);

    hall.add_year_entry(human, 1234);
    ASSERT_EQ(hall.save_as_text(path.c_str()), 1);
    EXPECT_NE(file_text(path).find("1st,"), std::string::npos);
    EXPECT_NE(file_text(path).find(",1234\n"), std::string::npos);
}

TEST_F(HALL_OF_FAME_TEST, categories_sort_with_the_year_first_then_by_name)
{
    const auto& order = get_sorted_hall_of_fame_categories(1);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 1);   // Argentina
    // The array maps a sorted place to a category number. Category 26 comes last, so category 27
    // stands somewhere above it: the numbers themselves are not in name order.
    EXPECT_EQ(order[27], 26);  // Wales
    char text[60];
    EXPECT_EQ(get_hall_of_fame_category_name(13, text, sizeof text, 1), 1);
    EXPECT_STREQ(text, "Republic Of Ireland");
    // Categories run from 0 to 27, so 28 is the first number outside. This call and the next one
    // are refused with one report each, which makes the 2 below.
    EXPECT_EQ(get_hall_of_fame_category_name(28, text, sizeof text, 1), 0);
    EXPECT_EQ(get_hall_of_fame_category_name(3, text, 49, 0), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

}  // namespace
}  // namespace records_test
