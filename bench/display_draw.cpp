// Drawing into an 800 x 600 off-screen frame: the whole-screen operations a screen change costs.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/display/colours.h"
#include "base/display/draw.h"
#include "base/display/graphics.h"
#include "base/display/picture.h"
#include "platform/video.h"

namespace {

struct OFF_SCREEN {
    std::vector<std::uint16_t> pixels = std::vector<std::uint16_t>(800 * 600, 0x1234);
    platform::FRAME_BUFFER frame;
    OFF_SCREEN()
    {
        frame.pixels = pixels.data();
        frame.width = frame.pitch = 800;
        frame.height = 600;
        use_frame_buffer(&frame);
    }
    ~OFF_SCREEN() { use_frame_buffer(nullptr); }
};

void darken_whole_screen(benchmark::State& state)
{
    OFF_SCREEN screen;
    for (auto _ : state) darken_rectangle(0, 0, 799, 599);
}
BENCHMARK(darken_whole_screen);

void bevelled_panel(benchmark::State& state)
{
    OFF_SCREEN screen;
    for (auto _ : state) draw_box(0, 0, 799, 599, box_style::fill | box_style::frame, colour_grey);
}
BENCHMARK(bevelled_panel);

void grab_and_put_back(benchmark::State& state)
{
    OFF_SCREEN screen;
    std::unique_ptr<PICTURE> picture;
    for (auto _ : state) {
        picture = grab_picture(100, 100, 699, 499, std::move(picture));
        put_picture(100, 100, picture.get());
    }
}
BENCHMARK(grab_and_put_back);

}  // namespace
