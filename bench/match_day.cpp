// A part of a day with 100 quick matches: gathering, playing and result processing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "base/random.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/matchday/match_day.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/matchday_common.h"
#include "code/services/service_slot.h"
#include "tests/support/test_world.h"

namespace {

// Two clubs meet in each fixture, so 200 give the 100 matches the benchmark checks for. The
// pairing takes c and c + 1, so the number must stay even.
constexpr std::int32_t clubs = 200;
constexpr std::int32_t per_club = 16;

// Allocates the tables, clears the links of every club and staff record to -1, then ties managers
// and players to their clubs by computed ids. The clearing loops must run first, as they would
// wipe those ties.
void make_world()
{
    test_support::make_test_world();
    DATABASE_TABLES& db = database_tables();
    // 200 English clubs of one division, 16 players each, then the national sides.
    const std::int32_t staff = clubs + clubs * per_club + 16;
    test_support::allocate_with_ids(db.clubs, clubs + 6);
    db.nation_club_count = 6;
    test_support::allocate_with_ids(db.stadiums, clubs);
    // Ids 0 to 199 are the managers, one for the club of the same id; 200 to 3399 are the players;
    // the last 16 records stay without a club.
    test_support::allocate_with_ids(db.staff, staff);
    test_support::allocate_with_ids(db.players, staff);
    test_support::allocate_with_ids(db.non_players, staff);
    for (std::int32_t c = 0; c < clubs + 6; ++c) {
        CLUB& club = db.clubs[c];
        std::snprintf(club.short_name, sizeof club.short_name, "Club %d", c);
        club.nation = 0;
        club.division = c < clubs ? 0 : -1;
        club.other_division = -1;
        club.stadium = c < clubs ? c : -1;
        club.manager = c < clubs ? c : -1;
        club.assistant_manager = -1;
        club.reputation = 5000;
        for (int k = 0; k < 50; ++k) club.squad[k] = -1;
        for (int k = 0; k < 5; ++k) club.coaches[k] = -1;
    }
    for (std::int32_t s = 0; s < staff; ++s) {
        STAFF& person = db.staff[s];
        person.club = person.national_side = person.player = person.non_player = person.preferences = -1;
        person.nation = 0;
        person.second_nation = -1;
    }
    for (std::int32_t c = 0; c < clubs; ++c) {
        db.staff[c].kind = 1;
        db.staff[c].club = c;
        for (int n = 0; n < per_club; ++n) {
            // Player n of club c: club 3's player 5 is 200 + 3 * 16 + 5 = 253. The same id serves
            // the staff record, the player record and the squad slot.
            const std::int32_t id = clubs + c * per_club + n;
            STAFF& person = db.staff[id];
            person.age = 25;
            person.club = c;
            person.kind = 2;
            person.player = id;
            for (int k = 0; k < 5; ++k) person.personal_89[k] = 10;
            PLAYER& p = db.players[id];
            std::memset(&p, 0, sizeof p);
            auto* bytes = reinterpret_cast<std::int8_t*>(&p);
            // A flat 10 for everything from byte 15 on. The named fields below lie under this fill
            // or the zeroing, so they must be set after it.
            for (std::size_t k = 15; k < sizeof p; ++k) bytes[k] = 10;
            p.id = id;
            p.current_ability = 100;
            p.potential_ability = 120;
            p.current_reputation = p.home_reputation = p.world_reputation = 5000;
            // By place in the squad: 0 and 1 keep goal, 2 to 6 defend, 7 to 11 play in midfield
            // and 12 to 15 up front.
            p.goalkeeper_rating = n < 2 ? 20 : 1;
            p.defender_rating = n >= 2 && n < 7 ? 20 : 1;
            p.midfielder_rating = n >= 7 && n < 12 ? 20 : 1;
            p.striker_rating = n >= 12 ? 20 : 1;
            p.centre_rating = 20;
            db.clubs[c].squad[n] = id;
        }
    }
}

// The library may call this several times while it settles the iteration count, so each call
// builds the world and takes it down again, outside the timed loop.
void BM_part_of_a_day_with_100_quick_matches(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tactivo_bench_match_day";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("ZEV_TEMP", folder.c_str(), 1);
    make_world();
    setup_key_nations();
    assign_key_nation_slots();
    reset_comp_objects(database_tables().comps.count);
    reset_match_day_settings();
    match_day_settings().game_under_way = false;  // every match quick
    create_match_stats(nullptr, 4000);
    // Seeded once per call, not per iteration: each call starts from the same sequence, while
    // successive days draw different numbers.
    seed_random_numbers(1);
    int day = 10;
    for (auto _ : state) {
        // Only building the match day, playing it and reading its count are timed; the fixtures
        // are made and cleared with the clock stopped.
        state.PauseTiming();
        create_fixture_manager(2001);
        // Pairs 0 with 1, 2 with 3, up to 198 with 199, so no club plays twice in a day.
        for (std::int32_t c = 0; c < clubs; c += 2) {
            FIXTURE f = make_fixture(0, c, c + 1, static_cast<std::uint16_t>(day), 2001, 2);
            f.stadium_id = c;
            // Must agree with the part passed to MATCH_DAY below, as the date must with the
            // fixtures' day.
            f.part_of_day = 1;
            fixture_manager->insert_fixture(f);
        }
        game_state().today = DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), 2001);
        state.ResumeTiming();
        MATCH_DAY match_day(game_state().today, 1);
        match_day.play();
        benchmark::DoNotOptimize(match_day.finished_count());
        state.PauseTiming();
        // A day that left matches out would look faster than it is, so a wrong count is reported
        // as an error.
        if (match_day.finished_count() != 100) state.SkipWithError("not every match was played");
        reset_fixture_calendar();
        // Runs through 1 to 300 and back to 1 (10 gives 11, 300 gives 1), so the day stays within
        // the year 2001.
        day = day % 300 + 1;
        state.ResumeTiming();
    }
    destroy_match_stats();
    reset_comp_objects();
    reset_key_nations();
    database_tables().reset();
    reset_game_state();
    reset_index_globals();
    reset_match_day_settings();
    reset_services();
    std::filesystem::remove_all(folder);
}
// The time shown is for the whole set of matches: 50 ms would mean 0.5 ms a match.
BENCHMARK(BM_part_of_a_day_with_100_quick_matches)->Unit(benchmark::kMillisecond);

}  // namespace
