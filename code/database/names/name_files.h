// Name files: the names of the named records in one language ("eng.lng", "fra.lng", ...), kept in the temp
// folder while a game runs, and the reload that writes a language's names into the records.
//
// Layout: eight int32 counts, then eight blocks of fixed-size entries, nothing between them, optionally
// followed by a file marker. The counts are in header order (clubs, continents, nation comps, nations,
// cities, club comps, stadiums, staff comps); the blocks lie in file order (clubs, continents, nation comps,
// nations, stadiums, cities, staff comps, club comps). A foreign marker means the counts are byte-swapped.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/langlib.h"

class DATABASE_TABLES;

// The blocks, numbered by their place in the header.
enum class NAME_BLOCK { clubs, continents, nation_comps, nations, cities, club_comps, stadiums, staff_comps };
inline constexpr int name_block_count = 8;
inline constexpr std::int32_t name_file_header_size = 32;

// Bytes of one entry of each block (header order).
inline constexpr std::array<std::int32_t, name_block_count> name_entry_sizes = {79, 186, 83, 109, 52, 83, 52, 79};
// The blocks in the order they lie in the file.
inline constexpr std::array<NAME_BLOCK, name_block_count> name_file_order = {
    NAME_BLOCK::clubs,  NAME_BLOCK::continents, NAME_BLOCK::nation_comps, NAME_BLOCK::nations,
    NAME_BLOCK::stadiums, NAME_BLOCK::cities,   NAME_BLOCK::staff_comps,  NAME_BLOCK::club_comps};

// A name file read whole.
struct NAME_FILE {
    std::array<std::int32_t, name_block_count> counts{};     // the header, swapped to native order
    std::array<std::int32_t, name_block_count> available{};  // entries of each block present in the file
    std::array<std::vector<std::uint8_t>, name_block_count> blocks;
    bool complete = false;  // every announced entry is present

    // Entry i of a block, or null when i is outside the entries present.
    const std::uint8_t* entry(NAME_BLOCK block, std::int32_t i) const;
};

// Reads a name file. 1 when its header could be read and its counts are not negative; the blocks then hold
// the entries the file has (a short file leaves `complete` false). 0 when the file cannot be opened, -1
// when it is damaged; `error` then says why.
int read_name_file(const char* path, NAME_FILE& file, std::string& error);

// The name file of a language, "" for a language without one. Brazilian Portuguese reads Portuguese,
// Mexican Spanish Spanish, and every other language without a file of its own English.
const char* get_language_names_file(LANGUAGE_ID language);

// 1 when the language's name file is present in the temp folder.
int language_names_file_exists(LANGUAGE_ID language);

// Rewrites the names of the records in the language, going back to English first when the records hold
// another language. `continued` is set only by the reload's own English step. Failures are reported and
// leave the records as they were at that moment.
void reload_database_names_for_language(LANGUAGE_ID language, int continued = 0);
void reload_database_names_for_language(DATABASE_TABLES& tables, LANGUAGE_ID language, int continued = 0);

// The media rebuilds its pundit lists in the new language after a successful reload, when they exist.
using PUNDIT_LIST_REBUILD = void (*)(LANGUAGE_ID language);
void set_pundit_list_rebuild_hook(PUNDIT_LIST_REBUILD hook);
