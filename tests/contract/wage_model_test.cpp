/*
 * Checks the two wage functions of STAFF_CONTRACT, default_staff_contract and
 * estimate_wage_demand, by writing staff, club and nation fields straight into the world and
 * comparing the returned wage with a bound, an exact value or a ratio. The tests share the
 * fixture's world and the global ENGLAND, which some of them change before pricing anyone.
 * Contract and finance services are installed for the length of a scope, so what a call returns
 * depends on whether it comes before or after that installation.
 */
#include <gtest/gtest.h>

#include "code/database/names/index_global_names.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "tests/contract/contract_world.h"

namespace contract_test {
namespace {

// Everybody's contract is the one in main, but asked for a particular club it answers only when
// main.club names that club. A test therefore has to fill in main.club before it prices anyone.
struct MAIN_AT : CONTRACT_MANAGER_SERVICES {
    STAFF_CONTRACT main;
    const STAFF_CONTRACT* get_contract(const STAFF&) const override { return &main; }
    const STAFF_CONTRACT* get_contract_with_club(const STAFF&, const CLUB& club) const override
    {
        return club.id == main.club ? &main : nullptr;
    }
};

class WAGE_MODEL : public CONTRACT_WORLD {
protected:
    WAGE_MODEL() { ENGLAND = 0; }  // the clubs' nation leaves wages as they are
};

TEST_F(WAGE_MODEL, a_manager_prices_himself_out_above_25000_and_asks_at_least_750)
{
    // Equal bounds demand an exact wage. One point of reputation, from 15874 to 15875, takes the
    // wage from just under 25000 straight to 150000.
    struct CASE {
        std::int16_t reputation;
        float low;
        float high;
    } cases[] = {{15874, 24990, 25000}, {15875, 150000, 150000}, {4820, 750, 750}};
    for (const CASE& k : cases) {
        make_non_player(5, k.reputation).world_reputation = 0;
        person(5).club_job = 5;
        // Both functions have the same signature, so one pointer type serves the loop and each
        // case must hold for both of them.
        for (auto model : {&STAFF_CONTRACT::default_staff_contract, &STAFF_CONTRACT::estimate_wage_demand}) {
            const float w = model(person(5), nullptr, 0, 255, 5, 0);
            EXPECT_GE(w, +k.low) << k.reputation;
            EXPECT_LE(w, +k.high) << k.reputation;
        }
    }
}

TEST_F(WAGE_MODEL, a_scout_without_data_earns_the_floor_of_250)
{
    person(0).club_job = 9;
    EXPECT_EQ(STAFF_CONTRACT::default_staff_contract(person(0), nullptr, 0, 255, 9, 0), 250.0f);
}

TEST_F(WAGE_MODEL, an_assistant_steps_down_only_at_a_price)
{
    club(1).reputation = 5000;  // his club: level 11
    club(1).professional_status = 1;
    put_at_club(6, 1, 6);
    make_non_player(6, 800);
    MAIN_AT contracts;
    contracts.main.club = 1;
    contracts.main.set_type(contract_fixed_term);
    // The scope has to cover the estimates below, since the man's present contract, with club 1,
    // is found through this service.
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> installed(&contracts);
    club(0).reputation = 6000;  // level 13: 13 < 11 + 3
    EXPECT_EQ(STAFF_CONTRACT::estimate_wage_demand(person(6), &club(0), 0, 255, 6, 0), 150000.0f);
    club(0).reputation = 6500;  // level 14: the floor of 500, raised by 1.35
    // 500 * 1.35 = 675. The comparison allows for rounding because 1.35 has no exact binary form.
    EXPECT_FLOAT_EQ(STAFF_CONTRACT::estimate_wage_demand(person(6), &club(0), 0, 255, 6, 0), 675.0f);
    // Any other job considered prices the move out.
    EXPECT_EQ(STAFF_CONTRACT::estimate_wage_demand(person(6), &club(0), 0, 255, 8, 0), 150000.0f);
}

// The same man is priced at club 0 and then without a club, so dividing the two wages leaves only
// the free agent's factor. By default it is 1.375 less 0.0125 a day: 40 days give 1.375 - 0.5 =
// 0.875, and 94 days give 0.2, where it stays. In a demand, 80 days count as 40 and the factor
// stops at 0.45.
TEST_F(WAGE_MODEL, a_free_agent_asks_less_the_longer_he_waits)
{
    make_player(4, 3000);
    struct CASE {
        bool demand;
        int days_without_club;
        int age;
        float factor;
    } cases[] = {
        {false, 0, 25, 1.375f}, {false, 94, 25, 0.2f}, {false, 500, 25, 0.2f}, {false, 40, 25, 0.875f},
        {true, 0, 25, 1.375f},  {true, 300, 25, 0.45f}, {true, 80, 25, 1.375f - 0.0125f * 40},
        {false, 94, 33, 1.0f},  // an old international of little work rate is not marked down
    };
    for (const CASE& k : cases) {
        auto model = k.demand ? &STAFF_CONTRACT::estimate_wage_demand : &STAFF_CONTRACT::default_staff_contract;
        person(4).age = static_cast<std::int16_t>(k.age);
        person(4).international_caps = k.age >= 33 ? 3 : 0;
        // The previous case left him without a club, so he is put back before the reference wage
        // is taken.
        person(4).club = 0;
        const float at_club = model(person(4), nullptr, 0, 255, 11, 0);
        person(4).club = -1;
        person(4).club_joined = today().subtract_days(static_cast<std::int16_t>(k.days_without_club));
        const float free = model(person(4), nullptr, 0, 255, 11, 0);
        EXPECT_NEAR(free / at_club, k.factor, 1e-4) << k.demand << " " << k.days_without_club << " " << k.age;
    }
}

struct RICH_CLUBS : FINANCE_SERVICES {
    std::int64_t get_transfer_budget(const CLUB&, const STAFF*, int) const override { return 1000000; }
};

TEST_F(WAGE_MODEL, the_smallest_wages_by_club_and_age)
{
    // Without club finances a player of no club and little reputation gets his wage as it stands.
    make_player(7, 1);
    club(0).reputation = 1000;
    nation(0).economy_class = 3;
    ENGLAND = -1;  // a nation of the table's last line: a third of the wage
    // This has to run before the finance service is installed: with it, the same player is lifted
    // to a floor of at least 50.
    EXPECT_LT(STAFF_CONTRACT::default_staff_contract(person(7), &club(0), 0, 255, 11, 0), 50.0f);
    RICH_CLUBS finances;
    SCOPED_SERVICE<FINANCE_SERVICES> installed(&finances);
    // The computed wage lies below all these amounts, so each expected value is a floor set by the
    // club's status, its reputation or his age.
    struct CASE {
        int status;
        std::int16_t reputation;
        int age;
        float wage;
    } cases[] = {{1, 1000, 19, 75}, {1, 1000, 25, 100}, {2, 3000, 25, 75}, {2, 2000, 25, 50}, {3, 1000, 25, 50}};
    for (const CASE& k : cases) {
        club(0).professional_status = static_cast<std::int8_t>(k.status);
        club(0).reputation = k.reputation;
        person(7).age = static_cast<std::int16_t>(k.age);
        EXPECT_EQ(STAFF_CONTRACT::default_staff_contract(person(7), &club(0), 0, 255, 11, 0), +k.wage)
            << k.status << " " << k.reputation << " " << k.age;
    }
}

TEST_F(WAGE_MODEL, a_teenager_at_a_professional_club_asking_75_to_99_gets_100)
{
    RICH_CLUBS finances;
    SCOPED_SERVICE<FINANCE_SERVICES> installed(&finances);
    PLAYER& p = make_player(7, 1);
    person(7).age = 19;
    nation(0).economy_class = 3;
    ENGLAND = -1;
    // An amateur club of the same reputation applies only the floor of 50, so it shows the wage as computed.
    club(0).reputation = 1000;
    // Each call sets the club's status again, so asking for status 1 inside the loop does not
    // disturb the next computed wage.
    auto wage_at = [&](int status) {
        club(0).professional_status = static_cast<std::int8_t>(status);
        return STAFF_CONTRACT::default_staff_contract(person(7), &club(0), 0, 255, 11, 0);
    };
    bool found_low = false, found_middle = false;
    for (std::int16_t r = 1; r < 10000 && !(found_low && found_middle); r += 3) {
        p.current_reputation = p.home_reputation = p.world_reputation = r;
        const float computed = wage_at(3);
        // Exactly 50 is left out because it may be the floor and not the computed wage. A computed
        // 60 must become 75, and a computed 80 must become 100.
        if (computed > 50 && computed < 75 && !found_low) {
            found_low = true;
            EXPECT_EQ(wage_at(1), 75.0f) << computed;
        } else if (computed >= 75 && computed < 100 && !found_middle) {
            found_middle = true;
            EXPECT_EQ(wage_at(1), 100.0f) << computed;
        }
    }
    // Without this the test would pass even if no reputation had produced a wage in either band.
    EXPECT_TRUE(found_low && found_middle);
}

TEST_F(WAGE_MODEL, a_player_job_without_player_data_takes_a_random_multiple_of_550)
{
    put_at_club(8, 0, 11);
    const float w = STAFF_CONTRACT::default_staff_contract(person(8), nullptr, 0, 255, 11, 0);
    EXPECT_TRUE(w == 0 || w == 550 || w == 1100 || w == 1650) << w;
    EXPECT_NE(get_debug_text().find("No player datafor player"), std::string::npos);
}

}  // namespace
}  // namespace contract_test
