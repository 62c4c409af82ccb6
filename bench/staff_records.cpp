// The staff records on the default world: one played fixture's careers and points, an ordinary day's update,
// and the hall of fame's load and save.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "base/os.h"
#include "bench/bench_world.h"
#include "code/award/records/hall_of_fame.h"
#include "code/award/records/staff_records.h"
#include "code/comp/fix_man.h"
#include "code/database/game_state.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_stats_block.h"

namespace {

// The path is worked out once and kept, but the folder is made on each call; create_directories
// does nothing when it already exists.
std::filesystem::path scratch()
{
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_staff_records";
    std::filesystem::create_directories(folder);
    return folder;
}

// Google Benchmark may call a benchmark's function several times while it settles the iteration
// count, so the static flag builds the world on the first call only. All four benchmarks then
// share that one world, along with whatever changes they make to it.
void set_up_world()
{
    static bool done = false;
    if (done) return;
    done = true;
    bench::build_default_world(false);
    // Both overrides point at the scratch folder, so files meant for the temporary or preferences
    // folder land there.
    set_folder_override("ZEV_TEMP", scratch().string().c_str());
    set_folder_override("ZEV_PREFS", scratch().string().c_str());
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    game_state().game_start_date = game_state().today;
}

// Two clubs with managers.
void pick_clubs(std::int32_t& home, std::int32_t& away)
{
    // Takes the first two managed clubs in table order; an id with no club to fill it stays -1.
    home = away = -1;
    for (const CLUB& club : database_tables().clubs.counted()) {
        if (club.manager < 0) continue;
        if (home < 0) home = club.id;
        else if (away < 0) away = club.id;
    }
}

void staff_records_process_fixture(benchmark::State& state)
{
    set_up_world();
    STAFF_RECORDS records;
    FIXTURE fixture;
    // The clearing has to come before the ids are picked, or it would wipe them; fields not set
    // below stay zero.
    std::memset(&fixture, 0, sizeof fixture);
    pick_clubs(fixture.home_id, fixture.away_id);
    fixture.comp_id = database_tables().clubs[fixture.home_id].division;
    fixture.kind = 2;
    fixture.stage_index = -1;
    fixture.home_goals = 2;
    fixture.away_goals = 1;
    // Overwrites the zeros left by the memset, which would read as extra time played without a
    // goal.
    fixture.home_goals_extra = fixture.away_goals_extra = unplayed_goals;
    auto stats = std::make_unique<MATCH_STATS_BLOCK>();
    std::memset(stats.get(), 0, sizeof *stats);
    stats->teams[0].goals = 2;
    stats->teams[0].shots = 10;
    stats->teams[0].shots_on_target = 5;
    // The same records take the same fixture on every pass, so later passes work on what earlier
    // ones left.
    for (auto _ : state) records.process_fixture(fixture, *stats);
}
BENCHMARK(staff_records_process_fixture)->Unit(benchmark::kMicrosecond);

void staff_records_daily_update(benchmark::State& state)
{
    set_up_world();
    STAFF_RECORDS records;
    const DATE day = DATE::DATE_from_dmy(8, 6, 2001);
    // One untimed update first, so the loop times a repeat of the same date, a week after the
    // game's start, and not the first call's work.
    records.daily_update(day);
    for (auto _ : state) records.daily_update(day);
    state.counters["careers"] = static_cast<double>(records.careers().size());
}
BENCHMARK(staff_records_daily_update)->Unit(benchmark::kMicrosecond);

void hall_of_fame_load(benchmark::State& state)
{
    set_up_world();
    HALL_OF_FAME hall;
    // One hall takes every load, its construction left out of the timing.
    for (auto _ : state) benchmark::DoNotOptimize(hall.load_from_disk());
}
BENCHMARK(hall_of_fame_load)->Unit(benchmark::kMillisecond);

void hall_of_fame_save(benchmark::State& state)
{
    set_up_world();
    HALL_OF_FAME hall;
    for (auto _ : state) benchmark::DoNotOptimize(hall.save_to_disk());
}
BENCHMARK(hall_of_fame_save)->Unit(benchmark::kMillisecond);

}  // namespace
