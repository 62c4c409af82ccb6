/*
 * Owns the one back buffer and passes parts of it to the back-end in use. The back-end is chosen
 * on the first call that needs it, unless force_backend has set it, and later calls are routed
 * through that choice, so it has to be settled before open_video. open_video sizes the buffer,
 * hands it to the back-end and shows it whole; from then on the present, cursor and pointer calls
 * reach the back-end until close_video clears the shared state.
 */
#include "platform/video.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/backend.h"

namespace platform {
namespace {

std::optional<BACKEND> chosen;
std::vector<std::uint16_t> pixels;
FRAME_BUFFER frame;
bool is_open = false;
bool full_screen = false;

// An empty display variable counts as none. TACTIVO_VIDEO=sdl selects the window even without a
// display, but a build without SDL has only the headless back-end.
BACKEND backend_from_environment()
{
    const char* wanted = std::getenv("TACTIVO_VIDEO");
    if (wanted && std::strcmp(wanted, "headless") == 0) return BACKEND::headless;
    bool has_display = (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) ||
                       (std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY"));
    bool sdl_wanted = wanted && std::strcmp(wanted, "sdl") == 0;
    if (!detail::sdl_backend()) return BACKEND::headless;
    return sdl_wanted || has_display ? BACKEND::sdl : BACKEND::headless;
}

PIXEL_LAYOUT layout_from_environment(PIXEL_LAYOUT asked)
{
    const char* forced = std::getenv("TACTIVO_PIXELS");
    if (forced && std::strcmp(forced, "555") == 0) return PIXEL_LAYOUT::rgb555;
    if (forced && std::strcmp(forced, "565") == 0) return PIXEL_LAYOUT::rgb565;
    return asked;
}

}  // namespace

BACKEND select_backend()
{
    if (!chosen) chosen = backend_from_environment();
    return *chosen;
}

void force_backend(BACKEND wanted)
{
    // Falling back here keeps the rule that sdl is chosen only when sdl_backend() is not null;
    // backend() dereferences it untested.
    if (wanted == BACKEND::sdl && !detail::sdl_backend()) wanted = BACKEND::headless;
    chosen = wanted;
}

BACKEND current_backend() { return select_backend(); }

namespace detail {
const BACKEND_OPS& backend()
{
    if (select_backend() == BACKEND::sdl) return *sdl_backend();
    return headless_backend();
}
}  // namespace detail

bool open_video(const VIDEO_MODE& mode)
{
    if (mode.width <= 0 || mode.height <= 0 || mode.width > 4096 || mode.height > 4096) return false;
    PIXEL_LAYOUT layout = layout_from_environment(mode.layout);
    // Reopening with the same size and layout, as when only full_screen changes, keeps the pixels;
    // otherwise the buffer is zeroed anew and pointers into the old one may no longer hold.
    if (!is_open || frame.width != mode.width || frame.height != mode.height || frame.layout != layout) {
        pixels.assign(static_cast<std::size_t>(mode.width) * mode.height, 0);
        frame.pixels = pixels.data();
        frame.width = frame.pitch = mode.width;
        frame.height = mode.height;
        frame.layout = layout;
        if (layout == PIXEL_LAYOUT::rgb565) {
            frame.red_mask = 0xF800, frame.green_mask = 0x07E0, frame.blue_mask = 0x001F;
        } else {
            frame.red_mask = 0x7C00, frame.green_mask = 0x03E0, frame.blue_mask = 0x001F;
        }
    }
    if (!detail::backend().open_video(mode, frame)) {
        close_video();
        return false;
    }
    // Must come before present, which does nothing while is_open is false.
    is_open = true;
    full_screen = mode.full_screen;
    present(0, 0, frame.width - 1, frame.height - 1);
    return true;
}

void close_video()
{
    if (is_open) detail::backend().close_video();
    is_open = false;
    full_screen = false;
    pixels.clear();
    pixels.shrink_to_fit();
    frame = FRAME_BUFFER{};
}

bool video_is_open() { return is_open; }
bool video_is_full_screen() { return full_screen; }
FRAME_BUFFER& back_buffer() { return frame; }

void present(int x1, int y1, int x2, int y2)
{
    if (!is_open) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0), y1 = std::max(y1, 0);
    // Clipping to the frame can leave nothing: a rectangle from x 900 to 950 on an 800-wide frame
    // becomes 900 to 799 and is skipped.
    x2 = std::min(x2, frame.width - 1), y2 = std::min(y2, frame.height - 1);
    if (x1 > x2 || y1 > y2) return;
    detail::backend().present(frame, x1, y1, x2, y2);
}

void set_cursor(CURSOR cursor)
{
    if (is_open) detail::backend().set_cursor(cursor);
}

void show_pointer(bool visible)
{
    if (is_open) detail::backend().show_pointer(visible);
}

// In 5-6-5, red 200, green 100 and blue 50 pack as 0xC800 | 0x0320 | 0x0006 = 0xCB26. Channels are
// masked to 8 bits, so 256 counts as 0.
std::uint16_t pack_pixel(PIXEL_LAYOUT layout, int red, int green, int blue)
{
    red &= 0xFF, green &= 0xFF, blue &= 0xFF;
    if (layout == PIXEL_LAYOUT::rgb565)
        return static_cast<std::uint16_t>(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | (blue >> 3));
    return static_cast<std::uint16_t>(((red & 0xF8) << 7) | ((green & 0xF8) << 2) | (blue >> 3));
}

// In 5-6-5, 0xCB26 holds the fields 25, 25 and 6, which widen to 206, 101 and 49.
RGB8 unpack_pixel(PIXEL_LAYOUT layout, std::uint16_t pixel)
{
    auto widen5 = [](unsigned v) { return static_cast<std::uint8_t>((v << 3) | (v >> 2)); };
    auto widen6 = [](unsigned v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); };
    RGB8 rgb;
    if (layout == PIXEL_LAYOUT::rgb565) {
        rgb.red = widen5((pixel >> 11) & 0x1F);
        rgb.green = widen6((pixel >> 5) & 0x3F);
    } else {
        rgb.red = widen5((pixel >> 10) & 0x1F);
        rgb.green = widen5((pixel >> 5) & 0x1F);
    }
    rgb.blue = widen5(pixel & 0x1F);
    return rgb;
}

}  // namespace platform

#ifndef TACTIVO_HAVE_SDL
namespace platform::detail {
const BACKEND_OPS* sdl_backend() { return nullptr; }
}  // namespace platform::detail
#endif
