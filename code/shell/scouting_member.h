// The scout manager as a game object of the shell: made with a new game or from scout_manager.dat.
#pragma once

#include <memory>

#include "code/services/saved_game.h"

std::unique_ptr<SAVED_GAME_OBJECT> create_scout_manager_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_scout_manager_member(ZIP_ARCHIVE& archive);

// The fog-of-war manager as a game object: a new game's takes the set-up's Attribute Masking; a loaded one
// reads fog.dat (and with it the switch).
std::unique_ptr<SAVED_GAME_OBJECT> create_fog_of_war_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_fog_of_war_member(ZIP_ARCHIVE& archive);
