/*
 * Holds ten stored searches for each of sixteen human managers in one flat vector and finds the
 * right block of ten through the manager's slot number. While a search screen has a session
 * registered, the short list and the picking of a club work on that session's copies; opposition
 * reports and scout assignments are taken from the stored searches. A session may be registered
 * only, or registered and owned here, so the two arrays of pointers have to change together. A
 * saved game is read into a fresh object, and its contents are replaced only once the whole member
 * has been accepted.
 */
#include "code/scouting/scout_manager.h"

#include <algorithm>
#include <cstring>

#include "base/langlib.h"
#include "base/report.h"
#include "base/state_stream.h"
#include "base/zip_archive.h"
#include "base/zip_file.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/records/database_tables.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"

namespace {

constexpr const char* scout_manager_member = "scout_manager.dat";
// 256 x 2^20 = 268,435,456 bytes. The archive reader gets this limit, and load_from_disk tests the
// size again afterwards.
constexpr std::size_t largest_member = 256u << 20;

// The holder is built on first use and starts empty, so get_scout_manager gives null until
// create_scout_manager has succeeded, and again after destroy_scout_manager.
std::unique_ptr<SCOUT_MANAGER>& scout_manager_manager_slot()
{
    static std::unique_ptr<SCOUT_MANAGER> manager;
    return manager;
}

// Slots 0, 1 and 2 have their own kinds and any other number becomes a scout search; the range is
// left to the caller.
std::uint8_t slot_kind(int slot)
{
    return slot == 0 ? search_kind_short_list : slot == 1 ? search_kind_players : slot == 2 ? search_kind_staff : search_kind_scout;
}

// Worked out anew on each call, so it follows the size of the staff table: with 5,000 records the
// human managers have the ids 4,984 to 4,999.
std::int32_t first_human_id() { return database_tables().staff.size() - scout_human_slots; }

}  // namespace

// The three fixed slots come before the scouts, so slot - 2 names slot 3 as scout 1 and slot 9 as
// scout 7.
int get_search_slot_name(int slot, char* buffer, int length)
{
    if (slot < 0 || slot > 9 || !buffer || length < 50) {
        REPORT_ERROR();
        return 0;
    }
    const std::size_t room = static_cast<std::size_t>(length);
    if (slot == 0) format_message(buffer, room, "Short List");
    else if (slot == 1) format_message(buffer, room, "Player Search");
    else if (slot == 2) format_message(buffer, room, "Staff Search");
    else format_message(buffer, room, "Scout #<%d - number>", slot - 2);
    return 1;
}

// The vector gets its full size of 160 at once. A human slot whose staff record is missing still
// has its ten searches numbered, typed and named; they only lack an owner.
SCOUT_MANAGER::SCOUT_MANAGER() : searches_(scout_search_count)
{
    for (int h = 0; h < scout_human_slots; ++h) {
        const STAFF* person = database_tables().staff.get(first_human_id() + h);
        for (int slot = 0; slot < searches_per_human; ++slot) {
            // Slot 3 of human slot 2 is element 2 x 10 + 3 = 23. The same sum is used wherever the
            // flat vector is indexed.
            PLAYER_SEARCH& search = searches_[static_cast<std::size_t>(h * searches_per_human + slot)];
            if (person) search.set_owner(person);
            search.set_slot(slot);
            search.set_kind(slot_kind(slot));
            char name[101];
            get_search_slot_name(slot, name, 100);
            search.set_name(name);
        }
        last_slot_[static_cast<std::size_t>(h)] = 1;
    }
}

int SCOUT_MANAGER::human_slot(const STAFF* human)
{
    if (!human) human = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    // An ordinary staff member has an id below the first human one, so the difference is negative
    // and is refused together with a missing manager.
    const int h = human ? human->id - first_human_id() : -1;
    if (h < 0 || h >= scout_human_slots) {
        REPORT_ERROR();
        return -1;
    }
    return h;
}

// Shares the checks of the const version. Casting the const away is sound because this object is
// not const here.
PLAYER_SEARCH* SCOUT_MANAGER::get_search(int slot, const STAFF* human)
{
    return const_cast<PLAYER_SEARCH*>(static_cast<const SCOUT_MANAGER*>(this)->get_search(slot, human));
}

const PLAYER_SEARCH* SCOUT_MANAGER::get_search(int slot, const STAFF* human) const
{
    if (slot < 0 || slot >= searches_per_human) {
        REPORT_ERROR();
        return nullptr;
    }
    const int h = human_slot(human);
    if (h < 0) return nullptr;
    const std::size_t index = static_cast<std::size_t>(h * searches_per_human + slot);
    if (index >= searches_.size()) {
        REPORT_ERROR();
        return nullptr;
    }
    return &searches_[index];
}

std::uint8_t SCOUT_MANAGER::get_last_search_slot(const STAFF* human) const
{
    const int h = human_slot(human);
    // 255 stands for "no such human"; it lies outside the slots 0 to 9, so a caller can tell it
    // from a real answer.
    return h < 0 ? 255 : last_slot_[static_cast<std::size_t>(h)];
}

int SCOUT_MANAGER::set_last_search_slot(int slot, const STAFF* human)
{
    const int h = human_slot(human);
    if (h < 0 || slot < 0 || slot >= searches_per_human) {
        // human_slot has already reported an unknown manager, so only a bad slot number is
        // reported here.
        if (h >= 0) REPORT_ERROR();
        return 0;
    }
    last_slot_[static_cast<std::size_t>(h)] = static_cast<std::uint8_t>(slot);
    return 1;
}

// Registers without taking ownership and replaces whatever was registered before; a null session
// unregisters.
int SCOUT_MANAGER::set_edit_session(SEARCH_EDIT_LINK* session, const STAFF* human)
{
    const int h = human_slot(human);
    if (h < 0) return 0;
    sessions_[static_cast<std::size_t>(h)] = session;
    return 1;
}

SEARCH_EDIT_LINK* SCOUT_MANAGER::get_edit_session(const STAFF* human) const
{
    const int h = human_slot(human);
    return h < 0 ? nullptr : sessions_[static_cast<std::size_t>(h)];
}

SCOUT_MANAGER::~SCOUT_MANAGER()
{
    // The registrations go first, so that a session's destructor finds itself no longer
    // registered. Resetting the owned sessions in the body means they are destroyed while the
    // manager's members still exist.
    sessions_.fill(nullptr);
    for (auto& kept : kept_sessions_) kept.reset();
}

int SCOUT_MANAGER::keep_edit_session(std::unique_ptr<SEARCH_EDIT_LINK> session, const STAFF* human)
{
    const int h = human_slot(human);
    if (h < 0 || !session) return 0;
    auto& kept = kept_sessions_[static_cast<std::size_t>(h)];
    if (kept) {
        // The session's destructor unregisters it only while it is the registered one.
        if (sessions_[static_cast<std::size_t>(h)] == session.get()) sessions_[static_cast<std::size_t>(h)] = kept.get();
        return 0;
    }
    // The raw pointer has to be read before the move, which leaves session null.
    sessions_[static_cast<std::size_t>(h)] = session.get();
    kept = std::move(session);
    return 1;
}

std::unique_ptr<SEARCH_EDIT_LINK> SCOUT_MANAGER::take_edit_session(const STAFF* human)
{
    const int h = human_slot(human);
    if (h < 0) return nullptr;
    auto& kept = kept_sessions_[static_cast<std::size_t>(h)];
    // Another session may have registered itself since, and its registration must survive; only
    // the one being handed over is removed.
    if (kept && sessions_[static_cast<std::size_t>(h)] == kept.get()) sessions_[static_cast<std::size_t>(h)] = nullptr;
    // Moving out of the reference leaves the array element null, so a second call returns null.
    return std::move(kept);
}

// Finds the list by its kind and not by slot 0. The stored search is the fallback when no session
// is open or the session has no copy of that slot; slot_out is written only when a list is found.
PLAYER_SEARCH* SCOUT_MANAGER::short_list(int h, int* slot_out)
{
    for (int slot = 0; slot < searches_per_human; ++slot) {
        const std::size_t index = static_cast<std::size_t>(h * searches_per_human + slot);
        if (index >= searches_.size() || searches_[index].kind() != search_kind_short_list) continue;
        SEARCH_EDIT_LINK* session = sessions_[static_cast<std::size_t>(h)];
        PLAYER_SEARCH* working = session ? session->working_search(slot) : nullptr;
        if (slot_out) *slot_out = slot;
        return working ? working : &searches_[index];
    }
    return nullptr;
}

PLAYER_SEARCH* SCOUT_MANAGER::short_list_for(const STAFF* person, const STAFF* human, SEARCH_EDIT_LINK** session,
                                             int* slot)
{
    const int h = human_slot(human);
    if (h < 0) return nullptr;
    if (!person) {
        REPORT_ERROR();
        return nullptr;
    }
    // Set before the list is looked up, so the caller can compare the list with the session's
    // working copy.
    if (session) *session = sessions_[static_cast<std::size_t>(h)];
    return short_list(h, slot);
}

int SCOUT_MANAGER::is_on_short_list(const STAFF* person, const STAFF* human)
{
    PLAYER_SEARCH* list = short_list_for(person, human);
    return list ? list->contains_person(person) : 0;
}

int SCOUT_MANAGER::change_short_list(const STAFF* person, const STAFF* human, int add)
{
    SEARCH_EDIT_LINK* session = nullptr;
    int slot = -1;
    PLAYER_SEARCH* list = short_list_for(person, human, &session, &slot);
    if (!list) return 0;
    const int changed = add ? list->add_person(person) : list->remove_person(person);
    // The session is told only when its own copy was changed. A person who was already on the
    // list, or not on it, gives no change and so no notice.
    if (changed && session && session->working_search(slot) == list) session->search_changed(slot);
    return changed;
}

int SCOUT_MANAGER::add_to_short_list(const STAFF* person, const STAFF* human)
{
    return change_short_list(person, human, 1);
}

int SCOUT_MANAGER::remove_from_short_list(const STAFF* person, const STAFF* human)
{
    return change_short_list(person, human, 0);
}

// Works in two passes over the stored searches: first it releases scouts who no longer qualify,
// then it gives each unassigned scout of the club a free scout search. The order matters, since
// the first pass frees the searches that the second fills.
int SCOUT_MANAGER::update_opposition_searches(const STAFF* human)
{
    const int h = human_slot(human);
    if (h < 0) return 0;
    const STAFF* manager = database_tables().staff.get(first_human_id() + h);
    CLUB* club = manager ? database_tables().clubs.get(manager->club) : nullptr;
    PLAYER_SEARCH* own = &searches_[static_cast<std::size_t>(h * searches_per_human)];
    for (int slot = 0; slot < searches_per_human; ++slot) {
        PLAYER_SEARCH& search = own[slot];
        const STAFF* scout = search.kind() == search_kind_scout ? search.get_scout() : nullptr;
        // Without a club every assigned scout is released, because there is no club left for him
        // to work for.
        if (scout && (!club || scout->club != club->id || scout->club_job != 9)) search.set_scout(nullptr);
    }
    if (club) {
        STAFF* scouts[7] = {};
        get_club_scouts(club, scouts);
        for (STAFF* scout : scouts) {
            if (!scout) continue;
            PLAYER_SEARCH* free_search = nullptr;
            bool has_search = false;
            // The whole block is searched before a free place is used, because the scout may hold
            // a later search than the first free one. When no place is free he stays without a
            // search.
            for (int slot = 0; slot < searches_per_human && !has_search; ++slot) {
                PLAYER_SEARCH& search = own[slot];
                if (search.kind() != search_kind_scout) continue;
                const STAFF* assigned = search.get_scout();
                if (assigned == scout) has_search = true;
                else if (!assigned && !free_search) free_search = &search;
            }
            if (!has_search && free_search) free_search->set_scout(scout);
        }
    }
    // Comes last, so that the session copies the finished assignments.
    if (SEARCH_EDIT_LINK* session = sessions_[static_cast<std::size_t>(h)]) session->update_scouts();
    return 1;
}

int SCOUT_MANAGER::clear_human_searches(const STAFF* human)
{
    const int h = human_slot(human);
    if (h < 0) return 0;
    for (int slot = 0; slot < searches_per_human; ++slot)
        searches_[static_cast<std::size_t>(h * searches_per_human + slot)].clear_results(1);
    // The temporary pointer destroys the kept session at once. A session that is registered but
    // not owned here stays as it is.
    take_edit_session(human).reset();
    return 1;
}

// Checks the human's range itself instead of calling human_slot, so that asking with nobody at the
// screen is a plain no and not an error report. A watched club of -2 in the shown working search
// marks that a club is being picked.
int SCOUT_MANAGER::is_picking_club() const
{
    const STAFF* human = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    if (!human) return 0;
    const int h = human->id - first_human_id();
    if (h < 0 || h >= scout_human_slots) return 0;
    SEARCH_EDIT_LINK* session = sessions_[static_cast<std::size_t>(h)];
    const PLAYER_SEARCH* search = session ? session->working_search(session->current_slot()) : nullptr;
    return search && search->watched_club == -2 ? 1 : 0;
}

int SCOUT_MANAGER::set_picked_club(const std::int32_t* club)
{
    if (!club) {
        REPORT_ERROR();
        return 0;
    }
    if (!is_picking_club()) return 0;
    if (!database_tables().clubs.get(*club)) {
        REPORT_ERROR();
        return 0;
    }
    const STAFF* human = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    SEARCH_EDIT_LINK* session = sessions_[static_cast<std::size_t>(human->id - first_human_id())];
    // No null tests are needed: is_picking_club has just found the human, his session and the
    // working search of the current slot.
    return session->working_search(session->current_slot())->set_watched_club(*club);
}

// Looks at the working copies only, so the answer is 0 while no session is open, even when a
// stored search watches the club.
int SCOUT_MANAGER::is_club_watched(std::int32_t club) const
{
    const STAFF* human = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    const int h = human ? human->id - first_human_id() : -1;
    if (h < 0 || h >= scout_human_slots) return 0;
    SEARCH_EDIT_LINK* session = sessions_[static_cast<std::size_t>(h)];
    if (!session) return 0;
    for (int slot = 0; slot < searches_per_human; ++slot)
        if (const PLAYER_SEARCH* search = session->working_search(slot); search && search->watched_club == club) return 1;
    return 0;
}

const std::uint8_t* SCOUT_MANAGER::get_opposition_report(const STAFF* person) const
{
    if (!person) return nullptr;
    const STAFF* human = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    const int h = human ? human->id - first_human_id() : -1;
    if (h < 0 || h >= scout_human_slots) return nullptr;
    for (int slot = 0; slot < searches_per_human; ++slot) {
        const PLAYER_SEARCH& search = searches_[static_cast<std::size_t>(h * searches_per_human + slot)];
        const NEXT_OPPOSITION_REPORT* report = search.opposition_report();
        // A person without a club is skipped explicitly, since a search may itself hold a negative
        // watched club such as -2.
        if (!report || search.watched_club != person->club || person->club < 0) continue;
        for (int i = 0; i < report_entries; ++i)
            if (report->person(i) == person->id) return report->entry(i);
        // The first report on the club decides; a later search that watches the same club is not
        // consulted.
        return nullptr;
    }
    return nullptr;
}

int SCOUT_MANAGER::set_compare_player(const STAFF* person, const STAFF* human, int which)
{
    const int h = human_slot(human);
    if (h < 0) return 0;
    const STAFF*& first = compare_1_[static_cast<std::size_t>(h)];
    const STAFF*& second = compare_2_[static_cast<std::size_t>(h)];
    // Choosing the person who already stands in the other place swaps the two, so he is not
    // compared with himself. With A first and B second, setting B as first gives B first and A
    // second.
    if ((which == 1 && person == second) || (which != 1 && person == first)) std::swap(first, second);
    else if (which == 1) first = person;
    else second = person;
    return 1;
}

const STAFF* SCOUT_MANAGER::get_human_list(int which) const
{
    const STAFF* human = service<HUMAN_MANAGER_SERVICES>().current_human_manager();
    const int h = human ? human->id - first_human_id() : -1;
    if (h < 0 || h >= scout_human_slots) return nullptr;
    return which == 1 ? compare_1_[static_cast<std::size_t>(h)] : compare_2_[static_cast<std::size_t>(h)];
}

int SCOUT_MANAGER::has_scout_report(std::int32_t person, std::int32_t club, int due_only) const
{
    const DATE today = game_state().today;
    for (const SCOUT_REPORT_REQUEST& request : requests_) {
        if (request.person != person || (club >= 0 && request.club != club) || request.progress >= 3) continue;
        // The date must lie strictly before today; a request dated today does not count as due.
        if (!due_only || static_cast<DATE>(request.date) < today) return 1;
    }
    return 0;
}

// The order of the writes is the file format and must match read_member step by step.
std::vector<std::uint8_t> SCOUT_MANAGER::write_member() const
{
    STATE_STREAM s;
    s.set_version(scout_save_version_current);
    std::int32_t count = static_cast<std::int32_t>(searches_.size());
    s.number(count);
    for (const PLAYER_SEARCH& search : searches_) {
        // describe_block serves both reading and writing and so needs an object it may change; the
        // copy lets this method stay const.
        PLAYER_SEARCH copy = search;
        copy.describe_block(s);
    }
    std::size_t requests = requests_.size();
    s.count<std::int32_t>(requests, INT32_MAX, "requests");
    s.records(requests_, requests, "requests");
    s.value(last_slot_);
    if (!s.ok()) debug_text("SCOUT_MANAGER::save_to_disk: %s", s.error().c_str());
    return s.take();
}

// Reads into local objects and moves them in only at the end, so a refused member leaves the
// present state untouched.
bool SCOUT_MANAGER::read_member(std::span<const std::uint8_t> bytes, std::int32_t version)
{
    STATE_STREAM s(bytes, scout_manager_member);
    s.set_version(version);
    std::int32_t count = 0;
    s.number(count);
    if (s.ok() && count != scout_search_count) s.fail("search count", count);
    // Searches read so far are destroyed with this vector when the member is refused (their reports leave
    // the watched clubs with them).
    std::vector<PLAYER_SEARCH> read;
    if (s.ok()) read.resize(static_cast<std::size_t>(count));
    for (PLAYER_SEARCH& search : read)
        if (!search.describe_block(s)) break;
    std::vector<SCOUT_REPORT_REQUEST> requests;
    s.counted<std::int32_t>(requests, INT32_MAX, "requests");
    std::array<std::uint8_t, scout_human_slots> slots{};
    s.value(slots);
    // Bytes left over after the last slots also make the member invalid.
    s.expect_end();
    if (!s.ok()) {
        debug_text("SCOUT_MANAGER::load_from_disk: scout_manager.dat refused: %s", s.error().c_str());
        REPORT_ERROR();
        return false;
    }
    searches_ = std::move(read);
    requests_ = std::move(requests);
    last_slot_ = slots;
    // Registrations and compared players are not part of the member, and the old pointers belong
    // to the state just replaced.
    sessions_.fill(nullptr);
    compare_1_.fill(nullptr);
    compare_2_.fill(nullptr);
    return true;
}

int SCOUT_MANAGER::save_to_disk(ZIP_ARCHIVE& archive) const
{
    const std::vector<std::uint8_t> bytes = write_member();
    return write_saved_game_member(archive, scout_manager_member, bytes.data(), bytes.size(), "SCOUT_MANAGER::save_to_disk");
}

int SCOUT_MANAGER::load_from_disk(ZIP_ARCHIVE& archive, std::int32_t version)
{
    std::vector<std::uint8_t> bytes;
    if (!read_saved_game_member(archive, scout_manager_member, largest_member, bytes, "SCOUT_MANAGER::load_from_disk")) return 0;
    if (bytes.size() > largest_member) {
        REPORT_ERROR();
        return 0;
    }
    return read_member(bytes, version) ? 1 : 0;
}

SCOUT_MANAGER* get_scout_manager() { return scout_manager_manager_slot().get(); }

void destroy_scout_manager()
{
    // The searches go before the table is cleared, because their destruction still takes their
    // reports out of the watched clubs.
    scout_manager_manager_slot().reset();
    watched_clubs().clear();
}

SCOUT_MANAGER* create_scout_manager(ZIP_ARCHIVE* archive, std::int32_t save_version)
{
    destroy_scout_manager();
    auto manager = std::make_unique<SCOUT_MANAGER>();
    // Only the size of the version decides whether there is a member to read: -254,000 counts as
    // 254,000 and is loaded, while 250,000 keeps the new searches. The loader still gets the
    // version with its sign.
    const std::int32_t magnitude = save_version < 0 ? -save_version : save_version;
    if (archive && magnitude >= first_version_with_searches && !manager->load_from_disk(*archive, save_version)) {
        destroy_scout_manager();
        return nullptr;
    }
    scout_manager_manager_slot() = std::move(manager);
    return scout_manager_manager_slot().get();
}
