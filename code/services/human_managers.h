// What the human managers' subsystem offers the game shell. Installed by the shell once it exists.
#pragma once

struct STAFF;

// Default: no human manager is on holiday.
class HUMAN_MANAGER_STATE_SERVICES {
public:
    virtual ~HUMAN_MANAGER_STATE_SERVICES() = default;
    virtual bool is_on_holiday(const STAFF& /*manager*/) const { return false; }
};
