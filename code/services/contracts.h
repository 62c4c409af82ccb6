// What the contract manager offers: a person's contracts with clubs. Installed by the shell.
#pragma once

#include <cstdint>

#include "base/date.h"

struct STAFF;
struct CLUB;

// A person's contract with a club, as the subsystems below the contract manager read it.
struct STAFF_CONTRACT {
    std::int32_t club = -1;
    DATE start;
    std::uint8_t flags = 0;   // 1 listed by the club, 2 listed for loan, 8 asked for a transfer
    std::uint8_t status = 0;  // low four bits a value 0 to 10, high four bits the squad status
    std::int32_t grievances = 0;
};
inline constexpr std::uint8_t contract_listed = 1;
inline constexpr std::uint8_t contract_listed_for_loan = 2;
inline constexpr std::uint8_t contract_transfer_requested = 8;

// Defaults: nobody holds a contract.
class CONTRACT_MANAGER_SERVICES {
public:
    virtual ~CONTRACT_MANAGER_SERVICES() = default;
    // The person's main contract, or null.
    virtual const STAFF_CONTRACT* get_contract(const STAFF&) const { return nullptr; }
    // His contract (main or loan) whose club is this club or this B club's parent, or null.
    virtual const STAFF_CONTRACT* get_contract_with_club(const STAFF&, const CLUB&) const { return nullptr; }
    // Whether he is on a loan contract.
    virtual bool has_loan_contract(const STAFF&) const { return false; }
};

// What training asks of the contracts when a player objects to the position he is made to learn. Default:
// nothing is recorded.
class CONTRACT_GRIEVANCE_SERVICES {
public:
    virtual ~CONTRACT_GRIEVANCE_SERVICES() = default;
    // Adds the grievance "unhappy with his training" (0x8000) to his contract with the club and lowers the
    // contract's mood by 5 (kept within -100..100).
    virtual void add_training_grievance(const STAFF&, const CLUB&) const {}
};
inline constexpr std::int32_t grievance_unhappy_with_training = 0x8000;
