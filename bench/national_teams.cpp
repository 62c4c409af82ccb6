// The national squads over the default world at its largest size with every nation played: who is away with
// a national side (the question every player list asks), the new game's pools and squads, and the daily step
// on an ordinary day.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "code/comp/national/national_teams.h"

namespace {

bool ready()
{
    static const bool made = bench::new_game_of_largest_world("tactivo_bench_national_teams") && national_teams != nullptr;
    return made;
}

// Squad members and club players taken in turn, on the days of a fortnight.
void get_duty_team(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    std::vector<const STAFF*> people;
    for (const STAFF& person : database_tables().staff.counted())
        if (person.player >= 0 && (person.national_side >= 0 || people.size() % 4 == 0)) people.push_back(&person);
    const DATE today = game_state().today;
    std::size_t k = 0;
    int away = 0;
    for (auto _ : state) {
        const STAFF& person = *people[k % people.size()];
        away += national_teams->get_duty_team(person, today.add_days(static_cast<std::int16_t>(k % 14))) != nullptr;
        ++k;
    }
    benchmark::DoNotOptimize(away);
    state.counters["people"] = static_cast<double>(people.size());
}
BENCHMARK(get_duty_team);

void new_game_initialisation(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    const DATE today = game_state().today;
    for (auto _ : state) {
        NATIONAL_TEAMS teams(today);
        benchmark::DoNotOptimize(teams.get_entry(0));
    }
}
BENCHMARK(new_game_initialisation)->Unit(benchmark::kMillisecond);

// A day with no international two weeks ahead, taken again and again.
void ordinary_day(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    DATE day = game_state().today;
    for (int k = 0; k < 200; ++k, day = day.add_days(1)) {
        bool any = false;
        for (int part = 0; part < fixture_parts && !any; ++part)
            for (int group = 0; group < 2 && !any; ++group)
                for (const DATE d : {day.add_days(look_ahead_days), day.add_days(1)}) {
                    const BLOB_LIST* list = FIXTURE_MANAGER::get_day_fixture_list(d, part, group);
                    any = any || (list && list->head);
                }
        if (!any && day.get_day_of_month() != 18 && day.day % 70 != 0 && day.get_day_of_month() != 1) break;
    }
    for (auto _ : state) national_teams->daily_update(day);
}
BENCHMARK(ordinary_day)->Unit(benchmark::kMicrosecond);

}  // namespace
