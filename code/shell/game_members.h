// The manager objects of the built subsystems as rows of the game-object table: for each, the new game's
// object and the load constructor that reads it back from a saved game. While an object lives it answers
// the other subsystems' questions through its service interfaces; destroying it takes them away.
#pragma once

#include <memory>

#include "code/services/saved_game.h"

class HUMAN_MANAGER;
class MANAGER_MANAGER;
class CONTRACT_MANAGER;

// A new game's object of the row (TACTICS, HUMAN_MANAGER, HOST_COUNTRY, INJURY, STADIUM_MANAGER,
// FIXTURE_MANAGER, FINANCE, CONTRACT_MANAGER, MANAGER_MANAGER, TRAINING_MANAGER; NEWS and RANDOM_NUMBERS
// have their own); null when the row has no object of this kind or it cannot be made (after a report).
std::unique_ptr<SAVED_GAME_OBJECT> create_game_member(const char* object);
// The load constructor of such a row (null for any other), for the game-object table.
using LOAD_CONSTRUCTOR = std::unique_ptr<SAVED_GAME_OBJECT> (*)(ZIP_ARCHIVE& archive);
LOAD_CONSTRUCTOR game_member_loader(const char* object);

// The running game's objects that have no global of their own subsystem (forwarders of GAME's accessors);
// null between games.
HUMAN_MANAGER* running_human_manager();
MANAGER_MANAGER* running_manager_manager();
CONTRACT_MANAGER* running_contract_manager();
