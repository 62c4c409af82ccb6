/*
 * Exercises the folder, path, text line, marker, byte swap, search, copy and safe write helpers of
 * base/os.h, on real files wherever files are involved. Tests that touch the disk mostly work in a
 * TEMP_FOLDER of their own, and RECORDING_REPORTS counts the errors a call raises, which separates
 * a refusal from a plain "not there". Environment and command line belong to the whole process, so
 * most tests that depend on them run on the FolderKeys fixture, which empties both first.
 */
#include "base/os.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/process.h"
#include "tests/support/recording_reports.h"

namespace {

// Clears every folder key from the environment and the command line; restores them after.
class FolderKeys : public ::testing::Test {
protected:
    // The odd spellings at the end matter because the environment tells case apart while the
    // folder lookup does not: a leftover variant could answer for the real key. A test that sets a
    // key outside this list has to unset it itself.
    static constexpr const char* keys[] = {"KQ_DATA", "ZEV_DATA", "ZEV_TACTICS", "ZEV_TEMP", "ZEV_DEBUG",
                                           "ZEV_PREFS", "ZEV_TRAINING", "ZEV_HISTORY", "ZEV_PICTURES",
                                           "ZEV_SOUNDS", "ZEV_HELP", "ZEV_QSTART", "zev_data", "Zev_Temp"};
    void SetUp() override
    {
        for (const char* key : keys) {
            // The value is copied into a string before the key is unset, since the pointer from
            // getenv may not survive a change to the environment.
            if (const char* value = std::getenv(key)) saved_.emplace_back(key, value);
            unsetenv_(key);
        }
        set_command_line_copy("");
    }
    void TearDown() override
    {
        // Unsetting every key first removes those a test added; only then do the saved values go
        // back.
        for (const char* key : keys) unsetenv_(key);
        for (auto& [key, value] : saved_) setenv_(key.c_str(), value.c_str());
        set_command_line_copy("");
    }
    static void setenv_(const char* key, const char* value) { ::setenv(key, value, 1); }
    static void unsetenv_(const char* key) { ::unsetenv(key); }

    test_support::RECORDING_REPORTS reports;

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

// Gives a null folder a printable form, so one table can hold both folders and "no folder";
// building a std::string from null would be undefined.
std::string text_of(const char* p) { return p ? p : "(null)"; }

void write_file(const std::string& path, const std::string& bytes)
{
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the caller opens it. Binary mode keeps "\r\n" and high bytes as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST_F(FolderKeys, DefaultsApplyWithoutTheEnvironment)
{
    // An empty folder is a valid answer, meaning the current one; null is kept for a key that is
    // neither in the environment nor among the defaults.
    const std::pair<const char*, const char*> table[] = {
        {"KQ_DATA", "data"},         {"ZEV_DATA", "data"},     {"ZEV_TACTICS", "data"},       {"ZEV_TEMP", ""},
        {"ZEV_DEBUG", ""},           {"ZEV_PREFS", ""},        {"ZEV_TRAINING", "training"},  {"ZEV_HISTORY", "history"},
        {"ZEV_PICTURES", "pictures"}, {"ZEV_SOUNDS", "sounds"}, {"ZEV_HELP", "help"},          {"ZEV_QSTART", "qstart"},
        {"zev_pictures", "pictures"}, {"ZEV_UNKNOWN", "(null)"},
    };
    for (auto [key, folder] : table) EXPECT_EQ(text_of(get_environment_folder(key)), folder) << key;
    EXPECT_STREQ(get_data_path("ZEV_DATA", "a.cfg"), "data/a.cfg");
    // An empty folder adds no separator, otherwise "a.tmp" would turn into "/a.tmp" at the root.
    // An unknown key gives the bare name in the same way, without an error.
    EXPECT_STREQ(get_data_path("ZEV_TEMP", "a.tmp"), "a.tmp");
    EXPECT_STREQ(get_data_path("NO_SUCH_KEY", "b.cfg"), "b.cfg");
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(FolderKeys, EnvironmentMovesFoldersUnlessIgnored)
{
    setenv_("ZEV_DATA", "/srv/world");
    setenv_("ZEV_PICTURES", "");      // set but empty: the current folder
    setenv_("Zev_Temp", "/tmp/game"); // name compared without regard to case
    setenv_("ZEV_OWN", "/own");       // not in the table, but set
    EXPECT_STREQ(get_environment_folder("ZEV_DATA"), "/srv/world");
    EXPECT_STREQ(get_data_path("ZEV_DATA", "a.cfg"), "/srv/world/a.cfg");
    EXPECT_STREQ(get_environment_folder("ZEV_PICTURES"), "");
    EXPECT_STREQ(get_data_path("ZEV_PICTURES", "x.rgn"), "x.rgn");
    EXPECT_STREQ(get_environment_folder("ZEV_TEMP"), "/tmp/game");
    EXPECT_STREQ(get_environment_folder("ZEV_OWN"), "/own");

    // The option counts wherever it stands in the line and in any case, even inside a longer word:
    // "x-IgnoreEnvy" contains "-ignoreenv".
    for (const char* line : {"-ignoreenv", "-windowed -IGNOREENV", "x-IgnoreEnvy"}) {
        set_command_line_copy(line);
        EXPECT_STREQ(get_environment_folder("ZEV_DATA"), "data") << line;
        EXPECT_STREQ(get_environment_folder("ZEV_PICTURES"), "pictures") << line;
        EXPECT_STREQ(get_data_path("ZEV_TEMP", "a.tmp"), "a.tmp") << line;
        // This key has no default to fall back on, so ignoring the environment leaves null.
        EXPECT_EQ(get_environment_folder("ZEV_OWN"), nullptr) << line;
    }
    // The copy is kept in lower case; this is the line from the last pass of the loop.
    EXPECT_STREQ(get_command_line_copy(), "x-ignoreenvy");
    ::unsetenv("ZEV_OWN");
}

TEST_F(FolderKeys, PathLongerThanTheBufferIsRefusedNotCut)
{
    std::string long_folder = "/" + std::string(250, 'f');
    setenv_("ZEV_DATA", long_folder.c_str());
    // 251 characters of folder, a separator and 9 of name make 261, past the longest path of 259.
    // The result is empty rather than cut, because a cut path could name another file.
    EXPECT_STREQ(get_data_path("ZEV_DATA", "index.dat"), "");
    EXPECT_EQ(reports.error_count(), 1u);
    // A folder of itself too long for the buffer is refused too.
    setenv_("ZEV_HELP", ("/" + std::string(300, 'h')).c_str());
    EXPECT_EQ(get_environment_folder("ZEV_HELP"), nullptr);
    EXPECT_EQ(reports.error_count(), 2u);
    // Just fitting is fine: 259 characters.
    setenv_("ZEV_DATA", ("/" + std::string(248, 'f')).c_str());
    // 249 characters of folder, one separator and 9 of name come to exactly 259, and the error
    // count stays at 2.
    EXPECT_EQ(std::string(get_data_path("ZEV_DATA", "abcdefghi")).size(), 259u);
    EXPECT_EQ(reports.error_count(), 2u);

    char path[path_buffer_size];
    // The refusal also empties the caller's buffer, which was uninitialised until here.
    EXPECT_EQ(get_user_folder(std::string(300, 'u').c_str(), path), 0);
    EXPECT_STREQ(path, "");
    EXPECT_EQ(reports.error_count(), 3u);
}

TEST(ShortenFileName, LongNamesLoseBlanksThenTheirMiddle)
{
    char out[file_name_buffer_size];
    shorten_file_name("formation.frm", out);
    EXPECT_STREQ(out, "formation.frm");

    std::string name300;
    for (int i = 0; i < 300; ++i) name300 += static_cast<char>('a' + i % 26);
    shorten_file_name(name300.c_str(), out);
    // The first 247 and the last 8 characters stay, 255 in all, so a short extension survives. The
    // 45 characters taken out are no multiple of the 26-letter cycle, so a cut in the wrong place
    // would show.
    EXPECT_EQ(std::string(out), name300.substr(0, 247) + name300.substr(292));

    std::string name260(250, 'n');
    // Puts ten blanks at positions 5, 25 and so on up to 185. Dropping them brings 260 down to
    // 250, which fits, so the middle must stay whole.
    for (int i = 0; i < 10; ++i) name260.insert(static_cast<std::size_t>(i) * 20 + 5, " ");
    ASSERT_EQ(name260.size(), 260u);
    shorten_file_name(name260.c_str(), out);
    EXPECT_EQ(std::string(out), std::string(250, 'n'));

    std::string exactly255(255, 'e');
    // 255 is the longest name left untouched.
    shorten_file_name(exactly255.c_str(), out);
    EXPECT_EQ(std::string(out), exactly255);
}

TEST(ReadTextLine, SkipsEmptyLinesBlanksAndComments)
{
    test_support::TEMP_FOLDER folder;
    std::string path = folder.file("config.txt");
    write_file(path, "\n\n  # a comment\n   first line  \nsecond");
    std::FILE* file = open_file(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char line[64];
    EXPECT_EQ(read_text_line(file, line), 1);
    // Blanks before the text are dropped, those after it are kept.
    EXPECT_STREQ(line, "first line  ");
    EXPECT_EQ(read_text_line(file, line), 1);
    // The last line counts although no newline ends it; only the next call returns 0, with an
    // empty buffer.
    EXPECT_STREQ(line, "second");
    EXPECT_EQ(read_text_line(file, line), 0);
    EXPECT_STREQ(line, "");
    std::fclose(file);
}

TEST(ReadTextLine, CommentJoinsLinesAndByte255EndsTheFile)
{
    test_support::TEMP_FOLDER folder;
    std::string path = folder.file("config.txt");
    write_file(path, "key # note\n\tvalue\r\nlast\xFFhidden\n");
    std::FILE* file = open_file(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    char line[64];
    EXPECT_EQ(read_text_line(file, line), 1);
    // The comment takes its own newline with it, so the next line continues this one. The tab
    // stays because text came before it, and the "\r" stays because only "\n" ends a line.
    EXPECT_STREQ(line, "key \tvalue\r");
    EXPECT_EQ(read_text_line(file, line), 1);
    // The byte 0xFF ends the text, so "hidden" is not joined to the line.
    EXPECT_STREQ(line, "last");
    std::fclose(file);
}

TEST(ReadTextLine, LineLongerThanTheBufferIsReportedNotCut)
{
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
    std::string path = folder.file("config.txt");
    write_file(path, "short\n0123456789abcdef\n");
    std::FILE* file = open_file(path.c_str(), "rb");
    char line[16];
    EXPECT_EQ(read_text_line(file, line), 1);
    // Sixteen characters and the terminator need 17 bytes. The return value is the same 0 as at
    // the end of the file, so the error count is what tells the two apart.
    EXPECT_EQ(read_text_line(file, line), 0);
    EXPECT_STREQ(line, "");
    EXPECT_EQ(reports.error_count(), 1u);
    std::fclose(file);
    // Fifteen characters fit a 16-byte buffer.
    write_file(path, "0123456789abcde\n");
    file = open_file(path.c_str(), "rb");
    // Fifteen characters and the terminator fill the buffer exactly.
    EXPECT_EQ(read_text_line(file, line), 1);
    EXPECT_STREQ(line, "0123456789abcde");
    std::fclose(file);
}

TEST(FileMarkers, ReadBackWhatWasWrittenAndNoneOnShortFiles)
{
    test_support::TEMP_FOLDER folder;
    std::string path = folder.file("marker.bin");
    write_file(path, "abc");
    std::FILE* file = open_file(path.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    // Three bytes cannot hold a four-byte marker, which reads as no marker and not as a failure.
    EXPECT_EQ(read_file_marker(file), FILE_MARKER_NONE);
    EXPECT_EQ(write_file_marker(file, FILE_MARKER_NATIVE), 1);
    std::fclose(file);

    file = open_file(path.c_str(), "rb");
    // The marker is found from any position, and the caller's position is put back afterwards.
    std::fseek(file, 1, SEEK_SET);
    EXPECT_EQ(read_file_marker(file), FILE_MARKER_NATIVE);
    EXPECT_EQ(std::ftell(file), 1);  // position kept
    std::fclose(file);

    // The marker is the last four bytes, here behind four bytes of data.
    write_file(path, std::string("data\xF1\xFF\xFF\xF1", 8));
    file = open_file(path.c_str(), "rb");
    EXPECT_EQ(read_file_marker(file), FILE_MARKER_FOREIGN);
    std::fclose(file);
    write_file(path, "data1234");
    file = open_file(path.c_str(), "rb");
    // Long enough for a marker, but the last four bytes match neither kind.
    EXPECT_EQ(read_file_marker(file), FILE_MARKER_NONE);
    std::fclose(file);
}

TEST(ByteSwaps, ReverseEachValueAndSwapBlocks)
{
    std::uint16_t shorts[2] = {0x1234, 0xABCD};
    // The count is in values, not bytes.
    swap_short_array(shorts, 2);
    EXPECT_EQ(shorts[0], 0x3412);
    EXPECT_EQ(shorts[1], 0xCDAB);
    std::uint32_t ints[1] = {0x11223344};
    swap_int_array(ints, 1);
    EXPECT_EQ(ints[0], 0x44332211u);
    std::uint64_t doubles[1] = {0x0102030405060708ull};
    swap_double_array(doubles, 1);
    EXPECT_EQ(doubles[0], 0x0807060504030201ull);

    test_support::RECORDING_REPORTS reports;
    char a[] = "left", b[] = "RIGHT";
    // Only the four bytes asked for change places, so b keeps its fifth letter and both
    // terminators stay where they were.
    EXPECT_EQ(swap_memory(a, b, 4), 1);
    EXPECT_STREQ(a, "RIGH");
    EXPECT_STREQ(b, "leftT");
    // A null block is reported and refused before anything is written, so a still holds the result
    // of the first swap.
    EXPECT_EQ(swap_memory(a, nullptr, 4), 0);
    EXPECT_STREQ(a, "RIGH");
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST(Folders, ExistenceTestsTakeGamePaths)
{
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
    std::filesystem::create_directory(folder.path() / "Data");
    write_file(folder.file("Data/Index.dat"), "x");
    std::string root = folder.path().string();
    // The folder on disk is "Data": backslashes, another case and a trailing separator must all
    // still find it.
    EXPECT_EQ(folder_exists((root + "\\data\\").c_str()), 1);
    EXPECT_EQ(folder_exists((root + "/data").c_str()), 1);
    EXPECT_EQ(folder_exists("/"), 1);
    EXPECT_EQ(folder_exists((root + "\\data\\index.dat").c_str()), 0);
    EXPECT_EQ(file_exists((root + "\\DATA\\index.DAT").c_str()), 1);
    // file_exists answers 1 for a folder as well, whereas folder_exists above answers 0 for a
    // file.
    EXPECT_EQ(file_exists((root + "\\data").c_str()), 1);
    EXPECT_EQ(file_exists((root + "\\missing.dat").c_str()), 0);
    EXPECT_EQ(reports.error_count(), 0u);
    // Empty and null paths count as errors of the caller, one report each; a path that is merely
    // missing reports nothing.
    EXPECT_EQ(folder_exists(""), 0);
    EXPECT_EQ(folder_exists(nullptr), 0);
    EXPECT_EQ(reports.error_count(), 2u);
}

TEST(Folders, UserFolderIsMadeUnderTheCurrentFolder)
{
    test_support::RECORDING_REPORTS reports;
    char path[path_buffer_size];
    std::string name = "user-folder-test";
    // This folder is made in the working folder of the process, not in a TEMP_FOLDER, so one left
    // by an earlier run has to go first or creation would not be tested.
    std::filesystem::remove_all(name);
    ASSERT_EQ(get_user_folder(name.c_str(), path), 1);
    EXPECT_EQ(std::string(path), platform::current_directory() + "/" + name);
    EXPECT_TRUE(std::filesystem::is_directory(name));
    EXPECT_EQ(get_user_folder(name.c_str(), path), 1);  // already there
    std::filesystem::remove_all(name);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST(FindFile, KindsSkipTheOtherEntries)
{
    test_support::TEMP_FOLDER folder;
    std::string root = folder.path().string();
    write_file(root + "/b.frm", "12345");
    write_file(root + "/a.frm", "1");
    std::filesystem::create_directory(folder.path() / "Formations");

    FIND_FILE_DATA data;
    std::vector<std::string> files;
    // The search returns 0 for a match and -1 when there is none, so the loop runs while the
    // result is 0.
    for (int found = find_first_file((root + "\\*.*").c_str(), &data, FIND_FILES); found == 0; found = find_next_file(&data))
        files.emplace_back(data.name);
    // Names come in sorted order, although b.frm was written first.
    EXPECT_EQ(files, (std::vector<std::string>{"a.frm", "b.frm"}));
    EXPECT_EQ(find_next_file(&data), -1);  // stays open, still nothing
    find_close(&data);
    // Running out of matches does not close the search; find_close does, and marks the data with
    // handle -1, after which a further call just finds nothing.
    EXPECT_EQ(data.handle, -1);
    EXPECT_EQ(find_next_file(&data), -1);

    ASSERT_EQ(find_first_file((root + "\\*.FRM").c_str(), &data, FIND_FILES), 0);
    // The first match is a.frm, whose content is one byte.
    EXPECT_EQ(data.size, 1);
    EXPECT_EQ(data.attributes & FILE_ATTRIBUTE_FOLDER, 0);
    find_close(&data);

    std::vector<std::string> folders;
    for (int found = find_first_file((root + "/*.*").c_str(), &data, FIND_FOLDERS); found == 0; found = find_next_file(&data)) {
        folders.emplace_back(data.name);
        EXPECT_NE(data.attributes & FILE_ATTRIBUTE_FOLDER, 0);
    }
    find_close(&data);
    // "." and ".." are listed as folders, so code that walks into subfolders has to skip them.
    EXPECT_EQ(folders, (std::vector<std::string>{".", "..", "Formations"}));

    EXPECT_EQ(find_first_file((root + "/*.*").c_str(), &data, 7), -1);  // any other kind matches nothing
    find_close(&data);
    EXPECT_EQ(find_first_file((root + "/none/*.*").c_str(), &data, FIND_FILES), -1);
    // A search that found nothing is closed like any other.
    find_close(&data);
}

TEST(FindFile, NamesAreWrittenInUtf8AndOldRawNamesAreStillRead)
{
    test_support::TEMP_FOLDER folder;
    const std::string root = folder.path().string();
    // A save named "Liga España" in the game's bytes lies on disk under its UTF-8 name.
    const std::string game_name = root + "/Liga Espa\xF1" "a.sav";
    std::FILE* file = open_file(game_name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("new", file);
    std::fclose(file);
    // The single byte F1 becomes the two bytes C3 B1 on disk. The literal is split because the "a"
    // after it would be read as another hex digit.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "Liga Espa\xC3\xB1" "a.sav"));
    // An older save named in the raw byte is still opened and listed under the game's name.
    const std::string raw = root + "/Caf\xE9.sav";
    // Plain fopen goes round the name conversion of open_file and puts the raw byte on disk.
    std::FILE* old = std::fopen(raw.c_str(), "wb");
    ASSERT_NE(old, nullptr);
    std::fclose(old);
    std::FILE* again = open_file(raw.c_str(), "rb");
    EXPECT_NE(again, nullptr);
    if (again) std::fclose(again);
    FIND_FILE_DATA data;
    std::vector<std::string> files;
    for (int found = find_first_file((root + "/*.sav").c_str(), &data, FIND_FILES); found == 0; found = find_next_file(&data))
        files.emplace_back(data.name);
    find_close(&data);
    std::sort(files.begin(), files.end());
    // Both come back in the game's single-byte form, whichever way they are stored on disk.
    EXPECT_EQ(files, (std::vector<std::string>{"Caf\xE9.sav", "Liga Espa\xF1" "a.sav"}));
}

TEST(CopyFile, CopiesWholeFilesAndCreatesNothingWithoutASource)
{
    test_support::TEMP_FOLDER folder;
    std::string big(100000, '\0');
    // Since 7 is odd, the pattern runs through all 256 byte values, zero and 0xFF included, so a
    // copy that treats the data as text would differ.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    write_file(folder.file("big.bin"), big);
    write_file(folder.file("empty.bin"), "");
    ASSERT_EQ(copy_file(folder.file("big.bin").c_str(), folder.file("copy.bin").c_str()), 1);
    std::ifstream copied(folder.file("copy.bin"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copied), {}), big);

    // An empty source is a success and still has to create its target.
    EXPECT_EQ(copy_file(folder.file("empty.bin").c_str(), folder.file("empty copy.bin").c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(folder.file("empty copy.bin")));
    EXPECT_EQ(std::filesystem::file_size(folder.file("empty copy.bin")), 0u);

    EXPECT_EQ(copy_file(folder.file("missing.bin").c_str(), folder.file("none.bin").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.file("none.bin")));
    EXPECT_EQ(copy_file(folder.file("big.bin").c_str(), folder.file("no/such/folder.bin").c_str()), 0);
    // The four entries are big.bin, empty.bin and their two copies; the failed copies added
    // nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 4);  // no temporary left
}

TEST_F(FolderKeys, DeleteTempFilesClearsEveryMatchInRounds)
{
    test_support::TEMP_FOLDER folder;
    setenv_("ZEV_TEMP", folder.path().string().c_str());
    for (int i = 0; i < 250; ++i) write_file(folder.file("state" + std::to_string(i) + ".tmp"), "x");
    write_file(folder.file("keep.sav"), "x");
    std::filesystem::create_directory(folder.path() / "folder.tmp");
    // The pattern matches without regard to case. "folder.tmp" matches it too but is a folder and
    // stays.
    delete_temp_files("*.TMP");
    std::vector<std::string> left;
    for (auto& entry : std::filesystem::directory_iterator(folder.path())) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"folder.tmp", "keep.sav"}));
}

TEST(WriteFileSafely, ReplacesWholeFilesAndChangesNothingOnFailure)
{
    // Once as any file, once as a working file of the game's temporary folder (written without the sync).
    for (const bool in_temp_folder : {false, true}) {
        test_support::TEMP_FOLDER folder;
        if (in_temp_folder) ::setenv("ZEV_TEMP", folder.path().string().c_str(), 1);
        const std::string path = folder.file("a.dat");
        ASSERT_TRUE(write_file_safely(path.c_str(), "first", 5));
        // The second text is shorter than the first, so writing over the old bytes in place would
        // leave "2ndst".
        ASSERT_TRUE(write_file_safely(path.c_str(), "2nd", 3));
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "2nd") << in_temp_folder;
        // One entry means that no helper file stays beside the target.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << in_temp_folder;
        // A missing parent folder makes the write fail; it is not created on the way.
        EXPECT_FALSE(write_file_safely(folder.file("missing/b.dat").c_str(), "x", 1));
        EXPECT_FALSE(file_exists(folder.file("missing").c_str()));
        ::unsetenv("ZEV_TEMP");
    }
}
