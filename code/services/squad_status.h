// What the stories ask of the contracts about a player's place in the squad. Installed by the shell once the
// contracts can assess a status.
#pragma once

#include "code/services/contracts.h"

// Default: no assessment is made, so the status is the one his contract already holds.
class SQUAD_STATUS_CALLS {
public:
    virtual ~SQUAD_STATUS_CALLS() = default;
    // The squad status the contract would give him now.
    virtual int assess_squad_status(const STAFF&, const STAFF_CONTRACT& contract) const { return contract.get_squad_status(); }
};
