// The bid screen on the default world (England, a new game): a human manager put in charge of the first English
// league club. Built and drawn again and again: his new bid for a player of the second club (bidder), and the
// second club's bid for one of his players as he weighs it (seller).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/bench_game.h"
#include "bench/bench_page.h"
#include "code/database/jobs.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"
#include "code/transfer/screens/transfer_screens.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_offer.h"

namespace {

// The human manager at the screen and his two working-offer slots.
struct AT_SCREEN : HUMAN_MANAGER_SERVICES {
    STAFF* manager = nullptr;
    mutable std::shared_ptr<TRANSFER_OFFER> slots[2];
    const STAFF* current_human_manager() const override { return manager; }
    std::shared_ptr<TRANSFER_OFFER>* get_offer_list(const STAFF& who, int which) const override
    {
        return &who == manager && (which == 0 || which == 1) ? &slots[which] : nullptr;
    }
};
AT_SCREEN at_screen;
std::int32_t wanted = -1;   // a player of the second club
std::int32_t bid_slot = -1; // the second club's live bid for one of his players

// The first squad player of the club.
std::int32_t first_player(const CLUB& club)
{
    for (const std::int32_t id : club.squad)
        if (const STAFF* s = database_tables().staff.get(id); s && s->player >= 0) return id;
    return -1;
}

bool ready()
{
    static const bool made = [] {
        const auto is_england = [](const NATION& nation) {
            return std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
        };
        if (!bench::new_game("tactivo_bench_bid_screen", 4321, is_england)) return false;
        TRANSFER_MANAGER* market = get_transfer_manager();
        if (!market) return false;
        DATABASE_TABLES& tables = database_tables();
        STAFF& human = tables.staff[tables.staff.size() - 16];
        const CLUB* own = nullptr;
        CLUB* other = nullptr;
        for (CLUB& club : tables.clubs)
            if (club.nation == ENGLAND && club.division >= 0) {
                if (!own) own = &club;
                else if (!other) other = &club;
            }
        if (!own || !other) return false;
        human.club = own->id;
        human.nation = ENGLAND;
        human.club_job = job_manager;
        at_screen.manager = &human;
        install_service<HUMAN_MANAGER_SERVICES>(&at_screen);
        wanted = first_player(*other);
        const std::int32_t his = first_player(*own);
        if (wanted < 0 || his < 0) return false;
        TRANSFER_OFFER offer;
        offer.init_transfer_offer(&tables.staff[his], other, 500000);
        market->add_transfer_offer(offer, nullptr);
        bid_slot = offer.index;
        // The game is ended before the process's own objects go, which its managers still use.
        std::atexit([] { clean_up_game(0); });
        return bid_slot >= 0;
    }();
    return made;
}

void seat()
{
    screen_manager().player().manager = at_screen.manager;
    at_screen.slots[0].reset();
    at_screen.slots[1].reset();
}

void new_bid_built_and_drawn(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    bench::page_built_and_drawn(state, [] {
        seat();
        open_transfer_bid_screen(wanted, -1);
    }, [] {}, seat);
}
BENCHMARK(new_bid_built_and_drawn)->Unit(benchmark::kMicrosecond);

void bid_for_his_player_built_and_drawn(benchmark::State& state)
{
    if (!ready()) return state.SkipWithError("no game");
    bench::page_built_and_drawn(state, [] {
        seat();
        open_bid_negotiation_screen(bid_slot, 1);
    }, [] {}, seat);
}
BENCHMARK(bid_for_his_player_built_and_drawn)->Unit(benchmark::kMicrosecond);

}  // namespace
