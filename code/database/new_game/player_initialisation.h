// Preparing the people of a new game: every missing value of the reduced database filled in, reputations
// and attributes brought to the game's scales, and, when the real players are not wanted, the database
// disguised with made-up players.
#pragma once

struct DATE;
struct STAFF;

// Fills in every person of the running game's database for a game that starts today.
void initialise_players(const DATE& today);

// Disguises the database: identities exchanged between clubs, new names, squad attributes and abilities
// exchanged, caps and goals redrawn.
void make_fictional_players();
void swap_person_identities();
void swap_squad_attributes();
// Copies every field of the source person into the destination; returns the destination.
STAFF* copy_staff_record(STAFF* destination, const STAFF* source);
