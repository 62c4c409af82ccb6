// A person put into a manager's job by a decision of his own (a human manager accepting a job, or the game's
// set-up): he leaves his previous post, which may open a vacancy there, the appointment is announced and the
// new tenure starts.
#include <algorithm>

#include "base/report.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/manager/manager_manager.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "code/services/manager_tenure.h"
#include "code/services/match_results.h"
#include "code/services/service_slot.h"
#include "code/services/tactics.h"

namespace {

DATABASE_TABLES& db() { return database_tables(); }

bool manages(int job) { return job == job_manager || job == job_player_manager; }

// Whether an active human manager other than the person holds a club in a division of the nation.
bool other_human_in_nation(std::int32_t nation, std::int32_t person)
{
    DATABASE_TABLES& tables = db();
    for (std::int32_t k = 0; k < tables.human_slot_count; ++k) {
        const STAFF* human = tables.staff.get(tables.staff.count - tables.human_slot_count + k);
        if (!human || human->id == person || human->kind != 1) continue;
        const CLUB* club = tables.clubs.get(human->club);
        if (club && club->division >= 0 && club->nation == nation) return true;
    }
    return false;
}

}  // namespace

void MANAGER_MANAGER::set_board_confidence(const CLUB* club, int value)
{
    if (MANAGER_CONFIDENCE* c = get_confidence(club))
        for (int i = 0; i < 4; ++i) c->confidence[i] = static_cast<std::int16_t>(value);
}

void MANAGER_MANAGER::appoint_manager(CLUB* club, STAFF* person)
{
    DATABASE_TABLES& tables = db();
    if (!club || !person) {
        REPORT_ERROR();
        return;
    }
    const MANAGER_TENURE_CALLS& tenure = service<MANAGER_TENURE_CALLS>();
    const bool national = is_national_team(club) != 0;
    const std::int32_t id = person->id;
    CLUB* previous = nullptr;
    if (national) previous = manages(person->national_job) ? tables.clubs.get(person->national_side) : nullptr;
    else previous = tables.clubs.get(person->club);

    if (previous && !national) {
        const NATION* nation = tables.nations.get(previous->nation);
        if (manages(person->club_job) && previous->manager == id && nation && nation->selection_flags &&
            service<COMPETITION_SERVICES>().comp_exists(previous->division))
            add_job_vacancy(previous, person);
        if (person->club_job == job_player_manager || person->club_job == job_player_coach) tenure.remove_contract(*person);
    } else if (previous) {
        const NATION* nation = tables.nations.get(previous->nation);
        if (previous->manager == id && previous->reputation > 3500 && nation && nation->continent < 0)
            add_job_vacancy(previous, person);
    }
    if (MANAGER_CONFIDENCE* c = get_confidence(club)) c->job_interest_date = never_job_seeking_date();
    const bool has_staff = tables.non_players.get(person->non_player) != nullptr;
    const bool has_player = tables.players.get(person->player) != nullptr;
    if (!has_staff) REPORT_ERROR();

    if (previous) {
        auto leave_staff = [&] {
            if (has_staff) leave_staff_job(person, previous);
            else REPORT_ERROR();
        };
        auto leave_playing = [&] {
            if (has_player) leave_playing_job(person, previous);
            else REPORT_ERROR();
        };
        switch (national ? person->national_job : person->club_job) {
        case job_manager:
        case job_assistant_manager:
        case job_coach: leave_staff(); break;
        case job_player: leave_playing(); break;
        default:
            leave_playing();
            leave_staff();
            break;
        }
    }
    // No announcement (news 6023) here yet: the set-up's human manager taking his club is no news to
    // himself, and the job screens' acceptance, whose news it would be, is not built yet.

    if (is_human_manager_slot(id)) {
        NATION* to = tables.nations.get(club->nation);
        if (to && (to->selection_flags & 1)) to->selection_flags = static_cast<std::uint8_t>((to->selection_flags & ~1u) | 2u);
        NATION* from = previous ? tables.nations.get(previous->nation) : nullptr;
        if (from && from != to && !other_human_in_nation(from->id, id))
            from->selection_flags = static_cast<std::uint8_t>((from->selection_flags & ~2u) | 1u);
    }

    const DATE today = game_state().today;
    if (national) person->national_joined = today;
    else person->club_joined = today;
    club->manager = id;
    if (national) {
        person->national_side = club->id;
        person->national_job = job_manager;
    } else {
        person->club = club->id;
        person->club_job = job_manager;
        const PLAYER* player = tables.players.get(person->player);
        if (player && club->reputation < player->current_reputation + 750) {
            for (int i = 0; i < 50; ++i) {
                if (club->squad[i] >= 0) continue;
                club->squad[i] = id;
                person->club_job = job_player_manager;
                break;
            }
        }
    }
    // A human manager's training follows him: the old club's players leave his schedules, the new club's come
    // onto them and his coach records follow its coaches.
    if (is_human_manager_slot(id) && !national) service<TRAINING_SERVICES>().reset_club_training(*person, previous, club);
    start_tenure(club);
    if (national) return;
    const CONTRACT_MOOD_SERVICES& moods = service<CONTRACT_MOOD_SERVICES>();
    const CONTRACT_MANAGER_SERVICES& contracts = service<CONTRACT_MANAGER_SERVICES>();
    constexpr std::uint32_t fresh_start = 0x8u | 0x200u | 0x400u | 0x2000u | 0x10000u | 0x80000u | 0x800000u;
    for (int i = 0; i < 50; ++i) {
        const STAFF* player = tables.staff.get(club->squad[i]);
        if (!player || !contracts.get_contract_with_club(*player, *club)) continue;
        const std::uint32_t held = moods.get_grievances(*player, *club) & fresh_start;
        if (held) moods.remove_grievances(*player, *club, held);
    }
}
