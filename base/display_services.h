// What the base services and the database need of the display, filled in by the display when it starts.
// Until then (and in tests that install nothing) progress is not shown, text is measured at 8 pixels a
// character and objects are not added.
#pragma once

#include <cstdint>

struct DISPLAY_SERVICES {
    // A progress bar on the display of a player slot (-1: every active slot).
    void (*show_progress)(const char* text, std::int32_t value, std::int32_t maximum, std::int16_t player_slot) = nullptr;
    // Width in pixels of a text in a font (0-7), measured with the face that draws it; "#xxxx#" counts as
    // one character.
    int (*text_width)(int font, const char* text) = nullptr;
    // Adds one object to the current screen's display (see DISPLAY_OBJECT_REQUEST); the object's index,
    // or -1 when the display is full.
    int (*add_object)(const struct DISPLAY_OBJECT_REQUEST& request) = nullptr;
    // A 16-bit pixel of the screen's format (0 while the graphics are not ready).
    std::uint16_t (*rgb_to_pixel)(int red, int green, int blue) = nullptr;
};

// One GUI object as the text layout adds it: a text line (type 1) or a clickable region (type 2).
struct DISPLAY_OBJECT_REQUEST {
    int type = 1;
    int left_x = 0;
    int right_x = 0;
    int row = 0;
    int font = 0;
    std::uint16_t colour = 0;
    const char* text = nullptr;  // null for a region
    int action = 0;              // a region's link type
    std::int32_t parameter = 0;  // a region's object
    int area = 0;
};

void set_display_services(const DISPLAY_SERVICES& services);
const DISPLAY_SERVICES& get_display_services();

// Convenience calls that fall back as described above.
void show_progress(const char* text, std::int32_t value, std::int32_t maximum, std::int16_t player_slot = -1);
int text_width(int font, const char* text);
int add_display_object(const DISPLAY_OBJECT_REQUEST& request);
std::uint16_t standard_rgb_to_pixel(int red, int green, int blue);
