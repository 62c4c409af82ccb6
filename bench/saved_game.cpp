// Saving and loading a whole game made from the default world: England alone, and every nation with a
// league played.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/random.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_tables.h"
#include "code/shell/game_objects.h"
#include "code/shell/game_utilities.h"
#include "code/shell/game_session.h"
#include "code/shell/new_game.h"
#include "code/shell/service_wiring.h"
#include "code/shell/saved_game.h"

namespace {

std::string scratch_folder()
{
    static const std::string folder = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "tactivo_bench_saved_game";
        std::filesystem::create_directories(path);
        ::setenv("ZEV_TEMP", path.string().c_str(), 1);
        return path.string();
    }();
    return folder;
}

// The game of the default world made by the new-game set-up, England alone or every nation with a league.
bool new_game(bool every_nation)
{
    scratch_folder();
    clean_up_game(0);
    install_game_services();
    if (!load_database_from_folder(TACTIVO_GAME_DATA)) return false;
    GAME_SESSION& session = game_session();
    session.leagues_selected = session.foreground_leagues_selected = 0;
    for (NATION& nation : database_tables().nations.counted()) {
        const bool plays = every_nation || std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
        nation.selection_flags = plays ? 2 + 4 : 0;
        if (plays) ++session.leagues_selected, ++session.foreground_leagues_selected;
    }
    session.default_nation = every_nation ? ENGLAND : -1;
    game_state().today = database_start_date();
    seed_random_numbers(4321);
    return initialise_game_data() == 1;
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
