// Memory for the game's large tables, which the daily passes walk whole.
#pragma once

#include <cstddef>

namespace platform {

// Room for `bytes`, aligned to `alignment` (a power of two; at least that of any ordinary type). A table of a few megabytes or more is placed in huge pages where
// the system offers them, so that a walk over it misses the address translation once every few megabytes
// rather than once every few kilobytes; elsewhere, and for a small table, it is ordinary memory. Null when
// there is no room.
void* allocate_table_memory(std::size_t bytes, std::size_t alignment);
// Gives back room from allocate_table_memory (null does nothing).
void free_table_memory(void* memory);

}  // namespace platform
