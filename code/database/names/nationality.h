// Nationality rules: EU status, foreigners, the European transfer rules, special groups of nations and
// clubs, the names of the languages nations speak and the scouting regions ordered by name.
//
// The rules are fixed tests on the nation and club index globals; a nation or club the database lacks
// (its global -1) is simply never matched.
#pragma once

#include <cstdint>

#include "code/database/records/records.h"

// 1 while the new FIFA transfer rules are in force; the game shell sets it and keeps it in the saved game.
extern std::uint8_t new_fifa_rules_flag;

int has_eu_status_for_nation(const STAFF* person, const NATION* destination);
int club_nation_is_eu(const CLUB* club);
int is_foreigner_for_nation(const STAFF* person, const NATION* nation, int rules_flag);
int nation_uses_european_transfer_rules(const NATION* nation);
int is_british_isles_nation(const NATION* nation);
int is_basque_only_club(const CLUB* club);
int is_melanesian_nation(const NATION* nation);
int is_polynesian_nation(const NATION* nation);

// The name of a language code in the current language, in a buffer shared by every call.
const char* get_language_name(std::int32_t code);

// The region codes 1 to 14 ordered by their texts in the given form (get_region_adjective), in a shared
// 14-byte list overwritten by the next call.
const std::int8_t* get_sorted_region_list(std::int8_t form);
