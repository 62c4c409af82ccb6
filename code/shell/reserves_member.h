// The reserve competitions in the game-object table: rebuilt for every new game and load, never saved.
#pragma once

#include <memory>

#include "code/services/saved_game.h"

// A new game's reserve object (its sub-competitions are entered once the competition registry exists).
std::unique_ptr<SAVED_GAME_OBJECT> create_reserves_member();
// A load's: the registry exists by then, so the sub-competitions are entered at once.
std::unique_ptr<SAVED_GAME_OBJECT> load_reserves_member(ZIP_ARCHIVE& archive);
