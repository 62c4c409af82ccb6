// The new-game reduction: invented staff to fill the clubs of the played nations, then the person and club
// tables shrunk to what the chosen nations and database size need.
//
// After the reduction every STAFF, PLAYER, NON_PLAYER, STAFF_PREFERENCES and CLUB id equals its position,
// every link names the same person or club as before (or none when that one was dropped), the human-manager
// slots are the last persons, and club_id_map gives each kept club's id in the database as loaded.
#pragma once

#include <cstdint>

// The size code is the database-size setting: 1 normal, 2 minimum (both restricted), 4 maximum.
void shrink_database_staff(std::uint8_t size_code);
void shrink_database_clubs(std::uint8_t size_code);

// Fills the coach, scout and physio slots of the played nations' clubs and makes one unattached manager
// for every club in want of one, from the spare person records. 1 when it ran to the end, 0 when it
// stopped because no spare record was left.
int generate_extra_non_playing_staff();

// The club reputation from which rule 7 of the person decision keeps a club's people.
inline constexpr std::int16_t kept_club_reputation = 6500;
