// What the transfer market offers. Installed by the shell.
#pragma once

struct STAFF;

// Default: no transfer is arranged.
class TRANSFER_SERVICES {
public:
    virtual ~TRANSFER_SERVICES() = default;
    // Whether one of the player's transfer offers has been agreed and waits for the move date.
    virtual bool is_transfer_arranged(const STAFF&) const { return false; }
};
