// The national teams in the game-object table: a new game's object, its load constructor, and the daily call
// it answers while it lives. So far the national teams keep the world ranking, saved as its own member.
#pragma once

#include <memory>

#include "code/services/saved_game.h"

std::unique_ptr<SAVED_GAME_OBJECT> create_national_teams_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_national_teams_member(ZIP_ARCHIVE& archive);
