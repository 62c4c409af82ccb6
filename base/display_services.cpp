/*
 * Forwards display calls through one shared table of callbacks, testing each pointer on its own,
 * so a partly filled table works. Installing a table replaces the whole of it.
 */
#include "base/display_services.h"

#include <cstring>

namespace {
DISPLAY_SERVICES services;
}

void set_display_services(const DISPLAY_SERVICES& new_services) { services = new_services; }
const DISPLAY_SERVICES& get_display_services() { return services; }

void show_progress(const char* text, std::int32_t value, std::int32_t maximum, std::int16_t player_slot)
{
    if (services.show_progress) services.show_progress(text, value, maximum, player_slot);
}

int text_width(int font, const char* text)
{
    if (services.text_width) return services.text_width(font, text);
    // Stand-in measure: 8 pixels a character, an escape "#xxxx#" counting as one.
    int width = 0;
    for (const char* p = text; p && *p; ++p) {
        // The length test keeps p[5] inside the text. "a#1234#b" counts as three characters, 24
        // pixels; a null text gives 0.
        if (*p == '#' && std::strlen(p) >= 6 && p[5] == '#') p += 5;
        width += 8;
    }
    return width;
}

int add_display_object(const DISPLAY_OBJECT_REQUEST& request)
{
    return services.add_object ? services.add_object(request) : -1;
}

std::uint16_t standard_rgb_to_pixel(int red, int green, int blue)
{
    if (services.rgb_to_pixel) return services.rgb_to_pixel(red, green, blue);
    // Packs 5 bits of red, 6 of green and 5 of blue: (255, 128, 0) gives 0xF800 | 0x0400 = 0xFC00.
    return static_cast<std::uint16_t>(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | ((blue & 0xFF) >> 3));
}
