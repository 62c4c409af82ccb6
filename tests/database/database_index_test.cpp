/*
 * Exercises the index file's writer and reader on indexes built in memory: bytes are written,
 * measured, read back and written again, and damaged copies have to be refused. The layout behind
 * the numbers is an 8-byte header holding two counts, 22 entries of 67 bytes and a saved-game
 * flag; a saved game adds 460 reserved bytes, the club id map's length and ids, and the language.
 * The last test leaves the file format and checks single entries against a file size, and the
 * limit on a file name.
 */
#include "code/database/records/database_index.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/little_endian.h"
#include "code/database/records/table_kinds.h"
#include "tests/database/database_fixture.h"
#include "tests/support/recording_reports.h"

using database_test::make_entry;

namespace {

// A data-folder index: the 22 table kinds, each in the version it is written in.
INDEX_FILE data_folder_index()
{
    INDEX_FILE index;
    index.runtime_comp_count = 0;
    index.human_slot_count = 0;
    std::size_t slot = 0;
    for (std::int32_t kind = 0; kind < table_kind_count; ++kind) {
        if (kind == static_cast<std::int32_t>(TABLE_KIND::none)) continue;
        const TABLE_KIND_INFO* info = get_table_kind_info(kind);
        const std::string name = "table" + std::to_string(kind) + ".dat";
        // Count and offset differ from kind to kind (kind 5 gets 15 and 20), so a mix-up of
        // entries or fields shows.
        index.entries[slot++] = make_entry(static_cast<TABLE_KIND>(kind), 10 + kind, info->written_version, 4 * kind, name.c_str());
    }
    return index;
}

INDEX_FILE saved_game_index(std::optional<std::vector<std::int32_t>> club_id_map)
{
    INDEX_FILE index = data_folder_index();
    index.runtime_comp_count = spare_comp_slot_count;
    index.human_slot_count = human_slot_total;
    index.saved_game_flag = 1;
    // The pattern wraps at 256: byte 459 is 3213 modulo 256, or 141.
    for (std::size_t i = 0; i < index.reserved.size(); ++i) index.reserved[i] = static_cast<std::uint8_t>(i * 7);
    index.club_id_map = std::move(club_id_map);
    index.database_language = 3;
    return index;
}

}  // namespace

TEST(IndexFile, DataFolderIndexIs1483BytesAndRoundTrips)
{
    test_support::RECORDING_REPORTS reports;
    const auto bytes = write_index_file(data_folder_index());
    // 8 + 22 * 67 = 1482 bytes, then the flag byte at 1482, which is 0 for a data folder.
    ASSERT_EQ(bytes.size(), 1483u);
    EXPECT_EQ(bytes[1482], 0);
    EXPECT_EQ(index_entry_file_name(*reinterpret_cast<const DATABASE_INDEX*>(bytes.data() + 8 + 67)), "table1.dat");

    INDEX_FILE read;
    read.database_language = 9;
    ASSERT_TRUE(read_index_file(bytes, "index.dat", read));
    EXPECT_FALSE(read.is_saved_game());
    EXPECT_EQ(read.database_language, 0);  // a data folder's names are English
    EXPECT_FALSE(read.club_id_map.has_value());
    EXPECT_EQ(+read.entries[21].type, 22);
    EXPECT_EQ(write_index_file(read), bytes);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST(IndexFile, SavedGameIndexRoundTripsWithAndWithoutClubIdMap)
{
    const auto without_map = write_index_file(saved_game_index(std::nullopt));
    ASSERT_EQ(without_map.size(), 1951u);
    // The map's length lies at 1483 + 460 = 1943; -1 stands for no map, and the language follows
    // directly.
    EXPECT_EQ(load_le<std::int32_t>(without_map.data() + 1943), -1);
    EXPECT_EQ(load_le<std::int32_t>(without_map.data() + 1947), 3);  // the language

    const auto with_map = write_index_file(saved_game_index(std::vector<std::int32_t>{5, 0, 77}));
    // Three ids add 12 bytes and push the language further on; the third id is at 1943 + 4 + 2 * 4
    // = 1955.
    ASSERT_EQ(with_map.size(), 1963u);
    EXPECT_EQ(load_le<std::int32_t>(with_map.data() + 1943), 3);
    EXPECT_EQ(load_le<std::int32_t>(with_map.data() + 1955), 77);

    // The same size as without a map: only the length, 0 instead of -1, tells the two apart.
    const auto empty_map = write_index_file(saved_game_index(std::vector<std::int32_t>{}));
    ASSERT_EQ(empty_map.size(), 1951u);

    for (const auto* bytes : {&without_map, &with_map, &empty_map}) {
        INDEX_FILE read;
        ASSERT_TRUE(read_index_file(*bytes, "index.dat", read));
        EXPECT_TRUE(read.is_saved_game());
        EXPECT_EQ(read.database_language, 3);
        EXPECT_EQ(read.reserved[459], static_cast<std::uint8_t>(459 * 7));
        EXPECT_EQ(write_index_file(read), *bytes);
    }
    INDEX_FILE read;
    ASSERT_TRUE(read_index_file(with_map, "index.dat", read));
    EXPECT_EQ(read.club_id_map, (std::vector<std::int32_t>{5, 0, 77}));
    // The same object is read into again, so the three ids from before have to give way to a map
    // that is present but empty.
    ASSERT_TRUE(read_index_file(empty_map, "index.dat", read));
    ASSERT_TRUE(read.club_id_map.has_value());
    EXPECT_TRUE(read.club_id_map->empty());
}

TEST(IndexFile, DamagedIndexIsRefusedWithAnErrorAndNothingChanged)
{
    const auto good = write_index_file(saved_game_index(std::vector<std::int32_t>{1, 2}));
    // Within an entry the name takes bytes 0 to 50, then come kind at 51, count at 55, offset at
    // 59 and version at 63.
    auto entry_field = [](std::size_t entry, std::size_t field) { return 8 + 67 * entry + field; };
    struct CASE {
        const char* what;
        std::size_t truncate_to;  // 0: keep the length
        std::size_t at;
        std::int32_t value;
    };
    // Each row cuts the file or overwrites one 32-bit value. The good file has 1951 + 8 = 1959
    // bytes: 1000 ends within the entries, 1900 within the reserved bytes, and two bytes off the
    // end cut the language.
    const CASE cases[] = {
        {"shorter than the entries", 1000, 0, 0},
        {"saved-game block cut", 1900, 0, 0},
        {"language missing", good.size() - 2, 0, 0},
        {"runtime comp count above the spare slots", 0, 0, 128},
        {"negative runtime comp count", 0, 0, -1},
        {"human slot count above 16", 0, 4, 17},
        {"unknown kind", 0, entry_field(3, 51), 23},
        {"negative kind", 0, entry_field(3, 51), -4},
        {"kind listed twice", 0, entry_field(3, 51), 0},
        {"negative count", 0, entry_field(5, 55), -1},
        {"negative offset", 0, entry_field(5, 59), -67},
        {"version the kind does not read", 0, entry_field(4, 63), 1},  // nations are version 2 only
        {"unknown version", 0, entry_field(6, 63), 7},
        {"club id map longer than the file", 0, 1943, 1000},
        {"club id map length below -1", 0, 1943, -2},
        {"club id map length huge", 0, 1943, 0x7FFFFFFF},
    };
    for (const CASE& c : cases) {
        test_support::RECORDING_REPORTS reports;
        auto bytes = good;
        if (c.truncate_to) bytes.resize(c.truncate_to);
        else store_le(bytes.data() + c.at, c.value);
        // Filled beforehand, so that a refusal that had already stored the language would show.
        INDEX_FILE read = saved_game_index(std::nullopt);
        read.database_language = 11;
        EXPECT_FALSE(read_index_file(bytes, "index.dat", read)) << c.what;
        EXPECT_EQ(read.database_language, 11) << c.what;
        EXPECT_EQ(reports.error_count(), 1u) << c.what;
        EXPECT_NE(get_debug_text().find("index.dat"), std::string::npos) << c.what;
    }

    // A file name filling its whole field without a NUL.
    test_support::RECORDING_REPORTS reports;
    auto bytes = good;
    std::memset(bytes.data() + entry_field(2, 0), 'a', 51);
    INDEX_FILE read;
    EXPECT_FALSE(read_index_file(bytes, "index.dat", read));
    EXPECT_EQ(reports.error_count(), 1u);

    // File names that would lead out of the data folder.
    for (const char* name : {"../player.dat", "sub/player.dat", "..\\player.dat", "C:player.dat", ".."}) {
        test_support::RECORDING_REPORTS named_reports;
        auto named = good;
        // Clearing the field first ends the short name with a NUL; otherwise the rest of the old
        // name could stay behind it.
        std::memset(named.data() + entry_field(2, 0), 0, 51);
        std::memcpy(named.data() + entry_field(2, 0), name, std::strlen(name));
        EXPECT_FALSE(read_index_file(named, "index.dat", read)) << name;
        EXPECT_EQ(named_reports.error_count(), 1u) << name;
    }

    // Several spare entries are allowed.
    INDEX_FILE spares = data_folder_index();
    // Kinds 0 and 1 give way to two spares: a repeated spare is no duplicate, and the two absent
    // kinds do not fail the read either.
    spares.entries[0] = make_entry(TABLE_KIND::none, 0, 0);
    spares.entries[1] = make_entry(TABLE_KIND::none, 0, 0);
    EXPECT_TRUE(read_index_file(write_index_file(spares), "index.dat", read));
}

TEST(IndexFile, EntryMustFitItsFile)
{
    test_support::RECORDING_REPORTS reports;
    const DATABASE_INDEX clubs = make_entry(TABLE_KIND::clubs, 3, 2, 100);
    // The entry needs 100 + 3 * 581 = 1843 bytes, so a file one byte shorter fails.
    EXPECT_TRUE(index_entry_fits_file(clubs, 100 + 3 * 581));
    EXPECT_FALSE(index_entry_fits_file(clubs, 100 + 3 * 581 - 1));
    EXPECT_TRUE(index_entry_fits_file(make_entry(TABLE_KIND::clubs, 3, 1, 0), 3 * 577));  // the older, smaller club
    // Count times record size plus the offset goes far past 32 bits; a sum that wrapped could seem
    // to fit.
    EXPECT_FALSE(index_entry_fits_file(make_entry(TABLE_KIND::staff, 0x7FFFFFFF, 2, 0x7FFFFFFF), 1u << 30));
    // A spare entry, a version nations do not have and a negative count are refused although the
    // file is not too short.
    EXPECT_FALSE(index_entry_fits_file(make_entry(TABLE_KIND::none, 0, 1, 0), 100));
    EXPECT_FALSE(index_entry_fits_file(make_entry(TABLE_KIND::nations, 1, 1, 0), 1000));
    EXPECT_FALSE(index_entry_fits_file(make_entry(TABLE_KIND::cities, -1, 2, 0), 1000));
    EXPECT_EQ(reports.error_count(), 0u);  // the caller decides how to report

    DATABASE_INDEX entry{};
    // 50 characters and the NUL fill the 51-byte field; a longer name is refused and leaves the
    // old one in place.
    EXPECT_TRUE(set_index_entry_file_name(entry, std::string(50, 'x')));
    EXPECT_FALSE(set_index_entry_file_name(entry, std::string(51, 'y')));
    EXPECT_EQ(index_entry_file_name(entry), std::string(50, 'x'));
}
