// The "Game Settings" pop-up. Mode: 0 opened by the start menu at the first run (no game.cfg), 1 by the
// start menu's item, 2 from the menu bar on the PC that runs the game, 3 from the menu bar on a client PC.
// In a game (2, 3) the database size and the matches stored cannot change; on a client PC (3) the
// language, currency, font and auto-save lists are not offered.
#pragma once

#include <cstdint>

namespace settings_action {
inline constexpr std::int32_t reset = 39, cancel = 40, ok = 41, language = 42, currency = 43, option = 44,
                              auto_save = 45, font = 61;
}
inline constexpr int settings_language_count = 19;
inline constexpr int settings_currency_count = 26;

// Opens the pop-up for the current player slot with a fresh edited copy of the live configuration.
void open_game_settings(int mode);
void draw_game_settings();
std::int32_t game_settings_event(std::int16_t object);
// Drops every edited copy (the screens were closed without Ok or Cancel).
void close_game_settings_copies();
