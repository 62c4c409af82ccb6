// The yearly European update over the default world: coefficients, places, the candidate list and the entry
// of the clubs into the three competitions.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "code/comp/uefa_seeding.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_sources.h"

namespace {

// The tables must be in their global place before the index globals are built from them, and the
// reset comes before the date and club runtime so that it cannot undo them.
void load_default_world()
{
    world::WORLD_SOURCES sources;
    std::vector<std::string> errors;
    world::load_world_sources(TACTIVO_DATA_DIR, sources, errors);
    DATABASE_TABLES tables;
    world::build_world_tables(sources, 2001, tables, errors);
    database_tables() = std::move(tables);
    build_index_globals(database_tables());
    reset_game_state();
    // Months count from 0 here, so this is 1 July 2002.
    game_state().today = DATE::DATE_from_dmy(1, 6, 2002);
    game_state().club_runtime.assign(static_cast<std::size_t>(database_tables().clubs.count), CLUB_RUNTIME{});
    // A fixed seed gives every run the same random sequence.
    seed_random_numbers(1);
}

void yearly_european_update(benchmark::State& state)
{
    load_default_world();
    UEFA_SEEDING seeding;
    int entered = 0;
    for (auto _ : state) {
        // Only the year is put back between passes; changes to the world and the generator's
        // position carry over.
        seeding.year = 0;
        seeding.update(0);
        // Cleared on each pass, so the counter shows the last update's entries, not a sum over all
        // iterations.
        entered = 0;
        for (int r = 0; r < seeding.entry_count; ++r) entered += seeding.entries[r].clubs_entered;
        benchmark::DoNotOptimize(entered);
    }
    state.counters["nations"] = seeding.entry_count;
    state.counters["clubs_entered"] = entered;
}
BENCHMARK(yearly_european_update)->Unit(benchmark::kMillisecond);

}  // namespace
