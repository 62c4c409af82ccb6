// Position texts and player descriptions: "D/DM RL", "Defender/Defensive Midfielder (Right/Left)", a
// position word, and phrases such as "pacey goalscorer" or "veteran". Writing a text never changes the
// player.
#pragma once

#include <cstdint>

struct PLAYER;

inline constexpr int position_text_short = 1;
inline constexpr int position_text_long = 2;
inline constexpr int position_text_long_without_sides = 3;
// Any other kind gives a sort key ("C A").

// 1 and the text; 0 (reported) for a null player or buffer or a buffer shorter than 30.
int get_player_position_text(const PLAYER* player, char* buffer, std::int16_t length, int kind);
// One position word; returns its grammar attribute in the current language (0, reported, for a buffer
// shorter than 30).
int get_position_description(int position_flags, char* buffer, int length, int unused);
// A phrase from the player's positions and strengths when one applies (else the buffer is left as it is);
// returns the phrase's grammar attribute (0, reported, for a buffer shorter than 30).
int get_player_style_description(std::int32_t person_id, int position_flags, std::int32_t strength_flags, char* buffer,
                                 int length, int grammar_attribute);
