// The fixture calendar: a season of the four English divisions (92 clubs, 2,036 matches) through add_fixture,
// one club's fixtures over a year, and the year's file written and read back.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "tests/support/test_world.h"

namespace {

constexpr int division_sizes[4] = {20, 24, 24, 24};
constexpr int division_comps[4] = {0, 1, 10, 11};

// The test world grown to 92 English clubs in four divisions, each with its ground.
void make_english_world()
{
    static bool made = false;
    if (made) return;
    made = true;
    test_support::make_test_world();
    DATABASE_TABLES& tables = database_tables();
    test_support::allocate_with_ids(tables.clubs, 92 + 6);
    test_support::allocate_with_ids(tables.stadiums, 92);
    tables.nation_club_count = 6;
    int club = 0;
    for (int d = 0; d < 4; ++d) {
        tables.comps.records[static_cast<std::size_t>(division_comps[d])].nation = 0;
        for (int i = 0; i < division_sizes[d]; ++i, ++club) {
            CLUB& c = tables.clubs.records[static_cast<std::size_t>(club)];
            c.nation = 0;
            c.division = division_comps[d];
            c.other_division = -1;
            c.stadium = club;
            c.match_day = -1;
            tables.stadiums.records[static_cast<std::size_t>(club)].city = 0;
        }
    }
    for (int s = 0; s < 6; ++s) tables.clubs.records[static_cast<std::size_t>(92 + s)].nation = s % 3;
    setup_key_nations();
    assign_key_nation_slots();
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_calendar";
    std::filesystem::remove_all(folder);  // no calendar files of an earlier run
    std::filesystem::create_directories(folder);
    ::setenv("ZEV_TEMP", folder.c_str(), 1);
}

// Double round robins by the circle method; the 24-club divisions play on Saturdays and Tuesdays.
std::vector<FIXTURE> english_season()
{
    std::vector<FIXTURE> season;
    const DATE opening = DATE::DATE_from_dmy(11, 7, 2001);
    int first = 0;
    for (int d = 0; d < 4; ++d) {
        const int n = division_sizes[d];
        const int rounds = 2 * (n - 1);
        for (int r = 0; r < rounds; ++r) {
            const DATE date = n == 20 ? opening.add_days(static_cast<std::int16_t>(7 * r))
                                      : opening.add_days(static_cast<std::int16_t>(7 * (r / 2) + (r % 2 ? 3 : 0)));
            for (int i = 0; i < n / 2; ++i) {
                int a = (r % (n - 1) + i) % (n - 1), b = (r % (n - 1) + n - 1 - i) % (n - 1);
                if (i == 0) b = n - 1;
                if (r >= n - 1) std::swap(a, b);
                FIXTURE f = make_fixture(division_comps[d], first + a, first + b, static_cast<std::uint16_t>(date.day),
                                         static_cast<std::uint16_t>(date.year));
                f.stadium_id = first + a;
                const DATE deadline = date.add_days(56);
                f.deadline_year = deadline.year;
                f.deadline_day = deadline.day;
                f.round_key = static_cast<std::int16_t>(r + 1);
                season.push_back(f);
            }
        }
        first += n;
    }
    return season;
}

void add_english_season(benchmark::State& state)
{
    make_english_world();
    std::filesystem::remove(std::filesystem::path(std::getenv("ZEV_TEMP")) / "fixtures_2001.tmp");
    const std::vector<FIXTURE> season = english_season();
    for (auto _ : state) {
        state.PauseTiming();
        reset_fixture_calendar();
        create_fixture_manager(2001);
        state.ResumeTiming();
        for (FIXTURE f : season) benchmark::DoNotOptimize(fixture_manager->add_fixture(f, 1));
    }
    state.counters["fixtures"] = static_cast<double>(season.size());
    reset_fixture_calendar();
}
BENCHMARK(add_english_season)->Unit(benchmark::kMillisecond);

void club_fixtures_over_a_year(benchmark::State& state)
{
    make_english_world();
    reset_fixture_calendar();
    create_fixture_manager(2001);
    for (FIXTURE f : english_season()) fixture_manager->insert_fixture(f);
    for (auto _ : state) benchmark::DoNotOptimize(fixture_manager->get_fixtures(0, 2001, 365, 2001, 30, nullptr));
    reset_fixture_calendar();
}
BENCHMARK(club_fixtures_over_a_year)->Unit(benchmark::kMicrosecond);

void year_file_written_and_read(benchmark::State& state)
{
    make_english_world();
    reset_fixture_calendar();
    create_fixture_manager(2001);
    int stored = 0;
    for (FIXTURE f : english_season())
        if (f.year == 2001) stored += fixture_manager->insert_fixture(f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture_manager->save_fixtures(0));
        FIXTURE_MANAGER reader(2001, nullptr, 0);
        benchmark::DoNotOptimize(reader.get_year());
        reader.forget();
    }
    state.counters["fixtures"] = stored;
    reset_fixture_calendar();
}
BENCHMARK(year_file_written_and_read)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
