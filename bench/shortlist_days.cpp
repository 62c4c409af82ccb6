// The computer clubs' plans at work: a new game of every playable nation (seed 1234) after its pre-game pass, played
// on for the first argument's days under the invariant checker, the computer clubs' market off (second argument 0:
// no morning renewal, no bid) or on (1: the mornings' renewals and the clubs' bids, as the game plays).
// Counters: the live plans and their places after the pass and at the end, the mornings' renewals (a live plan whose
// days since its assessment went back during the day), the places with a target and with a holder, the players' squad
// statuses and listings at the end, the players released and the past transfers of kind 3, and the broken rules.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "bench/bench_game.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"

namespace {

struct PLANS {
    int live = 0, places = 0, targets = 0, holders = 0;
};

PLANS count_plans(const SHORTLIST_MANAGER& shortlists)
{
    PLANS p;
    for (const CLUB_PLAN& plan : shortlists.plans()) {
        if (plan.state != 1) continue;
        ++p.live;
        for (const SHORTLIST_ENTRY& place : plan.places) {
            ++p.places;
            p.targets += place.target >= 0 ? 1 : 0;
            p.holders += place.holder >= 0 ? 1 : 0;
        }
    }
    return p;
}

void shortlist_days(benchmark::State& run)
{
    for (auto _ : run) {
        run.PauseTiming();
        if (!bench::new_game("tactivo_bench_shortlist_days", 1234, [](const NATION&) { return true; })) {
            run.SkipWithError("the game could not be made");
            break;
        }
        day_road_state().computer_transfers_enabled = static_cast<int>(run.range(1));
        day_road_state().next_stop_date = game_state().today;
        TRANSFER_MANAGER* market = get_transfer_manager();
        if (!market || !market->shortlist_manager()) {
            run.SkipWithError("no market");
            break;
        }
        const SHORTLIST_MANAGER& shortlists = *market->shortlist_manager();
        const PLANS start = count_plans(shortlists);
        // A renewal sets a plan's days since its assessment back.
        double renewals = 0;
        std::vector<int> days_since;
        for (const CLUB_PLAN& plan : shortlists.plans()) days_since.push_back(plan.days_since_assessment);
        const int broken = bench::checked_days(run, nullptr, [&] {
            for (std::size_t i = 0; i < days_since.size() && i < shortlists.plans().size(); ++i) {
                const CLUB_PLAN& plan = shortlists.plans()[i];
                renewals += plan.state == 1 && plan.days_since_assessment < days_since[i] ? 1 : 0;
                days_since[i] = plan.days_since_assessment;
            }
        });
        const PLANS end = count_plans(shortlists);
        DATABASE_TABLES& t = database_tables();
        const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
        std::array<int, 9> statuses{};
        int listed = 0, loan_listed = 0;
        for (const STAFF& person : t.staff.counted()) {
            if (!t.players.get(person.player)) continue;
            const STAFF_CONTRACT* contract = contracts.get_contract(person);
            if (!contract) continue;
            ++statuses[static_cast<std::size_t>(std::clamp(contract->get_squad_status(), 0, 8))];
            listed += (contract->listing_flags & contract_listed) ? 1 : 0;
            loan_listed += (contract->listing_flags & contract_listed_for_loan) ? 1 : 0;
        }
        int released = 0;
        for (const PAST_TRANSFER& move : market->past_transfers()) released += move.kind == past_transfer_released ? 1 : 0;
        run.counters["broken_rules"] = broken;
        run.counters["live_plans_start"] = start.live;
        run.counters["targets_start"] = start.targets;
        run.counters["live_plans_end"] = end.live;
        run.counters["places_end"] = end.places;
        run.counters["targets_end"] = end.targets;
        run.counters["holders_end"] = end.holders;
        run.counters["renewals"] = renewals;
        for (int s = 0; s < 9; ++s) run.counters["squad_status_" + std::to_string(s)] = statuses[static_cast<std::size_t>(s)];
        run.counters["transfer_listed"] = listed;
        run.counters["loan_listed"] = loan_listed;
        run.counters["past_transfers_kind_3"] = released;
        run.ResumeTiming();
    }
    clean_up_game(0);
}
BENCHMARK(shortlist_days)->Args({120, 0})->Args({120, 1})->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
