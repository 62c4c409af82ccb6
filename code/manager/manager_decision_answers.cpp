/*
 * Forwards board, job and holiday decisions to the objects that two stored function pointers
 * return. Each call asks its pointer afresh, so nothing here goes stale if that object is replaced
 * between calls. When the pointer yields null, the actions do nothing, the two text queries fall
 * back on the base class, and the confidence query returns false. Most actions on a club first
 * look it up by id, so that the work is done on the table's record and not through the caller's
 * const reference.
 */
#include "code/manager/manager_decision_answers.h"

#include "code/database/records/database_tables.h"
#include "code/manager/human_manager.h"
#include "code/manager/manager_manager.h"

namespace {

// The manager manager works on the table's own records.
CLUB* club_record(const CLUB& club) { return database_tables().clubs.get(club.id); }
// The id lookup turns a const reference into a mutable pointer without a cast.
STAFF* person_record(const STAFF& person) { return database_tables().staff.get(person.id); }

}  // namespace

// Tests the boards side alone; the holiday, reserve team and not-playing calls test humans_ for
// themselves.
bool MANAGER_DECISION_ANSWERS::exists() const { return boards_() != nullptr; }

void MANAGER_DECISION_ANSWERS::apply_for_job(const CLUB& club, const STAFF& manager) const
{
    if (MANAGER_MANAGER* boards = boards_()) boards->apply_for_job(club_record(club), person_record(manager));
}

void MANAGER_DECISION_ANSWERS::end_manager_tenure(const CLUB& club, int type, int reason, int keep_confidence) const
{
    if (MANAGER_MANAGER* boards = boards_()) boards->end_manager_tenure(club_record(club), type, reason, keep_confidence);
}

void MANAGER_DECISION_ANSWERS::add_job_vacancy(const CLUB& club, const STAFF* previous_manager) const
{
    // The previous manager is passed on as it came and may be null, as when a club had nobody in
    // the job.
    if (MANAGER_MANAGER* boards = boards_()) boards->add_job_vacancy(club_record(club), previous_manager);
}

void MANAGER_DECISION_ANSWERS::appoint_manager(const CLUB& club, const STAFF& manager) const
{
    if (MANAGER_MANAGER* boards = boards_()) boards->appoint_manager(club_record(club), person_record(manager));
}

void MANAGER_DECISION_ANSWERS::get_board_statement(const CLUB& club, int days_in_job, char* out, int size) const
{
    if (MANAGER_MANAGER* boards = boards_())
        boards->get_board_statement(&club, days_in_job, out, size);
    else
        MANAGER_DECISION_CALLS::get_board_statement(club, days_in_job, out, size);
}

int MANAGER_DECISION_ANSWERS::get_squad_opinion(char* out, int size, const CLUB& club) const
{
    if (MANAGER_MANAGER* boards = boards_()) return boards->get_squad_opinion(out, size, &club, nullptr);
    return MANAGER_DECISION_CALLS::get_squad_opinion(out, size, club);
}

bool MANAGER_DECISION_ANSWERS::get_board_confidence(const CLUB& club, int& confidence) const
{
    MANAGER_MANAGER* boards = boards_();
    // A null record covers two cases: no manager manager running, or a club id outside its
    // records. In both, the caller's confidence is left untouched.
    const MANAGER_CONFIDENCE* record = boards ? boards->get_confidence(&club) : nullptr;
    if (!record) return false;
    const std::int16_t first = record->confidence[0];
    confidence = first;
    return true;
}

void MANAGER_DECISION_ANSWERS::process_board_request(const CLUB& club, int kind) const
{
    if (MANAGER_MANAGER* boards = boards_()) boards->process_board_request(database_tables().clubs.get(club.id), kind);
}

void MANAGER_DECISION_ANSWERS::issue_ultimatum(const STAFF& manager, const CLUB& club, int kind) const
{
    DATABASE_TABLES& tables = database_tables();
    if (MANAGER_MANAGER* boards = boards_()) boards->issue_ultimatum(tables.staff.get(manager.id), tables.clubs.get(club.id), kind);
}

void MANAGER_DECISION_ANSWERS::process_fa_request(const CLUB& club, int kind) const
{
    if (MANAGER_MANAGER* boards = boards_()) boards->process_fa_request(database_tables().clubs.get(club.id), kind);
}

void MANAGER_DECISION_ANSWERS::set_holiday_setting(int index, int value, const STAFF& manager) const
{
    // Only the low eight bits of the value get through: 255 arrives intact, but 256 would arrive
    // as 0.
    if (HUMAN_MANAGER* humans = humans_()) humans->set_holiday_setting(index, static_cast<std::uint8_t>(value), &manager);
}

void MANAGER_DECISION_ANSWERS::set_on_holiday(int flag, const STAFF& manager) const
{
    if (HUMAN_MANAGER* humans = humans_()) humans->set_on_holiday(flag, &manager);
}

void MANAGER_DECISION_ANSWERS::set_controls_reserve_team(int flag, const STAFF& manager) const
{
    if (HUMAN_MANAGER* humans = humans_()) humans->set_controls_reserve_team(flag, &manager);
}

void MANAGER_DECISION_ANSWERS::set_not_playing(int flag, const STAFF& manager) const
{
    if (HUMAN_MANAGER* humans = humans_()) humans->set_not_playing(flag, &manager);
}
