// What every database record shares: the link type and the stored date.
//
// Records are packed structs whose bytes are the file layout: little-endian, no padding, record i of a
// table has id i. A link is the int32 index of the linked record in its table, -1 for none, in the files
// and in memory alike. Fields are read and written by value; never take a reference or pointer to a field
// of a packed record (the compiler warns), copy it out instead.
#pragma once

#include <cstdint>

#include "base/date.h"

using RECORD_LINK = std::int32_t;
inline constexpr RECORD_LINK no_link = -1;

#pragma pack(push, 1)

// A calendar date as stored: DATE's bytes in a packed field, converted to and from DATE by value (DATE's
// own operations must not run on a misaligned date inside a record).
struct RECORD_DATE {
    std::int16_t day;
    std::uint16_t year;
    std::int32_t leap_year;

    operator DATE() const
    {
        DATE date;
        date.day = day;
        date.year = year;
        date.leap = leap_year;
        return date;
    }
    RECORD_DATE& operator=(const DATE& date)
    {
        day = date.day;
        year = date.year;
        leap_year = date.leap;
        return *this;
    }
};
static_assert(sizeof(RECORD_DATE) == 8 && sizeof(DATE) == 8);

#pragma pack(pop)

// The bytes of a record seen as an array, for the field-by-field code of the converters and checks.
template <class RECORD>
const std::uint8_t* record_bytes(const RECORD& record)
{
    return reinterpret_cast<const std::uint8_t*>(&record);
}

template <class RECORD>
std::uint8_t* record_bytes(RECORD& record)
{
    return reinterpret_cast<std::uint8_t*>(&record);
}
