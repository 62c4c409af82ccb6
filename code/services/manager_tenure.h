// What the job market asks of the other subsystems when a manager changes jobs. Installed by the shell.
// Defaults: there is no contract manager (no contract is removed, added or relisted), no team sheet holds
// anybody, no transfer market (nobody is involved in a transfer), no club finances (financial state 0) and no
// squad numbers.
#pragma once

#include <cstdint>

struct CLUB;
struct STAFF;

class MANAGER_TENURE_CALLS {
public:
    virtual ~MANAGER_TENURE_CALLS() = default;
    // Ends the person's main contract.
    virtual void remove_contract(const STAFF&) const {}
    // Gives the person a new main contract with his club, built from the stored value.
    virtual void add_staff_contract(const STAFF&, std::int32_t /*value*/) const {}
    // His main contract's listing flags become "asking price set automatically" only.
    virtual void set_automatic_asking_price(const STAFF&) const {}
    // Takes him off both of the side's team sheets, with his roles.
    virtual void remove_from_team_sheets(const CLUB&, const STAFF&) const {}
    // Takes off both of the club's team sheets, with their roles, the persons they name who play for another
    // club: a human manager's own sheet is his, not the club's, and comes with him from his last club.
    virtual void remove_other_clubs_players_from_team_sheets(const CLUB&) const {}
    virtual bool is_involved_in_transfer(const STAFF&) const { return false; }
    // 2 rich .. -2 in debt; 0 for a side without finances.
    virtual std::int8_t financial_state(const CLUB&) const { return 0; }
    // Clears his squad number at the club, then gives him a new one when the club's league uses them.
    virtual void renumber(const STAFF&, const CLUB&) const {}
};
