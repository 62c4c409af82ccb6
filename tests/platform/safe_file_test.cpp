#include "platform/safe_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/files.h"
#include "tests/support/recording_reports.h"

namespace {

std::vector<std::uint8_t> file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t files_in(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

}  // namespace

TEST(SAFE_FILE, a_whole_file_replaces_the_old_one_and_leaves_nothing_else)
{
    test_support::TEMP_FOLDER folder;
    const std::string path = folder.file("game.cfg");
    const std::vector<std::uint8_t> first = {1, 2, 3}, second = {9, 0, 255, 7};
    ASSERT_TRUE(platform::write_file_safely(path, first));
    ASSERT_TRUE(platform::write_file_safely(path, second));
    EXPECT_EQ(file_bytes(path), second);
    ASSERT_TRUE(platform::write_file_safely(path, {}));
    EXPECT_TRUE(file_bytes(path).empty());
    EXPECT_EQ(files_in(folder.path()), 1u);
}

TEST(SAFE_FILE, an_unfinished_or_failed_write_leaves_the_old_file_as_it_was)
{
    test_support::TEMP_FOLDER folder;
    const std::string path = folder.file("saved.sav");
    const std::vector<std::uint8_t> old = {4, 5, 6};
    ASSERT_TRUE(platform::write_file_safely(path, old));
    {
        platform::SAFE_FILE file(path);
        ASSERT_NE(file.file(), nullptr);
        ASSERT_TRUE(file.write("new bytes", 9));
        EXPECT_TRUE(std::filesystem::exists(platform::temporary_write_path(path)));
        EXPECT_EQ(file_bytes(path), old);
    }  // dropped without a commit
    EXPECT_EQ(file_bytes(path), old);
    EXPECT_EQ(files_in(folder.path()), 1u);

    platform::SAFE_FILE nowhere(folder.file("no/such/folder/x.dat"));
    EXPECT_EQ(nowhere.file(), nullptr);
    EXPECT_FALSE(nowhere.write("x", 1));
    EXPECT_FALSE(nowhere.commit());
    EXPECT_FALSE(platform::write_file_safely(folder.file("no/such/folder/x.dat"), old));
}

// The game clears its state files with "*.tmp" and gathers name files with "*.lng": a file still being
// written must never be taken for one of them, whatever its own name.
TEST(SAFE_FILE, the_temporary_name_matches_none_of_the_patterns_the_game_looks_for)
{
    test_support::TEMP_FOLDER folder;
    const char* const targets[] = {"fixtures.tmp", "eng.lng", "saved.sav", "index.dat", "tmp"};
    const char* const patterns[] = {"*.tmp", "*.lng", "*.sav", "*.dat", "eng*", "saved*", "tmp*", "*tmp"};
    for (const char* target : targets) {
        platform::SAFE_FILE file(folder.file(target));
        ASSERT_NE(file.file(), nullptr) << target;
        const std::string temporary =
            std::filesystem::path(platform::temporary_write_path(folder.file(target))).filename();
        EXPECT_EQ(std::filesystem::path(platform::temporary_write_path(folder.file(target))).parent_path(),
                  folder.path());
        for (const char* pattern : patterns)
            for (const platform::DIRECTORY_ENTRY& entry : platform::list_directory(folder.file(pattern)))
                EXPECT_NE(entry.name, temporary) << pattern;
    }
}

// Two games writing one file at the same moment (the settings folder's hall of fame, two unattended runs side by
// side) each write their own temporary file: neither write fails, and the file is whole, the last one in.
TEST(SAFE_FILE, two_processes_writing_one_file_at_once_both_succeed)
{
    test_support::TEMP_FOLDER folder;
    const std::string path = folder.file("hall.bin");
    const std::vector<std::uint8_t> ours = {1, 2, 3, 4}, theirs = {7, 7};
    platform::SAFE_FILE file(path);
    ASSERT_TRUE(file.write(ours.data(), ours.size()));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(platform::write_file_safely(path, theirs) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(file_bytes(path), theirs);
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(file_bytes(path), ours);
    EXPECT_EQ(files_in(folder.path()), 1u);
}
