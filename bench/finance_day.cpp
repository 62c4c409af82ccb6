// The daily finance pass over every club of the default world: an ordinary Sunday and a month end.
#include <benchmark/benchmark.h>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/records.h"
#include "code/finance/finance.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_sources.h"

namespace {

// Builds the default world once and the accounts of every club.
void set_up_world()
{
    static bool done = false;
    if (done) return;
    done = true;
    ERROR_REPORT_HOOKS hooks;
    hooks.message_box = [](const char*, const char*) {};
    set_error_report_hooks(hooks);
    world::WORLD_SOURCES sources;
    std::vector<std::string> errors;
    world::load_world_sources(TACTIVO_DATA_DIR, sources, errors);
    world::build_world_tables(sources, 2001, database_tables(), errors);
    build_index_globals();
    // Every nation in play: the most clubs keep full accounts.
    for (NATION& nation : database_tables().nations.counted()) nation.selection_flags = 1;
    seed_random_numbers(11);
    setup_key_nations();
    assign_key_nation_slots();
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    game_state().game_start_date = game_state().today;
    create_finance();
}

void run_day(benchmark::State& state, const DATE& day)
{
    set_up_world();
    game_state().today = day;
    for (auto _ : state) get_finance()->process_day(day);
    int full = 0;
    for (const CLUB& club : database_tables().clubs.counted()) full += FINANCE::has_full_accounts(&club) ? 1 : 0;
    state.counters["clubs"] = static_cast<double>(database_tables().clubs.count);
    state.counters["full_accounts"] = full;
}

void finance_day_sunday(benchmark::State& state) { run_day(state, DATE::DATE_from_dmy(8, 6, 2001)); }
BENCHMARK(finance_day_sunday)->Unit(benchmark::kMicrosecond);

void finance_day_month_end(benchmark::State& state) { run_day(state, DATE::DATE_from_dmy(31, 6, 2001)); }
BENCHMARK(finance_day_month_end)->Unit(benchmark::kMicrosecond);

}  // namespace
