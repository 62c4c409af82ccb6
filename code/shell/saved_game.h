// Saving and loading a whole game: the database, general.dat, one member for each manager object of the
// game-object table (in the table's save order), the game's temporary state files, the random generator's
// state and the transfer-rules member.
//
// A save is written to "temp_save_file.<process id><extension>.part" beside the target and takes the
// target's name only when every member was written, synced and closed; any failure removes the temporary
// file and leaves the old saved game and the running game as they were. Temporaries left in the folder by a
// process that no longer runs (a kill during a save) are removed by the next save there. A load checks the archive's kind, general.dat's
// version, length, counts, ids and texts against the database it loaded before it builds anything; a
// refusal reports "Load Game Error", cleans the game up and returns 0.
#pragma once

#include <string>

// Saves the running game at the path as kind 22 (saved game) or 23 (quick start file). 1 on success; 0
// when refused (disk_space_low_flag or memory_low_flag set, nothing written) or failed.
int save_game_data(const char* path, int kind);
// Why the last save or load failed: the file and what went wrong (for a write: the member, the call and the
// system's reason); empty after a success.
const std::string& save_failure_reason();
const std::string& load_failure_reason();
// The name a save to the path is written under until it is complete.
std::string save_temporary_path(const std::string& path);
// Loads a saved game or quick start file written by save_game_data (or an older form). 1 on success.
int load_game_data(const char* path);
// The free disk space and memory below which saving, loading and continuing stop (MB).
inline constexpr int least_free_disk_mb = 25;
