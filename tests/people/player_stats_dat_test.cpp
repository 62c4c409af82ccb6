/*
 * Checks how the player statistics are read from and written to a save member, using byte images
 * built by hand. golden() builds one valid image in the current or the older record layout; the
 * tests load it, query it, write it back and compare bytes. The older layout also needs a history
 * file, whose list offsets go into the image before conversion. The statistics object is shared by
 * the whole process, so the fixture sets it up before each test and empties it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "base/file_llist.h"
#include "base/os.h"
#include "code/people/player_stats.h"
#include "tests/people/people_world.h"
#include "tests/support/recording_reports.h"
#include "tests/support/archive_io.h"

using namespace test_support;

namespace {

using BYTES = std::vector<std::uint8_t>;

void add(BYTES& out, std::initializer_list<int> bytes)
{
    for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
}
void add32(BYTES& out, std::int32_t v)
{
    // Lowest byte first. The shift works on the unsigned value, so -1 gives four bytes of 0xFF.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

// One season record (3 league appearances, a goal, ratings 20, 100 passes, 270 minutes) of player 0, his
// entry with form 7, 9, 8, two empty entries, the averages at 6.8, and a learned language in an array with
// one slack slot. `old` writes the 16-byte records of the saves before 253973; the history offsets are given.
BYTES golden(bool old, std::int32_t first = -1, std::int32_t last = -1)
{
    BYTES out;
    // The capacity of the record array, then the count in use; a count above the capacity is
    // refused.
    add32(out, 100);
    add32(out, 1);
    add(out, {3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0});
    // The current layout adds 16 bytes: passes in the first, minutes as 0x010E = 270.
    if (!old) add(out, {100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0E, 0x01, 0, 0});
    add32(out, 3);
    for (int p = 0; p < 3; ++p) {
        // Index 1 is scope 2, the league, and points at record 0; -1 means no record.
        for (int scope = 0; scope < 6; ++scope) add32(out, p == 0 && scope == 1 ? 0 : -1);
        add32(out, p == 0 ? first : -1);
        add32(out, p == 0 ? last : -1);
        // Form ratings are packed two to a byte, low half first: 0x97, 0x08 read as 7, 9, 8.
        if (p == 0) add(out, {3, 0, 1, 0, 0x97, 0x08, 0});
        else add(out, {0, 0, 0, 0, 0, 0, 0});
    }
    for (int i = 0; i < 2; ++i) {
        add(out, {0, 0, 0, 0, 0, 0x40, 0x85, 0x40});  // 680.0
        add(out, {0, 0, 0, 0, 0, 0, 0x59, 0x40});      // 100.0
    }
    add32(out, 0);
    add32(out, 2);
    add32(out, 1);
    add(out, {0, 0, 0, 0, 5, 4});
    add(out, {0, 0, 0, 0, 0, 0});
    return out;
}

}  // namespace

class PLAYER_STATS_DAT : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The world comes first: a member is accepted only if its entry count, 3 here, matches the
        // players.
        make_people_world();
        stats.new_game();
    }
    void TearDown() override
    {
        stats.reset();
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    PLAYER_STATS& stats = get_player_stats();
};

TEST_F(PLAYER_STATS_DAT, the_member_round_trips_byte_for_byte)
{
    ASSERT_TRUE(stats.read_player_stats_dat(golden(false), 254023));
    EXPECT_EQ(stats.write_player_stats_dat(), golden(false));
    EXPECT_EQ(stats.get_stat(&player(0), 2, 1, 6.5f), 3);
    EXPECT_EQ(stats.get_stat(&player(0), 2, 22, 6.5f), 270);
    // Each of the two form slots still empty counts as 27 quarters, or 6.75: (96 + 54) / 4 = 37.
    EXPECT_EQ(stats.get_form(&player(0)), (4 * (7 + 9 + 8) + 2 * 27) / 4);
    EXPECT_EQ(stats.get_learned_level(0, 5), 4);
}

TEST_F(PLAYER_STATS_DAT, an_old_save_converts_its_records_and_its_history_once)
{
    // The old history file: 27-byte records (year, club, 16 bytes of statistics, fee, scope and kind).
    const std::string path = get_data_path("ZEV_TEMP", player_stats_history_file);
    std::filesystem::remove(path);
    std::int32_t first = -1, last = -1;
    {
        FILE_LLIST old_file(path.c_str(), 27);
        std::uint8_t record[27] = {};
        const std::int16_t year = 1999;
        const std::int32_t club = 1, fee = 250000;
        // Copied bytewise because the fields are packed: the club starts at offset 2, the fee at
        // 22.
        std::memcpy(record, &year, 2);
        std::memcpy(record + 2, &club, 4);
        record[6] = 30;  // appearances
        record[8] = 12;  // goals
        std::memcpy(record + 22, &fee, 4);
        // The scope sits above the three low bits, which hold the kind: first scope 6, then scope
        // 2.
        record[26] = 6 << 3;
        ASSERT_EQ(old_file.add_node(&first, &last, record), 1);
        record[26] = 2 << 3;
        ASSERT_EQ(old_file.add_node(&first, &last, record), 1);
    }
    ASSERT_TRUE(stats.read_player_stats_dat(golden(true, first, last), -253972));
    ASSERT_TRUE(stats.convert_old_history());
    EXPECT_FALSE(std::filesystem::exists(get_data_path("ZEV_TEMP", player_stats_new_history_file)));
    EXPECT_EQ(stats.get_stat(&player(0), 2, 22, 6.5f), 0);  // the old records knew no minutes

    const std::vector<PLAYER_HISTORY_RECORD> table = stats.get_history_table(&person(0));
    // The clubless current season and the gap season before it are empty and go: the 1999 spell is left.
    ASSERT_EQ(table.size(), 6u);
    const PLAYER_HISTORY_RECORD senior = table[5];
    EXPECT_EQ(+senior.year, 1999);
    EXPECT_EQ(+senior.club, 1);
    EXPECT_EQ(+PLAYER_SEASON_STATS(senior.stats).appearances, 30);
    // Both old records hold 12 goals, yet the total is 12 and not 24: only the senior record is
    // counted.
    EXPECT_EQ(stats.count_history_goals(&person(0)), 12);

    // The next save writes the new formats only.
    const BYTES saved = stats.write_player_stats_dat();
    ASSERT_TRUE(stats.read_player_stats_dat(saved, 254023));
    EXPECT_EQ(stats.write_player_stats_dat(), saved);
}

TEST_F(PLAYER_STATS_DAT, a_damaged_member_is_refused_and_the_statistics_stay)
{
    const BYTES good = golden(false);
    ASSERT_TRUE(stats.read_player_stats_dat(good, 254023));
    // Offsets into golden(false): two sizes, one 32-byte record and the entry count put the
    // entries at 44; three entries of 39 bytes, the averages and three more words put the
    // languages at 205.
    const std::size_t entries = 8 + 32 + 4;
    const std::size_t languages = entries + 3 * 39 + 32 + 4 + 8;
    struct CASE {
        const char* what;
        std::size_t at;
        int value;
        std::size_t cut;
    };
    const CASE cases[] = {
        {"count above the capacity", 0, 0, 0},
        {"negative count", 7, 0x80, 0},
        {"entry count unlike the players", entries - 4, 4, 0},
        {"scope index past the records", entries + 4, 1, 0},
        {"language level 11", languages + 5, 11, 0},
        {"language 0", languages + 4, 0, 0},
        {"short member", 0, 0, 100},
        {"freed above the count", languages - 12, 2, 0},
    };
    RECORDING_REPORTS reports;
    for (const CASE& c : cases) {
        BYTES bad = good;
        // A cut shortens the image and ignores at and value; 100 bytes end inside the second
        // player's entry.
        if (c.cut) bad.resize(c.cut);
        else bad[c.at] = static_cast<std::uint8_t>(c.value);
        reports.clear();
        EXPECT_FALSE(stats.read_player_stats_dat(bad, 254023)) << c.what;
        EXPECT_EQ(reports.error_count(), 1u) << c.what;
        // The good state must survive each refusal, which also keeps the cases independent of one
        // another.
        EXPECT_EQ(stats.write_player_stats_dat(), good) << c.what;
    }
}
