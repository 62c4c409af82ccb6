/*
 * Keeps an editable copy of a manager's ten searches between the scout manager and the search
 * screen. Opening a session copies the stored searches in and registers it; edits then touch only
 * `working`, until commit writes it back. An edit runs in a fixed order: save_backup copies
 * `working` to `undo`, the search is changed, and mark_changed sets the flags. Where the listed
 * entries may differ, results_valid also drops to 0, which makes get_results run the search again.
 */
#include "code/scouting/search_edit_session.h"

#include <algorithm>

#include "base/blob_list.h"
#include "base/report.h"
#include "code/scouting/search_orders.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"

SEARCH_EDIT_SESSION::SEARCH_EDIT_SESSION(std::int8_t preset, const STAFF& manager) : manager_(&manager)
{
    int slot = preset;
    // A preset outside 0..9, such as -1, leaves the choice to the manager's stored selection; a
    // preset of 4 is used as it is.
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
    // The identity test matters when another session has since been registered for the same
    // manager: that registration must stay.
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
    // The cached results belong to the current slot, so a change in slot 3 leaves the list of a
    // current slot 5 valid.
    if (slot == working.current_slot) results_valid = 0;
}

int SEARCH_EDIT_SESSION::reset_current_search()
{
    const int slot = working.current_slot;
    if (const PLAYER_SEARCH* stored = scouts().get_search(slot, manager_))
        working.searches[static_cast<std::size_t>(slot)] = *stored;
    working.changed[static_cast<std::size_t>(slot)] = 0;
    // The summary flag is rebuilt from the slots that remain: if 2 and 5 were changed and 2 is
    // reset, slot 5 brings it back to 1.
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
    // The changed flags are not consulted: each slot that has a stored search is overwritten,
    // edited or not.
    for (int slot = 0; slot < searches_per_human; ++slot)
        if (PLAYER_SEARCH* stored = scouts().get_search(slot, manager_))
            *stored = working.searches[static_cast<std::size_t>(slot)];
    return 1;
}

void SEARCH_EDIT_SESSION::save_backup()
{
    // There is one level of undo. Each call overwrites the state kept before, so it has to run
    // before the edit it covers.
    undo = working;
    backup_valid = 1;
}

void SEARCH_EDIT_SESSION::mark_changed(int slot)
{
    working.changed[static_cast<std::size_t>(slot)] = 1;
    working.any_changed = 1;
}

int SEARCH_EDIT_SESSION::short_list_slot() const
{
    // The first slot of this kind wins if several have it. With -1 the callers return 0 and leave
    // the undo state alone.
    for (int slot = 0; slot < searches_per_human; ++slot)
        if (working.searches[static_cast<std::size_t>(slot)].kind() == search_kind_short_list) return slot;
    return -1;
}

int SEARCH_EDIT_SESSION::set_current_slot(int slot)
{
    if (slot < 0 || slot >= searches_per_human) {
        REPORT_ERROR();
        return 0;
    }
    working.current_slot = static_cast<std::int8_t>(slot);
    // The cached list belongs to the slot that was current before. Switching is no edit, so no
    // flag is set and no backup taken; the range check above keeps current() inside the array.
    results_valid = 0;
    return 1;
}

int SEARCH_EDIT_SESSION::short_list_contains(const STAFF* person) const
{
    const int slot = short_list_slot();
    return slot < 0 ? 0 : working.searches[static_cast<std::size_t>(slot)].contains_person(person);
}

int SEARCH_EDIT_SESSION::add_to_short_list(const STAFF* person)
{
    const int slot = short_list_slot();
    if (slot < 0) return 0;
    save_backup();
    working.searches[static_cast<std::size_t>(slot)].add_person(person);
    mark_changed(slot);
    results_valid = 0;
    return 1;
}

int SEARCH_EDIT_SESSION::remove_from_short_list(const STAFF* person)
{
    const int slot = short_list_slot();
    if (slot < 0) return 0;
    save_backup();
    working.searches[static_cast<std::size_t>(slot)].remove_person(person);
    mark_changed(slot);
    results_valid = 0;
    return 1;
}

int SEARCH_EDIT_SESSION::unlock_current()
{
    // An empty first character stands for no lock, so an unlocked search returns 1 without a
    // backup or a changed flag.
    if (!current().header.lock_password[0]) return 1;
    save_backup();
    // The whole buffer is cleared, not just its first character, so nothing of the old password
    // stays in the search.
    std::fill(std::begin(current().header.lock_password), std::end(current().header.lock_password), '\0');
    mark_changed(working.current_slot);
    return 1;
}

int SEARCH_EDIT_SESSION::lock_current()
{
    if (current().header.lock_password[0]) return 1;
    save_backup();
    current().set_lock(nullptr);
    mark_changed(working.current_slot);
    return 1;
}

int SEARCH_EDIT_SESSION::set_assignment(std::int32_t nation, int region, std::int32_t competition, std::int32_t youth,
                                        std::int32_t next_opposition)
{
    save_backup();
    current().set_assignment(nation, region, competition, youth, next_opposition);
    mark_changed(working.current_slot);
    return 1;
}

int SEARCH_EDIT_SESSION::clear_assignment()
{
    save_backup();
    current().clear_assignment();
    mark_changed(working.current_slot);
    return 1;
}

int SEARCH_EDIT_SESSION::remove_person(const STAFF* person)
{
    save_backup();
    current().remove_person(person);
    mark_changed(working.current_slot);
    results_valid = 0;
    return 1;
}

int SEARCH_EDIT_SESSION::clear_results(int drop_club)
{
    save_backup();
    current().clear_results(drop_club);
    mark_changed(working.current_slot);
    results_valid = 0;
    return 1;
}

void SEARCH_EDIT_SESSION::set_filters(const SEARCH_FILTERS& filters)
{
    save_backup();
    current().filters = filters;
    current().is_saved = 0;
    mark_changed(working.current_slot);
    results_valid = 0;
}

int SEARCH_EDIT_SESSION::load_file(const char* path)
{
    save_backup();
    if (!current().load_from_file(path, 1)) {
        // Restoring the whole state undoes whatever the refused load did to the search. The backup
        // then equals the working state and precedes no change, so it is marked unusable.
        working = undo;
        backup_valid = 0;
        results_valid = 0;
        return 0;
    }
    mark_changed(working.current_slot);
    results_valid = 0;
    service<HUMAN_MANAGER_SERVICES>().add_recent_file(path, *manager_, 2);
    return 1;
}

int SEARCH_EDIT_SESSION::save_file(const char* path, const STAFF* for_manager)
{
    PLAYER_SEARCH& search = current();
    search.set_creator_name(nullptr);
    int saved = 0;
    if (for_manager) {
        // The other manager's lock is meant for the file alone: it is set just before the write
        // and replaced straight after, whether or not the write succeeded.
        search.set_lock(for_manager);
        saved = search.save_to_file(path, 1);
        search.set_lock(nullptr);
    } else {
        saved = search.save_to_file(path, 1);
    }
    if (!saved) return 0;
    backup_valid = 0;
    service<HUMAN_MANAGER_SERVICES>().add_recent_file(path, *manager_, 2);
    return 1;
}

int SEARCH_EDIT_SESSION::get_results(const std::vector<SEARCH_RESULT>** list, std::int32_t* found, SEARCH_RESULT_ORDER order,
                                     const SEARCH_SORT_CONTEXT* context)
{
    // The order is applied only on a fresh read: asking for another order while results_valid is 1
    // returns the list as sorted before. The pointer handed out is to the session's own vector, so
    // its contents change at the next read and it must not be used after the session ends.
    if (!results_valid) {
        BLOB_LIST read;
        found_count = current().get_results(&read, &result_flag, nullptr);
        results.clear();
        // A negative count is raised to 0 first, because cast to size_t it would ask for an
        // enormous reserve.
        results.reserve(static_cast<std::size_t>(std::max<std::int16_t>(read.count, 0)));
        for (BLOB_NODE* node = read.head; node; node = node->next) results.push_back(*static_cast<const SEARCH_RESULT*>(node->item()));
        if (order && context) sort_search_results(results, order, *context);
        results_valid = 1;
    }
    if (list) *list = &results;
    if (found) *found = result_flag;
    return found_count;
}

int SEARCH_EDIT_SESSION::get_search_kind(int slot) const
{
    if (slot == -1) slot = working.current_slot;
    if (slot < 0 || slot >= searches_per_human) return -1;
    return working.searches[static_cast<std::size_t>(slot)].kind();
}

std::int32_t SEARCH_EDIT_SESSION::get_watched_club(int slot) const
{
    if (slot == -1) slot = working.current_slot;
    if (slot < 0 || slot >= searches_per_human) return -1;
    return working.searches[static_cast<std::size_t>(slot)].watched_club;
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
    // The scout manager gets a raw pointer; the returned unique_ptr is the owner, and destroying
    // the session takes the registration back.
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
