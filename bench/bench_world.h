// The default world built from the committed sources into the database tables, for the benchmarks that time a
// subsystem's day over it without a whole new game: error boxes silenced, the index globals and the key
// nations set, the random numbers seeded with 11.
#pragma once

#include <string>
#include <vector>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/key_nation.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/records.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_sources.h"

namespace bench {

// every_nation: each nation marked as played (the most clubs keep full accounts and records).
inline void build_default_world(bool every_nation)
{
    ERROR_REPORT_HOOKS hooks;
    hooks.message_box = [](const char*, const char*) {};
    set_error_report_hooks(hooks);
    world::WORLD_SOURCES sources;
    std::vector<std::string> errors;
    world::load_world_sources(TACTIVO_DATA_DIR, sources, errors);
    world::build_world_tables(sources, 2001, database_tables(), errors);
    build_index_globals();
    if (every_nation)
        for (NATION& nation : database_tables().nations.counted()) nation.selection_flags = 1;
    seed_random_numbers(11);
    setup_key_nations();
    assign_key_nation_slots();
}

}  // namespace bench
