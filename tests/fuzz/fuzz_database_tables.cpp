// Fuzzes the index.dat reader, the table readers of every kind in both versions, and the link checks
// over the tables read. A damaged input must be refused or repaired, never overrun; an index that is read
// must write back to the same bytes; after one check every link is in range, so a second check repairs
// nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "code/database/records/database_index.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/db_files.h"
#include "code/database/records/linking.h"
#include "code/database/records/table_kinds.h"
#include "tests/support/recording_reports.h"

namespace {

// Each input is used twice, independently: once as a whole index file, and once as a stream of
// records for a local set of tables. For the second use the first two bytes steer versions and
// counts, and the rest is one source read by every kind in a fixed order, so what one kind
// consumes decides what the next one sees. Links are resolved only after all tables are filled,
// since they run from table to table. Six rows per table keep the work small and make links beyond
// a table's end common.
constexpr std::int32_t table_size = 6;

// The table gets room for table_size + behind rows, with table_size passed as the number in use:
// behind = 4 gives 10 rows and 6 in use. Staff and players are prepared this way.
template <class RECORD>
void prepare(RECORD_TABLE<RECORD>& table, std::int32_t behind = 0)
{
    table.allocate(table_size + behind, table_size);
}

// Builds an index entry from one control byte instead of from the index reader, so counts reach
// read_records without that reader's checks. Bit 0 picks version 1 or 2, and the remaining bits
// modulo 8 give a count from 0 to 7. A control of 15 means version 2 and count 7, one more than
// table_size.
template <class RECORD>
void read_kind(BYTE_SOURCE& source, RECORD_TABLE<RECORD>& table, TABLE_KIND kind, std::uint8_t control)
{
    DATABASE_INDEX entry{};
    entry.type = static_cast<std::int32_t>(kind);
    entry.version = 1 + (control & 1);
    entry.count = (control >> 1) % (table_size + 2);  // now and then more than the table or the file holds
    read_records(source, entry, std::span(table.records));
}

void check_index(std::span<const std::uint8_t> input)
{
    INDEX_FILE index;
    if (!read_index_file(input, "index.dat", index)) return;
    const std::vector<std::uint8_t> written = write_index_file(index);
    // Only the front of the input is compared, since bytes may follow the index. The size test
    // must come first, or memcmp could read past the input.
    if (written.size() > input.size() || std::memcmp(written.data(), input.data(), written.size()) != 0) std::abort();
    // The answer is dropped: the call is made so that damaged offsets and counts go through its
    // arithmetic.
    for (const DATABASE_INDEX& entry : index.entries) index_entry_fits_file(entry, input.size());
}

void check_tables(std::span<const std::uint8_t> input)
{
    // The two steering bytes must be there before they are read and before subspan(2) is taken. An
    // input of exactly two bytes goes on with an empty source.
    if (input.size() < 2) return;
    const std::uint8_t flags = input[0];
    const std::uint8_t counts = input[1];
    DATABASE_TABLES tables;
    prepare(tables.continents);
    prepare(tables.nations);
    prepare(tables.cities);
    prepare(tables.stadiums);
    prepare(tables.clubs);
    tables.nation_club_count = 2;
    prepare(tables.staff, 4);
    prepare(tables.non_players);
    prepare(tables.players, 4);
    prepare(tables.preferences);
    prepare(tables.staff_history);
    prepare(tables.comps);
    // Rows 2 and 3 of the six are the nation comps, with other comps on both sides, so a link can
    // be inside the table and still outside the nation range.
    tables.first_nation_comp = 2;
    tables.nation_comp_count = 2;
    prepare(tables.comp_history);
    tables.nation_comp_history_count = 2;
    prepare(tables.staff_comps);
    prepare(tables.staff_comp_history);
    prepare(tables.officials);
    prepare(tables.colours);
    prepare(tables.first_names);
    prepare(tables.second_names);
    prepare(tables.common_names);

    BYTE_SOURCE source(input.subspan(2), "fuzz.dat");
    // Bit i % 8 of flags becomes the version bit, and counts + 3 * i goes above it, so
    // neighbouring kinds get different counts. With flags 2, counts 4 and i = 1 this gives 7 * 2 +
    // 1 = 15, which read_kind takes as version 2 and count 7. Cutting to 8 bits does not change
    // the count, because read_kind takes it modulo 8.
    auto control = [&](int i) { return static_cast<std::uint8_t>((flags >> (i % 8) & 1) | ((counts + 3 * i) << 1)); };
    read_kind(source, tables.continents, TABLE_KIND::continents, control(0));
    read_kind(source, tables.nations, TABLE_KIND::nations, control(1));
    read_kind(source, tables.cities, TABLE_KIND::cities, control(2));
    read_kind(source, tables.stadiums, TABLE_KIND::stadiums, control(3));
    read_kind(source, tables.clubs, TABLE_KIND::clubs, control(4));
    read_kind(source, tables.staff, TABLE_KIND::staff, control(5));
    read_kind(source, tables.non_players, TABLE_KIND::non_players, control(6));
    read_kind(source, tables.players, TABLE_KIND::players, control(7));
    read_kind(source, tables.preferences, TABLE_KIND::preferences, control(8));
    read_kind(source, tables.staff_history, TABLE_KIND::staff_history, control(9));
    read_kind(source, tables.comps, TABLE_KIND::nation_comps, control(10));
    read_kind(source, tables.comp_history, TABLE_KIND::club_comp_history, control(11));
    read_kind(source, tables.staff_comps, TABLE_KIND::staff_comps, control(12));
    read_kind(source, tables.staff_comp_history, TABLE_KIND::staff_comp_history, control(13));
    read_kind(source, tables.officials, TABLE_KIND::officials, control(14));
    read_kind(source, tables.colours, TABLE_KIND::colours, control(15));
    read_kind(source, tables.first_names, TABLE_KIND::first_names, control(16));
    read_kind(source, tables.second_names, TABLE_KIND::second_names, control(17));
    read_kind(source, tables.common_names, TABLE_KIND::common_names, control(18));

    // Old staff records take another path: into a raw buffer first, then converted into staff and
    // preferences together. This follows the ordinary reads, so the converted rows are in place
    // when the links are checked. The count is 0 to 3, fewer than the rows of either table.
    std::vector<std::uint8_t> staff_buffer;
    DATABASE_INDEX old_staff{};
    old_staff.type = static_cast<std::int32_t>(TABLE_KIND::staff);
    old_staff.version = 1;
    old_staff.count = counts % 4;
    if (read_version_1_staff(source, old_staff, staff_buffer))
        convert_version_1_staff(staff_buffer, std::span(tables.staff.records), std::span(tables.preferences.records));

    // The top bit of flags, 0 or 1, which also picks the version for players and colours. Both
    // calls below must get the same value, or the second would not repeat the first check.
    const int flag = flags >> 7;
    resolve_database_indexes(tables, flag);
    if (resolve_database_indexes(tables, flag) != 0) std::abort();
    // Adds 0, 1 or 2 rows, and only after the second check, so that the new rows play no part in
    // its count of repairs.
    tables.add_comp_history_rows(counts % 3);
}

}  // namespace

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    INDEX_FILE index;
    index.human_slot_count = 16;
    // kind and slot advance separately: the kind none is skipped without using up a slot, so the
    // entries are filled without a gap.
    for (std::int32_t kind = 0, slot = 0; kind < table_kind_count; ++kind) {
        if (kind == static_cast<std::int32_t>(TABLE_KIND::none)) continue;
        DATABASE_INDEX& entry = index.entries[static_cast<std::size_t>(slot++)];
        set_index_entry_file_name(entry, "table.dat");
        entry.type = kind;
        // Using the kind as the count gives each entry a different number, so entries that were
        // mixed up would not look alike.
        entry.count = kind;
        entry.version = get_table_kind_info(kind)->written_version;
    }
    std::vector<std::vector<std::uint8_t>> seeds;
    seeds.push_back(write_index_file(index));
    // The second seed keeps the same entries and adds the saved game flag and a club id map of
    // three numbers, so both shapes of index are there to start from.
    index.saved_game_flag = 1;
    index.club_id_map = std::vector<std::int32_t>{4, 1, 0};
    seeds.push_back(write_index_file(index));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static test_support::RECORDING_REPORTS& reports = *new test_support::RECORDING_REPORTS;
    reports.clear();
    // Emptied for each input, so the text does not pile up over a long run.
    clear_debug_text();
    const std::span<const std::uint8_t> input(data, size);
    check_index(input);
    check_tables(input);
    return 0;
}
