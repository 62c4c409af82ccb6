// Competition utilities: round names.
//
// A round code names a round, replay, leg, stage, group or section: 0 none; 1-999 a round base (a multiple of
// 10) plus a match digit (0 the first or only match, 1 replay, 2 second replay, 3 first leg, 4 second leg,
// 5 deciding match); 1000-1155 one group, stage or section each.
#pragma once

#include <cstdint>

// Name forms.
inline constexpr std::int8_t round_name_full = 0;
inline constexpr std::int8_t round_name_short = 1;
inline constexpr std::int8_t round_name_plural = 3;

// Writes the name of the code in the form (in the game's language) into `text`, cut to length - 1 bytes and
// terminated; returns `text`. A length below 30 or another form is reported and gives the empty text; code 0
// gives the empty text; a code without a name gives the empty text and the developer text
// "Cannot find index %d".
char* get_round_name(char* text, int length, std::int16_t code, std::int8_t form);

// The grammar byte of that name in the game's language (form 3 the plural, else the singular); 0 in the
// languages without grammatical gender, and 0 with the developer text for a code the language's table
// does not hold.
std::int8_t get_round_name_gender(std::int16_t code, std::int8_t form);
