// The training screen and the tactics screen's instruction panels on the default world (England, a new
// game): the training screen's attributes view of 50 players built and drawn, and each instruction panel
// built and drawn over the first English club's current tactics.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/bench_game.h"
#include "bench/bench_page.h"
#include "code/database/records/database_tables.h"
#include "code/tactics/screens/tactics_screen.h"
#include "code/tactics/screens/training_screens.h"
#include "code/tactics/training_edit_session.h"
#include "code/tactics/training_manager.h"

namespace {

// The first English club with a squad, run by the human manager of the first slot; null without a game.
CLUB* english_club()
{
    static CLUB* chosen = [] {
        if (!bench::new_game("tactivo_bench_training_screen", 4321, [](const NATION& nation) {
                return std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
            }))
            return static_cast<CLUB*>(nullptr);
        for (CLUB& club : database_tables().clubs.counted())
            if (club.nation == ENGLAND && club.squad[0] >= 0) {
                club.manager = database_tables().staff.count - 1;  // the first human slot's person
                return &club;
            }
        return static_cast<CLUB*>(nullptr);
    }();
    return chosen;
}

void training_screen_built_and_drawn(benchmark::State& state)
{
    CLUB* club = english_club();
    if (!club || !get_training_manager()) {
        state.SkipWithError("no default world");
        return;
    }
    bench::page_built_and_drawn(state, [club] {
        open_training_screen(club);
        auto* session = static_cast<TRAINING_EDIT_SESSION*>(screen_manager().get_var_pointer(0));
        if (!session) return;
        // Fifty players on the overview, shown in the attributes view (physical group, by name).
        int listed = 0;
        for (STAFF& person : database_tables().staff.counted()) {
            if (listed == 50) break;
            if (person.player < 0) continue;
            session->players[listed++] = PLAYER_LIST_ENTRY{&person, 0};
        }
        session->schedules[0].view.view_flags = 0x1000 | 0x10 | 4;
    });
}
BENCHMARK(training_screen_built_and_drawn)->Unit(benchmark::kMicrosecond);

void team_instructions_built_and_drawn(benchmark::State& state)
{
    CLUB* club = english_club();
    if (!club) {
        state.SkipWithError("no default world");
        return;
    }
    TACTICS_SCREEN record(club, nullptr, 0, 0, -1, 0);
    record.view_only = 0;
    bench::page_built_and_drawn(state, [&record] { open_team_instructions_panel(record); });
}
BENCHMARK(team_instructions_built_and_drawn)->Unit(benchmark::kMicrosecond);

void player_instructions_built_and_drawn(benchmark::State& state)
{
    CLUB* club = english_club();
    if (!club) {
        state.SkipWithError("no default world");
        return;
    }
    TACTICS_SCREEN record(club, nullptr, 0, 0, -1, 0);
    record.view_only = 0;
    record.working.formation.set_marking_type(3, 4);  // a man marker, with his list of targets
    bench::page_built_and_drawn(state, [&record] { open_player_instructions_panel(record, 3); });
}
BENCHMARK(player_instructions_built_and_drawn)->Unit(benchmark::kMicrosecond);

}  // namespace
