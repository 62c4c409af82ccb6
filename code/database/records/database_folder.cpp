/*
 * Saves the loaded tables as separate files while filling an index that describes them. A local
 * writer holds the next free index position; a successful file fills that entry and is appended to
 * the caller's list. The calls are chained, so the first failure ends the run with its error text,
 * and the index is written only after the table files.
 */
#include "code/database/records/database_folder.h"

#include "code/database/records/database_index.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/db_files.h"
#include "code/database/records/table_kinds.h"

namespace {

// The index entries being filled and the files written so far.
struct FOLDER_WRITER {
    const std::string& folder;
    INDEX_FILE index;
    std::size_t position = 0;
    std::vector<WRITTEN_TABLE>& written;
    std::string& error;

    // Takes `count` records from `first`, so two files can be cut from one shared table. The file
    // holds just that run, which is why the entry's offset is 0.
    template <class RECORD>
    bool add(TABLE_KIND kind, const char* name, const RECORD_TABLE<RECORD>& table, std::int32_t first,
             std::int32_t count)
    {
        std::vector<std::uint8_t> bytes;
        // With no records the bytes stay empty, but the file is still written and listed.
        if (count > 0) write_records(bytes, table.records.data() + first, static_cast<std::size_t>(count));
        if (!write_file_bytes(table_file_path(folder, name), bytes)) {
            error = std::string("cannot write ") + name;
            return false;
        }
        // The position moves only after the file was written, so the entries and `written` stay in
        // step.
        DATABASE_INDEX& entry = index.entries[position++];
        set_index_entry_file_name(entry, name);
        entry.type = static_cast<std::int32_t>(kind);
        entry.count = count;
        entry.offset = 0;
        entry.version = get_table_kind_info(entry.type)->written_version;
        written.push_back({name, count});
        return true;
    }
};

}  // namespace

bool write_database_folder(const DATABASE_TABLES& t, const std::string& folder, std::vector<WRITTEN_TABLE>& written,
                           std::string& error)
{
    FOLDER_WRITER w{folder, {}, 0, written, error};
    // National sides end the club table: of 500 rows with 100 national ones, rows 0 to 399 go to
    // club.dat and 400 to 499 to nat_club.dat.
    const std::int32_t clubs = t.clubs.count - t.nation_club_count;
    const std::int32_t club_rows = t.comp_history.count - t.nation_comp_history_count;
    using K = TABLE_KIND;
    // The order here is the index order. The comp runs stop at the counted nation comps, which
    // leaves the spare slots behind them out.
    const bool ok =
        w.add(K::continents, "continent.dat", t.continents, 0, t.continents.count) &&
        w.add(K::nations, "nation.dat", t.nations, 0, t.nations.count) &&
        w.add(K::cities, "city.dat", t.cities, 0, t.cities.count) &&
        w.add(K::stadiums, "stadium.dat", t.stadiums, 0, t.stadiums.count) &&
        w.add(K::colours, "colour.dat", t.colours, 0, t.colours.count) &&
        w.add(K::clubs, "club.dat", t.clubs, 0, clubs) &&
        w.add(K::nation_clubs, "nat_club.dat", t.clubs, clubs, t.nation_club_count) &&
        w.add(K::staff, "staff.dat", t.staff, 0, t.staff.count) &&
        w.add(K::non_players, "nonplayer.dat", t.non_players, 0, t.non_players.count) &&
        w.add(K::players, "player.dat", t.players, 0, t.players.count) &&
        w.add(K::preferences, "Preferences.dat", t.preferences, 0, t.preferences.count) &&
        w.add(K::staff_history, "staff_history.dat", t.staff_history, 0, t.staff_history.count) &&
        w.add(K::club_comps, "club_comp.dat", t.comps, 0, t.first_nation_comp) &&
        w.add(K::nation_comps, "nation_comp.dat", t.comps, t.first_nation_comp, t.nation_comp_count) &&
        w.add(K::club_comp_history, "club_comp_history.dat", t.comp_history, 0, club_rows) &&
        w.add(K::nation_comp_history, "nation_comp_history.dat", t.comp_history, club_rows,
              t.nation_comp_history_count) &&
        w.add(K::staff_comps, "staff_comp.dat", t.staff_comps, 0, t.staff_comps.count) &&
        w.add(K::staff_comp_history, "staff_comp_history.dat", t.staff_comp_history, 0, t.staff_comp_history.count) &&
        w.add(K::officials, "official.dat", t.officials, 0, t.officials.count) &&
        w.add(K::first_names, "first_names.dat", t.first_names, 0, t.first_names.count) &&
        w.add(K::second_names, "second_names.dat", t.second_names, 0, t.second_names.count) &&
        w.add(K::common_names, "common_names.dat", t.common_names, 0, t.common_names.count);
    if (!ok) return false;
    // The 22 calls above fill the whole index, so this loop marks entries only when a table is
    // left out of the chain.
    for (; w.position < w.index.entries.size(); ++w.position)
        w.index.entries[w.position].type = static_cast<std::int32_t>(K::none);
    // A zero flag makes write_index_file stop after the base part.
    w.index.saved_game_flag = 0;
    if (!write_file_bytes(table_file_path(folder, "index.dat"), write_index_file(w.index))) {
        error = "cannot write index.dat";
        return false;
    }
    return true;
}
