// What the boards' judgement reads of a club's world, in one place for the season's expectations, the
// statements and the weekly evaluation: the chairman's staff data, the club's financial state, its line in
// its division's statistics and its league's places.
#pragma once

#include <cstdint>

#include "base/date.h"

struct CLUB;
struct NON_PLAYER;
struct STAFF;
struct COMP_TEAM_STATS;

namespace board_view {

// The chairman's staff data; null without a chairman or without his data.
const NON_PLAYER* chairman_data(const CLUB& club);
const STAFF* chairman_of(const CLUB& club);
// A chairman's business acumen, 1-20 (the first of his hidden bytes).
int business_acumen(const NON_PLAYER& chairman);
// The chairman's patience, `fallback` without his data.
int patience(const CLUB& club, int fallback);
// The club's financial state: 2 rich, 1 secure, 0 ordinary, -1 poor, -2 in debt; `known` false (state 0)
// when the club keeps no finances.
int financial_state(const CLUB& club, bool* known = nullptr);
// The club's line in its division's statistics; null when the division has no object or no line for it.
const COMP_TEAM_STATS* division_stats(const CLUB& club);
// A side's line in the statistics of a competition; null without one.
const COMP_TEAM_STATS* comp_stats(std::int32_t comp, const CLUB& club);
// Whether the club's division is the generic "A Lower Division" of clubs without a division of their own.
bool plays_in_generic_lower_division(const CLUB& club);
// Days from the date to today.
int days_ago(const DATE& date);

// The places of the club's division.
struct DIVISION {
    int teams = 0;
    int reputation = 0;
    int promoted = 0;
    int play_offs = 0;
    int relegated = 0;
    bool promotes = false;   // a league with promotion places
    bool relegates = false;  // a league with relegation places
    bool top = true;         // no competition above it in its chain
};
DIVISION division_of(std::int32_t comp);

}  // namespace board_view
