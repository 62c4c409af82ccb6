// The day road: a season (365 days, every part of the day, the human turns passing on holiday) of the game
// made by the new-game set-up, England alone and every playable nation in the foreground, without a human
// manager or with one on holiday; and the creation of each. The season reports its peak memory and its processor time (user and system, as the machine is
// shared) split by the day road's main phases: the match days, the daily player update, the competitions'
// daily work, the finances, the news and media, the rest of the evening pass and the other steps.
// `day_calls` runs the same season and gives the processor time of each named call of the day road instead.
// bench/README.md tells how to split the match days further with a sampling profiler.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/random.h"
#include "bench/bench_game.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_tables.h"
#include "code/shell/auto_setup.h"
#include "code/shell/comp_creators.h"
#include "code/shell/day_road.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/human_turn.h"
#include "code/shell/main_loop.h"
#include "code/shell/new_game.h"
#include "code/shell/service_wiring.h"

namespace {

bool new_game(bool every_nation)
{
    // Every nation with a league of its own, or England alone.
    return bench::new_game("tactivo_bench_day_road", 4321, [every_nation](const NATION& nation) {
        return every_nation || std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
    });
}

// The processor time between one named call of the day road and the next goes to the first one's phase.
enum PHASE { match_days, player_update, competitions, finances, news, evening, other, phase_count };
double processor_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }
struct PHASE_CLOCK {
    double seconds[phase_count] = {};
    PHASE current = other;
    double since = processor_seconds();
};
PHASE_CLOCK phase_clock;

// The same split by call: each named call's seconds and how often it ran.
struct CALL_TIME {
    const char* call;
    double seconds;
    int runs;
};
struct CALL_CLOCK {
    std::vector<CALL_TIME> calls;
    std::size_t current = 0;
    double since = processor_seconds();
};
CALL_CLOCK call_clock;

PHASE phase_of(const char* call)
{
    struct NAMED {
        const char* call;
        PHASE phase;
    };
    static const NAMED named[] = {
        {"matches", match_days},
        {"update_players_daily", player_update},
        {"COMP::daily_update", competitions},
        {"process_comps_daily", competitions},
        {"process_season_ends", competitions},
        {"FIXTURE_MANAGER::set_year", competitions},
        {"FINANCE::process_day", finances},
        {"notes", news},
        {"CLUB_RECORDS::issue_record_news", news},
        {"MEDIA::process_transfer_rumours", news},
        {"MEDIA::purge_old_stories", news},
        {"ages", other},
        {"TRANSFER_MANAGER::process_time_of_day", other},
        {"CONTRACT_MANAGER::process_time_of_day", other},
        {"SCOUT_MANAGER::process_day", other},
        {"shortlist step", other},
        {"staff records", other},
    };
    for (const NAMED& row : named)
        if (std::strcmp(call, row.call) == 0) return row.phase;
    return evening;
}

void note_phase(const char* call)
{
    const double now = processor_seconds();
    phase_clock.seconds[phase_clock.current] += now - phase_clock.since;
    phase_clock.current = phase_of(call);
    phase_clock.since = now;
}

void note_call(const char* call)
{
    const double now = processor_seconds();
    std::vector<CALL_TIME>& calls = call_clock.calls;
    if (call_clock.current < calls.size()) calls[call_clock.current].seconds += now - call_clock.since;
    std::size_t found = 0;
    while (found < calls.size() && std::strcmp(calls[found].call, call) != 0) ++found;
    if (found == calls.size()) calls.push_back({call, 0.0, 0});
    ++calls[found].runs;
    call_clock.current = found;
    call_clock.since = now;
}

// The process's peak resident memory (the kernel's high-water mark), 0 where it is not told.
double peak_megabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0.0;
}

void create_game(benchmark::State& run)
{
    for (auto _ : run)
        if (!new_game(run.range(0) != 0)) run.SkipWithError("the game could not be made");
    clean_up_game(0);
}

// The season the run's arguments name, from a new game (the creation not timed), each named call of the day
// road going to `record` (started with the season's first call, ended with an empty name).
void play_seasons(benchmark::State& run, void (*record)(const char*))
{
    for (auto _ : run) {
        run.PauseTiming();
        if (!new_game(run.range(0) != 0) || (run.range(1) != 0 && !seat_automatic_manager(1))) {
            run.SkipWithError("the game could not be made");
            break;
        }
        day_road_state().next_stop_date = game_state().today;
        phase_clock = PHASE_CLOCK{};
        call_clock = CALL_CLOCK{};
        set_day_road_recorder(record);
        run.ResumeTiming();
        run_game_days(365);
        record("");
        set_day_road_recorder(nullptr);
    }
}

void season(benchmark::State& run)
{
    play_seasons(run, note_phase);
    static const char* const names[phase_count] = {"match_days_s", "player_update_s", "competitions_s", "finances_s",
                                                   "news_s", "evening_s", "other_s"};
    for (int phase = 0; phase < phase_count; ++phase) run.counters[names[phase]] = phase_clock.seconds[phase];
    run.counters["peak_MB"] = peak_megabytes();
    clean_up_game(0);
}

// The season of `season`, its processor time by the day road's named calls (the time from one call to the next
// goes to the first): `<call>_s` the seconds, `<call>_n` how often it ran.
void day_calls(benchmark::State& run)
{
    play_seasons(run, note_call);
    for (const CALL_TIME& row : call_clock.calls) {
        if (row.call[0] == '\0') continue;
        run.counters[std::string(row.call) + "_s"] = row.seconds;
        run.counters[std::string(row.call) + "_n"] = row.runs;
    }
    clean_up_game(0);
}

// The long run: three seasons of every playable nation with the invariant checker after every day. The
// season ends (champions, tables, movers) go to long_run_season_ends.txt and the broken rules to
// long_run_breaks.txt, both in the results folder; the counters give their numbers.
void long_run(benchmark::State& run)
{
    for (auto _ : run) {
        run.PauseTiming();
        if (!new_game(true)) {
            run.SkipWithError("the game could not be made");
            break;
        }
        day_road_state().next_stop_date = game_state().today;
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_day_road";
        std::FILE* season_ends = std::fopen((folder / "long_run_season_ends.txt").string().c_str(), "w");
        std::FILE* breaks = std::fopen((folder / "long_run_breaks.txt").string().c_str(), "w");
        run.ResumeTiming();
        UNATTENDED_RUN days;
        days.days = 3 * 365;
        days.check = true;
        days.season_ends = season_ends;
        days.breaks = breaks;
        const int broken = run_unattended(days);
        run.PauseTiming();
        if (season_ends) std::fclose(season_ends);
        if (breaks) std::fclose(breaks);
        run.counters["broken_rules"] = broken;
        run.counters["peak_MB"] = peak_megabytes();
        run.ResumeTiming();
    }
    clean_up_game(0);
}

}  // namespace

// 0: England alone; 1: every nation with a league in the foreground.
BENCHMARK(create_game)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
// The season's second argument 1 seats a human manager (on holiday) at a club of the game, whose club's and
// division's matches are played tick by tick.
BENCHMARK(season)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(day_calls)->Args({0, 0})->Args({1, 0})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(long_run)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
