// Fuzzes loading the database: the input is the index.dat of a folder that holds the table files of a
// small saved database. A damaged index must be refused or loaded within the tables' bounds: after a load
// every count lies within its table and the fixed spare records are in place.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "code/database/records/database_load.h"
#include "code/database/records/database_save.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/db_files.h"
#include "code/database/names/names_seam.h"
#include "code/database/records/table_kinds.h"
#include "tests/support/record_tables.h"
#include "tests/support/recording_reports.h"

namespace {

using test_support::allocate_with_ids;

// A small database whose zeroed links all point at record 0, saved with its index into the folder.
void save_small_database(const std::string& folder)
{
    // The tables are one set shared by the whole program, so they are emptied before being filled
    // and again after saving. A later load then cannot pass by finding these records still in
    // memory.
    DATABASE_TABLES& t = database_tables();
    t.reset();
    allocate_with_ids(t.continents, 2);
    allocate_with_ids(t.nations, 2);
    allocate_with_ids(t.cities, 2);
    allocate_with_ids(t.stadiums, 2);
    allocate_with_ids(t.colours, 2);
    allocate_with_ids(t.clubs, 7);
    // Four of the seven clubs are counted as nation clubs, so both clubs and nation_clubs, which
    // are separate kinds in the index, have rows to save.
    t.nation_club_count = 4;
    // The virtual persons are asked for apart from the 20 records. The seed check after loading
    // expects a staff count of 20, so they must not be counted.
    allocate_with_ids(t.staff, 20, virtual_person_count);
    allocate_with_ids(t.non_players, 20);
    allocate_with_ids(t.players, 20, virtual_person_count);
    allocate_with_ids(t.preferences, 20);
    allocate_with_ids(t.staff_history, 2);
    // Three ordinary comps with the spare slots on top. The nation comps start at 2 and number 1,
    // so they end at 2 + 1 = 3, just where the ordinary ones end.
    allocate_with_ids(t.comps, 3 + spare_comp_slot_count);
    t.first_nation_comp = 2;
    t.nation_comp_count = 1;
    allocate_with_ids(t.comp_history, 3);
    t.nation_comp_history_count = 1;
    allocate_with_ids(t.staff_comps, 1);
    allocate_with_ids(t.staff_comp_history, 1);
    allocate_with_ids(t.officials, 1);
    allocate_with_ids(t.first_names, 20);
    allocate_with_ids(t.second_names, 20);
    allocate_with_ids(t.common_names, 20);
    // The fuzz target demands these same two values after every successful load, whatever the
    // index says, so a change here must be matched there.
    t.runtime_comp_count = spare_comp_slot_count;
    t.human_slot_count = human_slot_total;
    t.database_language = 0;
    const TABLE_KIND kinds[] = {
        TABLE_KIND::clubs, TABLE_KIND::nation_clubs, TABLE_KIND::colours, TABLE_KIND::continents, TABLE_KIND::nations,
        TABLE_KIND::stadiums, TABLE_KIND::staff, TABLE_KIND::officials, TABLE_KIND::non_players, TABLE_KIND::players,
        TABLE_KIND::staff_comps, TABLE_KIND::club_comps, TABLE_KIND::first_names, TABLE_KIND::second_names,
        TABLE_KIND::common_names, TABLE_KIND::nation_comps, TABLE_KIND::staff_history, TABLE_KIND::staff_comp_history,
        TABLE_KIND::club_comp_history, TABLE_KIND::nation_comp_history, TABLE_KIND::cities, TABLE_KIND::preferences};
    // The position in kinds decides the index entry and the file name: entry 2 holds the colours
    // in table2.dat. The list must have at least index_entry_count kinds, or this loop reads past
    // its end.
    for (std::size_t i = 0; i < index_entry_count; ++i) {
        t.index[i].type = static_cast<std::int32_t>(kinds[i]);
        set_index_entry_file_name(t.index[i], "table" + std::to_string(i) + ".dat");
    }
    // Two tables share a file, one behind the other.
    set_index_entry_file_name(t.index[1], "table0.dat");
    if (!save_database(folder.c_str(), 0, 0, 0)) std::abort();
    t.reset();
}

const std::filesystem::path& fuzz_folder()
{
    // The set-up runs once, on the first call, and everything that needs the folder or the
    // replaced name functions gets there through this function.
    static const std::filesystem::path folder = [] {
        // Static, so that the folder object outlives the lambda, which hands back only a path.
        static test_support::TEMP_FOLDER scratch(true);
        const std::filesystem::path path = scratch.path();
        // ZEV_TEMP is then pointed at this folder, with overwriting on, so a value already in the
        // environment does not send temporary files elsewhere.
        std::filesystem::create_directories(path / "temp");
        ::setenv("ZEV_TEMP", (path / "temp").string().c_str(), 1);
        // Building the name globals becomes a no-op and the names file is reported present for
        // every language, so these two steps do not depend on language files in the scratch
        // folder.
        names_seam().build_index_globals = [] {};
        names_seam().language_names_file_exists = [](LANGUAGE_ID) { return 1; };
        return path;
    }();
    return folder;
}

}  // namespace

std::vector<std::vector<std::uint8_t>> tactivo_fuzz_seed_inputs()
{
    // Made with new and never deleted, so the recorder is not destroyed at exit while other static
    // objects are still being taken down.
    static test_support::RECORDING_REPORTS& reports = *new test_support::RECORDING_REPORTS;
    reports.clear();
    // The table files saved here stay in the folder. The fuzz target replaces index.dat alone, so
    // an index naming these files has something to load only once this has run.
    save_small_database(fuzz_folder().string());
    std::vector<std::uint8_t> index;
    if (!read_file_bytes((fuzz_folder() / "index.dat").string(), index)) std::abort();
    // The seed itself loads.
    if (!load_database_from_folder(fuzz_folder().string().c_str()) || database_tables().staff.count != 20) std::abort();
    // The check above filled the shared tables, and they must be empty again before the first
    // input.
    database_tables().reset();
    return {index};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static test_support::RECORDING_REPORTS& reports = *new test_support::RECORDING_REPORTS;
    reports.clear();
    const std::string folder = fuzz_folder().string();
    // An index that cannot be written is a trouble of the disk, not of the loader, so the input is
    // passed over.
    if (!write_file_bytes(folder + "/index.dat", {data, size})) return 0;
    try {
        if (load_database_from_folder(folder.c_str())) {
            const DATABASE_TABLES& t = database_tables();
            if (t.human_slot_count != human_slot_total || t.runtime_comp_count != spare_comp_slot_count) std::abort();
            if (t.staff.count > t.staff.allocated() || t.players.count > t.players.allocated()) std::abort();
            if (t.nation_club_count > t.clubs.count || t.nation_comp_history_count > t.comp_history.count) std::abort();
            // The nation comps are a range inside the comps table, so its end is tested and not
            // just its length: 2 + 1 = 3 in the seed.
            if (t.first_nation_comp + t.nation_comp_count > t.comps.count) std::abort();
            for (const STAFF& person : t.staff.counted()) {
                // Links are held against the counts, not the allocated sizes, so a link to a spare
                // record behind the counted ones fails too.
                if (person.player >= t.players.count || person.non_player >= t.non_players.count) std::abort();
                if (person.club >= t.clubs.count || person.preferences >= t.preferences.count) std::abort();
            }
        }
    } catch (const test_support::FATAL_ERROR_REACHED&) {
        // An older staff table beside a preferences table ends the game by design.
    }
    // Reached after a load, a refusal and a caught fatal error alike, so no input leaves records
    // for the next one.
    database_tables().reset();
    return 0;
}
