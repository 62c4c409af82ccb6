// The contract manager's answers to the transfer rules' look-ups.
#pragma once

#include "code/services/contract_lookups.h"

// Adapts the contract manager to the look-up interface. It holds a reference and no copies, so it
// sees changes at once and must not outlive the manager.
class CONTRACT_MANAGER;

class CONTRACT_LOOKUP_ANSWERS : public CONTRACT_LOOKUP_CALLS {
public:
    explicit CONTRACT_LOOKUP_ANSWERS(CONTRACT_MANAGER& contracts) : contracts_(contracts) {}
    const STAFF_CONTRACT* get_loan_contract(const STAFF& person) const override;
    std::int32_t find_accepted_contract_offer(const STAFF& person) const override;
    void get_morale_description(const STAFF& person, char* text, int length) const override;

private:
    CONTRACT_MANAGER& contracts_;
};
