// A shot from the edge of the area played out to its outcome (the keeper's value, the strike, the flight
// through the players in its way, the save, goal or miss and its commentary), and the pitch snapshot the
// match screen draws.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_match.h"
#include "code/match/match_engine.h"
#include "code/match/match_events.h"
#include "code/match/pitch_snapshot.h"

namespace {

// The shared engine with the slots' position codes (a keeper, four defenders, four midfielders, two
// forwards), its own event handler and referee, and action values of a few hundred.
std::unique_ptr<ZEV_MATCH_ENGINE> make_engine()
{
    auto engine = bench_match::make_engine();
    ZEV_MATCH_ENGINE& e = *engine;
    e.handler = new MATCH_EVENT_RECORDER;
    e.referee.setup(&e, nullptr);
    for (int side = 0; side < 2; ++side) {
        for (int slot = 0; slot < 11; ++slot)
            e.formations[side].general_position[slot] = static_cast<std::uint16_t>(slot == 0 ? 0x1 : slot < 5 ? 0x4 : slot < 9 ? 0x10 : 0x40);
        for (int n = 0; n < squad_size; ++n) {
            MATCH_PLAYER& p = e.player(side, n);
            p.starting_slot = static_cast<std::int8_t>(n);
            for (std::int16_t& value : p.action_values) value = 250;
        }
    }
    return engine;
}

// The forward shoots at his own choice of shot from the edge of the area or inside it, a cell of four in
// turn; the keeper stands in his goal.
void shoot_to_outcome(benchmark::State& state)
{
    auto engine = make_engine();
    ZEV_MATCH_ENGINE& e = *engine;
    MATCH_PLAYER& s = e.player(0, 9);
    MATCH_PLAYER& k = e.player(1, 0);
    std::int64_t goals = 0;
    std::int64_t k_calls = 0;
    for (auto _ : state) {
        // The setting-up of each shot is timed with it (a few stores); the events are let go every 256 shots, as
        // a match of its own would (a few hundred events, not a store that grows for the whole run).
        if ((++k_calls & 255) == 0) {
            delete e.handler;
            e.handler = new MATCH_EVENT_RECORDER;
        }
        e.restart_kind = 0;
        e.pending_foul = {};
        e.team_stats[0].goals = 0;
        e.build_up_value = e.move_value = 0;
        if (k.zone_x != 4 || k.zone_y != 11) k.set_zone(4, 11);
        k.busy_ticks = 0;
        static constexpr int cells[4][2] = {{4, 8}, {3, 9}, {4, 10}, {6, 10}};
        const int* cell = cells[k_calls & 3];
        s.set_zone(cell[0], cell[1]);
        e.ball_cell_x = static_cast<std::int8_t>(cell[0]);
        e.ball_cell_y = static_cast<std::int8_t>(cell[1]);
        e.ball_state = 0;
        s.take_possession();
        s.set_facing(cell[0], cell[1], 4, 11);
        s.busy_ticks = 0;
        s.momentum = 0.0f;
        s.stats[stat_goals] = 0;
        for (MATCH_PLAYER& p : e.players) p.busy_ticks = 0;
        std::uint8_t type = 255;
        std::int16_t event = 0;
        const int value = s.get_shot_score(type, event);
        s.shoot(type, value, event, 1, 0, nullptr);
        goals += e.team_stats[0].goals;
        benchmark::DoNotOptimize(e.restart_kind);
    }
    state.counters["goals"] = benchmark::Counter(static_cast<double>(goals), benchmark::Counter::kAvgIterations);
    delete e.handler;
    e.handler = nullptr;
}
BENCHMARK(shoot_to_outcome);

void pitch_snapshot(benchmark::State& state)
{
    auto engine = make_engine();
    ZEV_MATCH_ENGINE& e = *engine;
    PITCH_SNAPSHOT snapshot;
    for (auto _ : state) {
        e.take_pitch_snapshot(&snapshot);
        benchmark::DoNotOptimize(snapshot);
    }
    delete e.handler;
    e.handler = nullptr;
}
BENCHMARK(pitch_snapshot);

}  // namespace

BENCHMARK_MAIN();
