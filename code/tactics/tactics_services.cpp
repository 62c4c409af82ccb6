/*
 * Passes calls from other subsystems on to the tactics store and the training manager, turning
 * references into the pointers those expect. Methods that need the store or manager fetch it on
 * each call and keep no pointer, so it may come, go or be replaced between calls. Without one, a
 * query gives an empty value or the interface's own answer, and a change does nothing. The
 * formation methods at the end work on a caller's byte buffer and use the store just to copy a
 * preset out of it.
 */
#include "code/tactics/tactics_services.h"

#include <algorithm>
#include <cstring>

#include "code/tactics/formation.h"
#include "code/tactics/position_codes.h"
#include "code/tactics/tactics.h"
#include "code/tactics/training_manager.h"

std::uint8_t TACTICS_PROVIDER::get_team_sheet_slot(const CLUB& club, const STAFF& person, int selector) const
{
    const TACTICS* store = get_tactics();
    return store ? store->get_team_sheet_slot(&club, &person, selector) : TACTICS_SERVICES::get_team_sheet_slot(club, person, selector);
}

std::uint16_t TACTICS_PROVIDER::get_formation_position(const CLUB& club, int selector, int slot, int flag) const
{
    TACTICS* store = get_tactics();
    // A missing store and a club without a formation end alike, in the interface's answer.
    const FORMATION* formation = store ? store->get_club_formation(&club, selector) : nullptr;
    return formation ? formation->get_position(slot, flag) : TACTICS_SERVICES::get_formation_position(club, selector, slot, flag);
}

STAFF* TACTICS_PROVIDER::get_team_sheet_player(const CLUB& club, int slot, int selector) const
{
    TACTICS* store = get_tactics();
    return store ? store->get_team_sheet_player(&club, slot, selector) : nullptr;
}

// Leaves the sheet as it is, whereas get_team_sheet_player empties a place whose person may no
// longer stand there.
STAFF* TACTICS_PROVIDER::read_team_sheet_player(const CLUB& club, int slot, int selector) const
{
    const TACTICS* store = get_tactics();
    return store ? store->read_team_sheet_player(&club, slot, selector) : nullptr;
}

int TACTICS_PROVIDER::set_team_sheet_player(const CLUB& club, int slot, const STAFF& person, int selector) const
{
    TACTICS* store = get_tactics();
    return store ? store->set_team_sheet_player(&club, slot, &person, selector) : 0;
}

int TACTICS_PROVIDER::clear_team_sheet_slot(const CLUB& club, int slot, int selector) const
{
    TACTICS* store = get_tactics();
    return store ? store->clear_team_sheet_slot(&club, slot, selector) : 0;
}

int TACTICS_PROVIDER::swap_team_sheet_slots(const CLUB& club, int a, int b, int selector) const
{
    TACTICS* store = get_tactics();
    return store ? store->swap_team_sheet_slots(&club, a, b, selector) : 0;
}

int TACTICS_PROVIDER::remove_team_sheet_player(const CLUB& club, const STAFF& person, int selector) const
{
    TACTICS* store = get_tactics();
    // The final 0 limits the removal to places; his playmaker and set-piece roles stay.
    return store ? store->remove_player(&club, &person, selector, 0) : 0;
}

void TACTICS_PROVIDER::remove_player(const CLUB& club, const STAFF& person) const
{
    if (TACTICS* store = get_tactics()) {
        // Both of the club's sheets are gone through, and the final 1 takes away his playmaker and
        // set-piece roles as well as his places.
        store->remove_player(&club, &person, 1, 1);
        store->remove_player(&club, &person, 0, 1);
    }
}

int TACTICS_PROVIDER::clear_team_sheet(const CLUB& club, int selector, int mode) const
{
    TACTICS* store = get_tactics();
    // The fixed 1 asks for undo: mode 0 stores a copy of the places before clearing them, and
    // another mode puts the stored places back.
    return store ? store->clear_team_sheet(&club, selector, 1, mode) : 0;
}

bool TACTICS_PROVIDER::has_undo_copy(const CLUB& club, int selector) const
{
    const TACTICS* store = get_tactics();
    return store && store->can_undo_team_sheet(&club, selector);
}

// Maps a box, numbered in display order, to its formation slot: if order[3] is 7, box 3 gets slot
// 7's label and the call returns 7. -1 means no such box or no formation, and label is then left
// alone.
int TACTICS_PROVIDER::formation_box(const CLUB& club, int selector, int box, char* label, int capacity) const
{
    TACTICS* store = get_tactics();
    const FORMATION* formation = store ? store->get_club_formation(&club, selector) : nullptr;
    if (!formation || box < 0 || box >= 11) return -1;
    std::uint8_t order[11] = {};
    if (!formation->get_display_order(order, 11) || order[box] >= 11) return -1;
    if (label && capacity > 0) {
        label[0] = '\0';
        get_position_short_name(formation->get_position(order[box], 0), label, capacity, 1);
    }
    return order[box];
}

void TACTICS_PROVIDER::position_short_name(std::uint16_t code, char* label, int capacity) const
{
    if (!label || capacity <= 0) return;
    // Set first, so the caller has a valid string even if no name is written.
    label[0] = '\0';
    get_position_short_name(code, label, capacity, 1);
}

void TRAINING_PROVIDER::swap_training_effects(STAFF& person, int flag) const
{
    if (TRAINING_MANAGER* manager = get_training_manager()) manager->strip_training_effect(&person, flag);
}

void TRAINING_PROVIDER::update_coaching_staff(CLUB& club) const
{
    if (TRAINING_MANAGER* manager = get_training_manager()) manager->update_coaching_staff(&club, nullptr);
}

void TRAINING_PROVIDER::reset_club_training(const STAFF& manager, CLUB* old_club, CLUB* new_club) const
{
    if (TRAINING_MANAGER* training = get_training_manager()) training->reset_club_training(&manager, old_club, new_club);
}

void TRAINING_PROVIDER::update_player_training(STAFF& person) const
{
    if (TRAINING_MANAGER* manager = get_training_manager()) manager->update_player_training(&person);
}

int TRAINING_PROVIDER::highest_training_entry(const STAFF& person) const
{
    TRAINING_MANAGER* manager = get_training_manager();
    if (!manager) return 0;
    POSITION_TRAINING* entries = nullptr;
    const int count = manager->get_position_training(&person, &entries);
    if (count <= 0 || !entries) return 0;
    // Starting from the first entry makes the result one of the actual rates: 4, 9 and 6 give 9.
    int highest = entries[0].rate;
    for (int i = 1; i < count; ++i) highest = std::max<int>(highest, entries[i].rate);
    return highest;
}

// The bytes are a packed FORMATION in place.
static_assert(alignof(FORMATION) == 1);

// The buffer must have room for a whole FORMATION. It is left unchanged when there is no named
// formation to copy.
void FORMATION_PROVIDER::copy_first_preset_formation(std::uint8_t* formation) const
{
    TACTICS* store = get_tactics();
    const FORMATION* first = store && store->named_count() > 0 ? store->get_formation(0, 1) : nullptr;
    if (formation && first) std::memcpy(formation, first, sizeof(FORMATION));
}

void FORMATION_PROVIDER::set_team_instruction(std::uint8_t* formation, std::uint32_t option) const
{
    // The buffer must already hold a complete formation; with an alignment of 1 it may start at
    // any address.
    if (formation) reinterpret_cast<FORMATION*>(formation)->set_team_instruction(option);
}

void FORMATION_PROVIDER::set_player_instruction(std::uint8_t* formation, int place, int option) const
{
    if (formation) reinterpret_cast<FORMATION*>(formation)->set_player_instruction(place, static_cast<std::uint32_t>(option), 0);
}
