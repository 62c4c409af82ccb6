// What the national teams offer. Installed by the shell.
#pragma once

#include <cstdint>

// Default: every nation's second side is a B side, not an under-23 side.
class NATIONAL_TEAM_SERVICES {
public:
    virtual ~NATIONAL_TEAM_SERVICES() = default;
    // Whether the nation's second side is an under-23 side.
    virtual bool is_under_23_nation(std::int32_t) const { return false; }
};

struct STAFF;

// Default: nobody is away with a national side.
class NATIONAL_DUTY_SERVICES {
public:
    virtual ~NATIONAL_DUTY_SERVICES() = default;
    // Whether he is away with a national side now.
    virtual bool is_on_national_duty(const STAFF&) const { return false; }
};

struct DATE;

// The national teams' daily call. Default: no national teams object, nothing happens.
class NATIONAL_TEAM_DAY_CALLS {
public:
    virtual ~NATIONAL_TEAM_DAY_CALLS() = default;
    virtual void daily_update(const DATE& /*today*/) const {}
};
