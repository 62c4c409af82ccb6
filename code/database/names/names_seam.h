// What this part of the database needs of the names code (person names, nationality rules, the index
// globals and the name files), in one place so that tests can stand in for any of it. Every hook left null
// calls the names code itself.
#pragma once

#include <cstdint>
#include <span>

#include "base/langlib.h"

struct STAFF;

// The named records this part of the database asks for by name.
enum class NAMED_RECORD {
    spain, germany, portugal, norway, italy, brazil, argentina, oceania, africa,
    colour_black, colour_white, colour_grey_1, colour_grey_2, colour_grey_3, colour_gold, colour_yellow_1,
    colour_yellow_2, colour_amber, colour_green_1, colour_green_2, colour_green_3, colour_green_4,
    colour_green_5, colour_blue_1, colour_blue_2, colour_blue_3, colour_blue_4, colour_blue_5, colour_cyan_1,
    colour_cyan_2, colour_purple_1, colour_purple_2, colour_purple_3, colour_purple_4, colour_pink,
    colour_red_1, colour_red_2, colour_red_3, colour_red_4, colour_orange_1, colour_orange_2, colour_brown_1,
    colour_brown_2,
    count
};

// A parent club and its B club, as the ids held by their index globals (-1 when not in the database).
struct AFFILIATED_PAIR {
    std::int32_t parent;
    std::int32_t b_club;
};

struct NAMES_SEAM {
    // The person's name in a name format (1 "first second", 4 "second, initial") into the buffer; 1, or 0
    // when refused.
    int (*get_staff_name)(const STAFF* person, int format, char* buffer, int length) = nullptr;
    // 0 when the person would not count as a foreigner in the nation (rules flag as the nationality rules
    // take it).
    int (*is_foreigner_for_nation)(const STAFF& person, std::int32_t nation_id, int rules_flag) = nullptr;
    // Sets the index globals after a load.
    void (*build_index_globals)() = nullptr;
    // 1 when the language's name file is present in the temp folder.
    int (*language_names_file_exists)(LANGUAGE_ID language) = nullptr;
    // The id held by a named record's index global, -1 when none.
    std::int32_t (*named_record)(NAMED_RECORD record) = nullptr;
    // The fixed (parent, B club) pairs, as their globals hold them now.
    std::span<const AFFILIATED_PAIR> (*affiliated_pairs)() = nullptr;

    // The common name with the empty text (a random one when none is empty); -1 for an empty table.
    std::int32_t (*blank_common_name)() = nullptr;
};

NAMES_SEAM& names_seam();
void reset_names_seam();

// Calls through the hooks, or to the names code.
int seam_get_staff_name(const STAFF* person, int format, char* buffer, int length);
int seam_is_foreigner_for_nation(const STAFF& person, std::int32_t nation_id, int rules_flag);
void seam_build_index_globals();
// False when a global the game cannot do without is missing (see try_build_index_globals).
bool seam_try_build_index_globals();
int seam_language_names_file_exists(LANGUAGE_ID language);
std::int32_t seam_named_record(NAMED_RECORD record);
std::span<const AFFILIATED_PAIR> seam_affiliated_pairs();
// The first of seam_affiliated_pairs() that names the club (as B club or as parent), false for none; read
// from the globals as they stand, without building the whole list.
bool seam_affiliated_pair_of(std::int32_t club, AFFILIATED_PAIR& pair);
// Whether a club of this full name (any name of its index entry) is one of the (parent, B club) pairs, or
// the B club of one, before any game is loaded.
bool is_affiliated_pair_name(const char* club_name);
bool is_affiliated_reserve_name(const char* club_name);
std::int32_t seam_blank_common_name();
