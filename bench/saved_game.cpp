// Saving and loading a whole game made from the default world and played for 200 days (untimed): England
// alone, and every nation with a league played.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/bench_game.h"
#include "code/database/game_state.h"
#include "code/shell/day_road.h"
#include "code/shell/game_utilities.h"
#include "code/shell/main_loop.h"
#include "code/shell/saved_game.h"

namespace {

constexpr const char* scratch_name = "tactivo_bench_saved_game";
constexpr std::int32_t days_played = 200;

std::string scratch_folder() { return bench::scratch_folder(scratch_name).string(); }

// The game of the default world made by the new-game set-up, England alone or every nation with a league,
// played for 200 days: a saved game as a player's is, with a season's results, news and records in it.
bool new_game(bool every_nation)
{
    if (!bench::new_game(scratch_name, 4321, [every_nation](const NATION& nation) {
            return every_nation || std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
        }))
        return false;
    day_road_state().next_stop_date = game_state().today;
    run_game_days(days_played);
    return true;
}

void save_game(benchmark::State& run)
{
    if (!new_game(run.range(0) != 0)) {
        run.SkipWithError("no default world");
        return;
    }
    const std::string path = scratch_folder() + "/bench.sav";
    for (auto _ : run)
        if (!save_game_data(path.c_str(), 22)) run.SkipWithError("the save failed");
    run.counters["MB"] = double(std::filesystem::file_size(path)) / (1 << 20);
    clean_up_game(0);
}

void load_game(benchmark::State& run)
{
    if (!new_game(run.range(0) != 0)) {
        run.SkipWithError("no default world");
        return;
    }
    const std::string path = scratch_folder() + "/bench.sav";
    if (!save_game_data(path.c_str(), 22)) run.SkipWithError("the save failed");
    for (auto _ : run) {
        clean_up_game(0);
        if (!load_game_data(path.c_str())) run.SkipWithError("the load failed");
    }
    clean_up_game(0);
}

}  // namespace

// 0: England alone; 1: every nation with a league.
BENCHMARK(save_game)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(load_game)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
