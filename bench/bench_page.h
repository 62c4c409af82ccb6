// A page of a screen built and drawn again and again on the headless screen (800 x 600 with the game's
// fonts), as every draw of the screen builds it: the benchmark is skipped without the fonts.
#pragma once

#include <benchmark/benchmark.h>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "platform/headless/headless.h"
#include "platform/video.h"

namespace bench {

// `open` opens the screen in the current slot; the page's object count becomes the counter "objects".
// `before_draw` runs before each draw (a screen that keeps what its first draw made can let it go there), `leave`
// after the last one, while the screen is still open (its cleanup).
template <typename OPEN, typename BEFORE_DRAW = void (*)(), typename LEAVE = void (*)()>
void page_built_and_drawn(benchmark::State& state, OPEN open, BEFORE_DRAW before_draw = [] {}, LEAVE leave = [] {})
{
    platform::force_backend(platform::BACKEND::headless);
    platform::reset_headless();
    set_font_folder(TACTIVO_GAME_DATA);
    if (set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo") != 1) {
        state.SkipWithError("no fonts");
        return;
    }
    SCREEN_MANAGER& screens = screen_manager();
    screens.reset();
    open();
    screens.set_current_slot(0);
    DISPLAY& page = screens.local_display();
    for (auto _ : state) {
        before_draw();
        page.clear(1);
        screens.player().current->draw();
        page.draw();
    }
    state.counters["objects"] = page.object_count;
    leave();
    screens.reset();
    close_graphics();
    set_font_folder("");
}

}  // namespace bench
