// The quick match: set-up and the one step that plays a whole match, between clubs of one division of the
// default world as the new-game set-up makes it (every playable nation); and the figures of 10,000 such
// matches (goals a match, home, draw and away shares, the stronger side's wins) as counters.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "bench/bench_game.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/services/fixtures.h"
#include "code/shell/comp_creators.h"
#include "code/shell/day_road.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/human_turn.h"
#include "code/shell/new_game.h"
#include "code/shell/service_wiring.h"

namespace {

using bench::PAIRING;

// A new game of every playable nation (players' relative attributes, conditions and contracts as the game
// has them), and every pair of clubs of one division with 16 players or more.
const std::vector<PAIRING>& pairings()
{
    // Built on the first call and kept for the whole run, so the benchmarks below draw on one
    // world and the first to ask pays for making it, before its timed loop starts.
    static const std::vector<PAIRING> pairs = bench::new_game_pairings("tactivo_bench_quick_match", 4321, 12345);
    return pairs;
}

void quick_match_setup(benchmark::State& state)
{
    const auto& pairs = pairings();
    // This has to come before the loop, where the index is taken modulo the number of pairs and an
    // empty list would mean a division by zero.
    if (pairs.empty()) {
        state.SkipWithError("the game could not be made");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        // The counter only grows and the modulo wraps it: with 3 pairs the turns go 0, 1, 2, 0.
        // The engine is given the fixture's address, so the fixture is declared first and is
        // destroyed after the engine. Making both, and freeing the engine, is part of the time
        // measured.
        MATCH_FIXTURE fixture = bench::pairing_fixture(pairs[next++ % pairs.size()]);
        auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
        benchmark::DoNotOptimize(engine->setup(&fixture, 1, nullptr, 0));
    }
}
BENCHMARK(quick_match_setup)->Unit(benchmark::kMicrosecond);

void quick_match_step(benchmark::State& state)
{
    // The same single step call is used in the realism run below, which reads the full-time score
    // straight after it.
    bench::time_matches(state, pairings(), 1, [](ZEV_MATCH_ENGINE& engine) { return engine.step(255); });
}
BENCHMARK(quick_match_step)->Unit(benchmark::kMicrosecond);

// 10,000 matches between clubs of one division; the figures come out as counters.
void quick_match_realism(benchmark::State& state)
{
    const auto& pairs = pairings();
    if (!bench::have_pairs(state, pairs)) return;
    const int matches = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The tallies start from zero inside the loop, so each pass stands for its own batch of
        // matches.
        double figure_sum[7] = {};
        int shots = 0, on_target = 0;
        double ability_sum = 0, ca_sum = 0, passing_sum = 0, finishing_sum = 0;
        int goals = 0, home = 0, draw = 0, away = 0, stronger = 0, decided = 0, abler = 0, abler_decided = 0;
        bench::play_random_matches(pairs, 1, matches, [&](ZEV_MATCH_ENGINE& engine, MATCH_FIXTURE& fixture) {
            engine.step(255);
            const int h = fixture.full_time[0];
            const int a = fixture.full_time[1];
            goals += h + a;
            for (int k = 0; k < 7; ++k) figure_sum[k] += engine.quick_figures[k][0] + engine.quick_figures[k][1];
            shots += engine.team_stats[0].shots + engine.team_stats[1].shots;
            on_target += engine.team_stats[0].shots_on_target + engine.team_stats[1].shots_on_target;
            // Exactly one of these three grows with each match, so the three shares add up to 1.
            home += h > a;
            draw += h == a;
            away += h < a;
            // Draws and sides of equal value say nothing about strength and stay out of the
            // divisor too. The test holds for either side: a 0-1 result with values 40 and 50
            // compares false with false and counts as a win for the stronger.
            if (h != a && engine.team_value[0] != engine.team_value[1]) {
                ++decided;
                if ((h > a) == (engine.team_value[0] > engine.team_value[1])) ++stronger;
            }
            for (int side = 0; side < 2; ++side)
                for (int s = 0; s < 11; ++s) {
                    ability_sum += engine.player(side, s).match_ability;
                    // A slot without a player adds 0 but is still counted in the divisor of 22,
                    // which pulls the average down.
                    ca_sum += engine.player(side, s).player ? engine.player(side, s).player->current_ability : 0;
                    passing_sum += engine.player(side, s).ability[ability_passing];
                    finishing_sum += engine.player(side, s).ability[ability_finishing];
                }
            // A second yardstick beside the team value: the summed match ability of each eleven,
            // with its own count of decided matches.
            int ability[2] = {};
            for (int side = 0; side < 2; ++side)
                for (int s = 0; s < 11; ++s) ability[side] += engine.player(side, s).match_ability;
            if (h != a && ability[0] != ability[1]) {
                ++abler_decided;
                if ((h > a) == (ability[0] > ability[1])) ++abler;
            }
        });
        // The sums hold both sides, so 10,000 matches divide by 20,000 and give a figure per side
        // and match, labelled A to G.
        for (int k = 0; k < 7; ++k) state.counters[std::string(1, static_cast<char>('A' + k))] = figure_sum[k] / (2.0 * matches);
        state.counters["match_ability"] = ability_sum / (22.0 * matches);
        state.counters["current_ability"] = ca_sum / (22.0 * matches);
        state.counters["passing"] = passing_sum / (22.0 * matches);
        state.counters["finishing"] = finishing_sum / (22.0 * matches);
        state.counters["shots"] = static_cast<double>(shots) / matches;
        state.counters["on_target"] = static_cast<double>(on_target) / matches;
        state.counters["goals_a_match"] = static_cast<double>(goals) / matches;
        // The cast comes before the division, as whole numbers would cut each share to 0: 4,600 of
        // 10,000 gives 0.46.
        state.counters["home_share"] = static_cast<double>(home) / matches;
        state.counters["draw_share"] = static_cast<double>(draw) / matches;
        state.counters["away_share"] = static_cast<double>(away) / matches;
        // With no decided match the share is reported as 0 instead of dividing by zero.
        state.counters["stronger_team_value_wins"] = decided ? static_cast<double>(stronger) / decided : 0;
        state.counters["stronger_ability_wins"] = abler_decided ? static_cast<double>(abler) / abler_decided : 0;
    }
}
// The argument is the number of matches in a batch, so one iteration is enough and the time shown
// is for the whole batch.
BENCHMARK(quick_match_realism)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(quick_match_realism)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
