// Filling database tables by hand in tests and fuzz targets (link the database library to use it).
#pragma once

#include <cstddef>
#include <cstdint>

#include "code/database/records/database_tables.h"

namespace test_support {

// Allocates `counted` records numbered 0 upwards, and `behind` spare records after them.
template <class RECORD>
void allocate_with_ids(RECORD_TABLE<RECORD>& table, std::int32_t counted, std::int32_t behind = 0)
{
    table.allocate(counted + behind, counted);
    for (std::int32_t i = 0; i < counted; ++i) table[i].id = i;
}

}  // namespace test_support
