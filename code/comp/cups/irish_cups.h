// What the Irish cups share: the ruling body, the national divisions and the test for a club based in Leinster.
#pragma once

#include <cstdint>

struct CLUB;

inline constexpr std::uint8_t irish_ruling_body_index = 16;

// Whether the city of the club's home stadium begins with "Dubl" or is one of the Leinster towns (exact,
// case-sensitive); a club without a stadium or city is not.
bool is_leinster_club(const CLUB* club);
// Whether the club plays in either national division.
bool plays_in_irish_national_division(const CLUB& club);
