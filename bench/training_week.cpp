// A week of training: every player of the default world brought up to date after one week step.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/date.h"
#include "base/random.h"
#include "code/database/records/database_tables.h"
#include "code/tactics/training_manager.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_sources.h"

namespace {

// The tables are built and moved into the global ones, and the players gathered, before timing
// starts. Each pass then runs the manager's daily update and brings every gathered player up to
// date, with the same date and manager, so training carries over from pass to pass.
void training_week(benchmark::State& state)
{
    world::WORLD_SOURCES sources;
    std::vector<std::string> errors;
    world::load_world_sources(TACTIVO_DATA_DIR, sources, errors);
    DATABASE_TABLES tables;
    world::build_world_tables(sources, 2001, tables, errors);
    database_tables() = std::move(tables);
    // A fixed seed, so that each call starts from the same random sequence.
    seed_random_numbers(2001);
    TRAINING_MANAGER manager;
    std::vector<STAFF*> players;
    DATABASE_TABLES& t = database_tables();
    // Gathered after the move, since these pointers must lead into the global tables' records;
    // they are good only until the reset below.
    for (std::int32_t id = 0; id < t.staff.count; ++id)
        if (t.players.get(t.staff.records[static_cast<std::size_t>(id)].player)) players.push_back(&t.staff.records[static_cast<std::size_t>(id)]);
    DATE week_day;
    week_day.day = 7;
    for (auto _ : state) {
        manager.daily_update(week_day);
        for (STAFF* person : players) manager.update_player_training(person);
    }
    state.counters["players"] = static_cast<double>(players.size());
    database_tables().reset();
}
BENCHMARK(training_week)->Unit(benchmark::kMillisecond);

}  // namespace
