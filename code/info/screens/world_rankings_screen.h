// "FIFA World Rankings" and "UEFA Coefficients", opened from the menu bar.
#pragma once

#include <cstdint>

// Both answer 1 when the screen manager took the screen.
int open_world_rankings_screen();
void draw_world_rankings_screen();
std::int32_t world_rankings_screen_event(std::int16_t object);
// Frees the ranked list the screen kept.
void leave_world_rankings_screen();

int open_coefficients_screen();
void draw_coefficients_screen();
// Keeps the list's scroll row, then the menu bar and links; a plain list screen's events.
std::int32_t coefficients_screen_event(std::int16_t object);

namespace world_rankings_action {
inline constexpr std::int32_t first = 1, previous = 2, next = 3, last = 4;
}
// The page the page controls' action leads to from the page, of so many pages.
int world_rankings_page_after(std::int32_t action, int page, int pages);
