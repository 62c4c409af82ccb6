// The English levels the cups choose their clubs from: the first to fourth league levels, the fifth (the
// national non-league division) and the database's placeholder lower division (none in the default world).
#pragma once

#include <cstdint>

inline constexpr std::uint8_t english_ruling_body_index = 9;

struct ENGLISH_LEVELS {
    std::int32_t level[5];       // first to fifth level, competition ids (-1 missing)
    std::int32_t placeholder;    // the lower division that holds the clubs below the non-league levels, -1 none

    bool is_league(std::int32_t division) const
    {
        for (int k = 0; k < 4; ++k)
            if (division >= 0 && division == level[k]) return true;
        return false;
    }
    bool is_league_or_fifth(std::int32_t division) const { return is_league(division) || (division >= 0 && division == level[4]); }
    // 0 for the first level .. 4 for the fifth; -1 for any other division.
    int level_of(std::int32_t division) const
    {
        for (int k = 0; k < 5; ++k)
            if (division >= 0 && division == level[k]) return k;
        return -1;
    }
};

// The levels of the loaded database.
ENGLISH_LEVELS english_levels();
