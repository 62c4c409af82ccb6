// Match day's manager objects in the game-object table: the statistics store (match_stats.dat), the
// officials (off.dat), the simulated friendlies (simulated_stats.dat) and the weather (not saved), each
// with its new-game constructor and its load constructor.
#pragma once

#include <memory>

#include "code/services/saved_game.h"

std::unique_ptr<SAVED_GAME_OBJECT> create_match_stats_member(int slot_count);
std::unique_ptr<SAVED_GAME_OBJECT> load_match_stats_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> create_officials_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_officials_member(ZIP_ARCHIVE& archive);
std::unique_ptr<SAVED_GAME_OBJECT> create_simulated_stats_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_simulated_stats_member(ZIP_ARCHIVE& archive);
// The weather keeps no member in a new game: it starts from fresh values.
std::unique_ptr<SAVED_GAME_OBJECT> create_weather_member();
std::unique_ptr<SAVED_GAME_OBJECT> load_weather_member(ZIP_ARCHIVE& archive);
// The store's slot count of a new game by the game options: 5,000 with 0x400, 20,000 with 0x800, else 10,000.
int match_stats_slots_for_options(std::uint32_t options);
