// Wage offers to one person: the star players' floor, the human clubs' caps and the squad status.
#include <gtest/gtest.h>

#include "code/services/contracts.h"
#include "code/services/finance_calls.h"
#include "code/services/managers.h"
#include "code/services/scouting.h"
#include "code/services/transfers.h"
#include "tests/support/test_comp.h"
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

// Club 0 has agreed an incoming transfer, a sale listed twice, an incoming deal for person 0 and two offers.
struct AGREED_DEALS : TRANSFER_MARKET_SERVICES {
    int get_club_future_transfers(const CLUB&, FUTURE_TRANSFER_ENTRY* entries, int room) const override
    {
        const FUTURE_TRANSFER_ENTRY list[] = {
            {5, true, 1, 1000000}, {6, false, 4, 400000}, {6, false, 4, 400000}, {0, true, 1, 3000000},
            {7, false, 2, 900000},  // a kind that brings no money in
        };
        const int count = std::min(room, 5);
        for (int i = 0; i < count; ++i) entries[i] = list[i];
        return count;
    }
    int get_club_contract_offers(const CLUB&, OPEN_CONTRACT_OFFER* offers, int room) const override
    {
        if (room < 2) return 0;
        offers[0] = {8, 1, 1000, 50000};
        offers[1] = {9, 4, 99000, 990000};  // settled: not counted
        return 2;
    }
};

struct KNOWS_LITTLE : FOG_OF_WAR_SERVICES {
    int level = 0;
    bool has_fog_of_war(const STAFF&) const override { return true; }
    int get_knowledge_level(const STAFF&, const STAFF&) const override { return level; }
};

class TRANSFER_FUNDS : public WAGE_OFFERS {
protected:
    void SetUp() override
    {
        WAGE_OFFERS::SetUp();
        reset_comp_objects(database_tables().comps.count);
        league = std::make_unique<test_support::TEST_COMP>(0);
        set_comp_object(0, league.get());
        club(0).division = 0;
    }
    void TearDown() override
    {
        reset_comp_objects();
        WAGE_OFFERS::TearDown();
    }
    std::int64_t funds(int knowledge_cap, int commitments, int* capped = nullptr)
    {
        return finance->get_available_balance(&accounts(0), database_tables().staff.get(0), 0, capped, knowledge_cap,
                                              commitments);
    }

    std::unique_ptr<test_support::TEST_COMP> league;
    HUMAN_CLUB_ZERO human;
};

TEST_F(TRANSFER_FUNDS, a_human_clubs_agreed_deals_and_open_offers_are_kept_back)
{
    accounts(0).balance = 10000000;
    AGREED_DEALS deals;
    SCOPED_SERVICE<TRANSFER_MARKET_SERVICES> market(&deals);
    const std::int64_t free = funds(0, 0);
    ASSERT_GT(free, 2000000);
    ASSERT_LT(free, 15000000);  // below the club's K: the funds follow P one for one
    EXPECT_EQ(funds(0, 1), free) << "a computer-managed club has no commitments";
    SCOPED_SERVICE<MANAGER_SERVICES> installed(&human);
    EXPECT_EQ(funds(0, 0), free);
    // 1,000,000 in; 400,000 out once, and his 3,000 a week saved; the offer's 50,000 fee and 1,000 a week;
    // the weeks kept back are 16.
    EXPECT_EQ(funds(0, 1), free - 1000000 + 400000 + 16 * 3000 - 50000 - 16 * 1000);
}

TEST_F(TRANSFER_FUNDS, the_fog_of_war_caps_what_a_human_manager_sees)
{
    SCOPED_SERVICE<MANAGER_SERVICES> installed(&human);
    KNOWS_LITTLE fog;
    SCOPED_SERVICE<FOG_OF_WAR_SERVICES> fogged(&fog);
    accounts(0).balance = 50000000;
    const std::int64_t open = funds(0, 0);
    int capped = -1;
    EXPECT_EQ(funds(1, 0, &capped), open) << "the option is off";
    EXPECT_EQ(capped, 0);
    game_state().fog_of_war_option = 1;
    // Level 0 at reputation 6,000 in a strong nation: N = 360,000; F = N + 0.125 (F - N), at most 1.75 N.
    ASSERT_GT(open, 360000);
    const std::int64_t expected = std::min<std::int64_t>(360000 + (open - 360000) / 8, 630000);
    EXPECT_EQ(funds(1, 0, &capped), expected);
    EXPECT_EQ(capped, 1);
    struct LEVEL {
        int level;
        std::int64_t N;
    };
    for (const LEVEL& l : {LEVEL{1, 720000}, LEVEL{2, 1440000}}) {
        fog.level = l.level;
        EXPECT_EQ(funds(1, 0), std::min<std::int64_t>(l.N + (open - l.N) / 8, l.N * 7 / 4)) << l.level;
    }
    fog.level = 3;
    EXPECT_EQ(funds(1, 0, &capped), open);
    EXPECT_EQ(capped, 0);
    // Overdrawn, a player of reputation 3,000 (half the club's): N = 360,000 x 0.5 x 0.65 = 117,000.
    fog.level = 0;
    accounts(0).balance = -1000000;
    set_player(3000, 100, 3000);
    const std::int64_t poor = funds(0, 0);
    ASSERT_GT(poor, 117000);
    const std::int64_t capped_poor = 117000 + (poor - 117000) / 8;
    EXPECT_EQ(funds(1, 0), capped_poor > 125000 ? std::min<std::int64_t>(capped_poor, 204750) : capped_poor);
}

TEST_F(TRANSFER_FUNDS, stadium_works_for_an_all_seat_demand)
{
    using finance_test::stadium;
    // 30,000 places, 20,000 seated; an all-seat demand of 25,000 seats every standing place: 5,000 new seats
    // and the 10,000 terrace places, at 750,000 x 16 + 125 x 15,000.
    accounts(0).balance = 0;
    EXPECT_TRUE(finance->plan_stadium_expansion(&accounts(0), 25000, 25000, nullptr, 0));
    EXPECT_EQ(+stadium(0).capacity, 45000);
    EXPECT_EQ(+stadium(0).seated_capacity, 45000);
    EXPECT_EQ(+stadium(0).expansion_capacity, 45000);
    EXPECT_EQ(+accounts(0).balance, -13875000) << "with the flag clear the works are done whatever the balance";
    EXPECT_EQ(+accounts(0).this_month.ground_maintenance, 13875000);
    // The demand is met now: nothing more is done.
    EXPECT_TRUE(finance->plan_stadium_expansion(&accounts(0), 25000, 25000, nullptr, 1));
    EXPECT_EQ(+accounts(0).balance, -13875000);
    // A standing demand adds terraces only; a board may refuse a ground above 120,000.
    EXPECT_TRUE(finance->plan_stadium_expansion(&accounts(0), 0, 46000, nullptr, 0));
    EXPECT_EQ(+stadium(0).capacity, 46000);
    EXPECT_EQ(+stadium(0).seated_capacity, 45000);
    EXPECT_EQ(+accounts(0).balance, -13875000 - 750000 - 50 * 1000);
    stadium(0).capacity = 120001;
    EXPECT_FALSE(finance->plan_stadium_expansion(&accounts(0), 0, 130000, nullptr, 1));
    EXPECT_EQ(+stadium(0).capacity, 120001);
    EXPECT_FALSE(finance->plan_stadium_expansion(&accounts(24), 0, 130000, nullptr, 0)) << "a national side";
}

}  // namespace
