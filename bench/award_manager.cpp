// The award manager in a new England game of the default world: one played league fixture handed on, an
// ordinary evening's pass, and the evening of 5 April, when the English player and team awards are decided
// (in a new game the competitions' statistics are still empty, so this times the passes over them).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "bench/bench_game.h"
#include "bench/premier_fixture.h"
#include "code/award/award_manager.h"
#include "code/matchday/match_stats_block.h"

namespace {

bool england_game()
{
    static const bool made = bench::new_game("tactivo_bench_award_manager", 1234,
                                             [](const NATION& nation) { return nation.id == ENGLAND; });
    return made && get_award_manager();
}

void award_manager_process_fixture(benchmark::State& state)
{
    if (!england_game()) {
        state.SkipWithError("no game");
        return;
    }
    FIXTURE fixture;
    auto block = std::make_unique<MATCH_STATS_BLOCK>();
    bench::make_premier_fixture(fixture, *block, false);
    AWARD_MANAGER& manager = *get_award_manager();
    for (auto _ : state) manager.process_fixture(fixture, *block);
}
BENCHMARK(award_manager_process_fixture)->Unit(benchmark::kMicrosecond);

void award_manager_ordinary_evening(benchmark::State& state)
{
    if (!england_game()) {
        state.SkipWithError("no game");
        return;
    }
    AWARD_MANAGER& manager = *get_award_manager();
    const DATE day = DATE::DATE_from_dmy(10, 9, 2001);
    manager.daily_update(day);
    for (auto _ : state) manager.daily_update(day);
}
BENCHMARK(award_manager_ordinary_evening)->Unit(benchmark::kMicrosecond);

void award_manager_fifth_of_april(benchmark::State& state)
{
    if (!england_game()) {
        state.SkipWithError("no game");
        return;
    }
    AWARD_MANAGER& manager = *get_award_manager();
    const DATE day = DATE::DATE_from_dmy(5, 3, 2002);
    for (auto _ : state) manager.daily_update(day);
}
BENCHMARK(award_manager_fifth_of_april)->Unit(benchmark::kMillisecond);

}  // namespace
