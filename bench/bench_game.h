// A new game of the default world for the benchmarks: the nations that `plays` picks in the foreground, a
// scratch folder of the run's own for the game's temporary files, and a fixed seed.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/random.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_load.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/services/fixtures.h"
#include "code/shell/comp_creators.h"
#include "code/shell/day_road.h"
#include "code/shell/game_config.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/human_turn.h"
#include "code/shell/main_loop.h"
#include "code/shell/new_game.h"
#include "code/shell/service_wiring.h"
#include "platform/process.h"

namespace bench {

// The run's scratch folder for `scratch_name`: the process id in its name, so that two runs of one bench at once
// never share (and clear) one; removed when the run ends. What a bench writes for reading afterwards goes in the
// folder of the name alone (`results_folder`), which new_game makes and never clears.
inline std::filesystem::path scratch_folder(const std::string& scratch_name)
{
    return std::filesystem::temp_directory_path() / (scratch_name + "_" + std::to_string(platform::process_id()));
}

inline std::filesystem::path results_folder(const std::string& scratch_name)
{
    return std::filesystem::temp_directory_path() / scratch_name;
}

namespace detail {
inline std::vector<std::filesystem::path>& scratch_folders_made()
{
    static std::vector<std::filesystem::path> made;
    return made;
}

inline void remove_scratch_folders()
{
    std::error_code ignored;
    for (const std::filesystem::path& folder : scratch_folders_made()) std::filesystem::remove_all(folder, ignored);
}
} // namespace detail

// Every nation with a league of its own (a playable-nation entry) for which `plays` answers true.
template <typename PLAYS>
bool new_game(const std::string& scratch_name, std::int32_t seed, PLAYS plays)
{
    const std::filesystem::path scratch = scratch_folder(scratch_name);
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch);
    std::filesystem::create_directories(results_folder(scratch_name));
    std::vector<std::filesystem::path>& made = detail::scratch_folders_made();
    if (made.empty()) std::atexit(detail::remove_scratch_folders);
    if (std::find(made.begin(), made.end(), scratch) == made.end()) made.push_back(scratch);
    ::setenv("ZEV_TEMP", scratch.string().c_str(), 1);
    for (const char* key : {"KQ_DATA", "ZEV_DATA", "ZEV_TACTICS"}) ::setenv(key, TACTIVO_GAME_DATA, 1);
    clean_up_game(0);
    reset_day_road_state();
    install_game_services();
    set_turn_probes({nullptr, nullptr, [] { return 0; }});
    if (!load_database_from_folder(TACTIVO_GAME_DATA)) return false;
    GAME_SESSION& session = game_session();
    session.leagues_selected = session.foreground_leagues_selected = 0;
    if (!setup_key_nations(&key_nation_creators())) return false;
    for (NATION& nation : database_tables().nations.counted()) {
        const bool chosen = find_key_nation(&nation) >= first_nation_entry && plays(nation);
        nation.selection_flags = chosen ? 2 + 4 : 0;
        if (chosen) ++session.leagues_selected, ++session.foreground_leagues_selected;
    }
    session.default_nation = ENGLAND;
    game_state().today = database_start_date();
    seed_random_numbers(seed);
    return initialise_game_data() == 1;
}

// Plays run.range(0) days of the game made under the invariant checker, each broken rule named in `breaks`,
// timing only the day road: `after_day` runs untimed after each day. Called and returns with the timing paused;
// answers the number of broken rules.
template <typename AFTER_DAY>
int checked_days(benchmark::State& run, std::FILE* breaks, AFTER_DAY after_day)
{
    run.ResumeTiming();
    UNATTENDED_RUN days;
    days.days = static_cast<std::int32_t>(run.range(0));
    days.check = true;
    days.breaks = breaks;
    days.after_day = [&run, &after_day] {
        run.PauseTiming();
        after_day();
        run.ResumeTiming();
    };
    const int broken = run_unattended(days);
    run.PauseTiming();
    return broken;
}


// A new game of the default world at its largest size with every nation played, seed 1234; false when it
// could not be made. Call it once (the configuration it sets stays the game's).
inline bool new_game_of_largest_world(const std::string& scratch_name)
{
    static GAME_CONFIG config(GAME_CONFIG::DEFAULTS_ONLY{});
    config.option_flags = (config.option_flags & ~0x7u) | option::database_maximum;
    set_game_config(&config);
    return new_game(scratch_name, 1234, [](const NATION&) { return true; });
}

// Two clubs of one division, home and away, and a referee of the home club's nation (-1 none).
struct PAIRING {
    CLUB* home;
    CLUB* away;
    std::int16_t referee = -1;
};

// Every ordered pair of clubs of one division with 16 players or more, in the game made now, each with a
// referee of the home club's nation taken in turn.
inline std::vector<PAIRING> division_pairings()
{
    std::vector<PAIRING> result;
    DATABASE_TABLES& db = database_tables();
    std::vector<std::vector<std::int16_t>> referees(static_cast<std::size_t>(std::max(db.nations.count, 1)));
    for (std::int32_t n = 0; n < db.officials.count && n < 32768; ++n)
        if (const std::int32_t nation = db.officials[n].nation; nation >= 0 && nation < db.nations.count)
            referees[static_cast<std::size_t>(nation)].push_back(static_cast<std::int16_t>(n));
    std::vector<std::vector<CLUB*>> divisions(static_cast<std::size_t>(std::max(db.comps.allocated(), 1)));
    for (CLUB& club : db.clubs.counted()) {
        int players = 0;
        for (int k = 0; k < 50; ++k)
            if (const STAFF* person = db.staff.get(club.squad[k]); person && db.players.get(person->player)) ++players;
        if (players >= 16 && club.division >= 0 && club.division < db.comps.allocated())
            divisions[static_cast<std::size_t>(club.division)].push_back(&club);
    }
    for (const auto& division : divisions)
        for (std::size_t i = 0; i < division.size(); ++i)
            for (std::size_t j = 0; j < division.size(); ++j)
                if (i != j) {
                    const std::int32_t nation = division[i]->nation;
                    const auto* pool = nation >= 0 && nation < db.nations.count ? &referees[static_cast<std::size_t>(nation)] : nullptr;
                    const std::int16_t referee = pool && !pool->empty() ? (*pool)[result.size() % pool->size()] : std::int16_t{-1};
                    result.push_back({division[i], division[j], referee});
                }
    return result;
}

// The league match of the pair, at the home club's ground, with the pair's referee.
inline MATCH_FIXTURE pairing_fixture(const PAIRING& pair)
{
    DATABASE_TABLES& db = database_tables();
    MATCH_FIXTURE fixture;
    fixture.home = pair.home;
    fixture.away = pair.away;
    fixture.comp_id = pair.home->division;
    fixture.comp = db.comps.get(fixture.comp_id);
    fixture.stadium = db.stadiums.get(pair.home->stadium);
    fixture.referee = pair.referee;
    fixture.squad = 0x35;
    return fixture;
}

// The calendar entry of the pair's league match today, unplayed, not broadcast: the crowd is drawn from it.
inline FIXTURE calendar_fixture(const PAIRING& pair)
{
    FIXTURE f{};
    f.comp_id = pair.home->division;
    f.stadium_id = pair.home->stadium;
    f.spare_id = -1;
    f.home_id = pair.home->id;
    f.away_id = pair.away->id;
    f.year = game_state().today.year;
    f.day = static_cast<std::uint16_t>(game_state().today.day);
    f.season_year = static_cast<std::int16_t>(f.year);
    f.referee = pair.referee;
    f.coverage_code = 255;
    f.stage_index = -1;
    f.home_level = f.away_level = 1;
    f.home_goals = f.away_goals = 255;
    f.match_rules = 0x35;
    return f;
}

// A new game of every playable nation made with the game seed (cleaned up at exit, before the program's own
// statics go), the seed for the play set, and every pair of its divisions; none when the game could not be
// made.
inline std::vector<PAIRING> new_game_pairings(const std::string& scratch_name, std::int32_t game_seed,
                                              std::int32_t seed)
{
    if (!new_game(scratch_name, game_seed, [](const NATION&) { return true; })) return {};
    std::atexit([] { clean_up_game(0); });
    seed_random_numbers(seed);
    return division_pairings();
}

// Skips the benchmark when there are no pairs.
inline bool have_pairs(benchmark::State& state, const std::vector<PAIRING>& pairs)
{
    if (pairs.empty()) state.SkipWithError("the game could not be made");
    return !pairs.empty();
}

// Times `play` (engine) on matches of the pairs in turn, each set up untimed in the engine mode (1 quick, 0
// tick by tick).
template <typename PLAY>
void time_matches(benchmark::State& state, const std::vector<PAIRING>& pairs, int mode, PLAY play)
{
    if (!have_pairs(state, pairs)) return;
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MATCH_FIXTURE fixture = pairing_fixture(pairs[next++ % pairs.size()]);
        auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
        engine->setup(&fixture, mode, nullptr, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(play(*engine));
    }
}

// Sets up `count` matches of pairs drawn at random, in the engine mode, and hands each engine with its fixture
// to `visit` (engine, fixture), which plays it and takes its figures.
template <typename VISIT>
void play_random_matches(const std::vector<PAIRING>& pairs, int mode, int count, VISIT visit)
{
    for (int n = 0; n < count; ++n) {
        const PAIRING& pair = pairs[static_cast<std::size_t>(random_number(static_cast<std::int32_t>(pairs.size())))];
        MATCH_FIXTURE fixture = pairing_fixture(pair);
        auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
        engine->setup(&fixture, mode, nullptr, 0);
        visit(*engine, fixture);
    }
}

}  // namespace bench
