// The named screen colours: 16-bit pixels in the screen's format, set at every mode change.
#pragma once

#include <cstdint>

extern std::uint16_t colour_black, colour_white, colour_light_grey, colour_red, colour_dark_red, colour_orange,
    colour_brown, colour_yellow, colour_light_yellow, colour_green, colour_dark_green, colour_cyan,
    colour_light_cyan, colour_blue, colour_sky_blue, colour_navy, colour_dark_navy, colour_purple,
    colour_dark_purple, colour_rose_brown, colour_grey, colour_pale_grey, colour_silver, colour_dark_grey,
    colour_teal;

// Fills the named colours for the screen's pixel format.
void set_screen_colours();
