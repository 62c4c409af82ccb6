// The boards at work over the whole world: a new game of the default world at its largest size with every
// nation played; the reaction of both boards to a league match (without statistics: the reputation rule),
// and the manager manager's pass of an ordinary day.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "code/manager/manager_manager.h"
#include "code/services/board_match.h"
#include "code/shell/game_members.h"

namespace {

bool ready()
{
    static const bool made =
        bench::new_game_of_largest_world("tactivo_bench_board_reactions") && running_manager_manager() != nullptr;
    return made;
}

// One match for every pair of neighbouring managed clubs of the same division.
std::vector<BOARD_MATCH> league_matches()
{
    std::vector<BOARD_MATCH> out;
    const CLUB* previous = nullptr;
    for (CLUB& club : database_tables().clubs.counted()) {
        if (club.manager < 0 || club.division < 0) continue;
        if (previous && previous->division == club.division) {
            BOARD_MATCH m;
            m.comp_id = club.division;
            m.home = previous->id;
            m.away = club.id;
            m.stadium = previous->stadium;
            m.played = true;
            m.goals[0] = static_cast<int>(out.size() % 4);
            m.goals[1] = static_cast<int>(out.size() % 3);
            out.push_back(m);
            previous = nullptr;
        } else {
            previous = &club;
        }
    }
    return out;
}

void process_match_result(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    MANAGER_MANAGER& boards = *running_manager_manager();
    const std::vector<BOARD_MATCH> matches = league_matches();
    if (matches.empty()) return state.SkipWithError("no matches");
    const MANAGER_MANAGER saved = boards;
    std::size_t next = 0;
    for (auto _ : state) {
        boards.process_match_result(matches[next]);
        if (++next == matches.size()) {
            next = 0;
            state.PauseTiming();
            boards = saved;
            state.ResumeTiming();
        }
    }
    boards = saved;
    state.counters["matches"] = static_cast<double>(matches.size());
}
BENCHMARK(process_match_result)->Unit(benchmark::kMicrosecond);

void daily_update(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    MANAGER_MANAGER& boards = *running_manager_manager();
    boards.daily_update();  // the first call notes the month
    const MANAGER_MANAGER saved = boards;
    for (auto _ : state) {
        boards.daily_update();
        state.PauseTiming();
        boards = saved;
        state.ResumeTiming();
    }
    state.counters["vacancies"] = static_cast<double>(saved.vacancies.size());
}
BENCHMARK(daily_update)->Unit(benchmark::kMillisecond);

}  // namespace
