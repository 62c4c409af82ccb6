#include "code/scouting/search_edit_session.h"

#include "base/report.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"

SEARCH_EDIT_SESSION::SEARCH_EDIT_SESSION(std::int8_t preset, const STAFF& manager) : manager_(&manager)
{
    int slot = preset;
    if (slot < 0 || slot >= searches_per_human) slot = scouts().get_selected_slot(manager_);
    // A selected slot is always 0..9 once read; a refused manager gives 255, and the session then shows slot 1.
    working.current_slot = static_cast<std::int8_t>(slot >= 0 && slot < searches_per_human ? slot : 1);
    for (int i = 0; i < searches_per_human; ++i) {
        if (const PLAYER_SEARCH* stored = scouts().get_search(i, manager_))
            working.searches[static_cast<std::size_t>(i)] = *stored;
        working.changed[static_cast<std::size_t>(i)] = 0;
    }
    working.any_changed = 0;
    results_valid = 0;
}

SEARCH_EDIT_SESSION::~SEARCH_EDIT_SESSION()
{
    SCOUT_MANAGER* manager = get_scout_manager();
    if (manager && manager->get_edit_session(manager_) == this) manager->set_edit_session(nullptr, manager_);
}

SCOUT_MANAGER& SEARCH_EDIT_SESSION::scouts() const
{
    // open_search_edit_session makes no session without a scout manager, and the scout manager outlives the
    // screens of its game.
    return *get_scout_manager();
}

PLAYER_SEARCH* SEARCH_EDIT_SESSION::working_search(int slot)
{
    return slot >= 0 && slot < searches_per_human ? &working.searches[static_cast<std::size_t>(slot)] : nullptr;
}

void SEARCH_EDIT_SESSION::search_changed(int slot)
{
    if (slot < 0 || slot >= searches_per_human) return;
    working.changed[static_cast<std::size_t>(slot)] = 1;
    working.any_changed = 1;
    if (slot == working.current_slot) results_valid = 0;
}

int SEARCH_EDIT_SESSION::reset_current_search()
{
    const int slot = working.current_slot;
    if (const PLAYER_SEARCH* stored = scouts().get_search(slot, manager_))
        working.searches[static_cast<std::size_t>(slot)] = *stored;
    working.changed[static_cast<std::size_t>(slot)] = 0;
    working.any_changed = 0;
    for (const std::int32_t flag : working.changed) {
        if (flag == 1) {
            working.any_changed = 1;
            break;
        }
    }
    results_valid = 0;
    return 1;
}

int SEARCH_EDIT_SESSION::update_scouts()
{
    for (int slot = 0; slot < searches_per_human; ++slot) {
        const PLAYER_SEARCH* stored = scouts().get_search(slot, manager_);
        if (stored && stored->kind() == search_kind_scout)
            working.searches[static_cast<std::size_t>(slot)].set_scout(stored->get_scout());
    }
    return 1;
}

int SEARCH_EDIT_SESSION::commit()
{
    scouts().set_selected_slot(working.current_slot, manager_);
    for (int slot = 0; slot < searches_per_human; ++slot)
        if (PLAYER_SEARCH* stored = scouts().get_search(slot, manager_))
            *stored = working.searches[static_cast<std::size_t>(slot)];
    return 1;
}

std::unique_ptr<SEARCH_EDIT_SESSION> open_search_edit_session(std::int8_t preset, const STAFF* manager)
{
    SCOUT_MANAGER* scouts = get_scout_manager();
    if (!scouts) {
        REPORT_ERROR();
        return nullptr;
    }
    if (!manager) manager = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    if (SCOUT_MANAGER::human_slot(manager) < 0) return nullptr;  // reported
    auto session = std::make_unique<SEARCH_EDIT_SESSION>(preset, *manager);
    scouts->set_edit_session(session.get(), manager);
    return session;
}

void end_search_edit_session(std::unique_ptr<SEARCH_EDIT_SESSION> session, bool commit)
{
    if (!session) return;
    if (commit) session->commit();
    // The destructor unregisters the session.
    session.reset();
}
