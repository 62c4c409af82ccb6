// The press's rumour that goes with a vacancy, which the manager manager's day asks for once the vacancy's
// rumour date has passed; whoever builds the job market's rumour news installs the object.
//
// Default, while none is installed: no rumour is reported in the news.
#pragma once

struct CLUB;
struct STAFF;

class MANAGER_BOARD_CALLS {
public:
    virtual ~MANAGER_BOARD_CALLS() = default;
    // The press links the person with the vacant job at the club.
    virtual void send_job_rumour(const STAFF& /*person*/, const CLUB& /*club*/) const {}
};
