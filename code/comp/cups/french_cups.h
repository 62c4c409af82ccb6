// What the French cups share: the lower club's right to host and the match rules (five substitutes named in
// the final).
#pragma once

#include <cstdint>

struct CLUB;
struct FIXTURE;

// The cup's amateur places (groups 1 to 4) in a season: 184 in 2000, 182 otherwise.
int french_cup_lower_places(int season_year);
// The club to play at home instead of the drawn home club (the lower club hosts), or null for the drawn order.
const CLUB* french_cup_host(const CLUB* home, const CLUB* away);
// Substitutes named (5 in the final) and substitutions allowed into the fixture's rule byte.
void french_cup_match_rules(FIXTURE& fixture, std::uint8_t substitutes, std::uint8_t substitutions);
