// The English national cup's season (152 clubs, replays in the first three rounds) chosen on 3 October,
// drawn, scheduled and played to its final on the game clock.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "code/comp/comp_objects.h"
#include "code/comp/cups/eng_fa_cup.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "tests/support/test_cup.h"

namespace {

// The cup test world reshaped into the English levels: 20, 24, 24, 24 league clubs, 22 in the conference and
// 38 in a lower non-league division.
void make_english_world_once()
{
    static bool made = false;
    if (made) return;
    made = true;
    test_support::make_cup_world(400);
    setup_key_nations();
    assign_key_nation_slots();
    reset_comp_objects(database_tables().comps.count);
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_national_cups";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("ZEV_TEMP", folder.c_str(), 1);
    ENGLISH_PREMIER_DIVISION = 0;
    ENGLISH_FIRST_DIVISION = 1;
    ENGLISH_FA_CUP = 2;
    ENGLISH_SECOND_DIVISION = 10;
    ENGLISH_THIRD_DIVISION = 11;
    ENGLISH_CONFERENCE = 12;
    for (std::int32_t id = 10; id <= 13; ++id) database_tables().comps.get(id)->nation = 0;
    const std::int32_t divisions[6] = {0, 1, 10, 11, 12, 13};
    const int sizes[6] = {20, 24, 24, 24, 22, 38};
    std::int32_t c = 0;
    for (int d = 0; d < 6; ++d)
        for (int k = 0; k < sizes[d]; ++k, ++c) {
            CLUB* club = database_tables().clubs.get(c);
            club->nation = 0;
            club->division = divisions[d];
            club->reputation = static_cast<std::int16_t>(9000 - 500 * d - 10 * k);
        }
    for (; c < 400; ++c) {
        CLUB* club = database_tables().clubs.get(c);
        club->nation = 2;
        club->division = -1;
    }
}

void fa_cup_season_with_replays(benchmark::State& state)
{
    make_english_world_once();
    std::int32_t seed = 1;
    int matches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(seed++);
        state.ResumeTiming();
        ENG_FA_CUP cup(2001, database_tables().comps.get(ENGLISH_FA_CUP));
        set_comp_object(cup.id(), &cup);
        matches = test_support::play_cup(cup, test_support::day_of(3, 9, 2001), test_support::day_of(30, 5, 2002));
        set_comp_object(cup.id(), nullptr);
        benchmark::DoNotOptimize(cup.all_rounds_played);
    }
    state.counters["matches"] = matches;
    reset_fixture_calendar();
}
BENCHMARK(fa_cup_season_with_replays)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
