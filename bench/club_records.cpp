// The club records in a new England game of the default world: one played league fixture of two Premier
// Division clubs taken in, the record table of a club with 50 past seasons, and England's season end.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "base/file_llist.h"
#include "bench/bench_game.h"
#include "bench/premier_fixture.h"
#include "code/award/records/club_records.h"
#include "code/comp/key_nation.h"
#include "code/matchday/match_stats_block.h"

namespace {

bool england_game()
{
    static const bool made = bench::new_game("tactivo_bench_club_records", 1234,
                                             [](const NATION& nation) { return nation.id == ENGLAND; });
    return made && get_club_records();
}

void club_records_process_fixture(benchmark::State& state)
{
    if (!england_game()) {
        state.SkipWithError("no game");
        return;
    }
    FIXTURE fixture;
    auto block = std::make_unique<MATCH_STATS_BLOCK>();
    bench::make_premier_fixture(fixture, *block, true);
    CLUB_RECORDS& records = *get_club_records();
    for (auto _ : state) {
        records.process_fixture(&fixture, block.get());
        records.issue_record_news();
    }
}
BENCHMARK(club_records_process_fixture)->Unit(benchmark::kMicrosecond);

void club_records_table_of_50_seasons(benchmark::State& state)
{
    if (!england_game()) {
        state.SkipWithError("no game");
        return;
    }
    CLUB_RECORDS& records = *get_club_records();
    const CLUB& club = database_tables().clubs[0];
    CLUB_RECORD_INDEX& block = *records.get_index(&club);
    if (block.first_history == -1) {
        std::int32_t first = -1, last = -1;
        for (int year = 1950; year < 2000; ++year) {
            CLUB_RECORD_HISTORY_ENTRY past{};
            past.season = static_cast<std::int16_t>(year);
            clear_club_record_set(&past.records);
            records.history_file().add_node(&first, &last, &past);
        }
        block.first_history = first;
        block.last_history = last;
    }
    int count = 0;
    for (auto _ : state) benchmark::DoNotOptimize(records.get_record_table(&club, &count));
}
BENCHMARK(club_records_table_of_50_seasons)->Unit(benchmark::kMillisecond);

void club_records_england_season_end(benchmark::State& state)
{
    if (!england_game()) {
        state.SkipWithError("no game");
        return;
    }
    CLUB_RECORDS& records = *get_club_records();
    const KEY_NATION& england = get_key_nation(find_key_nation(database_tables().nations.get(ENGLAND)));
    for (auto _ : state) records.end_season(england);
}
BENCHMARK(club_records_england_season_end)->Unit(benchmark::kMillisecond);

}  // namespace
