#include "tests/database/database_files_fixture.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "base/zip_file.h"
#include "code/database/records/db_files.h"
#include "code/services/service_slot.h"
#include "code/database/game_state.h"
#include "code/database/names/names_seam.h"
#include "code/database/records/table_kinds.h"

namespace database_test {

namespace {

template <class RECORD>
void add_table(INDEX_FILE& index, std::size_t& position, const std::string& folder, TABLE_KIND kind, const char* name,
               const RECORD_TABLE<RECORD>& table, std::int32_t first, std::int32_t count)
{
    std::vector<std::uint8_t> bytes;
    write_records(bytes, table.records.data() + first, static_cast<std::size_t>(count));
    write_file_bytes(table_file_path(folder, name), bytes);
    DATABASE_INDEX& entry = index.entries[position++];
    set_index_entry_file_name(entry, name);
    entry.type = static_cast<std::int32_t>(kind);
    entry.count = count;
    entry.offset = 0;
    entry.version = get_table_kind_info(entry.type)->written_version;
}

template <class RECORD>
void append_image(std::vector<std::uint8_t>& image, const RECORD_TABLE<RECORD>& table)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(table.records.data());
    image.insert(image.end(), bytes, bytes + table.records.size() * sizeof(RECORD));
    const std::int32_t values[] = {table.count, table.allocated()};
    const auto* counts = reinterpret_cast<const std::uint8_t*>(values);
    image.insert(image.end(), counts, counts + sizeof values);
}

}  // namespace

void write_data_folder(const DATABASE_TABLES& t, const std::string& folder)
{
    INDEX_FILE index;
    std::size_t p = 0;
    const std::int32_t clubs = t.clubs.count - t.nation_club_count;
    const std::int32_t club_rows = t.comp_history.count - t.nation_comp_history_count;
    add_table(index, p, folder, TABLE_KIND::continents, "continent.dat", t.continents, 0, t.continents.count);
    add_table(index, p, folder, TABLE_KIND::nations, "nation.dat", t.nations, 0, t.nations.count);
    add_table(index, p, folder, TABLE_KIND::cities, "city.dat", t.cities, 0, t.cities.count);
    add_table(index, p, folder, TABLE_KIND::stadiums, "stadium.dat", t.stadiums, 0, t.stadiums.count);
    add_table(index, p, folder, TABLE_KIND::colours, "colour.dat", t.colours, 0, t.colours.count);
    add_table(index, p, folder, TABLE_KIND::clubs, "club.dat", t.clubs, 0, clubs);
    add_table(index, p, folder, TABLE_KIND::nation_clubs, "nat_club.dat", t.clubs, clubs, t.nation_club_count);
    add_table(index, p, folder, TABLE_KIND::staff, "staff.dat", t.staff, 0, t.staff.count);
    add_table(index, p, folder, TABLE_KIND::non_players, "nonplayer.dat", t.non_players, 0, t.non_players.count);
    add_table(index, p, folder, TABLE_KIND::players, "player.dat", t.players, 0, t.players.count);
    add_table(index, p, folder, TABLE_KIND::preferences, "Preferences.dat", t.preferences, 0, t.preferences.count);
    add_table(index, p, folder, TABLE_KIND::staff_history, "staff_history.dat", t.staff_history, 0, t.staff_history.count);
    add_table(index, p, folder, TABLE_KIND::club_comps, "club_comp.dat", t.comps, 0, t.first_nation_comp);
    add_table(index, p, folder, TABLE_KIND::nation_comps, "nation_comp.dat", t.comps, t.first_nation_comp, t.nation_comp_count);
    add_table(index, p, folder, TABLE_KIND::club_comp_history, "club_comp_history.dat", t.comp_history, 0, club_rows);
    add_table(index, p, folder, TABLE_KIND::nation_comp_history, "nation_comp_history.dat", t.comp_history, club_rows,
              t.nation_comp_history_count);
    add_table(index, p, folder, TABLE_KIND::staff_comps, "staff_comp.dat", t.staff_comps, 0, t.staff_comps.count);
    add_table(index, p, folder, TABLE_KIND::staff_comp_history, "staff_comp_history.dat", t.staff_comp_history, 0,
              t.staff_comp_history.count);
    add_table(index, p, folder, TABLE_KIND::officials, "official.dat", t.officials, 0, t.officials.count);
    add_table(index, p, folder, TABLE_KIND::first_names, "first_names.dat", t.first_names, 0, t.first_names.count);
    add_table(index, p, folder, TABLE_KIND::second_names, "second_names.dat", t.second_names, 0, t.second_names.count);
    add_table(index, p, folder, TABLE_KIND::common_names, "common_names.dat", t.common_names, 0, t.common_names.count);
    index.saved_game_flag = 0;
    write_file_bytes(table_file_path(folder, "index.dat"), write_index_file(index));
}

int LOAD_ENVIRONMENT::index_builds = 0;

LOAD_ENVIRONMENT::LOAD_ENVIRONMENT()
{
    if (const char* previous = std::getenv("ZEV_TEMP")) {
        had_previous_ = true;
        previous_ = previous;
    }
    ::setenv("ZEV_TEMP", temp_.path().string().c_str(), 1);
    reset_game_state();
    reset_services();
    reset_names_seam();
    game_state().game_start_date = DATE::DATE_from_dmy(1, 0, 2001, -1);
    index_builds = 0;
    names_seam().build_index_globals = [] { ++index_builds; };
}

LOAD_ENVIRONMENT::~LOAD_ENVIRONMENT()
{
    database_tables().reset();
    reset_game_state();
    reset_services();
    reset_names_seam();
    if (had_previous_)
        ::setenv("ZEV_TEMP", previous_.c_str(), 1);
    else
        ::unsetenv("ZEV_TEMP");
}

std::vector<std::uint8_t> database_image(const DATABASE_TABLES& t)
{
    std::vector<std::uint8_t> image;
    append_image(image, t.continents);
    append_image(image, t.nations);
    append_image(image, t.cities);
    append_image(image, t.stadiums);
    append_image(image, t.clubs);
    append_image(image, t.staff);
    append_image(image, t.non_players);
    append_image(image, t.players);
    append_image(image, t.preferences);
    append_image(image, t.staff_history);
    append_image(image, t.comps);
    append_image(image, t.comp_history);
    append_image(image, t.staff_comps);
    append_image(image, t.staff_comp_history);
    append_image(image, t.officials);
    append_image(image, t.colours);
    append_image(image, t.first_names);
    append_image(image, t.second_names);
    append_image(image, t.common_names);
    const std::int32_t values[] = {t.nation_club_count, t.first_nation_comp, t.nation_comp_count, t.nation_comp_history_count,
                                   t.runtime_comp_count, t.human_slot_count, t.database_language};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(values);
    image.insert(image.end(), bytes, bytes + sizeof values);
    return image;
}

std::vector<std::string> archive_member_names(const std::string& archive)
{
    std::vector<std::string> names;
    std::ifstream in(archive, std::ios::binary);
    std::int32_t header[3] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return names;
    for (std::int32_t i = 0; i < header[2] && i < zip_directory_size; ++i) {
        ZIP_DIR_ENTRY entry{};
        if (!in.read(reinterpret_cast<char*>(&entry), sizeof entry)) break;
        names.emplace_back(entry.name, strnlen(entry.name, sizeof entry.name));
    }
    return names;
}

}  // namespace database_test
