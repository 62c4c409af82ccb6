// What club finances and discipline offer: who is banned. Installed by the shell.
#pragma once

#include <cstdint>

struct STAFF;

// Default: nobody is banned.
class DISCIPLINE_SERVICES {
public:
    virtual ~DISCIPLINE_SERVICES() = default;
    // Whether he may not play in the competition.
    virtual bool is_banned(const STAFF&, std::int32_t /*comp*/) const { return false; }
};

struct CLUB;

// The absences without leave. Defaults: no absence manager exists, so nobody goes absent.
class AWOL_CALLS {
public:
    virtual ~AWOL_CALLS() = default;
    virtual bool exists() const { return false; }
    virtual bool is_awol(const STAFF&) const { return false; }
    virtual void go_awol(const STAFF&, const CLUB*, int /*reason*/) const {}
};
