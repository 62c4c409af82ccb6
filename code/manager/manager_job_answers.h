// The job market's answers to the competitions (manager_jobs.h): a vacancy opened, the season's
// expectations set, and the end of a manager's tenure at a club, from the running manager manager; the
// association's standing with a club, kept in the fine bits of the club's board record; and the board's
// confidence as the fines move it (discipline.h).
#pragma once

#include "code/services/discipline.h"
#include "code/services/manager_jobs.h"

class MANAGER_MANAGER;

class MANAGER_JOB_ANSWERS : public MANAGER_JOB_CALLS, public BOARD_RELATION_CALLS, public FINE_BOARD_CALLS {
public:
    explicit MANAGER_JOB_ANSWERS(MANAGER_MANAGER& boards) : boards_(boards) {}
    bool exists() const override { return true; }
    // The manager's tenure at the club ends (departure type, reason, whether the board's confidence is kept).
    void end_manager_tenure(const CLUB& club, int departure, int reason, int flag) const override;
    void add_job_vacancy(const CLUB& club, const STAFF* previous_manager) const override;
    void set_season_expectations(const CLUB& club, int announce) const override;
    bool is_vacancy_candidate(std::int32_t person) const override;
    void vacancy_candidates(std::vector<std::int32_t>& people) const override;
    int rate_staff_for_job(const STAFF& person, const CLUB& club, const STAFF* viewer, int job) const override;
    std::unique_ptr<STAFF_JOB_RATER> staff_job_rater(const CLUB& club, const STAFF* viewer, int job) const override;
    void rate_staff_for_job_ceilings(std::span<const std::int32_t> people, std::vector<STAFF_JOB_CEILINGS>& ceilings) const override;
    // Bits 0-2 of the board record's association byte (the club's fine level); false without a record.
    bool get_fine_bits(const CLUB& club, std::uint8_t* bits) const override;
    void set_fine_bits(const CLUB& club, std::uint8_t bits) const override;
    // The board's record of the club: its confidence, the three values the fines move, and the departure the
    // board queues when it has had enough (at most one queued at a time).
    bool get_board_confidence(const CLUB& club, int& board) const override;
    void change_confidences(const CLUB& club, int board, int second, int third) const override;
    void queue_manager_departure(const CLUB& club) const override;

private:
    MANAGER_MANAGER& boards_;
};
