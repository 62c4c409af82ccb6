// The award manager in a new England game of the default world: one played league fixture handed on, an
// ordinary evening's pass, and the evening of 5 April, when the English player and team awards are decided
// (in a new game the competitions' statistics are still empty, so this times the passes over them).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "bench/bench_game.h"
#include "code/award/award_manager.h"
#include "code/matchday/match_stats_block.h"

namespace {

bool england_game()
{
    static const bool made = bench::new_game("tactivo_bench_award_manager", 1234,
                                             [](const NATION& nation) { return nation.id == ENGLAND; });
    return made && get_award_manager();
}

// A league fixture of the first two Premier Division clubs with both starting elevens and three substitutes
// each, every player rated.
void make_fixture(FIXTURE& fixture, MATCH_STATS_BLOCK& block)
{
    DATABASE_TABLES& db = database_tables();
    std::memset(&fixture, 0, sizeof fixture);
    block = make_stats_block();
    fixture.comp_id = ENGLISH_PREMIER_DIVISION;
    fixture.kind = 2;
    fixture.home_id = fixture.away_id = -1;
    for (const CLUB& club : db.clubs.counted()) {
        if (club.division != ENGLISH_PREMIER_DIVISION) continue;
        if (fixture.home_id < 0) fixture.home_id = club.id;
        else if (fixture.away_id < 0) fixture.away_id = club.id;
    }
    for (int side = 0; side < 2; ++side) {
        const CLUB* club = db.clubs.get(side == 0 ? fixture.home_id : fixture.away_id);
        int row = 0;
        for (int k = 0; club && k < 50 && row < 14; ++k) {
            const STAFF* person = db.staff.get(club->squad[k]);
            if (!person || !db.players.get(person->player)) continue;
            MATCH_PLAYER_LINE& line = block.teams[side].lines[row];
            line.person = person->id;
            line.pitch_state = 0;
            line.rating = static_cast<std::uint8_t>(5 + row % 5);
            line.minute_on = row >= 11 ? std::int8_t{70} : std::int8_t{-1};
            ++row;
        }
    }
}

void award_manager_process_fixture(benchmark::State& state)
{
    if (!england_game()) {
        state.SkipWithError("no game");
        return;
    }
    FIXTURE fixture;
    auto block = std::make_unique<MATCH_STATS_BLOCK>();
    make_fixture(fixture, *block);
    AWARD_MANAGER& manager = *get_award_manager();
    for (auto _ : state) manager.process_fixture(fixture, *block);
}
BENCHMARK(award_manager_process_fixture)->Unit(benchmark::kMicrosecond);

void award_manager_ordinary_evening(benchmark::State& state)
{
    if (!england_game()) {
        state.SkipWithError("no game");
        return;
    }
    AWARD_MANAGER& manager = *get_award_manager();
    const DATE day = DATE::DATE_from_dmy(10, 9, 2001);
    manager.daily_update(day);
    for (auto _ : state) manager.daily_update(day);
}
BENCHMARK(award_manager_ordinary_evening)->Unit(benchmark::kMicrosecond);

void award_manager_fifth_of_april(benchmark::State& state)
{
    if (!england_game()) {
        state.SkipWithError("no game");
        return;
    }
    AWARD_MANAGER& manager = *get_award_manager();
    const DATE day = DATE::DATE_from_dmy(5, 3, 2002);
    for (auto _ : state) manager.daily_update(day);
}
BENCHMARK(award_manager_fifth_of_april)->Unit(benchmark::kMillisecond);

}  // namespace
