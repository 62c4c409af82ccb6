// English names of the named records, kept whatever language the records hold, for picture files and the
// files that name clubs and nations in English.
//
// While the records hold English (language 0 or 1) every accessor gives the record's own text. Otherwise
// the names come from eng.lng of the temp folder, read on first use and kept until released. Where the
// file is missing, does not match the database or has no entry for a record, the record's own text is
// given, so no accessor returns null for a record.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "code/database/records/records.h"

// The blocks of eng.lng, laid out as the record bytes they stand for (from the record's byte 4).
struct ENGLISH_NAMES {
    std::int32_t club_count = 0;
    std::int32_t continent_count = 0;
    std::int32_t nation_comp_count = 0;
    std::int32_t nation_count = 0;
    std::int32_t city_count = 0;
    std::int32_t club_comp_count = 0;
    std::int32_t stadium_count = 0;
    std::int32_t staff_comp_count = 0;
    std::vector<std::uint8_t> club_names;
    std::vector<std::uint8_t> continent_names;
    std::vector<std::uint8_t> nation_comp_names;
    std::vector<std::uint8_t> nation_names;
    std::vector<std::uint8_t> city_names;
    std::vector<std::uint8_t> stadium_names;
    std::vector<std::uint8_t> club_comp_names;
    std::vector<std::uint8_t> staff_comp_names;
};

// Reads eng.lng of the temp folder into the table after checking its counts against the running game's
// database. 1 on success; 0 (reported) when the file is missing, damaged or for another database.
int load_english_names(ENGLISH_NAMES& names);
// Releases the blocks of the table.
void free_english_names(ENGLISH_NAMES& names);

// The table of the running game, built on first use (null while the records hold English or before use).
const ENGLISH_NAMES* get_english_names_table();
// Drops the table; the database release and every language switch call it.
void release_english_names();

const char* get_nation_english_name(const NATION* nation);
const char* get_nation_english_abbreviation(const NATION* nation);
const char* get_comp_english_name(const CLUB_COMP* comp);  // club and nation comps
const char* get_staff_comp_english_name(const STAFF_COMP* award);
// The club's 79-byte name block: the name, then the short name from byte 52.
const char* get_club_english_name_block(const CLUB* club);
const char* get_club_english_short_name(const CLUB* club);
const char* get_stadium_english_name(const STADIUM* stadium);
