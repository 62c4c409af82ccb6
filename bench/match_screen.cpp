// The match screen of a live default-world match (England, a new game): the first part of the day with
// English matches, its first match kicked off, watched from slot 0 and played to the half hour. The page is
// rebuilt and drawn on every tab (the live table of a twenty-club league, the twenty rows of the ratings), a
// new minute with a new commentary line is written in place, and, last, the match is played to its end,
// stored, and its details screen opened from the slot.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "bench/bench_game.h"
#include "bench/bench_page.h"
#include "code/matchday/match_day.h"
#include "code/matchday/match_events.h"
#include "code/matchday/match_stats.h"
#include "code/matchday/screens/match_overview.h"
#include "code/matchday/screens/match_screens.h"

namespace {

// The match day holding the live match (index 0), or null without a game.
MATCH_DAY* live_match_day()
{
    static std::unique_ptr<MATCH_DAY> day = [] {
        std::unique_ptr<MATCH_DAY> found;
        if (!bench::new_game("tactivo_bench_match_screen", 4321, [](const NATION& nation) {
                return std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
            }))
            return found;
        DATE date = game_state().today;
        for (int d = 0; d < 120 && !found; ++d, date = date.add_days(1))
            for (int part = 0; part < 3 && !found; ++part) {
                auto candidate = std::make_unique<MATCH_DAY>(date, part);
                // A league match, so that the live table has its twenty clubs.
                if (!candidate->matches().empty() && !candidate->matches()[0].postponed() &&
                    live_table_league(candidate->matches()[0], nullptr))
                    found = std::move(candidate);
            }
        if (!found) return found;
        set_current_match_day(found.get());
        MATCH_DAY_MATCH& m = found->matches()[0];
        m.human = 1;
        m.watch = std::make_unique<MATCH_WATCH>();
        m.watch->watching[0] = 1;
        m.watch->watching_count = 1;
        if (!found->start_watched_match(0) || !m.engine) {
            set_current_match_day(nullptr);
            return std::unique_ptr<MATCH_DAY>();
        }
        while (m.engine->minute() < 30 && m.last_step != 2 && m.last_step != 8) m.last_step = static_cast<std::uint8_t>(m.engine->step(1));
        fill_stats_block(m.engine.get(), m.block.get(), 1);
        return found;
    }();
    return day.get();
}

// Opens the match screen of the live match in the current slot on a tab.
void open_on_tab(int tab)
{
    SCREEN_MANAGER& screens = screen_manager();
    screens.open_screen(draw_match_screen, match_screen_event, 1, leave_match_screen);
    const MATCH_DAY_MATCH& m = live_match_day()->matches()[0];
    const std::pair<int, std::int32_t> vars[] = {{match_var::match, 0},       {match_var::phase, 4},        {match_var::tab, tab},
                                                 {match_var::group, m.comp},   {match_var::minute_cell, -1}, {match_var::control, -1},
                                                 {match_var::commentary_box, -1}, {match_var::first_row, -1},
                                                 {match_var::page, 1},        {match_var::page_count, 1},   {match_var::bar_first, -1},
                                                 {match_var::first_stat, -1}, {match_var::zone_period, 3},  {match_var::first_zone, -1},
                                                 {match_var::first_rating_row, -1}, {match_var::first_stats_row, -1},
                                                 {match_var::stats_view, 1},  {match_var::first_period_item, -1}};
    for (const auto& [number, value] : vars) screens.set_var(number, value);
}

void match_screen_overview_built_and_drawn(benchmark::State& state)
{
    if (!live_match_day()) {
        state.SkipWithError("no live default-world match");
        return;
    }
    bench::page_built_and_drawn(state, [] { open_on_tab(1); });
}
BENCHMARK(match_screen_overview_built_and_drawn)->Unit(benchmark::kMicrosecond);

void match_screen_latest_scores_built_and_drawn(benchmark::State& state)
{
    if (!live_match_day()) {
        state.SkipWithError("no live default-world match");
        return;
    }
    bench::page_built_and_drawn(state, [] { open_on_tab(8); });
}
BENCHMARK(match_screen_latest_scores_built_and_drawn)->Unit(benchmark::kMicrosecond);

// Every other tab: statistics, action zones, report, home statistics, ratings, away statistics, live table.
void match_screen_tab_built_and_drawn(benchmark::State& state)
{
    if (!live_match_day()) {
        state.SkipWithError("no live default-world match");
        return;
    }
    const int tab = static_cast<int>(state.range(0));
    bench::page_built_and_drawn(state, [tab] { open_on_tab(tab); });
}
BENCHMARK(match_screen_tab_built_and_drawn)->Arg(2)->Arg(3)->Arg(4)->Arg(6)->Arg(7)->Arg(9)->Arg(10)->Unit(benchmark::kMicrosecond);

// The minute cell and the commentary box rewritten and the possession bar moved, as a step that brings a new
// minute and a new line does between two rebuilds.
void match_screen_minute_in_place(benchmark::State& state)
{
    MATCH_DAY* day = live_match_day();
    if (!day) {
        state.SkipWithError("no live default-world match");
        return;
    }
    MATCH_DAY_MATCH& m = day->matches()[0];
    MATCH_EVENT_HANDLER* handler = commentary_of(*m.engine);
    const MATCH_EVENT* event = handler ? handler->next_line() : nullptr;
    platform::force_backend(platform::BACKEND::headless);
    platform::reset_headless();
    set_font_folder(TACTIVO_GAME_DATA);
    if (set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo") != 1) return;
    SCREEN_MANAGER& screens = screen_manager();
    screens.reset();
    open_on_tab(1);
    screens.set_current_slot(0);
    DISPLAY& page = screens.local_display();
    page.clear(1);
    screens.player().current->draw();
    page.draw();
    m.watch->current_event = event;
    screens.set_var(match_var::line_showing, event ? 1 : 0);
    int minute = 30;
    for (auto _ : state) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", ++minute % 120);
        screens.set_object_text(static_cast<std::int16_t>(screens.get_var(match_var::minute_cell)), text);
        show_commentary_line(static_cast<std::int16_t>(screens.get_var(match_var::commentary_box)), 610, true, 5);
        update_match_overview_panel();
        screens.redraw(0, 0);
    }
    leave_match_screen();
    screens.reset();
    close_graphics();
    set_font_folder("");
}
BENCHMARK(match_screen_minute_in_place)->Unit(benchmark::kMicrosecond);

// The live match played to its end and stored; its details screen opened from the slot (the store read on
// the first draw) and drawn.
void match_details_opened_from_a_slot(benchmark::State& state)
{
    MATCH_DAY* day = live_match_day();
    MATCH_STATS* store = get_match_stats();
    if (!day || !store) {
        state.SkipWithError("no live default-world match");
        return;
    }
    MATCH_DAY_MATCH& m = day->matches()[0];
    while (m.last_step != 2 && m.last_step != 8) m.last_step = static_cast<std::uint8_t>(m.engine->step(1));
    if (!store->record_match(m.engine.get(), m.block.get(), &m.copy) || !match_stats_slot_exists(m.copy.spare_id)) {
        state.SkipWithError("the match was not stored");
        return;
    }
    const std::int32_t slot = m.copy.spare_id;
    bench::page_built_and_drawn(state, [slot] { open_match_details_screen(slot); });
}
BENCHMARK(match_details_opened_from_a_slot)->Unit(benchmark::kMicrosecond);

}  // namespace
