// The registry of the running game's competition objects, indexed by competition id: one slot per
// competition record of the database (spare records included), null where a competition has no object.
// The slots do not own their objects (the playable-nations table does). The shell fills the registry after
// the competition creators have run and empties it at the end of the game; tests fill it by hand.
#pragma once

#include <cstdint>
#include <vector>

#include "base/date.h"

class COMP;

// Empties the registry and makes `count` null slots (0: no registry).
void reset_comp_objects(std::int32_t count = 0);
std::int32_t comp_object_count();
// The slots themselves, by competition id (the shell's comp_objects): one table, so that an object entered or
// removed during the game is seen by every walk.
std::vector<COMP*>& comp_object_slots();
// The object at a competition id; null for an empty slot or an id outside 0 to count - 1.
COMP* get_comp_object(std::int32_t id);
// Enters an object (or null) at an id; false after an error report for an id outside the registry.
bool set_comp_object(std::int32_t id, COMP* comp);

// The daily call: daily_update (today, evening flag) on every object of the registry, in id order. The
// clock makes it with flag 0 after the matches of each part of the day and with flag 1 once in the evening.
void run_comp_daily_updates(const DATE& today, int evening);
