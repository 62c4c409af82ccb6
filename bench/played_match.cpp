// Recording one played match between two clubs of the default world into the players' statistics, their
// injuries and condition, and the bans (through the game's ruling bodies); and making the played-match
// record from a statistics block.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/ruling_body/ruling_body_table.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/records.h"
#include "code/finance/discipline.h"
#include "code/finance/discipline_link.h"
#include "code/matchday/match_stats_block.h"
#include "code/matchday/played_match_block.h"
#include "code/people/injury.h"
#include "code/people/player_stats.h"
#include "code/services/competitions.h"
#include "code/services/match_stats_block.h"
#include "code/services/played_match.h"
#include "code/services/service_slot.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_sources.h"

namespace {

// Every competition is a domestic league.
class LEAGUE_REGION : public STATS_SEASON_CALLS {
public:
    int get_comp_region(std::int32_t) const override { return 1; }
};
LEAGUE_REGION league_region;

// Competition 0 goes before the European body.
class EUROPEAN_COMP : public COMP {
public:
    // set_up_world puts this object in competition slot 0, and make_match names competition 0 in
    // both the match and the fixture, so this ruling_body value is the one a lookup by that number
    // finds.
    EUROPEAN_COMP() { ruling_body = 1; }
    int has_team(const CLUB*) override { return 0; }
    int predict_team_outcome(const CLUB*) override { return 0; }
};
// These objects live at file scope because set_up_world hands out their addresses, which must stay
// valid through every benchmark that runs later.
EUROPEAN_COMP european_comp;
DISCIPLINE_LINK discipline_link;

// Both benchmarks call this first. The guard lets the world be built once per process, so the
// second benchmark finds the tables and services as the first left them.
void set_up_world()
{
    static bool done = false;
    if (done) return;
    done = true;
    ERROR_REPORT_HOOKS hooks;
    // An empty handler stands in for the message box, so a report sent through this hook shows
    // nothing and does not hold up the run.
    hooks.message_box = [](const char*, const char*) {};
    set_error_report_hooks(hooks);
    const std::filesystem::path temp = std::filesystem::temp_directory_path() / "tactivo_bench_played_match";
    std::filesystem::create_directories(temp);
    ::setenv("ZEV_TEMP", temp.string().c_str(), 1);
    world::WORLD_SOURCES sources;
    std::vector<std::string> errors;
    world::load_world_sources(TACTIVO_DATA_DIR, sources, errors);
    world::build_world_tables(sources, 2001, database_tables(), errors);
    build_index_globals();
    // A fixed seed starts the random draws from the same point on every run, which keeps timings
    // comparable.
    seed_random_numbers(11);
    game_state().today = DATE::DATE_from_dmy(1, 9, 2001);
    game_state().game_start_date = DATE::DATE_from_dmy(1, 7, 2001);
    reset_comp_objects(1);
    set_comp_object(0, &european_comp);
    // One table answers for both interfaces, so it is installed once under each type.
    install_service<RULING_BODY_CALLS>(&get_ruling_body_table());
    install_service<RULING_BODY_SERVICES>(&get_ruling_body_table());
    install_service<DISCIPLINE_CALLS>(&discipline_link);
    get_injury().new_game();
    get_player_stats().new_game();
    get_discipline().new_game();
    install_service<STATS_SEASON_CALLS>(&league_region);
}

// A 2-1 between the first two clubs with full squads: eleven starters and three substitutes a side.
PLAYED_MATCH make_match(FIXTURE& fixture)
{
    const DATABASE_TABLES& tables = database_tables();
    PLAYED_MATCH match;
    // side moves on only when a club has filled 14 lines. A club that falls short leaves side as
    // it is, and the next club writes over its lines from 0.
    int side = 0;
    for (const CLUB& club : tables.clubs.counted()) {
        int filled = 0;
        for (int i = 0; i < 50; ++i) {
            const STAFF* person = tables.staff.get(club.squad[i]);
            if (!person || !tables.players.get(person->player)) continue;
            const int line = filled < 11 ? filled : 11 + (filled - 11);
            PLAYED_MATCH_LINE& l = match.lines[side][line];
            l.person = person->id;
            // Ratings cycle through 5, 6, 7 and 8: the first player gets 5, the fourth 8, the
            // fifth 5 again and the fourteenth 6.
            l.rating = static_cast<std::uint8_t>(5 + filled % 4);
            l.passes = 30;
            l.passes_completed = 24;
            l.tackles = 3;
            l.end_condition = 7200;
            if (line >= 11) l.minute_on = 60;
            if (++filled == 14) break;
        }
        if (filled < 14) continue;
        (side == 0 ? match.home : match.away) = club.id;
        if (++side == 2) break;
    }
    match.fixture_comp = 0;
    match.goals[0] = 2;
    match.goals[1] = 1;
    match.lines[0][9].goals = 2;
    match.lines[1][10].goals = 1;
    match.lines[0][3].yellow_cards = 1;
    match.man_of_the_match = 9;
    // The fixture is cleared first, then given the same competition and clubs as the match, since
    // process_match of the discipline takes both together.
    fixture = FIXTURE{};
    fixture.comp_id = match.fixture_comp;
    fixture.home_id = match.home;
    fixture.away_id = match.away;
    fixture.referee = -1;
    return match;
}

void record_played_match(benchmark::State& state)
{
    set_up_world();
    FIXTURE fixture{};
    const PLAYED_MATCH match = make_match(fixture);
    for (auto _ : state) {
        // Nothing is reset between iterations: the same match is recorded again each time on top
        // of what earlier iterations left.
        get_player_stats().add_match_stats(match);
        get_injury().process_match(match);
        get_discipline().process_match(fixture, match);
    }
}
BENCHMARK(record_played_match)->Unit(benchmark::kMicrosecond);

// The same match as the match day hands it on: a statistics block with 14 lines a side.
void played_match_from_a_block(benchmark::State& state)
{
    set_up_world();
    FIXTURE fixture{};
    const PLAYED_MATCH match = make_match(fixture);
    MATCH_STATS_BLOCK block = make_stats_block();
    MATCH_STATS_EDITOR edit(block);
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < played_match_lines; ++row) {
            const PLAYED_MATCH_LINE line = match.lines[side][row];
            // make_match fills 14 lines a side, and a line without a person is left as
            // make_stats_block made it.
            if (line.person < 0) continue;
            edit.set_line(side, row, line.person, line.person);
            edit.set_line_byte(side, row, 53, line.rating);
            // The block keeps the minute in one byte, with 255 for a player who has none. A
            // substitute's 60 is written unchanged, while played_minute_none becomes 255.
            edit.set_line_byte(side, row, 50, line.minute_on == played_minute_none ? 255 : line.minute_on);
        }
    // The block is filled before the loop, so only the conversion is timed. DoNotOptimize keeps
    // the unused result from being optimised away.
    for (auto _ : state) benchmark::DoNotOptimize(played_match_from_block(fixture, block));
}
BENCHMARK(played_match_from_a_block)->Unit(benchmark::kMicrosecond);

}  // namespace
