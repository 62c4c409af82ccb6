// One frame with every primitive, a picture and text in the fixture fonts, kept as a PNG to look at.
#include <gtest/gtest.h>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/draw.h"
#include "base/display/picture.h"
#include "tests/display/headless_screen.h"
#include "tools/rgntool/rgn_writer.h"

namespace {

// The test body runs once for each pixel layout, and GetParam tells it which one it is in.
class SHOWCASE : public HEADLESS_SCREEN, public ::testing::WithParamInterface<platform::PIXEL_LAYOUT> {};

TEST_P(SHOWCASE, every_primitive_a_picture_and_text_in_one_frame)
{
    ASSERT_TRUE(open_screen(GetParam()));
    // Picks which of the two 16-bit layouts the run uses; the picture file and the PNG name both
    // follow from it.
    const bool wide = GetParam() == platform::PIXEL_LAYOUT::rgb565;

    // A picture made for the other format: a colour sweep converted on loading.
    rgntool::RGN_IMAGE image{160, 90, !wide, {}};
    // The file takes whichever layout the screen does not have, so load_picture has to convert in
    // both runs.
    const PIXEL_FORMAT file_format = wide ? pixel_format_555() : pixel_format_565();
    // Pixels are appended row by row, so y must be the outer loop. Red runs from 0 to 255 across
    // the 160 columns (159 * 255 / 159), green does the same down the 90 rows, and blue falls from
    // 255 to 96.
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 160; ++x) image.pixels.push_back(rgb_to_pixel(x * 255 / 159, y * 255 / 89, 255 - x, &file_format));
    ASSERT_TRUE(rgntool::write_rgn(fonts.file("sweep.rgn"), image));
    auto picture = load_picture(fonts.file("sweep.rgn"));
    ASSERT_TRUE(picture);

    // Covers the whole 800 by 600 frame first, because everything after it is painted on top.
    draw_rectangle(0, 0, 799, 599, 0, colour_dark_navy);
    draw_box(10, 10, 390, 90, box_style::fill | box_style::frame, colour_grey);
    draw_text_box(20, 20, 380, 80, text_format::word_wrap, 3, colour_light_yellow, "TACTIVO: BOXES, LINES, PICTURES AND TEXT");
    draw_box(400, 10, 790, 90, box_style::gradient_horizontal | box_style::rectangle_frame | box_style::frame, colour_sky_blue);
    draw_box(10, 100, 190, 190, box_style::gradient_vertical | box_style::focus, colour_teal);
    draw_box(200, 100, 290, 190, box_style::fill | box_style::circle | box_style::frame, colour_orange, colour_white);
    draw_box(300, 100, 390, 190, box_style::frame | box_style::circle | box_style::dotted, 0, colour_cyan);
    draw_box(400, 100, 590, 190, box_style::fill | box_style::frame | box_style::inverted, colour_purple);
    draw_text_box(400, 100, 590, 190, text_format::engraved, 5, 0, "ENGRAVED");
    draw_box(600, 100, 790, 140, box_style::underline, colour_white);
    draw_box(600, 150, 790, 190, box_style::etched, colour_silver);
    draw_line(10, 200, 390, 290, line_solid, colour_yellow);
    draw_line(10, 290, 390, 200, 0, colour_red);
    draw_box(400, 200, 790, 290, box_style::line | box_style::horizontal_line | box_style::dotted, colour_light_cyan);
    draw_rectangle(400, 200, 790, 290, rectangle_outline, colour_rose_brown);
    draw_rectangle(405, 205, 785, 285, rectangle_dotted, colour_pale_grey);
    static const std::uint8_t arrow[] = {5, 5, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0};
    draw_mask(420, 230, colour_green, arrow);
    put_picture(10, 300, picture.get());
    // The picture at x 10 is 160 wide and fills columns 10 to 169, so this darkens only its right
    // half and leaves the left half for comparison.
    darken_rectangle(90, 300, 169, 389);
    draw_text(200, 300, 1, colour_white, "NARROW 10: THE QUICK BROWN FOX 0123456789", 5);
    draw_text(200, 320, 4, colour_light_grey, "SANS 16: JUMPS OVER");
    draw_text(200, 350, 7, colour_yellow, "CONDENSED 28");
    draw_text_box(200, 400, 400, 440, text_format::password | text_format::left, 2, colour_white, "SECRET");
    draw_text_box(410, 400, 790, 440, text_format::right | text_format::top, 2, colour_white, "RIGHT ALIGNED, TOP");
    draw_progress_bar("SAVING", 6, 10);
    update_screen(0, 0, 799, 599);

    // A few probes of what is on screen.
    EXPECT_EQ(at(15, 50), colour_grey);
    EXPECT_EQ(at(400, 50), colour_sky_blue);  // the gradient's first column under the rectangle outline
    EXPECT_EQ(at(9, 99), colour_yellow);      // focus frame
    EXPECT_EQ(at(245, 145), colour_orange);   // filled circle centre
    EXPECT_EQ(at(245, 101), colour_white);    // its outline in the second colour
    EXPECT_EQ(at(10, 300), picture->pixels[0]);
    // Screen column 90 is picture column 80 (90 - 10), the first darkened one, so the expected
    // value is that pixel shaded.
    EXPECT_EQ(at(90, 300), shade_pixel(picture->pixels[80], 60));
    // Only the background and the progress bar reach this far down. The background is dark navy,
    // so plain navy here comes from the bar.
    EXPECT_EQ(at(272, 572), colour_navy);

    // The layout is part of the name, so the second run does not overwrite the first run's
    // picture.
    const std::string name = std::string("display_showcase_") + (wide ? "565" : "555") + ".png";
    EXPECT_TRUE(platform::save_frame_png((test_support::artefact_folder() / name).string()));
}

INSTANTIATE_TEST_SUITE_P(formats, SHOWCASE, ::testing::Values(platform::PIXEL_LAYOUT::rgb565, platform::PIXEL_LAYOUT::rgb555),
                         screen_test::layout_name);

}  // namespace
