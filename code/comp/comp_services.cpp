#include "code/comp/comp_services.h"

#include "code/comp/reserves.h"

#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"
#include "code/comp/comp_util.h"
#include "code/comp/key_nation.h"
#include "code/database/records/database_tables.h"
#include "code/database/names/index_global_names.h"

bool COMP_OBJECT_SERVICES::comp_exists(std::int32_t comp_id) const { return get_comp_object(comp_id) != nullptr; }

std::int16_t COMP_OBJECT_SERVICES::team_count(std::int32_t comp_id) const
{
    const COMP* comp = get_comp_object(comp_id);
    return comp ? comp->team_count : 0;
}

const COMP_TEAM_STATS* COMP_OBJECT_SERVICES::find_team_stats(std::int32_t comp_id, std::int32_t club_id) const
{
    const COMP* comp = get_comp_object(comp_id);
    return comp && comp->stats ? comp->stats->find_team_stats(club_id) : nullptr;
}

bool COMP_KIND_ANSWERS::is_reserve_comp(std::int32_t comp) const { return ::is_reserve_comp(database_tables().comps.get(comp)) != 0; }

bool COMP_KIND_ANSWERS::is_club_league(std::int32_t comp) const { return ::is_club_league(comp); }

int COMP_KIND_ANSWERS::get_nation_calendar(std::int32_t nation) const
{
    const NATION* record = database_tables().nations.get(nation);
    return record ? find_key_nation(record) : -1;
}

int COMP_KIND_ANSWERS::get_comp_region(std::int32_t comp) const
{
    if (const COMP* object = get_comp_object(comp)) return object->scope;
    // A level played without an object of its own (the amateur levels a senior league keeps) is domestic
    // when its record names a nation.
    const CLUB_COMP* record = database_tables().comps.get(comp);
    return record && record->nation != no_link ? comp_scope_domestic : -1;
}
