// The match played tick by tick: the frame every tick builds before the turns (offside rows, last lines,
// turn order, the players nearest the ball and the marking of all 22), and the stoppage that sets the
// players out for a free kick (the review and the placement with its taker).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "base/random.h"
#include "bench/bench_match.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"

namespace {

using bench_match::make_engine;

void tick_frame(benchmark::State& state)
{
    auto engine = make_engine();
    ZEV_MATCH_ENGINE& e = *engine;
    int k = 0;
    for (auto _ : state) {
        // The ball moves a cell now and then, as it does in play.
        e.ball_cell_x = static_cast<std::int8_t>(k % 9);
        e.ball_cell_y = static_cast<std::int8_t>((k / 9) % 12);
        e.possession_side = static_cast<std::int8_t>(k & 1);
        ++k;
        e.update_offside_rows();
        e.find_last_lines();
        e.build_turn_order();
        e.update_ball_neighbours();
        for (int i = 0; i < e.turn_count; ++i) {
            MATCH_PLAYER* p = e.turn_order[i];
            p->marker_count = 0;
            p->markers[0] = p->markers[1] = p->markers[2] = nullptr;
            p->marking_target = nullptr;
        }
        for (int i = 0; i < e.turn_count; ++i) e.assign_marking(*e.turn_order[i]);
        benchmark::DoNotOptimize(e.turn_order[0]);
    }
}
BENCHMARK(tick_frame);

void restart_with_placement(benchmark::State& state)
{
    auto engine = make_engine();
    ZEV_MATCH_ENGINE& e = *engine;
    int k = 0;
    for (auto _ : state) {
        e.restart_kind = static_cast<std::int8_t>(6 + (k & 1));
        e.possession_side = static_cast<std::int8_t>((k >> 1) & 1);
        e.ball_cell_x = static_cast<std::int8_t>(k % 9);
        e.ball_cell_y = static_cast<std::int8_t>((k / 9) % 12);
        e.clock = 600;
        ++k;
        e.prepare_restart();
        benchmark::DoNotOptimize(e.ball_holder);
    }
}
BENCHMARK(restart_with_placement);

// The challenge on a take-on in a cell of three opponents, and the referee's judgement of it.
void challenge_with_judgement(benchmark::State& state)
{
    auto engine = make_engine();
    ZEV_MATCH_ENGINE& e = *engine;
    e.referee.setup(&e, nullptr);
    MATCH_PLAYER& attacker = e.player(0, 9);
    MATCH_PLAYER* defenders[3] = {&e.player(1, 2), &e.player(1, 3), &e.player(1, 6)};
    // Outside the area, two rows from it, where the defenders are keen to get in: their positioning and work
    // rate draws are kept at a good level so that most calls find a challenger to judge.
    attacker.set_zone(4, 8);
    for (MATCH_PLAYER* d : defenders) {
        d->set_zone(4, 8);
        d->tick_positioning = d->tick_work_rate = 10;
        for (std::int16_t& value : d->action_values) value = 300;  // a few hundred, as the recompute gives
    }
    for (std::int16_t& value : attacker.action_values) value = 300;
    e.ball_cell_x = 4;
    e.ball_cell_y = 8;
    e.restart_kind = 0;
    e.ball_state = 0;
    attacker.take_possession();
    std::int64_t challenged = 0;
    for (auto _ : state) {
        for (MATCH_PLAYER* d : defenders) {
            d->busy_ticks = 0;
            d->condition = 9000.0f;
        }
        int first = 0;
        int second = 0;
        std::int16_t strength = 0;
        std::int8_t kind = 0;
        bool professional = false;
        MATCH_PLAYER* who = e.get_opposition_challenge(&attacker, 0, 16, first, second, strength, kind, professional, 0);
        if (who) {
            ++challenged;
            MATCH_OFFICIAL::VERDICT verdict;
            e.referee.judge_challenge(*who, &attacker, kind, 255, verdict);
            attacker.agitation = 30.0f;
        }
        benchmark::DoNotOptimize(who);
    }
    // The share of calls that found a challenger (and so were judged).
    state.counters["challenged"] = benchmark::Counter(static_cast<double>(challenged), benchmark::Counter::kAvgIterations);
}
BENCHMARK(challenge_with_judgement);

}  // namespace

BENCHMARK_MAIN();
