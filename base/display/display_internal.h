// Shared between the display's source files; not for other modules.
#pragma once

#include <cstdint>

class DISPLAY;

// The arrow masks of menu markers and scroll bar buttons: width, height, then the cells row by row.
extern const std::uint8_t menu_arrow_left_mask[];
extern const std::uint8_t menu_arrow_right_mask[];
extern const std::uint8_t menu_arrow_up_mask[];
extern const std::uint8_t menu_arrow_down_mask[];

// Whether the page on screen has been drawn since its last clear: the current display's flag, or the
// given display's when no current display is set.
bool display_shown(const DISPLAY* own);
