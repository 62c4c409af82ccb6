// The contract table of a new game: every person of the default world gets his contract.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_sources.h"

namespace {

// Builds the default world from its source data, installs it as the global database and times the
// contract set-up over it. The loading has to come before the manager is used and stays outside
// the timed loop. One manager serves all iterations, so the set-up is repeated on the same object.
void load_default_world()
{
    world::WORLD_SOURCES sources;
    std::vector<std::string> errors;
    world::load_world_sources(TACTIVO_DATA_DIR, sources, errors);
    DATABASE_TABLES tables;
    world::build_world_tables(sources, 2001, tables, errors);
    database_tables() = std::move(tables);
    // Runs after the move, since it reads the global tables and the local ones have been emptied
    // into them.
    build_index_globals(database_tables());
    reset_game_state();
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    game_state().game_start_date = game_state().today;
    // Sized by allocated records, not by the count in use, and done after reset_game_state.
    game_state().staff_runtime.assign(static_cast<std::size_t>(database_tables().staff.allocated()), STAFF_RUNTIME_INFO{});
    seed_random_numbers(1);
}

void initialise_all_staff_contracts(benchmark::State& state)
{
    load_default_world();
    CONTRACT_MANAGER manager;
    for (auto _ : state) {
        manager.initialise_all_staff_contracts();
        benchmark::DoNotOptimize(manager.table_count());
    }
    state.counters["people"] = database_tables().staff.count;
    state.counters["contracts"] = manager.table_count();
}
BENCHMARK(initialise_all_staff_contracts)->Unit(benchmark::kMillisecond);

}  // namespace
