// Wage offers to one person: the star players' floor, the human clubs' caps and the squad status.
#include <gtest/gtest.h>

#include "code/services/contracts.h"
#include "code/services/finance_calls.h"
#include "code/services/managers.h"
#include "tests/finance/finance_fixture.h"
#include "tests/support/record_tables.h"

namespace {

using finance_test::club;

// Every person holds a contract with his club at a fixed wage and squad status, ending in 2010.
struct OFFER_CONTRACTS : FINANCE_CONTRACT_SERVICES, CONTRACT_MANAGER_SERVICES {
    std::int32_t wage = 3000;
    int squad_status = 0;
    mutable STAFF_CONTRACT contract;
    bool get_wage_with_club(const STAFF&, const CLUB&, std::int32_t* out) const override
    {
        *out = wage;
        return true;
    }
    const STAFF_CONTRACT* get_contract_with_club(const STAFF& person, const CLUB& at) const override
    {
        contract.person = person.id;
        contract.club = at.id;
        contract.wage = wage;
        contract.set_squad_status(squad_status);
        contract.end_date = DATE::DATE_from_dmy(30, 6, 2010);
        return &contract;
    }
};

struct HUMAN_CLUB_ZERO : MANAGER_SERVICES {
    bool is_human_managed_club(const CLUB& at, int, int, const STAFF*, int) const override { return at.id == 0; }
};

class WAGE_OFFERS : public finance_test::FINANCE_WORLD {
protected:
    void SetUp() override
    {
        FINANCE_WORLD::SetUp();
        test_support::allocate_with_ids(database_tables().players, 1);
        STAFF& person = *database_tables().staff.get(0);
        person.player = 0;
        person.age = 25;
        person.international_caps = 10;
        set_player(5000, 120, 3000);
        CLUB_FINANCE& r = accounts(0);
        r.balance = 0;
        r.highest_wage = 0;
        r.wage_bill = 0;
    }
    void set_player(int current_reputation, int ability, int world_reputation)
    {
        PLAYER& player = *database_tables().players.get(0);
        player.current_reputation = static_cast<std::int16_t>(current_reputation);
        player.current_ability = static_cast<std::int16_t>(ability);
        player.world_reputation = static_cast<std::int16_t>(world_reputation);
    }
    std::int32_t offer(std::uint8_t squad_status)
    {
        return finance->get_wage_budget(&accounts(0), database_tables().staff.get(0), squad_status);
    }

    OFFER_CONTRACTS contracts;
    SCOPED_SERVICE<FINANCE_CONTRACT_SERVICES> wages{&contracts};
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> held{&contracts};
};

TEST_F(WAGE_OFFERS, squad_status_scales_and_caps_the_offer)
{
    // Club 0: England, reputation 6,000, not human-managed; the player is no star (reputation 5,000).
    struct CASE {
        std::int32_t wage;
        std::int32_t budget;
        std::uint8_t status;
        std::int32_t offer;
    };
    const CASE cases[] = {
        {3000, 100000, 1, 3750},    {3000, 100000, 2, 3000},    {3000, 100000, 3, 2850},
        {3000, 100000, 4, 2250},    {3000, 100000, 5, 1800},    {3000, 100000, 6, 1500},
        {3000, 100000, 7, 3000},    {100000, 200000, 2, 88000}, {100000, 200000, 3, 55000},
        {100000, 200000, 4, 37500}, {100000, 200000, 5, 12500}, {100000, 200000, 6, 8250},
    };
    for (const CASE& c : cases) {
        contracts.wage = c.wage;
        accounts(0).wage_budget = c.budget;
        EXPECT_EQ(offer(c.status), c.offer) << "wage " << c.wage << " status " << +c.status;
    }
}

TEST_F(WAGE_OFFERS, a_star_under_32_is_offered_at_least_the_bonus_base)
{
    // Reputation 6,000 in a sound state: X1 = 5,236 and the bonus base B = 6 (5,236 - 750) = 26,916. The
    // ceiling starts at 20,000 (his wage held to twice the budget); the offer itself is well above it.
    set_player(8000, 150, 6000);
    contracts.wage = 50000;
    accounts(0).wage_budget = 10000;
    EXPECT_EQ(offer(1), 26916);
    EXPECT_EQ(offer(2), 26916);
    EXPECT_EQ(offer(3), 24224);  // 0.9 B
    EXPECT_EQ(offer(4), 20000);
    database_tables().staff.get(0)->age = 32;
    EXPECT_EQ(offer(1), 20000);
}

TEST_F(WAGE_OFFERS, a_human_club_holds_the_ceiling_to_the_players_standing)
{
    // Reputation 6,000, ability 150, world reputation 7,000, capped, key player: the cap is 57,500 and the
    // ceiling of 500,000 becomes 57,500 + 0.1 (500,000 - 57,500).
    set_player(6000, 150, 7000);
    contracts.wage = 300000;
    contracts.squad_status = 1;
    accounts(0).wage_budget = 500000;
    const std::int32_t elsewhere = offer(1);
    EXPECT_GT(elsewhere, 101750);
    HUMAN_CLUB_ZERO human;
    SCOPED_SERVICE<MANAGER_SERVICES> installed(&human);
    EXPECT_EQ(offer(0xFF), 101750);  // the squad status is read from his contract
    set_player(3000, 50, 1000);      // a young player of little standing: 5,000 + 0.1 (500,000 - 5,000)
    database_tables().staff.get(0)->age = 20;
    EXPECT_EQ(offer(0xFF), 54500);
}

}  // namespace
