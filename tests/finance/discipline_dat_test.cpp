/*
 * Checks the byte layout of the discipline data by reading and writing it. The layout is person
 * records, one block per existing body, then bans, world bans and set-aside slots, each of these
 * three behind a 16-bit count. The golden bytes are the reference: reading them and writing back
 * must give the same bytes, and damaged copies must be refused without disturbing what was loaded.
 * The fixture builds a small world first, because reading checks the data against its persons and
 * bodies.
 */
#include <gtest/gtest.h>

#include <vector>

#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/finance/discipline.h"
#include "code/services/ruling_bodies.h"
#include "tests/people/people_world.h"
#include "tests/support/recording_reports.h"
#include "tests/support/archive_io.h"

using namespace test_support;

namespace {

using BYTES = std::vector<std::uint8_t>;

// Takes ints so that values such as 0xFF can be listed without a cast each.
void add(BYTES& out, std::initializer_list<int> bytes)
{
    for (int b : bytes) out.push_back(static_cast<std::uint8_t>(b));
}

// Three persons, person 1 known to body 9 (record 2); the International body's block holds one record;
// one 3-match ban of which one is served, a world-ban entry and a set-aside slot. In a world without
// playable nations the bodies 0, 1, 2 and 41 exist.
BYTES golden(bool with_asia)
{
    BYTES out;
    // A person takes 5 + 23 + 1 = 29 bytes. The first five are a slot: a body byte and a 32-bit
    // little-endian record number, with 0xFF throughout when the slot is free.
    for (int p = 0; p < 3; ++p) {
        if (p == 1) add(out, {0x09, 0x02, 0, 0, 0});
        else add(out, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
        for (int i = 0; i < 23; ++i) out.push_back(0xFF);
        out.push_back(0);
    }
    // A 32-bit record count, one 14-byte record and a 16-bit item count, 20 bytes together. An
    // empty body needs only the two counts, 6 bytes.
    add(out, {1, 0, 0, 0, /*record*/ 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, /*items*/ 0, 0});  // body 0
    add(out, {0, 0, 0, 0, 0, 0});                                                                    // body 1
    add(out, {0, 0, 0, 0, 0, 0});                                                                    // body 2
    if (with_asia) add(out, {0, 0, 0, 0, 0, 0});                                                     // body 41
    // After the count the ban takes 20 bytes. The bytes 0xD2, 0x07 are 2002 in little-endian
    // order.
    add(out, {1, 0, /*ban*/ 3, 1, 0xFF, 0xFF, 100, 0, 0xD2, 0x07, 0, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 1, 5, 0, 1});
    add(out, {1, 0, /*world*/ 1, 0, 0, 0, 5, 0, 0, 0});
    add(out, {1, 0, /*set aside*/ 2, 0, 0, 0, 0, 24, 3, 0, 0, 0});
    return out;
}

}  // namespace

class DISCIPLINE_DAT : public ::testing::Test {
protected:
    void SetUp() override
    {
        make_people_world(DATE::DATE_from_day_of_year(100, 2002));
        discipline.new_game();
    }
    // These objects outlive the fixture, so bans and persons left in them would reach the next
    // test.
    void TearDown() override
    {
        discipline.reset();
        get_injury().reset();
        database_tables().reset();
        reset_game_state();
    }
    DISCIPLINE& discipline = get_discipline();
};

TEST_F(DISCIPLINE_DAT, a_new_game_writes_empty_bodies)
{
    EXPECT_TRUE(discipline.body_exists(0) && discipline.body_exists(1) && discipline.body_exists(2) && discipline.body_exists(41));
    EXPECT_FALSE(discipline.body_exists(9) || discipline.body_exists(35) || discipline.body_exists(42));
    BYTES expected(3 * 29, 0xFF);
    for (int p = 0; p < 3; ++p) expected[static_cast<std::size_t>(p * 29 + 28)] = 0;
    // Four empty bodies of 6 bytes and three list counts of 2 bytes: 30 zero bytes after the 87 of
    // the persons.
    expected.insert(expected.end(), 4 * 6 + 3 * 2, 0);
    EXPECT_EQ(discipline.write_discipline_dat(), expected);
}

TEST_F(DISCIPLINE_DAT, the_member_round_trips_byte_for_byte)
{
    ASSERT_TRUE(discipline.read_discipline_dat(golden(true), discipline_korea_version));
    EXPECT_EQ(discipline.write_discipline_dat(), golden(true));
    EXPECT_EQ(discipline.get_slot_value(1, 0, 9), 2);
    EXPECT_EQ(+discipline.get_ban(0)->matches, 3);
    EXPECT_EQ(discipline.ban_capacity(), 1);
    ASSERT_EQ(discipline.world_bans().size(), 1u);
    EXPECT_EQ(+discipline.suspended()[0].value.record, 3);
}

TEST_F(DISCIPLINE_DAT, an_old_save_has_no_asian_block)
{
    ASSERT_TRUE(discipline.read_discipline_dat(golden(false), -(discipline_asia_version - 1)));
    EXPECT_TRUE(discipline.body_exists(41));
    // The result is 6 bytes longer than the input, because body 41 now exists and is written as an
    // empty block.
    EXPECT_EQ(discipline.write_discipline_dat(), golden(true));
    // The same bytes read as a newer save miss a block.
    RECORDING_REPORTS reports;
    // The block of body 41 is now expected where the bans begin, so the bytes 1, 0, 3, 1 are taken
    // as a record count of 16,973,825, far more than the data holds.
    EXPECT_FALSE(discipline.read_discipline_dat(golden(false), discipline_asia_version));
}

TEST_F(DISCIPLINE_DAT, a_damaged_member_is_refused_and_the_bans_stay)
{
    const BYTES good = golden(true);
    ASSERT_TRUE(discipline.read_discipline_dat(good, discipline_korea_version));
    // The offsets work out as persons end 87, ban count 125, first ban 127, first world ban 149
    // and first set-aside slot 159, in 169 bytes. They must be kept in step with golden.
    const std::size_t persons = 3 * 29;
    const std::size_t blocks = persons + 20 + 18;
    const std::size_t bans = blocks + 2;
    const std::size_t world = bans + 20 + 2;
    const std::size_t aside = world + 8 + 2;
    struct CASE {
        const char* what;
        std::size_t at;
        int value;
        std::size_t cut;
    };
    // A case changes one byte, or shortens the data when cut is not 0. Setting the top byte of a
    // count to 0x80 makes it negative. A record count of 0x40 asks for 64 records of 14 bytes,
    // more than the file has. Person 3 does not exist, as the world has persons 0 to 2.
    const CASE cases[] = {
        {"short person records", 0, 0, 50},
        {"negative record count", persons + 3, 0x80, 0},
        {"record count past the end", persons, 0x40, 0},
        {"person's body 43", 29, 43, 0},
        {"ban body 60", bans + 12, 60, 0},
        {"negative ban count", blocks + 1, 0x80, 0},
        {"world ban person 3", world, 3, 0},
        {"set-aside slot 3", aside + 4, 3, 0},
        {"set-aside person 9", aside, 9, 0},
        {"cut inside the bans", 0, 0, bans + 5},
        {"negative history offset", 20, 0xFE, 0},
    };
    RECORDING_REPORTS reports;
    for (const CASE& c : cases) {
        BYTES bad = good;
        if (c.cut) bad.resize(c.cut);
        else bad[c.at] = static_cast<std::uint8_t>(c.value);
        // This case needs a second byte: bytes 20 to 23 become FE FF FF 80, a negative number
        // other than the all-0xFF value the good data holds there.
        if (std::string(c.what) == "negative history offset") bad[23] = 0x80;
        // Cleared for each case so that the count below means exactly one report per refusal.
        reports.clear();
        EXPECT_FALSE(discipline.read_discipline_dat(bad, discipline_korea_version)) << c.what;
        EXPECT_EQ(reports.error_count(), 1u) << c.what;
        // Writing gives the good bytes again, so a failed read must not leave part of the bad data
        // behind.
        EXPECT_EQ(discipline.write_discipline_dat(), good) << c.what;
    }
    BYTES longer = good;
    // One byte too many is refused as well: the data must be used up exactly.
    longer.push_back(0);
    EXPECT_FALSE(discipline.read_discipline_dat(longer, discipline_korea_version));
}
