// The team picker family on clubs of the default world: one selection score, and the computer's pick of an
// eleven and a bench from a squad.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "code/database/records/database_tables.h"
#include "code/match/match_engine.h"
#include "code/match/pick_options.h"
#include "code/match/selection_score.h"
#include "code/match/team_picker.h"
#include "code/services/fixtures.h"
#include "code/tactics/formation.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_sources.h"

namespace {

// Clubs of the default world with at least 30 players, cut to squads of 30.
const std::vector<std::vector<STAFF*>>& squads()
{
    static const std::vector<std::vector<STAFF*>> all = [] {
        world::WORLD_SOURCES sources;
        std::vector<std::string> errors;
        world::load_world_sources(TACTIVO_DATA_DIR, sources, errors);
        world::build_world_tables(sources, 2001, database_tables(), errors);
        seed_random_numbers(4321);
        DATABASE_TABLES& db = database_tables();
        std::vector<std::vector<STAFF*>> result;
        for (CLUB& club : db.clubs.counted()) {
            std::vector<STAFF*> squad;
            for (int k = 0; k < 50; ++k)
                if (STAFF* person = db.staff.get(club.squad[k]); person && db.players.get(person->player)) squad.push_back(person);
            if (squad.size() >= 30) {
                squad.resize(30);
                result.push_back(squad);
                // The club keeps just those 30, so that its whole pick works on a squad of 30.
                for (int k = 0; k < 50; ++k) club.squad[k] = k < 30 ? squad[static_cast<std::size_t>(k)]->id : -1;
            }
        }
        return result;
    }();
    return all;
}

constexpr std::int32_t pick_options = PICK_JUDGED_ABILITY | PICK_MORALE | PICK_PROFILE | PICK_INSTRUCTIONS |
                                      PICK_SQUAD_STATUS | PICK_FORM;

void selection_score(benchmark::State& state)
{
    const auto& all = squads();
    const FORMATION formation;
    DATABASE_TABLES& db = database_tables();
    std::size_t n = 0;
    for (auto _ : state) {
        const std::vector<STAFF*>& squad = all[n % all.size()];
        STAFF* person = squad[n % squad.size()];
        const int slot = static_cast<int>(n % 11);
        ++n;
        const std::uint64_t instructions = formation.get_player_instructions(slot);
        benchmark::DoNotOptimize(get_player_selection_score(
            person, db.players.get(person->player), nullptr, formation.get_position(slot, 0), pick_options,
            db.clubs.get(person->club), nullptr, nullptr, -1, static_cast<std::uint32_t>(instructions),
            static_cast<std::uint32_t>(instructions >> 32), 2, static_cast<std::int32_t>(formation.get_team_instructions()),
            formation.get_position(slot, 1), nullptr));
    }
}
BENCHMARK(selection_score)->Unit(benchmark::kNanosecond);

// An eleven and a bench of five from a squad of 30.
void pick_eleven_and_bench(benchmark::State& state)
{
    const auto& all = squads();
    const FORMATION formation;
    std::uint16_t codes[16];
    std::uint16_t seconds[16] = {};
    std::uint64_t instructions[16] = {};
    std::uint8_t roles[16] = {};
    for (int slot = 0; slot < 11; ++slot) {
        codes[slot] = formation.get_position(slot, 0);
        seconds[slot] = formation.get_position(slot, 1);
        instructions[slot] = formation.get_player_instructions(slot);
    }
    const std::uint16_t bench[5] = {0x201, 0x204, 0x210, 0x240, 0x220};
    for (int b = 0; b < 5; ++b) codes[11 + b] = bench[b];
    std::size_t n = 0;
    for (auto _ : state) {
        const std::vector<STAFF*>& squad = all[n++ % all.size()];
        STAFF* chosen[16];
        benchmark::DoNotOptimize(pick_players_for_positions(squad.data(), static_cast<int>(squad.size()), codes, 11, 5, chosen,
                                                            pick_options, database_tables().clubs.get(squad[0]->club), nullptr,
                                                            nullptr, 0, instructions, roles, 0, seconds));
    }
}
BENCHMARK(pick_eleven_and_bench)->Unit(benchmark::kMicrosecond);

}  // namespace

// The computer manager's whole pick of a side before kick-off (rest, eligibility, formation, eleven and
// bench, captain, instructions) for squads of 30, in a quick match.
void pick_side(benchmark::State& state)
{
    const auto& all = squads();
    DATABASE_TABLES& db = database_tables();
    auto engine = std::make_unique<ZEV_MATCH_ENGINE>();
    engine->quick_mode = 1;
    std::vector<MATCH_FIXTURE> fixtures;
    for (std::size_t k = 0; k < all.size(); ++k) {
        MATCH_FIXTURE fixture;
        fixture.home = db.clubs.get(all[k][0]->club);
        fixture.away = db.clubs.get(all[(k + 1) % all.size()][0]->club);
        fixture.comp_id = 0;
        fixtures.push_back(fixture);
    }
    std::size_t n = 0;
    for (auto _ : state) {
        MATCH_FIXTURE& fixture = fixtures[n++ % fixtures.size()];
        int real = 0;
        benchmark::DoNotOptimize(engine->managers[0].setup(*engine, db.staff.get(fixture.home->manager), 0, fixture.home,
                                                           fixture.away, &fixture, real));
    }
}
BENCHMARK(pick_side)->Unit(benchmark::kMicrosecond);
// The same picks a fixed number of times, for instruction counts under callgrind that compare across builds (the
// picks' cost moves as the squads' state does from pick to pick, so a count of another number of picks differs).
BENCHMARK(pick_side)->Name("pick_side/fixed")->Iterations(500)->Unit(benchmark::kMicrosecond);
