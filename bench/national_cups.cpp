// The English national cup's season (152 clubs, replays in the first three rounds) chosen on 3 October,
// drawn, scheduled and played to its final on the game clock; the Dutch cup's set-up (86 clubs chosen, ranked
// and put into twenty regional groups with their fixtures) on the evening the continental places are known.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "code/comp/comp_objects.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_rows.h"
#include "code/comp/cups/eng_fa_cup.h"
#include "code/comp/cups/group_cup.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_global_names.h"
#include "code/services/continental_places.h"
#include "code/services/service_slot.h"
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
        ENG_FA_CUP cup(*find_cup_row("eng_fa_cup"), 2001, database_tables().comps.get(ENGLISH_FA_CUP));
        set_comp_object(cup.id(), &cup);
        matches = test_support::play_cup(cup, test_support::day_of(3, 9, 2001), test_support::day_of(30, 5, 2002));
        set_comp_object(cup.id(), nullptr);
        benchmark::DoNotOptimize(cup.all_rounds_played);
    }
    state.counters["matches"] = matches;
    reset_fixture_calendar();
}
BENCHMARK(fa_cup_season_with_replays)->Unit(benchmark::kMillisecond);

// The Dutch levels in clubs 200-295 of another nation: 18 top-division clubs (the first seven in the
// continental cups), 18 in the second division and 60 amateur clubs.
void make_dutch_world_once()
{
    make_english_world_once();
    static bool made = false;
    if (made) return;
    made = true;
    DUTCH_PREMIER_DIVISION = 20;
    DUTCH_EERSTE_DIVISIE = 21;
    A_LOWER_DIVISION = 22;
    DUTCH_KNVB_CUP = 23;
    INTER_TOTO_CUP = 24;
    UEFA_CUP = 25;
    EUROPEAN_CHAMPIONS_CUP = 26;
    for (std::int32_t id : {20, 21, 23}) database_tables().comps.get(id)->nation = 2;
    const std::int32_t cups[7] = {24, 25, 26, 24, 25, 26, 25};
    for (std::int32_t k = 0; k < 96; ++k) {
        CLUB* club = database_tables().clubs.get(200 + k);
        club->nation = 2;
        club->division = k < 18 ? 20 : k < 36 ? 21 : 22;
        club->reputation = static_cast<std::int16_t>(6000 - 50 * k);
        club->continental_comp_id = k < 7 ? cups[k] : -1;
    }
}

class PLACES_OF_2001 : public CONTINENTAL_PLACES_SERVICES {
public:
    int last_computed_year() const override { return 2001; }
};

void dutch_cup_set_up(benchmark::State& state)
{
    make_dutch_world_once();
    const PLACES_OF_2001 places;
    install_service<CONTINENTAL_PLACES_SERVICES>(&places);
    std::int32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        reset_fixture_calendar();
        create_fixture_manager(2001);
        seed_random_numbers(seed++);
        state.ResumeTiming();
        std::unique_ptr<COMP> cup = construct_hol_cup(2001, database_tables().comps.get(DUTCH_KNVB_CUP));
        set_comp_object(cup->id(), cup.get());
        cup->daily_update(test_support::day_of(1, 6, 2001), 1);
        set_comp_object(cup->id(), nullptr);
        benchmark::DoNotOptimize(cup->running);
        state.PauseTiming();
        if (cup->running != 1) state.SkipWithError("the cup did not choose its clubs");
        cup.reset();
        state.ResumeTiming();
    }
    install_service<CONTINENTAL_PLACES_SERVICES>(nullptr);
    reset_fixture_calendar();
}
BENCHMARK(dutch_cup_set_up)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
