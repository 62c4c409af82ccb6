// The season change of each national chain of the second group of leagues (France, Australia, Denmark, Belgium,
// Croatia, Finland) and of the third (Germany, Greece, the Netherlands, Italy, Ireland, Japan, South Korea,
// Northern Ireland, Norway's first division under a stand-in premier division): a chain built new on a small world of its divisions' clubs, its tables given their
// final fates by place, then the top division's start_new_season timed (exchanges, re-splits, new tables,
// calendars and fixtures of every division of the chain).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/leagues/belgium.h"
#include "code/comp/leagues/division_rows.h"
#include "code/comp/leagues/finland.h"
#include "code/comp/leagues/france.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/news/news_store.h"
#include "tests/support/test_norwegian_premier.h"
#include "tests/support/test_world.h"

namespace {

// Each benchmark passes a builder function to time_season_change, which runs it anew for every
// iteration. The builder calls make_nation to fill the global tables from a list of these records,
// then constructs the division objects and registers them by competition id. settle_by_place then
// decides the tables, and only the first object in the chain is asked to start the new season, so
// builders must add the top division first. After that the chain is destroyed before clean_up
// resets the tables and globals its objects were built on.
struct DIVISION {
    const char* name;
    // May be null, in which case the competition id is not stored anywhere; otherwise it receives
    // 10 plus the division's place in the list.
    std::int32_t* global;
    int clubs;
    // Written to other_division of each of the division's clubs; the default -1 leaves them
    // without one.
    std::int32_t mark = -1;
};

// The test world with competitions 10 onwards named as the divisions and the clubs replaced by theirs.
void make_nation(std::int32_t* nation, const std::vector<DIVISION>& divisions)
{
    test_support::make_test_world();
    DATABASE_TABLES& tables = database_tables();
    *nation = 0;
    int clubs = 0;
    for (const DIVISION& d : divisions) clubs += d.clubs;
    // One stadium per club, three more cities than clubs, six extra clubs and sixteen extra
    // people; the loops below rely on these margins.
    test_support::allocate_with_ids(tables.stadiums, clubs);
    test_support::allocate_with_ids(tables.cities, clubs + 3);
    test_support::allocate_with_ids(tables.clubs, clubs + 6);
    tables.nation_club_count = 6;
    test_support::allocate_with_ids(tables.staff, clubs + 16);
    // Not reset between divisions, so club ids run on through the list: in France the divisions of
    // 20, 20 and 18 take clubs 0-57 and the last one starts at 58.
    std::int32_t c = 0;
    for (std::size_t d = 0; d < divisions.size(); ++d) {
        // The place in the list fixes the id, so reordering a builder's list changes the ids, and
        // the club numbers that some builders write out by hand.
        const std::int32_t comp_id = 10 + static_cast<std::int32_t>(d);
        CLUB_COMP& comp = tables.comps.records[static_cast<std::size_t>(comp_id)];
        test_support::set_text(comp.name, divisions[d].name);
        comp.nation = 0;
        comp.continent = 0;
        if (divisions[d].global) *divisions[d].global = comp_id;
        for (int i = 0; i < divisions[d].clubs; ++i, ++c) {
            CLUB& k = tables.clubs.records[static_cast<std::size_t>(c)];
            test_support::set_text(k.name, "Club");
            k.nation = 0;
            k.chairman = k.second_stadium = k.last_division = no_link;
            k.other_division = divisions[d].mark;
            k.continental_comp_id = -1;
            // Squads stay empty; each club's only person is the manager set below, whose staff id
            // equals the club id.
            for (int s = 0; s < 50; ++s) k.squad[s] = no_link;
            k.division = comp_id;
            k.stadium = c;
            k.manager = c;
            // Falls by 10 per club across the whole nation, so list order is also strength order:
            // Italy's 146 clubs run from 9000 down to 7550.
            k.reputation = static_cast<std::int16_t>(9000 - 10 * c);
            k.professional_status = 2;
            // Cities 0 to 2 are left without a stadium from this loop; club 0 plays in city 3.
            tables.stadiums.records[static_cast<std::size_t>(c)].city = c + 3;
            tables.stadiums.records[static_cast<std::size_t>(c)].linked_stadium = no_link;
            CITY& city = tables.cities.records[static_cast<std::size_t>(c + 3)];
            city.nation = 0;
            // The cycles of 7 and 11 give 77 different positions before one repeats, so club 77
            // shares the place of club 0.
            city.position_x = 60.0 + (c % 7);
            city.position_y = static_cast<double>(c % 11);
        }
    }
    // The six records after the division clubs, two for each of nations 0, 1 and 2, with no
    // division, stadium or manager. They match nation_club_count above.
    for (std::int32_t n = clubs; n < clubs + 6; ++n) {
        CLUB& k = tables.clubs.records[static_cast<std::size_t>(n)];
        k.nation = (n - clubs) % 3;
        k.manager = k.chairman = k.stadium = k.second_stadium = no_link;
        k.division = k.last_division = k.other_division = no_link;
        for (int s = 0; s < 50; ++s) k.squad[s] = no_link;
    }
    // The first people pair off with the clubs, person s belonging to club s, which agrees with
    // the manager link set above. The last sixteen have no club.
    for (std::int32_t s = 0; s < clubs + 16; ++s) {
        STAFF& person = tables.staff.records[static_cast<std::size_t>(s)];
        person.club = s < clubs ? s : no_link;
        person.national_side = person.player = person.non_player = person.preferences = no_link;
        person.kind = s < clubs ? 1 : 0;
    }
    setup_key_nations();
    assign_key_nation_slots();
    // The path is worked out once, but the folder is emptied on each call, so files from one
    // iteration don't reach the next.
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_chains";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("ZEV_TEMP", folder.c_str(), 1);
    reset_comp_objects(tables.comps.count);
    create_fixture_manager(2001);
    create_news(nullptr);
    // A default date; Finland, Italy, Japan and Norway replace it after make_nation returns and
    // before they construct their divisions.
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
}

// Runs after the chain has been destroyed. The index globals are reset too because ids are reused:
// 10 is the French first division in one chain and the Danish premier division in another.
void clean_up()
{
    destroy_news();
    reset_fixture_calendar();
    reset_comp_objects();
    reset_key_nations();
    database_tables().reset();
    reset_game_state();
    reset_index_globals();
}

// Gives a league's table (and its league stages') final fates by place: promotion places 0, relegation 3.
void settle_by_place(LEAGUE& league)
{
    const std::size_t n = league.table.size();
    for (std::size_t i = 0; i < n; ++i) {
        LEAGUE_TABLE_ROW& row = league.table[i];
        // With 18 rows, 2 promoted and 3 relegated, rows 0-1 go up, rows 15-17 go down and the
        // rest stay open. Promotion is tested first, so it wins if the two ranges meet. Adding on
        // the left avoids an unsigned subtraction that would wrap if more were relegated than the
        // table has rows.
        row.fate = i < league.promoted_count ? fate_promoted : i + league.relegated_count >= n ? fate_relegated : fate_open;
    }
    // Stages that aren't leagues give a null cast and are passed over; league stages are settled
    // in the same way, with their own counts.
    for (auto& stage : league.stages)
        if (auto* group = dynamic_cast<LEAGUE*>(stage.get())) settle_by_place(*group);
}

using CHAIN = std::vector<std::unique_ptr<COMP>>;

// For a class that is constructed directly instead of through the division rows. The chain owns
// the object and the registry gets a plain pointer, which stays valid when the vector grows
// because only the unique_ptr moves.
template <class T>
void add(CHAIN& chain, std::int32_t comp_id)
{
    chain.push_back(std::make_unique<T>(2001, database_tables().comps.get(comp_id)));
    set_comp_object(comp_id, chain.back().get());
}

// A division of the rows, by its stem.
void add(CHAIN& chain, const char* stem, std::int32_t comp_id)
{
    chain.push_back(make_division(stem, 2001, database_tables().comps.get(comp_id)));
    set_comp_object(comp_id, chain.back().get());
}

// Building, settling and tearing down are all paused; just the season change counts.
void time_season_change(benchmark::State& state, void (*build)(CHAIN&))
{
    for (auto _ : state) {
        state.PauseTiming();
        CHAIN chain;
        build(chain);
        // An unchecked cast, so builders may put nothing but LEAGUE objects into the chain.
        for (auto& comp : chain) settle_by_place(static_cast<LEAGUE&>(*comp));
        state.ResumeTiming();
        // Only the first object is called, so the other divisions are reached through it and the
        // registry rather than from here.
        chain.front()->start_new_season();
        state.PauseTiming();
        // The objects go first, while the tables they were built on still exist; clean_up then
        // resets those tables.
        chain.clear();
        clean_up();
        // Pause and resume have to alternate, so the timer must be running again before the loop
        // comes round to the next pause.
        state.ResumeTiming();
    }
}

// The CFA and the Lower Division have competition ids but no clubs. The 34 clubs of the last entry
// carry the mark 13, which is the CFA's id: fourth in the list, 10 + 3.
void france(CHAIN& chain)
{
    make_nation(&FRANCE, {{"French First Division", &FRENCH_FIRST_DIVISION, 20},
                          {"French Second Division", &FRENCH_SECOND_DIVISION, 20},
                          {"French National", &FRENCH_NATIONAL, 18},
                          {"French CFA", &FRENCH_CFA, 0},
                          {"French Lower Division", &FRENCH_LOWER_DIVISION, 0},
                          {"A Lower Division", &A_LOWER_DIVISION, 34, 13}});
    add(chain, "fra_first", FRENCH_FIRST_DIVISION);
    add(chain, "fra_second", FRENCH_SECOND_DIVISION);
    add(chain, "fra_third", FRENCH_NATIONAL);
    // As in a game: the reserve set-up registers the amateur levels' placeholders, which refuse their fixtures.
    const auto* first = static_cast<const FRA_FIRST*>(chain.front().get());
    // These two objects are obtained from the first division and are registered without joining
    // the chain, so settle_by_place isn't run on them.
    set_comp_object(FRENCH_CFA, first->amateur_level());
    set_comp_object(FRENCH_LOWER_DIVISION, first->lower_amateur_level());
}

// A chain of a single division, with clubs 0 to 12.
void australia(CHAIN& chain)
{
    make_nation(&AUSTRALIA, {{"Australian National Soccer League", &AUSTRALIAN_NATIONAL_SOCCER_LEAGUE, 13}});
    add(chain, "aus_nsl", AUSTRALIAN_NATIONAL_SOCCER_LEAGUE);
}

// The fourth division's clubs, 44 to 55, exist in the database only; no object is constructed for
// it.
void denmark(CHAIN& chain)
{
    make_nation(&DENMARK, {{"Danish Premier Division", &DANISH_PREMIER_DIVISION, 12},
                           {"Danish First Division", &DANISH_FIRST_DIVISION, 16},
                           {"Danish Second Division", &DANISH_SECOND_DIVISION, 16},
                           {"Danish Kvalifikationsr\xe6kken", &DANISH_KVALIFIKATIONSRAKKEN, 12}});
    add(chain, "den_prm", DANISH_PREMIER_DIVISION);
    add(chain, "den_first", DANISH_FIRST_DIVISION);
    add(chain, "den_second", DANISH_SECOND_DIVISION);
}

void belgium(CHAIN& chain)
{
    make_nation(&BELGIUM, {{"Belgian First Division", &BELGIAN_FIRST_DIVISION, 18},
                           {"Belgian Second Division", &BELGIAN_SECOND_DIVISION, 18},
                           {"Belgian Third Division A", &BELGIAN_THIRD_DIVISION_A, 16},
                           {"Belgian Third Division B", &BELGIAN_THIRD_DIVISION_B, 16},
                           {"Belgian Fourth Division  A", &BELGIAN_FOURTH_DIVISION_A, 20}});
    // This global isn't in the list above, so make_nation doesn't set it. It has to be given
    // division A's id, 12, before the third division is added under it.
    BELGIAN_THIRD_DIVISION = BELGIAN_THIRD_DIVISION_A;
    add(chain, "bel_first", BELGIAN_FIRST_DIVISION);
    add(chain, "bel_second", BELGIAN_SECOND_DIVISION);
    add(chain, "bel_third", BELGIAN_THIRD_DIVISION);
    // The relegation play-off's draw chose four fourth-level clubs for direct promotion.
    auto* third = static_cast<BEL_THIRD*>(chain.back().get());
    // The four divisions above hold 18 + 18 + 16 + 16 = 68 clubs, so 68 to 71 are the first four
    // of the fourth division. The numbers depend on the sizes in the list.
    for (int i = 0; i < 4; ++i) third->direct_promotion[i] = 68 + i;
}

// The 8 clubs of the last entry, 48 to 55, have a competition record but no division object.
void croatia(CHAIN& chain)
{
    make_nation(&CROATIA, {{"croatian a1 division", &CROATIAN_A1_DIVISION, 16},
                           {"croatian a2/a division", &CROATIAN_A2_A_DIVISION, 16},
                           {"croatian a2/b division", &CROATIAN_A2_B_DIVISION, 16},
                           {"A Lower Division", &A_LOWER_DIVISION, 8}});
    add(chain, "cro_a1", CROATIAN_A1_DIVISION);
    add(chain, "cro_a2a", CROATIAN_A2_A_DIVISION);
    add(chain, "cro_a2b", CROATIAN_A2_B_DIVISION);
}

// The first division is one object under a competition without clubs of its own; its 20 clubs are
// recorded under the North and South competitions.
void finland(CHAIN& chain)
{
    make_nation(&FINLAND, {{"Finnish Premier Division", &FINNISH_PREMIER_DIVISION, 12},
                           {"Finnish First Division North", &FINNISH_FIRST_DIVISION_NORTH, 10},
                           {"Finnish First Division South", &FINNISH_FIRST_DIVISION_SOUTH, 10},
                           {"Finnish Second Division North", &FINNISH_SECOND_DIVISION_NORTH, 18},
                           {"Finnish First Division", &FINNISH_FIRST_DIVISION, 0}});
    game_state().today = DATE::DATE_from_dmy(1, 3, 2001);
    add(chain, "fin_prm", FINNISH_PREMIER_DIVISION);
    add(chain, "fin_first", FINNISH_FIRST_DIVISION);
    // The play-offs chose four second-level clubs for direct promotion.
    auto* first = static_cast<FIN_FIRST*>(chain.back().get());
    // Clubs 0-31 fill the three entries above (12 + 10 + 10), so 32 to 35 are the first four of
    // Second Division North.
    for (int i = 0; i < 4; ++i) first->direct_promotion[i] = 32 + i;
}

// All 36 regional clubs, 36 to 71, are recorded under the undivided competition; North and South
// get ids 13 and 14 but no clubs.
void germany(CHAIN& chain)
{
    make_nation(&GERMANY, {{"German First Division", &GERMAN_FIRST_DIVISION, 18},
                           {"German Second Division", &GERMAN_SECOND_DIVISION, 18},
                           {"German Regional", &GERMAN_REGIONAL, 36},
                           {"German Regional Division North", &GERMAN_REGIONAL_DIVISION_NORTH, 0},
                           {"German Regional Division South", &GERMAN_REGIONAL_DIVISION_SOUTH, 0}});
    add(chain, "ger_first", GERMAN_FIRST_DIVISION);
    add(chain, "ger_second", GERMAN_SECOND_DIVISION);
}

// The lower division's clubs, 28 to 45, are present as records, while the chain holds the two
// divisions above it.
void greece(CHAIN& chain)
{
    make_nation(&GREECE, {{"greek premier division", &GREEK_PREMIER_DIVISION, 14},
                          {"greek second division", &GREEK_SECOND_DIVISION, 14},
                          {"greek lower division", &GREEK_LOWER_DIVISION, 18}});
    add(chain, "gre_prm", GREEK_PREMIER_DIVISION);
    add(chain, "gre_second", GREEK_SECOND_DIVISION);
}

// Both listed divisions are in the chain, so no clubs lie below the second one.
void netherlands(CHAIN& chain)
{
    make_nation(&HOLLAND, {{"Dutch Premier Division", &DUTCH_PREMIER_DIVISION, 18},
                           {"Dutch Eerste Divisie", &DUTCH_EERSTE_DIVISIE, 18}});
    add(chain, "hol_prm", DUTCH_PREMIER_DIVISION);
    add(chain, "hol_first", DUTCH_EERSTE_DIVISIE);
}

void italy(CHAIN& chain)
{
    make_nation(&ITALY, {{"Italian Serie A", &ITALIAN_SERIE_A, 18},
                         {"Italian Serie B", &ITALIAN_SERIE_B, 20},
                         {"Italian Serie C1/A", &ITALIAN_SERIE_C1_A, 18},
                         {"Italian Serie C1/B", &ITALIAN_SERIE_C1_B, 18},
                         {"Italian Serie C2/A", &ITALIAN_SERIE_C2_A, 18},
                         {"Italian Serie C2/B", &ITALIAN_SERIE_C2_B, 18},
                         {"Italian Serie C2/C", &ITALIAN_SERIE_C2_C, 18},
                         {"Italian Serie D", &ITALIAN_SERIE_D, 18}});
    // Record 0 is the nation being built, since make_nation sets the nation's global to 0. The bit
    // is added to whatever flags the test world gave it.
    database_tables().nations.records[0].selection_flags |= 4;
    game_state().today = DATE::DATE_from_dmy(1, 6, 2002);
    // Built without add, which fixes the year at 2001; this chain runs a year later, in step with
    // the date set above.
    chain.push_back(make_division("ita_ser_a", 2002, database_tables().comps.get(ITALIAN_SERIE_A)));
    set_comp_object(ITALIAN_SERIE_A, chain.back().get());
    const auto more = [&](std::int32_t id, std::unique_ptr<COMP> comp) {
        // Registered before the move, because comp is empty once the chain has taken it.
        set_comp_object(id, comp.get());
        chain.push_back(std::move(comp));
    };
    more(ITALIAN_SERIE_B, make_division("ita_ser_b", 2002, database_tables().comps.get(ITALIAN_SERIE_B)));
    more(ITALIAN_SERIE_C1_A, make_division("ita_ser_c1a", 2002, database_tables().comps.get(ITALIAN_SERIE_C1_A)));
    more(ITALIAN_SERIE_C1_B, make_division("ita_ser_c1b", 2002, database_tables().comps.get(ITALIAN_SERIE_C1_B)));
    more(ITALIAN_SERIE_C2_A, make_division("ita_ser_c2a", 2002, database_tables().comps.get(ITALIAN_SERIE_C2_A)));
    more(ITALIAN_SERIE_C2_B, make_division("ita_ser_c2b", 2002, database_tables().comps.get(ITALIAN_SERIE_C2_B)));
    // The chain ends here: Serie D's clubs, 128 to 145, are records without a division object.
    more(ITALIAN_SERIE_C2_C, make_division("ita_ser_c2c", 2002, database_tables().comps.get(ITALIAN_SERIE_C2_C)));
}

void ireland(CHAIN& chain)
{
    make_nation(&REPUBLIC_OF_IRELAND, {{"Irish Premier Division", &IRISH_PREMIER_DIVISION, 12},
                           {"Irish First Division", &IRISH_FIRST_DIVISION, 10}});
    add(chain, "ire_prm", IRISH_PREMIER_DIVISION);
    add(chain, "ire_first", IRISH_FIRST_DIVISION);
}

void northern_ireland(CHAIN& chain)
{
    make_nation(&NORTHERN_IRELAND, {{"northern ireland premier division", &NORTHERN_IRELAND_PREMIER_DIVISION, 10},
                                    {"northern ireland first division", &NORTHERN_IRELAND_FIRST_DIVISION, 10}});
    add(chain, "nir_prm", NORTHERN_IRELAND_PREMIER_DIVISION);
    add(chain, "nir_first", NORTHERN_IRELAND_FIRST_DIVISION);
}

void japan(CHAIN& chain)
{
    make_nation(&JAPAN, {{"Japanese J-League 1", &JAPANESE_J_LEAGUE_1, 16},
                         {"Japanese J-League 2", &JAPANESE_J_LEAGUE_2, 12}});
    // Replaces the June date before the divisions are constructed, so their constructors run with
    // 1 January as today.
    game_state().today = DATE::DATE_from_dmy(1, 1, 2001);
    add(chain, "jap_j1", JAPANESE_J_LEAGUE_1);
    add(chain, "jap_j2", JAPANESE_J_LEAGUE_2);
}

void korea(CHAIN& chain)
{
    make_nation(&SOUTH_KOREA, {{"Korean League", &SOUTH_KOREA_LEAGUE, 10}});
    add(chain, "kor_league", SOUTH_KOREA_LEAGUE);
}

void norway(CHAIN& chain)
{
    make_nation(&NORWAY, {{"Norwegian Premier Division", &NORWEGIAN_PREMIER_DIVISION, 14},
                          {"Norwegian First Division", &NORWEGIAN_FIRST_DIVISION, 16}});
    game_state().today = DATE::DATE_from_dmy(1, 2, 2001);
    // The premier division is a test class, not a row with a stem, hence the template form of add.
    // It still comes first, as time_season_change needs.
    add<test_support::TEST_NORWEGIAN_PREMIER>(chain, NORWEGIAN_PREMIER_DIVISION);
    add(chain, "nor_first", NORWEGIAN_FIRST_DIVISION);
}

void BM_germany(benchmark::State& state) { time_season_change(state, germany); }
void BM_greece(benchmark::State& state) { time_season_change(state, greece); }
void BM_netherlands(benchmark::State& state) { time_season_change(state, netherlands); }
void BM_italy(benchmark::State& state) { time_season_change(state, italy); }
void BM_ireland(benchmark::State& state) { time_season_change(state, ireland); }
void BM_northern_ireland(benchmark::State& state) { time_season_change(state, northern_ireland); }
void BM_japan(benchmark::State& state) { time_season_change(state, japan); }
void BM_korea(benchmark::State& state) { time_season_change(state, korea); }
void BM_norway(benchmark::State& state) { time_season_change(state, norway); }
void BM_france(benchmark::State& state) { time_season_change(state, france); }
void BM_australia(benchmark::State& state) { time_season_change(state, australia); }
void BM_denmark(benchmark::State& state) { time_season_change(state, denmark); }
void BM_belgium(benchmark::State& state) { time_season_change(state, belgium); }
void BM_croatia(benchmark::State& state) { time_season_change(state, croatia); }
void BM_finland(benchmark::State& state) { time_season_change(state, finland); }

}  // namespace

// The count is fixed because the paused work dwarfs nothing the library measures: left to itself
// it picks iterations from the timed part alone, and each one also rebuilds a whole world.
BENCHMARK(BM_france)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_australia)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_denmark)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_belgium)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_croatia)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_finland)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_germany)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_greece)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_netherlands)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_italy)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ireland)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_northern_ireland)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_japan)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_korea)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_norway)->Unit(benchmark::kMillisecond)->Iterations(10);
