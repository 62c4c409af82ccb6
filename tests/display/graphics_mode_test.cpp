#include <gtest/gtest.h>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/draw.h"
#include "base/display_services.h"
#include "tests/display/headless_screen.h"

namespace {

using GRAPHICS_MODE = HEADLESS_SCREEN;

TEST_F(GRAPHICS_MODE, a_mode_opens_black_with_the_colours_and_fonts_of_its_format)
{
    test_support::RECORDING_REPORTS reports;
    for (auto layout : {platform::PIXEL_LAYOUT::rgb555, platform::PIXEL_LAYOUT::rgb565}) {
        ASSERT_TRUE(open_screen(layout));
        EXPECT_TRUE(graphics_ready());
        EXPECT_EQ(is_full_screen(), 0);
        EXPECT_EQ(is_565(screen_pixel_format()), layout == platform::PIXEL_LAYOUT::rgb565);
        EXPECT_EQ(colour_white, layout == platform::PIXEL_LAYOUT::rgb565 ? 0xFFFF : 0x7FFF);
        EXPECT_EQ(at(400, 300), 0);
        EXPECT_EQ(text_height(3), 18);
        EXPECT_EQ(standard_rgb_to_pixel(255, 0, 0), colour_red);  // the base layer's colours follow the screen
        EXPECT_EQ(text_width(1, "A"), 5);
    }
    EXPECT_TRUE(reports.boxes().empty());
    // What is drawn reaches the screen only through update_screen.
    draw_rectangle(10, 10, 20, 20, 0, colour_white);
    EXPECT_EQ(at(15, 15), colour_white);
    clear_screen_updated();
    update_screen(20, 20, 10, 10);
    EXPECT_TRUE(screen_updated());
    // A lost surface comes back as a full copy of the back buffer.
    clear_screen_updated();
    restore_surfaces();
    EXPECT_TRUE(screen_updated());
    // Switching to full screen keeps the same 800 x 600 back buffer.
    ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 1, "Tactivo"), 1);
    EXPECT_EQ(is_full_screen(), 1);
    EXPECT_EQ(screen_width(), 800);
    EXPECT_EQ(screen_height(), 600);
    close_graphics();
    EXPECT_FALSE(graphics_ready());
    EXPECT_EQ(is_full_screen(), 0);
    update_screen(0, 0, 10, 10);  // nothing while not ready
    EXPECT_EQ(rgb_to_pixel(255, 255, 255), 0);
}

TEST_F(GRAPHICS_MODE, failures_show_the_message_of_the_mode_or_of_the_fonts)
{
    test_support::RECORDING_REPORTS reports;
    EXPECT_EQ(set_graphics_mode(5000, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 0);
    EXPECT_EQ(set_graphics_mode(5000, 600, graphics_flag_back_buffer, -1, 1, "Tactivo"), 0);
    EXPECT_FALSE(graphics_ready());
    set_font_folder(fonts.file("nowhere"));
    EXPECT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 0);
    EXPECT_TRUE(graphics_ready());  // the surfaces stay usable after the fonts failed
    ASSERT_EQ(reports.boxes().size(), 3u);
    for (const auto& box : reports.boxes()) EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(reports.boxes()[0].text.rfind("Unable to initialise the graphics in windowed mode", 0), 0u);
    EXPECT_EQ(reports.boxes()[1].text.rfind("Unable to initialise the graphics in full screen mode", 0), 0u);
    for (const auto& box : reports.boxes())  // in this platform's words
        EXPECT_EQ(box.text.find("DirectX"), std::string::npos) << box.text;
    EXPECT_EQ(reports.boxes()[2].text, "Unable to load the fonts");
}

TEST_F(GRAPHICS_MODE, the_cursor_changes_only_when_its_state_does)
{
    ASSERT_TRUE(open_screen());
    EXPECT_EQ(get_cursor_state(), 1);  // the first mode shows the wait cursor
    set_cursor_state(2);
    EXPECT_EQ(get_cursor_state(), 2);
    set_cursor_state(2);
    update_cursor();
    EXPECT_EQ(get_cursor_state(), 2);
}

}  // namespace
