// The contract screens that other screens open: the person screens' action menu, the transfer screens and the
// news answers. Installed by the contract screens when they exist. Default: no screen exists, so nothing opens
// (answers 0) and a caller shows its action dimmed (`available()` false).
#pragma once

#include <cstdint>

class CONTRACT_SCREEN_OPENERS {
public:
    virtual ~CONTRACT_SCREEN_OPENERS() = default;
    // Whether the contract screens exist at all.
    virtual bool available() const { return false; }
    // "Set Role At Club" for a person; offer_slot -1 for none.
    virtual int open_set_role_at_club_screen(std::int32_t /*person*/, int /*offer_slot*/, int /*opened_for_offer*/,
                                             int /*from_demand*/) const
    {
        return 0;
    }
    // "Offer Contract" for a person in a transfer negotiation (offer_slot -1 for none).
    virtual int open_contract_offer_screen_for_transfer(int /*offer_slot*/, std::int32_t /*person*/, int /*status*/,
                                                        int /*job*/, int /*page*/) const
    {
        return 0;
    }
    // The "Terminate Contract" pop-up, and whether it exists (it may come before the other screens).
    virtual int open_terminate_contract_dialog(std::int32_t /*person*/) const { return 0; }
    virtual bool terminate_available() const { return available(); }
};
