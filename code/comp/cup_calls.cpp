/*
 * Answers by id whether a competition is a friendly or a national final tournament, and passes leg
 * relabelling on to a cup. Negative ids give false to both questions.
 */
#include "code/comp/cup_calls.h"

#include "code/comp/comp_objects.h"
#include "code/comp/cup.h"
#include "code/database/names/index_global_names.h"
#include "code/services/calendar_calls.h"
#include "code/services/national_teams.h"
#include "code/services/service_slot.h"

bool is_friendly_competition(std::int32_t comp_id)
{
    if (comp_id < 0) return false;
    return comp_id == FRIENDLY || service<FRIENDLY_CALLS>().is_friendly(comp_id);
}

bool is_national_final_tournament(std::int32_t comp_id)
{
    return comp_id >= 0 && service<NATIONAL_TOURNAMENT_SERVICES>().is_international_tournament(comp_id);
}

void CUP_LEG_RELABEL::relabel_legs(std::int32_t comp_id, std::int8_t stage_index, std::int16_t round_key,
                                   std::int32_t home_id, std::int32_t away_id) const
{
    COMP* comp = get_comp_object(comp_id);
    // A negative stage_index means the competition itself. A stage beyond last_stage or the vector
    // gives null, and the cast below then does nothing, as it does for a competition that is not a
    // cup.
    if (comp && stage_index >= 0)
        comp = static_cast<std::size_t>(stage_index) < comp->stages.size() && stage_index <= comp->last_stage
                   ? comp->stages[static_cast<std::size_t>(stage_index)].get()
                   : nullptr;
    if (auto* cup = dynamic_cast<CUP*>(comp)) cup->relabel_two_legged_fixtures(round_key, home_id, away_id);
}
