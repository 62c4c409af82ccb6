// Finding the records that the game treats by name.
//
// Every index global (index_global_names.h) holds the id of the database record bearing a fixed name, or -1.
// build_index_globals sets them all after a load: colours from their records, the other families from the
// English names file when the database is held in another language, else from the records. Names match
// when they are equal with the letters A-Z taken without regard to case and every other byte exact.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "code/database/names/index_global_names.h"

class DATABASE_TABLES;

enum class INDEX_FAMILY { colour, continent, nation, comp, award, club };

enum class INDEX_CHECK : std::uint8_t {
    report,  // a missing global is reported
    silent,  // a missing global is not reported
    fatal,   // a missing global ends the game when its nation is in play (see build_index_globals)
};

// One line of a lookup list: the global(s) it sets, the text reported when it stays missing, its check and
// its lookup names (unused slots null). An entry without names only holds the check of a global that
// another entry sets.
struct INDEX_ENTRY {
    std::int32_t* global;
    std::int32_t* second_global;
    const char* report_name;
    INDEX_CHECK check;
    std::array<const char*, 4> names;
};

// The entries of a family, in report order.
std::span<const INDEX_ENTRY> index_entries(INDEX_FAMILY family);

// The Dutch second tier is also known by this name.
inline std::int32_t& DUTCH_TOTO_DIVISION = DUTCH_EERSTE_DIVISIE;

// 1 when a record's name matches a lookup name (A-Z without regard to case, all else exact).
int index_names_match(const char* record_name, const char* lookup_name);

// Every index global back to -1.
void reset_index_globals();

// Sets every index global from the running game's database and reports the missing ones. A missing global
// marked fatal whose nation is in play ends the game (the game's own data folder at start-up).
void build_index_globals();
void build_index_globals(const DATABASE_TABLES& tables);
// The same, but false in place of ending the game (a saved game, which is then refused).
bool try_build_index_globals(const DATABASE_TABLES& tables);

// Every entry of the family holding a lookup name that matches `name` gets `id`.
void match_nation_index(const char* name, std::int32_t id);
void match_comp_index(const char* name, std::int32_t id);
void match_award_index(const char* name, std::int32_t id);
void match_club_index(const char* name, std::int32_t id);

// Every club global holding old_id takes new_id; 1 when at least one did.
std::int32_t remap_club_index(std::int32_t old_id, std::int32_t new_id);

// "Unable to find the %s index" into the debug text, then an error report; the game goes on.
void report_missing_index(const char* report_name);
