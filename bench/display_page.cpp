// Drawing whole pages of the display model into an off-screen frame, and the animation poll that runs at
// every input poll.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "tests/support/headless_frame.h"

namespace {

// A table of 4 columns and 300 rows (1,199 objects with the buttons) showing 25 rows, and 20 buttons.
void build_page(DISPLAY& display)
{
    display.clear(1);
    const std::int16_t table = display.add_area(0, 40, 779, 559, 4, nullptr, 25, nullptr, 0x10,
                                                static_cast<std::int16_t>(colour_navy), -1);
    for (int i = 0; i < 1179; ++i)
        display.add_object(1, 0, 0, 0, 0, i % 4, i / 4, 0x10, static_cast<std::int16_t>(colour_grey), 0, 1, 1,
                           static_cast<std::int16_t>(colour_white), "Player name", 0, 0, i, table);
    for (int i = 0; i < 20; ++i)
        display.add_object(2, 40 * i, 0, 40 * i + 38, 30, 0, 0, 0x30, static_cast<std::int16_t>(colour_grey),
                           static_cast<std::int16_t>(colour_sky_blue), 0, 1, static_cast<std::int16_t>(colour_white),
                           "Back", 0, i + 1, 0, -1);
}

void rebuild_and_draw_page(benchmark::State& state)
{
    test_support::HEADLESS_FRAME screen(800, 600, 0x1234);
    DISPLAY display;
    for (auto _ : state) {
        build_page(display);
        display.draw();
    }
}
BENCHMARK(rebuild_and_draw_page);

void animation_poll_with_nothing_due(benchmark::State& state)
{
    test_support::HEADLESS_FRAME screen(800, 600, 0x1234);
    DISPLAY display;
    build_page(display);
    display.draw();
    for (auto _ : state) display.animate_objects();
}
BENCHMARK(animation_poll_with_nothing_due);

}  // namespace
