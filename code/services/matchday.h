// What match day and its statistics offer the screens of other subsystems. Installed by the shell.
#pragma once

#include <cstdint>

#include "base/date.h"

// One player line of a recorded match's statistics block.
struct PLAYER_LINE_VIEW {
    std::int32_t person = -1;
    std::int32_t first_name = -1;
    std::int32_t second_name = -1;
    std::int32_t common_name = -1;
    DATE date_of_birth;
    std::int32_t shirt_number = 0;
    std::uint8_t state = 251;  // 251: the line holds no player
};

// The player lines of one recorded match (side 0 home, 1 away; line 0..19). Default: every line empty.
class RECORDED_MATCH_LINES {
public:
    virtual ~RECORDED_MATCH_LINES() = default;
    virtual PLAYER_LINE_VIEW get_line(int /*side*/, int /*line*/) const { return {}; }
};
