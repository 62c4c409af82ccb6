// The person profile screen on the default world (England, a new game): the page of the English player with
// the longest career history (the database's career lines), rebuilt and drawn on each of its five tabs.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/bench_game.h"
#include "bench/bench_page.h"
#include "code/people/player_stats.h"
#include "code/people/screens/profile_screen.h"

namespace {

// The English player whose statistics history has the most records; null without a game.
const STAFF* longest_career()
{
    static const STAFF* chosen = [] {
        if (!bench::new_game("tactivo_bench_profile_screen", 4321, [](const NATION& nation) {
                return std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
            }))
            return static_cast<const STAFF*>(nullptr);
        const STAFF* best = nullptr;
        std::size_t most = 0;
        for (const STAFF& person : database_tables().staff.counted()) {
            if (person.nation != ENGLAND || person.player < 0) continue;
            const std::size_t records = get_player_stats().get_history_table(&person).size();
            if (records > most) most = records, best = &person;
        }
        return best;
    }();
    return chosen;
}

void profile_built_and_drawn(benchmark::State& state)
{
    const STAFF* person = longest_career();
    if (!person) {
        state.SkipWithError("no default world");
        return;
    }
    const int tab = static_cast<int>(state.range(0));
    bench::page_built_and_drawn(state, [person, tab] {
        open_staff_screen(person, tab, 1, 0, 0);
        // The History tab shows the playing career.
        if (tab == 5) screen_manager().set_var(profile_var::history_view, 2);
    });
    state.counters["history_records"] = static_cast<double>(get_player_stats().get_history_table(person).size());
}
BENCHMARK(profile_built_and_drawn)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
