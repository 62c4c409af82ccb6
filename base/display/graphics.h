// The screen: one 800 x 600 16-bit back buffer that every drawing routine writes into, the mode switch
// between full screen and a window, the two pixel formats (5-6-5 and 5-5-5) with the conversions between
// 8-bit channels and pixels, the copy of rectangles to the screen, the mouse cursors, and the rule by which
// drawing routines refuse (never cut) rectangles that reach outside the screen.
//
// While the graphics are not ready (before the first successful set_graphics_mode, during a mode switch,
// after a failed one) every drawing routine returns at once and rgb_to_pixel answers 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/video.h"

// A 16-bit pixel format as pictures record it (32 bytes on disk); only the masks are read.
struct PIXEL_FORMAT {
    std::uint32_t size = 32;
    std::uint32_t flags = 0x40;  // RGB
    std::uint32_t four_cc = 0;
    std::uint32_t bit_count = 16;
    std::uint32_t red_mask = 0xF800;
    std::uint32_t green_mask = 0x07E0;
    std::uint32_t blue_mask = 0x001F;
    std::uint32_t alpha_mask = 0;
};
static_assert(sizeof(PIXEL_FORMAT) == 32);

PIXEL_FORMAT pixel_format_565();
PIXEL_FORMAT pixel_format_555();
// Green mask 0x07E0 is 5-6-5; anything else is taken as 5-5-5.
inline bool is_565(const PIXEL_FORMAT& format) { return format.green_mask == 0x07E0; }

// An inclusive screen rectangle.
struct SCREEN_RECT {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Flags of set_graphics_mode: a separate back buffer in system memory (every caller passes it).
constexpr int graphics_flag_back_buffer = 2;

// Opens the window (first call) or switches the mode of the open one, sets the named colours and loads the
// fonts of the font choice. 1 on success; 0 after the failure message (caption "Error") of the mode, or of
// the fonts (the surfaces are then usable).
int set_graphics_mode(int width, int height, int flags, int font_choice, int full_screen, const char* title);
// Releases the window and the fonts; the graphics are not ready afterwards. Safe in any state.
void close_graphics();
// After the window lost its surface to another program: copies the whole back buffer to the screen again.
void restore_surfaces();
int is_full_screen();
bool graphics_ready();

// Where the next set_graphics_mode asks the platform for 5-6-5 or 5-5-5 pixels (default 5-6-5).
void set_requested_pixel_layout(platform::PIXEL_LAYOUT layout);

// Draws into a frame the caller owns instead of the window's back buffer (an off-screen frame); the
// graphics are ready over it at once and update_screen copies nothing. Null goes back to not ready.
// The frame must outlive its use.
void use_frame_buffer(platform::FRAME_BUFFER* frame);

// The frame the routines draw into; null while not ready.
platform::FRAME_BUFFER* drawing_surface();
int screen_width();
int screen_height();
const PIXEL_FORMAT& screen_pixel_format();

// Copies the inclusive rectangle from the back buffer to the screen; nothing while not ready or when the
// rectangle is refused. Sets the screen-updated flag.
void update_screen(int x1, int y1, int x2, int y2);
bool screen_updated();
void clear_screen_updated();

// Orders the corners, clamps them to the screen into out, and answers 1 only when nothing was clamped.
int clip_rectangle(int x1, int y1, int x2, int y2, SCREEN_RECT& out);

// Conversions in the given format, or the screen's when format is null (rgb_to_pixel then answers 0 while
// the graphics are not ready). Low channel bits are dropped, never rounded.
std::uint16_t rgb_to_pixel(int red, int green, int blue, const PIXEL_FORMAT* format = nullptr);
void pixel_to_rgb(std::uint16_t pixel, int& red, int& green, int& blue, const PIXEL_FORMAT* format = nullptr);
// Each channel times percent / 100, capped at 255; above 100 lightens.
std::uint16_t shade_pixel(std::uint16_t pixel, int percent, const PIXEL_FORMAT* format = nullptr);

// Mouse cursor: 0 normal, 1 wait, 2 hand (any other value shows none of them); -1 before the first set.
int get_cursor_state();
void set_cursor_state(int state);
void update_cursor();
// When on, update_screen hides the pointer while it copies a rectangle the pointer touches.
void set_pointer_hiding(int on);

// Reads and writes one pixel of the drawing surface; callers have clipped the position already.
inline std::uint16_t& surface_pixel(platform::FRAME_BUFFER& frame, int x, int y)
{
    return frame.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.pitch) + static_cast<std::size_t>(x)];
}
