// Whether two clubs are direct rivals at the top of their league this season.
#pragma once

#include <cstdint>

struct CLUB;

inline constexpr std::uint8_t crucial_none = 0;
inline constexpr std::uint8_t crucial_title_race = 1;
inline constexpr std::uint8_t crucial_promotion_race = 3;

// 0 not rivals, 1 both in the title race of a division without promotion, 3 both in the promotion or
// play-off race of a division with promotion. Symmetric; no side effects.
std::uint8_t is_crucial_league_match(const CLUB* a, const CLUB* b);

// A team's standing blended from its games played, its ranking before the season, its current position and
// the best and worst final positions still open to it; the expectation weighs most early in the season.
double crucial_match_rating(int games, int ranking, int current, int best, int worst);
