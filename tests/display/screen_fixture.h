// A frame to draw into for screen tests, and a PNG of it written when a test fails.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/graphics.h"
#include "platform/video.h"
#include "tests/support/recording_reports.h"
#include "tools/fnttool/fnt_writer.h"

namespace screen_test {

inline std::string frame_file_name(const std::string& suffix)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name() + suffix + ".png";
    for (char& c : name)
        if (c == '/' || c == ' ') c = '_';
    return (test_support::artefact_folder() / name).string();
}

// Writes the seven fixture fonts (our block face at scales 1, 2 and 3) and loads them.
inline void load_fixture_fonts(const test_support::TEMP_FOLDER& folder)
{
    const int scales[font_count] = {0, 1, 1, 2, 2, 2, 3, 3};
    for (int font = 1; font < font_count; ++font)
        ASSERT_TRUE(fnttool::write_fnt(folder.file(bitmap_font_file_name(font)), fnttool::block_face(scales[font])));
    set_font_folder(folder.path().string());
    ASSERT_EQ(load_fonts(-1), 1);
}

// An off-screen frame of 800 x 600 (pitch may be wider) that the drawing routines use while it lives.
class FRAME {
public:
    explicit FRAME(platform::PIXEL_LAYOUT layout = platform::PIXEL_LAYOUT::rgb565, int pitch = 800,
                   std::uint16_t fill = 0)
        : pixels_(static_cast<std::size_t>(pitch) * 600, fill)
    {
        frame_.pixels = pixels_.data();
        frame_.width = 800;
        frame_.height = 600;
        frame_.pitch = pitch;
        frame_.layout = layout;
        if (layout == platform::PIXEL_LAYOUT::rgb555) {
            frame_.red_mask = 0x7C00;
            frame_.green_mask = 0x03E0;
            frame_.blue_mask = 0x001F;
        }
        use_frame_buffer(&frame_);
    }
    ~FRAME()
    {
        if (::testing::Test::HasFailure()) platform::write_png(frame_, frame_file_name(""));
        use_frame_buffer(nullptr);
    }
    FRAME(const FRAME&) = delete;
    FRAME& operator=(const FRAME&) = delete;

    std::uint16_t at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * frame_.pitch + x]; }
    void set(int x, int y, std::uint16_t value) { pixels_[static_cast<std::size_t>(y) * frame_.pitch + x] = value; }
    const platform::FRAME_BUFFER& frame() const { return frame_; }
    const std::vector<std::uint16_t>& raw() const { return pixels_; }
    // Pixels of one row from x1 to x2 that differ from the given value.
    std::vector<int> columns_not(int y, int x1, int x2, std::uint16_t value) const
    {
        std::vector<int> found;
        for (int x = x1; x <= x2; ++x)
            if (at(x, y) != value) found.push_back(x);
        return found;
    }

private:
    std::vector<std::uint16_t> pixels_;
    platform::FRAME_BUFFER frame_;
};

inline const char* layout_name(const ::testing::TestParamInfo<platform::PIXEL_LAYOUT>& info)
{
    return info.param == platform::PIXEL_LAYOUT::rgb565 ? "rgb565" : "rgb555";
}

}  // namespace screen_test
