// The human managers' coaches and their ratings, the coaching level of a club, and a manager's arrival at
// or departure from a club.
#include <algorithm>
#include <cstring>

#include "base/report.h"
#include "code/database/attributes.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "code/tactics/training_manager.h"

namespace {

// Human managers are the last 16 ids of the staff table, counted from the end: with 1000 staff, id
// 999 is block 0, id 984 is block 15, and id 983 gives 16 and so -1. A null person also gives -1.
int block_of(const STAFF* person)
{
    if (!person) return -1;
    const int block = database_tables().staff.count - 1 - person->id;
    return block >= 0 && block < 16 ? block : -1;
}

const NON_PLAYER* non_player_of(const STAFF* person)
{
    return person ? database_tables().non_players.get(person->non_player) : nullptr;
}

PLAYER* player_of(const STAFF* person) { return person ? database_tables().players.get(person->player) : nullptr; }

// Division is in whole numbers. hidden_18 pulls category 0 down and pushes categories 1 to 3 up:
// with o 15 and u18 10, category 0 gives (15 - 10 + 21) / 2 = 13 and category 3 gives 12. The 21
// keeps category 0 within 1 to 20 when both inputs are.
int raw_score(const NON_PLAYER& np, int category)
{
    const int o = scale_non_player_attribute(np, np.coaching_outfield);
    const int g = scale_non_player_attribute(np, np.coaching_goalkeepers);
    const int t = scale_non_player_attribute(np, np.tactical_knowledge);
    const int u14 = np.hidden_14[0];
    const int u18 = np.hidden_18[0];
    switch (category) {
    case 0: return (o - u18 + 21) / 2;
    case 1: return (t + o + u18) / 3;
    case 2: return (o + u18 + u14) / 3;
    case 3: return (o + u18) / 2;
    default: return g;
    }
}

}  // namespace

// The result points into coaches_ itself, at the first of the manager's consecutive records, so
// writes through it take effect at once. Null for anyone without a block.
COACH_ASSIGNMENT* TRAINING_MANAGER::get_manager_coaches(const STAFF* manager)
{
    const int block = block_of(manager);
    if (block < 0) {
        REPORT_ERROR();
        return nullptr;
    }
    return &coaches_[block * coach_records_per_manager];
}

// Three passes over the manager's records: drop people who are no longer the club's assistant or
// coaches, give newcomers a free record, then rate everyone anew. A nonzero rating doubles as the
// mark that the coach takes that category, so the last pass rewrites the values without changing
// who does what.
void TRAINING_MANAGER::update_coaching_staff(CLUB* club, const STAFF* manager)
{
    if (!club) {
        REPORT_ERROR();
        return;
    }
    if (!manager) {
        if (!service<MANAGER_SERVICES>().is_human_managed_club(*club, 1, 1, nullptr, 0)) return;
        manager = database_tables().staff.get(club->manager);
    }
    if (is_national_team(club)) return;
    COACH_ASSIGNMENT* records = get_manager_coaches(manager);
    if (!records) return;
    STAFF* candidates[6] = {get_club_assistant_manager(club)};
    get_club_coaches(club, candidates + 1);
    for (int r = 0; r < coach_records_per_manager; ++r) {
        COACH_ASSIGNMENT& record = records[r];
        if (record.person < 0) continue;
        const STAFF* person = database_tables().staff.get(record.person);
        const bool candidate = std::find(std::begin(candidates), std::end(candidates), person) != std::end(candidates);
        // The candidate test alone is not enough: a null person would match an empty candidate
        // slot, and non_player_of rules that out.
        if (!non_player_of(person) || !candidate) {
            record.person = -1;
            std::memset(record.ratings, 0, sizeof record.ratings);
        }
    }
    for (const STAFF* candidate : candidates) {
        if (!candidate || !non_player_of(candidate)) continue;
        bool held = false;
        for (int r = 0; r < coach_records_per_manager; ++r) held = held || records[r].person == candidate->id;
        if (held) continue;
        for (int r = 0; r < coach_records_per_manager; ++r)
            if (records[r].person < 0) {
                records[r].person = candidate->id;
                // A 1 in all five ratings assigns the newcomer to every category; the pass below
                // replaces the ones with real scores.
                std::memset(records[r].ratings, 1, sizeof records[r].ratings);
                break;
            }
    }
    // Single-precision divisors, divided in double: 12 / 1.2 gives 9 and 16 / 1.6 gives 9.
    static constexpr float divisors[5] = {1.0f, 1.2f, 1.4f, 1.6f, 2.0f};
    for (int r = 0; r < coach_records_per_manager; ++r) {
        COACH_ASSIGNMENT& record = records[r];
        if (record.person < 0) continue;
        const NON_PLAYER* np = non_player_of(database_tables().staff.get(record.person));
        if (!np) {
            record.person = -1;
            std::memset(record.ratings, 0, sizeof record.ratings);
            continue;
        }
        // Counted before any rating is rewritten. A division below happens only for a nonzero
        // rating, so n is then at least 1 and the divisor index is valid.
        int n = 0;
        for (int c = 0; c < 5; ++c) n += record.ratings[c] != 0;
        for (int c = 0; c < 5; ++c)
            if (record.ratings[c] != 0) {
                const int rating = static_cast<int>(raw_score(*np, c) / static_cast<double>(divisors[n - 1]));
                // The lower bound of 1 matters: a 0 would read as "not assigned" and take the
                // coach off the category at the next call.
                record.ratings[c] = static_cast<std::uint8_t>(std::clamp(rating, 1, 20));
            }
    }
}

// Adds up the ratings of the coaches assigned to the category, divides by a weight that grows with
// their number, and scales so that 17.5 would be 100. A lone coach rated 20 gives 114; two with 15
// and 14 give 19 and so 108; no coach gives the floor of 50. A club without a human manager gets a
// flat 100.
int TRAINING_MANAGER::get_coaching_level(const CLUB* club, int category) const
{
    if (!club) return 0;
    const STAFF* manager = database_tables().staff.get(club->manager);
    const int block = block_of(manager);
    if (block < 0 || category < 0 || category > 4) return 100;
    // Single-precision weights, divided in double: 29 over two coaches gives 19.
    static constexpr float weights[6] = {1.0f, 1.45f, 1.7f, 1.9f, 2.05f, 2.2f};
    int j = 0;
    int a = 0;
    for (int r = 0; r < coach_records_per_manager; ++r) {
        const COACH_ASSIGNMENT& record = coaches_[block * coach_records_per_manager + r];
        if (record.person >= 0 && record.ratings[category] != 0) {
            ++j;
            a += record.ratings[category];
        }
    }
    if (j > 0) a = static_cast<int>(a / static_cast<double>(weights[j - 1]));
    return std::max(50, static_cast<int>(a * 5.714285714285714));
}

// `out` must have room for all of one manager's records, which are copied as raw bytes.
int TRAINING_MANAGER::get_coach_assignments(const STAFF* manager, std::uint8_t* out) const
{
    const int block = block_of(manager);
    if (block < 0 || !out) {
        REPORT_ERROR();
        return 0;
    }
    std::memcpy(out, &coaches_[block * coach_records_per_manager], coach_records_per_manager * sizeof(COACH_ASSIGNMENT));
    return 1;
}

// The records are overwritten whole, then reconciled with the club's present staff. After that
// update the incoming ratings count only as zero or nonzero, because assigned categories are
// scored again.
int TRAINING_MANAGER::set_coach_assignments(const STAFF* manager, const std::uint8_t* in)
{
    const int block = block_of(manager);
    if (block < 0 || !in) {
        REPORT_ERROR();
        return 0;
    }
    std::memcpy(&coaches_[block * coach_records_per_manager], in, coach_records_per_manager * sizeof(COACH_ASSIGNMENT));
    if (CLUB* club = database_tables().clubs.get(manager->club)) update_coaching_staff(club, manager);
    return 1;
}

// Either club may be null. The old squad goes back to the default places and a workload of 50; the
// new squad is put on the manager's own schedules. training_under_human is left alone here and
// follows when update_player_training next handles the player.
void TRAINING_MANAGER::reset_club_training(const STAFF* manager, CLUB* old_club, CLUB* new_club)
{
    const std::int32_t persons = database_tables().staff.count;
    if (old_club) {
        STAFF* squad[50] = {};
        get_club_squad_list(old_club, squad, 0);
        for (STAFF* person : squad) {
            if (!person || person->id >= persons) continue;
            PLAYER* player = player_of(person);
            PLAYER_TRAINING* record = player_record(person);
            if (!player || !record) {
                REPORT_ERROR();
                continue;
            }
            hand_workload(person, 50);
            record->place = static_cast<std::int8_t>(player->goalkeeper_rating >= 15 ? 6 : 1);
        }
    }
    if (new_club) {
        // Checked after the old club is done, so a manager without a block still has his former
        // squad reset.
        if (block_of(manager) < 0) {
            REPORT_ERROR();
            return;
        }
        int goalkeeping = -1;
        int general = -1;
        // There is no early exit, so the last schedule of a type wins. Place 1 is the fallback
        // when the manager has neither type.
        for (int place = 0; place < manager_schedule_count; ++place) {
            const std::uint8_t type = get_manager_schedule(manager, place)->type;
            if (type == schedule_goalkeeping) goalkeeping = place;
            if (type == schedule_general) general = place;
        }
        STAFF* squad[50] = {};
        get_club_squad_list(new_club, squad, 0);
        for (STAFF* person : squad) {
            if (!person || person->id >= persons) continue;
            PLAYER* player = player_of(person);
            PLAYER_TRAINING* record = player_record(person);
            if (!player || !record) continue;
            int place = 1;
            if (player->goalkeeper_rating >= 15 && goalkeeping >= 0)
                place = goalkeeping;
            else if (general >= 0)
                place = general;
            record->place = static_cast<std::int8_t>(place);
            hand_workload(person, get_manager_schedule(manager, place)->get_workload());
        }
        update_coaching_staff(new_club, manager);
    }
}
