/*
 * Builds the files of a data folder in memory and writes them out. write_world_folder goes first
 * to the table files, then to the name file, the language file, game.cfg and the two text files,
 * and stops at the first failure, leaving what it has written so far. The build functions only
 * return bytes or text and touch no disk. write_euro_config is a separate step with its own source
 * folder, which write_world_folder does not call.
 */
#include "tools/worldgen/world_output.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <cstring>

#include "code/database/records/database_folder.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/db_files.h"
#include "code/database/names/name_files.h"
#include "code/database/records/table_kinds.h"
#include "platform/little_endian.h"
#include "tools/langtool/ldb_writer.h"
#include "tools/worldgen/world_text.h"

namespace world {

namespace {

// Copies the raw bytes behind each record's id, so RECORD must begin with a 4-byte id directly
// followed by a text block of at least entry_size bytes. With an entry size of 50, bytes 4 to 53
// of each record are copied.
template <class RECORD>
void append_names(std::vector<std::uint8_t>& out, const RECORD* records, std::int32_t count, std::int32_t entry_size)
{
    for (std::int32_t i = 0; i < count; ++i) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&records[i]) + 4;  // the text block follows the id
        out.insert(out.end(), bytes, bytes + entry_size);
    }
}

void append_int32(std::vector<std::uint8_t>& out, std::uint32_t value) { append_le(out, value); }

// The text is written byte for byte, so a caller must convert it to the code page first where that
// matters.
bool write_text(const std::string& folder, const char* name, const std::string& text, std::string& error)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (write_file_bytes(table_file_path(folder, name), std::span<const std::uint8_t>(bytes, text.size()))) return true;
    error = std::string("cannot write ") + name;
    return false;
}

}  // namespace

std::vector<std::uint8_t> build_name_file(const DATABASE_TABLES& t)
{
    // The competition table holds the club competitions first, so the index of the first nation
    // competition is also their number. If it is 200 and there are 30 nation competitions, records
    // 0 to 199 are for clubs and 200 to 229 for nations.
    const std::int32_t club_comps = t.first_nation_comp;
    std::vector<std::uint8_t> out;
    // Header in header order: clubs, continents, nation comps, nations, cities, club comps, stadiums, awards.
    for (std::int32_t count : {t.clubs.count, t.continents.count, t.nation_comp_count, t.nations.count, t.cities.count,
                               club_comps, t.stadiums.count, t.staff_comps.count})
        append_int32(out, static_cast<std::uint32_t>(count));
    // The blocks follow each other with no marks between them, so a block's place rests on the
    // counts in the header and these entry sizes.
    auto size = [](NAME_BLOCK block) { return name_entry_sizes[static_cast<std::size_t>(block)]; };
    // Blocks in file order: clubs, continents, nation comps, nations, stadiums, cities, awards, club comps.
    append_names(out, t.clubs.records.data(), t.clubs.count, size(NAME_BLOCK::clubs));
    append_names(out, t.continents.records.data(), t.continents.count, size(NAME_BLOCK::continents));
    append_names(out, t.comps.records.data() + t.first_nation_comp, t.nation_comp_count, size(NAME_BLOCK::nation_comps));
    append_names(out, t.nations.records.data(), t.nations.count, size(NAME_BLOCK::nations));
    // Stadiums come before cities here but after them in the header; the two orders must not be
    // made alike.
    append_names(out, t.stadiums.records.data(), t.stadiums.count, size(NAME_BLOCK::stadiums));
    append_names(out, t.cities.records.data(), t.cities.count, size(NAME_BLOCK::cities));
    append_names(out, t.staff_comps.records.data(), t.staff_comps.count, size(NAME_BLOCK::staff_comps));
    append_names(out, t.comps.records.data(), club_comps, size(NAME_BLOCK::club_comps));
    return out;
}

// The fields have no tags, so their order and widths are the format: 535 bytes in all, with the
// two empty text fields kept at full width.
std::vector<std::uint8_t> build_default_game_config()
{
    std::vector<std::uint8_t> out;
    append_int32(out, 0x1553117Cu);  // magic
    append_int32(out, 0x212552A9u);  // the first choice of every option group
    append_int32(out, LANGUAGE_ENGLISH);
    out.push_back(0);                // pounds
    // The low byte comes first: 30 + 0 * 256 = 30 days. An interval above 255 would need the
    // second byte too.
    out.push_back(30);               // auto-save interval in days, little-endian int16
    out.push_back(0);
    out.insert(out.end(), 260, 0);   // save folder: none, the user folder stays
    // The cast keeps the bits of -2, stored as FE FF FF FF.
    append_int32(out, static_cast<std::uint32_t>(-2));  // the built-in outline faces
    out.insert(out.end(), 256, 0);   // font name
    return out;
}

// The text is plain ASCII, so it reads the same in UTF-8 and in the code page and needs no
// conversion.
std::string example_auto_setup_text()
{
    return "# Automatic set-up: copy this file into the game's folder to start a game at once with a\n"
           "# manager at a random club of the foreground leagues.\n"
           "DATABASE=NORMAL\n"
           "MATCH_STATS=NORMAL\n"
           "FOREGROUND_LEAGUES=ENG,SCO\n"
           "BACKGROUND_LEAGUES=ITA,ESP,GER,FRA,NED\n"
           "LANGUAGE=ENG_UK\n"
           "ENABLE_MATCH_ENGINE=YES\n"
           "ENABLE_COMPUTER_BIDS=YES\n"
           "ON_HOLIDAY=NO\n";
}

bool write_world_folder(const DATABASE_TABLES& t, const std::string& weather_cfg_text, const std::string& folder,
                        std::vector<WRITTEN_TABLE>& written, std::string& error)
{
    if (!write_database_folder(t, folder, written, error)) return false;
    if (!write_file_bytes(table_file_path(folder, "eng.lng"), build_name_file(t))) {
        error = "cannot write eng.lng";
        return false;
    }
    // Only the version and the language list are set; the rest of the content keeps its defaults.
    langtool::LDB_CONTENT language;
    language.version = 1;
    language.languages = {LANGUAGE_ENGLISH};
    if (!langtool::write_language_file(table_file_path(folder, "language.ldb"), language, error)) return false;
    if (!write_file_bytes(table_file_path(folder, "game.cfg"), build_default_game_config())) {
        error = "cannot write game.cfg";
        return false;
    }
    return write_text(folder, "weather.cfg", weather_cfg_text, error) &&
           write_text(folder, "auto_setup.cfg", example_auto_setup_text(), error);
}

bool write_euro_config(const std::string& sources_folder, const std::string& folder, std::string& error)
{
    // Opened as binary so that the line ends are copied as they are.
    std::ifstream file(std::filesystem::path(sources_folder) / "world" / "euro.cfg", std::ios::binary);
    if (!file) {
        error = "cannot read world/euro.cfg";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string converted;
    // Converted before anything is written, so a failure here leaves an existing euro.cfg in the
    // folder untouched.
    if (!utf8_to_cp1252(text.str(), converted)) {
        error = "world/euro.cfg holds a character the code page cannot show";
        return false;
    }
    return write_text(folder, "euro.cfg", converted, error);
}

}  // namespace world
