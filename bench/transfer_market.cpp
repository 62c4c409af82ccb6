// The transfer market over the whole world: a new game of the default world at its largest size with every
// nation played. transfer.dat written and read back (its size reported), and the evening refresh of the
// shortlists' candidate index (the candidates reported), and one rating of a player for a club with the wage
// check (the world's players in turn, each for one of the twenty best-known clubs); the shortlists' pre-game
// pass and one club's morning renewal of its plan.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/shell/game_config.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

bool ready()
{
    static const bool made = [] {
        static GAME_CONFIG config(GAME_CONFIG::DEFAULTS_ONLY{});
        config.option_flags = (config.option_flags & ~0x7u) | option::database_maximum;
        set_game_config(&config);
        if (!bench::new_game("tactivo_bench_transfer_market", 1234, [](const NATION&) { return true; })) return false;
        return get_transfer_manager() != nullptr;
    }();
    return made;
}

void transfer_member_save(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    TRANSFER_MANAGER& market = *get_transfer_manager();
    std::size_t size = 0;
    for (auto _ : state) size = market.write_member().size();
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(transfer_member_save)->Unit(benchmark::kMillisecond);

void transfer_member_load(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    const std::vector<std::uint8_t> bytes = get_transfer_manager()->write_member();
    for (auto _ : state) {
        auto loaded = TRANSFER_MANAGER::read_member(bytes, -transfer_save_version_current);
        if (!loaded) return state.SkipWithError("refused");
        benchmark::DoNotOptimize(loaded.get());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(transfer_member_load)->Unit(benchmark::kMillisecond);

void refresh_candidate_index(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    SHORTLIST_MANAGER& shortlists = *get_transfer_manager()->shortlist_manager();
    for (auto _ : state) shortlists.refresh_candidate_index();
    std::size_t candidates = 0;
    for (int category = 0; category < shortlist_categories; ++category) candidates += shortlists.price_order(category).size();
    state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(refresh_candidate_index)->Unit(benchmark::kMillisecond);

void rate_player_for_club(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    const SHORTLIST_MANAGER& shortlists = *get_transfer_manager()->shortlist_manager();
    DATABASE_TABLES& t = database_tables();
    std::vector<const STAFF*> players;
    for (const STAFF& person : t.staff.counted())
        if (t.players.get(person.player) && t.clubs.get(person.club)) players.push_back(&person);
    const std::vector<std::int32_t>& clubs = game_state().clubs_by_reputation;
    if (players.empty() || clubs.size() < 20) return state.SkipWithError("no players");
    std::size_t i = 0;
    double sum = 0;
    for (auto _ : state) {
        const STAFF& person = *players[i % players.size()];
        const CLUB& club = t.clubs[clubs[i % 20]];
        std::int32_t reasons = 0;
        sum += shortlists.rate_player_for_club(person, club, 1, 0, 2, &reasons);
        benchmark::DoNotOptimize(reasons);
        ++i;
    }
    state.counters["mean_rating"] = i ? sum / static_cast<double>(i) : 0.0;
}
BENCHMARK(rate_player_for_club)->Unit(benchmark::kMicrosecond);

// The pre-game pass again over the made game: every club assessed, the starting wages and values, the first
// shortlists (the live plans and the shortlisted pairs reported).
void create_initial_shortlists(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    SHORTLIST_MANAGER& shortlists = *get_transfer_manager()->shortlist_manager();
    for (auto _ : state) shortlists.create_initial_shortlists();
    std::size_t live = 0;
    for (const CLUB_PLAN& plan : shortlists.plans()) live += plan.state == 1;
    state.counters["live_plans"] = static_cast<double>(live);
    state.counters["pairs"] = static_cast<double>(shortlists.by_person().size());
}
BENCHMARK(create_initial_shortlists)->Unit(benchmark::kMillisecond)->Iterations(1);

// One computer club's morning renewal of its plan, the best-known clubs in turn.
void update_club(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    SHORTLIST_MANAGER& shortlists = *get_transfer_manager()->shortlist_manager();
    const std::vector<std::int32_t>& clubs = game_state().clubs_by_reputation;
    if (clubs.size() < 50) return state.SkipWithError("no clubs");
    std::size_t i = 0;
    for (auto _ : state) shortlists.update_club(clubs[i++ % 50]);
}
BENCHMARK(update_club)->Unit(benchmark::kMicrosecond);

}  // namespace
