// The contracts the transfer rules look up beyond a person's main one. Installed by the shell.
#pragma once

#include <cstdint>

#include "code/services/contracts.h"

// Defaults: nobody is on loan and nobody has accepted a contract offer.
class CONTRACT_LOOKUP_CALLS {
public:
    virtual ~CONTRACT_LOOKUP_CALLS() = default;
    // His loan contract, or null.
    virtual const STAFF_CONTRACT* get_loan_contract(const STAFF&) const { return nullptr; }
    // The club of a contract offer he has accepted and that is not yet carried out; -1 none.
    virtual std::int32_t find_accepted_contract_offer(const STAFF&) const { return -1; }
    // The word for his morale ("Ok", "Good", ...); default an empty text (no contracts, no morale kept).
    virtual void get_morale_description(const STAFF&, char* text, int length) const
    {
        if (text && length > 0) text[0] = 0;
    }
};
