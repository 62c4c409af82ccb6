// The Squad view of the club screen on the default world (England, a new game): the page of the English club
// with the biggest squad, filled up to 40 players, rebuilt and drawn, and its player list built alone, as
// every draw builds it; and the part-exchange pick list of that club bidding for another club's player.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "base/blob_list.h"
#include "bench/bench_game.h"
#include "bench/bench_page.h"
#include "code/database/national_sides.h"
#include "code/info/player_table.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/part_exchange.h"
#include "code/transfer/transfer_offer.h"

namespace {

// The English club (not a national side) with the most players in its squad places; null without a game.
CLUB* biggest_english_squad()
{
    static CLUB* chosen = [] {
        if (!bench::new_game("tactivo_bench_squad_view", 4321, [](const NATION& nation) {
                return std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
            }))
            return static_cast<CLUB*>(nullptr);
        CLUB* best = nullptr;
        int most = 0;
        for (CLUB& club : database_tables().clubs.counted()) {
            if (club.nation != ENGLAND || is_national_team(&club)) continue;
            int players = 0;
            for (std::size_t k = 0; k < sizeof club.squad / sizeof club.squad[0]; ++k)
                if (const STAFF* person = database_tables().staff.get(std::int32_t{club.squad[k]}); person && person->player >= 0)
                    ++players;
            if (players > most) most = players, best = &club;
        }
        // Players of the other English clubs fill its free places up to 40.
        int players = most;
        for (CLUB& other : database_tables().clubs.counted()) {
            if (!best || players >= 40) break;
            if (&other == best || other.nation != ENGLAND || is_national_team(&other)) continue;
            for (std::size_t k = 0; k < sizeof other.squad / sizeof other.squad[0] && players < 40; ++k) {
                const STAFF* person = database_tables().staff.get(std::int32_t{other.squad[k]});
                if (!person || person->player < 0) continue;
                for (std::size_t free = 0; free < sizeof best->squad / sizeof best->squad[0]; ++free)
                    if (best->squad[free] < 0) {
                        best->squad[free] = person->id;
                        ++players;
                        break;
                    }
            }
        }
        return best;
    }();
    return chosen;
}

int squad_size(const CLUB& club)
{
    int players = 0;
    for (std::size_t k = 0; k < sizeof club.squad / sizeof club.squad[0]; ++k)
        if (const STAFF* person = database_tables().staff.get(std::int32_t{club.squad[k]}); person && person->player >= 0)
            ++players;
    return players;
}

void squad_view_built_and_drawn(benchmark::State& state)
{
    CLUB* club = biggest_english_squad();
    if (!club) {
        state.SkipWithError("no default world");
        return;
    }
    bench::page_built_and_drawn(state, [club] { open_club_screen(club, 0, 0, 0, 0); });
    state.counters["squad"] = squad_size(*club);
}
BENCHMARK(squad_view_built_and_drawn)->Unit(benchmark::kMicrosecond);

void player_list_built(benchmark::State& state)
{
    CLUB* club = biggest_english_squad();
    if (!club) {
        state.SkipWithError("no default world");
        return;
    }
    BLOB_LIST list;
    for (auto _ : state) {
        // The Squad view's default choices: sorted by position, the senior squad's players of every position.
        build_player_list(club, 0, 8, 3, 6, 255, 255, 0x154A21, &list, nullptr, nullptr, 0, nullptr, 0);
        benchmark::DoNotOptimize(list.count);
        list.clear();
    }
    state.counters["squad"] = squad_size(*club);
}
BENCHMARK(player_list_built)->Unit(benchmark::kMicrosecond);

// The pick list's every draw: the 40-player list built, the candidates chosen (each one's dealings, the
// selling club's interest and his demands asked) and the table drawn.
void part_exchange_list_built_and_drawn(benchmark::State& state)
{
    CLUB* club = biggest_english_squad();
    if (!club) {
        state.SkipWithError("no default world");
        return;
    }
    // The target: a player of the English club for whose bid the most of the squad may be offered.
    std::vector<STAFF*> squad;
    for (std::size_t k = 0; k < sizeof club->squad / sizeof club->squad[0]; ++k)
        if (STAFF* person = database_tables().staff.get(std::int32_t{club->squad[k]}); person && person->player >= 0) squad.push_back(person);
    auto offer = std::make_shared<TRANSFER_OFFER>();
    offer->buying_club = club->id;
    std::size_t listed = 0;
    bool found = false;
    for (const CLUB& other : database_tables().clubs.counted()) {
        if (&other == club || other.nation != ENGLAND || is_national_team(&other)) continue;
        const STAFF* person = database_tables().staff.get(std::int32_t{other.squad[0]});
        if (!person || person->player < 0 || person->club != other.id) continue;
        TRANSFER_OFFER trial;
        trial.buying_club = club->id;
        trial.player = person->id;
        const std::size_t n = choose_part_exchange_candidates(squad, trial, &other).listed.size();
        if (n > listed || !found) listed = n, found = true, offer->player = person->id, offer->fee = person->value;
    }
    if (!found) {
        state.SkipWithError("no default world");
        return;
    }
    bench::page_built_and_drawn(state, [&offer] { open_part_exchange_screen(&offer); });
    state.counters["squad"] = squad_size(*club);
    state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(part_exchange_list_built_and_drawn)->Unit(benchmark::kMicrosecond);

}  // namespace
