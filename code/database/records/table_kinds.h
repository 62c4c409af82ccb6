// The table kinds of index.dat and the record layouts each accepts.
#pragma once

#include <cstdint>

// The kind code of a DATABASE_INDEX entry.
enum class TABLE_KIND : std::int32_t {
    clubs = 0,
    nation_clubs = 1,
    colours = 2,
    continents = 3,
    nations = 4,
    stadiums = 5,
    staff = 6,
    officials = 7,
    none = 8,  // a spare entry that names no table
    non_players = 9,
    players = 10,
    staff_comps = 11,
    club_comps = 12,
    first_names = 13,
    second_names = 14,
    common_names = 15,
    nation_comps = 16,
    staff_history = 17,
    staff_comp_history = 18,
    club_comp_history = 19,
    nation_comp_history = 20,
    cities = 21,
    preferences = 22,
};
inline constexpr std::int32_t table_kind_count = 23;

// The record layouts a table file may hold, named by its entry's version. A kind whose layout never changed
// is written in version 1; the others in version 2, and their version-1 records are converted as they are read.
inline constexpr std::int32_t record_version_1 = 1;
inline constexpr std::int32_t record_version_2 = 2;

struct TABLE_KIND_INFO {
    const char* name;                // for developer texts
    std::int32_t version_1_size;     // bytes of a version-1 record in the file, 0 when refused
    std::int32_t version_2_size;     // bytes of a version-2 record in the file, 0 when refused
    std::int32_t written_version;    // the version a save gives the entry
};

// Null for a code outside 0..22.
const TABLE_KIND_INFO* get_table_kind_info(std::int32_t kind);
// The version a save gives an entry of this kind (0 for kind 8 and unknown kinds).
std::int32_t written_version(TABLE_KIND kind);

// The bytes of one record of this kind stored in this version; 0 when the kind refuses the version or the
// kind is unknown (and always for kind 8, which names no table).
std::int32_t file_record_size(std::int32_t kind, std::int32_t version);

// Fixed numbers of spare records in the tables.
inline constexpr std::int32_t spare_comp_slot_count = 127;   // at the end of the comp table
inline constexpr std::int32_t human_slot_total = 16;         // the last counted person records
inline constexpr std::int32_t virtual_person_count = 1'325;  // STAFF and PLAYER records behind the counts
inline constexpr std::int32_t fresh_person_count = 23'000;   // spare people added by a data-folder load
