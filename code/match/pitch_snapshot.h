// The players on a pitch plan, as the match screen draws them: each zone of the 9 x 12 grid split into
// 3 x 3 sub-cells.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct PITCH_SNAPSHOT_ENTRY {
    std::uint8_t column;      // sub-cell column 0..26
    std::uint8_t row;         // sub-cell row 0..35
    std::uint8_t squad_slot;  // the player's squad slot
    std::int16_t position_code;
    std::uint8_t visible;
};
static_assert(sizeof(PITCH_SNAPSHOT_ENTRY) == 6);

struct PITCH_SNAPSHOT {
    std::uint8_t ball_column;
    std::uint8_t ball_row;
    PITCH_SNAPSHOT_ENTRY entries[2][11];  // by side and formation slot
};
#pragma pack(pop)
static_assert(sizeof(PITCH_SNAPSHOT) == 134);
