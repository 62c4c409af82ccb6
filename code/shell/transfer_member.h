// The transfer manager as a game object of the shell: made with a new game or from transfer.dat.
#pragma once

#include <memory>

#include "code/services/saved_game.h"

std::unique_ptr<SAVED_GAME_OBJECT> create_transfer_manager_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_transfer_manager_member(ZIP_ARCHIVE& archive);
