// The saved game's check member: written over every member, refusing an archive whose members changed.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/crc32.h"
#include "base/zip_file.h"
#include "code/shell/save_check.h"
#include "tests/support/recording_reports.h"
#include "tests/support/archive_io.h"

namespace {

// Each test starts from a small archive of two members that carries no check yet. The tests write
// the check over it, then read it back raw, flip single bytes on disk or add a member, and ask the
// verifier whether the archive still passes and what reason it gives. The last test builds its own
// archives, because there the verdict depends on the version held in general.dat. Order matters
// throughout: the check describes the members present when it is written, so every change meant to
// be caught comes after it.
class SAVE_CHECK : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<char> big(20000);
        for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 13 / 7);
        ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return write_saved_game_member(a, "people.tmp", big.data(), big.size(), "test"); }), 1);
        ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return write_saved_game_member(a, "general.dat", "abc", 3, "test"); }), 1);
    }
    std::vector<char> bytes() const
    {
        std::ifstream in(archive, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void put(const std::vector<char>& b) const
    {
        // Opening without an append mode empties the file first, and the temporary stream closes
        // at the end of the statement, so the next read sees just these bytes.
        std::ofstream(archive, std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
    }
    std::int32_t offset_of(const char* member) const
    {
        const std::unique_ptr<ZIP_HEADER> header = read_zip_directory(archive.c_str());
        for (int i = 0; i < header->count; ++i)
            if (std::strcmp(header->directory[i].name, member) == 0) return header->directory[i].offset;
        return -1;
    }
    // Declared before the archive path, whose initialiser calls it: members are built in the order
    // of declaration.
    test_support::TEMP_FOLDER folder;
    std::string archive = folder.file("game.sav");
    std::string failure;
};

TEST(CRC32, known_values)
{
    EXPECT_EQ(crc32_of("", 0), 0u);
    // The standard check value of CRC-32 for these nine digits.
    EXPECT_EQ(crc32_of("123456789", 9), 0xCBF43926u);
    // The update works on the raw register: the caller starts it at all ones and inverts the end
    // result. Splitting the text 4 + 5 must give the same value as one pass.
    EXPECT_EQ(~crc32_update(crc32_update(0xFFFFFFFFu, "1234", 4), "56789", 5), 0xCBF43926u);
}

TEST_F(SAVE_CHECK, an_archive_without_the_check_loads_as_before)
{
    EXPECT_TRUE(verify_save_check(archive.c_str(), failure)) << failure;
}

TEST_F(SAVE_CHECK, the_written_check_passes_and_lists_every_other_member)
{
    ASSERT_TRUE(write_save_check(archive.c_str()));
    EXPECT_TRUE(verify_save_check(archive.c_str(), failure)) << failure;
    std::vector<std::uint8_t> check;
    ZIP_FILE* member = zopen(archive.c_str(), save_check_member, zip_mode_read, 0, 0);
    ASSERT_NE(member, nullptr);
    // One byte more than the 12 + 2 * 268 = 548 expected, so that a longer member would show as a
    // read of 549.
    check.resize(12 + 2 * 268 + 1);
    EXPECT_EQ(zread(check.data(), 1, check.size(), member), 12u + 2 * 268);
    zclose(&member);
    SAVE_CHECK_HEAD head;
    std::memcpy(&head, check.data(), sizeof head);
    EXPECT_EQ(+head.version, 1);
    EXPECT_EQ(+head.count, 2);
    // The head's sum covers the 536 bytes of entries and not the head itself.
    EXPECT_EQ(+head.crc, crc32_of(check.data() + 12, 2 * 268));
    SAVE_CHECK_ENTRY second;
    // Entries follow the order in which the members were stored: general.dat went in second, so
    // its entry starts at 12 + 268 = 280.
    std::memcpy(&second, check.data() + 12 + 268, sizeof second);
    EXPECT_STREQ(second.name, "general.dat");
    EXPECT_EQ(+second.length, 3);
    EXPECT_EQ(+second.crc, crc32_of("abc", 3));
}

TEST_F(SAVE_CHECK, damage_inside_a_member_or_to_the_check_itself_is_refused)
{
    ASSERT_TRUE(write_save_check(archive.c_str()));
    const std::vector<char> good = bytes();
    struct CASE {
        const char* member;
        std::int32_t at;
    };
    // The check member is written last: a negative place counts back from the end of the file.
    for (const CASE& c : {CASE{"people.tmp", 100}, CASE{"people.tmp", 2}, CASE{save_check_member, 4},
                          CASE{save_check_member, -2}}) {
        // A fresh copy for each case, so that exactly one byte differs from the good archive.
        std::vector<char> damaged = good;
        const std::int32_t offset = offset_of(c.member);
        // Also stops on the -1 that stands for a member not found.
        ASSERT_GT(offset, 0);
        const std::size_t at = c.at < 0 ? good.size() - static_cast<std::size_t>(-c.at) : static_cast<std::size_t>(offset + c.at);
        ASSERT_LT(at, good.size());
        // An exclusive-or with a value other than zero changes whatever byte is there.
        damaged[at] ^= 0x5A;
        put(damaged);
        // Emptied so that the reason left by the case before cannot satisfy the test below.
        failure.clear();
        EXPECT_FALSE(verify_save_check(archive.c_str(), failure)) << c.member << " at " << c.at;
        EXPECT_FALSE(failure.empty());
    }
}

TEST_F(SAVE_CHECK, a_member_added_after_the_check_is_refused)
{
    ASSERT_TRUE(write_save_check(archive.c_str()));
    ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return write_saved_game_member(a, "late.tmp", "x", 1, "test"); }), 1);
    EXPECT_FALSE(verify_save_check(archive.c_str(), failure));
    EXPECT_NE(failure.find("does not match"), std::string::npos) << failure;
}

}  // namespace

namespace {

// Two damaged bytes that hide the check member: its directory entry renamed, or the member count lowered so
// that the last member (the check) drops out of the directory. A save of a version that carries the check
// is then refused; one of an older version (written before the check existed) still loads.
TEST(SAVE_CHECK_MISSING, a_save_of_a_checked_version_must_carry_its_check)
{
    test_support::TEMP_FOLDER folder;
    struct CASE {
        std::int32_t version;
        bool refused;
    };
    // Versions are stored negated, so the older one is nearer to zero.
    for (const CASE& c : {CASE{-first_checked_save_version, true}, CASE{-254021, false}}) {
        for (const bool rename : {true, false}) {
            SCOPED_TRACE(std::to_string(c.version) + (rename ? " renamed" : " count lowered"));
            // A name for each combination, such as "-254021r.sav", keeps members from being added
            // to an archive of an earlier round.
            const std::string archive = folder.file(std::to_string(c.version) + (rename ? "r" : "c") + ".sav");
            unsigned char version[4];
            std::memcpy(version, &c.version, 4);
            ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return write_saved_game_member(a, "general.dat", version, 4, "test"); }), 1);
            ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return write_saved_game_member(a, "people.tmp", "people", 6, "test"); }), 1);
            ASSERT_TRUE(write_save_check(archive.c_str()));
            std::string failure;
            // Passing here first ties a later refusal to the one byte changed below.
            ASSERT_TRUE(verify_save_check(archive.c_str(), failure)) << failure;

            // Opened for reading as well as writing, which keeps the contents; writing alone would
            // empty the file.
            std::fstream file(archive, std::ios::binary | std::ios::in | std::ios::out);
            if (rename) {
                file.seekp(12 + 2 * 268 + 8);  // the first letter of the third entry's name
                file.put('S');
            } else {
                // The count stands at byte 8 of the archive and goes from 3 to 2.
                file.seekp(8);
                file.put(2);
            }
            // Closed before the verifier opens the archive, or the changed byte might still be in
            // the stream's buffer.
            file.close();
            EXPECT_EQ(verify_save_check(archive.c_str(), failure), !c.refused) << failure;
            if (c.refused) {
                EXPECT_NE(failure.find(save_check_member), std::string::npos) << failure;
            }
        }
    }
}

}  // namespace
