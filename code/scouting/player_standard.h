// The player quality a club expects of a squad member, on the players' current-ability scale, from its
// reputation, crowds, division, continental football, status, squad size and money.
#pragma once

#include <cstdint>

struct CLUB;

// At least 500. `raw` (when given) receives the club level X after the halving for clubs that are not
// professional; with `base` the level is taken from it and the squad and money adjustments are skipped.
std::int32_t get_club_player_standard(const CLUB& club, std::int32_t* raw, const std::int16_t* base);
