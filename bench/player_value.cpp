// The player valuation: the market value of every player of the default world, every playable nation in
// the foreground, as the transfer market, the scouts and the screens ask for it.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_game.h"
#include "code/contract/contract_manager.h"
#include "code/database/records/database_tables.h"
#include "code/shell/game_members.h"

namespace {

void value_every_player(benchmark::State& run)
{
    if (!bench::new_game("tactivo_bench_player_value", 4321, [](const NATION&) { return true; })) {
        run.SkipWithError("the game could not be made");
        return;
    }
    CONTRACT_MANAGER& contracts = *running_contract_manager();
    DATABASE_TABLES& db = database_tables();
    std::int64_t players = 0;
    for (auto _ : run) {
        std::int64_t total = 0;
        players = 0;
        for (const STAFF& person : db.staff.counted()) {
            if (!db.players.get(person.player)) continue;
            total += contracts.get_player_value(person, db.clubs.get(person.club), 0, -1, 0);
            ++players;
        }
        benchmark::DoNotOptimize(total);
    }
    run.counters["players"] = static_cast<double>(players);
    clean_up_game(0);
}
BENCHMARK(value_every_player)->Unit(benchmark::kMillisecond);

}  // namespace
