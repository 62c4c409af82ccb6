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

// What the finances ask of the board module (the club's confidence record) and tell the press, the
// contracts and the fixture calendar. Defaults: no board module runs (no confidence, no requests, no
// money granted), no press story is written, no grievance is kept and no fixture is moved.
class FINANCE_WORLD_SERVICES {
public:
    virtual ~FINANCE_WORLD_SERVICES() = default;
    // The second confidence value of the club's board record (scale 10,000); 0 when the board module is not
    // running.
    virtual std::int32_t get_board_confidence(const CLUB&) const { return 0; }
    // The board record's request flags (bit 6 a bigger stadium, bit 7 better training); 0 when none.
    virtual std::uint8_t get_request_flags(const CLUB&) const { return 0; }
    virtual void clear_request_flag(const CLUB&, std::uint8_t /*bit*/) const {}
    // Money the board has granted the club towards transfers; 0 when none.
    virtual std::int32_t get_board_grant(const CLUB&) const { return 0; }
    // The press story about a club in financial trouble.
    virtual void report_financial_trouble(const CLUB&) const {}
    // Adds grievance bits to the person's contract with the club.
    virtual void add_grievances(const STAFF&, const CLUB&, std::int32_t /*bits*/) const {}
    // Moves the club's home fixtures from one date to another onto a new ground.
    virtual void move_home_fixtures(const CLUB&, std::int32_t /*stadium*/) const {}
    // The club's attendance total and games in this season's statistics of its running division; false
    // when there are none.
    virtual bool get_league_attendance(const CLUB&, std::int64_t* /*total*/, std::int32_t* /*games*/) const
    {
        return false;
    }
};
