// An off-screen frame that the drawing routines use while it lives: headless drawing for fuzz targets and
// benchmarks (link the display library to use it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/display/graphics.h"
#include "platform/video.h"

namespace test_support {

class HEADLESS_FRAME {
public:
    HEADLESS_FRAME(int width, int height, std::uint16_t fill = 0)
        : pixels_(static_cast<std::size_t>(width) * height, fill)
    {
        frame_.pixels = pixels_.data();
        frame_.width = frame_.pitch = width;
        frame_.height = height;
        use_frame_buffer(&frame_);
    }
    ~HEADLESS_FRAME() { use_frame_buffer(nullptr); }
    HEADLESS_FRAME(const HEADLESS_FRAME&) = delete;
    HEADLESS_FRAME& operator=(const HEADLESS_FRAME&) = delete;

private:
    std::vector<std::uint16_t> pixels_;
    platform::FRAME_BUFFER frame_;
};

}  // namespace test_support
