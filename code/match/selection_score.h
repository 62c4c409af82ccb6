// The selection score: how well a person would serve in a place of a side, the one number by which every
// pick of the game is made, and its twin the position rating for callers without a match or a formation
// slot. Higher is better.
#pragma once

#include <cstdint>

#include "code/match/pick_options.h"

struct STAFF;
struct PLAYER;
struct CLUB;
struct MATCH_PLAYER;
struct HOLIDAY_TEAM_ENTRY;
class MATCH_MANAGER;

// -10000 for a missing person or PLAYER record or a broken minimum (minimum -1: none); -1000000 for a
// player who cannot be chosen at all. `holiday` is 16 entries or null.
std::int32_t get_player_selection_score(const STAFF* person, const PLAYER* player, const MATCH_PLAYER* match_player,
                                        std::uint16_t position, std::int32_t options, const CLUB* club,
                                        const MATCH_MANAGER* match_manager, const STAFF* manager,
                                        std::int32_t minimum, std::uint32_t instructions_low,
                                        std::uint32_t instructions_high, std::uint8_t role,
                                        std::int32_t team_instructions, std::uint16_t second_position,
                                        const HOLIDAY_TEAM_ENTRY* holiday);

// The person's rating at a position code. -10000 for a missing person or PLAYER record or a broken minimum
// (active when 0 or more).
std::int32_t get_player_position_rating(const STAFF* person, std::uint16_t position, std::int32_t options,
                                        const CLUB* club, std::int32_t minimum, const STAFF* manager);

// The rating table of a 1..20 position rating (indexes clamped to 0..20).
std::int32_t position_rating_points(int rating);
