// The default world for the friendlies' planning (tests and benchmark): built for 2001 with every playable
// nation selected, the key-nation table with its season dates, a calendar for 2001, and a placeholder competition
// object for every division that has clubs (the planning plans only for clubs of a running division).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "tools/worldgen/world_build.h"
#include "tools/worldgen/world_sources.h"

namespace friendly_support {

// A division that exists and does nothing.
class DIVISION_PLACEHOLDER : public COMP {
public:
    int has_team(const CLUB*) override { return 0; }
    int predict_team_outcome(const CLUB*) override { return 0; }
};

// Builds the world from the data folder; false when it cannot be built.
inline bool build_friendly_default_world(const char* data_folder, std::vector<std::unique_ptr<COMP>>& divisions)
{
    world::WORLD_SOURCES sources;
    std::vector<std::string> errors;
    if (!world::load_world_sources(data_folder, sources, errors)) return false;
    DATABASE_TABLES& tables = database_tables();
    if (!world::build_world_tables(sources, 2001, tables, errors)) return false;
    build_index_globals();
    game_state().today = DATE::DATE_from_dmy(24, 5, 2001);
    if (!setup_key_nations()) return false;
    for (NATION& nation : tables.nations.counted()) nation.selection_flags = 0;
    for (int e = first_nation_entry; e < key_nation_total; ++e)
        if (const NATION* nation = get_key_nation(e).nation) tables.nations.records[static_cast<std::size_t>(nation->id)].selection_flags = 1;
    assign_key_nation_slots();
    reset_comp_objects(tables.comps.count);
    create_fixture_manager(2001);
    divisions.clear();
    for (const CLUB& club : tables.clubs.counted()) {
        const std::int32_t division = club.division;
        if (division < 0 || get_comp_object(division) || is_national_team(&club)) continue;
        auto placeholder = std::make_unique<DIVISION_PLACEHOLDER>();
        placeholder->record = tables.comps.get(division);
        if (!placeholder->record) continue;
        set_comp_object(division, placeholder.get());
        divisions.push_back(std::move(placeholder));
    }
    return true;
}

}  // namespace friendly_support
