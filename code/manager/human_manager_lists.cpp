// The human managers' followed fixtures, nicknames and selection lists.
#include <algorithm>
#include <cstring>

#include "base/report.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/human_manager.h"
#include "code/services/fixtures.h"
#include "code/services/matchday.h"
#include "code/services/service_slot.h"

namespace {

// The human managers fill the last human_manager_count records of the staff table, so slot k is
// found by counting from its end: with 1,000 staff and 16 slots, slot 3 is id 987. A slot without
// a record, or whose person has kind 0, is not in use.
bool active_slot(int k)
{
    const STAFF* person = database_tables().staff.get(database_tables().staff.count - human_manager_count + k);
    return person && person->kind != 0;
}

// A nickname of exactly nickname_size characters fills its field with no closing zero, so the
// length is bounded here rather than left to strlen.
std::string nickname_text(const NICKNAME_ENTRY& entry) { return std::string(entry.text, strnlen(entry.text, nickname_size)); }

}  // namespace

// A negative id is refused first because -1 is what a record holds when nothing is followed;
// without the test it would match every such manager.
int HUMAN_MANAGER::is_followed_fixture(std::int32_t fixture, const STAFF* person)
{
    if (fixture < 0) {
        REPORT_ERROR();
        return 0;
    }
    const int k = slot_of(person, true);
    return k >= 0 && records_[static_cast<std::size_t>(k)].followed_fixture == fixture ? 1 : 0;
}

int HUMAN_MANAGER::any_follows_fixture(std::int32_t fixture)
{
    if (fixture < 0) {
        REPORT_ERROR();
        return 0;
    }
    for (int k = 0; k < count(); ++k)
        if (active_slot(k) && records_[static_cast<std::size_t>(k)].followed_fixture == fixture) return 1;
    return 0;
}

// A manager may follow only an unplayed fixture that none of his own sides plays in, and only
// while no side of his plays another match at the same time.
int HUMAN_MANAGER::can_follow_fixture(std::int32_t fixture, const STAFF* person)
{
    const int k = slot_of(person, true);
    if (fixture < 0 || k < 0) return 0;
    const STAFF* who = database_tables().staff.get(database_tables().staff.count - human_manager_count + k);
    const FIXTURE_SERVICES& fixtures = service<FIXTURE_SERVICES>();
    if (!fixtures.is_unplayed(fixture)) return 0;
    auto runs_a_side = [&](std::int32_t id) {
        const FIXTURE_SIDES sides = fixtures.get_sides(id);
        const CLUB* home = database_tables().clubs.get(sides.home);
        const CLUB* away = database_tables().clubs.get(sides.away);
        return (home && is_human_managed_club(home, 0, sides.home_side, who, 0)) ||
               (away && is_human_managed_club(away, 0, sides.away_side, who, 0));
    };
    if (runs_a_side(fixture)) return 0;
    for (std::int32_t other : fixtures.same_time_fixtures(fixture))
        if (runs_a_side(other)) return 0;
    return 1;
}

// A negative fixture stops the following and any other starts it. Neither is allowed while the
// match concerned, the new one or the one being dropped, is being played; a refusal leaves the
// record as it was.
int HUMAN_MANAGER::set_followed_fixture(std::int32_t fixture, const STAFF* person)
{
    const int k = slot_of(person, true);
    if (k < 0) return 0;
    HUMAN_MANAGER_DATA& r = records_[static_cast<std::size_t>(k)];
    const MATCH_DAY_SERVICES& match_day = service<MATCH_DAY_SERVICES>();
    if (fixture >= 0) {
        if (!can_follow_fixture(fixture, person) || match_day.is_being_played(fixture)) return 0;
        r.followed_fixture = fixture;
    } else {
        if (r.followed_fixture >= 0 && match_day.is_being_played(r.followed_fixture)) return 0;
        r.followed_fixture = -1;
    }
    match_day.mark_human_matches();
    return 1;
}

// A followed fixture stops being valid once it is played, or when the manager comes to run a side
// in it or in a match at the same time. The field is cleared directly, so neither the test for a
// match in progress nor mark_human_matches runs here.
int HUMAN_MANAGER::check_followed_fixtures()
{
    const std::int32_t n = database_tables().staff.count;
    for (int k = 0; k < count(); ++k) {
        HUMAN_MANAGER_DATA& r = records_[static_cast<std::size_t>(k)];
        const STAFF* person = database_tables().staff.get(n - human_manager_count + k);
        if (!active_slot(k) || r.followed_fixture < 0) continue;
        if (!can_follow_fixture(r.followed_fixture, person)) r.followed_fixture = -1;
    }
    return 1;
}

// The list stays sorted by person id, which the binary searches below and the check at loading
// depend on: adding 7 to 5 and 9 gives 5, 7, 9. An existing nickname for the person is not
// replaced; the stable sort puts the new entry after it, and lookups find the older one.
int HUMAN_MANAGER::add_nickname(const STAFF* who, const char* text, const STAFF* manager)
{
    if (!who) return 0;
    HUMAN_MANAGER_DATA* r = get_record(manager);
    if (!r) return 0;
    if (!text || std::strlen(text) > nickname_size) {
        REPORT_ERROR();
        return 0;
    }
    if (r->nicknames.size() == r->nicknames.capacity()) r->nicknames.reserve(r->nicknames.size() + 10);
    NICKNAME_ENTRY entry{who->id, {}};
    std::memcpy(entry.text, text, std::strlen(text));
    r->nicknames.push_back(entry);
    std::stable_sort(r->nicknames.begin(), r->nicknames.end(),
                     [](const NICKNAME_ENTRY& a, const NICKNAME_ENTRY& b) { return a.person < b.person; });
    return 1;
}

// Changes an existing entry only; for a person without one it returns 0 and adds nothing.
int HUMAN_MANAGER::set_nickname(const STAFF* who, const char* text, const STAFF* manager)
{
    if (!who) return 0;
    HUMAN_MANAGER_DATA* r = get_record(manager);
    if (!r) return 0;
    if (!text || std::strlen(text) > nickname_size) {
        REPORT_ERROR();
        return 0;
    }
    auto found = std::lower_bound(r->nicknames.begin(), r->nicknames.end(), std::int32_t{who->id},
                                  [](const NICKNAME_ENTRY& e, std::int32_t id) { return e.person < id; });
    if (found == r->nicknames.end() || found->person != who->id) return 0;
    // The whole field is cleared because the copy brings no closing zero: writing Bob over Gaffer
    // would otherwise read Bobfer.
    std::memset(found->text, 0, nickname_size);
    std::memcpy(found->text, text, std::strlen(text));
    return 1;
}

int HUMAN_MANAGER::remove_nickname(const STAFF* who, const STAFF* manager)
{
    if (!who) return 0;
    HUMAN_MANAGER_DATA* r = get_record(manager);
    if (!r) return 0;
    auto found = std::find_if(r->nicknames.begin(), r->nicknames.end(), [&](const NICKNAME_ENTRY& e) { return e.person == who->id; });
    if (found == r->nicknames.end()) return 0;
    r->nicknames.erase(found);
    return 1;
}

std::string HUMAN_MANAGER::get_nickname(const STAFF* who, const STAFF* manager)
{
    if (!who) return {};
    HUMAN_MANAGER_DATA* r = get_record(manager);
    if (!r) return {};
    auto found = std::lower_bound(r->nicknames.begin(), r->nicknames.end(), std::int32_t{who->id},
                                  [](const NICKNAME_ENTRY& e, std::int32_t id) { return e.person < id; });
    return found != r->nicknames.end() && found->person == who->id ? nickname_text(*found) : std::string();
}

int HUMAN_MANAGER::has_nickname(const STAFF* who, const STAFF* manager)
{
    const int k = slot_of(manager, true);
    if (!who || k < 0) return 0;
    const std::vector<NICKNAME_ENTRY>& list = records_[static_cast<std::size_t>(k)].nicknames;
    return std::binary_search(list.begin(), list.end(), NICKNAME_ENTRY{who->id, {}},
                              [](const NICKNAME_ENTRY& a, const NICKNAME_ENTRY& b) { return a.person < b.person; })
               ? 1
               : 0;
}

// Goes through every record, slots in use or not, and drops all entries for the person, where
// remove_nickname takes out one.
void HUMAN_MANAGER::remove_nickname_everywhere(const STAFF* who)
{
    if (!who) return;
    for (HUMAN_MANAGER_DATA& r : records_)
        std::erase_if(r.nicknames, [&](const NICKNAME_ENTRY& e) { return e.person == who->id; });
}

// Tactic slots 0 and 1 share the selection list kept in slot 0, while 2, 3 and 4 each have their
// own. A number outside 0 to 4 is clamped, so 7 uses slot 4.
HUMAN_TACTIC_SLOT& HUMAN_MANAGER::selection_slot(HUMAN_MANAGER_DATA& record)
{
    int slot = std::clamp<int>(record.current_tactic_slot, 0, 4);
    if (slot == 1) slot = 0;
    return record.tactic_slots[slot];
}

STAFF* HUMAN_MANAGER::get_selected_person(int index, const STAFF* manager)
{
    HUMAN_MANAGER_DATA* r = get_record(manager);
    if (!r) return nullptr;
    if (index < 0 || index >= 50) {
        REPORT_ERROR();
        return nullptr;
    }
    return database_tables().staff.get(selection_slot(*r).selection[index]);
}

// The person may already hold another place; that one is not cleared, and find_selected_person
// then returns the lower index.
int HUMAN_MANAGER::set_selected_person(int index, const STAFF* who, const STAFF* manager)
{
    HUMAN_MANAGER_DATA* r = get_record(manager);
    if (!r) return 0;
    if (index < 0 || index >= 50 || !who) {
        REPORT_ERROR();
        return 0;
    }
    selection_slot(*r).selection[index] = who->id;
    return 1;
}

int HUMAN_MANAGER::remove_selected_person(const STAFF* who, const STAFF* manager)
{
    HUMAN_MANAGER_DATA* r = get_record(manager);
    if (!r || !who) return 0;
    HUMAN_TACTIC_SLOT& slot = selection_slot(*r);
    for (int i = 0; i < 50; ++i) {
        if (slot.selection[i] == who->id) {
            // The place is left empty rather than closed up, so everyone else keeps his index.
            slot.selection[i] = -1;
            return 1;
        }
    }
    return 0;
}

int HUMAN_MANAGER::clear_selected_place(int index, const STAFF* manager)
{
    HUMAN_MANAGER_DATA* r = get_record(manager);
    if (!r) return 0;
    if (index < 0 || index >= 50) {
        REPORT_ERROR();
        return 0;
    }
    selection_slot(*r).selection[index] = -1;
    return 1;
}

int HUMAN_MANAGER::swap_selected_places(int a, int b, const STAFF* manager)
{
    HUMAN_MANAGER_DATA* r = get_record(manager);
    if (!r) return 0;
    if (a < 0 || a >= 50 || b < 0 || b >= 50) {
        REPORT_ERROR();
        return 0;
    }
    HUMAN_TACTIC_SLOT& slot = selection_slot(*r);
    const std::int32_t keep = slot.selection[a];
    slot.selection[a] = slot.selection[b];
    slot.selection[b] = keep;
    return 1;
}

int HUMAN_MANAGER::find_selected_person(const STAFF* who, const STAFF* manager)
{
    HUMAN_MANAGER_DATA* r = get_record(manager);
    if (!r || !who) return -1;
    HUMAN_TACTIC_SLOT& slot = selection_slot(*r);
    for (int i = 0; i < 50; ++i)
        if (slot.selection[i] == who->id) return i;
    return -1;
}

// Unlike selection_slot, this gives slot 1 itself when slot 1 is current, so its selection field
// is not the list the methods above work on.
HUMAN_TACTIC_SLOT* HUMAN_MANAGER::get_current_slot(const STAFF* person)
{
    HUMAN_MANAGER_DATA* r = get_record(person);
    return r ? &r->tactic_slots[std::clamp<int>(r->current_tactic_slot, 0, 4)] : nullptr;
}

// Empties the places of people who do not belong to the side of the current tactic slot: the club
// for 0 and 1, the national side for 2 and 3, its under-21 team for 4. It works for the current
// manager, not for one passed in.
int HUMAN_MANAGER::purge_selection_list()
{
    const STAFF* manager = database_tables().staff.get(current_manager_);
    HUMAN_MANAGER_DATA* r = manager ? get_record(manager) : nullptr;
    if (!r) {
        if (!manager) REPORT_ERROR();
        return 0;
    }
    const int current = std::clamp<int>(r->current_tactic_slot, 0, 4);
    HUMAN_TACTIC_SLOT& slot = selection_slot(*r);
    const std::int32_t side = manager->national_side;
    // The manager's national side is looked up as a club id, and its nation leads to the under-21
    // team. Without a senior side under_21 stays null and slot 4 loses everyone.
    const CLUB* senior = database_tables().clubs.get(side);
    const CLUB* under_21 = senior ? get_national_under_21_team(database_tables().nations.get(senior->nation)) : nullptr;
    for (int i = 0; i < 50; ++i) {
        const STAFF* person = database_tables().staff.get(slot.selection[i]);
        if (!person) continue;
        // Keeps bits 4 and 8 only. Flags of 0x1D give 0x0C, which satisfies the squad test of slot
        // 2 and of slot 3.
        const int squad = person->flag_bits & 0x0C;
        bool belongs;
        switch (current) {
        case 0: case 1: belongs = person->club == manager->club; break;
        case 2: belongs = person->national_side == side && (squad & 4); break;
        case 3: belongs = person->national_side == side && (squad & 8); break;
        default: belongs = under_21 && person->national_side == under_21->id && (squad & 4); break;
        }
        if (!belongs) slot.selection[i] = -1;
    }
    return 1;
}
