// Invented people: the playing and non-playing data of a new person, drawn around a wanted ability.
#pragma once

#include <iterator>

#include "code/database/records/records.h"

namespace world {

class WORLD_RANDOM;

// The positions a squad is built from, in the order of the first eleven (4-4-2) and then the others.
enum class POSITION { goalkeeper, defender, wing_back, defensive_midfielder, midfielder, attacking_midfielder, striker };
inline constexpr POSITION squad_plan[] = {
    POSITION::goalkeeper, POSITION::defender, POSITION::defender, POSITION::wing_back, POSITION::wing_back,
    POSITION::defensive_midfielder, POSITION::midfielder, POSITION::midfielder, POSITION::attacking_midfielder,
    POSITION::striker, POSITION::striker,
    // the rest of the squad
    POSITION::goalkeeper, POSITION::defender, POSITION::defender, POSITION::midfielder, POSITION::striker,
    POSITION::wing_back, POSITION::defensive_midfielder, POSITION::attacking_midfielder, POSITION::goalkeeper,
    POSITION::defender, POSITION::midfielder, POSITION::striker, POSITION::defender, POSITION::midfielder,
    POSITION::wing_back, POSITION::striker, POSITION::defender, POSITION::midfielder, POSITION::defender,
    POSITION::attacking_midfielder, POSITION::striker, POSITION::midfielder, POSITION::defender, POSITION::goalkeeper};
static_assert(std::size(squad_plan) >= 35);

// A player's position ratings, feet and attributes, his abilities and reputations (on the data files'
// 1..200 scale) drawn around `target`; morale 10.
void invent_player(WORLD_RANDOM& random, PLAYER& p, POSITION position, int target, int age, int club_reputation);

// A chairman's, manager's, coach's, scout's or physio's abilities and attributes around `target`, strongest
// where his job needs them.
void invent_non_player(WORLD_RANDOM& random, NON_PLAYER& n, int job, int target, int side_reputation);

}  // namespace world
