// Player and staff attributes: their names, their 1-to-20 values (stored or scaled by the person's current
// ability), what a human manager sees of them under the fog of war, and morale.
#pragma once

#include <cstdint>

struct STAFF;
struct PLAYER;
struct NON_PLAYER;

inline constexpr std::uint8_t attribute_refused = 255;
inline constexpr std::uint8_t attribute_hidden = 249;

// Player attribute ids 1 to 31 and staff attribute ids 1 to 12; the names need a buffer of 100 bytes.
int get_player_attribute_name(int id, char* buffer, int length, int short_name);
int get_staff_attribute_name(int id, char* buffer, int length, int short_name);

std::uint8_t get_player_attribute(const STAFF* person, int id);
std::uint8_t get_player_record_attribute(const STAFF* person, const PLAYER* player, int id);
std::uint8_t get_staff_attribute(const STAFF* person, int id);
std::uint8_t get_non_player_record_attribute(const STAFF* person, const NON_PLAYER* non_player, int id);

int is_attribute_known_to_viewer(const STAFF* viewer, const STAFF* person, int id);
// The value, or 249 when the fog of war hides it from the viewer.
std::uint8_t get_player_attribute_as_seen(const STAFF* viewer, const STAFF* person, int id);

std::uint8_t scale_player_attribute(const PLAYER& player, std::int8_t stored);
std::uint8_t scale_player_attribute_reduced(const PLAYER& player, std::int8_t stored);
std::uint8_t scale_non_player_attribute(const NON_PLAYER& non_player, std::int8_t stored);
// The shown value of a stored relative byte at an ability.
std::uint8_t scale_attribute(int ability, std::int8_t stored);

// One entry of the attribute work list of the player initialisation and the attribute normalising.
struct ATTRIBUTE_ENTRY {
    std::int16_t value;
    std::uint8_t kind;  // 0; 1 the goalkeeping attribute; 2 an attribute a goalkeeper does not need
};
inline constexpr int attribute_list_size = 63;

// Sets every kind to 0 and fills entries 0 to 54 from the record and the person (determination last),
// leaving 55 to 62 alone; reports the first attribute entry (12), the first side entry (9) and the end of
// the relative attributes (32).
void gather_player_attribute_list(const PLAYER& player, const STAFF& person, ATTRIBUTE_ENTRY* list, int* first_attribute,
                                  int* first_side, int* relative_end);
// Writes the low bytes of entries 0 to 54 back.
void store_player_attribute_list(PLAYER& player, STAFF& person, const ATTRIBUTE_ENTRY* list);
// Fills the values of entries 0 to 20 and reports the first relative coaching entry (13).
void gather_non_player_attribute_list(const NON_PLAYER& non_player, ATTRIBUTE_ENTRY* list, int* first_relative);
void store_non_player_attribute_list(NON_PLAYER& non_player, const ATTRIBUTE_ENTRY* list);

// Changes the morale of the person's PLAYER record; 1 when it changed.
int adjust_player_morale(const STAFF* person, std::int8_t change, int contract_flag);
