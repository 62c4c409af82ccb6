// The retirements and new players in the game-object table, and their calls from the day road.
#pragma once

#include <memory>

#include "code/services/saved_game.h"

class PLAYER_REGEN_DAY_CALLS;

// A new game's retirements manager (the first retirements decided at once) and a loaded one's (retire.dat;
// a game saved without the member starts with empty lists; a damaged member refuses the load, null).
std::unique_ptr<SAVED_GAME_OBJECT> create_player_regen_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_player_regen_member(ZIP_ARCHIVE& archive);

// The evening's retirements and rebirths, the regen days, the player set-up file and the start fitness:
// installed from start-up on (the start menu reads the set-up file before any game); the daily steps do
// nothing while no retirements manager lives.
const PLAYER_REGEN_DAY_CALLS& player_regen_day_calls();
// Whether a retirements manager lives (for the checks).
bool player_regen_running();

// The generated squad fillers: a new game's and a loaded one's (nothing is saved); they answer the match day,
// the squad list and the signings while they live.
std::unique_ptr<SAVED_GAME_OBJECT> create_virtual_staff_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_virtual_staff_member(ZIP_ARCHIVE& archive);
