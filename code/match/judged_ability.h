// How a member of staff sees a player's ability, and a player's claim to the captaincy.
#pragma once

#include <cstdint>

struct JUDGE_OF_POTENTIAL;
struct STAFF;
struct CLUB;
struct MATCH_PLAYER;

// Mode 2 judges current ability, any other mode potential. A reputation of 0 or more is used as given; a
// negative one is looked up as the judge (else the club's manager) sees him. The same judge sees the same
// figure for the same player throughout one game (it rests on the game's unique id).
std::int16_t get_judged_ability(const STAFF* judge, const STAFF* person, const CLUB* club, int mode,
                                std::int16_t reputation);
// Potential as get_judged_ability judges it (any mode but 2) with a reputation of 0 or more, from what it
// reads of the judge given apart.
std::int16_t get_judged_potential(const JUDGE_OF_POTENTIAL& judge, const STAFF& person, std::int16_t reputation);

// With a match player his person is rated. -10000 without a person.
std::int16_t get_captain_rating(const STAFF* person, const MATCH_PLAYER* match_player, const CLUB* club);
