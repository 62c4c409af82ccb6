// One row of a league's calendar, as a concrete league writes it and as it lies in the league's state file.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int match_day_slot_count = 8;
inline constexpr std::int8_t slot_kind_end = -1;   // ends a match day's list of slots
inline constexpr std::int8_t slot_kind_quiet = 3;  // a move without news; on the first slot: all slots filled at once

#pragma pack(push, 1)

// A further slot of a match day to which fixtures can be moved.
struct MATCH_DAY_SLOT {
    std::int32_t value;       // venue value for a fixture moved here
    std::int8_t weekday;      // -1, or 0 Monday .. 6 Sunday
    std::int8_t part_of_day;  // -1 .. 2
    std::int8_t kind;         // -1 .. 4; -1 ends the list
};
static_assert(sizeof(MATCH_DAY_SLOT) == 7);

struct LEAGUE_MATCH_DAY {
    std::int16_t day;          // day of year, 0-based
    std::int16_t year_offset;  // from the season year
    std::uint8_t part_of_day;
    MATCH_DAY_SLOT slots[match_day_slot_count];
    std::int32_t venue;
};
static_assert(sizeof(LEAGUE_MATCH_DAY) == 65);
static_assert(offsetof(LEAGUE_MATCH_DAY, slots) == 5 && offsetof(LEAGUE_MATCH_DAY, venue) == 61);

#pragma pack(pop)
