// The press store as a game object of the shell: made empty with a new game or read from media.dat, with the
// press's answers to the rest of the game installed while it lives.
#pragma once

#include <memory>

#include "code/services/saved_game.h"

std::unique_ptr<SAVED_GAME_OBJECT> create_media_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_media_member(ZIP_ARCHIVE& archive);

// The media outlets of the game's language (nothing saved; rebuilt on a language switch).
std::unique_ptr<SAVED_GAME_OBJECT> create_pundit_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_pundit_member(ZIP_ARCHIVE& archive);
