// The list of a competition's dates: a competition of eight group stages (38 match days each, four to a
// day) and a knock-out stage of two-legged rounds, 1,200 dates with many on the same day, whose order falls
// back on the fixture names; and the strength sort of a 92-club list.
#include <benchmark/benchmark.h>

#include <vector>

#include "code/comp/club_strength.h"
#include "code/comp/comp.h"
#include "code/comp/comp_schedule.h"
#include "code/database/game_state.h"
#include "tests/support/test_world.h"

namespace {

// Measures how a competition's date list is built and how clubs are sorted by strength, on a small
// made-up world. The competition supplies only schedules: stages 0 to 7 give 38 match days each
// and stage 8 gives 448 two-legged rounds, so the list must hold 304 + 896 = 1200 dates. The world
// has to exist before the competition, whose constructor takes its record from it.
class DATED_COMP : public COMP {
public:
    DATED_COMP()
    {
        record = database_tables().comps.get(0);
        season_year = 2001;
        stage_count = 9;
    }
    int has_team(const CLUB*) override { return 0; }
    int predict_team_outcome(const CLUB*) override { return 0; }
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override
    {
        if (stage < 0) return false;
        if (stage < 8) {
            schedule.match_days_kind = true;
            schedule.round_code = static_cast<std::int16_t>(1055 + stage);
            for (int d = 0; d < 38; ++d) {
                LEAGUE_MATCH_DAY day{};
                // Stages share days in pairs, a week apart: stages 4 and 5 both put d = 3 on day
                // 21 + 2 = 23.
                day.day = static_cast<std::int16_t>(7 * d + stage / 2);
                day.part_of_day = 1;
                for (MATCH_DAY_SLOT& slot : day.slots) slot = MATCH_DAY_SLOT{0, -1, -1, -1};
                schedule.match_days.push_back(day);
            }
            return true;
        }
        for (int r = 0; r < 448; ++r) {
            CUP_ROUND round{};
            // Rounds 300 to 447 fall again on days 0 to 147. Their codes still differ: round 0 has
            // code 10, round 300 has 20.
            round.match_day = static_cast<std::int16_t>(r % 300);
            round.round_code = static_cast<std::int16_t>(10 * (1 + r % 13));
            round.legs = 2;
            round.days_to_replay = 14;
            schedule.rounds.push_back(round);
        }
        return true;
    }
};

void make_world()
{
    // Both benchmarks call this, so the world is made only for the first.
    static bool made = false;
    if (made) return;
    made = true;
    test_support::make_test_world();
    test_support::allocate_with_ids(database_tables().clubs, 98);
    database_tables().nation_club_count = 6;
    for (CLUB& club : database_tables().clubs.counted()) {
        for (RECORD_LINK& member : club.squad) member = no_link;
        // Scatters the reputations so that the list does not start in order: id 27 gets 999, id 28
        // gets 36. No two of the 98 clubs share one.
        club.reputation = static_cast<std::int16_t>(club.id * 37 % 1000);
        club.cash = club.id * 100000;
    }
}

void fixture_dates_of_1200(benchmark::State& state)
{
    make_world();
    DATED_COMP comp;
    for (auto _ : state) {
        std::vector<COMP_DATE_ENTRY> dates = comp.get_fixture_dates();
        if (dates.size() != 8 * 38 + 2 * 448) state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(dates.data());
    }
}
BENCHMARK(fixture_dates_of_1200)->Unit(benchmark::kMillisecond);

void strength_sort_of_92(benchmark::State& state)
{
    make_world();
    std::vector<CLUB*> clubs;
    for (std::int32_t id = 0; id < 92; ++id) clubs.push_back(database_tables().clubs.get(id));
    for (auto _ : state) {
        // Sorting happens in place, so each pass takes a fresh copy; otherwise later passes would
        // sort a sorted list.
        std::vector<CLUB*> sorted = clubs;
        sort_clubs_by_strength(sorted);
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(strength_sort_of_92)->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines the program's main, so only one linked file may contain it.
BENCHMARK_MAIN();
