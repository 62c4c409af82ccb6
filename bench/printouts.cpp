// The printouts on the default world (England, a new game played unattended past its first league weekend):
// a Premier Division club's printout of all four sections and the division's printout of its table and four
// rankings, each written to a file in the temporary folder; and that club's Finances view, as its human
// manager sees it, built and drawn.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "base/os.h"
#include "bench/bench_game.h"
#include "bench/bench_page.h"
#include "code/database/jobs.h"
#include "code/database/records/database_tables.h"
#include "code/info/screens/club_info.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/printouts.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "code/shell/main_loop.h"

namespace {

// The Premier Division once the game has played its first weekend; null without a game.
const CLUB_COMP* premier_division()
{
    static const CLUB_COMP* chosen = []() -> const CLUB_COMP* {
        if (!bench::new_game("tactivo_bench_printouts", 4321, [](const NATION& nation) {
                return std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
            }))
            return nullptr;
        UNATTENDED_RUN run;
        run.days = 47;
        if (run_unattended(run) != 0) return nullptr;
        for (const CLUB_COMP& comp : database_tables().comps.counted())
            if (std::strncmp(comp.name, "English Premier Division", sizeof comp.name) == 0) return &comp;
        return nullptr;
    }();
    return chosen;
}

// A club of the division: the first club of the table whose division it is.
const CLUB* division_club(const CLUB_COMP& comp)
{
    for (const CLUB& club : database_tables().clubs.counted())
        if (std::int32_t{club.division} == std::int32_t{comp.id}) return &club;
    return nullptr;
}

std::string printout_path() { return get_data_path("ZEV_TEMP", "bench_printout.txt"); }

void club_printout_of_all_sections(benchmark::State& state)
{
    const CLUB_COMP* comp = premier_division();
    const CLUB* club = comp ? division_club(*comp) : nullptr;
    if (!club) {
        state.SkipWithError("no default world");
        return;
    }
    const std::string path = printout_path();
    for (auto _ : state) benchmark::DoNotOptimize(print_club(club, 0, club_printout::all, path.c_str(), 0));
}
BENCHMARK(club_printout_of_all_sections)->Unit(benchmark::kMillisecond);

void league_printout_of_table_and_rankings(benchmark::State& state)
{
    const CLUB_COMP* comp = premier_division();
    if (!comp) {
        state.SkipWithError("no default world");
        return;
    }
    const std::string path = printout_path();
    for (auto _ : state) benchmark::DoNotOptimize(print_comp(comp, comp_printout::all, path.c_str(), 0));
}
BENCHMARK(league_printout_of_table_and_rankings)->Unit(benchmark::kMillisecond);

// The human manager at the screen, in charge of the club whose money he looks at.
struct AT_SCREEN : HUMAN_MANAGER_SERVICES {
    STAFF* manager = nullptr;
    const STAFF* current_human_manager() const override { return manager; }
};
AT_SCREEN at_screen;

void finances_view_built_and_drawn(benchmark::State& state)
{
    const CLUB_COMP* comp = premier_division();
    CLUB* club = comp ? const_cast<CLUB*>(division_club(*comp)) : nullptr;
    if (!club) {
        state.SkipWithError("no default world");
        return;
    }
    DATABASE_TABLES& tables = database_tables();
    STAFF& human = tables.staff[tables.staff.size() - 16];
    human.club = club->id;
    human.nation = club->nation;
    human.club_job = job_manager;
    at_screen.manager = &human;
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> seated(&at_screen);
    bench::page_built_and_drawn(state, [club] {
        screen_manager().player().manager = at_screen.manager;
        open_club_screen(club, 0, 0, 1, 0);
        screen_manager().set_var(club_var::info_page, info_view_bit::finances);
    });
}
BENCHMARK(finances_view_built_and_drawn)->Unit(benchmark::kMicrosecond);

}  // namespace
