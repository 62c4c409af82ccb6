// The default world: building every table from the sources, and writing the data folder.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "code/database/records/database_tables.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_output.h"
#include "tools/worldgen/world_sources.h"

namespace {

// The sources are read on the first call and kept in a function-local static, so each later call,
// from either benchmark, gets the same object without another load.
const world::WORLD_SOURCES& sources()
{
    static const world::WORLD_SOURCES loaded = [] {
        world::WORLD_SOURCES s;
        std::vector<std::string> errors;
        world::load_world_sources(TACTIVO_DATA_DIR, s, errors);
        return s;
    }();
    return loaded;
}

void build_world_tables(benchmark::State& state)
{
    for (auto _ : state) {
        // The tables and the error list are new in each pass, so a build always starts from empty
        // tables and the time includes making and destroying them.
        DATABASE_TABLES tables;
        std::vector<std::string> errors;
        benchmark::DoNotOptimize(world::build_world_tables(sources(), 2001, tables, errors));
    }
}
BENCHMARK(build_world_tables)->Unit(benchmark::kMillisecond);

// The tables are built once before the timed loop, so the loop measures the writing alone. Each
// pass is given the same temporary folder, which is removed after the last one.
void write_world_folder(benchmark::State& state)
{
    DATABASE_TABLES tables;
    std::vector<std::string> errors;
    world::build_world_tables(sources(), 2001, tables, errors);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_world";
    std::filesystem::create_directories(folder);
    for (auto _ : state) {
        std::vector<world::WRITTEN_TABLE> written;
        std::string error;
        benchmark::DoNotOptimize(world::write_world_folder(tables, "", folder.string(), written, error));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(write_world_folder)->Unit(benchmark::kMillisecond);

}  // namespace
