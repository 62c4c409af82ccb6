// Ending a game and the small utilities of the game shell: the human slot records, the game title and its
// colours, the region lists of the automatic set-up and two sort comparators.
#pragma once

#include <cstdint>
#include <string>

#include "code/services/human_managers.h"
#include "code/services/screen_shell.h"

struct STAFF;
struct NATION;
struct CLUB;

// The record of the person's human slot; with none, that of the current player slot's manager; null when
// there is no such manager or the person is not in a human slot.
HUMAN_SLOT_RECORD* get_human_slot_record(const STAFF* person = nullptr);
// The human slot (0-15) of a person, or -1.
int human_slot_of(const STAFF* person);
// Every record back to its initial values.
void reset_human_slot_records();

// Ends the game: closes the screens (flag 1: every manager's screens, leave callbacks first), destroys
// every game object, the competitions and the runtime tables, deletes the game's temporary files, frees the
// database and sets the date to 1 January 2001 in the morning. Returns 1; safe with no game.
int clean_up_game(int flag);

// The folder of the game's temporary state files ("*.tmp"): the ZEV_TEMP folder, where every subsystem
// writes its state files and the database its name files. While the program runs (open_game_temp_folder)
// that is a folder of the game's own inside the user's ZEV_TEMP, so that the clean-up's sweep of "*.tmp"
// never reaches a file the game did not write.
std::string game_temp_folder();
inline constexpr const char* game_temp_folder_name = "tactivo_game_files";
// Creates the game's own folder inside the ZEV_TEMP folder and points ZEV_TEMP at it; 1, or 0 after a
// report when it cannot be made (ZEV_TEMP then stays the user's folder). A ZEV_TEMP given by the user may be
// shared by other running copies: the folder is then locked ("<name>.lock" beside it, kept), and a copy that
// finds the name locked takes "<name>_2", "<name>_3" and so on.
int open_game_temp_folder();
// Empties the game's own folder, removes it and points ZEV_TEMP back at the user's folder.
void close_game_temp_folder();
// Deletes every "*.tmp" file of the game's temporary folder.
void delete_game_temp_files();

// The translated title of the program, in one buffer that each call overwrites.
const char* get_game_title();
// The title's text colour (1) or background colour (0).
std::uint16_t get_title_colour(int which);
// 1 when the text holds "ALL", or the first region keyword found lists the nation.
int nation_in_region_list(const NATION* nation, const char* text);
// Sort orders for qsort: nations by nationality, continents (int32 indexes) by name; missing ones last.
int compare_nations_by_nationality(const void* a, const void* b);
int compare_continents_by_name(const void* a, const void* b);
