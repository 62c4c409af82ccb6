// The job market's search over the whole world: a new game of the default world at its largest size with
// every nation played; one vacancy of the most famous club of a played league opened (the main search over
// every person and the press's search of as many draws) and taken back again. And the evening's relationships'
// walk over every person of the same game, one evening after another (a fiftieth day of the year passed by: it
// checks a few clubs' unrest instead of walking).
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/game_state.h"
#include "code/manager/manager_manager.h"
#include "code/shell/game_members.h"
#include "code/shell/squad_moods.h"

namespace {

bool ready()
{
    static const bool made =
        bench::new_game_of_largest_world("tactivo_bench_job_vacancy") && running_manager_manager() != nullptr;
    return made;
}

void add_job_vacancy(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    MANAGER_MANAGER& boards = *running_manager_manager();
    CLUB* famous = nullptr;
    for (CLUB& club : database_tables().clubs.counted())
        if (club_is_in_playable_league(&club) && (!famous || club.reputation > famous->reputation)) famous = &club;
    if (!famous) return state.SkipWithError("no club");
    const std::vector<JOB_VACANCY> open = boards.vacancies;
    const MANAGER_CONFIDENCE record = *boards.get_confidence(famous);
    for (auto _ : state) {
        boards.add_job_vacancy(famous, nullptr);
        state.PauseTiming();
        boards.vacancies = open;
        *boards.get_confidence(famous) = record;
        state.ResumeTiming();
    }
    state.counters["people"] = static_cast<double>(database_tables().staff.count);
}
BENCHMARK(add_job_vacancy)->Unit(benchmark::kMillisecond);

void player_relationships(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    GAME_STATE& game = game_state();
    const DATE first = game.today;
    for (auto _ : state) {
        if (game.today.day % 50 == 0) game.today = game.today.add_days(1);
        update_player_relationships();
        game.today = game.today.add_days(1);
    }
    game.today = first;
    state.counters["people"] = static_cast<double>(database_tables().staff.count);
}
BENCHMARK(player_relationships)->Unit(benchmark::kMillisecond);

}  // namespace
