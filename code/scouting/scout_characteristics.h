// What a scout notices of a person's character and set-piece skills, and the sentence of his report on them.
#pragma once

#include <cstdint>

struct STAFF;

// The two flag sets. Strengths: 0x1 leadership, 0x2 loyalty, 0x4 handles pressure, 0x8 determination, 0x10 high
// work-rate, 0x20 professional, 0x40 maturity, 0x80 bravery, 0x100 corners, 0x200 penalties, 0x400 free kicks,
// 0x1000 consistency. Weaknesses: 0x2 ambition, 0x4 pressure, 0x8 determination, 0x10 lazy, 0x20
// unprofessional, 0x40 highly strung, 0x80 bravery, 0x800 inconsistent.
inline constexpr std::int16_t trait_leadership = 0x1, trait_loyalty = 0x2, trait_pressure = 0x4, trait_determination = 0x8,
                              trait_work_rate = 0x10, trait_professional = 0x20, trait_temperament = 0x40,
                              trait_bravery = 0x80, trait_corners = 0x100, trait_penalties = 0x200,
                              trait_free_kicks = 0x400, trait_inconsistent = 0x800, trait_consistency = 0x1000;

// The staff runtime flag that lets scouts see a person's weaknesses.
inline constexpr std::uint8_t runtime_weakness_flag = 0x40;

// Fills both sets with what the scout notices of the person; 0 (both sets 0) when the scout has no club or the
// person no playing data, else 1. Nothing is noticed in the Italian or Spanish language.
int get_scout_characteristics(const STAFF& person, const STAFF& scout, std::int16_t& positive, std::int16_t& negative);
// Whether the scout notices a characteristic of the person whose 1..20 value is given.
bool scout_notices(const STAFF& scout, const STAFF& person, int value);
// The report's sentence on the flags (empty when there is nothing to say); `club_reputation` is that of the
// player's club. `out` holds at least 1,000 bytes.
void get_scout_report_text(std::int32_t positive, std::int32_t negative, std::int32_t club_reputation, int age, char* out,
                           int length, const char* scout_surname, const char* player_surname);
