/*
 * Copies a human manager's schedules, player places and coach records out of the training manager,
 * lets them be edited in memory, and writes them back on commit. The constructor fills the copy
 * and the editing methods mark it as changed; commit neither tests nor clears that mark. Most
 * edits go through the current schedule, chosen by its place. Loading and saving a schedule file
 * also work on that copy and add the path to the manager's recent files.
 */
#include "code/tactics/training_edit_session.h"

#include <cstring>

#include "base/report.h"
#include "code/database/records/database_tables.h"
#include "code/services/human_managers.h"
#include "code/services/service_slot.h"

namespace {
constexpr int recent_training_kind = 3;
}

// If the training manager, the club or its manager is absent, the session stays at its empty
// defaults.
TRAINING_EDIT_SESSION::TRAINING_EDIT_SESSION(CLUB* edited) : club(edited)
{
    TRAINING_MANAGER* training = get_training_manager();
    const STAFF* boss = manager();
    if (!training || !club || !boss) {
        REPORT_ERROR();
        return;
    }
    training->list_club_players(club, players);
    // Each player brought up to date first: a player new to the manager is placed on his schedules then.
    for (PLAYER_LIST_ENTRY& entry : players)
        if (entry.person) {
            training->update_player_training(entry.person);
            if (const PLAYER_TRAINING* record = training->player_record(entry.person)) entry.place = record->place;
        }
    for (int place = 0; place < manager_schedule_count; ++place)
        if (const TRAINING_SCHEDULE* own = training->get_manager_schedule(boss, place)) schedules[place] = *own;
    training->get_coach_assignments(boss, coaches);
}

const STAFF* TRAINING_EDIT_SESSION::manager() const
{
    return club ? database_tables().staff.get(club->manager) : nullptr;
}

// Schedules go first because set_player_schedule hands each player the workload of the schedule
// then held by the training manager. The result is 1 even when there is nothing to write to.
int TRAINING_EDIT_SESSION::commit()
{
    TRAINING_MANAGER* training = get_training_manager();
    const STAFF* boss = manager();
    if (!training || !boss) return 1;
    for (int place = 0; place < manager_schedule_count; ++place)
        if (TRAINING_SCHEDULE* own = training->get_manager_schedule(boss, place)) *own = schedules[place];
    for (const PLAYER_LIST_ENTRY& entry : players)
        if (entry.person) training->set_player_schedule(entry.person, entry.place);
    training->set_coach_assignments(boss, coaches);
    return 1;
}

int TRAINING_EDIT_SESSION::set_current_place(int place)
{
    // current() indexes the schedules without a check, so the range is enforced here.
    if (place < 0 || place >= manager_schedule_count) {
        REPORT_ERROR();
        return 0;
    }
    current_place = static_cast<std::int8_t>(place);
    return 1;
}

void TRAINING_EDIT_SESSION::replace_current_schedule(const TRAINING_SCHEDULE& schedule)
{
    current() = schedule;
    changed = 1;
}

// `records` must supply coach_record_bytes bytes, since that many are always copied.
void TRAINING_EDIT_SESSION::set_coaches(const std::uint8_t* records)
{
    if (!records) {
        REPORT_ERROR();
        return;
    }
    std::memcpy(coaches, records, sizeof coaches);
    changed = 1;
}

int TRAINING_EDIT_SESSION::count_players(int place) const
{
    if (place < 0) place = current_place;
    if (place >= manager_schedule_count) {
        REPORT_ERROR();
        return 0;
    }
    // Counting works on a copy, so the session's own entries stay as they are.
    PLAYER_LIST_ENTRY copy[50];
    std::memcpy(static_cast<void*>(copy), players, sizeof copy);
    return schedules[place].collect_players(nullptr, copy, nullptr);
}

// The list handed out belongs to the session, and the next call with `out` refills it.
int TRAINING_EDIT_SESSION::list_players(const std::vector<PLAYER_LIST_ENTRY>** out,
                                        int (*compare)(const void*, const void*))
{
    if (!out) return count_players(-1);
    // Room for all 50 entries first; the list is cut to the real count afterwards.
    list.assign(50, PLAYER_LIST_ENTRY{nullptr, 0});
    const int count = current().collect_players(list.data(), players, compare);
    list.resize(static_cast<std::size_t>(count));
    *out = &list;
    return count;
}

// Callers should pass 0 to 9, the range set_player_schedule accepts at commit. An unknown person
// changes nothing.
void TRAINING_EDIT_SESSION::set_player_place(const STAFF* person, int place)
{
    if (!person) return;
    for (PLAYER_LIST_ENTRY& entry : players)
        if (entry.person == person) {
            entry.place = static_cast<std::int8_t>(place);
            changed = 1;
            return;
        }
}

int TRAINING_EDIT_SESSION::load_schedule(const char* path)
{
    if (!path || !current().load_from_file(path)) return 0;
    changed = 1;
    if (const STAFF* boss = manager()) service<HUMAN_MANAGER_SERVICES>().add_recent_file(path, *boss, recent_training_kind);
    return 1;
}

// `changed` is left alone, as writing a file does not alter the working copy.
int TRAINING_EDIT_SESSION::save_schedule(const char* path)
{
    if (!path || !current().save_to_file(path)) return 0;
    if (const STAFF* boss = manager()) service<HUMAN_MANAGER_SERVICES>().add_recent_file(path, *boss, recent_training_kind);
    return 1;
}
