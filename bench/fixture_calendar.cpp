// The fixture calendar: a season of the four English divisions (92 clubs, 2,036 matches) through add_fixture,
// one club's fixtures over a year, the year's file written and read back, and the year's file of every
// playable nation selected (the English divisions and an 18-club league in each of the 26 others).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "tests/support/test_world.h"

namespace {

// Index d pairs the two arrays: division d has division_sizes[d] clubs and plays as comp
// division_comps[d]. Clubs are numbered straight through, so 0-19 are in comp 0, 20-43 in comp 1,
// 44-67 in comp 10 and 68-91 in comp 11. make_world and english_season both rely on this
// numbering.
constexpr int division_sizes[4] = {20, 24, 24, 24};
constexpr int division_comps[4] = {0, 1, 10, 11};

constexpr int other_nations = 26;
constexpr int other_league_size = 18;
constexpr int first_other_league = 20;  // comps 20-45, after the test world's comps and spare slots

// The other playable nations, in the order their leagues are numbered; England is nation 0.
std::int32_t* const other_nation_ids[other_nations] = {
    &SCOTLAND, &ARGENTINA, &AUSTRALIA, &BELGIUM, &BRAZIL, &CROATIA, &DENMARK, &FINLAND, &FRANCE,
    &GERMANY, &GREECE, &HOLLAND, &REPUBLIC_OF_IRELAND, &ITALY, &JAPAN, &NORTHERN_IRELAND, &NORWAY,
    &POLAND, &PORTUGAL, &RUSSIA, &SOUTH_KOREA, &SPAIN, &SWEDEN, &TURKEY, &UNITED_STATES, &WALES};

// The test world grown to 92 English clubs in four divisions, each with its ground; with `batch`, every other
// playable nation selected with an 18-club league of its own.
void make_world(bool batch)
{
    // Remembers which world stands, since the benchmark library may call a benchmark function
    // several times. -1 matches neither value of `batch`, so the first call builds, and later
    // calls rebuild only when `batch` changes.
    static int made = -1;
    if (made == static_cast<int>(batch)) return;
    made = static_cast<int>(batch);
    reset_fixture_calendar();
    test_support::make_test_world();
    DATABASE_TABLES& tables = database_tables();
    const int extra = batch ? other_nations * other_league_size : 0;
    // Rows run English clubs 0-91, then the other nations' clubs, then six national sides at the
    // end. With `batch`, extra is 468, so the sides sit at 560-565. The sides get no stadium rows.
    test_support::allocate_with_ids(tables.clubs, 92 + extra + 6);
    test_support::allocate_with_ids(tables.stadiums, 92 + extra);
    tables.nation_club_count = 6;
    if (batch) {
        // The first three nations are copied out before the table is allocated anew and put back
        // below, as the rest of the test world uses them.
        std::vector<NATION> nations(tables.nations.records.begin(), tables.nations.records.begin() + 3);
        test_support::allocate_with_ids(tables.nations, 1 + other_nations);
        for (int n = 0; n < 1 + other_nations; ++n) {
            NATION& nation = tables.nations.records[static_cast<std::size_t>(n)];
            if (n < 3) nation = nations[static_cast<std::size_t>(n)];
            nation.selection_flags = 1;
            // Points the global id at its row, so the array's order fixes the numbering: SCOTLAND
            // becomes 1 and WALES 26.
            if (n > 0) *other_nation_ids[n - 1] = n;
        }
        std::vector<CLUB_COMP> comps(tables.comps.records.begin(), tables.comps.records.begin() + first_other_league);
        test_support::allocate_with_ids(tables.comps, first_other_league + other_nations + 10);
        tables.runtime_comp_count = 10;
        for (int c = 0; c < first_other_league + other_nations + 10; ++c) {
            CLUB_COMP& comp = tables.comps.records[static_cast<std::size_t>(c)];
            if (c < first_other_league) comp = comps[static_cast<std::size_t>(c)];
            // Comps 20-45 go to nations 1-26 in order; the ten rows after them are the runtime
            // comps and keep the nation they have.
            comp.nation = c >= first_other_league && c < first_other_league + other_nations ? c - first_other_league + 1
                                                                                              : comp.nation;
        }
        // Each run of 18 clubs shares a nation and a league. For i = 18, club 110 belongs to
        // nation 2 and comp 21, and plays at stadium 110.
        for (int i = 0; i < extra; ++i) {
            CLUB& c = tables.clubs.records[static_cast<std::size_t>(92 + i)];
            c.nation = 1 + i / other_league_size;
            c.division = first_other_league + i / other_league_size;
            c.other_division = -1;
            c.stadium = 92 + i;
            c.match_day = -1;
            tables.stadiums.records[static_cast<std::size_t>(92 + i)].city = 0;
        }
    }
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
    for (int s = 0; s < 6; ++s) tables.clubs.records[static_cast<std::size_t>(92 + extra + s)].nation = s % 3;
    setup_key_nations();
    assign_key_nation_slots();
    game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_calendar";
    std::filesystem::remove_all(folder);  // no calendar files of an earlier run
    std::filesystem::create_directories(folder);
    ::setenv("ZEV_TEMP", folder.c_str(), 1);
}

// Double round robins by the circle method; the 24-club divisions play on Saturdays and Tuesdays.
std::vector<FIXTURE> english_season(bool batch = false)
{
    std::vector<FIXTURE> season;
    const DATE opening = DATE::DATE_from_dmy(11, 7, 2001);
    int first = 0;
    for (int d = 0; d < (batch ? 4 + other_nations : 4); ++d) {
        const int n = d < 4 ? division_sizes[d] : other_league_size;
        const int comp = d < 4 ? division_comps[d] : first_other_league + d - 4;
        const int rounds = 2 * (n - 1);
        for (int r = 0; r < rounds; ++r) {
            // The 20-club division plays one round a week, the others two: rounds 0, 1, 2 and 3
            // fall on days 0, 3, 7 and 10. The 38th weekly round comes 259 days after the opening,
            // so the season runs into 2002.
            const DATE date = n == 20 ? opening.add_days(static_cast<std::int16_t>(7 * r))
                                      : opening.add_days(static_cast<std::int16_t>(7 * (r / 2) + (r % 2 ? 3 : 0)));
            for (int i = 0; i < n / 2; ++i) {
                // Club n - 1 stays fixed while the others rotate modulo n - 1. With i = 0 both
                // formulas give the same club, so b becomes the fixed one. For n = 20 and r = 1
                // the pairs start 1-19, 2-0, 3-18. Round 20 repeats them with home and away
                // swapped.
                int a = (r % (n - 1) + i) % (n - 1), b = (r % (n - 1) + n - 1 - i) % (n - 1);
                if (i == 0) b = n - 1;
                if (r >= n - 1) std::swap(a, b);
                FIXTURE f = make_fixture(comp, first + a, first + b, static_cast<std::uint16_t>(date.day),
                                         static_cast<std::uint16_t>(date.year));
                // Works because make_world gives every club the stadium of its own number.
                f.stadium_id = first + a;
                const DATE deadline = date.add_days(56);
                f.deadline_year = deadline.year;
                f.deadline_day = deadline.day;
                f.round_key = static_cast<std::int16_t>(r + 1);
                season.push_back(f);
            }
        }
        // Moves on to the next division's first club: 0, 20, 44, 68, then 92 for the first of the
        // other leagues.
        first += n;
    }
    return season;
}

void add_english_season(benchmark::State& state)
{
    make_world(false);
    // Has to follow make_world, which sets ZEV_TEMP. When make_world returns early the folder is
    // not emptied, so a saved 2001 file could still be there.
    std::filesystem::remove(std::filesystem::path(std::getenv("ZEV_TEMP")) / "fixtures_2001.tmp");
    const std::vector<FIXTURE> season = english_season();
    for (auto _ : state) {
        // Emptying the calendar is left out of the timing, so each iteration measures adding 2,036
        // matches to a fresh manager.
        state.PauseTiming();
        reset_fixture_calendar();
        create_fixture_manager(2001);
        state.ResumeTiming();
        // The fixture is taken by value, so whatever the call does to it, the next iteration
        // starts from the same season.
        for (FIXTURE f : season) benchmark::DoNotOptimize(fixture_manager->add_fixture(f, 1));
    }
    state.counters["fixtures"] = static_cast<double>(season.size());
    reset_fixture_calendar();
}
BENCHMARK(add_english_season)->Unit(benchmark::kMillisecond);

void club_fixtures_over_a_year(benchmark::State& state)
{
    make_world(false);
    reset_fixture_calendar();
    create_fixture_manager(2001);
    // Filling the calendar happens once, outside the loop; only the query is timed.
    for (FIXTURE f : english_season()) fixture_manager->insert_fixture(f);
    for (auto _ : state) benchmark::DoNotOptimize(fixture_manager->get_fixtures(0, 2001, 365, 2001, 30, nullptr));
    reset_fixture_calendar();
}
BENCHMARK(club_fixtures_over_a_year)->Unit(benchmark::kMicrosecond);

void year_file_written_and_read(benchmark::State& state)
{
    make_world(false);
    reset_fixture_calendar();
    create_fixture_manager(2001);
    int stored = 0;
    // Only matches dated 2001 go in, as one year's file is measured: 21 rounds of the 20-club
    // division and 41 of each 24-club one, 1,686 matches. `stored` sums what insert_fixture
    // returns.
    for (FIXTURE f : english_season())
        if (f.year == 2001) stored += fixture_manager->insert_fixture(f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture_manager->save_fixtures(0));
        // A second manager, separate from the global one, reads back the year just saved, so one
        // iteration covers both directions. It must come after save_fixtures, and forget() runs
        // before it goes out of scope.
        FIXTURE_MANAGER reader(2001, nullptr, 0);
        benchmark::DoNotOptimize(reader.get_year());
        reader.forget();
    }
    state.counters["fixtures"] = stored;
    reset_fixture_calendar();
}
BENCHMARK(year_file_written_and_read)->Unit(benchmark::kMillisecond);

void batch_year_file_written_and_read(benchmark::State& state)
{
    make_world(true);
    reset_fixture_calendar();
    create_fixture_manager(2001);
    int stored = 0;
    // The 18-club leagues finish 115 days after the opening, so all their 7,956 matches fall in
    // 2001 and pass the year test beside the 1,686 English ones.
    for (FIXTURE f : english_season(true))
        if (f.year == 2001) stored += fixture_manager->insert_fixture(f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture_manager->save_fixtures(0));
        FIXTURE_MANAGER reader(2001, nullptr, 0);
        benchmark::DoNotOptimize(reader.get_year());
        reader.forget();
    }
    state.counters["fixtures"] = stored;
    state.counters["groups"] = key_nation_count();
    reset_fixture_calendar();
}
BENCHMARK(batch_year_file_written_and_read)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
