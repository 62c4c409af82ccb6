// The competitions' managers that the game names (the seedings, the host countries, the stadiums, the squads):
// each is kept in its own pointer, made anew for a game and let go with it.
#pragma once

#include <utility>

// Lets the manager in the slot go and empties the slot.
template <class MANAGER>
void clear_manager(MANAGER*& slot)
{
    delete slot;
    slot = nullptr;
}

// The old manager in the slot let go first, then a new one made of the arguments: the new one.
template <class MANAGER, class... ARGS>
MANAGER* replace_manager(MANAGER*& slot, ARGS&&... args)
{
    clear_manager(slot);
    slot = new MANAGER(std::forward<ARGS>(args)...);
    return slot;
}
