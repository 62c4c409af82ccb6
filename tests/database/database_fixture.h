// Test helpers: records full of arbitrary bytes, index entries, and a tiny consistent database.
//
// GoogleTest's comparisons take their operands by reference, which must never bind to a field of a packed
// record: compare a copy, `EXPECT_EQ(+club.nation, no_link)`.
#pragma once

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "code/database/records/database_tables.h"
#include "code/database/records/table_kinds.h"

namespace database_test {

// `count` records whose every byte is drawn from a generator seeded with `seed`.
template <class RECORD>
std::vector<RECORD> arbitrary_records(std::size_t count, unsigned seed)
{
    std::mt19937 generator(seed);
    std::vector<RECORD> records(count);
    auto* bytes = reinterpret_cast<std::uint8_t*>(records.data());
    for (std::size_t i = 0; i < count * sizeof(RECORD); ++i) bytes[i] = static_cast<std::uint8_t>(generator());
    return records;
}

inline DATABASE_INDEX make_entry(TABLE_KIND kind, std::int32_t count, std::int32_t version, std::int32_t offset = 0,
                                 const char* file_name = "table.dat")
{
    DATABASE_INDEX entry{};
    std::strncpy(entry.file_name, file_name, sizeof entry.file_name - 1);
    entry.type = static_cast<std::int32_t>(kind);
    entry.count = count;
    entry.offset = offset;
    entry.version = version;
    return entry;
}

// A small world whose every link is in range: 2 continents, 3 nations, 3 cities, 3 stadiums, 4 colours,
// 4 clubs and the 6 national sides, 8 people (4 players, 4 non-players) with the virtual people behind
// them, 2 club comps, 1 nation comp and the spare slots, 3 history rows, 1 award with 1 edition,
// 2 officials and 3 names in each name table.
void make_tiny_database(DATABASE_TABLES& tables);

}  // namespace database_test
