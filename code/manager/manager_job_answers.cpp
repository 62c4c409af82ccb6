/*
 * Answers three service interfaces from one manager manager, held by reference, which must
 * therefore outlive this object. Tenure, vacancy, expectation and rating calls are forwarded to
 * it. Fine bits and confidences are instead read and written straight in the club's record, found
 * by club id. Where a club has no record, the readers return false and the writers do nothing.
 */
#include "code/manager/manager_job_answers.h"

#include <algorithm>

#include "code/database/records/database_tables.h"
#include "code/manager/manager_manager.h"

void MANAGER_JOB_ANSWERS::end_manager_tenure(const CLUB& club, int departure, int reason, int flag) const
{
    boards_.end_manager_tenure(database_tables().clubs.get(club.id), departure, reason, flag);
}

void MANAGER_JOB_ANSWERS::add_job_vacancy(const CLUB& club, const STAFF* previous_manager) const
{
    boards_.add_job_vacancy(&club, previous_manager);
}

void MANAGER_JOB_ANSWERS::set_season_expectations(const CLUB& club, int announce) const
{
    boards_.set_season_expectations(&club, announce);
}

bool MANAGER_JOB_ANSWERS::is_vacancy_candidate(std::int32_t person) const { return boards_.is_vacancy_candidate(person); }

void MANAGER_JOB_ANSWERS::vacancy_candidates(std::vector<std::int32_t>& people) const { boards_.vacancy_candidates(people); }

int MANAGER_JOB_ANSWERS::rate_staff_for_job(const STAFF& person, const CLUB& club, const STAFF* viewer, int job) const
{
    return boards_.rate_staff_for_job(&person, &club, viewer, job);
}

std::unique_ptr<STAFF_JOB_RATER> MANAGER_JOB_ANSWERS::staff_job_rater(const CLUB& club, const STAFF* viewer, int job) const
{
    // Passes this object along too; the returned rater belongs to the caller.
    return boards_.staff_job_rater(*this, club, viewer, job);
}

void MANAGER_JOB_ANSWERS::rate_staff_for_job_ceilings(std::span<const std::int32_t> people, std::vector<STAFF_JOB_CEILINGS>& ceilings) const
{
    boards_.rate_staff_for_job_ceilings(people, ceilings);
}

// Hands out the whole byte, and set_fine_bits replaces the whole byte, so a caller changing some
// bits must carry over the others from what it read here.
bool MANAGER_JOB_ANSWERS::get_fine_bits(const CLUB& club, std::uint8_t* bits) const
{
    const MANAGER_CONFIDENCE* record = boards_.confidence_at(club.id);
    if (!record || !bits) return false;
    *bits = record->fa_bits;
    return true;
}

void MANAGER_JOB_ANSWERS::set_fine_bits(const CLUB& club, std::uint8_t bits) const
{
    if (MANAGER_CONFIDENCE* record = boards_.confidence_at(club.id)) record->fa_bits = bits;
}

bool MANAGER_JOB_ANSWERS::get_board_confidence(const CLUB& club, int& board) const
{
    const MANAGER_CONFIDENCE* record = boards_.confidence_at(club.id);
    if (!record) return false;
    board = record->confidence[0];
    return true;
}

void MANAGER_JOB_ANSWERS::change_confidences(const CLUB& club, int board, int second, int third) const
{
    MANAGER_CONFIDENCE* record = boards_.confidence_at(club.id);
    if (!record) return;
    const auto move = [&record](int index, int delta) {
        // The sum is made in int and clamped before narrowing, so it can't wrap: 9900 + 300 gives
        // 10200 and is stored as 10000, while 200 - 500 gives -300 and is stored as 1. The fourth
        // confidence is not moved.
        const int value = record->confidence[index] + delta;
        record->confidence[index] = static_cast<std::int16_t>(std::clamp(value, 1, 10000));
    };
    move(0, board);
    move(1, second);
    move(2, third);
}

void MANAGER_JOB_ANSWERS::queue_manager_departure(const CLUB& club) const
{
    const MANAGER_CONFIDENCE* record = boards_.confidence_at(club.id);
    // A departure is queued only if none is marked as queued and the club has a manager to lose; a
    // negative id means the post is empty.
    if (!record || (record->flags & flag_departure_queued) || std::int32_t{club.manager} < 0) return;
    boards_.queue_departure(club, 1, 8);
}
