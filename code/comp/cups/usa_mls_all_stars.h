// The league's all-star game: its squads' candidates, for the pick and its tests.
#pragma once

#include <vector>

struct CLUB;
struct DATE;
struct STAFF;

// The players of the club's squad who can be picked for the all-star game on the date: a player record,
// not injured, on no representative duty that day and under contract with the club.
std::vector<STAFF*> all_star_candidates(const CLUB& club, const DATE& match_date);

// Whether the club is a representative side: a national side or one of the league's two all-star sides (their
// squads name players of other clubs).
bool is_representative_side(const CLUB* club);
