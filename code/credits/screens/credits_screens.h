// The "Game Credits" screen (the credits sections over two pages, with a View list that jumps to any section's
// heading) and the "Web Sites" screen (the project's own sites and the unofficial ones of fancluburls.txt).
#pragma once

#include <cstdint>

// Both answer 1 when the screen manager took the screen, 0 when it refused it.
int open_game_credits_screen();
void draw_game_credits_screen();
std::int32_t process_game_credits_event(std::int16_t object);

int open_web_sites_screen();
void draw_web_sites_screen();
void add_publisher_sites();
void add_unofficial_sites();

// The View list's action: parameter = page x 65,536 + the page row of the section's heading.
inline constexpr std::int32_t credits_view_action = 100;
