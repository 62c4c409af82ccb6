// What the press does when a person's future is settled. Default: the press keeps no rumours, so there are
// none to drop.
#pragma once

#include <cstdint>

class PRESS_RUMOUR_CALLS {
public:
    virtual ~PRESS_RUMOUR_CALLS() = default;
    // Drops every transfer rumour about the person (he has accepted a contract offer).
    virtual void drop_transfer_rumours(std::int32_t /*person*/) const {}
};
