// What the boards tell the match engine about a manager's standing. Installed by the managers' subsystem.
#pragma once

struct CLUB;

// Default: no manager is under pressure.
class MANAGER_PRESSURE_CALLS {
public:
    virtual ~MANAGER_PRESSURE_CALLS() = default;
    // Whether the club's manager is under pressure from his board.
    virtual bool is_manager_under_pressure(const CLUB& /*club*/) const { return false; }
};
