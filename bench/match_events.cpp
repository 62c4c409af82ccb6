// The match commentary on the default world's new game: posting one event (aim: under 1 us), rendering one
// live line with its names (aim: under 20 us), appending a 300-event log to the event files (aim: under 50 us),
// and 1,000 whole matches played tick by tick with every line read as a watched match reads them: the lines a
// match (mean, least, most) and the posted ids that have no line (should be none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "base/random.h"
#include "bench/bench_game.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/match_settings.h"
#include "code/matchday/match_event_config.h"
#include "code/matchday/match_events.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/match_stats_block.h"
#include "code/services/fixtures.h"

namespace {

using bench::PAIRING;

const std::vector<PAIRING>& pairings()
{
    static const std::vector<PAIRING> pairs = [] {
        // The events file is read from the game's data folder.
        ::setenv("ZEV_DATA", TACTIVO_GAME_DATA, 1);
        return bench::new_game_pairings("tactivo_bench_match_events", 4321, 2468);
    }();
    return pairs;
}

// An engine set up on the first pair with a commentary handler of the bench's own.
struct SET_UP {
    MATCH_FIXTURE fixture;
    std::unique_ptr<ZEV_MATCH_ENGINE> engine = std::make_unique<ZEV_MATCH_ENGINE>();
    MATCH_EVENT_HANDLER handler;
    MATCH_STATS_BLOCK block = make_stats_block();

    explicit SET_UP(const PAIRING& pair) : fixture(bench::pairing_fixture(pair))
    {
        engine->setup(&fixture, 0, &handler, 1);
        fill_stats_block(engine.get(), &block, 1);
        engine->clock = 200;
    }
};

void post_event(benchmark::State& state)
{
    if (!bench::have_pairs(state, pairings())) return;
    SET_UP s(pairings().front());
    static constexpr int ids[] = {8006, 8001, 8039, 8054, 8007, 8041};
    std::size_t n = 0;
    for (auto _ : state) {
        const std::size_t at = n++;
        s.handler.post_event(ids[at % std::size(ids)], *s.engine, static_cast<int>(n % 11), static_cast<int>(n & 1), -1, -1, 0);
        if ((n & 1023) == 0) s.handler.log_length = 0;
    }
}
BENCHMARK(post_event)->Unit(benchmark::kNanosecond);

void show_line(benchmark::State& state)
{
    if (!bench::have_pairs(state, pairings())) return;
    SET_UP s(pairings().front());
    s.handler.commentary_mode = 0;
    MATCH_EVENT event{};
    event.id = 8027;  // a substitution: two names, the club
    event.first_player = 12;
    event.second_player = 9;
    event.second_side = 0;
    event.part = event_part_unshown;
    MATCH_LINE_TEXT line;
    for (auto _ : state) {
        s.handler.show_line(&event, &s.block, s.fixture.comp_id, &line, 690, false, 3);
        benchmark::DoNotOptimize(line.text.data());
    }
}
BENCHMARK(show_line)->Unit(benchmark::kMicrosecond);

void save_event_log(benchmark::State& state)
{
    if (!bench::have_pairs(state, pairings())) return;
    MATCH_EVENT_HANDLER handler;
    for (int n = 0; n < 300; ++n) {
        MATCH_EVENT& e = handler.log[static_cast<std::size_t>(n)];
        e = MATCH_EVENT{static_cast<std::int16_t>(8000 + n), 0, static_cast<std::uint8_t>(n / 4), 3, 0, -1, -1, 0, 255};
    }
    handler.log_length = 300;
    EVENT_LOG_REF ref{};
    for (auto _ : state) benchmark::DoNotOptimize(handler.save_event_log(&ref, 0));
}
BENCHMARK(save_event_log)->Unit(benchmark::kMicrosecond);

// Plays `count` matches of random pairs tick by tick as watched matches (commentary mode 3), reading and
// rendering every line; counts the lines and checks that every id posted has a line in the events file.
void commentary_lines(benchmark::State& state)
{
    if (!bench::have_pairs(state, pairings())) return;
    const int count = static_cast<int>(state.range(0));
    long total = 0;
    long least = -1;
    long most = 0;
    long played = 0;
    long longest_log = 0;
    long full_logs = 0;
    std::set<int> posted;
    for (auto _ : state) {
        for (int n = 0; n < count; ++n) {
            const PAIRING& pair = pairings()[static_cast<std::size_t>(random_number(static_cast<std::int32_t>(pairings().size())))];
            MATCH_FIXTURE fixture = bench::pairing_fixture(pair);
            auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
            MATCH_EVENT_HANDLER handler;
            if (!engine->setup(&fixture, 0, &handler, 1) || engine->quick_mode) continue;
            handler.commentary_mode = 3;
            MATCH_STATS_BLOCK block = make_stats_block();
            fill_stats_block(engine.get(), &block, 1);
            MATCH_LINE_TEXT line;
            long lines = 0;
            for (int step = 0; step < 20000; ++step) {
                const int result = engine->step(1);
                while (const MATCH_EVENT* event = handler.next_line()) {
                    handler.show_line(event, &block, fixture.comp_id, &line, 690, false, 3);
                    if (line.set && !line.text.empty()) ++lines;
                    // The first match's opening lines, as an excerpt of what a watcher reads.
                    if (played == 0 && lines <= 40 && line.set) std::fprintf(stderr, "%2d' %s\n", event->minute, line.text.c_str());
                }
                if (result == step_over || result == step_abandoned) break;
            }
            for (int side = 0; side < 2; ++side)
                for (int k = 0; k <= last_match_event - first_match_event; ++k)
                    if (engine->event_seen[static_cast<std::size_t>(side)][static_cast<std::size_t>(k)]) posted.insert(first_match_event + k);
            ++played;
            longest_log = std::max<long>(longest_log, handler.log_length);
            if (handler.log_length >= event_log_capacity) ++full_logs;
            total += lines;
            least = least < 0 ? lines : std::min(least, lines);
            most = std::max(most, lines);
        }
    }
    long without_line = 0;
    for (const int id : posted) {
        const MATCH_EVENT_DEF& def = match_event_table().event(id - first_match_event);
        bool ok = !def.variants.empty();
        for (const MATCH_EVENT_VARIANT& v : def.variants) ok = ok && v.game_text && !v.game_text->empty();
        if (!ok) {
            ++without_line;
            std::fprintf(stderr, "event %d has no line\n", id);
        }
    }
    state.counters["matches"] = static_cast<double>(played);
    state.counters["lines_mean"] = played ? static_cast<double>(total) / static_cast<double>(played) : 0.0;
    state.counters["lines_least"] = static_cast<double>(least);
    state.counters["lines_most"] = static_cast<double>(most);
    state.counters["log_longest"] = static_cast<double>(longest_log);
    state.counters["logs_full"] = static_cast<double>(full_logs);
    state.counters["ids_posted"] = static_cast<double>(posted.size());
    state.counters["ids_without_line"] = static_cast<double>(without_line);
}
BENCHMARK(commentary_lines)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(commentary_lines)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
