/*
 * Holds the training state of all players and brings it up to date lazily. daily_update merely
 * advances a week counter; update_player_training later compares it with the player's own stamp
 * and plays through the missed weeks. The schedule he follows depends on his place and on whether
 * his club has a human manager, who owns a block of ten schedules. The weeks turn into small
 * signed progress values per category and into position ratings. Schedule changes, squad lists and
 * the measuring of training effects build on the same player records.
 */
#include "code/tactics/training_manager.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/date.h"
#include "base/random.h"
#include "base/report.h"
#include "code/database/attributes.h"
#include "code/database/jobs.h"
#include "code/database/national_sides.h"
#include "code/database/records/database_tables.h"
#include "code/services/contracts.h"
#include "code/services/news.h"
#include "code/services/people.h"
#include "code/services/service_slot.h"
#include "code/tactics/position_codes.h"

namespace {

// Null until set_training_manager is called, so callers must be ready for null. Nothing here
// creates or deletes the object.
TRAINING_MANAGER* the_manager = nullptr;

std::int32_t training_manager_person_count() { return database_tables().staff.count; }

PLAYER* training_manager_player_of(const STAFF* person) { return person ? database_tables().players.get(person->player) : nullptr; }

// Block 0..15 of a human manager, -1 for anyone else.
int training_manager_block_of(const STAFF* person)
{
    if (!person) return -1;
    const int block = training_manager_person_count() - 1 - person->id;
    return block >= 0 && block < 16 ? block : -1;
}

// An index among the default schedules: a goalkeeper rating of 14 gives 1, and 15 gives 6.
int default_place(const PLAYER& player) { return player.goalkeeper_rating >= 15 ? 6 : 1; }

int injury_status(const STAFF& person) { return service<INJURY_SERVICES>().get_injury_status(person); }

}  // namespace

TRAINING_MANAGER* get_training_manager() { return the_manager; }
void set_training_manager(TRAINING_MANAGER* manager) { the_manager = manager; }

// Two categories share a byte, the even one in the low half, each a signed 4-bit number from -8 to
// 7. A byte of 0xF3 holds 3 for category 0 and 15 - 16 = -1 for category 1. Category 4 is the low
// half of progress[2], the byte that also carries the training flags.
int TRAINING_MANAGER::progress_of(const PLAYER_TRAINING& record, int category)
{
    const std::uint8_t byte = record.progress[category / 2];
    const int nibble = category % 2 == 0 ? byte & 0x0F : byte >> 4;
    return nibble >= 8 ? nibble - 16 : nibble;
}

// A load that fails has changed nothing, so building new state afterwards starts cleanly.
TRAINING_MANAGER::TRAINING_MANAGER(ZIP_ARCHIVE* saved_game)
{
    if (saved_game && load_from_disk(*saved_game)) return;
    build_new();
}

void TRAINING_MANAGER::build_new()
{
    for (TRAINING_SCHEDULE& schedule : schedules_) schedule = TRAINING_SCHEDULE();
    positions_.clear();
    capacity_ = 0;
    initialise_player_records();
    for (COACH_ASSIGNMENT& coach : coaches_) {
        coach.person = -1;
        std::memset(coach.ratings, 0, sizeof coach.ratings);
    }
    initialise_schedules();
    week_ = 0;
}

// Record i belongs to the player with id i, which is how player_record finds it.
void TRAINING_MANAGER::initialise_player_records()
{
    const DATABASE_TABLES& tables = database_tables();
    players_.assign(static_cast<std::size_t>(std::max(0, tables.players.count)), PLAYER_TRAINING{});
    for (std::size_t i = 0; i < players_.size(); ++i) {
        // Starting without the flag lets the first update_player_training adopt the player if his
        // club has a human manager.
        players_[i].progress[2] = static_cast<std::uint8_t>(players_[i].progress[2] & ~training_under_human);
        players_[i].place = static_cast<std::int8_t>(default_place(tables.players.records[i]));
    }
}

// The default schedules come first, then 16 blocks of ten, so block 2, place 3 sits at
// default_schedule_count + 23. Every lookup relies on this layout.
void TRAINING_MANAGER::initialise_schedules()
{
    schedules_[0].initialise(0, schedule_no_training);
    for (int i = 1; i < default_schedule_count; ++i) schedules_[i].initialise(i, static_cast<std::uint8_t>(i));
    // Place 0 is the overview, places 1 to 8 take types 0 to 7, and place 9 repeats type 7.
    static constexpr std::uint8_t block_types[10] = {schedule_overview, 0, 1, 2, 3, 4, 5, 6, 7, 7};
    for (int block = 0; block < 16; ++block)
        for (int place = 0; place < manager_schedule_count; ++place)
            schedules_[default_schedule_count + block * 10 + place].initialise(place, block_types[place]);
    for (TRAINING_SCHEDULE& schedule : schedules_) schedule.set_default_name();
}

// Must run once per day: a second call on a day divisible by 7 would count another week.
void TRAINING_MANAGER::daily_update(const DATE& today)
{
    if (today.day % 7 == 0) week_ = static_cast<std::int16_t>(week_ + 1);
}

PLAYER_TRAINING* TRAINING_MANAGER::player_record(const STAFF* person)
{
    const PLAYER* player = training_manager_player_of(person);
    if (!player || player->id < 0 || static_cast<std::size_t>(player->id) >= players_.size()) return nullptr;
    return &players_[static_cast<std::size_t>(player->id)];
}

// When the contract service is present the contract decides, and a player without one has no club;
// person->club is used only in its absence. `person` must not be null.
CLUB* TRAINING_MANAGER::player_club(const STAFF* person) const
{
    if (find_service<CONTRACT_MANAGER_SERVICES>()) {
        const STAFF_CONTRACT* contract = service<CONTRACT_MANAGER_SERVICES>().get_contract(*person);
        return contract ? database_tables().clubs.get(contract->club) : nullptr;
    }
    return database_tables().clubs.get(person->club);
}

const STAFF* TRAINING_MANAGER::human_manager_of(const CLUB* club) const
{
    if (!club) return nullptr;
    const STAFF* manager = database_tables().staff.get(club->manager);
    return training_manager_block_of(manager) >= 0 ? manager : nullptr;
}

void TRAINING_MANAGER::hand_workload(const STAFF* person, int workload) const
{
    service<INJURY_LOAD_SERVICES>().set_training_load(*person, workload);
}

// A place outside 0 to 9 falls back to 1. The result points at the live schedule, so changes made
// through it apply at once.
TRAINING_SCHEDULE* TRAINING_MANAGER::get_manager_schedule(const STAFF* manager, int place)
{
    const int block = training_manager_block_of(manager);
    if (block < 0) {
        REPORT_ERROR();
        return nullptr;
    }
    if (place < 0 || place > 9) place = 1;
    return &schedules_[default_schedule_count + block * 10 + place];
}

// An injured player is sent to place 1 of his human manager's block, or to default schedule 0
// elsewhere. His recorded place is not touched, so he returns to his own schedule once he
// recovers.
TRAINING_SCHEDULE* TRAINING_MANAGER::find_player_schedule(const STAFF* person)
{
    const PLAYER* player = training_manager_player_of(person);
    PLAYER_TRAINING* record = player_record(person);
    if (!player || !record) {
        REPORT_ERROR();
        return nullptr;
    }
    const bool injured = injury_status(*person) == 2;
    if (const STAFF* manager = human_manager_of(player_club(person)))
        return get_manager_schedule(manager, injured ? 1 : record->place);
    if (injured) return &schedules_[0];
    // A player whose place still points into a human manager's block (he left that club and has not been
    // brought up to date since) follows the default schedule of his kind at once.
    int place = record->place;
    if ((record->progress[2] & training_under_human) || place < 0 || place >= default_schedule_count)
        place = default_place(*player);
    return &schedules_[place];
}

bool TRAINING_MANAGER::has_player_schedule(const STAFF* person)
{
    if (!training_manager_player_of(person) || !player_record(person)) {
        REPORT_ERROR();
        return false;
    }
    return true;
}

// Catches one player up with the weeks since his stamp: adoption by a human manager, release from
// one, attribute changes, then position training. A second call in the same week stops at the week
// test and trains nothing more.
void TRAINING_MANAGER::update_player_training(STAFF* person)
{
    PLAYER* player = training_manager_player_of(person);
    if (!player) {
        REPORT_ERROR();
        return;
    }
    if (person->id >= training_manager_person_count()) return;
    PLAYER_TRAINING* record = player_record(person);
    TRAINING_SCHEDULE* current = find_player_schedule(person);
    if (!record || !current) return;
    // Copied before adoption or release can move him, so the missed weeks run on the schedule that
    // applied on entry.
    std::int8_t intensities[5];
    std::memcpy(intensities, current->intensities, 5);
    CLUB* club = player_club(person);
    const STAFF* manager = human_manager_of(club);

    // Adoption by a human manager.
    if (!(record->progress[2] & training_under_human) && manager) {
        // The flag makes adoption a one-time step, so a place chosen later by the manager is not
        // overwritten. It comes before the week test and thus takes effect even when no week has
        // passed.
        record->progress[2] = static_cast<std::uint8_t>(record->progress[2] | training_under_human);
        int goalkeeping = -1;
        int general = -1;
        for (int place = 0; place < manager_schedule_count; ++place) {
            const std::uint8_t type = get_manager_schedule(manager, place)->type;
            if (type == schedule_goalkeeping) goalkeeping = place;
            if (type == schedule_general) general = place;
        }
        int place = 1;
        if (player->goalkeeper_rating >= 15 && goalkeeping >= 0)
            place = goalkeeping;
        else if (general >= 0)
            place = general;
        record->place = static_cast<std::int8_t>(place);
        hand_workload(person, get_manager_schedule(manager, place)->get_workload());
    }

    // Narrowing the difference to 16 bits keeps it right when the counter wraps: week -32768
    // against a stamp of 32767 gives 1.
    int weeks = static_cast<std::int16_t>(week_ - record->week_stamp);
    if (weeks == 0) return;

    // Release when his club is no longer run by a human manager.
    POSITION_TRAINING* entries = nullptr;
    if ((record->progress[2] & training_under_human) && !manager) {
        record->progress[2] = static_cast<std::uint8_t>(record->progress[2] & ~training_under_human);
        hand_workload(person, 50);
        record->place = static_cast<std::int8_t>(default_place(*player));
        const int count = get_position_training(person, &entries);
        for (int i = 0; i < count; ++i) set_training_rate(entries[i], 0);
    }
    // A stamp ahead of the counter is treated like a very long gap.
    if (weeks < 0 || weeks > largest_missed_weeks) weeks = largest_missed_weeks;
    record->week_stamp = week_;
    if ((record->progress[2] & training_has_positions) && get_position_training(person, &entries) == 0)
        record->progress[2] = static_cast<std::uint8_t>(record->progress[2] & ~training_has_positions);

    // Attribute training.
    int changes[5] = {};
    const bool natural_keeper = player->goalkeeper_rating >= 19;
    // Progress may rise while below the ceiling and fall while above the floor. A determination of
    // 20 gives a ceiling of 6, and a personal_89[2] of 9 gives a floor of -3.
    const int ceiling = person->determination / 3;
    const int floor = person->personal_89[2] / 3 - 6;
    for (int category = 0; category < training_categories; ++category) {
        const int intensity = intensities[category];
        const int level = get_coaching_level(club, category);
        // Intensity 25 with a level of 108 gives 50 + 60 + 1 = 111. The clamp at 200 keeps the
        // bound 210 - drive at 10 or more.
        const int drive = std::clamp(2 * intensity + 60 + (level - 100) / 5, 0, 200);
        const int progress = progress_of(*record, category);
        for (int week = 0; week < weeks; ++week) {
            const int q = progress + changes[category];
            // A natural keeper skips the week unless the roll is 0; category 4 has the smaller
            // bound and is skipped less often.
            if (natural_keeper && random_number(category == 4 ? 2 : 4) != 0) continue;
            if (drive > 100 && random_number(210 - drive) < 20 && q < ceiling) {
                // The bound grows with the distance from zero, 14 at q = 0 and 26 at q = 6, so
                // progress slows the further it has gone. Passing the first roll uses up the week
                // even if this one fails.
                if (random_number(2 * std::abs(q) + 14) < 10) ++changes[category];
                continue;
            }
            // With a drive of 101 to 109 a week may go either way. The test against -7 keeps the
            // value within its 4-bit field.
            if (drive < 110 && random_number(drive + 60) < 20 && q > -7 && q > floor &&
                random_number(2 * std::abs(q) + 14) < 10)
                --changes[category];
        }
    }

    // Position and side training.
    const STAFF_CONTRACT* contract =
        club ? service<CONTRACT_MANAGER_SERVICES>().get_contract_with_club(*person, *club) : nullptr;
    bool finished = false;
    const int count = get_position_training(person, &entries);
    for (int i = 0; i < count; ++i) {
        POSITION_TRAINING& entry = entries[i];
        for (int week = 0; week < weeks; ++week) {
            const int rate = entry.rate;
            if (rate > 0) {
                if (random_number(rate) < 5) entry.rating = static_cast<std::uint8_t>(std::min(20, entry.rating + 2));
                if (contract && !(contract->grievances & grievance_unhappy_with_training)) {
                    const int aptitude = get_position_aptitude(person, entry.target);
                    // Objections come from a rate above 50 or an aptitude below 12, each with its
                    // own roll.
                    const bool objects = (rate > 50 && random_number(100 - rate) < 10) || (aptitude < 12 && random_number(aptitude) < 2);
                    const int sixth = person->personal_89[2];
                    if (objects && sixth < 15 && random_number(sixth) < 10 && injury_status(*person) == 0) {
                        service<CONTRACT_GRIEVANCE_SERVICES>().add_training_grievance(*person, *club);
                        service<NEWS_SERVICES>().send_training_complaint_news(*person);
                        // Dropping the contract pointer limits him to one complaint per call,
                        // across all remaining weeks and entries.
                        contract = nullptr;
                    }
                }
            } else if (rate < 0) {
                if (random_number(-rate) < 5) {
                    const int rating = entry.rating - 2;
                    if (rating < 1) {
                        // The entry is only marked here, because erasing it would shift the array
                        // that `entries` points into. A rating of 5 falls to 3, then 1, and the
                        // next drop ends it.
                        entry.rate = 0;
                        entry.rating = 1;
                        finished = true;
                    } else {
                        entry.rating = static_cast<std::uint8_t>(rating);
                    }
                }
            }
        }
    }
    apply_training_progress(person, changes);
    if (finished) remove_finished_entries();
}

// Removes entries with a rate of 0 for all players, not just one. Pointers obtained from
// get_position_training are stale afterwards.
void TRAINING_MANAGER::remove_finished_entries()
{
    const std::size_t before = positions_.size();
    positions_.erase(std::remove_if(positions_.begin(), positions_.end(),
                                    [](const POSITION_TRAINING& entry) { return entry.rate == 0; }),
                     positions_.end());
    if (positions_.size() != before)
        std::stable_sort(positions_.begin(), positions_.end(),
                         [](const POSITION_TRAINING& a, const POSITION_TRAINING& b) { return a.person < b.person; });
}

void TRAINING_MANAGER::set_player_schedule(STAFF* person, int place)
{
    PLAYER_TRAINING* record = player_record(person);
    if (!record || place < 0 || place > 9) {
        REPORT_ERROR();
        return;
    }
    if (place != record->place) {
        // The missed weeks are settled before the move, so they do not count towards the new
        // schedule. The place is set afterwards because the update may itself choose one.
        update_player_training(person);
        record->place = static_cast<std::int8_t>(place);
    }
    // Done even when the place is unchanged, since the schedule's contents may have been edited.
    if (const TRAINING_SCHEDULE* current = find_player_schedule(person)) hand_workload(person, current->get_workload());
    sync_position_training(person);
    remove_finished_entries();
}

// `entries` must have room for 50. Each squad slot keeps its index, and a skipped one is left with
// a null person.
void TRAINING_MANAGER::list_club_players(CLUB* club, PLAYER_LIST_ENTRY* entries)
{
    if (!club || !entries) {
        REPORT_ERROR();
        return;
    }
    STAFF* squad[50] = {};
    get_club_squad_list(club, squad, 0);
    CLUB* affiliated = get_affiliated_club(club, nullptr, 0);
    for (int i = 0; i < 50; ++i) {
        entries[i].person = nullptr;
        entries[i].place = 0;
        STAFF* person = squad[i];
        if (!person || person->id >= training_manager_person_count()) continue;
        if (!training_manager_player_of(person)) {
            REPORT_ERROR();
            continue;
        }
        const CLUB* his_club = player_club(person);
        // Leaves out squad members whose own club is neither this one nor its affiliate, including
        // those with no club.
        if (his_club != club && (!affiliated || his_club != affiliated)) continue;
        entries[i].person = person;
        entries[i].place = player_record(person)->place;
    }
}

// Call with 0 to take the progress out and then with 1 to put it back, for the same person and
// with no other strip between, as stripped_ holds one set of values. A progress of 3 is applied as
// -3, then as 3.
void TRAINING_MANAGER::strip_training_effect(STAFF* person, int restore)
{
    PLAYER_TRAINING* record = player_record(person);
    if (!record) {
        REPORT_ERROR();
        return;
    }
    if (restore) {
        apply_training_progress(person, stripped_);
        return;
    }
    int changes[5];
    for (int category = 0; category < training_categories; ++category) {
        stripped_[category] = progress_of(*record, category);
        changes[category] = -stripped_[category];
    }
    apply_training_progress(person, changes);
}

// Measures by difference: reads the attribute, strips the training, reads it again and restores.
// The person is really altered in between, so the restoring call must always follow.
std::int8_t TRAINING_MANAGER::get_training_effect(STAFF* person, int attribute)
{
    if (!player_record(person)) {
        REPORT_ERROR();
        return 0;
    }
    const int with = get_player_attribute(person, attribute);
    strip_training_effect(person, 0);
    const int without = get_player_attribute(person, attribute);
    strip_training_effect(person, 1);
    return static_cast<std::int8_t>(with - without);
}

int TRAINING_MANAGER::has_unwanted_position_training(const STAFF* person) const
{
    POSITION_TRAINING* entries = nullptr;
    const int count = const_cast<TRAINING_MANAGER*>(this)->get_position_training(person, &entries);
    for (int i = 0; i < count; ++i)
        if (entries[i].rate > 50) return 1;
    return 0;
}
