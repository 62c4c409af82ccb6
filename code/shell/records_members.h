// The records and history as members of the running game: the staff records ("staff records.dat") and the
// clubs' season histories ("club history.dat"), with the services they answer while they live; and the hall
// of fame, which lives from start-up to shutdown across games.
#pragma once

#include <memory>

#include "code/services/saved_game.h"

std::unique_ptr<SAVED_GAME_OBJECT> create_staff_records_member();
std::unique_ptr<SAVED_GAME_OBJECT> create_club_records_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_club_records_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> load_staff_records_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> create_club_history_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_club_history_member(ZIP_ARCHIVE& archive);
// The award manager ("awards.dat"); a member that does not read whole refuses the load.
std::unique_ptr<SAVED_GAME_OBJECT> create_award_manager_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_award_manager_member(ZIP_ARCHIVE& archive);

// Start-up: reads (or makes) the hall of fame file and installs its service; shutdown frees it unwritten.
void open_hall_of_fame();
void close_hall_of_fame();
// After a saved game was written: the hall of fame is written too.
void save_hall_of_fame();
