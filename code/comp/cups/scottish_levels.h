// The Scottish league levels the cups choose their clubs from (the competitions of the four league classes).
#pragma once

#include <cstdint>

inline constexpr std::uint8_t scottish_ruling_body_index = 25;

struct SCOTTISH_LEVELS {
    std::int32_t level[4];  // premier, first, second, third division ids (-1 missing)

    int level_of(std::int32_t division) const
    {
        for (int k = 0; k < 4; ++k)
            if (division >= 0 && division == level[k]) return k;
        return -1;
    }
};

SCOTTISH_LEVELS scottish_levels();
