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

// The South American seeding's yearly update (once a calendar year) at the new-game set-up, so that a game
// without the Copa Libertadores still has the year's places; the Copa Libertadores asks for it itself at its
// set-up, at each new season and on its entry evening.
void run_continental_entry();
