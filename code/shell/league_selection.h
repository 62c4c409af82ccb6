// The new-game choices: the league selection screen (foreground and background nations, their extra
// divisions, real players, attribute masking) and "Select Start Season"; their last Next creates the game.
#pragma once

#include <cstdint>

// Loads the database when none is (refused with the "No Memory" flag below 50 MB), preselects the interface
// language's home nation and opens the league selection screen.
void start_new_game();
void draw_league_selection();
std::int32_t league_selection_event(std::int16_t object);
void draw_start_season();
std::int32_t start_season_event(std::int16_t object);

// The league selection's actions, by code (10 Select All, 11 De-Select All, 12 the name, 13 "SELECTED",
// 14 "BACKGROUND", 56 the extra divisions, 57-60 the Yes/No options) on a nation (-1 for the codes that take
// none); what the event answers (-11 redraw).
std::int32_t apply_league_action(std::int32_t action, std::int32_t nation);
// The number of league units the free memory allows (free MB / 7, at least 1), or 0 for no limit.
std::int32_t league_unit_limit();
// Tests: the free memory figure in MB (null: the machine's).
void set_league_memory_probe(std::int32_t (*free_memory_mb)());
// Creates the game from the choices (the last Next): 1 when it was made, 0 when it was refused.
int create_chosen_game();
