// The boards' answers to the transfer market (their word on deals and releases) and to the match engine
// (whether a manager is under pressure), from the running manager manager; with none, the defaults' answers.
#pragma once

#include "code/services/manager_pressure.h"
#include "code/services/transfers.h"

class MANAGER_MANAGER;

class BOARD_ANSWERS : public DEAL_VERDICT_CALLS, public MANAGER_PRESSURE_CALLS {
public:
    // `running` finds the running game's manager manager (null when there is none).
    explicit BOARD_ANSWERS(MANAGER_MANAGER* (*running)()) : running_(running) {}

    int judge_deal(const STAFF& person, const CLUB* buyer, const CLUB* seller, std::int64_t expected_cost,
                   int flag) const override;
    int check_release_objection(const STAFF& person, const CLUB& club) const override;
    void report_release_objection(const STAFF& person, const CLUB& club, int objection) const override;
    void note_release(const STAFF& person, const CLUB& club) const override;
    void note_completed_deal(const COMPLETED_DEAL& deal) const override;

    // A club in crisis: its board's target is low and its money is gone.
    bool is_manager_under_pressure(const CLUB& club) const override;
    std::int16_t get_manager_confidence(const CLUB* club) const override;

private:
    MANAGER_MANAGER* (*running_)();
};
