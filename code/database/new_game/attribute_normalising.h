// The attribute work list and the normalising of relative attributes.
//
// A player's technical and mental attributes and a non-player's coaching attributes are stored relative to
// his current ability (0: as good as the ability suggests). The normalisers keep these raw values in shape
// after anything changes them: most close to a target level, the few outliers trimmed.
#pragma once

#include <array>
#include <cstdint>

#include "code/database/attributes.h"

struct STAFF;
struct PLAYER;
struct NON_PLAYER;

inline constexpr std::int16_t attribute_list_end = -127;
using ATTRIBUTE_LIST = std::array<ATTRIBUTE_ENTRY, attribute_list_size>;

inline constexpr int first_side_entry = 9;            // right, left, centre
inline constexpr int first_attribute_entry = 12;      // left foot, right foot, then the attributes
inline constexpr int first_relative_entry = 14;       // players: 14 to 31 are relative
inline constexpr int end_relative_entry = 32;
inline constexpr int player_entry_count = 55;         // entry 54 is the person's determination
inline constexpr int non_player_entry_count = 21;
inline constexpr int first_relative_non_player_entry = 13;  // 13 to 20; 19 is physiotherapy
inline constexpr int physiotherapy_entry = 19;

// Every entry to the end marker (value -127, kind 129).
void clear_attribute_list(ATTRIBUTE_LIST& list);
// The work lists of a whole list (entries 0 to 54 of a player, 0 to 20 of a non-player).
inline void gather_player_attributes(const STAFF& person, const PLAYER& player, ATTRIBUTE_LIST& list)
{
    gather_player_attribute_list(player, person, list.data(), nullptr, nullptr, nullptr);
}
inline void store_player_attributes(STAFF& person, PLAYER& player, const ATTRIBUTE_LIST& list)
{
    store_player_attribute_list(player, person, list.data());
}
inline void gather_non_player_attributes(const NON_PLAYER& non_player, ATTRIBUTE_LIST& list)
{
    gather_non_player_attribute_list(non_player, list.data(), nullptr);
}
inline void store_non_player_attributes(NON_PLAYER& non_player, const ATTRIBUTE_LIST& list)
{
    store_non_player_attribute_list(non_player, list.data());
}

// A stored 1-to-20 value as a raw relative value at an ability.
int relative_attribute_value(int stored, int ability);

// No effect for a null person or one without the data; the result is not used.
void normalise_player_attributes(STAFF* person);
void rebalance_player_attributes(STAFF* person);
void normalise_non_player_attributes(STAFF* person);
