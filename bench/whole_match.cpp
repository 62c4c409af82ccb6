// Whole matches played tick by tick between clubs of one division of the default world as the new-game
// set-up makes it, each side picked by its computer manager: one match from the set-up to the final whistle
// (aim: 2 ms), and the figures of 1,000 such matches (goals, home, draw and away shares, shots, cards, knocks,
// substitutions, and any match that did not reach its end) as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/random.h"
#include "bench/bench_game.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/services/fixtures.h"
#include "code/shell/game_utilities.h"

namespace {

using bench::PAIRING;

// A new game of every playable nation, and every pair of clubs of one division with 16 players or more.
const std::vector<PAIRING>& pairings()
{
    static const std::vector<PAIRING> pairs = bench::new_game_pairings("tactivo_bench_whole_match", 4321, 2468);
    return pairs;
}

// Plays the set-up engine to its end one tick a step; false when it did not end within the bound.
bool play_out(ZEV_MATCH_ENGINE& engine)
{
    for (int step = 0; step < 20000; ++step) {
        const int result = engine.step(1);
        if (result == step_over || result == step_abandoned) return true;
    }
    return false;
}

void whole_match_played(benchmark::State& state)
{
    bench::time_matches(state, pairings(), 0, play_out);
    state.counters["aim_ms"] = 2.0;
}
BENCHMARK(whole_match_played)->Unit(benchmark::kMillisecond);

// The figures of matches between random pairs of one division.
void whole_match_figures(benchmark::State& state)
{
    const auto& pairs = pairings();
    if (!bench::have_pairs(state, pairs)) return;
    const int matches = static_cast<int>(state.range(0));
    for (auto _ : state) {
        long goals = 0, home = 0, draw = 0, away = 0, shots = 0, cards = 0, knocks = 0, substitutions = 0,
             unfinished = 0;
        long quick = 0;
        bench::play_random_matches(pairs, 0, matches, [&](ZEV_MATCH_ENGINE& engine, MATCH_FIXTURE&) {
            quick += engine.quick_mode != 0;
            unfinished += !play_out(engine);
            const int h = engine.team_stats[0].goals;
            const int a = engine.team_stats[1].goals;
            goals += h + a;
            home += h > a;
            draw += h == a;
            away += h < a;
            for (const TEAM_STATS& side : engine.team_stats) {
                shots += side.shots;
                cards += side.bookings + side.dismissals;
            }
            knocks += engine.knock_count;
            for (const MATCH_PLAYER& p : engine.players) substitutions += p.substitution_minute >= 0;
        });
        const double m = matches;
        state.counters["goals_a_match"] = static_cast<double>(goals) / m;
        state.counters["home_share"] = static_cast<double>(home) / m;
        state.counters["draw_share"] = static_cast<double>(draw) / m;
        state.counters["away_share"] = static_cast<double>(away) / m;
        state.counters["shots_a_match"] = static_cast<double>(shots) / m;
        state.counters["cards_a_match"] = static_cast<double>(cards) / m;
        state.counters["knocks_a_match"] = static_cast<double>(knocks) / m;
        state.counters["substitutions_a_match"] = static_cast<double>(substitutions) / m;
        state.counters["unfinished"] = static_cast<double>(unfinished);
        state.counters["simulated_quick"] = static_cast<double>(quick);
    }
}
BENCHMARK(whole_match_figures)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
