// Position codes: one position bit (goalkeeper outwards to forward) and one side bit (left to right) in an
// unsigned 16-bit word, their names and abbreviations, and a player's natural positions read from his
// ratings.
#pragma once

#include <cstdint>

struct PLAYER;

inline constexpr std::uint16_t position_goalkeeper = 0x0001;
inline constexpr std::uint16_t position_sweeper = 0x0002;
inline constexpr std::uint16_t position_defender = 0x0004;
inline constexpr std::uint16_t position_defensive_midfielder = 0x0008;
inline constexpr std::uint16_t position_midfielder = 0x0010;
inline constexpr std::uint16_t position_attacking_midfielder = 0x0020;
inline constexpr std::uint16_t position_forward = 0x0040;
inline constexpr std::uint16_t position_bits = 0x007F;
inline constexpr std::uint16_t side_left = 0x0080;
inline constexpr std::uint16_t side_centre_left = 0x0100;
inline constexpr std::uint16_t side_centre = 0x0200;
inline constexpr std::uint16_t side_centre_right = 0x0400;
inline constexpr std::uint16_t side_right = 0x0800;
inline constexpr std::uint16_t side_bits = 0x0F80;
inline constexpr std::uint16_t position_free_role = 0x1000;

// The seven position bits from the own goal outwards, and the five side bits from left to right.
inline constexpr std::uint16_t position_bit_order[7] = {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040};
inline constexpr std::uint16_t side_bit_order[5] = {0x0080, 0x0100, 0x0200, 0x0400, 0x0800};

// The 31 codes a slot normally takes: the goalkeeper, then each outfield position with the sides left to right.
inline constexpr int position_candidate_count = 31;
std::uint16_t position_candidate(int index);

// Index 0 (goalkeeper) to 6 (forward) of a single position bit, -1 for anything else.
int position_bit_index(std::uint16_t bit);
// Index 0 (left) to 4 (right) of a single side bit, -1 for anything else.
int side_bit_index(std::uint16_t bit);

// The lowest position bit and its side bit; a goalkeeper counts as centre. 0 (reported) when a bit is
// missing; what was found before the fault is written.
int split_position_code(std::uint16_t code, std::uint16_t* position, std::uint16_t* side);
// Whether the code is one position bit with one side bit (or the goalkeeper alone): a code a slot can take.
bool is_slot_position_code(std::uint16_t code);

// "Defender Left"; the goalkeeper alone as "Goalkeeper". Capacity at least 100.
int get_position_name(std::uint16_t code, char* output, int capacity, int strict);
// "DL", "AMC" ("AM" with the short flag), "GK". Capacity above 9.
int get_position_short_name(std::uint16_t code, char* output, int capacity, int short_flag);
// The long name of one bit 0x0001 to 0x1000; empty for any other value. Capacity at least 100.
int get_position_part_name(std::uint16_t bit, char* output, int capacity);
// The player's natural positions and sides as position code bits; 0 for a player rated below 10 everywhere.
std::uint16_t get_player_positions(const PLAYER* player);
