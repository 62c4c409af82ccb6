// Linking: the range checks and repairs of every link between records.
//
// Links stay int32 indexes in memory, so linking never rewrites a valid link; it makes every link safe to
// follow. A negative index becomes -1 (none). An index at or above the counted records of its target
// table becomes -1 with a developer text. The squad rule differs by the flag: after a load (flag 0) a
// squad link to one of the 1,325 virtual people behind the staff count is dropped silently; after a save
// (flag 1) it is kept. Missing person data of STAFF records (player, preferences, non-player) also raises
// one REPORT_ERROR for the whole check, however many links it repaired; the first hundred repairs each
// get a developer text, the rest one text with their number. The id of every counted record is checked against its position, and the ids kept as ids
// (continental comp of a club, nation of a name, people of an award edition) are range-checked too.
#pragma once

#include <cstdint>

class DATABASE_TABLES;

// Checks every link of every table; returns the number of links and ids repaired.
std::int32_t resolve_database_indexes(DATABASE_TABLES& tables, int flag);
// The same on the running game's database.
std::int32_t resolve_database_indexes(int flag);
