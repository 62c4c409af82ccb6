// A player's move towards a cell: a step off the ball (with the loose-ball look, fatigue and facing), and the
// holder's run met by a defender in his cell (the challenge, its judgement and outcome).
#include <benchmark/benchmark.h>

#include <memory>

#include "base/random.h"
#include "bench/bench_match.h"
#include "code/match/match_engine.h"

namespace {

using bench_match::make_engine;

// A midfielder off the ball stepping back and forth between two cells.
void move_off_the_ball(benchmark::State& state)
{
    auto engine = make_engine();
    ZEV_MATCH_ENGINE& e = *engine;
    MATCH_PLAYER& p = e.player(0, 6);
    p.set_zone(3, 4);
    e.ball_cell_x = 5;
    e.ball_cell_y = 7;
    e.possession_side = 1;
    e.restart_kind = 0;
    int k = 0;
    for (auto _ : state) {
        p.busy_ticks = 0;
        p.condition = 9000.0f;
        p.move_to(3, (k++ & 1) ? 4 : 6, -1, false, 0);
        benchmark::DoNotOptimize(p.zone_y);
    }
}
BENCHMARK(move_off_the_ball);

// The holder's run of kind 17 from a cell outside the area where a defender waits; each call starts from the same place with
// the ball at his feet, whatever the last one ended in (the setting out is timed with it). A defender sent
// off is replaced by a fresh engine, off the clock.
void run_with_challenge(benchmark::State& state)
{
    std::unique_ptr<ZEV_MATCH_ENGINE> engine;
    MATCH_PLAYER* holder = nullptr;
    MATCH_PLAYER* defender = nullptr;
    auto fresh = [&] {
        engine = make_engine();
        engine->referee.setup(engine.get(), nullptr);
        holder = &engine->player(0, 9);
        defender = &engine->player(1, 6);
    };
    fresh();
    std::int64_t challenged = 0;
    for (auto _ : state) {
        if (!defender->on_pitch()) {
            state.PauseTiming();
            fresh();
            state.ResumeTiming();
        }
        ZEV_MATCH_ENGINE& e = *engine;
        e.clear_pending_foul();
        e.restart_kind = 0;
        e.ball_state = 0;
        holder->set_zone(4, 9);
        defender->set_zone(4, 9);
        defender->busy_ticks = 0;
        defender->condition = 9000.0f;
        defender->tick_positioning = defender->tick_work_rate = 10;
        defender->yellow_cards = 0;
        e.ball_cell_x = 4;
        e.ball_cell_y = 9;
        holder->take_possession();
        holder->busy_ticks = 0;
        holder->condition = 9000.0f;
        const int made_before = defender->stats[stat_challenges];
        holder->move_to(4, 11, 17, false, 0);
        challenged += defender->stats[stat_challenges] != made_before;
        if (defender->stats[stat_challenges] > 200) defender->stats[stat_challenges] = 0;
        benchmark::DoNotOptimize(e.ball_holder);
    }
    state.counters["challenged"] = benchmark::Counter(static_cast<double>(challenged), benchmark::Counter::kAvgIterations);
}
BENCHMARK(run_with_challenge);

}  // namespace

BENCHMARK_MAIN();
