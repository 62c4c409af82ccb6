#include "code/comp/cup_calls.h"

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
