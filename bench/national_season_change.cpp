// The season change of each national chain from Norway to Wales (the top division's start_new_season, run on
// finished tables): the exchanges, then every division's new table, calendar and fixtures; for Spain, Portugal,
// Sweden and Turkey also with their third levels played in groups.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/leagues/poland.h"
#include "code/comp/leagues/portugal.h"
#include "code/comp/leagues/spain.h"
#include "code/comp/leagues/sweden.h"
#include "code/comp/leagues/turkey.h"
#include "code/comp/leagues/usa_mls.h"
#include "code/comp/leagues/division_rows.h"
#include "code/database/game_state.h"
#include "tests/support/test_world.h"

namespace {

// One level of the chain under test: the address of the program's global for that competition,
// which make_world fills in, and how many clubs to place in it. A count of 0 is valid and gives
// the competition an id but no clubs, as for a third level whose clubs are listed under its
// groups.
struct DIVISION {
    std::int32_t* global;
    int clubs;
};

// The small test world with its competitions 10 onwards as the divisions and their clubs in order.
void make_world(std::int32_t* nation, const std::vector<DIVISION>& divisions)
{
    // The world is rebuilt from nothing on each call, because a season change alters the clubs and
    // competitions it runs on and the next iteration has to start from the same state.
    test_support::make_test_world();
    DATABASE_TABLES& tables = database_tables();
    // Record 0 stands for the nation under test. The competitions and their clubs below are given
    // nation 0 as well, so the three agree.
    if (nation) *nation = 0;
    int clubs = 0;
    // The total is needed before anything is allocated: league clubs take indices 0 to clubs - 1
    // and the six clubs outside the divisions follow directly after them.
    for (const DIVISION& d : divisions) clubs += d.clubs;
    test_support::allocate_with_ids(tables.stadiums, clubs);
    test_support::allocate_with_ids(tables.clubs, clubs + 6);
    tables.nation_club_count = 6;
    test_support::allocate_with_ids(tables.staff, clubs + 16);
    std::int32_t c = 0;
    for (std::size_t d = 0; d < divisions.size(); ++d) {
        // Ids follow the position in the list, so the order of the divisions decides them: the
        // first is 10, the second 11. The competition table must already hold a record for the
        // highest one; nine divisions reach id 18.
        const std::int32_t comp_id = 10 + static_cast<std::int32_t>(d);
        tables.comps.records[static_cast<std::size_t>(comp_id)].nation = 0;
        *divisions[d].global = comp_id;
        // c is not reset between divisions, so clubs are numbered straight through the chain. With
        // 20 and 22 clubs in the first two divisions, the first holds clubs 0-19 and the second
        // 20-41. A division of 0 clubs leaves c where it was.
        for (int i = 0; i < divisions[d].clubs; ++i, ++c) {
            CLUB& k = tables.clubs.records[static_cast<std::size_t>(c)];
            test_support::set_text(k.name, "Club");
            k.nation = 0;
            // The links are cleared explicitly so that no club points at a record this world does
            // not fill.
            k.chairman = k.second_stadium = k.last_division = k.other_division = no_link;
            k.continental_comp_id = -1;
            for (int s = 0; s < 50; ++s) k.squad[s] = no_link;
            k.division = comp_id;
            k.stadium = no_link;
            // Club c is managed by staff record c, and the staff loop below points that record
            // back at club c. Both sides have to change together.
            k.manager = c;
            // Reputation falls by 10 per club across the whole chain, so a higher division
            // outranks a lower one throughout and no two clubs tie. Club 0 has 9000 and club 41
            // has 8590; the longest chain here, 162 clubs, ends at 7390, well within 16 bits.
            k.reputation = static_cast<std::int16_t>(9000 - 10 * c);
        }
    }
    // The six extra clubs match nation_club_count and belong to no division. The remainder spreads
    // them over nations 0, 1, 2, 0, 1, 2, two for each.
    for (std::int32_t n = clubs; n < clubs + 6; ++n) {
        CLUB& k = tables.clubs.records[static_cast<std::size_t>(n)];
        k.nation = (n - clubs) % 3;
        k.manager = k.chairman = k.stadium = k.second_stadium = k.division = k.last_division = k.other_division =
            no_link;
        k.continental_comp_id = -1;
        for (int s = 0; s < 50; ++s) k.squad[s] = no_link;
    }
    // The first records are the club managers, one per club; the last 16 have no club and kind 0.
    for (std::int32_t s = 0; s < clubs + 16; ++s) {
        STAFF& person = tables.staff.records[static_cast<std::size_t>(s)];
        person.club = s < clubs ? s : no_link;
        person.national_side = person.player = person.non_player = person.preferences = no_link;
        person.kind = s < clubs ? 1 : 0;
    }
}

// The fates of a finished season whose places follow the rows; a group of a level whose winners go up
// through play-offs sends its first row up. The league's group stages are settled the same way.
void settle(LEAGUE& league, bool group = false)
{
    const int n = static_cast<int>(league.table.size());
    // A group with no promotion places of its own still has to send a winner up, so it counts as
    // having one. A plain league with none keeps 0, and then its first row is not made champion
    // either.
    const int promoted = group && league.promoted_count == 0 ? 1 : league.promoted_count;
    for (int i = 0; i < n; ++i) {
        // Promotion is tested before relegation, so a row that falls in both ranges goes up. With
        // 20 rows, 3 promoted and 3 relegated, row 0 is champion, rows 1-2 are promoted, rows 3-16
        // are safe and rows 17-19 go down. In a group, row 0 is promoted and not champion.
        std::uint8_t fate = fate_safe;
        if (i < promoted)
            fate = i == 0 && !group ? fate_champion : fate_promoted;
        else if (i >= n - league.relegated_count)
            fate = fate_relegated;
        league.table[static_cast<std::size_t>(i)].fate = fate;
    }
    // Groups stop here, which keeps the recursion one level deep. So does a league without a
    // parent, whose stages are left as they are.
    if (group || league.parent_id < 0) return;
    // A league with stages and no next division is settled a second time as a group, over the
    // fates just written: its first row changes from champion to promoted, or from safe to
    // promoted if it had no promotion places.
    if (league.next_id < 0 && league.stage_count > 0) settle(league, true);
    // last_stage is itself a valid index, hence the inclusive bound. Stages that do not exist are
    // skipped, and those with fewer than 8 rows keep the fates they have.
    for (int s = 0; s <= league.last_stage; ++s)
        if (LEAGUE* stage = league.league_stage(s); stage && stage->table.size() >= 8) settle(*stage, true);
}

using BUILD = std::function<std::vector<std::unique_ptr<LEAGUE>>()>;

// Runs one chain. The build function must return the top division first, since only leagues[0] is
// told to start the new season. The optional after_world runs once the division globals have their
// ids and before key nations and leagues are set up, which makes it the place for settings that
// depend on those ids.
void season_change(benchmark::State& state, std::int32_t* nation, const std::vector<DIVISION>& divisions,
                   const BUILD& build, const std::function<void()>& after_world = {})
{
    // Every chain uses the same folder, so it is emptied before use and removed at the end; files
    // from one nation, or from an interrupted run, cannot reach the next.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_national";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("ZEV_TEMP", folder.c_str(), 1);
    for (auto _ : state) {
        // Everything up to ResumeTiming is preparation and stays off the clock.
        state.PauseTiming();
        make_world(nation, divisions);
        // An empty std::function throws when called, so the default argument has to be tested for.
        if (after_world) after_world();
        setup_key_nations();
        assign_key_nation_slots();
        reset_comp_objects(database_tables().comps.count);
        reset_fixture_calendar();
        create_fixture_manager(2001);
        game_state().today = DATE::DATE_from_dmy(1, 1, 2001);
        // The leagues are built for 2001 with the clock at the start of that year. This has to
        // come after make_world, because the build functions read the division ids from the
        // globals it sets.
        std::vector<std::unique_ptr<LEAGUE>> leagues = build();
        // The registry receives plain pointers while this vector keeps ownership, so the leagues
        // must outlive every use made of them through the registry. All are registered before the
        // first one is settled.
        for (auto& league : leagues) set_comp_object(league->id(), league.get());
        for (auto& league : leagues) settle(*league);
        // The clock and the fixture manager move together to the summer after the 2001 season,
        // when the tables are final and the change is due.
        game_state().today = DATE::DATE_from_dmy(1, 6, 2002);
        fixture_manager->set_year(2002);
        state.ResumeTiming();
        // The single timed call. The leagues further down are not called from here; the top
        // division has to reach them itself.
        leagues[0]->start_new_season();
        state.PauseTiming();
        // Destroying the leagues is off the clock too. The registry is emptied straight after, so
        // that no pointer to a destroyed league is left for the next iteration.
        leagues.clear();
        reset_comp_objects();
        state.ResumeTiming();
    }
    reset_fixture_calendar();
    reset_key_nations();
    std::filesystem::remove_all(folder);
}

// The leagues of division rows by their stems.
BUILD division_chain(std::vector<const char*> stems, std::vector<std::int32_t*> records)
{
    // Both lists are captured by value because the function is called long after the arguments are
    // gone. The records stay pointers and are read only inside the call: when the chain is put
    // together, make_world has not yet assigned the ids. The two lists must be equally long, as
    // stems[i] is built on *records[i].
    return [stems, records] {
        std::vector<std::unique_ptr<LEAGUE>> leagues;
        for (std::size_t i = 0; i < stems.size(); ++i)
            leagues.push_back(make_division(stems[i], 2001, database_tables().comps.get(*records[i])));
        return leagues;
    };
}

template <class... CLASSES>
BUILD chain(std::vector<std::int32_t*> records)
{
    return [records] {
        std::vector<std::unique_ptr<LEAGUE>> leagues;
        std::size_t i = 0;
        (leagues.push_back(std::make_unique<CLASSES>(2001, database_tables().comps.get(*records[i++]))), ...);
        return leagues;
    };
}

void spanish(benchmark::State& state)
{
    // Only the first two levels become leagues. The two B groups exist in the database alone, as
    // 40 clubs below the second division.
    season_change(state, &SPAIN,
                  {{&SPANISH_FIRST_DIVISION, 20},
                   {&SPANISH_SECOND_DIVISION, 22},
                   {&SPANISH_SECOND_DIVISION_B1, 20},
                   {&SPANISH_SECOND_DIVISION_B2, 20}},
                  division_chain({"spa_first", "spa_second"}, {&SPANISH_FIRST_DIVISION, &SPANISH_SECOND_DIVISION}));
}
void swedish(benchmark::State& state)
{
    // This global is not in the list below, so make_world would not touch it, and
    // swedish_third_level leaves an id in it. Setting it to -1 gives this run the same start
    // whatever ran before.
    SWEDISH_SECOND_DIVISION = -1;
    // All 72 third-level clubs sit under the one northern division, the same number that
    // swedish_third_level spreads over six groups of 12.
    season_change(
        state, &SWEDEN,
        {{&SWEDISH_PREMIER_DIVISION, 14}, {&SWEDISH_FIRST_DIVISION, 16}, {&SWEDISH_SECOND_DIVISION_NORTH, 72}},
        division_chain({"swe_prm", "swe_first"}, {&SWEDISH_PREMIER_DIVISION, &SWEDISH_FIRST_DIVISION}));
}
void scottish(benchmark::State& state)
{
    // All four levels are leagues here, 42 clubs in all, so the change passes through the whole
    // chain.
    season_change(
        state, &SCOTLAND,
        {{&SCOTTISH_PREMIER_DIVISION, 12},
         {&SCOTTISH_FIRST_DIVISION, 10},
         {&SCOTTISH_SECOND_DIVISION, 10},
         {&SCOTTISH_THIRD_DIVISION, 10}},
        division_chain({"sco_prm", "sco_first", "sco_second", "sco_third"},
                       {&SCOTTISH_PREMIER_DIVISION, &SCOTTISH_FIRST_DIVISION,
                                                          &SCOTTISH_SECOND_DIVISION, &SCOTTISH_THIRD_DIVISION}));
}
void portuguese(benchmark::State& state)
{
    season_change(state, &PORTUGAL,
                  {{&PORTUGUESE_PREMIER_DIVISION, 18},
                   {&PORTUGUESE_SECOND_DIVISION, 18},
                   {&PORTUGUESE_SECOND_DIVISION_B_NORTH, 20}},
                  division_chain({"por_prm", "por_second"},
                                 {&PORTUGUESE_PREMIER_DIVISION, &PORTUGUESE_SECOND_DIVISION}));
}
void russian(benchmark::State& state)
{
    // The 18 clubs below the second level are split over three regional divisions of 6, none of
    // which is built as a league.
    season_change(state, &RUSSIA,
                  {{&RUSSIAN_PREMIER_DIVISION, 16},
                   {&RUSSIAN_FIRST_DIVISION, 18},
                   {&RUSSIAN_SECOND_DIVISION_WEST, 6},
                   {&RUSSIAN_SECOND_DIVISION_SOUTH, 6},
                   {&RUSSIAN_SECOND_DIVISION_URAL, 6}},
                  division_chain({"rus_prm", "rus_first"}, {&RUSSIAN_PREMIER_DIVISION, &RUSSIAN_FIRST_DIVISION}));
}
void polish(benchmark::State& state)
{
    season_change(state, &POLAND,
                  {{&POLISH_FIRST_DIVISION, 16}, {&POLISH_SECOND_DIVISION, 20}, {&POLISH_LOWER_DIVISION, 8}},
                  [] {
                      // The chain is made and called at once, inside the build function, so the
                      // ids are read after make_world has set them. The second division is then
                      // appended, which keeps the top one at index 0.
                      std::vector<std::unique_ptr<LEAGUE>> leagues =
                          division_chain({"pol_first"}, {&POLISH_FIRST_DIVISION})();
                      leagues.push_back(
                          make_division("pol_second", 2001, database_tables().comps.get(POLISH_SECOND_DIVISION)));
                      return leagues;
                  });
}
void turkish(benchmark::State& state)
{
    season_change(
        state, &TURKEY,
        {{&TURKISH_PREMIER_DIVISION, 18}, {&TURKISH_2__DIVISION_CATEGORY_A, 20}, {&TURKISH_2__DIVISION_CATEGORY_B, 50}},
        division_chain({"tur_first", "tur_second"}, {&TURKISH_PREMIER_DIVISION, &TURKISH_2__DIVISION_CATEGORY_A}));
}
// The third levels played: the nation plays its lower divisions, and the database lists the third level's
// clubs under its group divisions, with a lower level below.
void spanish_third_level(benchmark::State& state)
{
    // The third level itself has 0 clubs and takes id 12; its 80 clubs are under the four groups,
    // ids 13-16. The flags go to nation record 0, which is the one make_world assigns to SPAIN.
    season_change(state, &SPAIN,
                  {{&SPANISH_FIRST_DIVISION, 20},
                   {&SPANISH_SECOND_DIVISION, 22},
                   {&SPANISH_SECOND_DIVISION_B, 0},
                   {&SPANISH_SECOND_DIVISION_B1, 20},
                   {&SPANISH_SECOND_DIVISION_B2, 20},
                   {&SPANISH_SECOND_DIVISION_B3, 20},
                   {&SPANISH_SECOND_DIVISION_B4, 20},
                   {&SPANISH_LOWER_DIVISION, 40}},
                  division_chain({"spa_first", "spa_second", "spa_second_b"},
                      {&SPANISH_FIRST_DIVISION, &SPANISH_SECOND_DIVISION, &SPANISH_SECOND_DIVISION_B}),
                  [] { database_tables().nations.records[0].selection_flags = 7; });
}
void swedish_third_level(benchmark::State& state)
{
    season_change(state, &SWEDEN,
                  {{&SWEDISH_PREMIER_DIVISION, 14},
                   {&SWEDISH_FIRST_DIVISION, 16},
                   {&SWEDISH_SECOND_DIVISION_NORTH, 12},
                   {&SWEDISH_SECOND_DIVISION_EAST_SVEALAND, 12},
                   {&SWEDISH_SECOND_DIVISION_WEST_SVEALAND, 12},
                   {&SWEDISH_SECOND_DIVISION_EAST_GOTALAND, 12},
                   {&SWEDISH_SECOND_DIVISION_WEST_GOTALAND, 12},
                   {&SWEDISH_SECOND_DIVISION_SOUTH_GOTALAND, 12},
                   {&SWEDISH_LOWER_DIVISION, 40}},
                  [] {
                      std::vector<std::unique_ptr<LEAGUE>> leagues = division_chain(
                          {"swe_prm", "swe_first"}, {&SWEDISH_PREMIER_DIVISION, &SWEDISH_FIRST_DIVISION})();
                      leagues.push_back(
                          make_division("swe_second", 2001, database_tables().comps.get(SWEDISH_SECOND_DIVISION_NORTH)));
                      return leagues;
                  },
                  [] {
                      // The third level has no entry of its own in the list, so its global is
                      // given the id of the northern group, 12, on which the league is also built.
                      // It can only be copied here, after make_world has assigned it.
                      SWEDISH_SECOND_DIVISION = SWEDISH_SECOND_DIVISION_NORTH;
                      database_tables().nations.records[0].selection_flags = 7;
                  });
}
void portuguese_third_level(benchmark::State& state)
{
    season_change(state, &PORTUGAL,
                  {{&PORTUGUESE_PREMIER_DIVISION, 18},
                   {&PORTUGUESE_SECOND_DIVISION, 18},
                   {&PORTUGUESE_SECOND_DIVISION_B_NORTH, 20},
                   {&PORTUGUESE_SECOND_DIVISION_B_CENTRAL, 20},
                   {&PORTUGUESE_SECOND_DIVISION_B_SOUTH, 20},
                   {&PORTUGUESE_THIRD_DIVISION, 30}},
                  division_chain(
                      {"por_prm", "por_second", "por_second_b"},
                      {&PORTUGUESE_PREMIER_DIVISION, &PORTUGUESE_SECOND_DIVISION, &PORTUGUESE_SECOND_DIVISION_B_NORTH}),
                  [] {
                      // As in Sweden, the third level shares the id of its northern group, and the
                      // copy must wait until that id is assigned.
                      PORTUGUESE_SECOND_DIVISION_B = PORTUGUESE_SECOND_DIVISION_B_NORTH;
                      database_tables().nations.records[0].selection_flags = 7;
                  });
}
void turkish_third_level(benchmark::State& state)
{
    // Category B has an id but no clubs; its 50 clubs are under five groups of 10, and the league
    // is built on the parent's record.
    season_change(state, &TURKEY,
                  {{&TURKISH_PREMIER_DIVISION, 18},
                   {&TURKISH_2__DIVISION_CATEGORY_A, 20},
                   {&TURKISH_2__DIVISION_CATEGORY_B, 0},
                   {&TURKISH_2__DIVISION_CATEGORY_B_G1, 10},
                   {&TURKISH_2__DIVISION_CATEGORY_B_G2, 10},
                   {&TURKISH_2__DIVISION_CATEGORY_B_G3, 10},
                   {&TURKISH_2__DIVISION_CATEGORY_B_G4, 10},
                   {&TURKISH_2__DIVISION_CATEGORY_B_G5, 10},
                   {&TURKISH_LOWER_DIVISION, 20}},
                  [] {
                      std::vector<std::unique_ptr<LEAGUE>> leagues = division_chain(
                          {"tur_first", "tur_second"}, {&TURKISH_PREMIER_DIVISION, &TURKISH_2__DIVISION_CATEGORY_A})();
                      leagues.push_back(make_division(
                          "tur_second_b", 2001, database_tables().comps.get(TURKISH_2__DIVISION_CATEGORY_B)));
                      return leagues;
                  });
}
void welsh(benchmark::State& state)
{
    // A chain of one: the only league is also the top division, and the world has no clubs in a
    // level below it.
    season_change(state, &WALES, {{&WELSH_PREMIER_DIVISION, 18}}, division_chain({"wel_first"}, {&WELSH_PREMIER_DIVISION}));
}

// The iteration count is fixed because the library would otherwise choose it from the measured
// time, which leaves out the paused rebuilding of the world; a short season change would then
// repeat that costly set-up many times.
BENCHMARK(spanish)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(swedish)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(scottish)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(portuguese)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(russian)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(polish)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(turkish)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(welsh)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(spanish_third_level)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(swedish_third_level)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(portuguese_third_level)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(turkish_third_level)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
