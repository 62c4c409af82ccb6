// A 20-club league's season: its calendar of 38 Saturdays (August to May) built with the calendar builders and
// its fixture list made and handed to the fixture calendar, which holds both years of the season.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/league.h"
#include "code/database/game_state.h"
#include "tests/support/test_world.h"

namespace {

// Times the building of a 20-club season's calendar and fixture list on a small test world that is
// made once per process. Each iteration clears the fixture calendar and constructs a league with
// the clock paused, then times build_calendar followed by create_fixtures. The world must be made
// first, since the league takes competition record 0 and fills its table with club ids 0 to 19.
void make_world()
{
    static bool made = false;
    if (made) return;
    made = true;
    test_support::make_test_world();
    DATABASE_TABLES& tables = database_tables();
    test_support::allocate_with_ids(tables.clubs, 20 + 6);
    test_support::allocate_with_ids(tables.stadiums, 20);
    tables.nation_club_count = 6;
    for (int c = 0; c < 26; ++c) {
        CLUB& club = tables.clubs.records[static_cast<std::size_t>(c)];
        // Clubs 0 to 19 form the league in nation 0. The last six, matching nation_club_count,
        // have no division and go round nations 0, 1 and 2, two to each.
        club.nation = c < 20 ? 0 : (c - 20) % 3;
        club.division = c < 20 ? 0 : -1;
        club.other_division = -1;
        club.stadium = c < 20 ? c : -1;
        club.second_stadium = -1;
        club.match_day = -1;
        if (c < 20) {
            tables.stadiums.records[static_cast<std::size_t>(c)].city = 0;
            tables.stadiums.records[static_cast<std::size_t>(c)].linked_stadium = -1;
        }
    }
    setup_key_nations();
    assign_key_nation_slots();
    reset_comp_objects(tables.comps.count);
    // Months count from 0, so this is 1 June 2001, before the first match day.
    game_state().today = DATE::DATE_from_dmy(1, 5, 2001);
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_league";
    // Clears what an earlier run left before ZEV_TEMP points at the folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("ZEV_TEMP", folder.c_str(), 1);
}

class BENCH_LEAGUE : public LEAGUE {
public:
    BENCH_LEAGUE()
    {
        record = database_tables().comps.get(0);
        season_year = 2001;
        // Two rounds against 19 opponents make the 38 match days that build_calendar lays out.
        round_count = 2;
        win_points = 3;
        draw_points = 1;
        tie_breaks[0] = tie_break_goal_difference;
        std::vector<std::int32_t> clubs;
        for (int c = 0; c < 20; ++c) clubs.push_back(c);
        make_table(clubs);
    }
    // 38 Saturday afternoons from 11 August, each with three televised slots.
    void build_calendar()
    {
        match_days.assign(38, LEAGUE_MATCH_DAY{});
        for (int d = 0; d < 38; ++d) {
            // Month 7 is August. The last step, 7 x 37 = 259 days, reaches 27 April 2002.
            const DATE date = DATE::DATE_from_dmy(11, 7, 2001).add_days(static_cast<std::int16_t>(7 * d));
            // The year is passed as an offset from 2001: 0 up to 29 December, then 1 from 5
            // January, when d is 21.
            set_match_day(match_days, d, date.get_day_of_month(), date.get_month(), date.year - 2001, 5, 1, 2001, 0);
            set_match_day_slot(match_days, d, 0, 5, 0, 2, 0);
            set_match_day_slot(match_days, d, 1, 5, 2, 2, 0);
            set_match_day_slot(match_days, d, 2, 6, 1, 2, 0);
            // The other five of the eight slots are filled with -1, leaving just the three above
            // in use.
            for (int s = 3; s < 8; ++s) set_match_day_slot(match_days, d, s, -1, -1, -1, 0);
        }
        match_day_count = 38;
    }
};

void league_season_fixtures(benchmark::State& state)
{
    make_world();
    for (auto _ : state) {
        state.PauseTiming();
        // Without this the fixtures of one iteration would still be in the calendar during the
        // next.
        reset_fixture_calendar();
        create_fixture_manager(2001);
        fixture_manager->get_day_list(2002, 0, 0, 0);  // the running game holds the season's second year already
        BENCH_LEAGUE league;
        state.ResumeTiming();
        league.build_calendar();
        // Keeps the compiler from dropping the result, which nothing else reads.
        benchmark::DoNotOptimize(league.create_fixtures());
    }
    reset_fixture_calendar();
}
BENCHMARK(league_season_fixtures)->Unit(benchmark::kMicrosecond);

}  // namespace
