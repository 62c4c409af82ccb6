// Strength and weakness flags: a player condensed into a few bits for the phrases of reports and stories.
// Small random margins make two calls for the same player differ slightly.
#pragma once

#include <cstdint>

struct STAFF;
struct CLUB;

// Strength bits of the player styles.
enum STRENGTH_FLAG : std::int32_t {
    strength_goalkeeper = 0x1,
    strength_full_back = 0x2,
    strength_central_defender = 0x4,
    strength_versatile = 0x80,
    strength_stamina = 0x100,
    strength_passing = 0x200,
    strength_jumping = 0x800,
    strength_technique = 0x1000,
    strength_work_rate = 0x2000,
    strength_flair = 0x20000,
    strength_goalscorer = 0x40000,
    strength_poacher = 0x80000,
    strength_off_the_ball = 0x100000,
    strength_pace = 0x200000,
    strength_ball_winner = 0x800000,
};

// 0 when either argument is null (or the person has no PLAYER data).
std::int32_t get_player_strength_flags(const STAFF* person, const CLUB* club);
std::int32_t get_player_weakness_flags(const STAFF* person, const CLUB* club);
