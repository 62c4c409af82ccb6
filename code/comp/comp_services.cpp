#include "code/comp/comp_services.h"

#include "code/comp/comp.h"
#include "code/comp/comp_objects.h"
#include "code/comp/comp_stats.h"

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
