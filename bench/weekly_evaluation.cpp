// The boards' weekly judgement over the whole world: a new game of the default world at its largest size with
// every nation played; every board of every club and national side weighs up its manager once.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "code/database/national_sides.h"
#include "code/manager/manager_manager.h"
#include "code/shell/game_members.h"

namespace {

bool ready()
{
    static const bool made =
        bench::new_game_of_largest_world("tactivo_bench_weekly_evaluation") && running_manager_manager() != nullptr;
    return made;
}

void evaluate_managers_weekly(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    MANAGER_MANAGER& boards = *running_manager_manager();
    const std::vector<MANAGER_CONFIDENCE> records = boards.clubs;
    for (auto _ : state) {
        boards.evaluate_managers_weekly();
        state.PauseTiming();
        boards.clubs = records;
        state.ResumeTiming();
    }
    int judged = 0;
    for (CLUB& club : database_tables().clubs.counted()) judged += club.manager >= 0 && club_is_in_playable_league(&club) ? 1 : 0;
    state.counters["sides"] = judged;
    state.counters["clubs"] = database_tables().clubs.count;
}
BENCHMARK(evaluate_managers_weekly)->Unit(benchmark::kMillisecond);

}  // namespace
