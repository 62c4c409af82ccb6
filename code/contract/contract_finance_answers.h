// What the contracts tell the finances: the wages the contracts pay (finance_calls.h), from the running
// contract manager. The shell installs one for the life of the contract manager.
#pragma once

#include "code/services/finance_calls.h"

class CONTRACT_MANAGER;

class CONTRACT_FINANCE_ANSWERS : public FINANCE_CONTRACT_SERVICES {
public:
    explicit CONTRACT_FINANCE_ANSWERS(CONTRACT_MANAGER& contracts) : contracts_(contracts) {}
    bool get_wage_with_club(const STAFF& person, const CLUB& club, std::int32_t* wage) const override;
    std::int32_t estimate_wage_demand(const STAFF& person, const CLUB& club) const override;
    std::int32_t get_loan_wage(const STAFF& person, const CLUB& club) const override;
    bool get_main_contract_wage(const STAFF& person, std::int32_t* wage) const override;

private:
    CONTRACT_MANAGER& contracts_;
};
