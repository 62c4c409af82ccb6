// The boards at work over the whole world: a new game of the default world at its largest size with every
// nation played; the reaction of both boards to a league match (without statistics: the reputation rule; with
// them: the players' marks and minutes and the opposition's reputations), and the manager manager's pass of an
// ordinary day.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_game.h"
#include "code/manager/manager_manager.h"
#include "code/services/board_match.h"
#include "code/shell/game_members.h"

namespace {

bool ready()
{
    static const bool made =
        bench::new_game_of_largest_world("tactivo_bench_board_reactions") && running_manager_manager() != nullptr;
    return made;
}

// A side's lines as a played match keeps them: the first eleven of its squad start, three of them are replaced
// in the second half by the next three.
void fill_lines(const CLUB& club, BOARD_MATCH_SIDE& side, int seed)
{
    side.shots = 8 + seed % 9;
    side.shots_on_target = 3 + seed % 5;
    int line = 0;
    for (int i = 0; i < 50 && line < 14; ++i) {
        const STAFF* person = database_tables().staff.get(club.squad[i]);
        if (!person) continue;
        BOARD_MATCH_LINE& l = side.lines[line];
        l.person = person->id;
        l.rating = static_cast<std::uint8_t>(5 + (seed + line) % 4);
        l.current_reputation = l.home_reputation = l.world_reputation = static_cast<std::int16_t>(3000 + 97 * line);
        if (line >= 8 && line < 11) l.substituted = static_cast<std::int8_t>(60 + 8 * (line - 8));
        if (line >= 11) l.came_on = static_cast<std::int8_t>(60 + 8 * (line - 11));
        ++line;
    }
}

// One match for every pair of neighbouring managed clubs of the same division; with statistics each side has
// its lines.
std::vector<BOARD_MATCH> league_matches(bool with_statistics)
{
    std::vector<BOARD_MATCH> out;
    const CLUB* previous = nullptr;
    for (CLUB& club : database_tables().clubs.counted()) {
        if (club.manager < 0 || club.division < 0) continue;
        if (previous && previous->division == club.division) {
            BOARD_MATCH m;
            m.comp_id = club.division;
            m.home = previous->id;
            m.away = club.id;
            m.stadium = previous->stadium;
            m.played = true;
            m.goals[0] = static_cast<int>(out.size() % 4);
            m.goals[1] = static_cast<int>(out.size() % 3);
            if (with_statistics) {
                m.has_stats = true;
                fill_lines(*previous, m.sides[0], static_cast<int>(out.size()));
                fill_lines(club, m.sides[1], static_cast<int>(out.size()) + 1);
            }
            out.push_back(m);
            previous = nullptr;
        } else {
            previous = &club;
        }
    }
    return out;
}

void process_match_result(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    MANAGER_MANAGER& boards = *running_manager_manager();
    const std::vector<BOARD_MATCH> matches = league_matches(state.range(0) != 0);
    if (matches.empty()) return state.SkipWithError("no matches");
    const MANAGER_MANAGER saved = boards;
    std::size_t next = 0;
    for (auto _ : state) {
        boards.process_match_result(matches[next]);
        if (++next == matches.size()) {
            next = 0;
            state.PauseTiming();
            boards = saved;
            state.ResumeTiming();
        }
    }
    boards = saved;
    state.counters["matches"] = static_cast<double>(matches.size());
}
BENCHMARK(process_match_result)->ArgName("statistics")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void daily_update(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    MANAGER_MANAGER& boards = *running_manager_manager();
    boards.daily_update();  // the first call notes the month
    const MANAGER_MANAGER saved = boards;
    for (auto _ : state) {
        boards.daily_update();
        state.PauseTiming();
        boards = saved;
        state.ResumeTiming();
    }
    state.counters["vacancies"] = static_cast<double>(saved.vacancies.size());
}
BENCHMARK(daily_update)->Unit(benchmark::kMillisecond);

}  // namespace
