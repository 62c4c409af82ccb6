// The accounts of one played league match, and the evening passes of the absences, disputes and fines over
// the default world with every nation in play (a few hundred records of each kind, none yet due).
#include <benchmark/benchmark.h>

#include "bench/bench_world.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/records.h"
#include "code/finance/awol.h"
#include "code/finance/dispute.h"
#include "code/finance/finance.h"
#include "code/finance/fine.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_sources.h"

namespace {

// Both benchmarks call this, and the library may run each of them several times, so the static
// flag keeps the costly world build to once per process. Later calls reuse the same world with
// whatever earlier runs left in it.
void set_up_world()
{
    static bool done = false;
    if (done) return;
    done = true;
    bench::build_default_world(true);
    game_state().today = DATE::DATE_from_dmy(1, 9, 2001);
    game_state().game_start_date = game_state().today;
    create_finance();
}

// The first two professional clubs of one division.
FINANCE_MATCH league_match()
{
    FINANCE_MATCH match;
    // The first club with professional status 1 and a division fixes the home side, the
    // competition and the stadium; the next such club in that division becomes the away side and
    // ends the search.
    for (const CLUB& club : database_tables().clubs.counted()) {
        if (club.professional_status != 1 || club.division < 0) continue;
        if (match.home < 0) {
            match.home = club.id;
            match.competition = club.division;
            match.stadium = club.stadium;
        } else if (club.division == match.competition) {
            match.away = club.id;
            break;
        }
    }
    match.kind = 0;
    match.home_side_code = 1;
    match.attendance = 31000;
    // The receipts call reads the match itself, so it comes after the clubs, competition, stadium
    // and attendance are filled in.
    match.gate_receipts = get_finance()->get_gate_receipts(&match, match.attendance);
    return match;
}

void match_accounts(benchmark::State& state)
{
    set_up_world();
    const FINANCE_MATCH match = league_match();
    for (auto _ : state) get_finance()->process_match(&match);
}
BENCHMARK(match_accounts)->Unit(benchmark::kNanosecond);

void discipline_evening(benchmark::State& state)
{
    set_up_world();
    AWOL& awol = get_awol();
    DISPUTE& disputes = get_dispute();
    FINE& fines = get_fine();
    // These three objects outlive the call, so each run begins them again with new_game before
    // adding absences.
    awol.new_game();
    disputes.new_game();
    fines.new_game();
    const DATABASE_TABLES& t = database_tables();
    int absent = 0;
    for (const STAFF& s : t.staff.counted()) {
        if (absent >= 300) break;
        // Staff without a player record or a club are passed over and don't count towards the 300.
        if (!t.players.get(s.player) || !t.clubs.get(s.club)) continue;
        awol.go_awol(&s, nullptr, 0);
        awol.report_lack_of_fitness(&s, t.clubs.get(s.club));
        ++absent;
    }
    for (auto _ : state) {
        awol.daily_update();
        disputes.daily_update();
        fines.daily_update();
    }
    // Read after the timed loop, so the counters show what the daily updates left.
    state.counters["absences"] = static_cast<double>(awol.returns().size());
    state.counters["concerns"] = static_cast<double>(awol.concerns().size());
}
BENCHMARK(discipline_evening)->Unit(benchmark::kMicrosecond);

}  // namespace
