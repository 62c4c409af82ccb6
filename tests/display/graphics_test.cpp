/*
 * Fixed expected values pin down the named colours, the conversion between channels and pixels,
 * the clipping of rectangles and the behaviour without a frame buffer. The colours and conversions
 * follow whichever layout is current, so each test that needs one constructs a screen_test::FRAME
 * first. The last test does the reverse and takes the buffer away before calling the same
 * functions.
 */
#include <gtest/gtest.h>

#include "base/display/colours.h"
#include "base/display/draw.h"
#include "base/display/graphics.h"
#include "tests/display/screen_fixture.h"

using platform::PIXEL_LAYOUT;

namespace {

class LAYOUT_TEST : public ::testing::TestWithParam<PIXEL_LAYOUT> {
protected:
    // True for the layout whose green channel has six bits instead of five; it selects the
    // expected value.
    bool wide() const { return GetParam() == PIXEL_LAYOUT::rgb565; }
};

TEST_P(LAYOUT_TEST, named_colours_have_the_values_of_their_format)
{
    screen_test::FRAME frame(GetParam());
    struct CASE {
        // A reference, because the named colours are variables whose values change with the
        // layout.
        const std::uint16_t& colour;
        std::uint16_t v565, v555;
    };
    // Without the sixth green bit, red sits one place lower, so 0xF800 becomes 0x7C00. Blue keeps
    // its place and 0x001F is the same in both.
    const CASE cases[] = {
        {colour_black, 0x0000, 0x0000},       {colour_white, 0xFFFF, 0x7FFF},       {colour_light_grey, 0xE71C, 0x739C},
        {colour_red, 0xF800, 0x7C00},         {colour_dark_red, 0x8000, 0x4000},    {colour_orange, 0xFC00, 0x7E00},
        {colour_brown, 0x8200, 0x4100},       {colour_yellow, 0xFFE0, 0x7FE0},      {colour_light_yellow, 0xFFF0, 0x7FF0},
        {colour_green, 0x0400, 0x0200},       {colour_dark_green, 0x0200, 0x0100},  {colour_cyan, 0x07FF, 0x03FF},
        {colour_light_cyan, 0x87FF, 0x43FF},  {colour_blue, 0x001F, 0x001F},        {colour_sky_blue, 0x041F, 0x021F},
        {colour_navy, 0x0010, 0x0010},        {colour_dark_navy, 0x000C, 0x000C},   {colour_purple, 0x8010, 0x4010},
        {colour_dark_purple, 0x4008, 0x2008}, {colour_rose_brown, 0x8208, 0x4108},  {colour_grey, 0x8410, 0x4210},
        {colour_pale_grey, 0xE71C, 0x739C},   {colour_silver, 0xC618, 0x6318},      {colour_dark_grey, 0x4208, 0x2108},
        {colour_teal, 0x0410, 0x0210},
    };
    for (const CASE& c : cases) EXPECT_EQ(c.colour, wide() ? c.v565 : c.v555) << std::hex << c.v565;
}

TEST_P(LAYOUT_TEST, channels_convert_by_dropping_low_bits_and_widen_by_mask)
{
    screen_test::FRAME frame(GetParam());
    EXPECT_EQ(rgb_to_pixel(255, 255, 255), wide() ? 0xFFFF : 0x7FFF);
    // 7 is below the lowest step of 8 for red and blue, and 3 is below the green step of 4 or 8,
    // so each channel drops to 0.
    EXPECT_EQ(rgb_to_pixel(7, 3, 7), 0);  // never rounded up
    int red, green, blue;
    pixel_to_rgb(rgb_to_pixel(255, 255, 255), red, green, blue);
    // The lost low bits come back as zeros: 31 * 8 = 248, and 63 * 4 = 252 for six-bit green. Full
    // white therefore does not return as 255.
    EXPECT_EQ(red, 248);
    EXPECT_EQ(green, wide() ? 252 : 248);
    EXPECT_EQ(blue, 248);
    pixel_to_rgb(rgb_to_pixel(100, 150, 200), red, green, blue);
    EXPECT_EQ(red, 96);
    // 150 is cut to a multiple of 4 or of 8, giving 148 or 144.
    EXPECT_EQ(green, wide() ? 148 : 144);
    EXPECT_EQ(blue, 200);
    // Shading scales each channel and caps it at 255.
    EXPECT_EQ(shade_pixel(colour_grey, 50), rgb_to_pixel(64, 64, 64));
    // Grey widens to 128 per channel, and 300 % of that is 384, which has to stop at 255 instead
    // of spilling into the next channel.
    EXPECT_EQ(shade_pixel(colour_grey, 300), rgb_to_pixel(255, 255, 255));
    EXPECT_EQ(shade_pixel(colour_white, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(formats, LAYOUT_TEST, ::testing::Values(PIXEL_LAYOUT::rgb565, PIXEL_LAYOUT::rgb555),
                         screen_test::layout_name);

TEST(clip_rectangle, orders_corners_and_refuses_anything_reaching_outside)
{
    screen_test::FRAME frame;
    struct CASE {
        int x1, y1, x2, y2;
        int accepted;
        // Filled in even when the rectangle is refused: the corners are then ordered and cut to
        // 0..799 and 0..599. A caller must look at the return value to tell the two apart.
        SCREEN_RECT out;
    };
    const CASE cases[] = {
        {10, 20, 30, 40, 1, {10, 20, 30, 40}},
        {30, 40, 10, 20, 1, {10, 20, 30, 40}},
        {0, 0, 799, 599, 1, {0, 0, 799, 599}},
        {-1, 0, 10, 10, 0, {0, 0, 10, 10}},
        {790, 590, 800, 599, 0, {790, 590, 799, 599}},
        {5, 5, 5, 600, 0, {5, 5, 5, 599}},
    };
    for (const CASE& c : cases) {
        SCREEN_RECT out;
        EXPECT_EQ(clip_rectangle(c.x1, c.y1, c.x2, c.y2, out), c.accepted) << c.x1 << "," << c.y1;
        EXPECT_EQ(out.left, c.out.left);
        EXPECT_EQ(out.top, c.out.top);
        EXPECT_EQ(out.right, c.out.right);
        EXPECT_EQ(out.bottom, c.out.bottom);
    }
}

TEST(graphics_not_ready, nothing_is_drawn_or_converted)
{
    // Any frame left current by an earlier test would make the screen ready, so it is removed
    // first.
    use_frame_buffer(nullptr);
    EXPECT_FALSE(graphics_ready());
    EXPECT_EQ(rgb_to_pixel(255, 255, 255), 0);
    const PIXEL_FORMAT format = pixel_format_555();
    EXPECT_EQ(rgb_to_pixel(255, 255, 255, &format), 0x7FFF);  // an explicit format still converts
    draw_rectangle(0, 0, 10, 10, 0, 0xFFFF);
    update_screen(0, 0, 10, 10);
    EXPECT_FALSE(screen_updated());
    // The text is valid here, so the 0 comes from the missing frame.
    EXPECT_EQ(draw_progress_bar("Working", 1, 2), 0);
}

}  // namespace
