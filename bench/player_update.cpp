// One evening of the daily player update, and two of the contracts' evening step, over the default world:
// England alone, and every nation played in the foreground.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/random.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/new_game/player_initialisation.h"
#include "code/database/new_game/reduction.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_tables.h"
#include "code/shell/game_members.h"
#include "code/shell/game_objects.h"
#include "code/shell/game_utilities.h"
#include "code/shell/player_update.h"
#include "code/shell/subsystem_members.h"

namespace {

bool new_game(bool every_nation)
{
    static const std::string folder = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "tactivo_bench_player_update";
        std::filesystem::create_directories(path);
        ::setenv("ZEV_TEMP", path.string().c_str(), 1);
        return path.string();
    }();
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
    install_game_object("CONTRACT_MANAGER", create_contract_member());
    running_contract_manager()->initialise_all_staff_contracts();
    return true;
}

void update_players_evening(benchmark::State& run)
{
    if (!new_game(run.range(0) != 0)) {
        run.SkipWithError("no default world");
        return;
    }
    for (auto _ : run) {
        update_players_daily();
        game_state().today = game_state().today.add_days(1);
    }
    run.counters["persons"] = double(database_tables().staff.count);
    clean_up_game(0);
}

// The contracts' evening step (the pass over every person), one day after another: the asking prices are
// worked out on odd days of the year, so two days make one step of the timing.
void contract_evening(benchmark::State& run)
{
    if (!new_game(run.range(0) != 0)) {
        run.SkipWithError("no default world");
        return;
    }
    CONTRACT_MANAGER& contracts = *running_contract_manager();
    for (auto _ : run) {
        for (int day = 0; day < 2; ++day) {
            contracts.process_time_of_day(game_state().today, 2, 1);
            game_state().today = game_state().today.add_days(1);
        }
    }
    run.counters["persons"] = double(database_tables().staff.count);
    clean_up_game(0);
}

}  // namespace

// 0: England alone; 1: every nation in the foreground.
BENCHMARK(update_players_evening)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(contract_evening)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
