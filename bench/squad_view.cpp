// The Squad view of the club screen on the default world (England, a new game): the page of the English club
// with the biggest squad, filled up to 40 players, rebuilt and drawn, and its player list built alone, as
// every draw builds it.
#include <benchmark/benchmark.h>

#include <cstring>

#include "base/blob_list.h"
#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "bench/bench_game.h"
#include "code/database/national_sides.h"
#include "code/info/player_table.h"
#include "code/info/screens/club_screen.h"
#include "platform/headless/headless.h"
#include "platform/video.h"

namespace {

// The English club (not a national side) with the most players in its squad places; null without a game.
CLUB* biggest_english_squad()
{
    static CLUB* chosen = [] {
        if (!bench::new_game("tactivo_bench_squad_view", 4321, [](const NATION& nation) {
                return std::strncmp(nation.short_name, "England", sizeof nation.short_name) == 0;
            }))
            return static_cast<CLUB*>(nullptr);
        CLUB* best = nullptr;
        int most = 0;
        for (CLUB& club : database_tables().clubs.counted()) {
            if (club.nation != ENGLAND || is_national_team(&club)) continue;
            int players = 0;
            for (std::size_t k = 0; k < sizeof club.squad / sizeof club.squad[0]; ++k)
                if (const STAFF* person = database_tables().staff.get(std::int32_t{club.squad[k]}); person && person->player >= 0)
                    ++players;
            if (players > most) most = players, best = &club;
        }
        // Players of the other English clubs fill its free places up to 40.
        int players = most;
        for (CLUB& other : database_tables().clubs.counted()) {
            if (!best || players >= 40) break;
            if (&other == best || other.nation != ENGLAND || is_national_team(&other)) continue;
            for (std::size_t k = 0; k < sizeof other.squad / sizeof other.squad[0] && players < 40; ++k) {
                const STAFF* person = database_tables().staff.get(std::int32_t{other.squad[k]});
                if (!person || person->player < 0) continue;
                for (std::size_t free = 0; free < sizeof best->squad / sizeof best->squad[0]; ++free)
                    if (best->squad[free] < 0) {
                        best->squad[free] = person->id;
                        ++players;
                        break;
                    }
            }
        }
        return best;
    }();
    return chosen;
}

int squad_size(const CLUB& club)
{
    int players = 0;
    for (std::size_t k = 0; k < sizeof club.squad / sizeof club.squad[0]; ++k)
        if (const STAFF* person = database_tables().staff.get(std::int32_t{club.squad[k]}); person && person->player >= 0)
            ++players;
    return players;
}

void squad_view_built_and_drawn(benchmark::State& state)
{
    CLUB* club = biggest_english_squad();
    if (!club) {
        state.SkipWithError("no default world");
        return;
    }
    platform::force_backend(platform::BACKEND::headless);
    platform::reset_headless();
    set_font_folder(TACTIVO_GAME_DATA);
    if (set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo") != 1) {
        state.SkipWithError("no fonts");
        return;
    }
    SCREEN_MANAGER& screens = screen_manager();
    screens.reset();
    open_club_screen(club, 0, 0, 0, 0);
    screens.set_current_slot(0);
    DISPLAY& page = screens.local_display();
    for (auto _ : state) {
        page.clear(1);
        screens.player().current->draw();
        page.draw();
    }
    state.counters["squad"] = squad_size(*club);
    state.counters["objects"] = page.object_count;
    screens.reset();
    close_graphics();
    set_font_folder("");
}
BENCHMARK(squad_view_built_and_drawn)->Unit(benchmark::kMicrosecond);

void player_list_built(benchmark::State& state)
{
    CLUB* club = biggest_english_squad();
    if (!club) {
        state.SkipWithError("no default world");
        return;
    }
    BLOB_LIST list;
    for (auto _ : state) {
        // The Squad view's default choices: sorted by position, the senior squad's players of every position.
        build_player_list(club, 0, 8, 3, 6, 255, 255, 0x154A21, &list, nullptr, nullptr, 0, nullptr, 0);
        benchmark::DoNotOptimize(list.count);
        list.clear();
    }
    state.counters["squad"] = squad_size(*club);
}
BENCHMARK(player_list_built)->Unit(benchmark::kMicrosecond);

}  // namespace
