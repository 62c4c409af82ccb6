// The World Cup's European section's own work on the game clock with scripted scores, on the default world: the
// draw day's groups, every group match of the cycle, the runners-up ranking, the close of the groups and the
// two-legged play-offs, from a few days before the draw to the play-offs' end. The finals object takes the pushes;
// the match engine plays no part.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/bench_world.h"
#include "bench/scripted_comp_days.h"
#include "code/comp/comp_objects.h"
#include "code/comp/intercomp/qualifier_groups.h"
#include "code/comp/worldcup/world_cup.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/competition_records.h"

namespace {

void make_world_once() { bench::make_comp_world_once("tactivo_bench_european_qualifiers"); }

void european_section_cycle(benchmark::State& state)
{
    make_world_once();
    int matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset_fixture_calendar();
        create_fixture_manager(2004);
        seed_random_numbers(7);
        auto finals = construct_world_cup(2003, database_tables().comps.get(FIFA_WORLD_CUP));
        set_comp_object(FIFA_WORLD_CUP, finals.get());
        state.ResumeTiming();
        auto section = construct_wc_europe_league(2003, database_tables().comps.get(WORLD_CUP_EUROPEAN_QUALIFYING_SECTION));
        set_comp_object(section->id(), section.get());
        matches = bench::play_scripted_days(*section, test_support::day_of(20, 3, 2004), test_support::day_of(30, 11, 2005));
        set_comp_object(section->id(), nullptr);
        set_comp_object(FIFA_WORLD_CUP, nullptr);
        benchmark::DoNotOptimize(section.get());
    }
    state.counters["matches"] = matches;
    reset_fixture_calendar();
}
BENCHMARK(european_section_cycle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
