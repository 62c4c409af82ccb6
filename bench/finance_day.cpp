// The daily finance pass over every club of the default world: an ordinary Sunday and a month end.
#include <benchmark/benchmark.h>

#include "bench/bench_world.h"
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
    bench::build_default_world(true);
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
