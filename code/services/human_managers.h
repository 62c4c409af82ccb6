// What the human managers (the people the players control) offer: their holiday state and the player slot
// each plays from. Installed by the shell once the human managers exist.
#pragma once

struct STAFF;

// Defaults: nobody is on holiday, and no manager sits at a player slot (so nothing is shared between
// managers of one machine).
class HUMAN_MANAGER_SERVICES {
public:
    virtual ~HUMAN_MANAGER_SERVICES() = default;
    // The manager's on-holiday flag; false for a person outside the human slots.
    virtual bool is_on_holiday(const STAFF&) const { return false; }
    // The player slot 0-15 from which the human manager plays; -1 when none.
    virtual int get_manager_slot(const STAFF&) const { return -1; }
    // The player slot whose screens are being run; -1 when none.
    virtual int get_current_manager_slot() const { return -1; }
};
