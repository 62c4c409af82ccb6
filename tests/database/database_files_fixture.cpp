/*
 * Writes tables out as a data folder, gives load tests a known global state, and turns tables into
 * bytes that can be compared. LOAD_ENVIRONMENT resets the game state, services and names seam both
 * when it is built and when it is destroyed, so nothing set in one test reaches the next through
 * them.
 */
#include "tests/database/database_files_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "base/zip_file.h"
#include "code/database/records/database_folder.h"
#include "code/database/records/db_files.h"
#include "code/services/service_slot.h"
#include "code/database/game_state.h"
#include "code/database/names/names_seam.h"
#include "code/database/records/table_kinds.h"

namespace database_test {

namespace {

// Copies all allocated records, not just the first count, so differences in spare records show up
// too. Padding bytes are compared as well.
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
    // A failed ASSERT leaves only this function; the calling test carries on.
    std::vector<WRITTEN_TABLE> written;
    std::string error;
    ASSERT_TRUE(write_database_folder(t, folder, written, error)) << error;
}

int LOAD_ENVIRONMENT::index_builds = 0;

LOAD_ENVIRONMENT::LOAD_ENVIRONMENT()
{
    // The old value is copied because setenv may invalidate the pointer from getenv.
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
    // Must follow reset_names_seam. Counting calls instead of looking names up lets a tiny
    // database load without the named records.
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

// The append order is part of the result. Each table adds 8 bytes of counts even when empty, so 19
// empty tables and the seven closing values give 180 bytes.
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
    // The third header value is the entry count; the cap bounds a damaged one, and a negative one
    // gives no names.
    for (std::int32_t i = 0; i < header[2] && i < zip_directory_size; ++i) {
        ZIP_DIR_ENTRY entry{};
        if (!in.read(reinterpret_cast<char*>(&entry), sizeof entry)) break;
        // A name may fill its field without a terminator, hence strnlen.
        names.emplace_back(entry.name, strnlen(entry.name, sizeof entry.name));
    }
    return names;
}

}  // namespace database_test
