// What the boards tell the match engine and the profile screen about a manager's standing. Installed by the
// managers' subsystem.
#pragma once

#include <cstdint>

struct CLUB;

// Defaults: no manager is under pressure; no board record exists, so every confidence reads 0.
class MANAGER_PRESSURE_CALLS {
public:
    virtual ~MANAGER_PRESSURE_CALLS() = default;
    // Whether the club's manager is under pressure from his board.
    virtual bool is_manager_under_pressure(const CLUB& /*club*/) const { return false; }
    // The board's confidence in the club's manager (1..10000); 0 for no club or no board record.
    virtual std::int16_t get_manager_confidence(const CLUB* /*club*/) const { return 0; }
};
