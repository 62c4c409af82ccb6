// A save stopped at any moment (the process killed part-way) leaves the old save or the new one, whole,
// never a mix of two databases and never a refused file where the old save stood.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/zip_file.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_save.h"
#include "code/database/records/db_files.h"
#include "code/database/records/table_kinds.h"
#include "tests/database/database_files_fixture.h"
#include "tests/database/database_fixture.h"
#include "tests/support/killed_child.h"

namespace {

using namespace database_test;
namespace fs = std::filesystem;
using test_support::RECORDING_REPORTS;
using test_support::TEMP_FOLDER;

// Every file under a path (the file itself, or a folder's files by relative name) with its bytes.
std::map<std::string, std::vector<std::uint8_t>> contents(const fs::path& path)
{
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        read_file_bytes(path.string(), files[""]);
        return files;
    }
    if (!fs::is_directory(path, error)) return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
        if (entry.is_regular_file()) read_file_bytes(entry.path().string(), files[fs::relative(entry.path(), path).string()]);
    return files;
}

// The spare people a data-folder load adds, taken out again so that a save is small and quick.
void drop_fresh_people(DATABASE_TABLES& t)
{
    auto drop = [](auto& table, std::int32_t first) {
        table.records.erase(table.records.begin() + first, table.records.begin() + first + fresh_person_count);
        table.count -= fresh_person_count;
        for (std::int32_t id = first; id < table.allocated(); ++id) table[id].id = id;
    };
    const std::int32_t first_person = t.staff.count - human_slot_total - fresh_person_count;
    const std::int32_t first_non_player = t.non_players.count - human_slot_total - fresh_person_count;
    drop(t.staff, first_person);
    drop(t.non_players, first_non_player);
    for (std::int32_t id = first_person; id < t.staff.count; ++id)
        if (t.staff[id].non_player >= first_non_player) t.staff[id].non_player = t.staff[id].non_player - fresh_person_count;
}

void copy_save(const fs::path& from, const fs::path& to)
{
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

class SAVE_KILL : public ::testing::TestWithParam<bool> {
protected:
    bool to_archive() const { return GetParam(); }
    // Saves the database in memory: an archive, or a folder made from the data folder's files.
    bool save_to(const fs::path& path) const
    {
        if (to_archive()) return save_database_to_saved_game(path.string().c_str(), zip_kind_saved_game, zip_format_coded) == 1;
        if (!fs::exists(path)) fs::copy(data.path(), path, fs::copy_options::recursive);
        return save_database(path.string().c_str(), 0, 0, 0) == 1;
    }
    bool load_from(const fs::path& path) const
    {
        return to_archive() ? load_database_from_saved_game(path.string().c_str()) == 1
                            : load_database_from_folder(path.string().c_str()) == 1;
    }

    RECORDING_REPORTS reports;
    LOAD_ENVIRONMENT environment;
    TEMP_FOLDER data;
    TEMP_FOLDER saves{true};
};

TEST_P(SAVE_KILL, a_save_killed_at_a_hundred_moments_leaves_the_old_save_or_the_new_one_whole)
{
    DATABASE_TABLES tiny;
    make_tiny_database(tiny);
    write_data_folder(tiny, data.path().string());
    ASSERT_EQ(load_database_from_folder(data.path().string().c_str()), 1);
    drop_fresh_people(database_tables());
    const fs::path old_save = saves.path() / "old";
    const fs::path new_save = saves.path() / "new";
    ASSERT_TRUE(save_to(old_save));

    // The new database differs in several tables and in its index (more history rows).
    DATABASE_TABLES& t = database_tables();
    t.clubs[0].reputation = 4321;
    t.staff[1].age = 33;
    t.players[0].current_ability = 150;
    t.nations[2].reputation = 3;
    ASSERT_TRUE(t.add_comp_history_rows(5));
    ASSERT_TRUE(save_to(new_save));
    const auto old_files = contents(old_save);
    const auto new_files = contents(new_save);
    ASSERT_NE(old_files, new_files);

    // One whole run gives the length of a save.
    const fs::path target = saves.path() / "game";
    copy_save(old_save, target);
    const auto whole = test_support::run_in_child_killed_after([&] { std::_Exit(save_to(target) ? 0 : 1); }, std::chrono::seconds(60));
    ASSERT_TRUE(whole.finished);
    ASSERT_EQ(contents(target), new_files);

    int olds = 0;
    int news = 0;
    for (int k = 0; k < 100; ++k) {
        copy_save(old_save, target);  // what an earlier killed save left beside it stays there
        const auto moment = whole.elapsed * k / 90;
        test_support::run_in_child_killed_after([&] { std::_Exit(save_to(target) ? 0 : 1); }, moment);
        const auto left = contents(target);
        if (left == old_files) ++olds;
        else if (left == new_files) ++news;
        else ADD_FAILURE() << "killed after " << moment.count() << " us the save is neither the old nor the new one";
    }
    // On a busy machine a save can take longer than the measured one: later moments, doubling, until one
    // finishes.
    auto late = whole.elapsed * 2;
    for (int k = 0; k < 8 && news == 0; ++k, late *= 2) {
        copy_save(old_save, target);
        test_support::run_in_child_killed_after([&] { std::_Exit(save_to(target) ? 0 : 1); }, late);
        const auto left = contents(target);
        if (left == new_files) ++news;
        else if (left != old_files) ADD_FAILURE() << "killed after " << late.count() << " us the save is neither the old nor the new one";
    }
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);

    // Each loads whole.
    ASSERT_TRUE(load_from(old_save));
    EXPECT_NE(+database_tables().clubs[0].reputation, 4321);
    ASSERT_TRUE(load_from(new_save));
    EXPECT_EQ(+database_tables().clubs[0].reputation, 4321);
    EXPECT_EQ(reports.error_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(FOLDER_AND_ARCHIVE, SAVE_KILL, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "archive" : "folder"; });

TEST(SAVE_REPLACING, a_save_takes_the_place_of_the_old_one_and_a_failed_save_leaves_it_as_it_was)
{
    RECORDING_REPORTS reports;
    LOAD_ENVIRONMENT environment;
    TEMP_FOLDER data;
    TEMP_FOLDER saves;
    DATABASE_TABLES tiny;
    make_tiny_database(tiny);
    write_data_folder(tiny, data.path().string());
    ASSERT_EQ(load_database_from_folder(data.path().string().c_str()), 1);

    // A saved game over an older one, and over a file of that name left by something else.
    const std::string archive = saves.file("game.sav");
    ASSERT_EQ(save_database_to_saved_game(archive.c_str(), zip_kind_saved_game, zip_format_plain), 1);
    database_tables().clubs[0].reputation = 4321;
    ASSERT_EQ(save_database_to_saved_game(archive.c_str(), zip_kind_saved_game, zip_format_plain), 1);
    ASSERT_EQ(load_database_from_saved_game(archive.c_str()), 1);
    EXPECT_EQ(+database_tables().clubs[0].reputation, 4321);
    EXPECT_FALSE(fs::exists(archive + ".saving"));

    // A folder save keeps the folder's other files and leaves nothing beside it.
    const std::uint8_t names[] = {1, 2, 3};
    ASSERT_TRUE(write_file_bytes(data.file("eng.lng"), names));
    ASSERT_EQ(save_database(data.path().string().c_str(), 0, 0, 0), 1);
    std::vector<std::uint8_t> kept;
    ASSERT_TRUE(read_file_bytes(data.file("eng.lng"), kept));
    EXPECT_EQ(kept.size(), 3u);
    EXPECT_FALSE(fs::exists(data.path().string() + ".saving"));
    ASSERT_EQ(load_database_from_folder(data.path().string().c_str()), 1);
    EXPECT_EQ(+database_tables().clubs[0].reputation, 4321);

    // A save that fails leaves the old saved game byte for byte.
    std::vector<std::uint8_t> before;
    ASSERT_TRUE(read_file_bytes(archive, before));
    database_tables().index[4].type = 8;  // the colours lose their entry: the save fails part-way
    EXPECT_EQ(save_database_to_saved_game(archive.c_str(), zip_kind_saved_game, zip_format_plain), 0);
    std::vector<std::uint8_t> after;
    ASSERT_TRUE(read_file_bytes(archive, after));
    EXPECT_TRUE(before == after);
    EXPECT_FALSE(fs::exists(archive + ".saving"));
}

}  // namespace
