// A shot from the edge of the area played out to its outcome (the keeper's value, the strike, the flight
// through the players in its way, the save, goal or miss and its commentary), and the pitch snapshot the
// match screen draws.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "base/random.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_events.h"
#include "code/match/pitch_snapshot.h"

namespace {

// Each slot at a cell of a 4-4-2 that follows the ball (side 1 mirrored).
constexpr int layout[11][2] = {{4, 0}, {1, 2}, {3, 1}, {5, 1}, {7, 2}, {1, 4}, {3, 4}, {5, 4}, {7, 4}, {3, 5}, {5, 5}};

void lay_out(FORMATION& formation)
{
    for (int slot = 0; slot < 11; ++slot) {
        formation.general_position[slot] = static_cast<std::uint16_t>(slot == 0 ? 0x1 : slot < 5 ? 0x4 : slot < 9 ? 0x10 : 0x40);
        for (int phase = 0; phase < 2; ++phase)
            for (int a = 0; a < 9; ++a)
                for (int b = 0; b < 12; ++b) {
                    int column = layout[slot][0];
                    int row = layout[slot][1];
                    if (slot != 0) {
                        column = std::clamp(column + (a > 5 ? 1 : a < 3 ? -1 : 0), 0, 8);
                        row = std::clamp(row + (phase ? 2 : 0) + b / 3, 0, 11);
                    }
                    formation.zone_grid[slot * 2 + phase][a * 12 + b] = static_cast<std::uint8_t>(column + 16 * row);
                    formation.reversed_zone_grid[slot * 2 + phase][(8 - a) * 12 + (11 - b)] =
                        static_cast<std::uint8_t>((8 - column) + 16 * (11 - row));
                }
    }
}

STAFF persons[2 * squad_size];
PLAYER records[2 * squad_size];

std::unique_ptr<ZEV_MATCH_ENGINE> make_engine()
{
    seed_random_numbers(5);
    auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
    ZEV_MATCH_ENGINE& e = *engine;
    e.handler = new MATCH_EVENT_HANDLER(false);
    e.referee.setup(&e, nullptr);
    for (int side = 0; side < 2; ++side) {
        lay_out(e.formations[side]);
        for (int n = 0; n < squad_size; ++n) {
            MATCH_PLAYER& p = e.player(side, n);
            p.engine = &e;
            p.side = static_cast<std::uint8_t>(side);
            p.squad_slot = static_cast<std::uint8_t>(n);
            p.starting_slot = static_cast<std::int8_t>(n);
            p.formation_slot = static_cast<std::int8_t>(n <= 10 ? n : slot_bench);
            const int index = side * squad_size + n;
            persons[index].id = index;
            persons[index].age = 25;
            persons[index].nation = 0;
            records[index].id = index;
            p.person = &persons[index];
            p.player = &records[index];
            for (int a = 0; a < ability_count; ++a) p.ability[a] = static_cast<float>(8 + (a + n) % 10);
            for (std::int16_t& value : p.action_values) value = 250;
            p.condition = 9000.0f;
            p.match_ability = static_cast<std::int16_t>(100 + n);
            for (std::uint8_t& bound : p.draw_bounds) bound = 12;
            p.draw_tick_values();
            if (!p.on_pitch()) continue;
            int column = 0;
            int row = 0;
            e.read_position_table(side, p.formation_slot, 1, 4, 5, column, row);
            p.set_zone(column, row);
        }
    }
    e.period_end = second_half_end;
    e.clock = 600;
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
        // The setting-up of each shot is timed with it (a few stores); the events are let go now and then.
        if ((++k_calls & 4095) == 0) {
            delete e.handler;
            e.handler = new MATCH_EVENT_HANDLER(false);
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
