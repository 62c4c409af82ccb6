// Saving the database into a saved game (or the files of a folder): one member per table under the file
// name of its index entry, a fresh index.dat, and the name files of the temporary folder.
//
// Links are ids in memory as on disk, so a save only reads the tables: a save that fails part-way leaves
// the database in memory exactly as it was and returns 0. A table without an entry in the index fails the
// save.
//
// A save is whole or absent: it is written beside its target ("<target>.saving"), flushed to the disk, and
// only then takes the target's place, so a save stopped at any moment leaves the old save (or nothing) as
// it was, never a mix of two. A saved game is a new archive in place of any file of that name (the first
// writer of a saved game); a folder save starts from the folder's old files and takes the folder's place
// in one swap. The folder must exist.
#pragma once

class ZIP_ARCHIVE;

// Format 3 (plain) or 4 (run-length coded) members of an archive of the given kind.
int save_database_to_saved_game(const char* container, int kind, int format);
// The same members into a saved game open for writing (the caller makes it whole or removes it).
int save_database_to_saved_game(ZIP_ARCHIVE& archive);
// 1 when everything was written, else 0. With to_container 0 the tables go to files of the folder `path`.
int save_database(const char* path, int to_container, int kind, int format);
