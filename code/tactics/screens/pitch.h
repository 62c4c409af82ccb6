// A football pitch drawn as GUI objects of the current display: grass, stripes and markings scaled at a
// number of pixels per yard. The screens then place players inside the rectangle within the touchlines.
#pragma once

#include <cstdint>

// Adds the pitch's objects (to the owning area, or to none with -1) and writes the rectangle inside the
// touchlines. Goals at the left and right ends with a non-zero orientation, else at the top and bottom.
int draw_pitch(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t* inner_x1,
               std::int32_t* inner_y1, std::int32_t* inner_x2, std::int32_t* inner_y2, std::int32_t orientation,
               std::int16_t area, float scale);
