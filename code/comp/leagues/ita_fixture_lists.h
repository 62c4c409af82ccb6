// The first-season fixture lists of the Italian divisions: the real 2001-02 pairings by club name, which the
// divisions play in a game whose first season is 2001 (a later season, or another first season, generates
// its pairings).
#pragma once

#include <cstdint>
#include <span>

#include "code/comp/league.h"

// A fixed fixture of a list: its date and the two clubs' ids (-1 when no club of the table has the name).
using NAMED_FIXTURE = PRESET_FIXTURE;

struct NAMED_DATE {
    std::int8_t day_of_month;
    std::int8_t month;  // 1-12
    std::int16_t year;
};
struct NAMED_TIE {
    std::int8_t home;  // index into the list's club names
    std::int8_t away;
};
struct NAMED_FIXTURE_LIST {
    const char* owner;  // the class that plays it
    std::span<const char* const> clubs;
    std::span<const NAMED_DATE> dates;  // one per match day
    std::span<const NAMED_TIE> ties;    // match day by match day, clubs / 2 each
};

// The season the lists are for.
inline constexpr std::int16_t first_list_season = 2001;

// The seven lists: Serie A, Serie B, then C1 groups A and B and C2 groups A, B and C.
std::span<const NAMED_FIXTURE_LIST> italian_fixture_lists();

// Builds the league's list from a list (every record by name through LEAGUE::set_named_fixture). A list with
// a club the table does not have is noted once in the debug text and dropped, so the league generates its
// pairings.
void set_first_season_fixtures(LEAGUE& league, const NAMED_FIXTURE_LIST& list);
