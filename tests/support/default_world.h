// The default world's sources, read from the data folder and built into the database tables for a year.
// The test target defines TACTIVO_DATA_DIR and links the world builder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "code/database/records/database_tables.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_sources.h"

namespace test_support {

// Fails with the builder's first error when the data folder cannot be read or built.
inline ::testing::AssertionResult build_default_world(std::int16_t year, world::WORLD_SOURCES& sources)
{
    std::vector<std::string> errors;
    if (!world::load_world_sources(TACTIVO_DATA_DIR, sources, errors))
        return ::testing::AssertionFailure() << "world sources: " << (errors.empty() ? "" : errors.front());
    if (!world::build_world_tables(sources, year, database_tables(), errors))
        return ::testing::AssertionFailure() << "world tables: " << (errors.empty() ? "" : errors.front());
    return ::testing::AssertionSuccess();
}

}  // namespace test_support
