// Small helpers the contract code shares: the running game's tables, dates and the new transfer system.
#pragma once

#include <cstdint>

#include "base/date.h"

struct STAFF;
struct CLUB;
struct NATION;
struct PLAYER;
struct NON_PLAYER;
class DATABASE_TABLES;

namespace contract_detail {

DATABASE_TABLES& db();
DATE today();
DATE game_start();
// Whether the new transfer regulations are in force, and the day they came into force.
bool new_transfer_system_in_force();
DATE new_transfer_system_date();

const CLUB* club_of(std::int32_t id);
const NATION* nation_of(std::int32_t id);
const PLAYER* player_of(const STAFF& person);
const NON_PLAYER* non_player_of(const STAFF& person);
// The person's command 0..10 of the language of the club's nation; -1 when the club has no nation.
int language_level_at(const STAFF& person, const CLUB& club);
// How much the club's league and size lift a player's price; a club of professional status 2 has its
// division's figure divided by `professional_factor` more. Without a club a random 1..3.
double club_factor(const CLUB* club, double professional_factor);
// What a release clause asks on top of the player's value: twice the value, or 95 % of it and 150,000, with
// only a fifth of the excess over 2,500,000 counted.
double release_clause_extra_fee(double value);

}  // namespace contract_detail
