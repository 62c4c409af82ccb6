// worldgen: builds the default world's data folder from the committed sources.
//   worldgen <sources folder (holding world/ and names/)> <output folder> [seed]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <cstring>

#include "code/database/records/database_tables.h"
#include "code/tactics/preset_formations.h"
#include "tools/rgntool/rgn_writer.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_checks.h"
#include "tools/worldgen/world_output.h"
#include "tools/worldgen/world_outlets.h"
#include "tools/worldgen/world_sources.h"

namespace {

// Used when the command line gives no seed; the closing report prints whichever seed was taken.
constexpr std::uint64_t default_seed = 2001;

// Returns the exit code 1 so that main can report and leave in one statement; wrong usage gives 2
// instead.
int fail(const std::string& text)
{
    std::fprintf(stderr, "worldgen: %s\n", text.c_str());
    return 1;
}

// Each nation's players (of its first nationality) at clubs, the ones its national squads can pick, beside all
// its players: six nations a line, so that a short squad pool shows in the build's output.
void print_players_at_clubs(const DATABASE_TABLES& tables)
{
    std::vector<int> at_clubs(static_cast<std::size_t>(tables.nations.count), 0), all(at_clubs.size(), 0);
    // The builder puts two national sides for each nation behind the real clubs, so ids from here
    // on are not clubs. With 1000 clubs and 200 nations the table holds 1400 rows and this is
    // 1000.
    const std::int32_t first_national_side = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t id = 0; id < tables.staff.count; ++id) {
        const STAFF& person = tables.staff.records[static_cast<std::size_t>(id)];
        // Leaves out people without a valid nation, which could not index the counters, and those
        // without a player record, such as coaches and physios.
        if (person.nation < 0 || person.nation >= tables.nations.count || person.player < 0) continue;
        ++all[static_cast<std::size_t>(person.nation)];
        if (person.club >= 0 && person.club < first_national_side) ++at_clubs[static_cast<std::size_t>(person.nation)];
    }
    std::printf("  players at clubs by nation (at clubs/all):");
    for (std::int32_t n = 0; n < tables.nations.count; ++n) {
        const NATION& nation = tables.nations.records[static_cast<std::size_t>(n)];
        // The name sits in a field of fixed size, so the length is bounded by the field and the
        // read cannot run past it.
        const std::string name(nation.short_name, strnlen(nation.short_name, sizeof nation.short_name));
        std::printf("%s%s %d/%d", n % 6 == 0 ? "\n    " : ", ", name.c_str(), at_clubs[static_cast<std::size_t>(n)],
                    all[static_cast<std::size_t>(n)]);
    }
    std::printf("\n");
}

}  // namespace

// The picture of the menu bar's strip (90 x 600): a deep blue that darkens downwards, with a light edge at
// the right.
bool write_menu_bar_picture(const std::string& path)
{
    rgntool::RGN_IMAGE bar{90, 600, true, {}};
    bar.pixels.reserve(90 * 600);
    auto pixel = [](int r, int g, int b) {
        // Drops the low bits of each 8-bit colour to fit 5, 6 and 5 bits: (150, 170, 210) becomes
        // 18, 42 and 26, packed as 0x955A.
        return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    };
    // Rows outside, columns inside: the pixels are only appended, and the file wants them row by
    // row from the top.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 90; ++x) {
            if (x >= 88) {
                bar.pixels.push_back(pixel(150, 170, 210));
                continue;
            }
            // Falls from 140 in the top row to exactly 40 in row 599. Multiplying before dividing
            // matters, as y / 599 in whole numbers would be 0 until the last row. The colour goes
            // from (23, 35, 140) to (6, 10, 40).
            const int shade = 140 - y * 100 / 599;
            bar.pixels.push_back(pixel(shade / 6, shade / 4, shade));
        }
    return rgntool::write_rgn(path, bar);
}

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <sources folder> <output folder> [seed]\n", argv[0]);
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::filesystem::path sources_folder = argv[1];
    const std::filesystem::path output = argv[2];
    std::uint64_t seed = default_seed;
    if (argc == 4) {
        char* end = nullptr;
        seed = std::strtoull(argv[3], &end, 10);
        // The whole argument must be used up: with 12x the parse stops at the x and the seed is
        // refused.
        if (!end || *end != '\0') return fail(std::string("the seed '") + argv[3] + "' is not a number");
    }

    world::WORLD_SOURCES sources;
    std::vector<std::string> errors;
    if (!world::load_world_sources(sources_folder, sources, errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return fail("the sources cannot be read");
    }
    // The build below adds its errors to this same list and succeeds only if the list is empty at
    // its end, so nothing may be left in it when the build starts.
    errors = world::check_world_sources(sources);
    if (!errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return fail("the sources are not sound");
    }
    // The weather text is not parsed here but handed on whole to write_world_folder; binary mode
    // keeps its line endings as they are.
    std::ifstream weather_file(sources_folder / "world" / "weather.cfg", std::ios::binary);
    std::ostringstream weather;
    weather << weather_file.rdbuf();

    DATABASE_TABLES tables;
    if (!world::build_world_tables(sources, seed, tables, errors)) {
        for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
        return fail("the world cannot be built");
    }
    std::error_code ec;
    // An existing folder is no error. It is made only after the sources are checked and the tables
    // built, so bad sources leave the output untouched.
    std::filesystem::create_directories(output, ec);
    if (ec) return fail("cannot create " + output.string() + ": " + ec.message());
    std::vector<world::WRITTEN_TABLE> written;
    std::string error;
    // From here each step stops the run at its first failure, and what earlier steps wrote stays
    // in the folder. The list of written tables is kept for the report below.
    if (!world::write_world_folder(tables, weather.str(), output.string(), written, error)) return fail(error);
    if (!world::write_euro_config(sources_folder.string(), output.string(), error)) return fail(error);
    if (!world::write_pundit_files(sources_folder, sources, output.string(), error)) return fail(error);
    // The preset formations live in the data folder too (the tactics folder key defaults to it).
    if (write_preset_files(output.string().c_str()) != preset_file_count) return fail("cannot write the preset formations");
    if (!write_menu_bar_picture((output / "game.mbr").string())) return fail("cannot write the menu bar picture");
    // The match screen's strip, in the menu bar's place, is the same picture.
    if (!write_menu_bar_picture((output / "match.mbr").string())) return fail("cannot write the match screen's strip picture");

    // The cast matches %llu on platforms where the 64-bit type is a plain unsigned long.
    std::printf("worldgen: seed %llu into %s\n", static_cast<unsigned long long>(seed), output.string().c_str());
    for (const world::WRITTEN_TABLE& table : written) std::printf("  %-24s %8d records\n", table.file_name.c_str(), table.records);
    print_players_at_clubs(tables);
    // Measured on the steady clock from just after the argument count check, so loading, building
    // and writing are all included and a change of the system time does not disturb it.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("  done in %lld ms\n", static_cast<long long>(ms));
    return 0;
}
