// Loads of damaged data: text fields without a terminator, named records the game needs, and links out of
// range by the thousand. A saved game is refused with the load's error; the game goes on.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/report.h"
#include "base/zip_file.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/names_seam.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_save.h"
#include "code/database/records/db_files.h"
#include "code/database/records/table_kinds.h"
#include "tests/database/database_files_fixture.h"
#include "tests/database/database_fixture.h"

namespace {

using namespace database_test;
using test_support::RECORDING_REPORTS;
using test_support::TEMP_FOLDER;

class DAMAGED_LOAD : public ::testing::Test {
protected:
    // A data folder from the tiny database with the test's changes, loaded, and saved as a saved game.
    void make_saved_game(const std::function<void(DATABASE_TABLES&)>& change = {})
    {
        DATABASE_TABLES tables;
        make_tiny_database(tables);
        if (change) change(tables);
        write_data_folder(tables, data.path().string());
        ASSERT_EQ(load_database_from_folder(data.path().string().c_str()), 1);
        ASSERT_EQ(save_database_to_saved_game(good().c_str(), zip_kind_saved_game, zip_format_plain), 1);
    }
    std::string good() const { return saves.file("good.sav"); }
    std::string bad() const { return saves.file("bad.sav"); }

    // A copy of the good saved game with one member's bytes changed.
    void damage_member(const std::string& name, const std::function<void(std::vector<std::uint8_t>&)>& change)
    {
        for (const std::string& member : archive_member_names(good())) {
            std::vector<std::uint8_t> content;
            ASSERT_TRUE(read_archive_member_bytes(good(), member, content));
            if (member == name) change(content);
            ASSERT_TRUE(write_archive_member_bytes(bad(), member, content, zip_kind_saved_game, zip_format_plain) ||
                        content.empty());
        }
    }

    RECORDING_REPORTS reports;
    LOAD_ENVIRONMENT environment;
    TEMP_FOLDER data;
    TEMP_FOLDER saves;
};

// Stores an int32 at a field of every record of a table member (the first `limit` records).
template <class RECORD>
void store_in_records(std::vector<std::uint8_t>& bytes, std::size_t field_offset, std::int32_t value, std::size_t limit)
{
    for (std::size_t at = 0; at + sizeof(RECORD) <= bytes.size() && at / sizeof(RECORD) < limit; at += sizeof(RECORD))
        std::memcpy(bytes.data() + at + field_offset, &value, 4);
}

TEST_F(DAMAGED_LOAD, a_nationality_without_a_terminator_is_read_only_to_its_width)
{
    // The last nation's nationality fills its field, and the bytes behind it are no text; a member of that
    // nation works for a club without a nation, so the load names his nationality.
    make_saved_game([](DATABASE_TABLES& t) {
        NATION& last = t.nations[t.nations.count - 1];
        std::memset(last.nationality, 'X', sizeof last.nationality);
        last.continent = 0x41414141;  // out of range: repaired to -1 (bytes 0xFF) by the load
        t.clubs[0].nation = no_link;
        t.staff[0].club = 0;
        t.staff[0].nation = t.nations.count - 1;
    });
    const std::string& text = get_debug_text();
    const std::size_t line = text.find("belongs to extinct club");
    ASSERT_NE(line, std::string::npos);
    const std::size_t open = text.rfind('(', line);
    const std::size_t close = text.find(')', open);
    const std::string nationality = text.substr(open + 1, close - open - 1);
    EXPECT_LE(nationality.size(), 26u);
    EXPECT_EQ(nationality.find_first_not_of('X'), std::string::npos) << nationality;
    // Every text field of the loaded records ends within its width.
    const NATION& loaded = database_tables().nations[database_tables().nations.count - 1];
    EXPECT_NE(std::memchr(loaded.nationality, 0, sizeof loaded.nationality), nullptr);
}

TEST_F(DAMAGED_LOAD, a_saved_game_missing_a_named_record_the_game_needs_is_refused_not_fatal)
{
    make_saved_game([](DATABASE_TABLES& t) {
        std::strcpy(t.nations[0].name, "Italy");
        t.nations[0].selection_flags = 1;  // in play
    });
    names_seam().build_index_globals = nullptr;  // the real look-up: the Italian super cup is missing
    reports.clear();
    EXPECT_NO_THROW(EXPECT_EQ(load_database_from_saved_game(good().c_str()), 0));
    EXPECT_GE(reports.error_count(), 1u);
    EXPECT_EQ(database_tables().clubs.count, 0);
    EXPECT_EQ(ITALY, -1);
    EXPECT_NE(get_debug_text().find("Unable to find the the ITALIAN_SERIE_C1_SUPER_CUP index, which the game needs"),
              std::string::npos);

    // The game's own data folder missing it still ends the game.
    EXPECT_THROW(load_database_from_folder(data.path().string().c_str()), test_support::FATAL_ERROR_REACHED);
}

TEST_F(DAMAGED_LOAD, links_out_of_range_are_repaired_with_one_report_and_a_saved_game_needing_too_many_is_refused)
{
    struct CASE {
        const char* name;
        std::size_t field;
        std::size_t damaged_people;
        int loads;
        std::size_t error_boxes;
    };
    for (const CASE& c : {CASE{"three clubs", offsetof(STAFF, club), 3, 1, 0},
                          CASE{"three players' data", offsetof(STAFF, player), 3, 1, 1},
                          CASE{"every club", offsetof(STAFF, club), 100'000, 0, 1},
                          CASE{"every player's data", offsetof(STAFF, player), 100'000, 0, 2}}) {
        SCOPED_TRACE(c.name);
        std::remove(good().c_str());
        std::remove(bad().c_str());
        make_saved_game();
        damage_member("staff.dat", [&](std::vector<std::uint8_t>& bytes) {
            store_in_records<STAFF>(bytes, c.field, 0x00FFFFFF, c.damaged_people);
        });
        reports.clear();
        const std::size_t before = get_debug_text().size();
        EXPECT_EQ(load_database_from_saved_game(bad().c_str()), c.loads);
        EXPECT_EQ(reports.error_count(), c.error_boxes);
        if (c.loads) {
            const std::string count = "load_database(): " + std::to_string(c.damaged_people) + " links repaired\n";
            EXPECT_NE(get_debug_text().find(count, before), std::string::npos);
        }
    }
    // A sound saved game needs no repair at all.
    reports.clear();
    const std::size_t before = get_debug_text().size();
    ASSERT_EQ(load_database_from_saved_game(good().c_str()), 1);
    EXPECT_EQ(get_debug_text().find("links repaired", before), std::string::npos);
    EXPECT_EQ(reports.error_count(), 0u);
}

}  // namespace
