// The player valuation: the market value of every player of the default world, every playable nation in
// the foreground, as the transfer market, the scouts and the screens ask for it; and the contract a player
// asks for, one call at a time over the players of the same world.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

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

// One player's demand at his own club (status and job as a renewal asks them), the players taken in turn.
void desired_contract(benchmark::State& run)
{
    if (!bench::new_game("tactivo_bench_desired_contract", 4321, [](const NATION&) { return true; })) {
        run.SkipWithError("the game could not be made");
        return;
    }
    DATABASE_TABLES& db = database_tables();
    std::vector<const STAFF*> players;
    for (const STAFF& person : db.staff.counted())
        if (db.players.get(person.player) && db.clubs.get(person.club)) players.push_back(&person);
    if (players.empty()) {
        run.SkipWithError("no player at a club");
        clean_up_game(0);
        return;
    }
    std::size_t next = 0;
    STAFF_CONTRACT demand;
    for (auto _ : run) {
        const STAFF& person = *players[next];
        next = next + 1 == players.size() ? 0 : next + 1;
        benchmark::DoNotOptimize(demand.set_to_desired_contract(person, nullptr, -1, -1, 11, nullptr, nullptr));
    }
    clean_up_game(0);
}
BENCHMARK(desired_contract)->Unit(benchmark::kMicrosecond);

}  // namespace
