// A cup of 128 entrants with replays (seven rounds of single matches, drawn matches replayed, a drawn second
// replay settled) built, drawn, scheduled and played through all its rounds on the game clock.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "code/comp/key_nation.h"
#include "tests/support/test_cup.h"

namespace {

void make_cup_world_once()
{
    static bool made = false;
    if (made) return;
    made = true;
    test_support::make_cup_world(160);
    setup_key_nations();
    assign_key_nation_slots();
    reset_comp_objects(database_tables().comps.count);
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_cup";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("ZEV_TEMP", folder.c_str(), 1);
}

void cup_of_128_with_replays(benchmark::State& state)
{
    make_cup_world_once();
    std::vector<std::int32_t> clubs;
    for (int c = 0; c < 128; ++c) clubs.push_back(c);
    const DATE draw = test_support::day_of(5, 0, 2001);
    std::int32_t seed = 1;
    int matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(seed++);
        auto rows = test_support::knockout_rows(128, draw, 2001, 1, 2, 0, 0, 0);
        state.ResumeTiming();
        test_support::TEST_CUP cup(2, 2001, clubs, rows);
        cup.start();
        matches = test_support::play_cup(cup, draw, test_support::day_of(30, 11, 2001));
        benchmark::DoNotOptimize(cup.all_rounds_played);
    }
    state.counters["matches"] = matches;
    reset_fixture_calendar();
}
BENCHMARK(cup_of_128_with_replays)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
