// training.dat: its layout, a byte-identical round trip and damaged members.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/date.h"
#include "base/zip_file.h"
#include "code/tactics/training_manager.h"
#include "tests/tactics/tactics_world.h"
#include "tests/support/archive_io.h"

namespace {

using BYTES = std::vector<std::uint8_t>;

// Collects the member in blocks of up to 4096 bytes until zread returns 0. A member that can't be
// opened gives an empty vector, which the caller's size check then catches.
BYTES read_member(const std::string& archive)
{
    ZIP_FILE* file = zopen(archive.c_str(), "training.dat", zip_mode_read, zip_kind_saved_game, zip_format_coded);
    BYTES bytes;
    if (!file) return bytes;
    std::uint8_t buffer[4096];
    for (std::size_t n; (n = zread(buffer, 1, sizeof buffer, file)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    zclose(&file);
    return bytes;
}
// ASSERT_NE needs a void function and leaves only this helper when it fails; the calling test goes
// on with its next statement.
void write_member(const std::string& archive, const BYTES& bytes)
{
    ZIP_FILE* file = zopen(archive.c_str(), "training.dat", zip_mode_write, zip_kind_saved_game, zip_format_coded);
    ASSERT_NE(file, nullptr);
    zwrite(bytes.data(), 1, bytes.size(), file);
    zclose(&file);
}

class TRAINING_FILE : public tactics_test::TACTICS_WORLD {
protected:
    test_support::TEMP_FOLDER saves;
};

// Twenty player records of 6 bytes come first, so the week is at byte 120.
constexpr std::size_t week_at = 20 * 6;
// The week takes two bytes, which puts the schedules at byte 122.
constexpr std::size_t schedules_at = week_at + 2;
// 167 schedules are the 7 shared ones plus 10 places for each of 16 human managers. At 155 bytes
// each they take 25885 bytes, so the entry count is at byte 26007.
constexpr std::size_t count_at = schedules_at + 167 * 155;

TEST_F(TRAINING_FILE, live_entries_are_saved_and_read_back_byte_for_byte)
{
    TRAINING_MANAGER manager;
    DATE day;
    // Day 14 is a multiple of seven, so the week becomes 1 and the saved week field differs from a
    // new game's 0.
    day.day = 14;
    manager.daily_update(day);
    manager.schedule(1).set_new_position(0x40);
    for (std::int32_t id : {11, 12, 13}) manager.set_player_schedule(&database_tables().staff.records[static_cast<std::size_t>(id)], 1);
    ASSERT_EQ(manager.position_entry_count(), 3);
    // There is room for ten entries but only three are live. The file holds just the live ones, so
    // the loaded manager below has a capacity of 3.
    EXPECT_EQ(manager.position_entry_capacity(), 10);
    const std::string archive = saves.file("game.sav");
    ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return manager.save_to_disk(a); }), 1);
    const BYTES bytes = read_member(archive);
    // After the schedules come a 4-byte count, three 8-byte entries and 96 coach records (16
    // managers with 6 each) of 9 bytes: 26007 + 4 + 24 + 864 = 26899 bytes.
    ASSERT_EQ(bytes.size(), count_at + 4 + 3 * 8 + 96 * 9);
    EXPECT_EQ(bytes[6 * 11], 1);  // player 11's place
    EXPECT_EQ(bytes[week_at], 1);
    EXPECT_EQ(bytes[schedules_at + 155 + 21], 1);  // schedule 1's type
    EXPECT_EQ(bytes[count_at], 3);
    EXPECT_EQ(bytes[count_at + 4], 11);  // the first entry's person
    EXPECT_EQ(bytes[count_at + 4 + 4], 0x40);
    const std::int32_t empty = -1;
    // The coach records start right after the three entries. No coaches were assigned, so the
    // first record's person is -1.
    EXPECT_EQ(std::memcmp(bytes.data() + count_at + 4 + 24, &empty, 4), 0);

    TRAINING_MANAGER loaded(ZIP_ARCHIVE::open_for_reading(archive.c_str()).get());
    EXPECT_EQ(loaded.position_entry_count(), 3);
    EXPECT_EQ(loaded.position_entry_capacity(), 3);
    EXPECT_EQ(loaded.week(), 1);
    const std::string again = saves.file("again.sav");
    ASSERT_EQ(save_into_archive(again, [&](ZIP_ARCHIVE& a) { return loaded.save_to_disk(a); }), 1);
    // Saving the loaded manager must give the same bytes again, although its entry capacity
    // differs from the first manager's.
    EXPECT_EQ(read_member(again), bytes);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(TRAINING_FILE, a_damaged_member_gives_a_new_games_training)
{
    TRAINING_MANAGER manager;
    manager.schedule(1).set_new_position(0x40);
    manager.set_player_schedule(&database_tables().staff.records[11], 1);
    const std::string archive = saves.file("game.sav");
    ASSERT_EQ(save_into_archive(archive, [&](ZIP_ARCHIVE& a) { return manager.save_to_disk(a); }), 1);
    const BYTES good = read_member(archive);
    // One byte at offset is overwritten with value. A cut other than 0 then shortens the member to
    // that many bytes.
    struct DAMAGE {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
        std::size_t cut;
    };
    // The undamaged member holds one entry, for player 11 with target 0x40. Byte count_at + 3 is
    // the top byte of the little-endian count, so 0x80 makes it negative. Person 25 has no player
    // record. Target 0x41 sets a second bit. The coach records begin at count_at + 12, and their
    // first rating follows the 4-byte person id.
    const DAMAGE cases[] = {
        {"a place byte of 10", 6 * 3, 10, 0},
        {"an intensity of 30", schedules_at + 155 + 4, 30, 0},
        {"a schedule type of 9", schedules_at + 21, 9, 0},
        {"a negative entry count", count_at + 3, 0x80, 0},
        {"an entry for a non-player", count_at + 4, 25, 0},
        {"an entry target of two bits", count_at + 8, 0x41, 0},
        {"a coach rating of 21", count_at + 4 + 8 + 4, 21, 0},
        {"a member ending inside the schedules", 0, 1, schedules_at + 1000},
    };
    for (const DAMAGE& damage : cases) {
        BYTES bytes = good;
        bytes[damage.offset] = damage.value;
        if (damage.cut) bytes.resize(damage.cut);
        const std::string damaged = saves.file(std::string(damage.what) + ".sav");
        write_member(damaged, bytes);
        // Cleared for each case, so the check below demands exactly one report per damaged file.
        reports.clear();
        TRAINING_MANAGER loaded(ZIP_ARCHIVE::open_for_reading(damaged.c_str()).get());
        EXPECT_EQ(reports.error_count(), 1u) << damage.what;
        // The undamaged file has one entry and a target on schedule 1. Zero for both shows that
        // nothing read before the damage was kept, which matters most for the coach rating, the
        // last part of the file.
        EXPECT_EQ(loaded.position_entry_count(), 0) << damage.what;
        EXPECT_EQ(+loaded.schedule(1).new_position, 0) << damage.what;
    }
}

}  // namespace
