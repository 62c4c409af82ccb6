// What the press keeps of clubs' interest in players. Default: the press keeps no rumours, so nothing is
// recorded and there are none to drop.
#pragma once

#include <cstdint>

struct STAFF;
struct CLUB;

class PRESS_RUMOUR_CALLS {
public:
    virtual ~PRESS_RUMOUR_CALLS() = default;
    // Records that the club is interested in the player (only when it could afford him): the fee expected
    // and the club's rating of him (0 from a human manager's short list). Known interest stays as it was.
    virtual void add_transfer_rumour(const STAFF& /*player*/, const CLUB& /*club*/, std::int32_t /*valuation*/,
                                     double /*rating*/) const
    {
    }
    // Drops every transfer rumour about the person (he has accepted a contract offer).
    virtual void drop_transfer_rumours(std::int32_t /*person*/) const {}
};
