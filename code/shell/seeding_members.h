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

// The yearly continental entry of the continents whose club competitions do not ask for it themselves yet
// (South America): the new-game set-up and the day road ask for it. The European cups ask UEFA_SEEDING at
// their set-up and at each new season. Runs the seeding's yearly update (once a calendar year).
void run_continental_entry();
// The day road's stand-in for those continents' club competitions' new season: the entry of the year from
// 1 July, once the leagues have closed their seasons.
void continental_entry_day(const DATE& today);
