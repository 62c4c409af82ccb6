// Small helpers the contract code shares: the running game's tables, dates and the new transfer system.
#pragma once

#include <cstdint>

#include "base/date.h"
#include "code/database/records/database_tables.h"

namespace contract_detail {

// The table look-ups are inline: the evening's pass over every person asks for them at every step.
inline DATABASE_TABLES& db() { return database_tables(); }
DATE today();
DATE game_start();
// Whether the new transfer regulations are in force, and the day they came into force.
bool new_transfer_system_in_force();
DATE new_transfer_system_date();

inline const CLUB* club_of(std::int32_t id) { return db().clubs.get(id); }
inline const NATION* nation_of(std::int32_t id) { return db().nations.get(id); }
inline const PLAYER* player_of(const STAFF& person) { return db().players.get(person.player); }
inline const NON_PLAYER* non_player_of(const STAFF& person) { return db().non_players.get(person.non_player); }
// The person's command 0..10 of the language of the club's nation; -1 when the club has no nation.
int language_level_at(const STAFF& person, const CLUB& club);
// How much the club's league and size lift a player's price; a club of professional status 2 has its
// division's figure divided by `professional_factor` more. Without a club a random 1..3.
double club_factor(const CLUB* club, double professional_factor);
// What a release clause asks on top of the player's value: twice the value, or 95 % of it and 150,000, with
// only a fifth of the excess over 2,500,000 counted.
double release_clause_extra_fee(double value);

}  // namespace contract_detail
