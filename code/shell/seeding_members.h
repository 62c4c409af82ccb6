// The continental seedings and the squad manager in the game-object table: a new game's objects, their load
// constructors, and the services they answer while they live.
#pragma once

#include <memory>

#include "base/date.h"
#include "code/services/saved_game.h"

std::unique_ptr<SAVED_GAME_OBJECT> create_uefa_seeding_member();
std::unique_ptr<SAVED_GAME_OBJECT> create_conmebol_seeding_member();
std::unique_ptr<SAVED_GAME_OBJECT> create_squad_manager_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_uefa_seeding_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> load_conmebol_seeding_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> load_squad_manager_member(ZIP_ARCHIVE& archive);

// The yearly continental entry that the continental club competitions ask for at their set-up and at each
// new season; until they exist the new-game set-up and the day road ask for it. Runs each seeding's yearly
// update (once a calendar year).
void run_continental_entry();
// The day road's stand-in for the continental club competitions' new season: the entry of the year from
// 1 July, once the European leagues have closed their seasons.
void continental_entry_day(const DATE& today);
