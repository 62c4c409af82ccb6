// Fuzzes the name files: the input is eng.lng of the temp folder, read by the reload of the names, the
// English names and the index globals over a small database. A damaged file must be refused or read
// within its bounds, and every record text must stay terminated within its field.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "code/database/records/database_tables.h"
#include "code/database/names/english_names.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/name_files.h"
#include "code/database/records/table_kinds.h"
#include "tests/support/record_tables.h"
#include "tests/support/recording_reports.h"

namespace {

using test_support::allocate_with_ids;

// The counts of the small database, in header order.
constexpr std::int32_t counts[name_block_count] = {5, 1, 1, 2, 1, 1, 1, 1};

void make_database(std::int32_t language)
{
    DATABASE_TABLES& tables = database_tables();
    tables.reset();
    allocate_with_ids(tables.clubs, counts[0]);
    tables.nation_club_count = 4;
    allocate_with_ids(tables.continents, counts[1]);
    allocate_with_ids(tables.nations, counts[3]);
    allocate_with_ids(tables.cities, counts[4]);
    allocate_with_ids(tables.stadiums, counts[6]);
    allocate_with_ids(tables.staff_comps, counts[7]);
    allocate_with_ids(tables.comps, counts[2] + counts[5] + spare_comp_slot_count);
    tables.first_nation_comp = counts[5];
    tables.nation_comp_count = counts[2];
    tables.runtime_comp_count = spare_comp_slot_count;
    tables.database_language = language;
}

template <std::size_t N>
void expect_terminated(const char (&field)[N])
{
    if (strnlen(field, N) == N) std::abort();
}

void check_records()
{
    const DATABASE_TABLES& tables = database_tables();
    for (const CLUB& club : tables.clubs.records) {
        expect_terminated(club.name);
        expect_terminated(club.short_name);
    }
    for (const NATION& nation : tables.nations.records) {
        expect_terminated(nation.name);
        expect_terminated(nation.short_name);
        expect_terminated(nation.abbreviation);
        expect_terminated(nation.nationality);
    }
    for (const CLUB_COMP& comp : tables.comps.records) expect_terminated(comp.name);
    for (const CITY& city : tables.cities.records) expect_terminated(city.name);
}

}  // namespace

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    std::vector<std::uint8_t> file(name_file_header_size);
    std::memcpy(file.data(), counts, sizeof counts);
    for (std::size_t k = 0; k < name_block_count; ++k) {
        for (std::int32_t i = 0; i < counts[k]; ++i) {
            std::vector<std::uint8_t> entry(static_cast<std::size_t>(name_entry_sizes[k]));
            std::memcpy(entry.data(), "Spain", 6);
            file.insert(file.end(), entry.begin(), entry.end());
        }
    }
    return {file};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static test_support::RECORDING_REPORTS& reports = *new test_support::RECORDING_REPORTS;
    static const std::filesystem::path folder = [] {
        // In memory where the system offers it: the input is written to a file on every run.
        static test_support::TEMP_FOLDER scratch(true);
        const std::filesystem::path path = scratch.path();
        ::setenv("ZEV_TEMP", path.string().c_str(), 1);
        return path;
    }();
    reports.clear();
    const std::string path = (folder / "eng.lng").string();
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    make_database(LANGUAGE_FRENCH);
    release_english_names();
    reload_database_names_for_language(LANGUAGE_ENGLISH);
    check_records();

    make_database(LANGUAGE_GERMAN);
    if (size % 2) database_tables().club_id_map = std::vector<std::int32_t>{4, 3, 2, 1, 1000};
    release_english_names();
    // Setting the globals reports every one of them missing here, which is slow: one input in sixteen.
    if (size % 16 < 2) build_index_globals();
    for (const CLUB& club : database_tables().clubs.records) {
        if (std::strlen(get_club_english_name_block(&club)) > 50 || std::strlen(get_club_english_short_name(&club)) > 25) std::abort();
    }
    for (const NATION& nation : database_tables().nations.records) {
        if (std::strlen(get_nation_english_name(&nation)) > 50) std::abort();
    }
    for (const CLUB_COMP& comp : database_tables().comps.records) {
        if (std::strlen(get_comp_english_name(&comp)) > 50) std::abort();
    }
    for (std::int32_t* global : {&SPAIN, &ARSENAL}) {
        if (*global >= 2 + spare_comp_slot_count) std::abort();
    }
    release_english_names();
    return 0;
}
