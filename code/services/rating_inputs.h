// What the shortlists' ratings of a person for a club read of the contracts, the finances and the boards.
// Installed by the shell once those exist. Defaults: no board record exists, nobody is registered with a
// parent or affiliated club, nobody asks a wage and no club may pay one.
#pragma once

#include <cstdint>

struct STAFF;
struct CLUB;

class SHORTLIST_RATING_INPUTS {
public:
    virtual ~SHORTLIST_RATING_INPUTS() = default;
    // The first three confidence values of the club's board record; false when the managers' store does not
    // exist or holds no record of the club.
    virtual bool get_manager_confidence(const CLUB&, std::int16_t* /*values3*/) const { return false; }
    // How he is registered with the club (3: with its parent or affiliated club); 0 without a contract there.
    virtual int get_team_assignment(const STAFF&, const CLUB&) const { return 0; }
    // The weekly wage he would ask of the club at a squad status (255 assessed) for a job (11 a player).
    virtual double estimate_wage_demand(const STAFF&, const CLUB&, int /*squad_status*/, int /*job*/) const { return 0.0; }
    // The highest weekly wage the club may pay for the job; 0 without finances.
    virtual std::int32_t get_wage_limit(const CLUB&, int /*job*/) const { return 0; }
};
