// The computer's friendly planning over the default world with every nation selected: the work table, the
// tournaments and tours of the second year and the single friendlies, as on 24 June.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/random.h"
#include "code/comp/friendly.h"
#include "code/database/game_state.h"
#include "code/services/service_slot.h"
#include "tests/support/friendly_default_world.h"

namespace {

void friendly_planning(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_friendly";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("ZEV_TEMP", folder.c_str(), 1);
    std::vector<std::unique_ptr<COMP>> divisions;
    if (!friendly_support::build_friendly_default_world(TACTIVO_DATA_DIR, divisions)) {
        state.SkipWithError("the default world cannot be built");
        return;
    }
    game_state().game_start_date = DATE::DATE_from_dmy(11, 7, 2000);  // a year before: tournaments too
    game_state().today = DATE::DATE_from_dmy(24, 5, 2001);
    seed_random_numbers(3);
    auto* friendly = create_friendly();
    std::size_t planned = 0;
    for (auto _ : state) {
        state.PauseTiming();
        destroy_friendly();
        friendly = create_friendly();
        friendly->arrangement_date = game_state().today;
        state.ResumeTiming();
        friendly->arrange_computer_friendlies();
        planned = friendly->planned.size();
    }
    state.counters["planned"] = static_cast<double>(planned);
    destroy_friendly();
    divisions.clear();
    reset_comp_objects();
    reset_fixture_calendar();
    reset_services();
    reset_key_nations();
    database_tables().reset();
    reset_game_state();
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(friendly_planning)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
