// The "Transfers" list on the default world (England, a new game) over a month of the whole world's moves
// (1,500 made-up moves between the database's clubs, each fee a different step so that the sort has work):
// the month view built and drawn (range 1: the list collected and sorted again on every draw, range 0: kept
// from the first draw), and the year view of the same moves.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_game.h"
#include "bench/bench_page.h"
#include "code/transfer/screens/transfer_list_screens.h"
#include "code/transfer/transfer_manager.h"
#include "code/transfer/transfer_records.h"

namespace {

constexpr int month_moves = 1500;

bool world_with_moves()
{
    static const bool ready = [] {
        const auto is_england = [](const NATION& nation) {
            return std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
        };
        if (!bench::new_game("tactivo_bench_transfers_list", 4321, is_england)) return false;
        TRANSFER_MANAGER* market = get_transfer_manager();
        if (!market) return false;
        DATABASE_TABLES& t = database_tables();
        std::vector<const CLUB*> clubs;
        for (const CLUB& club : t.clubs.counted()) clubs.push_back(&club);
        std::vector<const STAFF*> people;
        for (const STAFF& person : t.staff.counted())
            if (person.player >= 0) people.push_back(&person);
        if (clubs.size() < 2 || people.size() < month_moves) return false;
        for (int i = 0; i < month_moves; ++i) {
            const CLUB& to = *clubs[static_cast<std::size_t>(i * 7919) % clubs.size()];
            const CLUB& from = *clubs[static_cast<std::size_t>(i * 104729 + 1) % clubs.size()];
            market->add_past_transfer(*people[static_cast<std::size_t>(i * 31) % people.size()], to.id, i % 10 == 0 ? -1 : from.id,
                                      (i * 37 % 200) * 25000, i % 5 == 0 ? 2 : 0);
        }
        return true;
    }();
    return ready;
}

void forget_list()
{
    SCREEN_MANAGER& screens = screen_manager();
    delete static_cast<std::vector<PAST_TRANSFER>*>(screens.get_var_pointer(4));
    screens.set_var(4, 0);
    screens.set_var(5, 0);
}

void transfers_list(benchmark::State& state, bool year_view)
{
    if (!world_with_moves()) {
        state.SkipWithError("no default world");
        return;
    }
    const bool list_again = state.range(0) != 0;
    const DATE today = game_state().today;
    bench::page_built_and_drawn(
        state,
        [&] {
            open_transfers_screen(today.get_month(), today.year);
            screen_manager().set_var(3, year_view ? 0 : 1);
        },
        [&] {
            if (list_again) forget_list();
        },
        forget_list);
}

void transfers_month_built_and_drawn(benchmark::State& state) { transfers_list(state, false); }
BENCHMARK(transfers_month_built_and_drawn)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void transfers_year_built_and_drawn(benchmark::State& state) { transfers_list(state, true); }
BENCHMARK(transfers_year_built_and_drawn)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace

