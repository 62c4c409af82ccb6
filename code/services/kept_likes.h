// The favourite and disliked clubs and persons that a run of position rating ceilings keeps for the players whose
// lists hold some link (RATING_CEILING_INPUTS::likes_at).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct KEPT_LIKES {
    // His favourite and disliked clubs, then his favourite and disliked persons, three links each (-1 empty).
    using LISTS = std::array<std::int32_t, 12>;
    std::vector<LISTS> lists;
};
