/*
 * Checks how database records travel between memory and bytes. The usual path is write_records
 * into a byte vector, a BYTE_SOURCE over it, then read_records with an index entry that states
 * kind, count, version and offset. Older layouts are built by hand from a current record's bytes,
 * so the converted result can be compared with that record byte for byte. Version-1 staff take a
 * path of their own, since one old record feeds two tables. Further tests cover refused runs,
 * whole files, saved-game members, stored dates and the version written for a kind.
 */
#include "code/database/records/db_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "base/date.h"
#include "base/zip_file.h"
#include "code/database/records/database_index.h"
#include "platform/little_endian.h"
#include "platform/safe_file.h"
#include "code/database/records/record_basics.h"
#include "code/database/records/table_kinds.h"
#include "tests/database/database_fixture.h"
#include "tests/support/recording_reports.h"

using database_test::arbitrary_records;
using database_test::make_entry;

namespace {

// Writes records, reads them back through the kind's reader and writes them again.
template <class RECORD>
void expect_round_trip(TABLE_KIND kind, std::int32_t version, std::vector<RECORD> records)
{
    std::vector<std::uint8_t> first;
    write_records(first, records.data(), records.size());
    // The run has no header and no padding between records, so its length is exactly count times
    // record size.
    ASSERT_EQ(first.size(), records.size() * sizeof(RECORD));

    std::vector<RECORD> read(records.size());
    BYTE_SOURCE source(first, "table.dat");
    ASSERT_TRUE(read_records(source, make_entry(kind, static_cast<std::int32_t>(records.size()), version), std::span(read)));
    // The reader must take the whole run and stop there, because another run may follow in the
    // same file.
    EXPECT_EQ(source.remaining(), 0u);

    std::vector<std::uint8_t> second;
    write_records(second, read.data(), read.size());
    // Comparing bytes instead of named fields also catches a change in a field that no test
    // mentions.
    EXPECT_EQ(first, second) << "kind " << static_cast<int>(kind) << " version " << version;
}

// Club records of arbitrary bytes with a reputation the reader keeps as it is.
std::vector<CLUB> arbitrary_clubs(unsigned seed)
{
    auto clubs = arbitrary_records<CLUB>(4, seed);
    // The reader turns a reputation of 0 into 1, which would break a byte comparison, so the
    // arbitrary value is replaced here.
    for (CLUB& club : clubs) club.reputation = static_cast<std::int16_t>(100 + club.id % 1000);
    return clubs;
}

// The version-1 bytes of a current club (its name attributes, affiliated flag and reputation are lost).
std::vector<std::uint8_t> version_1_club(const CLUB& club, std::uint8_t reputation_byte)
{
    const std::uint8_t* in = record_bytes(club);
    // The old record is three bytes shorter over this stretch: 55 + 26 + 45 + 1 + 1 + 449 = 577,
    // while the last copy ends at byte 580 of the current one.
    std::vector<std::uint8_t> old(577);
    std::memcpy(old.data(), in, 55);
    // Current byte 55 is skipped here and byte 82 by the next copy, so each copy starts one byte
    // further ahead in the current record.
    std::memcpy(old.data() + 55, in + 56, 26);
    std::memcpy(old.data() + 81, in + 83, 45);
    // One byte stands where the current record has the two-byte reputation at 128, which brings
    // the shift to three: byte 130 goes to 127 and byte 131 to 128.
    old[126] = reputation_byte;
    old[127] = in[130];
    std::memcpy(old.data() + 128, in + 131, 449);
    return old;
}

}  // namespace

TEST(TableFiles, EveryKindRoundTripsByteForByteInEachVersionItReadsRaw)
{
    // Collects the reports raised during the test, so the last line can require that no read
    // raised an error.
    test_support::RECORDING_REPORTS reports;
    expect_round_trip(TABLE_KIND::continents, 1, arbitrary_records<CONTINENT>(5, 1));
    expect_round_trip(TABLE_KIND::nations, 2, arbitrary_records<NATION>(5, 2));
    expect_round_trip(TABLE_KIND::cities, 1, arbitrary_records<CITY>(5, 3));
    // The same seed gives the same cities as the line above, so identical bytes must be accepted
    // under both versions.
    expect_round_trip(TABLE_KIND::cities, 2, arbitrary_records<CITY>(5, 3));
    expect_round_trip(TABLE_KIND::stadiums, 1, arbitrary_records<STADIUM>(5, 4));
    expect_round_trip(TABLE_KIND::clubs, 2, arbitrary_clubs(5));
    // Nation clubs share the CLUB record with clubs, but the reader checks the kind against the
    // record type, so each kind needs a run of its own.
    expect_round_trip(TABLE_KIND::nation_clubs, 2, arbitrary_clubs(6));
    expect_round_trip(TABLE_KIND::staff, 2, arbitrary_records<STAFF>(5, 7));
    expect_round_trip(TABLE_KIND::non_players, 2, arbitrary_records<NON_PLAYER>(5, 8));
    expect_round_trip(TABLE_KIND::players, 2, arbitrary_records<PLAYER>(5, 9));
    expect_round_trip(TABLE_KIND::preferences, 1, arbitrary_records<STAFF_PREFERENCES>(5, 10));
    expect_round_trip(TABLE_KIND::staff_history, 1, arbitrary_records<STAFF_HISTORY>(5, 11));
    expect_round_trip(TABLE_KIND::club_comps, 2, arbitrary_records<CLUB_COMP>(5, 12));
    expect_round_trip(TABLE_KIND::nation_comps, 2, arbitrary_records<CLUB_COMP>(5, 13));
    expect_round_trip(TABLE_KIND::club_comp_history, 1, arbitrary_records<CLUB_COMP_HISTORY>(5, 14));
    expect_round_trip(TABLE_KIND::nation_comp_history, 1, arbitrary_records<CLUB_COMP_HISTORY>(5, 15));
    expect_round_trip(TABLE_KIND::staff_comps, 2, arbitrary_records<STAFF_COMP>(5, 16));
    expect_round_trip(TABLE_KIND::staff_comp_history, 1, arbitrary_records<STAFF_COMP_HISTORY>(5, 17));
    expect_round_trip(TABLE_KIND::officials, 1, arbitrary_records<OFFICIAL>(5, 18));
    expect_round_trip(TABLE_KIND::colours, 1, arbitrary_records<COLOUR>(5, 19));
    expect_round_trip(TABLE_KIND::first_names, 1, arbitrary_records<PERSON_NAME>(5, 20));
    expect_round_trip(TABLE_KIND::second_names, 1, arbitrary_records<PERSON_NAME>(5, 21));
    expect_round_trip(TABLE_KIND::common_names, 1, arbitrary_records<PERSON_NAME>(5, 22));
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST(TableFiles, VersionOneClubsAreConvertedAndThenRoundTrip)
{
    auto clubs = arbitrary_clubs(30);
    std::vector<std::uint8_t> file;
    // The values cover the zero case, two ordinary ones and the largest byte.
    const std::uint8_t reputation_bytes[] = {0, 7, 20, 255};
    for (std::size_t i = 0; i < clubs.size(); ++i) {
        auto old = version_1_club(clubs[i], reputation_bytes[i]);
        file.insert(file.end(), old.begin(), old.end());
    }
    std::vector<CLUB> read(clubs.size());
    BYTE_SOURCE source(file, "club.dat");
    ASSERT_TRUE(read_records(source, make_entry(TABLE_KIND::clubs, 4, 1), std::span(read)));

    // Version 1 stores reputation in steps of 500, and 0 counts as one step: 0 gives 500, 7 gives
    // 3500 and 20 gives 10000. For 255 the product 127500 does not fit an int16, and the cast
    // makes it -3572.
    const std::int16_t expected_reputation[] = {500, 3500, 10000, static_cast<std::int16_t>(255 * 500)};
    for (std::size_t i = 0; i < clubs.size(); ++i) {
        // Starts from the current club and resets just what version 1 cannot carry. Every other
        // byte must arrive at its new offset.
        CLUB expected = clubs[i];
        expected.name_attribute = 0;
        expected.short_name_attribute = 0;
        expected.has_affiliated_club = 0;
        expected.reputation = expected_reputation[i];
        EXPECT_EQ(std::memcmp(&read[i], &expected, sizeof(CLUB)), 0) << "club " << i;
    }
    // Written in the current layout, the converted clubs read back unchanged.
    expect_round_trip(TABLE_KIND::clubs, 2, read);
}

TEST(TableFiles, VersionTwoClubWithoutReputationReadsAsOne)
{
    auto clubs = arbitrary_clubs(40);
    // One club is set to zero and its neighbour keeps its value, which shows that the replacement
    // acts on single records. In version 1 a zero becomes 500 instead.
    clubs[1].reputation = 0;
    std::vector<std::uint8_t> file;
    write_records(file, clubs.data(), clubs.size());
    std::vector<CLUB> read(clubs.size());
    BYTE_SOURCE source(file, "club.dat");
    ASSERT_TRUE(read_records(source, make_entry(TABLE_KIND::clubs, 4, 2), std::span(read)));
    EXPECT_EQ(+read[1].reputation, 1);
    EXPECT_EQ(+read[2].reputation, +clubs[2].reputation);
}

TEST(TableFiles, VersionOneCompsPlayersAndNonPlayersWidenTheirBytesUnscaled)
{
    // Competition: reputation byte 200 becomes the int16 200 (unsigned), the grammar attributes 0.
    auto comp = arbitrary_records<CLUB_COMP>(1, 50)[0];
    // The old size is 55 + 26 + 22 + 1 = 104, with the reputation as the last byte.
    std::vector<std::uint8_t> old_comp(104);
    const std::uint8_t* in = record_bytes(comp);
    std::memcpy(old_comp.data(), in, 55);
    // Current bytes 55 and 82 hold the two attributes that version 1 lacks, so the copies step
    // over them.
    std::memcpy(old_comp.data() + 55, in + 56, 26);
    std::memcpy(old_comp.data() + 81, in + 83, 22);
    // 200 is above 127, so reading the byte as signed would give -56.
    old_comp[103] = 200;
    CLUB_COMP read_comp{};
    BYTE_SOURCE comp_source(old_comp, "comp.dat");
    ASSERT_TRUE(read_records(comp_source, make_entry(TABLE_KIND::nation_comps, 1, 1), std::span(&read_comp, 1)));
    CLUB_COMP expected_comp = comp;
    expected_comp.name_attribute = expected_comp.short_name_attribute = 0;
    expected_comp.reputation = 200;
    EXPECT_EQ(std::memcmp(&read_comp, &expected_comp, sizeof(CLUB_COMP)), 0);

    // Player: reputations 12, 200 and 0 are copied as they are.
    auto player = arbitrary_records<PLAYER>(1, 51)[0];
    // The old size is 9 + 3 + 55 = 67. The three reputations take one byte each, where the current
    // record uses two.
    std::vector<std::uint8_t> old_player(67);
    std::memcpy(old_player.data(), record_bytes(player), 9);
    old_player[9] = 12;
    old_player[10] = 200;
    old_player[11] = 0;
    // The rest starts at 12 in the old record and at 9 + 3 x 2 = 15 in the current one.
    std::memcpy(old_player.data() + 12, record_bytes(player) + 15, 55);
    PLAYER read_player{};
    BYTE_SOURCE player_source(old_player, "player.dat");
    ASSERT_TRUE(read_records(player_source, make_entry(TABLE_KIND::players, 1, 1), std::span(&read_player, 1)));
    PLAYER expected_player = player;
    expected_player.home_reputation = 12;
    expected_player.current_reputation = 200;
    expected_player.world_reputation = 0;
    EXPECT_EQ(std::memcmp(&read_player, &expected_player, sizeof(PLAYER)), 0);

    // Non-player: the same for its reputations; its links and formation move up by three bytes.
    auto non_player = arbitrary_records<NON_PLAYER>(1, 52)[0];
    // The old size is 8 + 3 + 21 + 33 = 65, and the same fields end at byte 68 of the current
    // record.
    std::vector<std::uint8_t> old_non_player(65);
    std::memcpy(old_non_player.data(), record_bytes(non_player), 8);
    old_non_player[8] = 12;
    old_non_player[9] = 1;
    // Like 200 above, 199 would turn negative if the byte were taken as signed.
    old_non_player[10] = 199;
    std::memcpy(old_non_player.data() + 11, record_bytes(non_player) + 14, 21);
    // This copy joins the previous one on both sides: 11 + 21 = 32 in the old record and 14 + 21 =
    // 35 in the current one.
    std::memcpy(old_non_player.data() + 32, record_bytes(non_player) + 35, 33);
    NON_PLAYER read_non_player{};
    BYTE_SOURCE non_player_source(old_non_player, "nonplayer.dat");
    ASSERT_TRUE(read_records(non_player_source, make_entry(TABLE_KIND::non_players, 1, 1), std::span(&read_non_player, 1)));
    NON_PLAYER expected_non_player = non_player;
    expected_non_player.home_reputation = 12;
    expected_non_player.current_reputation = 1;
    expected_non_player.world_reputation = 199;
    EXPECT_EQ(std::memcmp(&read_non_player, &expected_non_player, sizeof(NON_PLAYER)), 0);

    // Each converted record written in the current layout reads back unchanged.
    expect_round_trip(TABLE_KIND::nation_comps, 2, std::vector{read_comp});
    expect_round_trip(TABLE_KIND::players, 2, std::vector{read_player});
    expect_round_trip(TABLE_KIND::non_players, 2, std::vector{read_non_player});
}

TEST(TableFiles, VersionOneStaffSplitsIntoPeopleAndPreferences)
{
    auto people = arbitrary_records<STAFF>(3, 60);
    std::vector<std::uint8_t> file;
    for (std::int32_t i = 0; i < 3; ++i) {
        // An old staff record is 97 bytes shared with the current one, twelve links of four bytes
        // from 97 to 144, and three more links at 145, 149 and 153, which makes 157.
        std::vector<std::uint8_t> old(157);
        std::memcpy(old.data(), record_bytes(people[static_cast<std::size_t>(i)]), 97);
        // Each link gets a value that tells both person and place, so a mixed-up order shows: link
        // 5 of person 2 is 205.
        for (int link = 0; link < 12; ++link) store_le(old.data() + 97 + 4 * link, 100 * i + link);
        store_le<std::int32_t>(old.data() + 145, 10 + i);  // player
        store_le<std::int32_t>(old.data() + 149, 12345);   // dropped
        store_le<std::int32_t>(old.data() + 153, 20 + i);  // non-player
        file.insert(file.end(), old.begin(), old.end());
    }
    std::vector<std::uint8_t> buffer;
    BYTE_SOURCE source(file, "staff.dat");
    // This step just fetches the raw records. Conversion is a second call because it fills the
    // staff and the preferences together.
    ASSERT_TRUE(read_version_1_staff(source, make_entry(TABLE_KIND::staff, 3, 1), buffer));
    EXPECT_EQ(buffer, file);

    std::vector<STAFF> staff(3);
    std::vector<STAFF_PREFERENCES> preferences(3);
    ASSERT_TRUE(convert_version_1_staff(buffer, staff, preferences));
    for (std::int32_t i = 0; i < 3; ++i) {
        const STAFF& person = staff[static_cast<std::size_t>(i)];
        // The first 97 bytes are the same in both versions, so they are compared as a block and
        // the fields after them one by one.
        EXPECT_EQ(std::memcmp(&person, &people[static_cast<std::size_t>(i)], 97), 0);
        EXPECT_EQ(+person.player, 10 + i);
        // Version 1 has no preferences link. The converter makes one preferences record per person
        // at the same index, so person i points at record i.
        EXPECT_EQ(+person.preferences, i);
        EXPECT_EQ(+person.non_player, 20 + i);
        // The old record has no source for this field, so it starts at 0.
        EXPECT_EQ(+person.european_squad_status, 0);
        const STAFF_PREFERENCES& likes = preferences[static_cast<std::size_t>(i)];
        EXPECT_EQ(+likes.id, i);
        EXPECT_EQ(+likes.favourite_clubs[0], 100 * i);
        // The twelve links are dealt out in order: link 0 opens the favourite clubs, link 5 is the
        // last disliked club and link 11 the last disliked staff member. Person 2 thus gets 200,
        // 205 and 211.
        EXPECT_EQ(+likes.disliked_clubs[2], 100 * i + 5);
        EXPECT_EQ(+likes.disliked_staff[2], 100 * i + 11);
    }
    expect_round_trip(TABLE_KIND::staff, 2, staff);
    expect_round_trip(TABLE_KIND::preferences, 1, preferences);

    // Three people need three preferences records, so room for two must make the conversion fail.
    std::vector<STAFF_PREFERENCES> too_few(2);
    EXPECT_FALSE(convert_version_1_staff(buffer, staff, too_few));
}

TEST(TableFiles, ReadingStartsAtThePositionAndReadsOnFromWhereItStands)
{
    // Nation comps at offset 10 followed by two runtime comps in the same file.
    auto comps = arbitrary_records<CLUB_COMP>(5, 70);
    // The filler in front would end up in the first record if the reader ignored the position of
    // the source.
    std::vector<std::uint8_t> file(10, 0xEE);
    write_records(file, comps.data(), comps.size());
    BYTE_SOURCE source(file, "comp.dat");
    ASSERT_TRUE(source.seek(10));
    std::vector<CLUB_COMP> read(5);
    // The caller has to seek first, because the offset in the entry does not move the source.
    ASSERT_TRUE(read_records(source, make_entry(TABLE_KIND::nation_comps, 3, 2, 10), std::span(read)));
    // The entry names offset 10 again, yet the read goes on behind the first three records and
    // fills places 3 and 4.
    ASSERT_TRUE(read_records(source, make_entry(TABLE_KIND::nation_comps, 2, 2, 10), std::span(read).subspan(3)));
    EXPECT_EQ(std::memcmp(read.data(), comps.data(), 5 * sizeof(CLUB_COMP)), 0);
    // Seeking one byte beyond the end is refused.
    EXPECT_FALSE(source.seek(static_cast<std::int64_t>(file.size()) + 1));
}

TEST(TableFiles, BadRunsAreRefusedWithAnErrorAndLeaveTheTableAsItWas)
{
    const auto players = arbitrary_records<PLAYER>(3, 80);
    std::vector<std::uint8_t> version_2;
    write_records(version_2, players.data(), players.size());
    // 3 x 67 - 20 = 181 bytes hold two whole records and 47 bytes of the third. The two whole ones
    // must not be stored either.
    std::vector<std::uint8_t> version_1(3 * 67 - 20, 0x11);  // ends inside the third record

    // One refused read: a label for failure messages, the file's bytes, the entry that describes
    // them and the number of records the table has room for.
    struct CASE {
        const char* what;
        std::vector<std::uint8_t> file;
        DATABASE_INDEX entry;
        std::size_t room;
    };
    // Each row breaks one condition. The entry may ask for more bytes than the file has, for 3
    // records where the table has room for 2, for a count of -1, for version 3, or for a kind that
    // does not store PLAYER records.
    const CASE cases[] = {
        {"version-1 file ending inside a record", version_1, make_entry(TABLE_KIND::players, 3, 1), 3},
        {"version-2 file one byte short", {version_2.begin(), version_2.end() - 1}, make_entry(TABLE_KIND::players, 3, 2), 3},
        {"more records than the table holds", version_2, make_entry(TABLE_KIND::players, 3, 2), 2},
        {"negative count", version_2, make_entry(TABLE_KIND::players, -1, 2), 3},
        {"unknown version", version_2, make_entry(TABLE_KIND::players, 3, 3), 3},
        {"kind that holds other records", version_2, make_entry(TABLE_KIND::nations, 1, 2), 3},
        {"kind 8", version_2, make_entry(TABLE_KIND::none, 1, 1), 3},
    };
    for (const CASE& c : cases) {
        // Created anew for each case, so the expected count of one error belongs to that case
        // alone.
        test_support::RECORDING_REPORTS reports;
        std::vector<PLAYER> table(c.room);
        // The pattern makes a partly written table visible, since even a record of zeros would
        // differ from it.
        std::memset(table.data(), 0x5A, table.size() * sizeof(PLAYER));
        const std::vector<PLAYER> before = table;
        BYTE_SOURCE source(c.file, "player.dat");
        EXPECT_FALSE(read_records(source, c.entry, std::span(table))) << c.what;
        // A refused read leaves the source where it was, so the caller's position still holds.
        EXPECT_EQ(source.position(), 0u) << c.what;
        EXPECT_EQ(std::memcmp(table.data(), before.data(), table.size() * sizeof(PLAYER)), 0) << c.what;
        EXPECT_EQ(reports.error_count(), 1u) << c.what;
        // The error text has to carry the name given to the source, which tells the user which
        // file is bad.
        EXPECT_NE(get_debug_text().find("player.dat"), std::string::npos) << c.what;
    }
}

TEST(TableFiles, EachKindRefusesTheVersionItDoesNotRead)
{
    test_support::RECORDING_REPORTS reports;
    const std::vector<std::uint8_t> file(4096, 0);
    // The record argument serves only to name the type of the table. Kind, count and room agree in
    // these calls, so the version is what gets refused.
    auto refused = [&](auto record, TABLE_KIND kind, std::int32_t version) {
        std::vector<decltype(record)> table(1);
        BYTE_SOURCE source(file, "table.dat");
        return !read_records(source, make_entry(kind, 1, version), std::span(table));
    };
    EXPECT_TRUE(refused(CONTINENT{}, TABLE_KIND::continents, 2));
    EXPECT_TRUE(refused(NATION{}, TABLE_KIND::nations, 1));
    EXPECT_TRUE(refused(STADIUM{}, TABLE_KIND::stadiums, 2));
    EXPECT_TRUE(refused(STAFF{}, TABLE_KIND::staff, 1));  // the version-1 staff reader serves these
    EXPECT_TRUE(refused(STAFF_PREFERENCES{}, TABLE_KIND::preferences, 2));
    EXPECT_TRUE(refused(STAFF_HISTORY{}, TABLE_KIND::staff_history, 2));
    EXPECT_TRUE(refused(CLUB_COMP_HISTORY{}, TABLE_KIND::club_comp_history, 2));
    EXPECT_TRUE(refused(STAFF_COMP{}, TABLE_KIND::staff_comps, 1));
    EXPECT_TRUE(refused(STAFF_COMP_HISTORY{}, TABLE_KIND::staff_comp_history, 2));
    EXPECT_TRUE(refused(OFFICIAL{}, TABLE_KIND::officials, 2));
    EXPECT_TRUE(refused(COLOUR{}, TABLE_KIND::colours, 2));
    EXPECT_TRUE(refused(PERSON_NAME{}, TABLE_KIND::common_names, 2));
    // Twelve refusals give one report each. The count is taken before the staff reader is tried
    // below.
    EXPECT_EQ(reports.error_count(), 12u);

    std::vector<std::uint8_t> buffer;
    BYTE_SOURCE source(file, "staff.dat");
    // The version-1 staff reader turns down version 2, just as read_records turns down version-1
    // staff above.
    EXPECT_FALSE(read_version_1_staff(source, make_entry(TABLE_KIND::staff, 1, 2), buffer));
    EXPECT_FALSE(read_version_1_staff(source, make_entry(TABLE_KIND::staff, 27, 1), buffer));  // 27 x 157 > 4096
    // Both refusals must leave the buffer as empty as it was.
    EXPECT_TRUE(buffer.empty());
}

TEST(TableFiles, WholeFilesAreWrittenSafelyAndReadBack)
{
    test_support::TEMP_FOLDER folder;
    const std::string path = table_file_path(folder.path().string(), "club.dat");
    // A folder that already ends in a slash gets no second one.
    EXPECT_EQ(table_file_path("data/", "club.dat"), "data/club.dat");
    // The 0 and 255 would expose code that treats the content as text or stops at a zero byte.
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 0, 255};
    ASSERT_TRUE(write_file_bytes(path, bytes));
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(read_file_bytes(path, read));
    EXPECT_EQ(read, bytes);
    // Writing goes through a temporary file beside the target, and a successful write must not
    // leave it behind.
    EXPECT_FALSE(std::filesystem::exists(platform::temporary_write_path(path)));

    EXPECT_FALSE(read_file_bytes(folder.file("missing.dat"), read));
    // A failed read keeps the caller's earlier bytes.
    EXPECT_EQ(read, bytes);
    // Missing folders are not created on the way; the write fails.
    EXPECT_FALSE(write_file_bytes(folder.file("no/such/folder/x.dat"), bytes));
}

TEST(TableFiles, TablesTravelThroughSavedGameMembers)
{
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
    const std::string archive = folder.file("game.sav");
    const auto clubs = arbitrary_clubs(90);
    const auto names = arbitrary_records<PERSON_NAME>(40, 91);
    // Both formats go into the same archive, so the member names carry the format number to keep
    // the two passes apart.
    for (int format : {zip_format_plain, zip_format_coded}) {
        const std::string club_member = "club" + std::to_string(format) + ".dat";
        const std::string name_member = "names" + std::to_string(format) + ".dat";
        std::vector<std::uint8_t> club_bytes;
        std::vector<std::uint8_t> name_bytes(16, 0);  // the names lie behind a few other bytes
        write_records(club_bytes, clubs.data(), clubs.size());
        // write_records appends, so the 16 bytes already there stay in front and the first name
        // begins at offset 16.
        write_records(name_bytes, names.data(), names.size());
        ASSERT_TRUE(write_archive_member_bytes(archive, club_member, club_bytes, zip_kind_saved_game, format));
        ASSERT_TRUE(write_archive_member_bytes(archive, name_member, name_bytes, zip_kind_saved_game, format));

        std::vector<std::uint8_t> member;
        ASSERT_TRUE(read_archive_member_bytes(archive, club_member, member));
        EXPECT_EQ(member, club_bytes);
        // The vector still holds the club member. Its content has to be replaced, or the seek to
        // 16 would land in club data.
        ASSERT_TRUE(read_archive_member_bytes(archive, name_member, member));
        BYTE_SOURCE source(member, name_member);
        ASSERT_TRUE(source.seek(16));
        std::vector<PERSON_NAME> read(names.size());
        ASSERT_TRUE(read_records(source, make_entry(TABLE_KIND::second_names, 40, 1, 16), std::span(read)));
        EXPECT_EQ(std::memcmp(read.data(), names.data(), names.size() * sizeof(PERSON_NAME)), 0);
    }
    std::vector<std::uint8_t> untouched = {9};
    EXPECT_FALSE(read_archive_member_bytes(archive, "missing.dat", untouched));
    EXPECT_FALSE(read_archive_member_bytes(folder.file("none.sav"), "club3.dat", untouched));
    // Neither a missing member nor a missing archive may touch the output vector.
    EXPECT_EQ(untouched, std::vector<std::uint8_t>{9});
    // Asking for something that does not exist returns false without raising an error report.
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST(Records, StoredDatesConvertToAndFromDates)
{
    STAFF person{};
    const DATE birth = DATE::DATE_from_dmy(31, 11, 1999);
    person.date_of_birth = birth;
    const DATE read = person.date_of_birth;
    EXPECT_TRUE(read == birth);
    // Compared separately, so the check does not depend on which fields operator== looks at.
    EXPECT_EQ(+read.leap, +birth.leap);
    // The stored date has the same bytes as a DATE in memory, so a record can go to file without
    // converting it.
    EXPECT_EQ(std::memcmp(record_bytes(person) + offsetof(STAFF, date_of_birth), &birth, sizeof birth), 0);
}

TEST(TABLE_VERSIONS, a_save_writes_the_version_each_kind_was_last_changed_in)
{
    struct CASE {
        TABLE_KIND kind;
        std::int32_t version;
    };
    // The version belongs to the kind and not to the save as a whole. Cities can be read in
    // versions 1 and 2 but are saved as 2, while TABLE_KIND::none has no layout and yields 0.
    for (const CASE& c : {CASE{TABLE_KIND::clubs, record_version_2}, CASE{TABLE_KIND::staff, record_version_2},
                          CASE{TABLE_KIND::players, record_version_2}, CASE{TABLE_KIND::cities, record_version_2},
                          CASE{TABLE_KIND::colours, record_version_1}, CASE{TABLE_KIND::preferences, record_version_1},
                          CASE{TABLE_KIND::staff_history, record_version_1}, CASE{TABLE_KIND::none, 0}})
        EXPECT_EQ(written_version(c.kind), c.version) << static_cast<int>(c.kind);
}
