// Drawing into an 800 x 600 off-screen frame: the whole-screen operations a screen change costs.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/display/colours.h"
#include "base/display/draw.h"
#include "base/display/graphics.h"
#include "base/display/picture.h"
#include "tests/support/headless_frame.h"

namespace {

void darken_whole_screen(benchmark::State& state)
{
    test_support::HEADLESS_FRAME screen(800, 600, 0x1234);
    // The corners are inclusive: 0 to 799 and 0 to 599 cover all 800 x 600 pixels.
    for (auto _ : state) darken_rectangle(0, 0, 799, 599);
}
BENCHMARK(darken_whole_screen);

void bevelled_panel(benchmark::State& state)
{
    test_support::HEADLESS_FRAME screen(800, 600, 0x1234);
    for (auto _ : state) draw_box(0, 0, 799, 599, box_style::fill | box_style::frame, colour_grey);
}
BENCHMARK(bevelled_panel);

void grab_and_put_back(benchmark::State& state)
{
    test_support::HEADLESS_FRAME screen(800, 600, 0x1234);
    std::unique_ptr<PICTURE> picture;
    for (auto _ : state) {
        // Each pass hands the previous picture back to grab_picture and takes ownership of the one
        // returned; the first pass hands over null. The area is 600 x 400 pixels (100 to 699, 100
        // to 499), put back where it came from.
        picture = grab_picture(100, 100, 699, 499, std::move(picture));
        put_picture(100, 100, picture.get());
    }
}
BENCHMARK(grab_and_put_back);

}  // namespace
