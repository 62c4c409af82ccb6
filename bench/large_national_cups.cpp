// The two largest national cups played through a season on the game clock: the Swedish cup's 244 clubs in
// eight regional groups and a second phase of 64, and the French cup's 222 clubs in nine rounds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "code/comp/comp_objects.h"
#include "code/comp/cups/cup_rows.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "tests/support/test_cup.h"

namespace {

// Each benchmark describes its nation as a list of levels, which make_world spreads over one
// shared set of 400 clubs, and then hands play_season a function that constructs the cup.
// play_season builds a fresh cup per iteration, registers it under its id, plays it through and
// unregisters it before it is destroyed. The division globals and club records are shared state,
// so make_world must run before each season benchmark's play_season.
struct LEVEL {
    std::int32_t* global;
    std::int32_t slot;
    int clubs;
};

// The test world with the given levels of nation 2 in clubs 0 on (best first); every other club has no division.
void make_world(std::initializer_list<LEVEL> levels)
{
    // The costly set-up happens on the first call only; later calls just deal the clubs out again.
    static bool made = false;
    if (!made) {
        made = true;
        test_support::make_cup_world(400);
        setup_key_nations();
        assign_key_nation_slots();
        reset_comp_objects(database_tables().comps.count);
        static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_large_cups";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ::setenv("ZEV_TEMP", folder.c_str(), 1);
    }
    // Runs on across the levels, so the Swedish ones take clubs 0-13, 14-29, 30-101 and 102-243.
    std::int32_t c = 0;
    int level = 0;
    for (const LEVEL& l : levels) {
        *l.global = l.slot;
        database_tables().comps.get(l.slot)->nation = 2;
        for (int k = 0; k < l.clubs && c < 400; ++k, ++c) {
            CLUB* club = database_tables().clubs.get(c);
            club->nation = 2;
            club->division = l.slot;
            club->last_division = l.slot;
            club->last_position = static_cast<std::int8_t>(k + 1);
            // The second level's fourth club gets 9000 - 500 - 30 = 8470. Long levels overlap: the
            // 72nd club of the third has 7290, below the fourth level's first at 7500.
            club->reputation = static_cast<std::int16_t>(9000 - 500 * level - 10 * k);
        }
        ++level;
    }
    // Also takes back clubs that an earlier benchmark placed: the French levels end at club 221,
    // the Swedish ones at 243.
    for (; c < 400; ++c) {
        CLUB* club = database_tables().clubs.get(c);
        club->nation = 1;
        club->division = -1;
    }
}

void play_season(benchmark::State& state, std::unique_ptr<COMP> (*construct)(std::int16_t, CLUB_COMP*), std::int32_t cup_slot,
                 const DATE& from)
{
    std::int32_t seed = 1;
    int matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset_fixture_calendar();
        create_fixture_manager(2001);
        // Seeds run 1, 2, 3 and so on, so iterations differ from each other but a rerun repeats
        // the same series.
        seed_random_numbers(seed++);
        state.ResumeTiming();
        // Construction is timed along with the matches; destruction, further down, is not.
        std::unique_ptr<COMP> comp = construct(2001, database_tables().comps.get(cup_slot));
        auto& cup = dynamic_cast<CUP&>(*comp);
        set_comp_object(cup.id(), &cup);
        matches = test_support::play_cup(cup, from, from.add_days(365));
        // Unregistered while the cup still exists, so the registry doesn't keep a pointer to a
        // destroyed object.
        set_comp_object(cup.id(), nullptr);
        benchmark::DoNotOptimize(cup.all_rounds_played);
        state.PauseTiming();
        if (!cup.all_rounds_played) state.SkipWithError("the cup did not finish");
        comp.reset();
        state.ResumeTiming();
    }
    // The count of the last iteration, not a total.
    state.counters["matches"] = matches;
    reset_fixture_calendar();
}

void swedish_cup_season(benchmark::State& state)
{
    make_world({{&SWEDISH_PREMIER_DIVISION, 80, 14}, {&SWEDISH_FIRST_DIVISION, 81, 16}, {&SWEDISH_SECOND_DIVISION, 82, 72},
                {&SWEDISH_LOWER_DIVISION, 83, 142}});
    // Set before the call below, which reads SWEDISH_CUP as its slot; 84 follows the four division
    // slots.
    SWEDISH_CUP = 84;
    database_tables().comps.get(84)->nation = 2;
    play_season(
        state,
        [](std::int16_t year, CLUB_COMP* record) -> std::unique_ptr<COMP> {
            return make_cup(*find_cup_row("swe_cup"), year, record);
        },
        SWEDISH_CUP, test_support::day_of(1, 6, 2001));
}
BENCHMARK(swedish_cup_season)->Unit(benchmark::kMillisecond);

void french_cup_season(benchmark::State& state)
{
    make_world({{&FRENCH_FIRST_DIVISION, 90, 20}, {&FRENCH_SECOND_DIVISION, 91, 20}, {&FRENCH_NATIONAL, 92, 18},
                {&FRENCH_CFA, 93, 164}});
    FRENCH_CUP = 94;
    database_tables().comps.get(94)->nation = 2;
    play_season(
        state,
        [](std::int16_t year, CLUB_COMP* record) -> std::unique_ptr<COMP> {
            return make_cup(*find_cup_row("fra_cup"), year, record);
        },
        FRENCH_CUP, test_support::day_of(1, 8, 2001));
}
BENCHMARK(french_cup_season)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
