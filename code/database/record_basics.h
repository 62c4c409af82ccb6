// What every database record shares: the link type and the stored date.
//
// Records are packed structs whose bytes are the file layout: little-endian, no padding, record i of a
// table has id i. A link is the int32 index of the linked record in its table, -1 for none, in the files
// and in memory alike. Fields are read and written by value; never take a reference or pointer to a field
// of a packed record (the compiler warns), copy it out instead.
#pragma once

#include <cstdint>

using RECORD_LINK = std::int32_t;
inline constexpr RECORD_LINK no_link = -1;

#pragma pack(push, 1)

// A calendar date as stored: day of the year from 0, year, leap-year flag.
struct RECORD_DATE {
    std::int16_t day;
    std::uint16_t year;
    std::int32_t leap_year;
};
static_assert(sizeof(RECORD_DATE) == 8);

#pragma pack(pop)
