// The steps of the manager manager's day that belong to the job market's news and the association: the job
// offers to human managers, the press rumours and the decisions on ban appeals. The manager manager calls them
// in its daily pass; whoever builds them installs the object.
//
// Defaults, while none is installed: a human manager chosen for a job is sent no offer (the search goes on without him, as it does after an offer); no rumour
// is reported in the news; and the appeals wait, undecided.
#pragma once

struct CLUB;
struct STAFF;
struct DATE;

class MANAGER_BOARD_CALLS {
public:
    virtual ~MANAGER_BOARD_CALLS() = default;
    // The job at the club is offered to the human manager.
    virtual void offer_job_to_human(const CLUB& /*club*/, const STAFF& /*manager*/) const {}
    // The press links the person with the vacant job at the club.
    virtual void send_job_rumour(const STAFF& /*person*/, const CLUB& /*club*/) const {}
    // Every ban appeal whose decision date is today or earlier is decided and removed.
    virtual void decide_appeals(const DATE& /*today*/) const {}
};
