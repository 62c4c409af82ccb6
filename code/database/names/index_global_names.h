// The index globals: one process-wide id per record that the game treats by name, -1 when the loaded
// database has no record of that name. Set by build_index_globals after every load (index_globals.h).
// The names are listed once, in index_global_list.def.
#pragma once

#include <cstdint>

#define INDEX_GLOBAL(family, global, ...) extern std::int32_t global;
#include "code/database/names/index_global_list.def"
#undef INDEX_GLOBAL

// Whether `id` is the record an index global names (a global the loaded database lacks names nothing).
inline bool is_named(std::int32_t id, std::int32_t global) { return global >= 0 && id == global; }
