/*
 * Checks an archive format in which a fixed-size header with a directory is followed by the
 * members' bytes, stored plain or run-length coded. Members go in and out through the stream calls
 * from zopen to zclose, through the folder calls zip_files and unzip_files, and through
 * ZIP_ARCHIVE, and what one way writes is often read back by another. The helpers carry byte
 * vectors to a file on disk and back, so a test can also patch header bytes or cut the file
 * between writing and reading. The tests that use files make them in temporary folders of their
 * own and share nothing with each other. Handles must be closed before the file is examined.
 */
#include "base/crc32.h"
#include "base/zip_file.h"
#include "base/zip_archive.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <span>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/support/recording_reports.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// Returns the whole file as bytes. A file that cannot be opened gives an empty vector, the same as
// a file of no length.
bytes read_file(const std::string& path)
{
    // Binary mode keeps line-end translation away from the data on platforms that do it.
    std::ifstream in(path, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string& path, const bytes& data)
{
    // Truncation matters because several tests write shorter contents over a path they used
    // before; without it the old tail would remain.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

// Appends one member, making the archive if it does not exist yet. False means that zopen refused,
// for example because the name is taken, or that zwrite took fewer bytes than given.
bool write_member(const std::string& archive, const char* name, const bytes& data, int format,
                  int kind = zip_kind_saved_game)
{
    ZIP_FILE* z = zopen(archive.c_str(), name, zip_mode_write, kind, format);
    if (!z) return false;
    // With an item size of 1 the returned item count is a byte count and can be compared with
    // data.size(). Empty data skips zwrite, as data() may then be null.
    const std::size_t written = data.empty() ? 0 : zwrite(data.data(), 1, data.size(), z);
    zclose(&z);
    return written == data.size();
}

// Reads a member to its end through the stream calls; one that cannot be opened gives an empty
// vector. The same last two arguments serve plain and coded archives alike, so the reader must
// take the format from the archive and not from the call.
bytes read_member(const std::string& archive, const char* name)
{
    ZIP_FILE* z = zopen(archive.c_str(), name, zip_mode_read, 21, 4);
    if (!z) return {};
    bytes data;
    // Reads of 777 bytes end at places unrelated to any power of two, often in the middle of a
    // run. A member of 1000 bytes arrives as 777, then 223, then the 0 that ends the loop.
    std::uint8_t block[777];
    std::size_t got;
    while ((got = zread(block, 1, sizeof block, z)) > 0) data.insert(data.end(), block, block + got);
    zclose(&z);
    return data;
}

// The stored bytes of the only member of a new archive.
bytes stored_bytes(const std::string& archive)
{
    // Member data starts directly after the header. The file must hold at least zip_header_size
    // bytes, or the iterator below would point past the end; with several members the result would
    // be all their data joined.
    bytes all = read_file(archive);
    return bytes(all.begin() + zip_header_size, all.end());
}

// Makes repeatable data of n bytes in runs of 1 to 300: the generator's sequence is fixed by the
// standard, so equal arguments give equal bytes. The alphabet sets how many run values there are,
// spread over the byte range: 4 gives 0, 64, 128 and 192, while 256 allows every value. It must
// lie between 1 and 256.
bytes random_bytes(std::size_t n, unsigned seed, int alphabet)
{
    std::mt19937 generator(seed);
    bytes data(n);
    for (std::size_t i = 0; i < n;) {
        const auto value = static_cast<std::uint8_t>(generator() % alphabet * (256 / alphabet));
        for (std::size_t run = 1 + generator() % 300; run > 0 && i < n; --run) data[i++] = value;
        // About half of the runs get an arbitrary last byte, which puts lone bytes between the
        // runs. The index cannot underflow, since the loop above stores at least one byte.
        if (generator() % 2) data[i - 1] = static_cast<std::uint8_t>(generator());
    }
    return data;
}

// Runs each TEST_P below once per storage format. The folder must stay declared before the archive
// path, because members are initialised in declaration order and the path is made from the folder.
class ZipFile : public ::testing::TestWithParam<int> {
protected:
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
    std::string archive = folder.file("game.sav");
    int format() const { return GetParam(); }
};

// The name generator ends each test's name in Plain or Coded, so a failure shows which format it
// belongs to.
INSTANTIATE_TEST_SUITE_P(BothFormats, ZipFile, ::testing::Values(zip_format_plain, zip_format_coded),
                         [](const auto& info) { return info.param == zip_format_plain ? "Plain" : "Coded"; });

}  // namespace

// The header is written even if no member follows, but a member closed without any bytes leaves no
// directory entry.
TEST_P(ZipFile, NewArchiveHoldsOnlyTheHeaderAndAnEmptyMemberIsNotRecorded)
{
    ZIP_FILE* z = zopen(archive.c_str(), "awol.dat", zip_mode_write, zip_kind_saved_game, format());
    ASSERT_NE(z, nullptr);
    zclose(&z);
    // zclose takes the address of the handle and sets it to null, so a closed handle cannot be
    // used again by mistake.
    EXPECT_EQ(z, nullptr);
    const bytes all = read_file(archive);
    // The header is 12 bytes and 1000 directory entries of 268 bytes: 12 + 268000 = 268012. An
    // entry is a 4-byte offset, a 4-byte length and a 260-byte name.
    ASSERT_EQ(all.size(), 268012u);
    EXPECT_EQ(all[0], format());
    EXPECT_EQ(all[4], zip_kind_saved_game);
    // Byte 8 is the low byte of the member count, still 0 although a member was opened.
    EXPECT_EQ(all[8], 0);
    EXPECT_EQ(get_zip_kind(archive.c_str()), zip_kind_saved_game);
    EXPECT_EQ(zopen(archive.c_str(), "awol.dat", zip_mode_read, 21, 4), nullptr);
}

TEST_P(ZipFile, RandomMembersReadBackIdentical)
{
    const bytes first = random_bytes(450000, 1, 4);   // longer than one coding buffer
    const bytes second = random_bytes(1000, 2, 256);
    // Parentheses make this 130 bytes of value 200. Coded, it becomes a run of 127 and a run of 3:
    // 255, 200, 131, 200.
    const bytes third = bytes(130, 200);
    ASSERT_TRUE(write_member(archive, "general.dat", first, format()));
    ASSERT_TRUE(write_member(archive, "news.dat", second, format()));
    ASSERT_TRUE(write_member(archive, "x.tmp", third, format()));
    EXPECT_EQ(read_member(archive, "general.dat"), first);
    EXPECT_EQ(read_member(archive, "news.dat"), second);
    EXPECT_EQ(read_member(archive, "x.tmp"), third);
    // Sizes count unpacked bytes and so agree in both formats: 450000 + 1000 for the two .dat
    // members, without the 130 bytes of x.tmp.
    EXPECT_EQ(get_zip_files_size(archive.c_str(), "*.dat"), 451000);
    EXPECT_EQ(get_zip_files_size(archive.c_str(), ""), 451130);
    EXPECT_EQ(reports.error_count(), 0u);
}

// zopen compares names with regard to case, unlike the patterns of match_zip_name, and a failed
// open leaves its reason in the debug text.
TEST_P(ZipFile, MembersAreFoundByExactNameOnly)
{
    ASSERT_TRUE(write_member(archive, "Club.dat", {1, 2, 3}, format()));
    EXPECT_EQ(zopen(archive.c_str(), "club.dat", zip_mode_read, 21, 4), nullptr);
    EXPECT_NE(get_debug_text().find("zopen(): File club.dat not found"), std::string::npos);
    // Writing to a name that exists is refused; members are not replaced.
    EXPECT_EQ(zopen(archive.c_str(), "Club.dat", zip_mode_write, zip_kind_saved_game, format()), nullptr);
    EXPECT_NE(get_debug_text().find("zopen(): File Club.dat already in zip"), std::string::npos);
    // The member exists, so it is the kind argument that makes this open fail.
    EXPECT_EQ(zopen(archive.c_str(), "Club.dat", zip_mode_read, zip_kind_none, 4), nullptr);
    EXPECT_EQ(zopen(folder.file("missing.sav").c_str(), "Club.dat", zip_mode_read, 21, 4), nullptr);
}

TEST_P(ZipFile, ReadingPastTheEndDeliversWholeItems)
{
    bytes data(30);
    // The values 1 to 30 contain no zero, so a byte of the zeroed buffer that was never written
    // can be told from a delivered one.
    for (int i = 0; i < 30; ++i) data[i] = static_cast<std::uint8_t>(i + 1);
    ASSERT_TRUE(write_member(archive, "m", data, format()));
    ZIP_FILE* z = zopen(archive.c_str(), "m", zip_mode_read, 21, 4);
    ASSERT_NE(z, nullptr);
    std::uint8_t buffer[40] = {};
    // Ten items of 4 bytes are asked for and 30 bytes remain: 30 / 4 gives 7 whole items, and the
    // odd 2 bytes are not counted.
    EXPECT_EQ(zread(buffer, 4, 10, z), 7u);
    // The formats differ in what happens to the odd 2 bytes. A coded member delivers them and
    // stands at 30, a plain one stops after the last whole item at 28.
    const int delivered = format() == zip_format_coded ? 30 : 28;
    EXPECT_EQ(ztell(z), delivered);
    EXPECT_EQ(std::memcmp(buffer, data.data(), static_cast<std::size_t>(delivered)), 0);
    EXPECT_EQ(buffer[delivered], 0);
    // A handle opened for reading accepts no writes and answers 0 items.
    EXPECT_EQ(zwrite(buffer, 1, 1, z), 0u);
    zclose(&z);
}

// The last argument of zseek is the origin: 0 for the start, 1 for the current position, 2 for the
// end. Valid targets run from 0 to length - 1, and a refused seek leaves the position alone.
TEST_P(ZipFile, SeekStaysInsideTheMember)
{
    bytes data = random_bytes(1000, 7, 3);
    ASSERT_TRUE(write_member(archive, "m", data, format()));
    ZIP_FILE* z = zopen(archive.c_str(), "m", zip_mode_read, 21, 4);
    ASSERT_NE(z, nullptr);
    std::uint8_t byte = 0;
    // Position 1000 of a 1000-byte member is already outside, although reading may arrive there.
    EXPECT_EQ(zseek(z, 0, 2), -1);
    EXPECT_EQ(zseek(z, -1001, 2), -1);
    EXPECT_EQ(zseek(z, 5, 3), -1);
    EXPECT_EQ(ztell(z), 0);
    EXPECT_EQ(zseek(z, -1, 2), 0);
    EXPECT_EQ(zread(&byte, 1, 1, z), 1u);
    EXPECT_EQ(byte, data[999]);
    EXPECT_EQ(zread(&byte, 1, 1, z), 0u);
    // Reading the last byte left the position at 1000, so this goes backwards, which must work for
    // coded members too. The relative seek then gives 500 - 100 = 400.
    EXPECT_EQ(zseek(z, 500, 0), 0);
    EXPECT_EQ(zseek(z, -100, 1), 0);
    EXPECT_EQ(ztell(z), 400);
    std::uint8_t block[10];
    EXPECT_EQ(zread(block, 1, 10, z), 10u);
    EXPECT_EQ(std::memcmp(block, &data[400], 10), 0);
    zclose(&z);

    z = zopen(archive.c_str(), "n", zip_mode_write, zip_kind_saved_game, format());
    ASSERT_NE(z, nullptr);
    // Seeking belongs to reading only; a handle open for writing refuses even position 0.
    EXPECT_EQ(zseek(z, 0, 0), -1);
    zclose(&z);
    EXPECT_EQ(zseek(nullptr, 0, 0), -1);
    EXPECT_EQ(ztell(nullptr), -1);
}

TEST_P(ZipFile, TheThousandthMemberIsRefused)
{
    const bytes one = {1};
    // Fill the directory without writing 999 files' worth of headers through zopen.
    ASSERT_TRUE(write_member(archive, "m0", one, format()));
    bytes all = read_file(archive);
    const int full = zip_maximum_members;
    // The count is stored low byte first: 999 is 0x3E7, so byte 8 becomes 0xE7 and byte 9 becomes
    // 3.
    all[8] = full & 0xFF;
    all[9] = full >> 8;
    for (int i = 1; i < full; ++i) {
        // Entry i starts at 12 + 268 * i. Entry 0 is the real m0 and serves as the pattern for the
        // others, so the loop starts at 1.
        std::uint8_t* entry = all.data() + 12 + 268 * i;
        std::memcpy(entry, all.data() + 12, 8);  // every member shares the one stored byte
        std::snprintf(reinterpret_cast<char*>(entry + 8), 260, "m%d", i);
    }
    write_file(archive, all);
    // The name is new, so only the full directory can be the reason for the refusal.
    EXPECT_EQ(zopen(archive.c_str(), "one more", zip_mode_write, zip_kind_saved_game, format()), nullptr);
    // The last entry is still found and read, which shows that a full directory counts as valid.
    EXPECT_EQ(read_member(archive, "m998"), one);
}

TEST(ZipFileCoding, RunsAreCodedAsDocumented)
{
    test_support::TEMP_FOLDER folder;
    // A stored byte above 128 is a count, 128 plus the run length, followed by the value; other
    // bytes stand for themselves. So 5, 5, 5 becomes 131, 5, and a lone 200 needs a run of one,
    // 129, 200. The longest run is 127, which splits 300 nines into 127 + 127 + 46 and ends in 128
    // + 46 = 174. A lone 128 needs no count.
    const struct {
        bytes input;
        bytes stored;
    } cases[] = {
        {{5, 5, 5, 7, 200}, {131, 5, 7, 129, 200}},
        {bytes(300, 9), {255, 9, 255, 9, 174, 9}},
        {{128}, {128}},
        {{129}, {129, 129}},
        {{0, 0}, {130, 0}},
        {{1, 2, 2}, {1, 130, 2}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case needs its own file: stored_bytes expects a single member, and a second "m" in
        // the same archive would be refused.
        const std::string archive = folder.file("coded" + std::to_string(n++));
        ASSERT_TRUE(write_member(archive, "m", c.input, zip_format_coded));
        EXPECT_EQ(stored_bytes(archive), c.stored);
        EXPECT_EQ(read_member(archive, "m"), c.input);
    }
}

// Runs reach 300 bytes, far more than one call carries here, so the coder must join a run over
// many zwrite calls and the decoder must keep the rest of a run from one zread to the next.
TEST(ZipFileCoding, RunsSurviveSmallReadsAndWrites)
{
    test_support::TEMP_FOLDER folder;
    const std::string archive = folder.file("a");
    const bytes data = random_bytes(5000, 3, 2);
    ZIP_FILE* z = zopen(archive.c_str(), "m", zip_mode_write, zip_kind_saved_game, zip_format_coded);
    ASSERT_NE(z, nullptr);
    // 5000 is not a multiple of 3; the minimum shortens the last write to 2 bytes so that it stays
    // inside the data.
    for (std::size_t i = 0; i < data.size(); i += 3) zwrite(&data[i], 1, std::min<std::size_t>(3, data.size() - i), z);
    zclose(&z);
    z = zopen(archive.c_str(), "m", zip_mode_read, 21, 4);
    ASSERT_NE(z, nullptr);
    bytes back(data.size());
    // The size must be even here, since each read has room for exactly 2 bytes of the vector.
    for (std::size_t i = 0; i < data.size(); i += 2) zread(&back[i], 1, 2, z);
    zclose(&z);
    EXPECT_EQ(back, data);
}

// The stored form a byte at a time, as the format defines it: a greedy run of up to 127 equal bytes, a lone
// byte above 128 as a run of one.
bytes reference_coding(const bytes& input)
{
    bytes out;
    for (std::size_t i = 0; i < input.size();) {
        std::size_t run = 1;
        while (i + run < input.size() && run < 127 && input[i + run] == input[i]) ++run;
        // Two equal bytes are already coded as a run: 129, 129 becomes 130, 129. A lone 128 takes
        // neither branch and is stored bare.
        if (run >= 2) out.push_back(static_cast<std::uint8_t>(128 + run));
        else if (input[i] > 128) out.push_back(129);
        // All three cases end with the value itself; only the count before it differs.
        out.push_back(input[i]);
        i += run;
    }
    return out;
}

// Checks the writer against the simple coder above. The stored bytes must not depend on how the
// caller cuts up the data, so a run that spans two writes must still be coded as one.
TEST(ZipFileCoding, StoredBytesMatchTheByteAtATimeCodingWhateverTheWriteSizes)
{
    test_support::TEMP_FOLDER folder;
    std::mt19937 generator(11);
    bytes data = random_bytes(40000, 5, 3);
    // Runs either side of 127 and 254, literals next to 128 and 129, a long literal stretch.
    for (std::size_t length : {126u, 127u, 128u, 253u, 254u, 255u, 1u, 2u}) data.insert(data.end(), length, 129);
    // About one byte in seven is drawn from 128, 129 and 130, the values around the border between
    // literals and counts.
    for (int i = 0; i < 3000; ++i) data.push_back(static_cast<std::uint8_t>(generator() % 7 == 0 ? 128 + generator() % 3 : generator()));
    // Short runs of every length after 0 to 9 literals, of bytes below, at and above 128.
    for (std::size_t length = 1; length <= 20; ++length)
        for (const std::uint8_t value : {std::uint8_t{0}, std::uint8_t{128}, std::uint8_t{201}}) {
            // Neighbouring literals differ and stay within 1 to 120, so none of them joins a run
            // or needs a count.
            for (std::size_t i = 0; i < length % 10; ++i) data.push_back(static_cast<std::uint8_t>(1 + (i + length) % 120));
            data.insert(data.end(), length, value);
        }
    // Stretches of literals and runs of every length up to 70, so that both begin and end at every place of a
    // 64-byte block.
    for (std::size_t length = 1; length <= 70; ++length)
        for (const std::uint8_t value : {std::uint8_t{0}, std::uint8_t{128}, std::uint8_t{201}}) {
            for (std::size_t i = 0; i < length; ++i) data.push_back(static_cast<std::uint8_t>(1 + i % 100));
            data.insert(data.end(), length, value);
        }
    // A run much longer than any count: 300000 = 2362 * 127 + 26, so it is stored as 2362 pairs of
    // 255, 0 and a last pair of 154, 0.
    data.insert(data.end(), 300000, 0);
    const bytes expected = reference_coding(data);
    int n = 0;
    // The sizes go from single bytes, through 127 as the longest run, to everything in one call.
    for (std::size_t step : {std::size_t{1}, std::size_t{7}, std::size_t{127}, std::size_t{4096}, data.size()}) {
        const std::string archive = folder.file("steps" + std::to_string(n++));
        ZIP_FILE* z = zopen(archive.c_str(), "m", zip_mode_write, zip_kind_saved_game, zip_format_coded);
        ASSERT_NE(z, nullptr);
        for (std::size_t i = 0; i < data.size(); i += step) zwrite(&data[i], 1, std::min(step, data.size() - i), z);
        ASSERT_EQ(zclose(&z), 1);
        EXPECT_EQ(stored_bytes(archive), expected) << step;
        EXPECT_EQ(read_member(archive, "m"), data) << step;
    }
}

// Builds an archive of the older layout by hand. Its entries begin at byte 12 with offset, length
// and name like the newer ones, but the header size differs, so the data starts elsewhere.
TEST(ZipFileLayout, OlderLayoutIsReadAndNeverWritten)
{
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
    const std::string archive = folder.file("old.sav");
    bytes all(zip_old_header_size, 0);
    all[0] = 2;  // the older coded layout
    all[4] = zip_kind_quick_start;
    all[8] = 1;
    // The only member begins where the header ends; the offset must match the place where the
    // bytes are appended below.
    const std::int32_t offset = zip_old_header_size;
    std::memcpy(&all[12], &offset, 4);
    all[16] = 4;  // length
    std::strcpy(reinterpret_cast<char*>(&all[20]), "old.dat");
    // 132 is 128 + 4, a run of four sevens, which agrees with the length of 4 in the directory.
    for (std::uint8_t b : {132, 7}) all.push_back(b);
    write_file(archive, all);

    EXPECT_EQ(get_zip_kind(archive.c_str()), zip_kind_quick_start);
    EXPECT_EQ(read_member(archive, "old.dat"), bytes(4, 7));
    // Refused even though the name is free and the kind matches; the comparison below shows that
    // the attempt changed no byte of the file.
    EXPECT_EQ(zopen(archive.c_str(), "new.dat", zip_mode_write, zip_kind_quick_start, 4), nullptr);
    EXPECT_EQ(read_file(archive), all);
}

TEST(ZipFileLayout, DamagedArchivesAreRefused)
{
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
    const std::string good = folder.file("good.sav");
    ASSERT_TRUE(write_member(good, "a.dat", bytes(1000, 3), zip_format_plain));
    const bytes original = read_file(good);
    const std::string bad = folder.file("bad.sav");

    // Applies one change to a fresh copy, so the damages do not add up, and is true only if both
    // reading and writing are refused. The write uses the new name b.dat, as a.dat would be
    // refused for being taken already.
    auto damaged = [&](auto&& change) {
        bytes copy = original;
        change(copy);
        write_file(bad, copy);
        return zopen(bad.c_str(), "a.dat", zip_mode_read, 21, 4) == nullptr &&
               zopen(bad.c_str(), "b.dat", zip_mode_write, zip_kind_saved_game, 3) == nullptr;
    };
    EXPECT_TRUE(damaged([](bytes& b) { b.resize(b.size() - 1); }));               // member cut short
    EXPECT_TRUE(damaged([](bytes& b) { b.resize(100000); }));                     // header cut short
    // The count becomes 65535, far more than the directory has entries.
    EXPECT_TRUE(damaged([](bytes& b) { b[8] = 0xFF; b[9] = 0xFF; }));             // count out of range
    // Byte 15 is the high byte of the offset in bytes 12 to 15, which turns into a value above two
    // thousand million.
    EXPECT_TRUE(damaged([](bytes& b) { b[15] = 0x7F; }));                         // offset past the end
    // Byte 19 is the high byte of the length in bytes 16 to 19, and 0x80 sets its sign bit.
    EXPECT_TRUE(damaged([](bytes& b) { b[19] = 0x80; }));                         // negative length
    EXPECT_TRUE(damaged([](bytes& b) { std::memset(&b[20], 'x', 260); }));       // unterminated name
    EXPECT_TRUE(damaged([](bytes& b) { b[0] = 9; }));                             // not an archive
    // This relies on the order: bad.sav still holds the last copy, the one whose first byte is 9.
    EXPECT_EQ(get_zip_kind(bad.c_str()), zip_kind_none);
    EXPECT_GE(reports.error_count(), 6u);
    EXPECT_EQ(read_member(good, "a.dat"), bytes(1000, 3));
}

// A thousand threes are stored as seven runs of 127 and one of 111. Without the final byte the
// last count, 239, has no value, so at most 7 * 127 = 889 bytes can be delivered.
TEST(ZipFileLayout, CodedDataEndingEarlyIsReportedNotOverrun)
{
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
    const std::string archive = folder.file("a.sav");
    ASSERT_TRUE(write_member(archive, "a.dat", bytes(1000, 3), zip_format_coded));
    bytes all = read_file(archive);
    all.resize(all.size() - 1);  // drop the byte of the last run
    write_file(archive, all);
    ZIP_FILE* z = zopen(archive.c_str(), "a.dat", zip_mode_read, 21, 4);
    // Opening still succeeds, because the directory itself is undamaged; the loss only shows when
    // the data is decoded.
    ASSERT_NE(z, nullptr);
    bytes back(1000);
    EXPECT_LT(zread(back.data(), 1, 1000, z), 1000u);
    EXPECT_EQ(reports.error_count(), 1u);
    zclose(&z);
}

TEST(ZipFileFolders, PackingIsDeterministicAndUnpackingReproducesTheFiles)
{
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER source;
    test_support::TEMP_FOLDER target;
    write_file(source.file("club history.tmp"), random_bytes(70000, 4, 5));
    write_file(source.file("B.TMP"), random_bytes(3, 5, 256));
    write_file(source.file("skip.dat"), {1});
    // Mostly zeros across the 1 MB slices of unpacking, ending in whole pages of zeros; and a file whose whole
    // pages are zeros before a last part page with a byte in it.
    bytes slots((std::size_t(2) << 20) + 8192, 0);
    slots[5000] = 1;
    slots[(std::size_t(1) << 20) + 3] = 200;
    write_file(source.file("slots.tmp"), slots);
    bytes tail(10000, 0);
    // 10000 bytes are two pages of 4096 and a part of 1808, so the single nonzero byte is the last
    // of the part page.
    tail.back() = 7;
    write_file(source.file("tail.tmp"), tail);
    for (int format : {zip_format_plain, zip_format_coded}) {
        const std::string first = target.file("first" + std::to_string(format));
        const std::string second = target.file("second" + std::to_string(format));
        ASSERT_EQ(zip_files(first.c_str(), source.path().c_str(), "*.tmp", zip_kind_saved_game, format), 1);
        ASSERT_EQ(zip_files(second.c_str(), source.path().c_str(), "*.tmp", zip_kind_saved_game, format), 1);
        EXPECT_EQ(read_file(first), read_file(second));
        // No file matches, which gives 0. The archive of that name must survive the attempt, since
        // it is unpacked below.
        EXPECT_EQ(zip_files(first.c_str(), source.path().c_str(), "*.none", zip_kind_saved_game, format), 0);

        test_support::TEMP_FOLDER out;
        write_file(out.file("B.TMP"), {9, 9});  // replaced
        // The pattern is in capitals and most names are not; folder patterns ignore case.
        ASSERT_EQ(unzip_files(first.c_str(), out.path().c_str(), "*.TMP"), 1);
        EXPECT_EQ(read_file(out.file("club history.tmp")), read_file(source.file("club history.tmp")));
        EXPECT_EQ(read_file(out.file("B.TMP")), read_file(source.file("B.TMP")));
        EXPECT_EQ(read_file(out.file("slots.tmp")), slots);
        EXPECT_EQ(read_file(out.file("tail.tmp")), tail);
        EXPECT_FALSE(std::filesystem::exists(out.file("skip.dat")));
        // Exactly the four .tmp files may be there, so unpacking must not leave working files
        // behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.path()), {}), 4);
        EXPECT_EQ(unzip_files(first.c_str(), out.path().c_str(), "*.dat"), 0);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

// A member whose name would lead out of the target folder is skipped with one report, while the
// others are still unpacked and the answer stays 1.
TEST(ZipFileFolders, MemberNamesCannotLeaveTheFolder)
{
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
    const std::string archive = folder.file("a.sav");
    ASSERT_TRUE(write_member(archive, "../escape.tmp", {1}, zip_format_plain));
    ASSERT_TRUE(write_member(archive, "fine.tmp", {2}, zip_format_plain));
    // The target is a subfolder so that "../escape.tmp" would land in the temporary folder itself,
    // where its absence can be checked.
    std::filesystem::create_directory(folder.path() / "out");
    EXPECT_EQ(unzip_files(archive.c_str(), (folder.path() / "out").c_str(), "*.tmp"), 1);
    EXPECT_FALSE(std::filesystem::exists(folder.file("escape.tmp")));
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "out" / "fine.tmp"));
    EXPECT_EQ(reports.error_count(), 1u);
}

// Unpacking against a check: each member is kept only when its length and CRC are those listed; one that is
// not fails the whole and leaves its file as it was.
TEST(ZipFileFolders, UnpackingAgainstACheckKeepsOnlyMembersThatMatchIt)
{
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
    const std::string archive = folder.file("a.sav");
    const std::vector<std::uint8_t> a = random_bytes(70000, 4, 5);
    const std::vector<std::uint8_t> b = {1, 2, 3};
    ASSERT_TRUE(write_member(archive, "a.tmp", a, zip_format_coded));
    ASSERT_TRUE(write_member(archive, "b.tmp", b, zip_format_coded));
    // Length and CRC are taken over the unpacked data, although the members are stored coded.
    const MEMBER_SUM sum_a{"a.tmp", static_cast<std::int64_t>(a.size()), crc32_of(a.data(), a.size())};
    const MEMBER_SUM sum_b{"b.tmp", 3, crc32_of(b.data(), b.size())};
    const struct {
        const char* fault;
        std::vector<MEMBER_SUM> sums;
        int answer;
    } cases[] = {
        {"both listed as they are", {sum_a, sum_b}, 1},
        {"b not listed", {sum_a}, 0},
        {"b's CRC differs", {sum_a, {"b.tmp", 3, sum_b.crc ^ 1}}, 0},
        {"b's length differs", {sum_a, {"b.tmp", 4, sum_b.crc}}, 0},
    };
    for (const auto& c : cases) {
        test_support::TEMP_FOLDER out;
        // The file exists beforehand with other contents, so a refused member can be recognised by
        // the 9, 9 that remains.
        write_file(out.file("b.tmp"), {9, 9});
        // The recorder is shared by all cases; clearing it makes the count below belong to this
        // case alone.
        reports.clear();
        EXPECT_EQ(unzip_files(archive.c_str(), out.path().c_str(), "*.tmp", &c.sums), c.answer) << c.fault;
        EXPECT_EQ(reports.error_count(), c.answer ? 0u : 1u) << c.fault;
        const std::vector<std::uint8_t> kept = c.answer ? b : std::vector<std::uint8_t>{9, 9};
        EXPECT_EQ(read_file(out.file("b.tmp")), kept) << c.fault;
    }
}

TEST(ZipFileNames, PatternsMatchAsDocumented)
{
    // A pattern need only match the front of a name, without regard to case: club finds club.dat
    // and *.da finds a.dat, but club.dat does not find club. The star is no general wildcard, as
    // a*b finds neither ab nor axb.
    const struct {
        const char* pattern;
        const char* name;
        int match;
    } cases[] = {
        {"*.tmp", "a.tmp", 1}, {"*.tmp", "A.TMP", 1}, {"*.tmp", "a.dat", 0}, {"*.tmp", "atmp", 0},
        {"*.da", "a.dat", 1},  {"ab*", "abc", 1},     {"a*b", "ab", 0},       {"a*b", "axb", 0},
        {"", "x", 1},          {"x", "{ Empty }", 0}, {"", "{ Empty }", 0},   {"Club.dat", "club.DAT", 1},
        {"club", "club.dat", 1}, {"club.dat", "club", 0}, {"*.tmp", "a.b.tmp", 1}, {"*", "anything", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(match_zip_name(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

// Three ways of writing must give the same bytes: the stream calls, which reopen the archive for
// each member, and ZIP_ARCHIVE fed from memory or from an open file, which stays open for all of
// them.
TEST(ZipArchive, MembersWrittenAtOnceMakeTheSameFileAsMembersWrittenOneByOne)
{
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
    // The last member has runs across the 1 MB slices a member is read in, and across the write slices.
    bytes long_runs = random_bytes(3 << 20, 3, 256);
    // Each stretch of 200 sevens starts 60, 1 or 3 bytes before a border. A run cut at the border
    // would give different stored bytes from one coded whole.
    for (const std::size_t at : {(std::size_t(1) << 20) - 60, (std::size_t(2) << 20) - 1, std::size_t(524272) - 3})
        std::fill(long_runs.begin() + static_cast<long>(at), long_runs.begin() + static_cast<long>(at + 200), std::uint8_t{7});
    // The brackets matter: bytes(5, 200) is five bytes of 200, bytes{129} is a single byte of 129.
    const bytes members[] = {random_bytes(70000, 1, 3), bytes(5, 200), random_bytes(3000000, 2, 256), bytes{129}, long_runs};
    for (const int format : {zip_format_plain, zip_format_coded}) {
        const std::string one_by_one = folder.file("a" + std::to_string(format));
        const std::string at_once = folder.file("b" + std::to_string(format));
        const std::string from_files = folder.file("c" + std::to_string(format));
        {
            std::unique_ptr<ZIP_ARCHIVE> archive = ZIP_ARCHIVE::open_for_writing(at_once.c_str(), zip_kind_saved_game, format);
            std::unique_ptr<ZIP_ARCHIVE> files = ZIP_ARCHIVE::open_for_writing(from_files.c_str(), zip_kind_saved_game, format);
            ASSERT_NE(archive, nullptr);
            ASSERT_NE(files, nullptr);
            for (std::size_t i = 0; i < std::size(members); ++i) {
                const std::string name = "m" + std::to_string(i);
                ASSERT_TRUE(write_member(one_by_one, name.c_str(), members[i], format));
                ASSERT_TRUE(archive->write_member(name.c_str(), members[i].data(), members[i].size()));
                write_file(folder.file(name), members[i]);
                std::FILE* source = std::fopen(folder.file(name).c_str(), "rb");
                ASSERT_NE(source, nullptr);
                EXPECT_TRUE(files->write_member(name.c_str(), source));
                // write_member leaves the source open; closing it is the caller's part.
                std::fclose(source);
            }
            // The refusal must not spoil the archive: it still closes well and equals the file
            // that never saw the attempt.
            EXPECT_FALSE(archive->write_member("m0", members[1].data(), members[1].size()));  // the name is taken
            ASSERT_TRUE(archive->close());
            ASSERT_TRUE(files->close());
        }
        EXPECT_EQ(read_file(one_by_one), read_file(at_once)) << format;
        EXPECT_EQ(read_file(from_files), read_file(at_once)) << format;

        std::unique_ptr<ZIP_ARCHIVE> archive = ZIP_ARCHIVE::open_for_reading(at_once.c_str());
        ASSERT_NE(archive, nullptr);
        bytes back;
        for (std::size_t i = 0; i < std::size(members); ++i) {
            ASSERT_TRUE(archive->read_member(("m" + std::to_string(i)).c_str(), members[i].size(), back));
            EXPECT_EQ(back, members[i]) << i;
            bytes slices;
            // Slices arrive in order and hold at most 1 MB each, so joining them must give the
            // member. The callback answers true to go on.
            ASSERT_TRUE(archive->read_member_slices(("m" + std::to_string(i)).c_str(), members[i].size(), [&](std::span<const std::uint8_t> slice) {
                EXPECT_LE(slice.size(), std::size_t(1) << 20);
                slices.insert(slices.end(), slice.begin(), slice.end());
                return true;
            }));
            EXPECT_EQ(slices, members[i]) << i;
        }
        // A callback that answers false makes the whole read fail.
        EXPECT_FALSE(archive->read_member_slices("m4", long_runs.size(), [](std::span<const std::uint8_t>) { return false; }));
        EXPECT_FALSE(archive->read_member("m2", members[2].size() - 1, back));  // beyond the reader's limit
        EXPECT_FALSE(archive->read_member("none", 10, back));
    }
}

TEST(ZipArchive, TokensAtTheEndOfTheReadBufferAreDecodedWhole)
{
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
    // Seven literals and a byte above 128 (two stored bytes) over and over, past the 1 MB read buffer; each
    // leading pad moves the tokens by one stored byte against the buffer's end.
    bytes pattern;
    while (pattern.size() < (std::size_t(1) << 20) + 4096)
        for (int i = 0; i < 8; ++i) pattern.push_back(static_cast<std::uint8_t>(i == 7 ? 200 : 10 + i));
    // One repeat of the pattern takes nine stored bytes, seven literals and the pair 129, 200.
    // Nine pads therefore shift it through every position, and one of them puts the buffer's end
    // between the count and its value.
    for (std::size_t pad = 0; pad < 9; ++pad) {
        bytes data;
        for (std::size_t i = 0; i < pad; ++i) data.push_back(static_cast<std::uint8_t>(1 + i));  // one stored byte each
        data.insert(data.end(), pattern.begin(), pattern.end());
        const std::string path = folder.file("pad" + std::to_string(pad));
        ASSERT_TRUE(write_member(path, "m", data, zip_format_coded));
        std::unique_ptr<ZIP_ARCHIVE> archive = ZIP_ARCHIVE::open_for_reading(path.c_str());
        ASSERT_NE(archive, nullptr);
        bytes back;
        ASSERT_TRUE(archive->read_member("m", data.size(), back)) << pad;
        EXPECT_EQ(back, data) << pad;
    }
}

TEST(ZipArchive, AMemberCutShortIsRefusedNotOverrun)
{
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
    const std::string path = folder.file("cut");
    const bytes data = random_bytes(20000, 4, 5);
    ASSERT_TRUE(write_member(path, "m", data, zip_format_coded));
    const bytes whole = read_file(path);
    // The limit keeps every copy at least one byte short, so the last token is incomplete or
    // missing in all of them.
    for (std::size_t keep = 1; keep < whole.size() - zip_header_size; keep += 97) {
        write_file(path, bytes(whole.begin(), whole.begin() + static_cast<long>(zip_header_size + keep)));
        std::unique_ptr<ZIP_ARCHIVE> archive = ZIP_ARCHIVE::open_for_reading(path.c_str());
        bytes back;
        // The directory may already refuse the file; if not, the member must.
        if (archive) {
            EXPECT_FALSE(archive->read_member("m", data.size(), back)) << keep;
            EXPECT_FALSE(archive->read_member_slices("m", data.size(), [](std::span<const std::uint8_t>) { return true; })) << keep;
        }
        // A failed read must hand over nothing, not the part that was decoded before the data ran
        // out.
        EXPECT_TRUE(back.empty());
    }
}

TEST(ZipArchive, RunsOfEveryLengthBetweenLiteralsDecodeExactly)
{
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
    // Runs of 1 to 300 bytes (zero, a literal value, a value above 128) after 0 to 9 literals, then a tail of
    // every length under 140 so that the last runs meet the end of the member: decoded whole and in slices.
    bytes data;
    for (std::size_t length = 1; length <= 300; ++length)
        for (const std::uint8_t value : {std::uint8_t{0}, std::uint8_t{77}, std::uint8_t{201}}) {
            // For a length of 23 this adds the three literals 24, 25 and 26 before the run of 23
            // equal bytes.
            for (std::size_t i = 0; i < length % 10; ++i) data.push_back(static_cast<std::uint8_t>(1 + (i + length) % 120));
            data.insert(data.end(), length, value);
        }
    // The data ends in 300 bytes of 201, and each cut shortens that run. The last count then
    // covers 46, 45, 39, 13, 38 or 34 bytes, so the member ends at different distances from the
    // start of its last token.
    for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{33}, std::size_t{135}, std::size_t{139}}) {
        const bytes member(data.begin(), data.end() - static_cast<long>(cut));
        const std::string path = folder.file("cut" + std::to_string(cut));
        ASSERT_TRUE(write_member(path, "m", member, zip_format_coded));
        std::unique_ptr<ZIP_ARCHIVE> archive = ZIP_ARCHIVE::open_for_reading(path.c_str());
        ASSERT_NE(archive, nullptr);
        bytes back;
        ASSERT_TRUE(archive->read_member("m", member.size(), back)) << cut;
        EXPECT_EQ(back, member) << cut;
        bytes slices;
        ASSERT_TRUE(archive->read_member_slices("m", member.size(), [&](std::span<const std::uint8_t> slice) {
            slices.insert(slices.end(), slice.begin(), slice.end());
            return true;
        }));
        EXPECT_EQ(slices, member) << cut;
    }
}
