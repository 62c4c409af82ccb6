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

struct DATE;

// The evening calls of discipline, absences, disputes and fines. Defaults: none of them exists, so nothing
// is pending and nothing changes.
class DISCIPLINE_DAY_CALLS {
public:
    virtual ~DISCIPLINE_DAY_CALLS() = default;
    virtual void process_pending(const DATE& /*today*/) const {}
    virtual void awol_daily_update() const {}
    virtual void dispute_daily_update() const {}
    virtual void fine_daily_update() const {}
};

// The bans a loan sets aside and gives back. Default: no discipline manager, so nobody has a ban to move.
class LOAN_BAN_CALLS {
public:
    virtual ~LOAN_BAN_CALLS() = default;
    // A loan: his bans are carried to the loan club's competitions and the others set aside.
    virtual void suspend_bans_on_transfer(const STAFF&, const CLUB* /*loan_club*/) const {}
    // The loan is over: the bans set aside hold again.
    virtual void restore_suspended_bans(const STAFF&) const {}
};

// The fines' count of each club's undeserved punishments, as the boards keep it in step with the season and
// the manager. Defaults: no fines module exists, so there is no count to change.
class FINE_COUNT_CALLS {
public:
    virtual ~FINE_COUNT_CALLS() = default;
    // The season's expectations are set: the club's count is halved (truncated).
    virtual void halve_club_fine_count(const CLUB&) const {}
    // The club's manager leaves: its count starts again from 0.
    virtual void clear_club_fine_count(const CLUB&) const {}
};
