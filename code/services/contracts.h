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
    std::int8_t happiness = 0;     // signed; a positive value is a contented player
    std::uint8_t unnamed_62 = 0;   // with unnamed_63, weighs a rotation player's wish to play
    std::uint8_t unnamed_63 = 0;
    std::int8_t unnamed_68 = 0;    // signed; how strongly his grievances weigh
};
// Squad statuses (the high four bits of `status`).
inline constexpr int squad_status_key = 1;
inline constexpr int squad_status_first_team = 2;
inline constexpr int squad_status_rotation = 3;
inline constexpr int squad_status_backup = 4;
inline constexpr int squad_status_prospect = 5;
inline constexpr int squad_status_youngster = 6;
inline constexpr int squad_status_not_needed = 7;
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
