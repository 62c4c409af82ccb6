// A season of the European cups' own work on the game clock with scripted scores: the European Cup (qualifying
// rounds, both group phases, the knock-out stage), the UEFA Cup and the Intertoto Cup, with the moves between
// them. The match engine plays no part: every fixture gets a scripted score (the test cups' scores from a fixed
// seed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <vector>

#include "bench/scripted_comp_days.h"
#include "code/comp/comp_objects.h"
#include "code/comp/cups/cup_rows.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"
#include "tests/support/test_cup.h"

namespace {

constexpr std::int32_t ec_id = 60, uefa_id = 61, intertoto_id = 62;

void make_european_world_once()
{
    static bool made = false;
    if (made) return;
    made = true;
    test_support::make_cup_world(400);
    setup_key_nations();
    assign_key_nation_slots();
    reset_comp_objects(database_tables().comps.count);
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_european_cups";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("ZEV_TEMP", folder.c_str(), 1);
    EUROPEAN_CHAMPIONS_CUP = ec_id;
    UEFA_CUP = uefa_id;
    INTER_TOTO_CUP = intertoto_id;
    for (const std::int32_t id : {ec_id, uefa_id, intertoto_id}) {
        database_tables().comps.get(id)->nation = -1;
        database_tables().comps.get(id)->continent = 0;
    }
}

// Enters the 71, 118 and 60 clubs of a season.
void enter_clubs()
{
    std::int32_t c = 0;
    const auto enter = [&](std::int32_t comp, int kind, int count) {
        for (int k = 0; k < count; ++k, ++c) {
            CLUB* club = database_tables().clubs.get(c);
            club->nation = c % 3;
            club->reputation = static_cast<std::int16_t>(9000 - 20 * c);
            club->continental_comp_id = comp;
            club->continental_place = static_cast<std::uint8_t>(kind);
        }
    };
    enter(ec_id, 1, 16);
    enter(ec_id, 2, 18);
    enter(ec_id, 3, 19);
    enter(ec_id, 4, 18);
    enter(uefa_id, 1, 118);
    enter(intertoto_id, 1, 60);
}

void european_cups_season(benchmark::State& state)
{
    make_european_world_once();
    int matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(7);
        enter_clubs();
        state.ResumeTiming();
        eurocomp::EUROPEAN_CUP european(*find_cup_row("european_cup"), 2001, database_tables().comps.get(ec_id));
        eurocomp::UEFA_CUP uefa(*find_cup_row("uefa_cup"), 2001, database_tables().comps.get(uefa_id));
        eurocomp::INTERTOTO_CUP intertoto(*find_cup_row("intertoto_cup"), 2001, database_tables().comps.get(intertoto_id));
        COMP* comps[3] = {&european, &uefa, &intertoto};
        for (COMP* comp : comps) set_comp_object(comp->id(), comp);
        matches = bench::play_scripted_days(comps, test_support::day_of(20, 5, 2001), test_support::day_of(1, 5, 2002).add_days(30));
        for (COMP* comp : comps) set_comp_object(comp->id(), nullptr);
        benchmark::DoNotOptimize(european.last_stage);
    }
    state.counters["matches"] = matches;
    reset_fixture_calendar();
}
BENCHMARK(european_cups_season)->Unit(benchmark::kMillisecond);

// An edition of the Copa Libertadores: the entry evening's groups, 96 group matches and the knock-out of
// sixteen, from its entry evening to the final.
void libertadores_edition(benchmark::State& state)
{
    make_european_world_once();
    constexpr std::int32_t libertadores_id = 64;
    SOUTH_AMERICAN_COPA_LIBERTADORES = libertadores_id;
    database_tables().comps.get(libertadores_id)->nation = -1;
    int matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset_fixture_calendar();
        create_fixture_manager(2002);
        seed_random_numbers(7);
        // The last run's edition stands in the history: each run plays the 2002 edition afresh.
        for (CLUB_COMP_HISTORY& row : database_tables().comp_history.counted())
            if (row.comp == libertadores_id) row.comp = -1;
        for (std::int32_t c = 0; c < 400; ++c) {
            CLUB* club = database_tables().clubs.get(c);
            club->nation = c % 3;
            club->reputation = static_cast<std::int16_t>(9000 - 20 * c);
            club->continental_comp_id = c < eurocomp::libertadores_entrants ? libertadores_id : -1;
        }
        state.ResumeTiming();
        std::unique_ptr<COMP> cup = construct_conmebol_liber(2002, database_tables().comps.get(libertadores_id));
        COMP* comps[1] = {cup.get()};
        set_comp_object(libertadores_id, cup.get());
        matches = bench::play_scripted_days(comps, test_support::day_of(15, 0, 2002), test_support::day_of(20, 5, 2002));
        set_comp_object(libertadores_id, nullptr);
        benchmark::DoNotOptimize(cup.get());
    }
    state.counters["matches"] = matches;
    reset_fixture_calendar();
}
BENCHMARK(libertadores_edition)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
