/*
 * File access that ignores the case of names is tried on a real temporary folder: looking up
 * paths, listing by wildcard, renaming, removing and making folders. Each test builds its own
 * small tree with known spellings, then asks for it in other spellings and compares the names that
 * come back.
 */
#include "platform/files.h"

#include <fstream>
#include <gtest/gtest.h>

#include "tests/support/recording_reports.h"

namespace {

void touch(const std::string& path, std::size_t size = 0)
{
    // The unnamed stream is closed when the statement ends, so the file has its full size before a
    // test lists it.
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

// Keeps the order of the listing, so comparing the result checks the sorting as well.
std::vector<std::string> names(const std::vector<platform::DIRECTORY_ENTRY>& entries)
{
    std::vector<std::string> out;
    for (const auto& entry : entries) out.push_back(entry.name);
    return out;
}

}  // namespace

TEST(Files, DataNamesAreFoundWhateverTheirCase)
{
    test_support::TEMP_FOLDER folder;
    std::filesystem::create_directories(folder.path() / "Data" / "Pictures");
    touch((folder.path() / "Data" / "Pictures" / "Club.RGN").string());
    std::string root = folder.path().string();
    EXPECT_EQ(platform::resolve_path_case(root + "/data/pictures/club.rgn"), root + "/Data/Pictures/Club.RGN");
    // A missing last part keeps its own spelling behind the folders that were found.
    EXPECT_EQ(platform::resolve_path_case(root + "/DATA/new.sav"), root + "/Data/new.sav");
    EXPECT_EQ(platform::resolve_path_case(root + "/nothing/here"), root + "/nothing/here");
    // Two spellings of one name: the first by name is taken, whatever order the folder keeps them in.
    for (const char* name : {"save.DAT", "Save.dat", "SAVE.dat", "SAVE.dat.bak"}) touch(root + "/Data/" + name);
    // No file is spelt exactly save.dat. Of the three that match, SAVE.dat comes first because
    // capitals sort before small letters; SAVE.dat.bak is a longer name and no match.
    EXPECT_EQ(platform::resolve_path_case(root + "/data/save.dat"), root + "/Data/SAVE.dat");
    EXPECT_TRUE(platform::path_exists(root + "/data/PICTURES/club.rgn"));
    EXPECT_TRUE(platform::path_is_folder(root + "/DATA"));
}

TEST(Files, ListingMatchesWildcardsWithoutCaseAndIsSortedByName)
{
    test_support::TEMP_FOLDER folder;
    std::string root = folder.path().string();
    touch(root + "/b.tmp", 5);
    touch(root + "/A.TMP", 7);
    touch(root + "/c.sav");
    touch(root + "/noext");
    std::filesystem::create_directory(folder.path() / "sub.tmp");

    auto tmp = platform::list_directory(root + "/*.tmp");
    EXPECT_EQ(names(tmp), (std::vector<std::string>{"A.TMP", "b.tmp", "sub.tmp"}));
    // Entry 0 is A.TMP, made with 7 bytes; the index relies on the sorted order.
    EXPECT_EQ(tmp[0].size, 7u);
    EXPECT_TRUE(tmp[2].is_folder);
    // The pattern *.* also takes names without a dot, such as noext, and the two entries for the
    // folder itself and its parent.
    EXPECT_EQ(names(platform::list_directory(root + "/*.*")),
              (std::vector<std::string>{".", "..", "A.TMP", "b.tmp", "c.sav", "noext", "sub.tmp"}));
    // The question mark stands for one character, so c.sav fits and sub.tmp does not.
    EXPECT_EQ(names(platform::list_directory(root + "/?.s*")), (std::vector<std::string>{"c.sav"}));
    EXPECT_TRUE(platform::list_directory(root + "/missing/*.*").empty());
}

TEST(Files, RemoveAndRenameWorkOnResolvedNames)
{
    test_support::TEMP_FOLDER folder;
    std::string root = folder.path().string();
    touch(root + "/Game.CFG");
    EXPECT_TRUE(platform::rename_file(root + "/game.cfg", root + "/other.cfg"));
    // The rename gave the file its new name in small letters, and removing it finds that name
    // through another spelling; the second removal fails as nothing is left.
    EXPECT_TRUE(platform::remove_file(root + "/OTHER.cfg"));
    EXPECT_FALSE(platform::remove_file(root + "/other.cfg"));
    EXPECT_TRUE(platform::make_folder(root + "/new"));
    EXPECT_TRUE(platform::make_folder(root + "/NEW"));  // already there
    EXPECT_FALSE(platform::remove_file(root + "/new"));  // folders are not files
}
