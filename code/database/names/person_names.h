// Person names: the name runs of each nation, drawing names for new people and writing a person's names
// in the seven name formats.
//
// A person's name is three links into the first-, second- and common-names tables. Name formats:
//   1 "First Second"   2 "F.Second"   3 "Second, First"   4 "Second, F"   5 "Second"
//   6 the initials     7 "First Second" even when a common name exists
// A common name takes the place of formats 1 to 6; a name counts only when its link is set and its text is
// not empty. Draws use the run-time generator's 15-bit value r as r x n / 32768.
#pragma once

#include <cstdint>
#include <vector>

#include "code/database/records/records.h"

class DATABASE_TABLES;

// Where each nation's names lie in the three name tables (start -1, weight and count 0 when it has none).
struct NATION_NAME_RANGE {
    std::int32_t first_names_start = -1;
    std::int32_t second_names_start = -1;
    std::int32_t common_names_start = -1;
    std::int32_t first_names_weight = 0;
    std::int32_t second_names_weight = 0;
    std::int32_t common_names_weight = 0;
    std::int32_t first_names_count = 0;
    std::int32_t second_names_count = 0;
    std::int32_t common_names_count = 0;
};

// Rebuilds the ranges of the running game's database (after every load and before the reduction).
void build_nation_name_ranges();
std::vector<NATION_NAME_RANGE> make_nation_name_ranges(const DATABASE_TABLES& tables);
// The ranges, one per nation id (empty before the first build).
const std::vector<NATION_NAME_RANGE>& get_nation_name_ranges();
// Forgets the ranges and the blank common name, as for a fresh process.
void reset_person_names();

// What the names need of the human managers: the name that the manager of the current screen gave a
// person, written to text (at most length - 1 characters, terminated); empty when he gave none. Filled in by
// the managers; without it no person has a chosen name.
inline constexpr int chosen_name_space = 32;
struct CHOSEN_NAME_SERVICES {
    void (*chosen_name)(const STAFF& person, char* text, int length) = nullptr;
};
void set_chosen_name_services(const CHOSEN_NAME_SERVICES& services);

const PERSON_NAME* random_first_name_for_nation(const NATION* nation);
const PERSON_NAME* random_second_name_for_nation(const NATION* nation);
const PERSON_NAME* random_first_name_for_official(const NATION* nation);
const PERSON_NAME* random_second_name_for_official(const NATION* nation);
// The common name with the empty text (a random common name when the table has none); null for an empty
// table.
const PERSON_NAME* get_blank_common_name();

// The formatters write into a buffer of more than 104 bytes and return 1, or refuse (REPORT_ERROR) with 0
// for a null record or buffer, a shorter buffer or an unknown format. The buffer is emptied first.
std::int32_t get_staff_name(const STAFF* person, char* buffer, std::int16_t length, std::uint8_t name_format);
std::int32_t format_name_from_strings(const char* first, const char* second, const char* common, char* buffer,
                                      std::int16_t length, std::uint8_t name_format);
std::int32_t format_name_from_indexes(std::int32_t first, std::int32_t second, std::int32_t common, char* buffer,
                                      std::int16_t length, std::uint8_t name_format, std::int32_t staff_id);
std::int32_t get_official_name(const OFFICIAL* official, char* buffer, std::int16_t length, std::uint8_t name_format);
// 1 when the person's set name links are entries of these ids (and, given a date, he was born that day).
std::int32_t staff_matches_name_indexes(const STAFF* person, std::int32_t first, std::int32_t second, std::int32_t common,
                                        const RECORD_DATE* date_of_birth);
// 1 when the person's full name (name format 1) equals the text character for character; 0 for a null
// person or text.
int person_has_name(const STAFF* person, const char* name);
