// Formation files: the 1,476-byte layout, its older versions, the other byte order, the lock and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/tactics/formation.h"
#include "code/tactics/formation_files.h"
#include "tests/support/recording_reports.h"

namespace {

using test_support::RECORDING_REPORTS;
using test_support::TEMP_FOLDER;
using BYTES = std::vector<std::uint8_t>;

// Binary mode keeps each byte as stored, with no newline translation. A file that cannot be opened
// gives an empty vector rather than an error, so the size or content check in the calling test is
// what notices it.
BYTES read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Opening the stream empties an existing file, so a test can write the same name again and again
// without bytes of the earlier content staying behind the new ones.
void write_bytes(const std::string& path, const BYTES& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
// Appends the low byte first, whatever the byte order of the machine: 10021982 in four bytes
// becomes 5E EC 98 00. The size may be at most 8, since a shift by 64 bits or more is undefined.
void put(BYTES& bytes, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A formation file as the layout table gives it, from a formation's fields, in either byte order.
BYTES typed_file(const FORMATION& f, std::uint32_t identifier, const BYTES& password, bool big_endian = false)
{
    BYTES out;
    // Each number is built on its own and reversed alone, so big-endian order swaps the bytes
    // within a value but never the order of the values. Text and byte arrays bypass this helper,
    // having no byte order.
    auto value = [&](std::uint64_t v, int size) {
        BYTES piece;
        put(piece, v, size);
        if (big_endian) std::reverse(piece.begin(), piece.end());
        out.insert(out.end(), piece.begin(), piece.end());
    };
    value(identifier, 4);
    BYTES pw = password;
    pw.resize(50, 0);
    out.insert(out.end(), pw.begin(), pw.end());
    out.insert(out.end(), f.creator, f.creator + 200);
    value(f.shape, 4);
    for (int s = 0; s < 11; ++s) value(f.general_position[s], 2);
    out.insert(out.end(), f.display_flag, f.display_flag + 11);
    for (int s = 0; s < 11; ++s) value(f.extra_position[s], 2);
    // The points run by slot, phase, row and depth, with x before y in two bytes each: 11 * 2 * 3
    // * 4 = 264 points of four bytes, 1,056 in all, which fill offsets 313 to 1368.
    for (int s = 0; s < 11; ++s)
        for (int p = 0; p < 2; ++p)
            for (int r = 0; r < 3; ++r)
                for (int d = 0; d < 4; ++d) {
                    const std::int32_t point = f.actual_position[s][p][r][d];
                    value(static_cast<std::uint16_t>(point_x(point)), 2);
                    value(static_cast<std::uint16_t>(point_y(point)), 2);
                }
    value(f.team_instructions, 4);
    // The two instruction words go out as one eight-byte value with word 0 in the low half. In a
    // little-endian file word 0 therefore comes first, while the big-endian reversal puts word 1
    // first, so a reader must swap all eight bytes together and not each word alone.
    for (int s = 0; s < 11; ++s) value((std::uint64_t{f.player_instructions[s][1]} << 32) | f.player_instructions[s][0], 8);
    out.insert(out.end(), f.marking, f.marking + 11);
    // The marker reads the same in both directions (F2 FF FF F2 or F1 FF FF F1), so it can be
    // recognised before the byte order is known. This is why it is written with put and a
    // different number for each order, not with the reversing helper.
    put(out, big_endian ? 0xF1FFFFF1u : 0xF2FFFFF2u, 4);
    return out;
}

// Needs at least four bytes. The top byte is cast before its shift because a plain byte is
// promoted to int, where a shift by 24 could reach the sign bit.
std::uint32_t identifier_of(const BYTES& bytes)
{
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Changes a field in most parts of the file, so that a part which is skipped or read at a wrong
// offset shows up as a difference and is not hidden by default values. The moved point is slot 9,
// phase 1, row 2, depth 3, which later tests look up as actual_position[9][1][2][3].
FORMATION edited_formation()
{
    FORMATION f;
    std::strcpy(f.creator, "Coach Brannigan");
    f.set_position(5, 0x0220, 0);
    f.set_actual_position(9, 1, make_ball_zone(2, 3), make_pitch_point(20, 33));
    f.set_team_instruction(0x1000);
    f.set_player_instruction(4, 0x800000, 0);
    f.set_marking_type(3, 0x4);
    return f;
}

// GoogleTest builds a new fixture object for every test, so the report count starts afresh each
// time. Tests that count errors over several loads must either clear the recorder or add the
// counts up.
class FORMATION_FILES : public ::testing::Test {
protected:
    RECORDING_REPORTS reports;
    TEMP_FOLDER folder;
};

TEST_F(FORMATION_FILES, a_saved_formation_has_the_typed_bytes_and_reads_back_the_same)
{
    FORMATION f = edited_formation();
    f.password[0] = 'a';
    f.password[1] = 'b';
    const std::string path = folder.file("Cup Final.tct");
    ASSERT_EQ(f.save_to_disk(path.c_str(), 0, 0), 1);
    const BYTES written = read_bytes(path);
    ASSERT_EQ(written.size(), 1476u);
    // The password bytes are the complements of the text: 'a' is 0x61 and becomes 0x9E, 'b' is
    // 0x62 and becomes 0x9D. The zeros behind them are not complemented.
    EXPECT_EQ(written, typed_file(f, 10021982, {0x9E, 0x9D}));
    // Saving also updates the formation in memory: the name is taken from the file name without
    // folder or extension, and the lock flag follows from the password being set.
    EXPECT_STREQ(f.name, "Cup Final");
    EXPECT_EQ(+f.locked_flag, 1);
    EXPECT_EQ(+f.file_flag, 1);
    EXPECT_EQ(std::string(f.password), "ab");  // unscrambled again after writing

    FORMATION back;
    ASSERT_EQ(back.load_from_disk(path.c_str(), 0, 0), 1);
    EXPECT_STREQ(back.name, "Cup Final");
    EXPECT_EQ(std::string(back.password), "ab");
    EXPECT_EQ(std::memcmp(back.actual_position, f.actual_position, sizeof f.actual_position), 0);
    EXPECT_EQ(std::memcmp(back.player_instructions, f.player_instructions, sizeof f.player_instructions), 0);
    EXPECT_EQ(std::memcmp(back.marking, f.marking, 11), 0);
    EXPECT_EQ(std::memcmp(back.general_position, f.general_position, 22), 0);
    EXPECT_EQ(+back.team_instructions, +f.team_instructions);
    EXPECT_EQ(+back.shape, +f.shape);
    EXPECT_EQ(+back.saved_flag, 1);
    const std::string again = folder.file("again.tct");
    ASSERT_EQ(back.save_to_disk(again.c_str(), 0, 0), 1);
    // The bytes can match although the path differs, because the name is not part of the file; it
    // comes from the path on each save or load.
    EXPECT_EQ(read_bytes(again), written);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(FORMATION_FILES, passwords_are_complemented_up_to_the_terminator_and_0xff_is_kept)
{
    FORMATION f;
    // The 'q' behind the terminator shows where the complementing stops. The array is copied with
    // memcpy because a string copy would end at the zero and lose it.
    const char password[] = {'\x01', '\xFF', 'z', '\0', 'q'};
    std::memcpy(f.password, password, sizeof password);
    const std::string path = folder.file("locked.pct");
    ASSERT_EQ(f.save_to_disk(path.c_str(), 0, 1), 1);
    const BYTES bytes = read_bytes(path);
    EXPECT_EQ(bytes[4], 0xFE);
    // The complement of 0xFF would be 0, which would end the password early when it is read back.
    // Keeping it is unambiguous, since no other password byte yields 0xFF: only 0 would, and that
    // is the terminator.
    EXPECT_EQ(bytes[5], 0xFF);
    EXPECT_EQ(bytes[6], 255 - 'z');
    EXPECT_EQ(bytes[7], 0);
    EXPECT_EQ(bytes[8], 'q');
    char read_password[50];
    char creator[200];
    ASSERT_EQ(read_formation_file_header(path.c_str(), read_password, creator, 1), 1);
    EXPECT_EQ(std::memcmp(read_password, f.password, 50), 0);
}

TEST_F(FORMATION_FILES, the_two_kinds_are_not_read_as_each_other)
{
    FORMATION f;
    const std::string tct = folder.file("a.tct");
    const std::string pct = folder.file("a.pct");
    ASSERT_EQ(f.save_to_disk(tct.c_str(), 0, 0), 1);
    ASSERT_EQ(f.save_to_disk(pct.c_str(), 0, 1), 1);
    EXPECT_EQ(identifier_of(read_bytes(pct)), 133478771u);
    FORMATION target;
    const FORMATION before = target;
    EXPECT_EQ(target.load_from_disk(tct.c_str(), 0, 1), 0);
    EXPECT_EQ(target.load_from_disk(pct.c_str(), 0, 0), 0);
    // The second argument silences the refusal, so of the three failed loads only the first two
    // are counted below.
    EXPECT_EQ(target.load_from_disk(pct.c_str(), 1, 0), 0);  // quiet: no report
    EXPECT_EQ(reports.error_count(), 2u);
    // Comparing the whole object also covers fields that a load sets besides the file's parts,
    // such as the name and the flags.
    EXPECT_EQ(std::memcmp(&before, &target, sizeof target), 0);
    EXPECT_EQ(target.load_from_disk(pct.c_str(), 0, 1), 1);
}

TEST_F(FORMATION_FILES, a_version_10021979_file_has_no_display_flags_and_one_word_instructions)
{
    const FORMATION f = edited_formation();
    BYTES old;
    put(old, 10021979, 4);
    // The 250 zeros stand for an empty password (50) and an empty creator (200). The extra
    // positions then follow the general ones directly, which moves everything after them 11 bytes
    // forward compared with the current layout.
    old.resize(old.size() + 250, 0);
    put(old, f.shape, 4);
    for (int s = 0; s < 11; ++s) put(old, f.general_position[s], 2);
    for (int s = 0; s < 11; ++s) put(old, f.extra_position[s], 2);
    for (int s = 0; s < 11; ++s)
        for (int p = 0; p < 2; ++p)
            for (int r = 0; r < 3; ++r)
                for (int d = 0; d < 4; ++d) {
                    put(old, static_cast<std::uint16_t>(point_x(f.actual_position[s][p][r][d])), 2);
                    put(old, static_cast<std::uint16_t>(point_y(f.actual_position[s][p][r][d])), 2);
                }
    put(old, 0x0A91, 4);  // neither men-behind-ball option nor a mentality
    for (int s = 0; s < 11; ++s) put(old, 0x15552221, 4);
    old.insert(old.end(), f.marking, f.marking + 11);
    put(old, 0xF2FFFFF2u, 4);
    const std::string path = folder.file("old.tct");
    write_bytes(path, old);
    FORMATION back;
    ASSERT_EQ(back.load_from_disk(path.c_str(), 0, 0), 1);
    for (int s = 0; s < 11; ++s) {
        EXPECT_EQ(+back.display_flag[s], 0) << s;
        // An old file has only the first instruction word for each slot, so the loader has to
        // supply the second one; 0x0A is the value it fills in.
        EXPECT_EQ(+back.player_instructions[s][1], 0x0000000Au) << s;
    }
    // The loader adds a default for each of the two missing option groups and leaves the stored
    // bits alone: 0x0A91 becomes 0x22A91.
    EXPECT_EQ(+back.team_instructions, 0x0A91u | 0x2000u | 0x20000u);
    EXPECT_EQ(+back.general_position[5], 0x0220);
}

TEST_F(FORMATION_FILES, a_file_of_the_other_byte_order_is_read_by_its_end_marker)
{
    const FORMATION f = edited_formation();
    const std::string path = folder.file("swapped.tct");
    write_bytes(path, typed_file(f, 10021982, {}, true));
    FORMATION back;
    ASSERT_EQ(back.load_from_disk(path.c_str(), 0, 0), 1);
    EXPECT_EQ(std::memcmp(back.actual_position, f.actual_position, sizeof f.actual_position), 0);
    EXPECT_EQ(std::memcmp(back.player_instructions, f.player_instructions, sizeof f.player_instructions), 0);
    EXPECT_EQ(+back.team_instructions, +f.team_instructions);
    EXPECT_EQ(+back.locked_flag, 0);
}

TEST_F(FORMATION_FILES, a_file_ending_after_the_points_keeps_the_last_three_parts)
{
    FORMATION f = edited_formation();
    BYTES bytes = typed_file(f, 10021982, {});
    // Offset 1369 is the first byte after the points, so team instructions, player instructions,
    // markings and the end marker are all cut off. The load still succeeds, with one report for
    // each of the three parts.
    bytes.resize(1369);
    const std::string path = folder.file("short.tct");
    write_bytes(path, bytes);
    FORMATION back;
    // These values are set before the load, and differ from those in the full file, to show that a
    // missing part keeps what the target already had instead of being reset.
    back.set_team_instruction(0x8);
    back.set_marking_type(0, 0x1);
    ASSERT_EQ(back.load_from_disk(path.c_str(), 0, 0), 1);
    EXPECT_EQ(reports.error_count(), 3u);
    EXPECT_EQ(back.team_instructions & 0xF, 0x8u);
    EXPECT_EQ(+back.marking[0], 0x11);
    EXPECT_EQ(+back.actual_position[9][1][2][3], make_pitch_point(20, 33));
}

TEST_F(FORMATION_FILES, damaged_files_are_refused_with_nothing_changed)
{
    const FORMATION f = edited_formation();
    const BYTES good = typed_file(f, 10021982, {});
    struct DAMAGE {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
    };
    // Each offset hits one field of the layout. For example 313 and 315 are the low bytes of the
    // first point's x and y, whose limits are 26 and 35; 259 is the high byte of slot 0's general
    // position; 294 is the high byte of slot 1's extra position (291 + 2 + 1). The value 0x58 at
    // offset 0 turns identifier 10021982 into 10021976, older than the 10021979 accepted above.
    const DAMAGE cases[] = {
        {"a point beyond the touchline", 313, 27},
        {"a point behind the goal line", 315, 36},
        {"a general position of two sides", 259, 0x0C},
        {"an extra position without a side", 294, 0x00},
        {"a display flag of 2", 280, 2},
        {"two passing options", 1369, 0x03},
        {"no player passing option", 1373, 0x00},
        {"a high instruction of both options", 1377, 0x0B},
        {"a marking of two types", 1461, 0x13},
        {"an early version", 0, 0x58},
    };
    for (const DAMAGE& damage : cases) {
        // Every round starts from the good bytes, so a file has exactly one fault, and clearing
        // the recorder lets the count of one belong to this file alone.
        BYTES bytes = good;
        bytes[damage.offset] = damage.value;
        const std::string path = folder.file("damaged.tct");
        write_bytes(path, bytes);
        FORMATION target;
        const FORMATION before = target;
        reports.clear();
        EXPECT_EQ(target.load_from_disk(path.c_str(), 0, 0), 0) << damage.what;
        EXPECT_EQ(reports.error_count(), 1u) << damage.what;
        EXPECT_EQ(std::memcmp(&before, &target, sizeof target), 0) << damage.what;
    }
    BYTES unterminated = good;
    // Offsets 54 to 253 are the whole creator field, so no terminating zero is left in it.
    std::fill(unterminated.begin() + 54, unterminated.begin() + 254, 'x');
    write_bytes(folder.file("creator.tct"), unterminated);
    FORMATION target;
    EXPECT_EQ(target.load_from_disk(folder.file("creator.tct").c_str(), 0, 0), 0);
    // The cuts leave no identifier at all, part of one, and a file that ends inside the creator
    // text. Unlike a cut after the points, these are refused outright.
    for (std::size_t length : {0u, 3u, 100u}) {
        write_bytes(folder.file("cut.tct"), BYTES(good.begin(), good.begin() + static_cast<long>(length)));
        EXPECT_EQ(target.load_from_disk(folder.file("cut.tct").c_str(), 0, 0), 0) << length;
    }
    EXPECT_EQ(target.load_from_disk(folder.file("missing.tct").c_str(), 0, 0), 0);
    EXPECT_EQ(target.load_from_disk(nullptr, 0, 0), 0);
}

TEST_F(FORMATION_FILES, a_long_file_name_is_cut_to_the_name_field)
{
    FORMATION f;
    const std::string long_name(80, 'n');
    ASSERT_EQ(f.save_to_disk(folder.file(long_name + ".tct").c_str(), 0, 0), 1);
    // The path keeps all 80 characters; only the name field is shortened, and it still ends in a
    // zero after its 50 characters.
    EXPECT_EQ(std::string(f.name), long_name.substr(0, 50));
}

// Answers with the same password for every manager. The buffer is cleared first because the six
// copied bytes bring no terminator of their own.
struct PASSWORD_HOLDER : HUMAN_TACTICS_SERVICES {
    void get_password(const STAFF*, char password[50]) const override
    {
        std::memset(password, 0, 50);
        std::memcpy(password, "\x93\x01hash", 6);
    }
};

TEST_F(FORMATION_FILES, the_file_selector_sees_each_file_lock)
{
    PASSWORD_HOLDER holder;
    // The holder is declared before the scoped installation, so it is destroyed after it and the
    // slot never points to a dead object.
    SCOPED_SERVICE<HUMAN_TACTICS_SERVICES> installed(&holder);
    FORMATION f;
    ASSERT_EQ(f.save_to_disk(folder.file("free.tct").c_str(), 0, 0), 1);
    std::memcpy(f.password, "\x93\x01hash", 6);
    ASSERT_EQ(f.save_to_disk(folder.file("mine.tct").c_str(), 0, 0), 1);
    ASSERT_EQ(f.save_to_disk(folder.file("mine.pct").c_str(), 0, 1), 1);
    // This works on the plain text because each save restores the password after writing. One
    // changed letter is enough to make the lock somebody else's.
    f.password[2] = 'H';
    ASSERT_EQ(f.save_to_disk(folder.file("theirs.tct").c_str(), 0, 0), 1);
    write_bytes(folder.file("junk.tct"), {1, 2});
    // The results read as sums of flags: 1 for a readable file of the right kind, 2 for one that
    // is not, 4 added for a foreign password and 8 for one that matches the installed service. A
    // file with the holder's own lock is thus 1 + 8 = 9.
    EXPECT_EQ(get_formation_file_state(folder.file("free.tct").c_str()), 1);
    EXPECT_EQ(get_formation_file_state(folder.file("mine.tct").c_str()), 9);
    EXPECT_EQ(get_formation_file_state(folder.file("theirs.tct").c_str()), 5);
    EXPECT_EQ(get_formation_file_state(folder.file("junk.tct").c_str()), 2);
    EXPECT_EQ(get_preset_file_state(folder.file("mine.pct").c_str()), 9);
    EXPECT_EQ(get_preset_file_state(folder.file("mine.tct").c_str()), 2);

    // The header reader takes any identifier from the oldest up, also a newer one.
    BYTES newer = read_bytes(folder.file("mine.tct"));
    newer[0] = 0x60;  // 10021984
    write_bytes(folder.file("newer.tct"), newer);
    char password[50];
    char creator[200];
    EXPECT_EQ(read_formation_file_header(folder.file("newer.tct").c_str(), password, creator, 0), 1);
    EXPECT_EQ(read_formation_file_header(nullptr, password, creator, 0), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

}  // namespace
