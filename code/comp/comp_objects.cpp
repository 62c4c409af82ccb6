/*
 * Holds the competition objects in one function-local vector that the functions here share.
 * reset_comp_objects sets its size, and set_comp_object refuses an id outside it, so the reset
 * comes first. The daily walk goes through the ids and skips null slots.
 */
#include "code/comp/comp_objects.h"

#include <vector>

#include "base/report.h"
#include "code/comp/comp.h"
#include "code/database/records/database_tables.h"

namespace {

std::vector<COMP*>& registry()
{
    static std::vector<COMP*> slots;
    return slots;
}

}  // namespace

void reset_comp_objects(std::int32_t count)
{
    // Swapping in a new vector clears old entries even when the size stays the same; a negative
    // count is taken as 0.
    std::vector<COMP*>(static_cast<std::size_t>(count > 0 ? count : 0), nullptr).swap(registry());
}

std::vector<COMP*>& comp_object_slots() { return registry(); }

std::int32_t comp_object_count() { return static_cast<std::int32_t>(registry().size()); }

COMP* get_comp_object(std::int32_t id)
{
    const std::vector<COMP*>& slots = registry();
    return has_id(slots, id) ? at_id(slots, id) : nullptr;
}

bool set_comp_object(std::int32_t id, COMP* comp)
{
    std::vector<COMP*>& slots = registry();
    if (!has_id(slots, id)) {
        REPORT_ERROR();
        return false;
    }
    at_id(slots, id) = comp;
    return true;
}

void run_comp_daily_updates(const DATE& today, int evening)
{
    // By index, so a competition that enters or removes an object during its call is seen as the walk goes.
    for (std::int32_t id = 0; id < comp_object_count(); ++id)
        if (COMP* comp = get_comp_object(id)) comp->daily_update(today, evening);
}
