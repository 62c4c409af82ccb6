// The transfer tests' world: the scouting tests' clubs and people (staff 0-23 the clubs' managers, 24-63
// players with player records 0-39, player p at club p % 24, then two scouts and the 16 human slots), with
// stand-ins for the contracts, the human clubs, the finances and the contract offers, and a new game's
// transfer manager on 1 July 2001 in the morning.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/transfer/shortlist_manager.h"
#include "code/transfer/transfer_manager.h"
#include "tests/scouting/scouting_world.h"
#include "tests/support/recording_reports.h"

namespace transfer_test {

using scouting_test::first_player;
using scouting_test::scouting_players;

// Each person's main contract, when he has one.
struct CONTRACTS : CONTRACT_MANAGER_SERVICES {
    std::map<std::int32_t, STAFF_CONTRACT> main;
    const STAFF_CONTRACT* get_contract(const STAFF& person) const override
    {
        const auto at = main.find(std::int32_t{person.id});
        return at == main.end() ? nullptr : &at->second;
    }
    const STAFF_CONTRACT* get_contract_with_club(const STAFF& person, const CLUB& club) const override
    {
        const STAFF_CONTRACT* contract = get_contract(person);
        return contract && contract->club == club.id ? contract : nullptr;
    }
    std::set<std::int32_t> loanees;
    bool has_loan_contract(const STAFF& person) const override { return loanees.count(std::int32_t{person.id}) > 0; }
};

// The same contracts, changed in place by the market; a player's value there is his stored value.
struct CONTRACT_EDITS : CONTRACT_VALUE_SERVICES {
    explicit CONTRACT_EDITS(CONTRACTS& held) : held(held) {}
    CONTRACTS& held;
    STAFF_CONTRACT* edit_contract_with_club(const STAFF& person, const CLUB& club) const override
    {
        const auto at = held.main.find(std::int32_t{person.id});
        return at == held.main.end() || at->second.club != club.id ? nullptr : &at->second;
    }
    bool get_player_value(const STAFF& person, const CLUB&, std::int32_t* value) const override
    {
        *value = person.value;
        return true;
    }
};

struct HUMAN_CLUBS : MANAGER_SERVICES {
    std::set<std::int32_t> clubs;
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return clubs.count(std::int32_t{club.id}) > 0; }
};

struct BUDGETS : FINANCE_SERVICES {
    std::int64_t budget = -1;
    std::int64_t get_transfer_budget(const CLUB&, const STAFF*, int) const override { return budget; }
    // The money booked: (club, amount) of fees paid, income and wages; the clubs' instalment adjustments.
    mutable std::vector<std::pair<std::int32_t, std::int64_t>> fees_paid, income, wages;
    mutable std::map<std::int32_t, std::int32_t> instalment_rates;
    std::set<std::int32_t> without_accounts;  // the clubs that keep no accounts
    bool has_club_finance(const CLUB& club) const override { return without_accounts.count(std::int32_t{club.id}) == 0; }
    void pay_transfer_fee(const CLUB& club, std::int64_t amount) const override { fees_paid.emplace_back(std::int32_t{club.id}, amount); }
    void add_transfer_income(const CLUB& club, std::int64_t amount) const override { income.emplace_back(std::int32_t{club.id}, amount); }
    void pay_wages(const CLUB& club, std::int32_t amount) const override { wages.emplace_back(std::int32_t{club.id}, amount); }
    std::int32_t get_instalment_rate(const CLUB& club) const override { return instalment_rates[std::int32_t{club.id}]; }
    void set_instalment_rate(const CLUB& club, std::int32_t rate) const override { instalment_rates[std::int32_t{club.id}] = rate; }
    int state = 0;  // every club's financial state
    bool get_financial_state(const CLUB&, int* financial_state, int*) const override
    {
        *financial_state = state;
        return true;
    }
};

// The contract offers filed: (person, club, offer slot).
struct CONTRACT_OFFERS : CONTRACT_OFFER_CALLS {
    mutable std::vector<std::pair<STAFF_CONTRACT, std::int32_t>> filed;
    mutable std::vector<std::pair<std::int32_t, std::int32_t>> removed;
    void add_contract_offer(const STAFF_CONTRACT& contract, std::int32_t slot, std::int32_t, int, int, int, int) const override
    {
        filed.emplace_back(contract, slot);
    }
    void remove_contract_offer(std::int32_t person, std::int32_t club) const override { removed.emplace_back(person, club); }
    // Whether a computer club's contract can be made (by default none can).
    bool makes_contracts = false;
    int offer_ai_contract(const STAFF&, const CLUB*, STAFF_CONTRACT*, std::int32_t, double, int) const override
    {
        return makes_contracts ? 1 : 0;
    }
};

inline std::int32_t player(int p) { return first_player + p; }

class TRANSFER_TEST : public ::testing::Test {
protected:
    void SetUp() override
    {
        scouting_test::make_scouting_world();
        DATABASE_TABLES& t = database_tables();
        t.human_slot_count = 16;
        game_state().staff_runtime.assign(static_cast<std::size_t>(t.staff.size()), STAFF_RUNTIME_RECORD{});
        game_state().today = DATE::DATE_from_dmy(1, 6, 2001);
        game_state().time_of_day = 0;
        for (int p = 0; p < scouting_players; ++p) {
            STAFF& person = t.staff[player(p)];
            person.value = 100000 * (p + 1);
            STAFF_CONTRACT contract;
            contract.person = person.id;
            contract.club = person.club;
            contract.wage = 1000;
            contract.set_type(contract_fixed_term);
            contract.end_date = DATE::DATE_from_dmy(30, 5, 2004);
            contracts.main[std::int32_t{person.id}] = contract;
        }
        manager = create_transfer_manager(nullptr, 0);
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override { destroy_transfer_manager(); }

    // A transfer bid by the club for the player, stored.
    TRANSFER_OFFER bid(std::int32_t person, std::int32_t club, std::int32_t fee = 500000)
    {
        TRANSFER_OFFER offer;
        offer.init_transfer_offer(&database_tables().staff[person], &database_tables().clubs[club], fee);
        manager->add_transfer_offer(offer, nullptr);
        return offer;
    }

    test_support::RECORDING_REPORTS reports;
    CONTRACTS contracts;
    HUMAN_CLUBS humans;
    BUDGETS budgets;
    CONTRACT_OFFERS contract_offers;
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> s1{&contracts};
    SCOPED_SERVICE<MANAGER_SERVICES> s2{&humans};
    SCOPED_SERVICE<FINANCE_SERVICES> s3{&budgets};
    CONTRACT_EDITS edits{contracts};
    SCOPED_SERVICE<CONTRACT_OFFER_CALLS> s4{&contract_offers};
    SCOPED_SERVICE<CONTRACT_VALUE_SERVICES> s5{&edits};
    TRANSFER_MANAGER* manager = nullptr;
};

}  // namespace transfer_test
