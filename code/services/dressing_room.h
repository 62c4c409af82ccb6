// What the daily player update asks of the news and of the discipline's absences. Installed by the shell as
// those subsystems land.
#pragma once

struct STAFF;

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
};
