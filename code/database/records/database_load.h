// Loading the database: from index.dat and the table files of the data folder (a new game) or of a saved
// game. A load replaces the whole database; it sizes every table first (with the spare people of a new
// game, the human-manager slots, the virtual people and the spare competition slots), reads and converts
// the tables, checks their links, repairs inconsistent people and sets the index globals.
//
// A saved game is checked before anything is taken from it: record versions, counts against the files that
// hold them and the club id map. Damaged input is refused with an error report and result 0, leaving an
// empty database; the game goes on.
#pragma once

class ZIP_ARCHIVE;

// 1 on success, 0 on failure.
int load_database_from_folder(const char* folder);
int load_database_from_saved_game(const char* container);
// From a saved game open for reading.
int load_database_from_saved_game(ZIP_ARCHIVE& archive);
int load_database(const char* path, int from_container);
