// Running player and staff searches and reading a search's results, from the owner's point of view.
#include <algorithm>
#include <cstdlib>

#include "base/blob_list.h"
#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/people_order.h"
#include "code/database/records/database_tables.h"
#include "code/scouting/player_search.h"
#include "code/scouting/scout_manager.h"
#include "code/services/contracts.h"
#include "code/services/service_slot.h"
#include "platform/little_endian.h"

namespace {

// The club is taken from the contract and not from person.club, so somebody without a contract
// counts as clubless here even if his record names a club.
std::int32_t search_run_contract_club(const STAFF& person)
{
    const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(person);
    return contract ? contract->club : -1;
}

// The nation a found person is based in: his contract's club's, else his national side's (unless he plays
// there), else his own; -1 without one.
std::int32_t run_base_nation(const STAFF& person, std::int32_t club)
{
    if (const CLUB* record = database_tables().clubs.get(club)) return record->nation;
    if (const CLUB* side = database_tables().clubs.get(person.national_side); side && person.national_job != 11)
        return side->nation;
    // The nation id is checked against the table, so one without a record becomes -1, which
    // run_search drops.
    return database_tables().nations.get(person.nation) ? std::int32_t{person.nation} : -1;
}

bool in_region(std::int32_t nation, int region)
{
    const NATION* record = database_tables().nations.get(nation);
    return record && record->region == region;
}

bool by_id(const SEARCH_RESULT& a, const SEARCH_RESULT& b) { return a.name.staff_id < b.name.staff_id; }

}  // namespace

int PLAYER_SEARCH::run_search()
{
    const STAFF* manager = database_tables().staff.get(owner);
    const std::int32_t home = get_home_nation(manager);
    // The old results are cleared only after this test, so a failed run leaves them in place.
    if (!manager || home < 0) {
        REPORT_ERROR();
        return 0;
    }
    results = {};
    // This count is kept apart from the list and must be reset with it, because the loop below
    // calls grow_for when the size reaches it.
    results_capacity = 0;
    is_saved = 0;
    const std::int32_t own_club = database_tables().clubs.get(manager->club) ? std::int32_t{manager->club} : -1;
    const int home_region = database_tables().nations[home].region;
    const bool staff_search = kind() == search_kind_staff;
    const SCOUT_MANAGER* scouts = get_scout_manager();
    const DATE today = game_state().today;
    for (const STAFF& person : database_tables().staff) {
        const std::int32_t club = search_run_contract_club(person);
        // The owner's contracted people are left out of a run; add_own_squad brings the squad in
        // later. Without the own_club >= 0 test, an owner without a club would lose everybody
        // without a contract, since both values are -1.
        if (own_club >= 0 && club == own_club) continue;
        const bool non_playing = database_tables().non_players.get(person.non_player) != nullptr;
        if (staff_search) {
            if (!non_playing) continue;
        } else {
            if (!database_tables().players.get(person.player)) continue;
            // A reputation of 4000 or a scout report is enough by itself. Others must be based in
            // the home region and be listed for transfer or loan: an unscouted player at 3900 is
            // found only that way.
            bool found = get_staff_reputation_for_viewer(&person, manager, 0) >= 4000 ||
                         (scouts && scouts->has_scout_report(person.id, own_club, 0));
            if (!found) {
                const std::int32_t base = run_base_nation(person, club);
                if (base < 0) continue;
                found = in_region(base, home_region) && (is_transfer_listed(&person, nullptr) || is_listed_for_loan(&person, nullptr));
            }
            if (!found) continue;
        }
        SEARCH_RESULT entry{};
        create_staff_name_record(person, entry.name);
        entry.found = today;
        // Persons without a non-playing record keep the 0 of the zeroed entry. The reputation
        // order reads this field.
        if (non_playing) entry.current_estimate = get_staff_reputation_for_viewer(&person, manager, 1);
        entry.note_key = 255;
        if (results.size() == static_cast<std::size_t>(results_capacity)) grow_for(results.size() + 1);
        results.push_back(entry);
    }
    // Puts the entries in staff-id order, the order a search without a sort column shows.
    std::sort(results.begin(), results.end(), by_id);
    for (auto& entry : results)
        entry.note_key = make_search_result(database_tables().staff[entry.name.staff_id], owner).note_key;

    // The owner's short list and scout assignments join the run: the open session's copies, else the stored.
    SEARCH_EDIT_LINK* session = scouts ? scouts->get_edit_session(manager) : nullptr;
    for (int other = 0; other < searches_per_human; ++other) {
        const PLAYER_SEARCH* list = session ? session->working_search(other)
                                    : scouts ? scouts->get_search(other, manager) : nullptr;
        // The search must skip itself, because add_result could change the very list the inner
        // loop is walking.
        if (!list || list == this || (list->kind() != search_kind_short_list && list->kind() != search_kind_scout)) continue;
        for (const SEARCH_RESULT& entry : list->results) {
            const STAFF* person = database_tables().staff.get(entry.name.staff_id);
            // The own-club rule is applied again, since a short list or scout assignment can hold
            // somebody contracted to the owner's club.
            if (person && own_club >= 0 && search_run_contract_club(*person) == own_club) continue;
            add_result(&entry);
        }
    }
    // Reset once more because add_result can change it, which add_own_squad also allows for.
    is_saved = 0;
    return 1;
}

int PLAYER_SEARCH::add_own_squad()
{
    const std::uint64_t word = filters.options;
    const STAFF* manager = database_tables().staff.get(owner);
    CLUB* club = manager ? database_tables().clubs.get(manager->club) : nullptr;
    // The none option overrides the senior and reserve options.
    if ((word & search_option::own_squad_none) || !club) return 0;
    const bool senior = word & search_option::own_squad_senior, reserve = word & search_option::own_squad_reserve;
    CLUB* affiliated = get_affiliated_club(club, nullptr, 1);
    const bool has_reserves = club_has_reserve_team(club) != 0;
    const DATE today = game_state().today;
    for (CLUB* side : {club, affiliated}) {
        if (!side) continue;
        STAFF* places[50] = {};
        get_club_squad_list(side, places, 0);
        for (STAFF* member : places) {
            if (!member) continue;
            if (has_reserves) {
                // Each option works by exclusion: senior skips members with bit 2, reserve skips
                // those with bit 1, and both together skip members with either bit.
                if ((senior && (member->flag_bits & 2)) || (reserve && (member->flag_bits & 1))) continue;
            } else if (affiliated) {
                // Without a reserve team the affiliated club takes its place: senior skips that
                // club's members and reserve skips the club's own. With neither, the two options
                // have no effect.
                if ((senior && member->club == affiliated->id) || (reserve && member->club == club->id)) continue;
            }
            // Prevents a second entry for somebody already in the list. His existing entry does
            // not get the squad flag, so remove_own_squad will keep it.
            if (find_result(member->id)) continue;
            SEARCH_RESULT entry = make_search_result(*member, owner);
            entry.flags = result_own_squad;
            entry.found = today;
            // The squad entries are temporary, so the saved state is put back after each one is
            // added.
            const std::int32_t keep_saved = is_saved;
            add_result(&entry);
            is_saved = keep_saved;
        }
    }
    return 1;
}

int PLAYER_SEARCH::remove_own_squad()
{
    std::erase_if(results, [](const SEARCH_RESULT& entry) { return (entry.flags & result_own_squad) != 0; });
    if (results.empty()) sort_results();
    return 1;
}

int PLAYER_SEARCH::get_results(BLOB_LIST* list, std::int32_t* has_found, int (*order)(const void*, const void*))
{
    if (!list) {
        REPORT_ERROR();
        return 0;
    }
    list->clear();
    const DATE today = game_state().today;
    const bool runs = kind() == search_kind_players || kind() == search_kind_staff;
    // A run stamps its entries with the current day, so an empty list or a first entry with
    // another date starts a new one. Other kinds of search use their stored entries.
    if (runs && (results.empty() || static_cast<DATE>(results.front().found) != today)) run_search();
    if (watched_club >= 0 && report_) {
        for (int i = 0; i < report_entries; ++i) {
            const STAFF* person = database_tables().staff.get(report_->person(i));
            if (!person) continue;
            if (!database_tables().clubs.get(person->club) || person->club != report_->club()) {
                std::uint8_t* entry = report_->entry(i);
                // Clears the report entry of somebody who is no longer at the reported club: -1 at
                // byte 0, 0 at byte 4, and zero in the last two bytes, the last being the line
                // count.
                store_le(entry, std::int32_t{-1});
                store_le(entry + 4, std::int32_t{0});
                entry[report_entry_size - 2] = entry[report_entry_size - 1] = 0;
            }
        }
        results = {};
        results_capacity = 0;
        is_saved = 0;
    }
    // The squad joins before filtering and is removed again at the end. A return placed between
    // the two calls would leave its entries in the search.
    add_own_squad();
    if (watched_club >= 0 && report_)
        for (int i = 0; i < report_entries; ++i)
            if (const STAFF* person = database_tables().staff.get(report_->person(i))) add_person(person);
    std::int32_t visible = 0;
    bool found_other = false;
    std::vector<SEARCH_RESULT> passed;
    for (const SEARCH_RESULT& entry : results) {
        if (entry.flags & result_pending) continue;
        // Counted before the filters, so the returned number can exceed the length of the list: 30
        // entries of which 12 match still return 30.
        ++visible;
        if (!(entry.flags & result_own_squad)) found_other = true;
        if (filters.matches(&entry)) passed.push_back(entry);
    }
    if (has_found) *has_found = found_other ? 1 : 0;
    if (order && !passed.empty())
        std::qsort(passed.data(), passed.size(), sizeof(SEARCH_RESULT), order);
    for (const SEARCH_RESULT& entry : passed) list->add(&entry, static_cast<std::int16_t>(sizeof entry));
    remove_own_squad();
    return visible;
}
