/*
 * Pixel packing and the headless screen are checked without a display. Colours go through the
 * 16-bit layouts and back, and a frame is opened, filled, presented and saved as a PNG that libpng
 * reads again for a comparison pixel by pixel. The open frame is shared by the whole process:
 * drawing goes to the back buffer, and a saved picture shows just what was presented from it. The
 * fixture selects the headless backend before each test and closes the frame afterwards.
 */
#include "platform/video.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

#include "platform/headless/headless.h"
#include "tests/support/recording_reports.h"

namespace {

struct NAMED_COLOUR {
    const char* name;
    int red, green, blue;
};

// The screen's named colours.
const NAMED_COLOUR named_colours[] = {
    {"black", 0, 0, 0},          {"white", 255, 255, 255},     {"light grey", 224, 224, 224}, {"red", 255, 0, 0},
    {"dark red", 128, 0, 0},     {"orange", 255, 128, 0},      {"brown", 128, 64, 0},         {"yellow", 255, 255, 0},
    {"light yellow", 255, 255, 128}, {"green", 0, 128, 0},     {"dark green", 0, 64, 0},      {"cyan", 0, 255, 255},
    {"light cyan", 128, 255, 255}, {"blue", 0, 0, 255},        {"sky blue", 0, 128, 255},     {"navy", 0, 0, 128},
    {"dark navy", 0, 0, 96},     {"purple", 128, 0, 128},      {"dark purple", 64, 0, 64},    {"rose brown", 128, 64, 64},
    {"grey", 128, 128, 128},     {"silver", 192, 192, 192},    {"dark grey", 64, 64, 64},     {"teal", 0, 128, 128},
};

// Reads an 8-bit RGB PNG back; empty on failure.
std::vector<std::uint8_t> read_png(const std::string& path, int& width, int& height)
{
    std::vector<std::uint8_t> pixels;
    // libpng expects this structure zeroed, with the version filled in, before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return pixels;
    // The format has to be chosen before the size is computed, since the size follows from it:
    // three bytes a pixel here.
    image.format = PNG_FORMAT_RGB;
    pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for rows packed without gaps, which the index in the comparison below
    // relies on.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) pixels.clear();
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

class HeadlessVideo : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
    }
    // Runs after a failed assertion too, and also when the test has already closed the frame
    // itself.
    void TearDown() override { platform::close_video(); }
};

}  // namespace

TEST(PixelLayouts, NamedColoursAreTheSameIn565And555)
{
    using platform::PIXEL_LAYOUT;
    // 224 keeps 28 in five bits and 56 in six: 28 << 11, 56 << 5 and 28 together make 0xE71C.
    EXPECT_EQ(platform::pack_pixel(PIXEL_LAYOUT::rgb565, 224, 224, 224), 0xE71C);
    // With five bits for green as well, the parts are 28 << 10, 28 << 5 and 28, which make 0x739C.
    EXPECT_EQ(platform::pack_pixel(PIXEL_LAYOUT::rgb555, 224, 224, 224), 0x739C);
    EXPECT_EQ(platform::pack_pixel(PIXEL_LAYOUT::rgb565, 255, 128, 0), 0xFC00);
    EXPECT_EQ(platform::pack_pixel(PIXEL_LAYOUT::rgb555, 128, 64, 0), 0x4100);
    for (const auto& colour : named_colours) {
        SCOPED_TRACE(colour.name);
        auto wide = platform::unpack_pixel(PIXEL_LAYOUT::rgb565, platform::pack_pixel(PIXEL_LAYOUT::rgb565, colour.red, colour.green, colour.blue));
        auto narrow = platform::unpack_pixel(PIXEL_LAYOUT::rgb555, platform::pack_pixel(PIXEL_LAYOUT::rgb555, colour.red, colour.green, colour.blue));
        // Both layouts keep five bits of every channel: the colours agree there and stay within one step.
        EXPECT_EQ(wide.red >> 3, narrow.red >> 3);
        EXPECT_EQ(wide.green >> 3, narrow.green >> 3);
        EXPECT_EQ(wide.blue >> 3, narrow.blue >> 3);
        // The top five bits must also be those of the colour that went in; 96, for example, stays
        // 12 after the shift.
        EXPECT_EQ(wide.red >> 3, colour.red >> 3);
        EXPECT_EQ(wide.green >> 3, colour.green >> 3);
        EXPECT_EQ(wide.blue >> 3, colour.blue >> 3);
    }
    // The largest five-bit value, 31, has to widen to 255 and not to the 248 a plain shift would
    // give, or white would turn grey.
    auto white = platform::unpack_pixel(PIXEL_LAYOUT::rgb555, 0x7FFF);
    EXPECT_EQ(white.red + white.green + white.blue, 3 * 255);
}

TEST_F(HeadlessVideo, FrameOpensAtTheAskedLayoutAndSize)
{
    // Width and height are left alone, so the 800 x 600 below are the defaults of the mode.
    platform::VIDEO_MODE mode;
    mode.layout = platform::PIXEL_LAYOUT::rgb555;
    ASSERT_TRUE(platform::open_video(mode));
    const auto& frame = platform::back_buffer();
    ASSERT_NE(frame.pixels, nullptr);
    EXPECT_EQ(frame.width, 800);
    EXPECT_EQ(frame.height, 600);
    // The pitch counts pixels, not bytes, and may exceed the width, so rows must be stepped by it.
    EXPECT_GE(frame.pitch, 800);
    // Five bits of green starting at bit 5; the 565 layout would have a sixth, 0x07E0.
    EXPECT_EQ(frame.green_mask, 0x03E0);
    EXPECT_EQ(frame.red_mask, 0x7C00);
    platform::close_video();
    EXPECT_FALSE(platform::video_is_open());
    // The buffer is asked for again, as pixels obtained before the close must not be used any
    // more.
    EXPECT_EQ(platform::back_buffer().pixels, nullptr);
}

TEST_F(HeadlessVideo, PresentedFrameIsWrittenAsMatchingPng)
{
    for (auto layout : {platform::PIXEL_LAYOUT::rgb565, platform::PIXEL_LAYOUT::rgb555}) {
        platform::VIDEO_MODE mode;
        mode.layout = layout;
        ASSERT_TRUE(platform::open_video(mode));
        auto& frame = platform::back_buffer();
        // Red follows x, green follows y and blue their sum, so swapped channels or axes show up
        // as mismatches.
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                frame.pixels[y * frame.pitch + x] = platform::pack_pixel(layout, x % 256, y % 256, (x + y) % 256);
        // Only a presented rectangle reaches the screen; the rest stays as last presented (black).
        platform::present(799, 599, 100, 50);
        // One name for each layout, so the second round does not overwrite the first picture.
        std::string path = (test_support::artefact_folder() / (layout == platform::PIXEL_LAYOUT::rgb565 ? "frame565.png" : "frame555.png")).string();
        ASSERT_TRUE(platform::save_frame_png(path));

        int width = 0, height = 0;
        auto rgb = read_png(path, width, height);
        ASSERT_EQ(width, 800);
        ASSERT_EQ(height, 600);
        ASSERT_EQ(rgb.size(), 800u * 600u * 3u);
        int mismatches = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The rectangle was given with its bottom right corner first, and both corners
                // belong to it: x runs from 100 to 799 and y from 50 to 599.
                bool shown = x >= 100 && y >= 50;
                // The back buffer still holds the full pattern, so a picture saved from it instead
                // of from the screen would fail in the border.
                auto expected = platform::unpack_pixel(layout, shown ? frame.pixels[y * frame.pitch + x] : 0);
                // The picture has no padding, so its rows are stepped by width and not by pitch: x
                // 100, y 50 starts at byte (50 x 800 + 100) x 3 = 120,300.
                const std::uint8_t* got = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
                // Counted rather than expected one by one, since a wrong layout could otherwise
                // report 480,000 failures.
                if (got[0] != expected.red || got[1] != expected.green || got[2] != expected.blue) ++mismatches;
            }
        EXPECT_EQ(mismatches, 0);
        platform::close_video();
    }
}

TEST_F(HeadlessVideo, NothingIsSavedOrPresentedWithoutAFrame)
{
    // No frame is open here, so the call must simply return.
    platform::present(0, 0, 799, 599);
    test_support::TEMP_FOLDER folder;
    EXPECT_FALSE(platform::save_frame_png(folder.file("none.png")));
    platform::FRAME_BUFFER empty;
    EXPECT_FALSE(platform::write_png(empty, folder.file("empty.png")));
    // The refusal has to come before the file is created, or an empty picture would be left
    // behind.
    EXPECT_FALSE(std::filesystem::exists(folder.file("empty.png")));
}
