// What the daily player update asks of the news and of the discipline's absences. Installed by the shell as
// those subsystems land.
#pragma once

#include <cstdint>

struct STAFF;
struct CLUB;

// Defaults: no story goes out.
class DRESSING_ROOM_NEWS_SERVICES {
public:
    virtual ~DRESSING_ROOM_NEWS_SERVICES() = default;
    // Unrest in the dressing room: the player against the other (kind 0 the manager, 1 the assistant
    // manager, 2 a team-mate).
    virtual void create_dressing_room_unrest_news(const STAFF& /*player*/, const STAFF& /*other*/, int /*kind*/) const {}
    // The two team-mates have made up (sent to the club's human manager).
    virtual void send_made_up_news(const STAFF& /*player*/, const STAFF& /*other*/) const {}
};

// Defaults: nobody is absent without leave, and the absence decision keeps everyone at his club.
class ABSENCE_SERVICES {
public:
    virtual ~ABSENCE_SERVICES() = default;
    virtual bool is_awol(const STAFF&) const { return false; }
    // Whether he goes absent now, decided and recorded by the discipline.
    virtual void decide_absence(const STAFF&) const {}
    // A training knock he makes out to be worse than it is: a faked absence from his club.
    virtual void record_faked_absence(const STAFF&, const CLUB&) const {}
};

// Defaults: nobody is in a dispute with a club.
class DISPUTE_SERVICES {
public:
    virtual ~DISPUTE_SERVICES() = default;
    // The club he is in dispute with, or -1.
    virtual std::int32_t get_dispute(const STAFF&) const { return -1; }
    // Ends the dispute; with `announce` the news that it is over goes out.
    virtual void clear_dispute(const STAFF&, bool /*announce*/) const {}
    // He starts a dispute of that kind with the club (the flag: the dispute goes public at once).
    virtual void start_dispute(const STAFF&, const CLUB&, int /*kind*/, bool /*flag*/) const {}
};
