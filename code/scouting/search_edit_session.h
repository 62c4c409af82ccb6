// The search screens' private copy of a human manager's ten stored searches. Every change made on those screens
// works on the copy; "Ok" or the end of the turn commits it (the copies replace the stored searches), "Cancel"
// drops it. While it is open the scout manager sends the manager's short-list operations to it and passes on
// the scouts it gives his assignments.
//
// The session keeps the manager it was made for and names him in every call to the scout manager, so it reads
// and writes his searches also while another human manager is at the screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "code/scouting/player_search.h"
#include "code/scouting/scout_manager.h"
#include "code/scouting/search_orders.h"

struct STAFF;

// The ten searches as the screen sees them at one moment. Copied as a whole: the searches deep.
struct SEARCH_EDIT_STATE {
    std::int8_t current_slot = 0;
    std::array<PLAYER_SEARCH, searches_per_human> searches;
    std::array<std::int32_t, searches_per_human> changed{};  // 1: slot changed since it was copied
    std::int32_t any_changed = 0;                            // 1 exactly when a changed flag is 1
};

class SEARCH_EDIT_SESSION final : public SEARCH_EDIT_LINK {
public:
    // Copies the manager's ten stored searches; the current slot is the preset when 0..9, else the slot he had
    // current at his last commit. The manager must be a human manager (open_search_edit_session checks).
    SEARCH_EDIT_SESSION(std::int8_t preset, const STAFF& manager);
    // Leaves the scout manager no reference to it, then frees the result list, the undo state and the working
    // state in that order.
    ~SEARCH_EDIT_SESSION() override;
    SEARCH_EDIT_SESSION(const SEARCH_EDIT_SESSION&) = delete;
    SEARCH_EDIT_SESSION& operator=(const SEARCH_EDIT_SESSION&) = delete;

    // The current slot's working search becomes a fresh copy of the stored one and its flag 0. Always 1.
    int reset_current_search();
    // Each working scout assignment gets the scout of the stored one; no flag changes. Always 1.
    int update_scouts() override;
    // Stores the current slot as the manager's selected slot and copies all ten working searches over the
    // stored ones. Always 1.
    int commit();

    // The screen's editing operations. Each but set_current_slot, the short-list test, save_file and
    // get_results first keeps the whole working state as the undo state, then marks the slot it changed (the
    // flags are set even when the inner operation fails). 1, or 0 on failure.
    int set_current_slot(int slot);
    int short_list_contains(const STAFF* person) const;
    int add_to_short_list(const STAFF* person);
    int remove_from_short_list(const STAFF* person);
    int lock_current();
    int unlock_current();
    int set_assignment(std::int32_t nation, int region, std::int32_t competition, std::int32_t youth,
                       std::int32_t next_opposition);
    int clear_assignment();
    int remove_person(const STAFF* person);
    int clear_results(int drop_club);
    void set_filters(const SEARCH_FILTERS& filters);
    // A search file into the current slot; a refused file leaves every slot as it was and no usable undo state.
    int load_file(const char* path);
    // The current search to a file, with the owner as its creator; saving for another manager locks the file
    // for him and leaves the working search locked with the owner's password.
    int save_file(const char* path, const STAFF* for_manager);
    // The current search's entries that pass its filters, in the order (null: by staff id), read again only
    // when the results are not valid; the count of visible entries before the filters.
    int get_results(const std::vector<SEARCH_RESULT>** list, std::int32_t* found, SEARCH_RESULT_ORDER order,
                    const SEARCH_SORT_CONTEXT* context);
    // The kind and watched club of a slot's working search (slot -1: the current one); -1 for a bad slot.
    int get_search_kind(int slot) const;
    std::int32_t get_watched_club(int slot) const;
    int revert_current() { return reset_current_search(); }
    PLAYER_SEARCH& current() { return working.searches[static_cast<std::size_t>(working.current_slot)]; }
    const PLAYER_SEARCH& current() const { return working.searches[static_cast<std::size_t>(working.current_slot)]; }

    // The scout manager changed a working search (the short list): its flags are set, and the results are
    // invalid when it is the current one.
    void search_changed(int slot) override;

    int current_slot() const override { return working.current_slot; }
    PLAYER_SEARCH* working_search(int slot) override;
    const STAFF& manager() const { return *manager_; }

    SEARCH_EDIT_STATE working;
    SEARCH_EDIT_STATE undo;  // the working state just before a search file was loaded into the current slot
    std::int32_t backup_valid = 0;  // 1 while the undo state holds the state before the last change
    std::vector<SEARCH_RESULT> results;  // the current search's entries that pass its filters, as last read
    std::int32_t found_count = 0;
    std::int32_t result_flag = 0;
    std::int32_t results_valid = 0;  // 0: the next request for results runs the current search again

private:
    SCOUT_MANAGER& scouts() const;
    void save_backup();
    void mark_changed(int slot);
    int short_list_slot() const;

    const STAFF* manager_;
};

// Makes and registers the session of a search screen being opened (manager null: the one at the screen).
// Null, after an error report, when there is no scout manager or the manager is not a human manager.
std::unique_ptr<SEARCH_EDIT_SESSION> open_search_edit_session(std::int8_t preset, const STAFF* manager);
// Ends a search screen's session: "Ok" and the end of the turn commit it first, "Cancel" does not. The session
// is unregistered and freed.
void end_search_edit_session(std::unique_ptr<SEARCH_EDIT_SESSION> session, bool commit);
