// The two shorthands the screens' sources share: the program's screen manager, and a 16-bit colour as the signed
// ink value the screen manager's calls take.
#pragma once

#include <cstdint>

class SCREEN_MANAGER;
SCREEN_MANAGER& screen_manager();

inline SCREEN_MANAGER& sm() { return screen_manager(); }
inline std::int16_t ink(std::uint16_t colour) { return static_cast<std::int16_t>(colour); }
