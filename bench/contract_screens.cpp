// The contract offer screens on the default world (England, a new game): a human manager put in charge of the
// first English league club offers one of his players a new contract. Each page is built and drawn again and
// again: the role screen, the offer screen's Basic, Bonuses and Clauses pages (range 1..3) and the confirmation.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/bench_game.h"
#include "bench/bench_page.h"
#include "code/contract/screens/contract_offer_screens.h"
#include "code/database/jobs.h"
#include "code/services/contracts.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"

namespace {

// The human manager at the screen and his proposal.
struct AT_SCREEN : HUMAN_MANAGER_SERVICES {
    STAFF* manager = nullptr;
    mutable STAFF_CONTRACT proposal;
    const STAFF* current_human_manager() const override { return manager; }
    STAFF_CONTRACT* get_contract_offer(const STAFF& who) const override { return &who == manager ? &proposal : nullptr; }
};
AT_SCREEN at_screen;
std::int32_t offered = -1;

bool ready()
{
    static const bool made = [] {
        const auto is_england = [](const NATION& nation) {
            return std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
        };
        if (!bench::new_game("tactivo_bench_contract_screens", 4321, is_england)) return false;
        DATABASE_TABLES& tables = database_tables();
        STAFF& human = tables.staff[tables.staff.size() - 16];
        for (const CLUB& club : tables.clubs)
            if (club.nation == ENGLAND && club.division >= 0) {
                human.club = club.id;
                for (const std::int32_t id : club.squad)
                    if (const STAFF* s = tables.staff.get(id); s && s->player >= 0) {
                        offered = id;
                        break;
                    }
                break;
            }
        human.nation = ENGLAND;
        human.club_job = job_manager;
        at_screen.manager = &human;
        at_screen.proposal.person = -1;
        install_service<HUMAN_MANAGER_SERVICES>(&at_screen);
        return offered >= 0;
    }();
    return made;
}

void seat()
{
    screen_manager().player().manager = at_screen.manager;
    at_screen.proposal.person = -1;
}

void role_screen_built_and_drawn(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    bench::page_built_and_drawn(state, [] {
        seat();
        open_set_role_at_club_screen(offered, -1, 0, 1);
    });
}
BENCHMARK(role_screen_built_and_drawn)->Unit(benchmark::kMicrosecond);

void offer_screen_built_and_drawn(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    const int page = static_cast<int>(state.range(0));
    bench::page_built_and_drawn(state, [page] {
        seat();
        open_contract_offer_screen(offered, 2, job_player, page);
    });
}
BENCHMARK(offer_screen_built_and_drawn)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

void confirmation_built_and_drawn(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    bench::page_built_and_drawn(state, [] {
        seat();
        at_screen.proposal.person = offered;
        open_contract_offer_confirmation(-1, 0, job_player, 0, 0, 3);
    });
}
BENCHMARK(confirmation_built_and_drawn)->Unit(benchmark::kMicrosecond);

}  // namespace
