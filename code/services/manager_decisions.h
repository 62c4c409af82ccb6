// What the manager's decision screens (applying, resigning, accepting an offer, retiring, the holiday and the
// confidence screen) ask of the manager manager and of the human managers' records. Installed by the shell
// once both exist.
//
// Defaults: there is no manager manager and no human-manager record, so no job changes hands, no vacancy
// opens, the board says nothing, and no holiday flag or setting is kept.
#pragma once

#include <cstdint>

struct CLUB;
struct STAFF;

// The menu bar's pending-answer state of its holiday question: the holiday dialog hands its "Yes" or "No"
// to the bar under this state (the bar then sends him on holiday).
inline constexpr std::int32_t menubar_holiday_answer_state = 8;

class MANAGER_DECISION_CALLS {
public:
    virtual ~MANAGER_DECISION_CALLS() = default;
    virtual bool exists() const { return false; }
    virtual void apply_for_job(const CLUB&, const STAFF& /*manager*/) const {}
    // The job at the club or national side ends (departure type 2 resigned, 3 left unannounced).
    virtual void end_manager_tenure(const CLUB&, int /*type*/, int /*reason*/, int /*keep_confidence*/) const {}
    virtual void add_job_vacancy(const CLUB&, const STAFF* /*previous_manager*/) const {}
    virtual void appoint_manager(const CLUB&, const STAFF& /*manager*/) const {}
    // The board's statement about its manager after days in the job; empty without a board.
    virtual void get_board_statement(const CLUB&, int /*days_in_job*/, char* out, int size) const
    {
        if (out && size > 0) out[0] = 0;
    }
    // The board's opinion of its players; 0 (and an empty text) when it names nobody.
    virtual int get_squad_opinion(char* out, int size, const CLUB&) const
    {
        if (out && size > 0) out[0] = 0;
        return 0;
    }
    // The board's (or association's) confidence 1..10000 in the club's manager, the first value of the club's
    // record; false when there is no record.
    virtual bool get_board_confidence(const CLUB&, int& /*confidence*/) const { return false; }
    // The manager's request (1..5) to the club's board, decided and answered with news at once.
    virtual void process_board_request(const CLUB&, int /*kind*/) const {}
    // The manager's ultimatum to his club's board (kind 1..4 as the requests): decided at once, reported by
    // news; it may cost him his job.
    virtual void issue_ultimatum(const STAFF& /*manager*/, const CLUB&, int /*kind*/) const {}
    // The manager's request to the association (1 a referee complaint, 2 a postponement), answered at once.
    virtual void process_fa_request(const CLUB&, int /*kind*/) const {}
    // The human manager's holiday settings 0..4 and his flags.
    virtual void set_holiday_setting(int /*index*/, int /*value*/, const STAFF&) const {}
    virtual void set_on_holiday(int /*flag*/, const STAFF&) const {}
    virtual void set_controls_reserve_team(int /*flag*/, const STAFF&) const {}
    virtual void set_not_playing(int /*flag*/, const STAFF&) const {}
};
