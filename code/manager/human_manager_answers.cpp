/*
 * Answers other subsystems' questions about human managers by finding the person's slot and
 * reading or changing the matching HUMAN_MANAGER record. Most calls test the slot first, so a
 * person outside the human slots gets a quiet neutral answer (null, 0, -1, false or an empty text)
 * instead of a report. Questions about a club go through its manager, and the tactics ones then
 * select the tactic slot for that club before touching it, which changes the record even when the
 * call only reads. The selection list works for the current manager alone, while nicknames are
 * passed on without a slot test.
 */
#include "code/manager/human_manager_answers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "code/database/jobs.h"
#include "code/database/records/database_tables.h"
#include "code/manager/human_manager.h"
#include "code/tactics/formation.h"

// The slot keeps the formation as its bytes; the record is packed, so the bytes are a FORMATION in place.
static_assert(alignof(FORMATION) == 1 && sizeof(FORMATION) == formation_size);
static_assert(sizeof(HOLIDAY_PLACE) == sizeof(HOLIDAY_TEAM_ENTRY) && human_manager_count == 16);

// Human slots are the tail of the person table, so the slot is the id minus the first human id.
// With 1000 people the first is 984, and id 990 gives slot 6. The result is also checked against
// the number of records, because that list can be empty before records are built or loaded.
int HUMAN_MANAGER_ANSWERS::slot_of(const STAFF& person) const
{
    if (!is_human_manager_slot(person.id)) return -1;
    const int k = person.id - (database_tables().staff.count - human_manager_count);
    return k >= 0 && k < humans_.count() ? k : -1;
}

// Null covers both a club without a manager and one whose manager is not human, so callers need a
// single test.
const STAFF* HUMAN_MANAGER_ANSWERS::human_boss(const CLUB& club) const
{
    const STAFF* boss = database_tables().staff.get(club.manager);
    return boss && slot_of(*boss) >= 0 ? boss : nullptr;
}

// The slot test must stay first: && then skips the record call for anyone who is not a human
// manager.
bool HUMAN_MANAGER_ANSWERS::is_on_holiday(const STAFF& person) const
{
    return slot_of(person) >= 0 && humans_.is_on_holiday(&person) != 0;
}

int HUMAN_MANAGER_ANSWERS::get_manager_slot(const STAFF& person) const { return slot_of(person); }

int HUMAN_MANAGER_ANSWERS::get_current_manager_slot() const
{
    const STAFF* current = current_human_manager();
    return current ? slot_of(*current) : -1;
}

const STAFF* HUMAN_MANAGER_ANSWERS::current_human_manager() const
{
    return database_tables().staff.get(humans_.current_manager());
}

// The pointer leads into the manager's own record, so writing through it changes the stored offer.
// It must not be kept across anything that rebuilds or reloads the records.
STAFF_CONTRACT* HUMAN_MANAGER_ANSWERS::get_contract_offer(const STAFF& person) const
{
    if (slot_of(person) < 0) return nullptr;
    HUMAN_MANAGER_DATA* record = humans_.get_record(&person);
    return record ? &record->contract_offer : nullptr;
}

// Gives the shared pointer itself, not the offer, so a caller can put another offer in its place.
// Only lists 0 and 1 exist.
std::shared_ptr<TRANSFER_OFFER>* HUMAN_MANAGER_ANSWERS::get_offer_list(const STAFF& person, int which) const
{
    if (slot_of(person) < 0 || which < 0 || which > 1) return nullptr;
    HUMAN_MANAGER_DATA* record = humans_.get_record(&person);
    return record ? &record->offer_lists[which] : nullptr;
}

void HUMAN_MANAGER_ANSWERS::get_password(const STAFF* manager, char password[50]) const
{
    // Clearing first means that every early return leaves an empty text. An empty result therefore
    // stands for no password as well as for no such manager.
    std::memset(password, 0, 50);
    const STAFF* who = manager ? manager : current_human_manager();
    if (!who || slot_of(*who) < 0) return;
    // This copies the stored hash, not typed text, and always all 50 bytes, so the caller's buffer
    // must be that large.
    if (const HUMAN_MANAGER_DATA* record = humans_.get_record(who)) std::memcpy(password, record->password, 50);
}

const char* HUMAN_MANAGER_ANSWERS::get_folder(int kind, const STAFF& manager) const
{
    if (slot_of(manager) < 0) return "";
    const char* folder = humans_.get_folder(kind, &manager);
    return folder ? folder : "";
}

int HUMAN_MANAGER_ANSWERS::get_recent_file(int index, char* buffer, int length, int relative, const STAFF& manager,
                                           int kind) const
{
    if (slot_of(manager) < 0 || !buffer || length <= 0) return 0;
    // The name is fetched at full size and cut only when copied out. A caller's length of 10
    // receives at most 9 characters and the terminator; on failure his buffer is left untouched.
    char name[file_name_size] = {};
    if (!humans_.get_recent_file(index, name, sizeof name, relative, &manager, kind) || !name[0]) return 0;
    std::snprintf(buffer, static_cast<std::size_t>(length), "%s", name);
    return 1;
}

int HUMAN_MANAGER_ANSWERS::add_recent_file(const char* path, const STAFF& manager, int kind) const
{
    if (slot_of(manager) < 0 || !path) return 0;
    return humans_.add_recent_file(path, &manager, kind);
}

FORMATION* HUMAN_MANAGER_ANSWERS::select_current_formation(const CLUB& club, int second_team) const
{
    const STAFF* boss = human_boss(club);
    if (!boss) return nullptr;
    // Selection has to come first: get_current_slot is told only the person and returns whichever
    // slot was chosen last. The choice stays in force after this call.
    humans_.select_tactic_slot(second_team, &club, boss);
    HUMAN_TACTIC_SLOT* slot = humans_.get_current_slot(boss);
    return slot ? reinterpret_cast<FORMATION*>(slot->formation) : nullptr;
}

// The slot keeps each zone as its row and depth, two signed 16-bit values in one 32-bit field (row first);
// a pitch view of 0 is a slot the tactics screen has not used yet, shown as the Overview.
bool HUMAN_MANAGER_ANSWERS::get_tactics_view(const CLUB& club, int second_team, TACTICS_VIEW_SETTINGS& view) const
{
    const STAFF* boss = human_boss(club);
    if (!boss) return false;
    humans_.select_tactic_slot(second_team, &club, boss);
    const HUMAN_TACTIC_SLOT* slot = humans_.get_current_slot(boss);
    if (!slot) return false;
    const std::uint32_t zone = slot->view_value, previous = slot->previous_view_value;
    // A value out of range takes the fallback, not the nearest limit: a row of 5 becomes 0, not 2.
    const auto in_range = [](int value, int low, int high, int fallback) { return value >= low && value <= high ? value : fallback; };
    view.pitch_view = static_cast<std::int8_t>(in_range(slot->view, 1, 3, 1));
    view.previous_pitch_view = static_cast<std::int8_t>(in_range(slot->previous_view, 1, 3, 1));
    // A field of 0x00020001 gives row 1 and depth 2. The cast to 16 signed bits turns 0xFFFF into
    // -1, which then falls back to 0.
    view.zone_row = static_cast<std::int16_t>(in_range(static_cast<std::int16_t>(zone & 0xFFFF), 0, 2, 0));
    view.zone_depth = static_cast<std::int16_t>(in_range(static_cast<std::int16_t>(zone >> 16), 0, 3, 0));
    view.previous_row = static_cast<std::int16_t>(in_range(static_cast<std::int16_t>(previous & 0xFFFF), 0, 2, 0));
    view.previous_depth = static_cast<std::int16_t>(in_range(static_cast<std::int16_t>(previous >> 16), 0, 3, 0));
    view.show_runs = slot->lock ? 1 : 0;
    return true;
}

void HUMAN_MANAGER_ANSWERS::set_tactics_view(const CLUB& club, int second_team, const TACTICS_VIEW_SETTINGS& view) const
{
    const STAFF* boss = human_boss(club);
    if (!boss) return;
    humans_.select_tactic_slot(second_team, &club, boss);
    HUMAN_TACTIC_SLOT* slot = humans_.get_current_slot(boss);
    if (!slot) return;
    // Going through unsigned 16-bit values keeps a negative row from spreading its sign bits over
    // the depth. Row 1 and depth 2 pack to 0x00020001.
    const auto pack = [](std::int16_t row, std::int16_t depth) {
        return static_cast<std::uint32_t>(static_cast<std::uint16_t>(row)) |
               (static_cast<std::uint32_t>(static_cast<std::uint16_t>(depth)) << 16);
    };
    // Values are stored as given; the range checks happen when get_tactics_view reads them back.
    slot->view_value = pack(view.zone_row, view.zone_depth);
    slot->previous_view_value = pack(view.previous_row, view.previous_depth);
    slot->view = static_cast<std::uint8_t>(view.pitch_view);
    slot->previous_view = static_cast<std::uint8_t>(view.previous_pitch_view);
    slot->lock = view.show_runs;
}

// Holiday setting 2 keeps his own tactics in use while he is away.
bool HUMAN_MANAGER_ANSWERS::leaves_tactics_on_holiday(const CLUB& club) const
{
    const STAFF* boss = human_boss(club);
    return boss && is_on_holiday(*boss) && humans_.get_holiday_setting(2, boss) == 0;
}

bool HUMAN_MANAGER_ANSWERS::controls_reserve_team(const STAFF& person) const
{
    return slot_of(person) >= 0 && humans_.controls_reserve_team(&person) != 0;
}

bool HUMAN_MANAGER_ANSWERS::controls_all_national_teams(const STAFF& person) const
{
    return slot_of(person) >= 0 && humans_.controls_all_national_teams(&person, nullptr) != 0;
}

int HUMAN_MANAGER_ANSWERS::get_holiday_setting(int index, const STAFF& person) const
{
    // The record holds five settings, 0 to 4. An index outside them reads the same as a setting
    // that is off.
    if (slot_of(person) < 0 || index < 0 || index > 4) return 0;
    return humans_.get_holiday_setting(index, &person);
}

// Each slot has its own list, so asking for a second manager leaves the first one's list intact;
// asking again for the same manager overwrites it.
const HOLIDAY_TEAM_ENTRY* HUMAN_MANAGER_ANSWERS::get_holiday_team(const STAFF& person) const
{
    const int k = slot_of(person);
    const HUMAN_MANAGER_DATA* record = k >= 0 ? humans_.record_at(k) : nullptr;
    if (!record) return nullptr;
    // The record's places are packed: copied into an aligned list of the slot, valid until the next call.
    HOLIDAY_TEAM_ENTRY* team = holiday_teams_[static_cast<std::size_t>(k)].data();
    for (int i = 0; i < holiday_team_size; ++i) {
        const HOLIDAY_PLACE place = record->holiday_team[i];
        team[i].person = place.person;
        team[i].position = place.position;
    }
    return team;
}

void HUMAN_MANAGER_ANSWERS::set_current_human_manager(const STAFF* person) const
{
    // Null or a person who is not a human manager stores -1, after which the selection list calls
    // do nothing.
    humans_.set_current_manager(person && slot_of(*person) >= 0 ? person->id : -1);
}

std::uint8_t* HUMAN_MANAGER_ANSWERS::get_squad_view_settings(const STAFF& person) const
{
    if (slot_of(person) < 0) return nullptr;
    HUMAN_MANAGER_DATA* record = humans_.get_record(&person);
    return record ? record->squad_view : nullptr;
}

// The selection list belongs to the manager at the screen: with nobody there, nothing is read or changed.
STAFF* HUMAN_MANAGER_ANSWERS::get_selected_person(int index) const
{
    const STAFF* current = current_human_manager();
    return current ? humans_.get_selected_person(index, current) : nullptr;
}

int HUMAN_MANAGER_ANSWERS::set_selected_person(int index, const STAFF& person) const
{
    const STAFF* current = current_human_manager();
    return current ? humans_.set_selected_person(index, &person, current) : 0;
}

int HUMAN_MANAGER_ANSWERS::remove_selected_person(const STAFF& person) const
{
    const STAFF* current = current_human_manager();
    return current ? humans_.remove_selected_person(&person, current) : 0;
}

int HUMAN_MANAGER_ANSWERS::clear_selected_place(int index) const
{
    const STAFF* current = current_human_manager();
    return current ? humans_.clear_selected_place(index, current) : 0;
}

int HUMAN_MANAGER_ANSWERS::swap_selected_places(int a, int b) const
{
    const STAFF* current = current_human_manager();
    return current ? humans_.swap_selected_places(a, b, current) : 0;
}

int HUMAN_MANAGER_ANSWERS::find_selected_person(const STAFF& person) const
{
    const STAFF* current = current_human_manager();
    // With nobody at the screen the answer is -1, because 0 would read as the first place of the
    // list.
    return current ? humans_.find_selected_person(&person, current) : -1;
}

int HUMAN_MANAGER_ANSWERS::purge_selection_list() const
{
    // The purge takes no person and reports when nobody is at the screen, so that case is answered
    // here first.
    return current_human_manager() ? humans_.purge_selection_list() : 0;
}

void HUMAN_MANAGER_ANSWERS::get_nickname(const STAFF& who, const STAFF& manager, char* text, int length) const
{
    if (!text || length <= 0) return;
    const std::string name = humans_.get_nickname(&who, &manager);
    // One byte is kept for the terminator: a length of 10 cuts a 26-character nickname to 9. The
    // check above keeps length - 1 from going negative and wrapping to a huge size.
    const std::size_t n = std::min(name.size(), static_cast<std::size_t>(length - 1));
    std::memcpy(text, name.data(), n);
    text[n] = 0;
}

int HUMAN_MANAGER_ANSWERS::store_nickname(const STAFF& who, const char* text, const STAFF& manager) const
{
    // Choosing between set and add here lets callers store a nickname without knowing whether this
    // manager already has one for the person.
    if (humans_.has_nickname(&who, &manager)) return humans_.set_nickname(&who, text, &manager);
    return humans_.add_nickname(&who, text, &manager);
}

int HUMAN_MANAGER_ANSWERS::remove_nickname(const STAFF& who, const STAFF& manager) const
{
    return humans_.remove_nickname(&who, &manager);
}
