// The tactics screen on the default world (England, a new game): the page of the first English club's
// current tactics built and drawn, and a commit of the record (the club's own records written back).
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/bench_game.h"
#include "bench/bench_page.h"
#include "code/database/records/database_tables.h"
#include "code/tactics/screens/tactics_screen.h"

namespace {

// The first English club with a squad; null without a game.
CLUB* english_club()
{
    static CLUB* chosen = [] {
        if (!bench::new_game("tactivo_bench_tactics_screen", 4321, [](const NATION& nation) {
                return std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
            }))
            return static_cast<CLUB*>(nullptr);
        for (CLUB& club : database_tables().clubs.counted())
            if (club.nation == ENGLAND && club.squad[0] >= 0) return &club;
        return static_cast<CLUB*>(nullptr);
    }();
    return chosen;
}

void tactics_built_and_drawn(benchmark::State& state)
{
    CLUB* club = english_club();
    if (!club) {
        state.SkipWithError("no default world");
        return;
    }
    bench::page_built_and_drawn(state, [club] { open_tactics_screen(club, 0, nullptr, 0, -1, 0); });
}
BENCHMARK(tactics_built_and_drawn)->Unit(benchmark::kMicrosecond);

void tactics_commit(benchmark::State& state)
{
    CLUB* club = english_club();
    if (!club) {
        state.SkipWithError("no default world");
        return;
    }
    TACTICS_SCREEN record(club, nullptr, 0, 0, -1, 0);
    record.view_only = 0;  // as the club's own manager would have it
    for (auto _ : state) benchmark::DoNotOptimize(record.commit());
}
BENCHMARK(tactics_commit)->Unit(benchmark::kMicrosecond);

}  // namespace
