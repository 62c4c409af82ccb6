// The manager objects of the other subsystems in the game-object table: for each, the object the table
// owns (or the subsystem's own store it stands for), its save through the subsystem's writer, its load
// constructor and its end. A new game creates them through the create_* functions; a load through the
// load_* constructors that the table's rows name. Each object installs the services it answers while it
// lives and takes them back when it goes.
#pragma once

#include <memory>

#include "code/services/saved_game.h"

class CONTRACT_MANAGER;
class HUMAN_MANAGER;
class MANAGER_MANAGER;

// A new game's objects (the stadiums after the host countries). The contract, human-manager and board tables start empty: the new-game set-up
// fills them (initialise_all_staff_contracts, MANAGER_MANAGER::new_game). Null when one cannot be made.
std::unique_ptr<SAVED_GAME_OBJECT> create_finance_member();
std::unique_ptr<SAVED_GAME_OBJECT> create_injury_member();
std::unique_ptr<SAVED_GAME_OBJECT> create_contract_member();
std::unique_ptr<SAVED_GAME_OBJECT> create_human_manager_member();
std::unique_ptr<SAVED_GAME_OBJECT> create_manager_manager_member();
std::unique_ptr<SAVED_GAME_OBJECT> create_tactics_member();
std::unique_ptr<SAVED_GAME_OBJECT> create_training_member();
std::unique_ptr<SAVED_GAME_OBJECT> create_stadium_member();
std::unique_ptr<SAVED_GAME_OBJECT> create_host_country_member();
// The friendlies: a new game's (no Friendly.tmp) or a loaded one's, from the temporary folder.
std::unique_ptr<SAVED_GAME_OBJECT> create_friendly_member();
// The calendar of the year of today.
std::unique_ptr<SAVED_GAME_OBJECT> create_fixture_member();

// The load constructors of the table's rows: each reads its member of the saved game (or its state file
// unpacked into the game's temporary folder) written by a game of the version the load took from
// general.dat; null after a report when the member is damaged.
std::unique_ptr<SAVED_GAME_OBJECT> load_finance_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> load_injury_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> load_contract_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> load_human_manager_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> load_manager_manager_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> load_tactics_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> load_training_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> load_stadium_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> load_host_country_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> load_friendly_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> load_fixture_member(ZIP_ARCHIVE& archive);


// The players' statistics and the discipline manager (their stores are the subsystems' own): a new game
// starts them fresh, a load reads "player stats.dat" and "discipline.dat".
std::unique_ptr<SAVED_GAME_OBJECT> create_player_stats_member();
std::unique_ptr<SAVED_GAME_OBJECT> create_discipline_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_player_stats_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> load_discipline_member(ZIP_ARCHIVE& archive);

// The fines, absences and disputes: a new game starts them empty, a load reads fine.dat, awol.dat and
// dispute.dat (a game saved before a member existed starts that module empty; a damaged one refuses the load).
std::unique_ptr<SAVED_GAME_OBJECT> create_fine_member();
std::unique_ptr<SAVED_GAME_OBJECT> create_awol_member();
std::unique_ptr<SAVED_GAME_OBJECT> create_dispute_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_fine_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> load_awol_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> load_dispute_member(ZIP_ARCHIVE& archive);
