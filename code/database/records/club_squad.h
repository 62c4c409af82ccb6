// Finding places in a club's squad.
//
// The squad's places are packed fields at any alignment: they are searched and set by index and by value, never
// through a pointer or reference into the record.
#pragma once

#include <array>

#include "code/database/records/club_record.h"

inline constexpr int squad_places = static_cast<int>(sizeof(CLUB::squad) / sizeof(CLUB::squad[0]));

// The squad's places copied out by value, for a loop over them (a range-for over the packed array itself would
// bind references to its places).
inline std::array<RECORD_LINK, squad_places> squad_links(const CLUB& club)
{
    std::array<RECORD_LINK, squad_places> links;
    for (int at = 0; at < squad_places; ++at) links[static_cast<std::size_t>(at)] = club.squad[at];
    return links;
}

// The first squad place that holds `id` (no_link finds a free place), or -1.
inline int squad_place_of(const CLUB& club, RECORD_LINK id)
{
    for (int at = 0; at < squad_places; ++at)
        if (club.squad[at] == id) return at;
    return -1;
}
