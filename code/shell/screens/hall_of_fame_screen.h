// The "Hall of Fame" screen over the hall of fame kept across games (through HALL_OF_FAME_SERVICES).
// Variables: 0 the table shown, 1 the first visible row, 2 the table's area.
#pragma once

#include <cstdint>

namespace hall_action {
inline constexpr std::int32_t view_table = 46, save_as_text = 47, merge_in = 48;
}
// The file selector's answer kinds.
namespace hall_answer {
inline constexpr std::int32_t save_as_text = 40, merge_in = 41;
}

// Opens the screen (not a pop-up) with its three variables 0; 1.
int open_hall_of_fame_screen();
void draw_hall_of_fame();
std::int32_t hall_of_fame_event(std::int16_t object);
