// What the finances ask of the contract manager: the wages that contracts pay. Installed by the shell.
#pragma once

#include <cstdint>

struct STAFF;
struct CLUB;

// Defaults: nobody holds a contract, so no wage is paid and no loan covers any of it.
class FINANCE_CONTRACT_SERVICES {
public:
    virtual ~FINANCE_CONTRACT_SERVICES() = default;
    // The weekly wage of the person's contract with the club (-1 when not yet set); false without one.
    virtual bool get_wage_with_club(const STAFF&, const CLUB&, std::int32_t* /*wage*/) const { return false; }
    // The wage estimate of a contract whose wage is not yet set.
    virtual std::int32_t estimate_wage_demand(const STAFF&, const CLUB&) const { return 0; }
    // The weekly wage of the person's loan contract when his contract with the club is not itself the loan
    // (the part of his wage the borrowing club pays); 0 without one.
    virtual std::int32_t get_loan_wage(const STAFF&, const CLUB&) const { return 0; }
    // The weekly wage of the person's main contract; false without one.
    virtual bool get_main_contract_wage(const STAFF&, std::int32_t* /*wage*/) const { return false; }
};
