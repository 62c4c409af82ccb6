/*
 * Keeps one ready 16-bit pixel value for each named colour, so drawing code needs no conversion of
 * its own. A single call refills the whole set from the screen's current pixel format. Before the
 * first call every value is zero, and a value copied elsewhere does not follow a later refill.
 */
#include "base/display/colours.h"

#include "base/display/graphics.h"

std::uint16_t colour_black, colour_white, colour_light_grey, colour_red, colour_dark_red, colour_orange,
    colour_brown, colour_yellow, colour_light_yellow, colour_green, colour_dark_green, colour_cyan,
    colour_light_cyan, colour_blue, colour_sky_blue, colour_navy, colour_dark_navy, colour_purple,
    colour_dark_purple, colour_rose_brown, colour_grey, colour_pale_grey, colour_silver, colour_dark_grey,
    colour_teal;

void set_screen_colours()
{
    const bool wide_green = is_565(screen_pixel_format());
    // The first nine are fixed values for each format.
    colour_black = 0x0000;
    colour_white = wide_green ? 0xFFFF : 0x7FFF;
    // Green has six bits in 5-6-5 but five in 5-5-5, so its level doubles: 0xE71C is 28, 56, 28
    // and 0x739C is 28, 28, 28.
    colour_light_grey = wide_green ? 0xE71C : 0x739C;
    colour_red = wide_green ? 0xF800 : 0x7C00;
    colour_dark_red = wide_green ? 0x8000 : 0x4000;
    // Full red with half green: 32 of 63 in the wide format, 16 of 31 in the other.
    colour_orange = wide_green ? 0xFC00 : 0x7E00;
    colour_brown = wide_green ? 0x8200 : 0x4100;
    colour_yellow = wide_green ? 0xFFE0 : 0x7FE0;
    colour_light_yellow = wide_green ? 0xFFF0 : 0x7FF0;

    const PIXEL_FORMAT& format = screen_pixel_format();
    auto pixel = [&format](int red, int green, int blue) { return rgb_to_pixel(red, green, blue, &format); };
    colour_green = pixel(0, 128, 0);
    colour_dark_green = pixel(0, 64, 0);
    colour_cyan = pixel(0, 255, 255);
    colour_light_cyan = pixel(128, 255, 255);
    colour_blue = pixel(0, 0, 255);
    colour_sky_blue = pixel(0, 128, 255);
    colour_navy = pixel(0, 0, 128);
    colour_dark_navy = pixel(0, 0, 96);
    colour_purple = pixel(128, 0, 128);
    colour_dark_purple = pixel(64, 0, 64);
    colour_rose_brown = pixel(128, 64, 64);
    colour_grey = pixel(128, 128, 128);
    colour_pale_grey = pixel(224, 224, 224);
    colour_silver = pixel(192, 192, 192);
    colour_dark_grey = pixel(64, 64, 64);
    colour_teal = pixel(0, 128, 128);
}
