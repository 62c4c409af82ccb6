// Position flags: a player's natural position as one bit set, its name, and squad counts by it.
#pragma once

#include <cstdint>

struct STAFF;
struct CLUB;

enum POSITION_FLAG : int {
    position_goalkeeper = 0x1,
    position_sweeper = 0x2,
    position_defender = 0x4,
    position_defensive_part = 0x8,
    position_midfield_part = 0x10,
    position_attacking_part = 0x20,
    position_striker = 0x40,
    position_left = 0x80,
    position_left_centre = 0x100,
    position_centre = 0x200,
    position_right_centre = 0x400,
    position_right = 0x800,
    position_defensive_midfielder = 0x18,
    position_midfielder = 0x38,
    position_attacking_midfielder = 0x30,
    position_centre_sides = 0x700,
};

// 0 for a null person or one without PLAYER data.
int get_player_position_flags(const STAFF* person);
// The position's name (capitalised or not) into the buffer; returns its grammar attribute in the current
// language, 0 (buffer untouched) for a null buffer. The buffer takes the formatted name (64 bytes suffice).
int get_position_flags_name(int flags, char* buffer, int capitalised);
// How many of the club's 50 squad places hold a player whose bit set equals flags exactly.
int count_squad_players_with_position(const CLUB* club, int flags);
