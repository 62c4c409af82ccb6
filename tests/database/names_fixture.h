// Test helpers for the names: the tiny database with named records, the temp folder key pointed at a
// scratch folder, name files built from the records, and a clean slate for every global the names keep.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/os.h"
#include "code/database/records/database_tables.h"
#include "code/database/names/english_names.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/name_files.h"
#include "code/database/names/person_names.h"
#include "tests/database/database_fixture.h"
#include "tests/support/recording_reports.h"

namespace database_test {

// Copies at most N - 1 bytes, so the last byte stays zero and the text is always terminated: with
// N = 26, a text of 30 characters keeps its first 25. The field is cleared first, so no tail of a
// longer old text is left behind the new one.
template <std::size_t N>
void set_text(char (&field)[N], const std::string& text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The entries of a name file, by block (header order), each entry its raw bytes.
struct NAME_FILE_CONTENT {
    // Indexed by the numeric value of NAME_BLOCK, which is also the order of the header counts.
    // The entries go to disk in name_file_order instead, so an index here is no position in the
    // file.
    std::array<std::vector<std::vector<std::uint8_t>>, name_block_count> entries;
};

// Entries taken from the records' text bytes (from byte 4), every text that is not empty prefixed.
inline NAME_FILE_CONTENT name_file_from_records(const DATABASE_TABLES& tables, const std::string& prefix)
{
    NAME_FILE_CONTENT content;
    // Builds one entry by copying the record's bytes and then rewriting each listed text in place.
    // The pairs are offset and width within the entry, not the record: the entry starts at record
    // byte 4, so offset 52 is record byte 56. They must follow the record layout, or the prefix
    // lands in the wrong field.
    const auto add = [&](NAME_BLOCK block, const auto& record, std::initializer_list<std::pair<std::size_t, std::size_t>> texts) {
        const auto size = static_cast<std::size_t>(name_entry_sizes[static_cast<std::size_t>(block)]);
        std::vector<std::uint8_t> entry(size);
        // The smaller of the two sizes keeps the copy inside both buffers. If the entry is longer
        // than the rest of the record, its tail keeps the zeros the vector was created with.
        std::memcpy(entry.data(), reinterpret_cast<const std::uint8_t*>(&record) + 4, std::min(size, sizeof record - 4));
        for (auto [offset, width] : texts) {
            std::string text(reinterpret_cast<const char*>(entry.data() + offset), strnlen(reinterpret_cast<const char*>(entry.data() + offset), width));
            if (text.empty()) continue;
            // Cut to leave a terminating zero: in a width of 26, a prefix of 3 and a text of 24
            // make 27 characters, of which 25 stay.
            text = (prefix + text).substr(0, width - 1);
            std::memset(entry.data() + offset, 0, width);
            std::memcpy(entry.data() + offset, text.data(), text.size());
        }
        content.entries[static_cast<std::size_t>(block)].push_back(entry);
    };
    for (const CLUB& club : tables.clubs.counted()) add(NAME_BLOCK::clubs, club, {{0, 51}, {52, 26}});
    for (const CONTINENT& continent : tables.continents.counted()) add(NAME_BLOCK::continents, continent, {{0, 26}, {31, 26}});
    // Competitions added at run time are counted at the end of the table and get no entry: with a
    // count of 12 and 2 of them, indices 0 to 9 are written.
    const std::int32_t named = tables.comps.count - tables.runtime_comp_count;
    for (std::int32_t i = 0; i < named; ++i) {
        const CLUB_COMP& comp = tables.comps[i];
        // One table feeds two blocks, split by index alone: the competitions before
        // first_nation_comp are club competitions, the others nation competitions.
        add(i < tables.first_nation_comp ? NAME_BLOCK::club_comps : NAME_BLOCK::nation_comps, comp, {{0, 51}, {52, 26}});
    }
    for (const NATION& nation : tables.nations.counted()) add(NAME_BLOCK::nations, nation, {{0, 51}, {52, 26}, {83, 26}});
    for (const CITY& city : tables.cities.counted()) {
        // Built by hand from the name alone, not copied from the record. At most 50 of the 52
        // bytes are text, so the last two stay zero.
        std::vector<std::uint8_t> entry(52);
        std::string text = prefix + std::string(city.name, strnlen(city.name, sizeof city.name));
        std::memcpy(entry.data(), text.data(), std::min<std::size_t>(text.size(), 50));
        content.entries[std::size_t(NAME_BLOCK::cities)].push_back(entry);
    }
    for (const STADIUM& stadium : tables.stadiums.counted()) add(NAME_BLOCK::stadiums, stadium, {{0, 51}});
    for (const STAFF_COMP& award : tables.staff_comps.counted()) add(NAME_BLOCK::staff_comps, award, {{0, 51}, {52, 26}});
    return content;
}

// Writes the file; `counts` overrides the header when given. A foreign marker stores the counts swapped.
inline void write_name_file(const std::string& path, const NAME_FILE_CONTENT& content, bool foreign = false,
                            std::array<std::int32_t, name_block_count>* counts = nullptr)
{
    std::array<std::int32_t, name_block_count> header{};
    for (std::size_t k = 0; k < name_block_count; ++k) header[k] = static_cast<std::int32_t>(content.entries[k].size());
    // Only the header changes; the entries written below still come from the content, so a test
    // can make a file whose counts disagree with its body. The counts are copied, so the swap
    // below leaves the caller's array as it was.
    if (counts) header = *counts;
    if (foreign) swap_int_array(header.data(), name_block_count);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // A fatal assertion only returns from this function, which must therefore return void. The
    // calling test goes on unless it checks for the failure itself.
    ASSERT_NE(file, nullptr);
    std::fwrite(header.data(), 4, header.size(), file);
    // The body follows name_file_order and has no separators, so a block's start depends on the
    // sizes and counts of the blocks written before it.
    for (NAME_BLOCK block : name_file_order) {
        for (const auto& entry : content.entries[static_cast<std::size_t>(block)]) std::fwrite(entry.data(), 1, entry.size(), file);
    }
    write_file_marker(file, foreign ? FILE_MARKER_FOREIGN : FILE_MARKER_NATIVE);
    std::fclose(file);
}

// The tiny database in the running game's tables, with names, and ZEV_TEMP pointing at a scratch folder.
class NAMES_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied before setenv runs, since changing the variable may invalidate the
        // pointer getenv gave. The flag is kept apart because an unset variable and an empty one
        // both leave old_temp_ empty.
        const char* old = std::getenv("ZEV_TEMP");
        old_temp_ = old ? old : "";
        had_temp_ = old != nullptr;
        ::setenv("ZEV_TEMP", folder_.path().string().c_str(), 1);
        DATABASE_TABLES& tables = database_tables();
        make_tiny_database(tables);
        // Each name carries its record's id, so a text read back tells which record it came from,
        // and records with different ids get different names.
        for (CLUB& club : tables.clubs.records) {
            set_text(club.name, "Club " + std::to_string(club.id));
            set_text(club.short_name, "C" + std::to_string(club.id));
        }
        for (NATION& nation : tables.nations.records) {
            set_text(nation.name, "Nation " + std::to_string(nation.id));
            set_text(nation.short_name, "N" + std::to_string(nation.id));
            set_text(nation.abbreviation, "NA" + std::to_string(nation.id));
            set_text(nation.nationality, "Nationish " + std::to_string(nation.id));
        }
        for (CONTINENT& continent : tables.continents.records) {
            set_text(continent.name, "Continent " + std::to_string(continent.id));
            set_text(continent.adjective, "Continental " + std::to_string(continent.id));
        }
        for (CLUB_COMP& comp : tables.comps.records) set_text(comp.name, "Comp " + std::to_string(comp.id));
        for (STAFF_COMP& award : tables.staff_comps.records) set_text(award.name, "Award " + std::to_string(award.id));
        for (STADIUM& stadium : tables.stadiums.records) set_text(stadium.name, "Stadium " + std::to_string(stadium.id));
        for (CITY& city : tables.cities.records) set_text(city.name, "City " + std::to_string(city.id));
        // The globals start clean and are not built here. A test that needs the index globals
        // builds them itself, after its last change to the names.
        reset_index_globals();
        release_english_names();
        reset_person_names();
    }
    void TearDown() override
    {
        if (had_temp_) ::setenv("ZEV_TEMP", old_temp_.c_str(), 1);
        else ::unsetenv("ZEV_TEMP");
        // The tables and the name globals are shared by the whole process, so what one test leaves
        // in them would reach the next.
        database_tables().reset();
        reset_index_globals();
        release_english_names();
        reset_person_names();
    }
    std::string temp_file(const char* name) const { return folder_.file(name); }

    // A member, so the folder exists before SetUp points ZEV_TEMP at it and is destroyed only
    // after TearDown has restored the variable.
    test_support::TEMP_FOLDER folder_;
    std::string old_temp_;
    bool had_temp_ = false;
};

}  // namespace database_test
