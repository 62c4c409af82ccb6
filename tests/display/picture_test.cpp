/*
 * Writes small RGN files to a temporary folder and loads them back, then checks the routines that
 * grab, put, darken and fade rectangles of the frame. Each test makes a FRAME before it loads or
 * draws, because colour conversions without an explicit format follow that frame's layout. Loaded
 * pixels are compared with the image that was written, and the drawing routines with single pixels
 * inside and just outside their rectangle.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/display/colours.h"
#include "base/display/draw.h"
#include "base/display/picture.h"
#include "platform/little_endian.h"
#include "tests/display/screen_fixture.h"
#include "tools/rgntool/rgn_writer.h"

using platform::PIXEL_LAYOUT;

namespace {

// A 64 x 4 picture sweeping every 8-bit step of each channel in turn, made for the given format.
rgntool::RGN_IMAGE sweep(bool is_565)
{
    const PIXEL_FORMAT format = is_565 ? pixel_format_565() : pixel_format_555();
    rgntool::RGN_IMAGE image{64, 4, is_565, {}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 64; ++column) {
            // Steps of 4 run from 0 to 252 and reach each level of a six-bit green once and of a
            // five-bit channel twice. The last row mixes all three, for example 252, 3, 126 in
            // column 63, so swapped channels show up.
            const int v = column * 4;
            const int rgb[4][3] = {{v, 0, 0}, {0, v, 0}, {0, 0, v}, {v, 255 - v, v / 2}};
            image.pixels.push_back(rgb_to_pixel(rgb[row][0], rgb[row][1], rgb[row][2], &format));
        }
    return image;
}

// The parameter is the screen's layout; the test itself loops over both file formats, which gives
// four combinations.
class PICTURE_FORMAT_TEST : public ::testing::TestWithParam<PIXEL_LAYOUT> {};

TEST_P(PICTURE_FORMAT_TEST, pictures_of_either_format_show_within_one_green_step)
{
    test_support::TEMP_FOLDER folder;
    screen_test::FRAME frame(GetParam());
    const bool screen_565 = GetParam() == PIXEL_LAYOUT::rgb565;
    for (bool file_565 : {true, false}) {
        const rgntool::RGN_IMAGE image = sweep(file_565);
        ASSERT_TRUE(rgntool::write_rgn(folder.file("sweep.rgn"), image));
        auto picture = load_picture(folder.file("sweep.rgn"));
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width, 64);
        ASSERT_EQ(picture->height, 4);
        EXPECT_EQ(is_565(picture->format), file_565);  // the header keeps the file's format
        const PIXEL_FORMAT file_format = file_565 ? pixel_format_565() : pixel_format_555();
        // Green has six bits in 565, a step of 4, and five bits in 555, a step of 8. Red and blue
        // have five bits in both, so they must match exactly.
        const int green_step = screen_565 ? 4 : 8;
        for (std::size_t i = 0; i < image.pixels.size(); ++i) {
            int r1, g1, b1, r2, g2, b2;
            pixel_to_rgb(image.pixels[i], r1, g1, b1, &file_format);
            // The loaded pixels are already in the screen's format although picture->format names
            // the file's, so they are read without passing a format.
            pixel_to_rgb(picture->pixels[i], r2, g2, b2);
            EXPECT_EQ(r1, r2) << i;
            EXPECT_EQ(b1, b2) << i;
            EXPECT_LE(std::abs(g1 - g2), green_step) << i;
            if (file_565 == screen_565) {
                EXPECT_EQ(image.pixels[i], picture->pixels[i]);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(formats, PICTURE_FORMAT_TEST, ::testing::Values(PIXEL_LAYOUT::rgb565, PIXEL_LAYOUT::rgb555),
                         screen_test::layout_name);

TEST(load_picture, reuses_a_picture_of_the_same_size_only)
{
    test_support::TEMP_FOLDER folder;
    screen_test::FRAME frame;
    ASSERT_TRUE(rgntool::write_rgn(folder.file("a.rgn"), {2, 2, true, {1, 2, 3, 4}}));
    ASSERT_TRUE(rgntool::write_rgn(folder.file("b.rgn"), {2, 2, true, {5, 6, 7, 8}}));
    ASSERT_TRUE(rgntool::write_rgn(folder.file("c.rgn"), {3, 1, true, {9, 9, 9}}));
    auto first = load_picture(folder.file("a.rgn"));
    ASSERT_TRUE(first);
    // Kept as a bare address because the pointer itself is moved into the next call; it is only
    // compared.
    const PICTURE* address = first.get();
    auto same = load_picture(folder.file("b.rgn"), std::move(first));
    ASSERT_EQ(same.get(), address);
    // Values this small lie in the blue bits, which both layouts place alike, so they come through
    // unchanged.
    EXPECT_EQ(same->pixels, (std::vector<std::uint16_t>{5, 6, 7, 8}));
    // A 3 x 1 picture does not fit the 2 x 2 one. The address is not compared here, since a new
    // allocation may land where the old one was freed.
    auto other = load_picture(folder.file("c.rgn"), std::move(same));
    ASSERT_TRUE(other);
    EXPECT_EQ(other->width, 3);
    EXPECT_EQ(other->pixels, (std::vector<std::uint16_t>{9, 9, 9}));
}

TEST(load_picture, damaged_files_are_refused_with_a_reason)
{
    test_support::TEMP_FOLDER folder;
    test_support::RECORDING_REPORTS reports;
    screen_test::FRAME frame;
    const std::vector<std::uint8_t> good = rgntool::encode_rgn({4, 2, true, std::vector<std::uint16_t>(8, 0x1111)});
    // Each bad file is a copy of the good one with a field overwritten: width at offset 0, height
    // at 4, byte size at 8. The good one has 4 x 2 pixels of two bytes, 16 in all, so a size of 10
    // contradicts it.
    auto with_field = [&](std::size_t offset, std::int32_t value) {
        std::vector<std::uint8_t> bytes = good;
        store_le<std::int32_t>(bytes.data() + offset, value);
        return bytes;
    };
    struct CASE {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const CASE cases[] = {
        {"short header", std::vector<std::uint8_t>(good.begin(), good.begin() + 40)},
        {"short pixels", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"byte size disagrees", with_field(8, 10)},
        {"zero width", with_field(0, 0)},
        {"negative height", with_field(4, -2)},
        {"huge picture claiming little data", [&] {
             // 40000 x 40000 pixels of two bytes are 3,200,000,000 bytes, more than a signed
             // 32-bit value holds, while the size field names the 16 bytes really present.
             auto bytes = with_field(0, 40000);
             store_le<std::int32_t>(bytes.data() + 4, 40000);
             store_le<std::int32_t>(bytes.data() + 8, 16);
             return bytes;
         }()},
    };
    for (const CASE& c : cases) {
        // Cleared for each case, so a refusal found below cannot be left over from the case
        // before.
        clear_debug_text();
        ASSERT_TRUE(rgntool::write_bytes(folder.file("bad.rgn"), c.bytes));
        EXPECT_FALSE(load_picture(folder.file("bad.rgn"))) << c.name;
        EXPECT_NE(get_debug_text().find("bad.rgn' refused"), std::string::npos) << c.name;
    }
    EXPECT_FALSE(load_picture(folder.file("missing.rgn")));
    EXPECT_TRUE(reports.boxes().empty());
    // The unchanged bytes must load, which shows that the refusals come from the altered parts.
    ASSERT_TRUE(rgntool::write_bytes(folder.file("good.rgn"), good));
    EXPECT_TRUE(load_picture(folder.file("good.rgn")));
}

TEST(put_picture, grabs_and_puts_back_exactly_and_refuses_the_screen_edge)
{
    screen_test::FRAME frame(PIXEL_LAYOUT::rgb565, 832);
    // Neighbours differ by 7 across and 13 down, so a copy that is off by one pixel is noticed.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) frame.set(x, y, static_cast<std::uint16_t>(x * 7 + y * 13));
    auto picture = grab_picture(110, 120, 100, 100);  // corners in either order
    ASSERT_TRUE(picture);
    // Both corners are included: 100 to 110 is 11 columns and 100 to 120 is 21 rows, so index 11 *
    // 20 + 10 is the last pixel.
    ASSERT_EQ(picture->width, 11);
    ASSERT_EQ(picture->height, 21);
    EXPECT_EQ(picture->pixels[0], frame.at(100, 100));
    EXPECT_EQ(picture->pixels[11 * 20 + 10], frame.at(110, 120));
    EXPECT_FALSE(grab_picture(790, 0, 800, 10));

    put_picture(0, 0, picture.get());
    EXPECT_EQ(frame.at(0, 0), picture->pixels[0]);
    EXPECT_EQ(frame.at(10, 20), picture->pixels[11 * 20 + 10]);
    // This pixel would be the picture's first column, inside the screen. It must stay as it was,
    // so a picture that does not fit is left out whole, not clipped.
    const std::uint16_t before = frame.at(790, 590);
    put_picture(790, 580, picture.get());  // last column would be 800
    EXPECT_EQ(frame.at(790, 590), before);
    put_picture(789, 579, picture.get());  // exactly fits
    EXPECT_EQ(frame.at(799, 599), picture->pixels[11 * 20 + 10]);
    put_picture(5, 5, nullptr);
}

TEST(darken_rectangle, leaves_sixty_percent_of_each_channel)
{
    for (PIXEL_LAYOUT layout : {PIXEL_LAYOUT::rgb565, PIXEL_LAYOUT::rgb555}) {
        screen_test::FRAME frame(layout);
        frame.set(10, 10, colour_white);
        frame.set(11, 10, colour_orange);
        frame.set(12, 10, colour_white);
        darken_rectangle(10, 10, 11, 10);
        int r, g, b;
        pixel_to_rgb(frame.at(10, 10), r, g, b);
        // 248 is the highest five-bit level. Sixty percent is 148, and dropping the low three bits
        // leaves 144.
        EXPECT_EQ(r, (248 * 6 / 10) & 0xF8);
        EXPECT_EQ(frame.at(10, 10), shade_pixel(colour_white, 60));
        EXPECT_EQ(frame.at(11, 10), shade_pixel(colour_orange, 60));
        // The right edge, 11, is included and the next column is not touched.
        EXPECT_EQ(frame.at(12, 10), colour_white);
    }
}

TEST(fade_rectangle, one_step_shows_two_states_and_ends_on_the_original_or_black)
{
    screen_test::FRAME frame;
    draw_rectangle(0, 0, 799, 599, 0, colour_grey);
    frame.set(20, 20, colour_white);
    // A positive count ends on the original pixels, a negative one on black.
    fade_rectangle(10, 10, 30, 30, 1);
    EXPECT_EQ(frame.at(20, 20), colour_white);
    EXPECT_EQ(frame.at(15, 15), colour_grey);
    // The first fade may have set the flag, so it is cleared to tie the next check to the second.
    clear_screen_updated();
    fade_rectangle(10, 10, 30, 30, -4);
    EXPECT_TRUE(screen_updated());
    EXPECT_EQ(frame.at(20, 20), 0);
    EXPECT_EQ(frame.at(15, 15), 0);
    EXPECT_EQ(frame.at(9, 9), colour_grey);
    // With no steps the call only has to return; nothing is checked after it.
    fade_rectangle(10, 10, 30, 30, 0);
}

}  // namespace
