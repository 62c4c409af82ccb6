// Scans of the playable-nations table in place, for the lookups made for every person or club of a day.
#pragma once

#include <array>
#include <cstdint>

#include "code/comp/key_nation.h"

// All 35 entries at once.
std::array<KEY_NATION, key_nation_total>& key_nation_entries();
// The last entry whose nation has the id, -1 when none has.
int last_entry_of_nation(std::int32_t nation_id);
