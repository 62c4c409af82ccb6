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
#include "code/database/national_sides.h"
#include "code/database/new_game/player_initialisation.h"
#include "code/database/new_game/reduction.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_tables.h"
#include "code/shell/game_objects.h"
#include "code/shell/game_utilities.h"
#include "code/shell/random_member.h"
#include "code/shell/saved_game.h"
#include "code/shell/subsystem_members.h"
#include "code/contract/contract_manager.h"
#include "code/manager/manager_manager.h"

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

bool new_game(bool every_nation)
{
    scratch_folder();
    clean_up_game(0);
    if (!load_database_from_folder(TACTIVO_GAME_DATA)) return false;
    DATABASE_TABLES& t = database_tables();
    for (NATION& nation : t.nations.counted()) {
        const bool plays = every_nation || std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
        nation.selection_flags = plays ? 2 + 4 : 0;
    }
    GAME_STATE& state = game_state();
    state.game_start_date = state.today = DATE::DATE_from_dmy(1, 6, 2001, -1);
    seed_random_numbers(4321);
    shrink_database_staff(1);
    shrink_database_clubs(1);
    state.staff_runtime.assign(static_cast<std::size_t>(t.staff.count), STAFF_RUNTIME_RECORD{});
    state.club_runtime.assign(static_cast<std::size_t>(t.clubs.count), CLUB_RUNTIME{});
    sort_club_id_list(1);
    initialise_players(state.today);
    install_game_object("RANDOM_NUMBERS", std::make_unique<RANDOM_NUMBERS_MEMBER>());
    // The other subsystems' objects that exist so far.
    install_game_object("INJURY", create_injury_member());
    install_game_object("FINANCE", create_finance_member());
    install_game_object("CONTRACT_MANAGER", create_contract_member());
    game_contract_manager()->initialise_all_staff_contracts();
    install_game_object("HUMAN_MANAGER", create_human_manager_member());
    install_game_object("MANAGER_MANAGER", create_manager_manager_member());
    game_manager_manager()->new_game();
    install_game_object("HOST_COUNTRY", create_host_country_member());
    install_game_object("STADIUM_MANAGER", create_stadium_member());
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
