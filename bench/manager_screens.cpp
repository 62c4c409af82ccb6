// Manager Stats and Job Information on the default world (England, a new game), each opened on England: the
// page drawn with the list its first draw made (range 0), and with the list made again on every draw (range 1).
// The confidence screen, the board and association meetings and the resign and apply pop-ups, each on an English
// club; the accept-position, ultimatum, retire and holiday pop-ups of a human manager of that club at the screen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "bench/bench_game.h"
#include "bench/bench_page.h"
#include "code/manager/screens/manager_dialogs.h"
#include "code/manager/screens/manager_screens.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"

namespace {

// England's nation id in a new game of England alone; -1 without the default world.
std::int32_t england()
{
    static const std::int32_t id = [] {
        const auto is_england = [](const NATION& nation) {
            return std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
        };
        if (!bench::new_game("tactivo_bench_manager_screens", 4321, is_england)) return -1;
        for (const NATION& nation : database_tables().nations.counted())
            if (is_england(nation)) return nation.id;
        return -1;
    }();
    return id;
}

template <typename OPEN, typename CLEANUP>
void list_screen(benchmark::State& state, OPEN open, CLEANUP cleanup)
{
    const std::int32_t nation = england();
    if (nation < 0) {
        state.SkipWithError("no default world");
        return;
    }
    const bool list_again = state.range(0) != 0;
    bench::page_built_and_drawn(
        state,
        [&] {
            open();
            screen_manager().set_var(0, nation);
        },
        [&] {
            if (list_again) cleanup();
        },
        cleanup);
}

void manager_stats_built_and_drawn(benchmark::State& state)
{
    list_screen(state, open_manager_stats_screen, manager_stats_screen_cleanup);
}
BENCHMARK(manager_stats_built_and_drawn)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

void job_information_built_and_drawn(benchmark::State& state)
{
    list_screen(state, open_job_information_screen, job_information_screen_cleanup);
}
BENCHMARK(job_information_built_and_drawn)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

// An English club with a division, null without the default world.
const CLUB* english_club()
{
    const std::int32_t nation = england();
    for (const CLUB& club : database_tables().clubs.counted())
        if (club.nation == nation && club.division >= 0) return &club;
    return nullptr;
}

template <typename OPEN>
void club_page(benchmark::State& state, OPEN open)
{
    const CLUB* club = english_club();
    if (!club) {
        state.SkipWithError("no default world");
        return;
    }
    bench::page_built_and_drawn(state, [&] { open(club); });
}

void confidence_screen_built_and_drawn(benchmark::State& state) { club_page(state, open_confidence_screen); }
BENCHMARK(confidence_screen_built_and_drawn)->Unit(benchmark::kMicrosecond);

void board_meeting_built_and_drawn(benchmark::State& state) { club_page(state, open_board_meeting_screen); }
BENCHMARK(board_meeting_built_and_drawn)->Unit(benchmark::kMicrosecond);

void fa_meeting_built_and_drawn(benchmark::State& state) { club_page(state, open_fa_meeting_screen); }
BENCHMARK(fa_meeting_built_and_drawn)->Unit(benchmark::kMicrosecond);

void resign_dialog_built_and_drawn(benchmark::State& state) { club_page(state, open_resign_dialog); }
BENCHMARK(resign_dialog_built_and_drawn)->Unit(benchmark::kMicrosecond);

void apply_for_job_dialog_built_and_drawn(benchmark::State& state) { club_page(state, open_apply_for_job_dialog); }
BENCHMARK(apply_for_job_dialog_built_and_drawn)->Unit(benchmark::kMicrosecond);

// The last person record of the game (a human manager's slot) made the manager of the English club; null without
// the default world.
STAFF* human_of_english_club()
{
    const CLUB* club = english_club();
    DATABASE_TABLES& t = database_tables();
    STAFF* manager = club ? t.staff.get(t.staff.count - 1) : nullptr;
    if (!manager) return nullptr;
    manager->kind = 1;
    manager->club = club->id;
    return manager;
}

// The pop-up opened by `open` (manager) for the human at the screen; skipped when it does not open.
template <typename OPEN>
void human_page(benchmark::State& state, OPEN open)
{
    STAFF* manager = human_of_english_club();
    if (!manager) {
        state.SkipWithError("no default world");
        return;
    }
    bench::page_built_and_drawn(state, [&] {
        SCREEN_MANAGER& screens = screen_manager();
        screens.add_manager(0, manager);
        screens.set_current_slot(0);
        if (!open(*manager)) std::abort();  // a pop-up that does not open has no page to draw
    });
}

// A news item of the kind for the manager, its first field the club and its second the request kind.
std::int32_t item_for(STAFF& manager, std::int16_t kind)
{
    NEWS_ITEM item(kind, 0);
    item.set_field(0, manager.club);
    item.set_field(1, 3);
    NEWS* news = get_news();
    return news && news->store_item(&item, &manager) == 1 ? item.item_id : -1;
}

void accept_position_dialog_built_and_drawn(benchmark::State& state)
{
    human_page(state, [](STAFF& manager) { return open_accept_position_dialog(&manager, item_for(manager, 6004)); });
}
BENCHMARK(accept_position_dialog_built_and_drawn)->Unit(benchmark::kMicrosecond);

void ultimatum_dialog_built_and_drawn(benchmark::State& state)
{
    human_page(state, [](STAFF& manager) { return open_ultimatum_dialog(&manager, item_for(manager, 6022)); });
}
BENCHMARK(ultimatum_dialog_built_and_drawn)->Unit(benchmark::kMicrosecond);

void retire_dialog_built_and_drawn(benchmark::State& state)
{
    human_page(state, [](STAFF&) { return open_retire_dialog(); });
}
BENCHMARK(retire_dialog_built_and_drawn)->Unit(benchmark::kMicrosecond);

void holiday_dialog_built_and_drawn(benchmark::State& state)
{
    human_page(state, [](STAFF&) { return open_holiday_dialog(); });
}
BENCHMARK(holiday_dialog_built_and_drawn)->Unit(benchmark::kMicrosecond);

}  // namespace
