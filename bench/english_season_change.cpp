// The English chain's season change: the exchange between the five divisions and the feeder leagues, then
// every division's new table, calendar and fixtures, from the top division's start_new_season.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/leagues/division_rows.h"
#include "code/database/game_state.h"
#include "tests/support/english_chain_world.h"

namespace {

// The table's fates of a finished season whose places follow the rows: promotion places (the top one the
// champion), the play-off winner in third place up too, relegation places at the bottom.
void settle(LEAGUE& league, int promoted, int relegated, bool play_off)
{
    const int n = static_cast<int>(league.table.size());
    for (int i = 0; i < n; ++i) {
        std::uint8_t fate = fate_safe;
        if (i == 0 && league.parent_id != -1) fate = fate_champion;
        else if (i < promoted || (play_off && i == promoted)) fate = fate_promoted;
        else if (i >= n - relegated) fate = fate_relegated;
        league.table[static_cast<std::size_t>(i)].fate = fate;
    }
}

void english_season_change(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_english";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("ZEV_TEMP", folder.c_str(), 1);
    for (auto _ : state) {
        state.PauseTiming();
        english_test::make_english_world(true);
        setup_key_nations();
        assign_key_nation_slots();
        reset_comp_objects(database_tables().comps.count);
        reset_fixture_calendar();
        create_fixture_manager(2001);
        game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
        DATABASE_TABLES& tables = database_tables();
        std::vector<std::unique_ptr<LEAGUE>> leagues;
        leagues.push_back(make_division("eng_prm", 2001, tables.comps.get(0)));
        leagues.push_back(make_division("eng_first", 2001, tables.comps.get(1)));
        leagues.push_back(make_division("eng_second", 2001, tables.comps.get(10)));
        leagues.push_back(make_division("eng_third", 2001, tables.comps.get(11)));
        leagues.push_back(make_division("eng_conf", 2001, tables.comps.get(12)));
        for (auto& league : leagues) set_comp_object(league->id(), league.get());
        for (auto& league : leagues)
            settle(*league, league->promoted_count, league->relegated_count, league->playoff_count > 0);
        // The running game's calendar holds the new season's first year on 1 July.
        game_state().today = DATE::DATE_from_dmy(1, 6, 2002);
        fixture_manager->set_year(2002);
        fixture_manager->get_day_list(2003, 0, 0, 0);
        state.ResumeTiming();
        leagues[0]->start_new_season();
        state.PauseTiming();
        leagues.clear();
        reset_comp_objects();
        state.ResumeTiming();
    }
    reset_fixture_calendar();
    reset_key_nations();
    std::filesystem::remove_all(folder);
}
BENCHMARK(english_season_change)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
