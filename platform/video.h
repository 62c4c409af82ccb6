// The screen: one 16-bit back buffer that the game draws into, copied to the window by present().
//
// Two back-ends: "sdl" (a real window, the frame scaled to the window, never a desktop mode change) and
// "headless" (an in-memory frame, for tests, CI and servers). select_backend() picks one from
// TACTIVO_VIDEO=headless|sdl, headless when there is no display.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class BACKEND { headless, sdl };

// Chooses the back-end for this process (from TACTIVO_VIDEO, or headless without a display) unless one
// was forced; safe to call again. Returns the one in use.
BACKEND select_backend();
void force_backend(BACKEND backend);
BACKEND current_backend();

enum class PIXEL_LAYOUT { rgb565, rgb555 };

// The frame the game draws into. pitch counts pixels per row (>= width).
struct FRAME_BUFFER {
    std::uint16_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    PIXEL_LAYOUT layout = PIXEL_LAYOUT::rgb565;
    std::uint16_t red_mask = 0xF800, green_mask = 0x07E0, blue_mask = 0x001F;
};

struct VIDEO_MODE {
    int width = 800;
    int height = 600;
    bool full_screen = false;
    std::string title;
    // The layout the frame uses; the SDL back-end converts on present. TACTIVO_PIXELS=555 forces 5-5-5.
    PIXEL_LAYOUT layout = PIXEL_LAYOUT::rgb565;
};

// Opens the window (first call) or switches the mode of the open one. False on failure: the caller
// reports it and may try the other mode.
bool open_video(const VIDEO_MODE& mode);
void close_video();
bool video_is_open();
bool video_is_full_screen();

// The back buffer of the open mode; pixels is null while no mode is open.
FRAME_BUFFER& back_buffer();

// Copies the inclusive rectangle of the back buffer to the screen. Ignored while no mode is open.
void present(int x1, int y1, int x2, int y2);

// Mouse pointer shapes (the game's normal, wait and hand cursors) and visibility.
enum class CURSOR { normal, wait, hand };
void set_cursor(CURSOR cursor);
void show_pointer(bool visible);

// Packs 8-bit channels into a pixel of the layout (low bits dropped), and unpacks a pixel into 8-bit
// channels (each field widened by repeating its top bits, so the brightest value gives 255).
std::uint16_t pack_pixel(PIXEL_LAYOUT layout, int red, int green, int blue);
struct RGB8 {
    std::uint8_t red = 0, green = 0, blue = 0;
};
RGB8 unpack_pixel(PIXEL_LAYOUT layout, std::uint16_t pixel);

// Headless only (no effect elsewhere): writes the last presented frame as a PNG file; false on failure.
bool save_frame_png(const std::string& path);
// Any back-end: writes a frame buffer as a PNG (RGB, 8 bits a channel).
bool write_png(const FRAME_BUFFER& frame, const std::string& path);

}  // namespace platform
