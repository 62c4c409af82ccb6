// The manager's decision screens' calls, answered by the running manager manager and human managers; with
// none running, the defaults' answers.
#pragma once

#include "code/services/manager_decisions.h"

class MANAGER_MANAGER;
class HUMAN_MANAGER;

// Keeps no game state, only the two getters, which is why its methods can be const while the
// objects behind them change.
class MANAGER_DECISION_ANSWERS : public MANAGER_DECISION_CALLS {
public:
    // Both getters are called without a null test, so each must point to a real function; it is
    // their result that may be null.
    MANAGER_DECISION_ANSWERS(MANAGER_MANAGER* (*boards)(), HUMAN_MANAGER* (*humans)()) : boards_(boards), humans_(humans) {}

    bool exists() const override;
    void apply_for_job(const CLUB& club, const STAFF& manager) const override;
    void end_manager_tenure(const CLUB& club, int type, int reason, int keep_confidence) const override;
    void add_job_vacancy(const CLUB& club, const STAFF* previous_manager) const override;
    void appoint_manager(const CLUB& club, const STAFF& manager) const override;
    void get_board_statement(const CLUB& club, int days_in_job, char* out, int size) const override;
    int get_squad_opinion(char* out, int size, const CLUB& club) const override;
    // Writes confidence only when it returns true, so a caller must test the result before using
    // the value.
    bool get_board_confidence(const CLUB& club, int& confidence) const override;
    void process_board_request(const CLUB& club, int kind) const override;
    void issue_ultimatum(const STAFF& manager, const CLUB& club, int kind) const override;
    void process_fa_request(const CLUB& club, int kind) const override;
    void set_holiday_setting(int index, int value, const STAFF& manager) const override;
    void set_on_holiday(int flag, const STAFF& manager) const override;
    void set_controls_reserve_team(int flag, const STAFF& manager) const override;
    void set_not_playing(int flag, const STAFF& manager) const override;

private:
    // Storing getters instead of object pointers lets this object be built before a manager
    // manager exists, and it picks up a new one without being rebuilt.
    MANAGER_MANAGER* (*boards_)();
    HUMAN_MANAGER* (*humans_)();
};
