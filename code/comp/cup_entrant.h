// One entrant of a knock-out cup or cup stage, as it lies in memory and in the cup's state file.
#pragma once

#include <cstddef>
#include <cstdint>

// Final places of an entrant.
inline constexpr std::int8_t entrant_still_in = 0;
inline constexpr std::int8_t entrant_winner = 1;
inline constexpr std::int8_t entrant_runner_up = 2;
inline constexpr std::int8_t entrant_third = 3;
inline constexpr std::int8_t entrant_fourth = 4;
inline constexpr std::int8_t entrant_knocked_out = -1;

#pragma pack(push, 1)
// The entrants of one round follow each other in the cup's list, in the order the concrete cup fills them.
struct CUP_ENTRANT {
    std::int32_t team;  // club id (club or national side); -1 while the entrant is still undecided
    std::int8_t seed;   // the lower value is the better seed
    std::int8_t place;  // 0 still in, 1 winner, 2 runner-up, 3 third, 4 fourth, -1 knocked out
};
#pragma pack(pop)
static_assert(sizeof(CUP_ENTRANT) == 6);
static_assert(offsetof(CUP_ENTRANT, seed) == 4 && offsetof(CUP_ENTRANT, place) == 5);
