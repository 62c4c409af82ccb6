// Brazil's nation-wide season change on the default world: the chain's exchanges, the third division's
// exchange with the clubs without a division, the state championships' exchange, and the new season of all
// fifteen leagues (settings, clubs, calendars, fixtures into the fixture calendar, the third division's draw).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/bench_world.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/leagues/brazil.h"
#include "code/comp/leagues/division_rows.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_sources.h"

namespace {

// Times the single call that takes Brazil's leagues from a finished season into the next. The
// world is built once and each club's division links are noted. Before every pass those links are
// put back, fifteen leagues are made afresh and fates are written into the national tables by
// hand, so no match has to be played. The returned vector owns the leagues while the competition
// registry is given bare pointers, so the registry is emptied before the vector.
struct CLUB_LINKS {
    std::int32_t division;
    std::int32_t last_division;
    std::int32_t other_division;
};
std::vector<CLUB_LINKS> saved_links;

// Does its work once per process, however often the benchmark function is entered: a later run
// would note links that a season change had already altered.
void set_up_world()
{
    static bool done = false;
    if (done) return;
    done = true;
    bench::build_default_world(false);
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_bra_season";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("ZEV_TEMP", folder.c_str(), 1);
    // The links are kept in club table order without ids, and build_finished_season reads them
    // back by position, so the table's order and count must not change in between.
    for (const CLUB& club : database_tables().clubs.counted())
        saved_links.push_back({club.division, club.last_division, club.other_division});
}

// The fifteen leagues of a season just played: the clubs back in their places, the tables with their fates.
std::vector<std::unique_ptr<COMP>> build_finished_season()
{
    // Undoes the previous pass, which may have moved clubs between divisions, before the new
    // leagues are made.
    std::size_t i = 0;
    for (CLUB& club : database_tables().clubs.counted()) {
        club.division = saved_links[i].division;
        club.last_division = saved_links[i].last_division;
        club.other_division = saved_links[i].other_division;
        ++i;
    }
    reset_comp_objects();
    reset_fixture_calendar();
    reset_comp_objects(database_tables().comps.count);
    game_state().today = DATE::DATE_from_dmy(12, 0, 2003);
    create_fixture_manager(2003);
    std::vector<std::unique_ptr<COMP>> leagues;
    const auto add = [&](std::unique_ptr<COMP> league, std::int32_t id) {
        // The bare pointer is taken before the move, which leaves league empty. The object itself
        // stays where it is, so the pointer holds for as long as the returned vector keeps the
        // league.
        set_comp_object(id, league.get());
        leagues.push_back(std::move(league));
    };
    const auto record = [](std::int32_t id) { return database_tables().comps.get(id); };
    // The three national divisions must be added first, in this order: the fates below and the
    // benchmark reach them as leagues[0], leagues[1] and leagues[2].
    add(make_division("bra_nat_first", 2002, record(BRAZILIAN_NATIONAL_FIRST_DIVISION)), BRAZILIAN_NATIONAL_FIRST_DIVISION);
    add(make_division("bra_nat_second", 2002, record(BRAZILIAN_NATIONAL_SECOND_DIVISION)), BRAZILIAN_NATIONAL_SECOND_DIVISION);
    add(make_division("bra_nat_third", 2002, record(BRAZILIAN_NATIONAL_THIRD_DIVISION)), BRAZILIAN_NATIONAL_THIRD_DIVISION);
    add(make_division("bra_reg_bahia", 2002, record(BRAZILIAN_BAHIA_STATE_CHAMPIONSHIP)), BRAZILIAN_BAHIA_STATE_CHAMPIONSHIP);
    add(make_division("bra_reg_central", 2002, record(BRAZILIAN_CENTRAL_STATE_CHAMPIONSHIP)), BRAZILIAN_CENTRAL_STATE_CHAMPIONSHIP);
    add(make_division("bra_reg_gaucho", 2002, record(BRAZILIAN_GAUCHO_STATE_CHAMPIONSHIP)), BRAZILIAN_GAUCHO_STATE_CHAMPIONSHIP);
    add(make_division("bra_reg_goias", 2002, record(BRAZILIAN_GOIAS_STATE_CHAMPIONSHIP)), BRAZILIAN_GOIAS_STATE_CHAMPIONSHIP);
    add(make_division("bra_reg_minas_gerais", 2002, record(BRAZILIAN_MINAS_GERAIS_STATE_CHAMPIONSHIP)), BRAZILIAN_MINAS_GERAIS_STATE_CHAMPIONSHIP);
    add(make_division("bra_reg_north", 2002, record(BRAZILIAN_NORTH_STATE_CHAMPIONSHIP)), BRAZILIAN_NORTH_STATE_CHAMPIONSHIP);
    add(make_division("bra_reg_northeast", 2002, record(BRAZILIAN_NORTHEAST_STATE_CHAMPIONSHIP)), BRAZILIAN_NORTHEAST_STATE_CHAMPIONSHIP);
    add(make_division("bra_reg_parana", 2002, record(BRAZILIAN_PARANA_STATE_CHAMPIONSHIP)), BRAZILIAN_PARANA_STATE_CHAMPIONSHIP);
    add(make_division("bra_reg_pern", 2002, record(BRAZILIAN_PERNAMBUCO_STATE_CHAMPIONSHIP)), BRAZILIAN_PERNAMBUCO_STATE_CHAMPIONSHIP);
    add(make_division("bra_reg_rio", 2002, record(BRAZILIAN_RIO_DE_JANEIRO_STATE_CHAMPIONSHIP)), BRAZILIAN_RIO_DE_JANEIRO_STATE_CHAMPIONSHIP);
    add(make_division("bra_reg_santa", 2002, record(BRAZILIAN_SANTA_CATARINA_STATE_CHAMPIONSHIP)), BRAZILIAN_SANTA_CATARINA_STATE_CHAMPIONSHIP);
    add(make_division("bra_reg_sp", 2002, record(BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP)), BRAZILIAN_SAO_PAULO_STATE_CHAMPIONSHIP);
    // The fates the season left: four down from each national division, four up from the second and third.
    auto* first = static_cast<LEAGUE*>(leagues[0].get());
    auto* second = static_cast<LEAGUE*>(leagues[1].get());
    auto* third = static_cast<LEAGUE*>(leagues[2].get());
    // Counts from both ends of the table: with 24 rows, k = 0 to 3 relegates rows 23 down to 20
    // and promotes rows 0 to 3. The second division needs at least eight rows, or the two marks
    // would overlap.
    for (std::size_t k = 0; k < 4; ++k) {
        first->table[first->table.size() - 1 - k].fate = fate_relegated;
        second->table[second->table.size() - 1 - k].fate = fate_relegated;
        second->table[k].fate = fate_promoted;
    }
    // Here -1 stands for the third division's own table and 0 to 6 for its further stages, eight
    // groups if all exist. Rows 5 and 6 go down in each, so up to 16 clubs, and a group needs at
    // least seven rows.
    for (int s = -1; s <= 6; ++s) {
        LEAGUE* group = s == -1 ? third : third->league_stage(s);
        if (!group) continue;
        if (s < 1) group->table[0].fate = fate_promoted;
        group->table[5].fate = fate_relegated;
        group->table[6].fate = fate_relegated;
    }
    return leagues;
}

void bra_season_change(benchmark::State& state)
{
    set_up_world();
    std::vector<std::unique_ptr<COMP>> leagues;
    for (auto _ : state) {
        state.PauseTiming();
        reset_comp_objects();
        // Frees the old leagues before new ones are built; the assignment alone would destroy them
        // only after their successors were registered.
        leagues.clear();
        leagues = build_finished_season();
        state.ResumeTiming();
        leagues[0]->start_new_season();
    }
    // The division's own table is one group of eight, hence its row count times eight.
    state.counters["third_division_clubs"] = static_cast<double>(leagues[2]->table_rows().size() * 8);
    reset_comp_objects();
    leagues.clear();
    reset_fixture_calendar();
}
BENCHMARK(bra_season_change)->Unit(benchmark::kMillisecond);

}  // namespace
