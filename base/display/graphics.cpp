/*
 * Keeps the one state record that says which frame is drawn into, how large it is, which pixel
 * format it has and whether drawing is allowed. A frame arrives either from the platform window
 * through set_graphics_mode or from the caller through use_frame_buffer, and both pass it to
 * take_surface. From then on clip_rectangle, the pixel conversions and drawing_surface answer from
 * that record. Finished drawing reaches the window through update_screen, which presents a
 * rectangle when the window belongs to this module.
 */
#include "base/display/graphics.h"

#include <algorithm>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/colours.h"
#include "base/display/draw.h"
#include "base/display_services.h"
#include "base/input_state.h"
#include "base/report.h"
#include "platform/video.h"

namespace {

const char* const full_screen_failure =
    "Unable to initialise the graphics in full screen mode - the display did not give a full screen window "
    "of at least 800 x 600 pixels; please check that a display (an X server or a Wayland compositor) is "
    "running, or start the game with -windowed";
const char* const windowed_failure =
    "Unable to initialise the graphics in windowed mode - the display did not give a window of 800 x 600 "
    "pixels; please check that a display (an X server or a Wayland compositor) is running and that DISPLAY "
    "or WAYLAND_DISPLAY names it";

// Its initial values describe closed graphics, and close_graphics returns to them by assigning a
// fresh record. A new field therefore needs an initial value that is right for that state.
struct GRAPHICS_STATE {
    bool not_ready = true;
    bool first_call = true;
    platform::FRAME_BUFFER* surface = nullptr;
    // Decides whether update_screen presents and whether the window is closed on release; it is
    // false for a caller's frame.
    bool owns_window = false;  // the surface is the platform's back buffer
    int width = 0;
    int height = 0;
    int flags = 0;
    int full_screen = 0;
    PIXEL_FORMAT format = pixel_format_565();
    platform::PIXEL_LAYOUT requested_layout = platform::PIXEL_LAYOUT::rgb565;
    int cursor_state = -1;
    int pointer_hiding = 0;
    bool screen_updated = false;
};

GRAPHICS_STATE state;

int hooked_text_width(int font, const char* text) { return font_text_width(font, text); }
// A default argument is not part of a function's type, so this wrapper supplies a plain
// three-channel function that uses the screen's format.
std::uint16_t hooked_rgb_to_pixel(int red, int green, int blue) { return rgb_to_pixel(red, green, blue); }

// The current set is read, changed and written back, so services installed by others stay in
// place.
void install_display_services()
{
    DISPLAY_SERVICES services = get_display_services();
    services.rgb_to_pixel = hooked_rgb_to_pixel;
    services.text_width = hooked_text_width;
    set_display_services(services);
}

void remove_display_services()
{
    DISPLAY_SERVICES services = get_display_services();
    services.rgb_to_pixel = nullptr;
    set_display_services(services);
}

PIXEL_FORMAT format_of(const platform::FRAME_BUFFER& frame)
{
    return frame.green_mask == 0x07E0 ? pixel_format_565() : pixel_format_555();
}

platform::CURSOR cursor_of(int cursor_state)
{
    switch (cursor_state) {
    case 1: return platform::CURSOR::wait;
    case 2: return platform::CURSOR::hand;
    default: return platform::CURSOR::normal;
    }
}

// A state outside 0 to 2 skips set_cursor, but the pointer is still switched off and on.
void apply_cursor(int cursor_state)
{
    platform::show_pointer(false);
    if (cursor_state >= 0 && cursor_state <= 2) platform::set_cursor(cursor_of(cursor_state));
    platform::show_pointer(true);
}

// The frame must not be null. Its size and format are copied, so a frame that changes either has
// to be taken again, or clipping and colours would follow the old values.
void take_surface(platform::FRAME_BUFFER* frame)
{
    state.surface = frame;
    state.width = frame->width;
    state.height = frame->height;
    state.format = format_of(*frame);
}

}  // namespace

PIXEL_FORMAT pixel_format_565() { return PIXEL_FORMAT{}; }

PIXEL_FORMAT pixel_format_555()
{
    PIXEL_FORMAT format;
    format.red_mask = 0x7C00;
    format.green_mask = 0x03E0;
    format.blue_mask = 0x001F;
    return format;
}

int set_graphics_mode(int width, int height, int flags, int font_choice, int full_screen, const char* title)
{
    // Drawing is blocked from here until the new surface is taken; if opening the video fails, it
    // stays blocked.
    state.not_ready = true;
    // The wait cursor is set on the first call, and again on the first one after close_graphics. A
    // later mode switch keeps the cursor in use.
    if (state.first_call) {
        state.first_call = false;
        state.cursor_state = 1;  // the wait cursor while the game starts
    }
    const char* failure = full_screen ? full_screen_failure : windowed_failure;

    platform::VIDEO_MODE mode;
    mode.width = width;
    mode.height = height;
    mode.full_screen = full_screen != 0;
    mode.title = title ? title : "";
    mode.layout = state.requested_layout;
    if (!platform::open_video(mode) || !platform::back_buffer().pixels) {
        show_message_box("Error", failure);
        return 0;
    }
    // The size is taken from the frame that was opened, not from the requested width and height.
    take_surface(&platform::back_buffer());
    state.owns_window = true;
    apply_cursor(state.cursor_state);  // a new window starts with the system's pointer
    state.flags = flags;

    // This must come before the colours are set, since rgb_to_pixel answers 0 for the screen's
    // format while the graphics are not ready.
    state.not_ready = false;
    set_screen_colours();
    install_display_services();
    // A font failure returns 0 with the surface ready, but before the screen is cleared and the
    // full_screen state is recorded.
    if (!load_fonts(font_choice)) {
        show_message_box("Error", "Unable to load the fonts");
        return 0;
    }
    draw_rectangle(0, 0, state.width - 1, state.height - 1, 0, colour_black);
    update_screen(0, 0, state.width - 1, state.height - 1);
    state.full_screen = full_screen ? 1 : 0;
    return 1;
}

void close_graphics()
{
    // The value -1 means that no cursor was ever set, so there is nothing to put back.
    if (state.cursor_state != -1) platform::set_cursor(platform::CURSOR::normal);
    if (state.owns_window) platform::close_video();
    free_fonts();
    remove_display_services();
    // The requested layout is a setting for the next set_graphics_mode, so it is carried over the
    // reset.
    platform::PIXEL_LAYOUT layout = state.requested_layout;
    state = GRAPHICS_STATE{};
    state.requested_layout = layout;
}

void restore_surfaces()
{
    if (state.not_ready || !state.surface) return;
    update_screen(0, 0, state.width - 1, state.height - 1);
}

int is_full_screen() { return state.full_screen; }
bool graphics_ready() { return !state.not_ready && state.surface; }

void set_requested_pixel_layout(platform::PIXEL_LAYOUT layout) { state.requested_layout = layout; }

// An owned window is closed first, even when the new frame is null. This path loads no fonts and
// leaves the cursor state alone.
void use_frame_buffer(platform::FRAME_BUFFER* frame)
{
    if (state.owns_window) platform::close_video();
    state.owns_window = false;
    if (!frame || !frame->pixels) {
        state.surface = nullptr;
        state.not_ready = true;
        return;
    }
    // The same order as in set_graphics_mode: surface and format first, then ready, then the
    // colours that depend on them.
    take_surface(frame);
    state.not_ready = false;
    set_screen_colours();
    install_display_services();
}

platform::FRAME_BUFFER* drawing_surface() { return graphics_ready() ? state.surface : nullptr; }
int screen_width() { return state.width; }
int screen_height() { return state.height; }
const PIXEL_FORMAT& screen_pixel_format() { return state.format; }

void update_screen(int x1, int y1, int x2, int y2)
{
    if (!graphics_ready()) return;
    SCREEN_RECT rect;
    if (!clip_rectangle(x1, y1, x2, y2, rect)) return;
    // A caller's frame has no window to copy to, but the updated flag below is set for it as well.
    if (state.owns_window) {
        // The pointer's box: 5 pixels up and left of the hot spot, 15 down and right.
        const bool hide = state.pointer_hiding &&
                          overlap_area(input_state.mouse_x - 5, input_state.mouse_y - 5, input_state.mouse_x + 15,
                                       input_state.mouse_y + 15, rect.left, rect.top, rect.right, rect.bottom) > 0;
        if (hide) platform::show_pointer(false);
        platform::present(rect.left, rect.top, rect.right, rect.bottom);
        if (hide) platform::show_pointer(true);
    }
    state.screen_updated = true;
}

bool screen_updated() { return state.screen_updated; }
void clear_screen_updated() { state.screen_updated = false; }

// On an 800 x 600 screen, columns 790 to 805 come out as 790 to 799 with the answer 0. The caller
// must look at the answer, since out is filled in either case.
int clip_rectangle(int x1, int y1, int x2, int y2, SCREEN_RECT& out)
{
    SCREEN_RECT ordered{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    // The inner max keeps the upper bound from falling below 0 when no surface has been taken, as
    // std::clamp requires ordered bounds. The size test at the end then refuses the rectangle.
    out.left = std::clamp(ordered.left, 0, std::max(0, state.width - 1));
    out.right = std::clamp(ordered.right, 0, std::max(0, state.width - 1));
    out.top = std::clamp(ordered.top, 0, std::max(0, state.height - 1));
    out.bottom = std::clamp(ordered.bottom, 0, std::max(0, state.height - 1));
    bool whole = out.left == ordered.left && out.right == ordered.right && out.top == ordered.top &&
                 out.bottom == ordered.bottom;
    return whole && state.width > 0 && state.height > 0 ? 1 : 0;
}

std::uint16_t rgb_to_pixel(int red, int green, int blue, const PIXEL_FORMAT* format)
{
    if (!format) {
        if (state.not_ready) return 0;
        format = &state.format;
    }
    // Channels wrap instead of saturating: 256 becomes 0. Callers that compute brighter values
    // have to cap them first, as shade_pixel does.
    red &= 0xFF;
    green &= 0xFF;
    blue &= 0xFF;
    // For example (255, 128, 64) packs as 0xF800, 0x0400 and 0x0008, together 0xFC08.
    if (is_565(*format)) return static_cast<std::uint16_t>(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | (blue >> 3));
    return static_cast<std::uint16_t>(((red & 0xF8) << 7) | ((green & 0xF8) << 2) | (blue >> 3));
}

void pixel_to_rgb(std::uint16_t pixel, int& red, int& green, int& blue, const PIXEL_FORMAT* format)
{
    const PIXEL_FORMAT& f = format ? *format : state.format;
    // The green mask alone selects one of the two standard mask sets; the red and blue masks of
    // the given format are not used.
    PIXEL_FORMAT masks = is_565(f) ? pixel_format_565() : pixel_format_555();
    // The field scaled to 8 bits by its span (mask plus its lowest bit): 5-bit 31 gives 248, 6-bit 63 gives 252.
    auto channel = [pixel](std::uint32_t mask) {
        // The and with the negated mask isolates its lowest set bit. For 0xF800 that is 0x0800,
        // which gives a span of 0x10000.
        const std::uint64_t span = mask + (mask & (~mask + 1));
        return static_cast<int>((static_cast<std::uint64_t>(pixel & mask) * 256 / span) & 0xFF);
    };
    red = channel(masks.red_mask);
    green = channel(masks.green_mask);
    blue = channel(masks.blue_mask);
}

// The pixel is unpacked, scaled and packed in one and the same format. Passing &f rather than a
// null format also makes this work while the graphics are not ready. A channel of 200 at 166
// percent gives 332 and is capped at 255; 100 percent returns the same colour bits.
std::uint16_t shade_pixel(std::uint16_t pixel, int percent, const PIXEL_FORMAT* format)
{
    const PIXEL_FORMAT& f = format ? *format : state.format;
    int red, green, blue;
    pixel_to_rgb(pixel, red, green, blue, &f);
    auto shade = [percent](int channel) { return std::clamp(channel * percent / 100, 0, 255); };
    return rgb_to_pixel(shade(red), shade(green), shade(blue), &f);
}

int get_cursor_state() { return state.cursor_state; }

void set_cursor_state(int cursor_state)
{
    // An unchanged state returns early, so repeated calls do not switch the pointer off and on.
    if (cursor_state == state.cursor_state) return;
    state.cursor_state = cursor_state;
    apply_cursor(cursor_state);
}

// Sets the current cursor on the platform again without touching the pointer's visibility. Before
// the first set, at -1, it does nothing.
void update_cursor()
{
    if (state.cursor_state >= 0 && state.cursor_state <= 2) platform::set_cursor(cursor_of(state.cursor_state));
}

void set_pointer_hiding(int on) { state.pointer_hiding = on ? 1 : 0; }
