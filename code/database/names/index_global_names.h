// The index globals: one process-wide id per record that the game treats by name, -1 when the loaded
// database has no record of that name. Set by build_index_globals after every load (index_globals.h).
// The names are listed once, in index_global_list.def.
#pragma once

#include <cstdint>

#define INDEX_GLOBAL(family, global, ...) extern std::int32_t global;
#include "code/database/names/index_global_list.def"
#undef INDEX_GLOBAL
