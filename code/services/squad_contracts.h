// The contracts that hold the players' squad numbers, as the squad manager reads and writes them. Installed
// by the shell while the contract table exists. Default: nobody has a contract, so nobody holds a number.
#pragma once

#include <cstdint>

struct SQUAD_CONTRACT_VIEW {
    std::int32_t club = -1;
    std::int8_t number = 0;
    int type = 0;    // the contract type (5 trial, 6 loan)
    int status = 0;  // the squad status (6 youngster, 7 not needed)
};

class SQUAD_CONTRACT_CALLS {
public:
    virtual ~SQUAD_CONTRACT_CALLS() = default;
    // The person's main contract (loan false) or loan contract; false when he has none.
    virtual bool view_contract(std::int32_t /*person*/, bool /*loan*/, SQUAD_CONTRACT_VIEW* /*view*/) const { return false; }
    // Stores the number in that contract; false when he has none.
    virtual bool set_contract_number(std::int32_t /*person*/, bool /*loan*/, std::int8_t /*number*/) const { return false; }
};
