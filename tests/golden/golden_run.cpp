// A seeded run of the default world: builds the world from the committed sources, loads it as a new game,
// saves it as a saved game, and prints one line per file written (its size and a checksum of its bytes).
//   tactivo_golden_run <sources folder> <work folder>               the summary on standard output
//   tactivo_golden_run <sources folder> <work folder> <summary>     compares with a recorded summary
// The files stay in the work folder for a closer look when the summaries differ.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/random.h"
#include "base/report.h"
#include "base/zip_file.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/names_seam.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_save.h"
#include "code/database/records/database_tables.h"
#include "code/services/service_slot.h"
#include "tests/support/recording_reports.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_output.h"
#include "tools/worldgen/world_sources.h"

namespace {

// The two seeds fix every random choice of the run and are printed as the first line of the
// summary, so changing either one makes a recorded summary differ even before any file does.
constexpr std::uint64_t world_seed = 2001;
constexpr std::int32_t game_seed = 4321;

// Reads in binary mode so that sizes and checksums count the bytes as they lie on disk. A file
// that cannot be opened gives an empty vector, because the stream iterator is then at its end from
// the start.
std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 64-bit FNV-1a.
std::uint64_t checksum(const std::vector<std::uint8_t>& bytes)
{
    // Empty input returns this start value unchanged. The product wraps modulo 2^64, which
    // unsigned arithmetic guarantees and the hash relies on.
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 0x100000001B3ull;
    return hash;
}

// One summary line: name padded to 40, size right-aligned in 10, checksum as 16 hex digits. The
// parts after the name take 29 characters, so a name of up to 130 fits the buffer with its
// newline. Recorded summaries are compared byte for byte, so any change of this format means
// recording them again.
std::string line(const std::string& what, const std::vector<std::uint8_t>& bytes)
{
    char text[160];
    std::snprintf(text, sizeof text, "%-40s %10zu %016" PRIx64 "\n", what.c_str(), bytes.size(), checksum(bytes));
    return text;
}

int fail(const std::string& text)
{
    std::fprintf(stderr, "golden run: %s\n", text.c_str());
    return 1;
}

// Failures reach the caller in two ways: loading and building collect a list, of which the first
// entry is passed on, while the two writers fill the error text themselves. Each step runs only
// when the one before it succeeded.
bool build_world(const std::filesystem::path& sources_folder, const std::filesystem::path& folder, std::string& error)
{
    world::WORLD_SOURCES sources;
    std::vector<std::string> errors;
    DATABASE_TABLES tables;
    std::ifstream weather_file(sources_folder / "world" / "weather.cfg", std::ios::binary);
    std::ostringstream weather;
    weather << weather_file.rdbuf();
    std::vector<world::WRITTEN_TABLE> written;
    if (!world::load_world_sources(sources_folder, sources, errors) ||
        !world::build_world_tables(sources, world_seed, tables, errors)) {
        error = errors.empty() ? "the world cannot be built" : errors.front();
        return false;
    }
    return world::write_world_folder(tables, weather.str(), folder.string(), written, error) &&
           world::write_euro_config(sources_folder.string(), folder.string(), error);
}

// Loads the world as a new game on a fixed date with a fixed seed and saves it as a run-length coded saved game.
bool save_game(const std::filesystem::path& world_folder, const std::filesystem::path& temp, const std::string& archive,
               std::string& error)
{
    ::setenv("ZEV_TEMP", temp.string().c_str(), 1);
    // The loader and the saver work on process-wide state, so it is cleared before the run and
    // again after it. The date and the seed are set after these resets and before the load, so
    // that loading starts from fixed values.
    reset_game_state();
    reset_services();
    reset_names_seam();
    game_state().game_start_date = game_state().today = DATE::DATE_from_dmy(1, 6, 2001, -1);
    seed_random_numbers(game_seed);
    bool ok = load_database_from_folder(world_folder.string().c_str()) == 1 &&
              save_database_to_saved_game(archive.c_str(), zip_kind_saved_game, zip_format_coded) == 1;
    // The debug text is fetched before the resets below. A failed load skips the save, and either
    // failure is reported under this one wording.
    if (!ok) error = std::string("the saved game cannot be written: ") + get_debug_text();
    // Reached on success and on failure alike, so the globals are left reset whatever the result.
    database_tables().reset();
    reset_index_globals();
    reset_game_state();
    reset_services();
    reset_names_seam();
    reset_random_numbers();
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    // Three arguments print the summary, four compare it. Wrong usage exits with 2, which keeps it
    // apart from the 1 of a failed run or a difference.
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <sources folder> <work folder> [recorded summary]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path sources = argv[1], work = argv[2];
    const std::filesystem::path world_folder = work / "world", temp = work / "temp";
    const std::string archive = (work / "saved.sav").string();
    std::error_code ec;
    // Deletes everything under the given work folder, so that a file left by an earlier run cannot
    // enter the listing below. Pass a folder that holds nothing else.
    std::filesystem::remove_all(work, ec);
    std::filesystem::create_directories(world_folder, ec);
    std::filesystem::create_directories(temp, ec);
    if (ec) return fail("cannot create " + work.string() + ": " + ec.message());

    // Lives through the build, the load and the save, so the count in the last summary line covers
    // all three.
    test_support::RECORDING_REPORTS reports;
    std::string error;
    if (!build_world(sources, world_folder, error)) return fail(error);
    if (!save_game(world_folder, temp, archive, error)) return fail(error);

    std::string summary =
        "world seed " + std::to_string(world_seed) + ", game seed " + std::to_string(game_seed) + "\n";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(world_folder)) files.push_back(entry.path());
    // A directory iterator gives its entries in no specified order; sorting makes the summary the
    // same on every file system.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) summary += line("world/" + path.filename().string(), file_bytes(path));
    summary += line("saved.sav", file_bytes(archive));
    summary += "error reports " + std::to_string(reports.error_count()) + "\n";

    if (argc == 3) {
        std::fputs(summary.c_str(), stdout);
        return 0;
    }
    // A recorded summary that cannot be read comes back empty and therefore counts as a
    // difference.
    const std::vector<std::uint8_t> recorded = file_bytes(argv[3]);
    if (std::string(recorded.begin(), recorded.end()) == summary) return 0;
    std::fprintf(stderr,
                 "golden run: the summary differs from %s (re-record with tests/golden/record.sh when the "
                 "change is meant)\n--- recorded\n%s--- now\n%s",
                 argv[3], std::string(recorded.begin(), recorded.end()).c_str(), summary.c_str());
    return 1;
}
