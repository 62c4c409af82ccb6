/*
 * Shapes are drawn with free functions that take no target, and their pixels are then read back
 * through a screen_test::FRAME. The frame must therefore be constructed before the first draw call
 * in a test. The line, box and progress bar suites run once for each of the two 16-bit layouts, so
 * expected shades are computed with shade_pixel instead of being written as numbers. Coordinates
 * are inclusive at both ends, and a shape that reaches outside the 800 x 600 area is expected to
 * leave no pixels at all.
 */
#include <gtest/gtest.h>

#include "base/display/colours.h"
#include "base/display/draw.h"
#include "base/display/graphics.h"
#include "tests/display/screen_fixture.h"

using platform::PIXEL_LAYOUT;

namespace {

// Must not be 0, because 0 is what an untouched pixel reads as in these tests.
constexpr std::uint16_t ink = 0x1234;

// Both ends are included: range(10, 21) has twelve values. It is empty when from is greater than
// to.
std::vector<int> range(int from, int to)
{
    std::vector<int> values;
    for (int v = from; v <= to; ++v) values.push_back(v);
    return values;
}

class LINE_TEST : public ::testing::TestWithParam<PIXEL_LAYOUT> {};

TEST_P(LINE_TEST, dotted_lines_count_four_on_two_off_from_the_smaller_end)
{
    screen_test::FRAME frame(GetParam());
    // The larger x is passed first on purpose. Counted from 10, the gaps fall on 14, 15 and 20,
    // 21, so the end point itself stays blank. Counting from 21 would have drawn 21 and 20 and
    // skipped 17 and 16.
    draw_line(21, 50, 10, 50, 0, ink);
    EXPECT_EQ(frame.columns_not(50, 0, 40, 0), (std::vector<int>{10, 11, 12, 13, 16, 17, 18, 19}));
    draw_line(30, 10, 30, 21, 0, ink);
    std::vector<int> rows;
    // columns_not scans along a row, so the vertical line needs its own loop down column 30.
    for (int y = 0; y < 40; ++y)
        if (frame.at(30, y)) rows.push_back(y);
    EXPECT_EQ(rows, (std::vector<int>{10, 11, 12, 13, 16, 17, 18, 19}));
    // Same span as the dotted line, but 20 and 21 must now be set as well.
    draw_line(10, 60, 21, 60, line_solid, ink);
    EXPECT_EQ(frame.columns_not(60, 0, 40, 0), range(10, 21));
}

TEST_P(LINE_TEST, diagonal_lines_step_along_the_longer_axis)
{
    screen_test::FRAME frame(GetParam());
    draw_line(100, 100, 110, 105, line_solid, ink);  // one pixel per column
    for (int x = 100; x <= 110; ++x) {
        int set = 0;
        // The comparison adds 0 or 1. The rows searched reach beyond the line's own 100 to 105, so
        // a stray second pixel in a column is counted too.
        for (int y = 95; y <= 110; ++y) set += frame.at(x, y) == ink;
        EXPECT_EQ(set, 1) << x;
    }
    EXPECT_EQ(frame.at(100, 100), ink);
    EXPECT_EQ(frame.at(110, 105), ink);
    // Dotted: pixels 0-3 of every six drawn, counted from the upper end of a steep line.
    draw_line(200, 112, 201, 100, 0, ink);
    // The line shifts by one column somewhere on its way down, so a row counts as drawn if either
    // column is set.
    std::vector<int> rows;
    for (int y = 95; y <= 115; ++y)
        if (frame.at(200, y) || frame.at(201, y)) rows.push_back(y);
    // Rows 100 to 112 are offsets 0 to 12. Offset 12 starts a third group of six, which is why the
    // last row is drawn.
    EXPECT_EQ(rows, (std::vector<int>{100, 101, 102, 103, 106, 107, 108, 109, 112}));
}

INSTANTIATE_TEST_SUITE_P(formats, LINE_TEST, ::testing::Values(PIXEL_LAYOUT::rgb565, PIXEL_LAYOUT::rgb555),
                         screen_test::layout_name);

TEST(draw_rectangle, corners_in_either_order_and_nothing_across_the_edge)
{
    screen_test::FRAME frame;
    // The first corner is the bottom-right one. Both corners belong to the rectangle, so x 21 is
    // the first column outside it.
    draw_rectangle(20, 30, 10, 10, 0, ink);
    EXPECT_EQ(frame.at(10, 10), ink);
    EXPECT_EQ(frame.at(20, 30), ink);
    EXPECT_EQ(frame.at(21, 30), 0);
    // Column 800 is one past the last. The rectangle is dropped whole, not cut at 799, so even
    // (795, 595) stays 0. The box starting at -1 and the line ending at 800 follow the same rule.
    draw_rectangle(790, 590, 800, 599, 0, ink);
    draw_box(-1, 100, 50, 150, box_style::fill | box_style::frame | box_style::focus, ink);
    draw_line(0, 200, 800, 200, line_solid, ink);
    EXPECT_EQ(frame.at(795, 595), 0);
    EXPECT_EQ(frame.at(10, 120), 0);
    EXPECT_EQ(frame.at(0, 200), 0);
    // Outlines: dotted takes precedence over solid.
    draw_rectangle(100, 100, 120, 110, rectangle_dotted | rectangle_outline, ink);
    // The top edge has offsets 0 to 20, and the last group is cut to three pixels by the corner at
    // 120.
    EXPECT_EQ(frame.columns_not(100, 100, 120, 0), (std::vector<int>{100, 101, 102, 103, 106, 107, 108, 109, 112, 113, 114, 115, 118, 119, 120}));
    EXPECT_EQ(frame.at(110, 105), 0);
}

class BOX_TEST : public ::testing::TestWithParam<PIXEL_LAYOUT> {};

// The ring of a bevel at inset i: the top-left pixel light, the bottom-right dark.
int bevel_width(const screen_test::FRAME& frame, int x1, int y1, std::uint16_t fill)
{
    // The samples run down a diagonal that starts five rows below the corner, so they cross the
    // left side of the bevel, one ring per step. The box must be filled with the given colour,
    // since meeting it is what ends the loop.
    int width = 0;
    while (frame.at(x1 + width, y1 + width + 5) != fill) ++width;
    return width;
}

TEST_P(BOX_TEST, bevels_are_four_pixels_deep_only_for_large_filled_boxes_near_the_top)
{
    screen_test::FRAME frame(GetParam());
    // The second box differs from the first only in its height on the screen and the third only in
    // its width, so each shows one condition failing.
    draw_box(10, 10, 70, 70, box_style::fill | box_style::frame, colour_grey);
    draw_box(10, 300, 70, 360, box_style::fill | box_style::frame, colour_grey);
    draw_box(100, 10, 130, 70, box_style::fill | box_style::frame, colour_grey);
    EXPECT_EQ(bevel_width(frame, 10, 10, colour_grey), 4);
    EXPECT_EQ(bevel_width(frame, 10, 300, colour_grey), 2);
    EXPECT_EQ(bevel_width(frame, 100, 10, colour_grey), 2);
    // Outer ring k = l: 166 % light, 34 % dark; inner ring k = 1 of 4: 116 % and 84 %.
    EXPECT_EQ(frame.at(30, 10), shade_pixel(colour_grey, 166));
    EXPECT_EQ(frame.at(30, 70), shade_pixel(colour_grey, 34));
    // Row 13 is three pixels in, the innermost of four rings. The expected values fit a
    // whole-number step of 66 * k / l: 66 * 1 / 4 = 16 gives 116 and 84, and 66 * 1 / 2 = 33 gives
    // the 133 of the two-pixel bevel below.
    EXPECT_EQ(frame.at(30, 13), shade_pixel(colour_grey, 116));
    EXPECT_EQ(frame.at(67, 30), shade_pixel(colour_grey, 84));
    EXPECT_EQ(frame.at(30, 300), shade_pixel(colour_grey, 166));
    EXPECT_EQ(frame.at(30, 301), shade_pixel(colour_grey, 133));
    // Inverted: dark at the top and left.
    draw_box(200, 300, 260, 360, box_style::fill | box_style::frame | box_style::inverted, colour_grey);
    EXPECT_EQ(frame.at(230, 300), shade_pixel(colour_grey, 34));
    EXPECT_EQ(frame.at(260, 330), shade_pixel(colour_grey, 166));
}

TEST_P(BOX_TEST, a_black_bevel_is_lit_from_navy_and_stays_black_below)
{
    // The frame starts at 0x5555 so that a black pixel that was drawn differs from one that was
    // left alone.
    screen_test::FRAME frame(GetParam(), 800, 0x5555);
    draw_box(10, 200, 40, 230, box_style::frame, 0);
    // Scaling black by any percentage gives black again, so the lit side needs another base
    // colour.
    EXPECT_EQ(frame.at(20, 200), shade_pixel(colour_navy, 166));
    // Without this, the line above would also pass if the navy shade itself came out as 0.
    EXPECT_NE(frame.at(20, 200), 0);
    EXPECT_EQ(frame.at(20, 230), 0);
    EXPECT_EQ(frame.at(20, 215), 0x5555);  // no fill
}

TEST_P(BOX_TEST, fills_gradients_lines_and_frames_follow_the_style_word)
{
    screen_test::FRAME frame(GetParam());
    const std::uint16_t white = colour_white;
    // Horizontal gradient from 100 % to 0 % over x2 - x1 columns.
    draw_box(100, 100, 200, 110, box_style::gradient_horizontal, white);
    EXPECT_EQ(frame.at(100, 105), white);
    // Column 150 is 50 of 100 steps along, which leaves 50 %. The vertical case below is 25 of 100
    // steps down, which leaves 75 %.
    EXPECT_EQ(frame.at(150, 105), shade_pixel(white, 50));
    EXPECT_EQ(frame.at(200, 105), 0);
    draw_box(300, 100, 310, 200, box_style::gradient_vertical, white);
    EXPECT_EQ(frame.at(305, 125), shade_pixel(white, 75));
    // Only one fill: darken wins over the colour fill.
    frame.set(400, 100, white);
    draw_box(400, 100, 410, 110, box_style::darken | box_style::fill, colour_red);
    // The result is 60 % of the white already on the screen, with no trace of the red passed in.
    EXPECT_EQ(frame.at(400, 100), shade_pixel(white, 60));
    // Underline: dotted, row y2, from x1 + 2, 90 % of navy for colour 0.
    draw_box(500, 100, 530, 120, box_style::underline, 0);
    // The dots stop at 528, two pixels short of x2 as well, which cuts the last group to three.
    EXPECT_EQ(frame.columns_not(120, 495, 535, 0), (std::vector<int>{502, 503, 504, 505, 508, 509, 510, 511, 514, 515, 516, 517, 520, 521, 522, 523, 526, 527, 528}));
    EXPECT_EQ(frame.at(502, 120), shade_pixel(colour_navy, 90));
    // Horizontal line on the middle row; on the top row with 0x8000.
    draw_box(600, 100, 650, 111, box_style::line | box_style::horizontal_line, white);
    // An empty result means that columns 600 to 650 are white without a gap. The middle row is
    // (100 + 111) / 2 = 105, rounded down.
    EXPECT_EQ(frame.columns_not(105, 600, 650, white).size(), 0u);
    draw_box(600, 200, 650, 211, box_style::line | box_style::horizontal_line | box_style::line_on_top_row, white);
    EXPECT_EQ(frame.at(625, 200), white);
    // Etched separator: 66 % on the middle row, lightened on the row below.
    draw_box(100, 300, 200, 310, box_style::etched, colour_silver);
    EXPECT_EQ(frame.at(101, 305), 0);
    EXPECT_EQ(frame.at(102, 305), shade_pixel(colour_silver, 66));
    EXPECT_EQ(frame.at(150, 306), rgb_to_pixel(255, 255, 255));
    // Focus frame one pixel outside; the colour taken from the screen with 0x1000.
    frame.set(300, 300, colour_red);
    // The pixel set at the box's top-left corner supplies the fill, so the blue argument must not
    // show.
    draw_box(300, 300, 320, 320, box_style::fill | box_style::colour_from_screen | box_style::focus, colour_blue);
    EXPECT_EQ(frame.at(310, 310), colour_red);
    EXPECT_EQ(frame.at(299, 299), colour_yellow);
    EXPECT_EQ(frame.at(321, 321), colour_yellow);
    // 0x20000 and 0x40000 move the corners in by two.
    draw_box(400, 300, 420, 320, box_style::fill | box_style::shrink_top_left | box_style::shrink_bottom_right, white);
    EXPECT_EQ(frame.at(401, 301), 0);
    EXPECT_EQ(frame.at(402, 302), white);
    EXPECT_EQ(frame.at(418, 318), white);
    EXPECT_EQ(frame.at(419, 319), 0);
}

INSTANTIATE_TEST_SUITE_P(formats, BOX_TEST, ::testing::Values(PIXEL_LAYOUT::rgb565, PIXEL_LAYOUT::rgb555),
                         screen_test::layout_name);

TEST(draw_circle, is_inscribed_in_the_box_height_and_uses_the_frame_pitch)
{
    // The same circle on a frame with padded rows must land on the same pixels.
    std::vector<std::uint16_t> narrow, padded;
    // A pitch of 1024 leaves 224 unused pixels after each row. Code that stepped by the width of
    // 800 would put the circles in the wrong place there.
    for (int pitch : {800, 1024}) {
        screen_test::FRAME frame(PIXEL_LAYOUT::rgb565, pitch);
        draw_circle(100, 100, 120, 120, circle_outline, ink);
        draw_circle(200, 100, 220, 120, circle_filled, ink);
        draw_circle(300, 100, 340, 140, 0, ink);
        auto& out = pitch == 800 ? narrow : padded;
        // Only the 800 visible columns are copied, so the two vectors have equal length and
        // compare pixel by pixel.
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) out.push_back(frame.at(x, y));
        // radius (20 - 1) / 2 = 9 about the centre (110, 110)
        EXPECT_EQ(frame.at(110, 101), ink);
        EXPECT_EQ(frame.at(110, 119), ink);
        EXPECT_EQ(frame.at(101, 110), ink);
        EXPECT_EQ(frame.at(119, 110), ink);
        EXPECT_EQ(frame.at(110, 110), 0);
        EXPECT_EQ(frame.at(210, 110), ink);
        // Row 100 is ten above the centre, just outside the radius of 9, even for the filled
        // circle.
        EXPECT_EQ(frame.at(210, 100), 0);
    }
    EXPECT_EQ(narrow, padded);
}

TEST(draw_mask, sets_the_non_zero_cells_and_ignores_empty_masks)
{
    screen_test::FRAME frame;
    // Width and height come first, then the cells row by row: 1 0 1 and 0 7 0. The 7 shows that a
    // cell is only tested for being non-zero; the pixel written is ink.
    const std::uint8_t mask[] = {3, 2, 1, 0, 1, 0, 7, 0};
    draw_mask(10, 10, ink, mask);
    EXPECT_EQ(frame.at(10, 10), ink);
    EXPECT_EQ(frame.at(11, 10), 0);
    EXPECT_EQ(frame.at(12, 10), ink);
    EXPECT_EQ(frame.at(11, 11), ink);
    EXPECT_EQ(frame.at(10, 11), 0);
    const std::uint8_t empty[] = {0, 5};
    draw_mask(50, 50, ink, empty);
    draw_mask(798, 10, ink, mask);  // would reach x 800
    EXPECT_EQ(frame.at(50, 50), 0);
    EXPECT_EQ(frame.at(798, 10), 0);
}

TEST(overlap_area, is_the_shared_area_or_zero)
{
    // The shared part runs from 5 to 10 both ways, 5 * 5 = 25, so the far edges are not counted
    // here, unlike in the drawing calls.
    EXPECT_EQ(overlap_area(0, 0, 10, 10, 5, 5, 20, 20), 25);
    EXPECT_EQ(overlap_area(0, 0, 10, 10, 10, 0, 20, 10), 0);
    // Both spans are -10 here, and multiplying them unchecked would give 100.
    EXPECT_EQ(overlap_area(0, 0, 10, 10, 20, 20, 30, 30), 0);
}

class PROGRESS_TEST : public ::testing::TestWithParam<PIXEL_LAYOUT> {};

TEST_P(PROGRESS_TEST, the_bar_fills_in_proportion_and_dims_once_at_the_start)
{
    test_support::TEMP_FOLDER fonts;
    screen_test::FRAME frame(GetParam());
    screen_test::load_fixture_fonts(fonts);
    // Static, so that the lambda can reach it without a capture. It is set back to 0 because the
    // test body runs once per layout.
    static int dimmed = 0;
    dimmed = 0;
    set_progress_bar_dimmer([] { ++dimmed; });
    EXPECT_EQ(draw_progress_bar("Saving", 0, 10), 1);
    EXPECT_EQ(dimmed, 1);
    EXPECT_EQ(frame.at(272, 572), colour_navy);  // value 0 fills one column
    EXPECT_NE(frame.at(273, 572), colour_navy);
    EXPECT_EQ(draw_progress_bar("Saving", 10, 10), 1);
    EXPECT_EQ(dimmed, 1);
    // The full bar covers columns 272 to 768, so its right end is 272 + 496 * value / total. Half
    // way that is 272 + 248 = 520, and the columns beyond must lose the navy of the full bar.
    EXPECT_TRUE(frame.columns_not(572, 272, 768, colour_navy).empty());
    EXPECT_NE(frame.at(769, 572), colour_navy);
    EXPECT_EQ(draw_progress_bar("Saving", 5, 10), 1);
    EXPECT_EQ(frame.columns_not(572, 272, 520, colour_navy), std::vector<int>{});
    EXPECT_NE(frame.at(521, 572), colour_navy);
    // Outer frame: the grey box's 2-pixel bevel at 100,555.
    EXPECT_EQ(frame.at(400, 555), shade_pixel(colour_grey, 166));
    EXPECT_EQ(frame.at(400, 560), colour_grey);
    EXPECT_EQ(draw_progress_bar(nullptr, 1, 2), 0);
    // Removes the hook, so that bars drawn by later tests do not call this lambda.
    set_progress_bar_dimmer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(formats, PROGRESS_TEST, ::testing::Values(PIXEL_LAYOUT::rgb565, PIXEL_LAYOUT::rgb555),
                         screen_test::layout_name);

}  // namespace
