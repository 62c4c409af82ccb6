// The competition screen on the default world (England, a new game played unattended past its first league
// weekend): the Premier Division's table of 20 teams, its latest results day and its players ranked by goals,
// each page rebuilt and drawn as every draw of the screen does.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_page.h"
#include "base/display/screen_manager.h"
#include "code/info/screens/comp_screen.h"
#include "code/services/comp_screens.h"
#include "code/services/service_slot.h"
#include "code/shell/main_loop.h"

namespace {

// The Premier Division's id once the game has played its first weekend; -1 without a game.
std::int32_t premier_division()
{
    static const std::int32_t chosen = [] {
        if (!bench::new_game("tactivo_bench_comp_pages", 4321, [](const NATION& nation) {
                return std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
            }))
            return -1;
        UNATTENDED_RUN run;
        run.days = 47;
        if (run_unattended(run) != 0) return -1;
        for (const CLUB_COMP& comp : database_tables().comps.counted())
            if (std::strncmp(comp.name, "English Premier Division", sizeof comp.name) == 0) return std::int32_t{comp.id};
        return -1;
    }();
    return chosen;
}

// The page that `open` opens for the Premier Division, built and drawn; skipped without a game.
template <typename OPEN>
void comp_page(benchmark::State& state, OPEN open)
{
    const std::int32_t comp = premier_division();
    if (comp < 0) {
        state.SkipWithError("no default world");
        return;
    }
    bench::page_built_and_drawn(state, [&] { open(comp); });
}

void league_table_built_and_drawn(benchmark::State& state)
{
    comp_page(state, [&state](std::int32_t comp) {
        open_comp_screen(comp, -2, -2, 0);
        state.counters["teams"] = static_cast<double>(service<COMP_SCREEN_SERVICES>().get_table_lines(comp, -1, 0).size());
    });
}
BENCHMARK(league_table_built_and_drawn)->Unit(benchmark::kMicrosecond);

void results_day_built_and_drawn(benchmark::State& state)
{
    comp_page(state, [&state](std::int32_t comp) {
        // The fullest of the last few days with results (a weekend's Saturday rather than its Sunday).
        std::vector<COMP_FIXTURE_LINE> fullest;
        DATE from = game_state().today;
        for (int k = 0; k < 4; ++k) {
            const std::vector<COMP_FIXTURE_LINE> day = service<COMP_SCREEN_SERVICES>().find_match_day(comp, from, false, true);
            if (day.empty()) break;
            if (day.size() > fullest.size()) fullest = day;
            from = day.front().date.subtract_days(1);
        }
        state.counters["matches"] = static_cast<double>(fullest.size());
        const DATE date = fullest.empty() ? game_state().today : fullest.front().date;
        open_comp_screen_at_date(comp, date.day, date.year, 1);
    });
}
BENCHMARK(results_day_built_and_drawn)->Unit(benchmark::kMicrosecond);

// The Player Stats view by goals: the ranking is fetched on the first draw and kept, as on the screen.
void player_stats_built_and_drawn(benchmark::State& state)
{
    comp_page(state, [](std::int32_t comp) {
        open_comp_screen(comp, -2, -2, 0);
        screen_manager().set_var(comp_var::view, 8);
        screen_manager().set_var(comp_var::player_stat, 2);
    });
}
BENCHMARK(player_stats_built_and_drawn)->Unit(benchmark::kMicrosecond);

}  // namespace
