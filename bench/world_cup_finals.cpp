// The World Cup finals' own work on the game clock with scripted scores, on the default world: the draw
// evening's groups (the fixed 2002 draw), 48 group matches and the knock-out of sixteen with the third-place
// play-off, from a few days before the draw to the final. The match engine plays no part.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/bench_world.h"
#include "bench/scripted_comp_days.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/worldcup/world_cup.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/competition_records.h"
#include "tests/support/test_cup.h"

namespace {

void make_world_once() { bench::make_comp_world_once("tactivo_bench_world_cup"); }

void world_cup_finals(benchmark::State& state)
{
    make_world_once();
    int matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(7);
        // The last iteration's winners stand in the history: an edition already there would close unplayed.
        for (CLUB_COMP_HISTORY& row : database_tables().comp_history.counted())
            if (row.comp == FIFA_WORLD_CUP && row.year == 2002) row.year = 1900;
        state.ResumeTiming();
        auto cup = std::make_unique<worldcup::WORLD_CUP>(2001, database_tables().comps.get(FIFA_WORLD_CUP));
        set_comp_object(FIFA_WORLD_CUP, cup.get());
        matches = bench::play_scripted_days(*cup, test_support::day_of(24, 11, 2001), test_support::day_of(15, 6, 2002));
        set_comp_object(FIFA_WORLD_CUP, nullptr);
        benchmark::DoNotOptimize(cup.get());
    }
    state.counters["matches"] = matches;
    reset_fixture_calendar();
}
BENCHMARK(world_cup_finals)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
