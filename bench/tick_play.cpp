// The match played tick by tick: the frame every tick builds before the turns (offside rows, last lines,
// turn order, the players nearest the ball and the marking of all 22), the stoppage that sets the players
// out for a free kick (the review and the placement with its taker), and the ball play: the choice of the
// pass receiver, a pass, a pass met under a challenge, and the holder's decision.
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
        e.run_tick_frame();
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


// The holder's choice among his ten team-mates, in midfield with the sides set out around the ball.
void pass_receiver_search(benchmark::State& state)
{
    auto engine = make_engine();
    ZEV_MATCH_ENGINE& e = *engine;
    MATCH_PLAYER& holder = e.player(0, 6);
    e.ball_cell_x = holder.zone_x;
    e.ball_cell_y = holder.zone_y;
    e.restart_kind = 0;
    e.ball_state = 0;
    holder.take_possession();
    holder.facing = 0;
    e.update_offside_rows();
    std::int64_t found = 0;
    for (auto _ : state) {
        int kind = -1;
        bool into_space = false;
        int column = 0;
        int row = 0;
        int score = 0;
        holder.time_on_ball = 0;
        MATCH_PLAYER* receiver = e.find_pass_receiver(holder.zone_x, holder.zone_y, kind, into_space, column, row, score, -1);
        found += receiver != nullptr;
        e.restart_kind = 0;
        benchmark::DoNotOptimize(receiver);
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(pass_receiver_search);

// A short pass along the ground from midfield to a team-mate two rows ahead (the walk along its path
// included), the ball given back to the passer between passes.
void short_pass(benchmark::State& state)
{
    auto engine = make_engine();
    ZEV_MATCH_ENGINE& e = *engine;
    e.referee.setup(&e, nullptr);
    MATCH_PLAYER& passer = e.player(0, 6);
    MATCH_PLAYER& receiver = e.player(0, 9);
    passer.set_zone(3, 5);
    receiver.set_zone(3, 7);
    for (std::int16_t& value : passer.action_values) value = 300;
    std::int64_t on_way = 0;
    for (auto _ : state) {
        e.restart_kind = 0;
        e.ball_cell_x = 3;
        e.ball_cell_y = 5;
        e.ball_state = 0;
        passer.take_possession();
        passer.facing = 0;
        passer.busy_ticks = 0;
        passer.condition = 9000.0f;
        std::uint8_t flag = 0;
        on_way += passer.pass(3, 5, 11, flag, &receiver, 3, 7);
        benchmark::DoNotOptimize(e.delayed_action);
    }
    state.counters["on_way"] = benchmark::Counter(static_cast<double>(on_way), benchmark::Counter::kAvgIterations);
}
BENCHMARK(short_pass);

// A pass met by its receiver with two opponents in his cell to challenge him.
void control_with_challenge(benchmark::State& state)
{
    auto engine = make_engine();
    ZEV_MATCH_ENGINE& e = *engine;
    e.referee.setup(&e, nullptr);
    MATCH_PLAYER& receiver = e.player(0, 9);
    MATCH_PLAYER* defenders[2] = {&e.player(1, 2), &e.player(1, 3)};
    receiver.set_zone(4, 9);
    for (MATCH_PLAYER* d : defenders) {
        d->set_zone(4, 9);
        d->tick_positioning = d->tick_work_rate = 10;
        for (std::int16_t& value : d->action_values) value = 300;
    }
    for (std::int16_t& value : receiver.action_values) value = 300;
    std::int64_t kept = 0;
    std::int64_t challenged = 0;
    for (auto _ : state) {
        e.restart_kind = 0;
        e.ball_holder = nullptr;
        e.ball_cell_x = 4;
        e.ball_cell_y = 9;
        e.ball_state = 0;
        e.ball_flight = 1;
        e.ball_heading = 0;
        receiver.facing = 180;
        receiver.busy_ticks = 0;
        receiver.condition = 9000.0f;
        receiver.agitation = 30.0f;
        for (int k = 0; k < 2; ++k) {
            MATCH_PLAYER* d = defenders[k];
            // A defender sent off comes back: every call meets the same two.
            if (!d->on_pitch()) d->set_formation_slot(2 + k);
            d->yellow_cards = d->red_cards = 0;
            d->busy_ticks = 0;
            d->condition = 9000.0f;
            d->momentum = 0.0f;
            if (d->zone_x != 4 || d->zone_y != 9 || d->zone_index < 0) d->set_zone(4, 9);
        }
        e.clear_pending_foul();
        receiver.momentum = 0.0f;
        receiver.yellow_cards = 0;
        if (receiver.zone_x != 4 || receiver.zone_y != 9) receiver.set_zone(4, 9);
        const int before = defenders[0]->stats[stat_challenges] + defenders[1]->stats[stat_challenges];
        receiver.control_ball(200, 4, 7);
        challenged += defenders[0]->stats[stat_challenges] + defenders[1]->stats[stat_challenges] != before;
        for (MATCH_PLAYER* d : defenders) d->stats[stat_challenges] = d->stats[stat_challenges_won] = 0;
        kept += e.ball_holder == &receiver;
        benchmark::DoNotOptimize(e.ball_holder);
    }
    state.counters["kept"] = benchmark::Counter(static_cast<double>(kept), benchmark::Counter::kAvgIterations);
    state.counters["challenged"] = benchmark::Counter(static_cast<double>(challenged), benchmark::Counter::kAvgIterations);
}
BENCHMARK(control_with_challenge);

// The holder's decision in open play, carried out: a midfielder on the ball in his place with the sides set
// out around him; the ball is given back to him, where he stood, between decisions.
void decide_on_ball_open_play(benchmark::State& state)
{
    auto engine = make_engine();
    ZEV_MATCH_ENGINE& e = *engine;
    e.referee.setup(&e, nullptr);
    MATCH_PLAYER& holder = e.player(0, 6);
    const int column = holder.zone_x;
    const int row = holder.zone_y;
    for (std::int16_t& value : holder.action_values) value = 300;
    std::int64_t choices[4] = {};  // pass, take-on, run or shield, shot or ball played away
    for (auto _ : state) {
        e.restart_kind = 0;
        e.clear_pending_foul();
        e.flight_receiver = e.flight_passer = nullptr;
        e.delayed_actor = nullptr;
        e.delayed_action = 0;
        if (holder.zone_x != column || holder.zone_y != row) holder.set_zone(column, row);
        for (MATCH_PLAYER& p : e.players) {
            // Anybody sent off on the way comes back: every decision meets the same sides.
            if (p.squad_slot <= 10 && !p.on_pitch()) {
                p.set_formation_slot(p.squad_slot);
                p.set_zone(column, row);
            }
            p.yellow_cards = p.red_cards = 0;
            p.busy_ticks = 0;
        }
        e.ball_cell_x = static_cast<std::int8_t>(column);
        e.ball_cell_y = static_cast<std::int8_t>(row);
        e.ball_state = 0;
        holder.take_possession();
        holder.facing = 0;
        holder.condition = 9000.0f;
        holder.action_kind = 101;
        holder.decide_on_ball(0);
        const int kind = holder.action_kind;
        ++choices[kind == 108 ? 0 : kind == 16 ? 1 : kind == 15 || kind == 17 || kind == 18 ? 2 : 3];
        benchmark::DoNotOptimize(e.ball_holder);
    }
    const char* names[4] = {"pass", "take_on", "run", "shot_or_away"};
    for (int k = 0; k < 4; ++k)
        state.counters[names[k]] = benchmark::Counter(static_cast<double>(choices[k]), benchmark::Counter::kAvgIterations);
}
BENCHMARK(decide_on_ball_open_play);

}  // namespace

BENCHMARK_MAIN();
