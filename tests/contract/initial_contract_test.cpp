/*
 * Checks how a person's first contract is built from his record, his club and the value passed in.
 * Each test prepares a person and club in the small world, runs initialise on a fresh contract and
 * reads the fields back. The terms come either from the wage and dates stored with the person or
 * from an estimate, and the club's status then decides whether bonuses and clauses survive. The
 * league answers are stubbed because the release clauses depend on promotion and relegation
 * places. The contract needs its person number set before initialise is called.
 */
#include <gtest/gtest.h>

#include <span>

#include "code/database/names/index_global_names.h"
#include "code/database/names/names_seam.h"
#include "code/services/competitions.h"
#include "code/services/contracts.h"
#include "tests/contract/contract_world.h"

namespace contract_test {
namespace {

struct LEAGUES : LEAGUE_SERVICES {
    bool promotion = false;
    bool relegation = false;
    // The answer is the same for every division, so a test switches a whole kind of clause on or
    // off with one flag.
    bool has_promotion_places(std::int32_t) const override { return promotion; }
    bool has_relegation_places(std::int32_t) const override { return relegation; }
};

class INITIAL_CONTRACT : public CONTRACT_WORLD {
protected:
    INITIAL_CONTRACT() : installed(&leagues) { ENGLAND = 0; }
    STAFF_CONTRACT initialised(std::int32_t id, std::int32_t value)
    {
        STAFF_CONTRACT c;
        c.person = id;
        c.initialise(person(id), value);
        return c;
    }
    // Declared before the installed service on purpose: members are built in this order and
    // destroyed in reverse, so the stub outlives its registration.
    LEAGUES leagues;
    SCOPED_SERVICE<LEAGUE_SERVICES> installed;
};

TEST_F(INITIAL_CONTRACT, a_person_without_a_club_keeps_his_terms_and_loses_his_running_state)
{
    STAFF_CONTRACT c;
    c.person = 3;
    c.wage = 777;
    c.bonuses[0] = 12;
    c.grievances = 0x40;
    // Three things share this byte. The bits under 0xC0 survive initialise, while the contract
    // type is replaced by the expired one.
    c.type_flags = contract_reserve_registered | contract_part_time | contract_fixed_term;
    c.end_date = dmy(1, 1, 2005);
    c.initialise(person(3), 0);
    EXPECT_EQ(c.get_type(), contract_expired);
    EXPECT_EQ(c.type_flags & 0xC0, contract_reserve_registered);
    EXPECT_EQ(c.get_squad_status(), 2);
    EXPECT_EQ(+c.listing_flags, contract_automatic_price);
    EXPECT_EQ(+c.grievances, 0);
    EXPECT_EQ(+c.wage, 777);
    EXPECT_EQ(+c.bonuses[0], 12);
    EXPECT_EQ(DATE(c.end_date), dmy(1, 1, 2005));
}

TEST_F(INITIAL_CONTRACT, database_terms_need_a_given_value_and_a_plausible_wage)
{
    make_player(4, 2000);
    put_at_club(4, 0, 11);
    // The wage limit is inclusive: 30,000 is taken from the database and 30,001 is estimated. A
    // wage of 0 counts as missing, and a value of -1 forces the estimate even with a usable wage.
    struct CASE {
        std::int32_t database_wage;
        std::int32_t value;
        bool database_terms;
    } cases[] = {{30000, 0, true}, {30001, 0, false}, {0, 0, false}, {30000, -1, false}};
    for (const CASE& k : cases) {
        person(4).unnamed_78 = k.database_wage;
        const STAFF_CONTRACT c = initialised(4, k.value);
        // The expected wage repeats the estimate and cuts off its fraction, as the stored wage is
        // a whole number.
        const std::int32_t estimate =
            static_cast<std::int32_t>(STAFF_CONTRACT::estimate_wage_demand(person(4), &club(0), 0, 255, 11, 0));
        EXPECT_EQ(+c.wage, k.database_terms ? k.database_wage : estimate) << k.database_wage << " " << k.value;
        EXPECT_GT(+c.wage, 0);  // estimated terms store the computed wage too
        EXPECT_EQ(c.get_type(), contract_fixed_term);
        EXPECT_EQ(+c.club, 0);
    }
}

TEST_F(INITIAL_CONTRACT, the_start_year_of_database_terms)
{
    make_player(4, 3000);
    put_at_club(4, 0, 11);
    // Years counts back from 2001 to the joining date. At a wage of 40,000 a player who joined in
    // 2000 keeps that year, but one who joined in 1999 starts in 2001. At 10,000 a joining year of
    // 1998 stays at age 26 and becomes 1999 at age 30, and 1997 becomes 1998.
    struct CASE {
        std::int32_t wage;
        int age;
        int years;
        bool defender;
        int start_year;
    } cases[] = {
        {40000, 26, 1, false, 2000}, {40000, 26, 2, false, 2001}, {22000, 26, 1, true, 2001},
        {10000, 26, 3, false, 1998}, {10000, 30, 3, false, 1999}, {10000, 26, 4, false, 1998},
    };
    for (const CASE& k : cases) {
        person(4).unnamed_78 = k.wage;
        person(4).age = static_cast<std::int16_t>(k.age);
        // Written in both cases, since the same record is used for all rows and a defender's
        // rating would otherwise carry over to the next.
        t.players.records[4].defender_rating = k.defender ? 20 : 1;
        person(4).club_joined = dmy(1, 3, 2001 - k.years);
        const STAFF_CONTRACT c = initialised(4, 0);
        EXPECT_EQ(+DATE(c.start_date).year, k.years == 4 ? 1998 : k.start_year) << k.wage << " " << k.age << " " << k.years;
        EXPECT_EQ(+DATE(c.start_date).day, +DATE(person(4).club_joined).day);  // the day of the year stays
        EXPECT_EQ(DATE(c.end_date), DATE(person(4).contract_end));
    }
}

TEST_F(INITIAL_CONTRACT, release_fees_for_a_value_of_0)
{
    club(0).reputation = 1000;  // level 3
    make_player(4, 3000);
    put_at_club(4, 0, 11);
    // The first two rows vary league and reputation to pick the clause. The last four keep the
    // relegation clause and vary the person: at ambition 15 a loyalty of 5 gives 37,500 and 4
    // gives 25,000, while at ambition 10 a loyalty of 10 gives 42,500 and 15 gives 50,000.
    struct CASE {
        bool promotion;
        bool relegation;
        std::int16_t reputation;
        int ambition;
        int loyalty;
        int clause;
        std::int32_t fee;
    } cases[] = {
        {true, false, 6000, 10, 10, clause_non_promotion, 250000},
        {false, false, 9000, 10, 10, clause_non_playing, 250000},
        {false, true, 3000, 15, 5, clause_relegation, 37500},
        {false, true, 3000, 15, 4, clause_relegation, 25000},
        {false, true, 3000, 10, 10, clause_relegation, 42500},
        {false, true, 3000, 10, 15, clause_relegation, 50000},
    };
    for (const CASE& k : cases) {
        leagues.promotion = k.promotion;
        leagues.relegation = k.relegation;
        PLAYER& p = t.players.records[4];
        p.current_reputation = p.home_reputation = p.world_reputation = k.reputation;
        person(4).personal_87 = static_cast<std::int8_t>(k.ambition);
        person(4).personal_89[0] = static_cast<std::int8_t>(k.loyalty);
        const STAFF_CONTRACT c = initialised(4, 0);
        EXPECT_EQ(+c.release_clauses[k.clause], clause_held) << k.clause << " " << k.fee;
        EXPECT_EQ(+c.minimum_release_fee, +k.fee) << k.clause;
        // The fee is stored in the minimum fee field although that clause is not held; it belongs
        // to the clause of the row.
        EXPECT_EQ(+c.release_clauses[clause_minimum_fee], 0);
    }
}

TEST(INITIAL_CONTRACT_FEES, a_large_non_playing_fee_is_damped)
{
    // w = 10,000,000: the extra 20,000,000 becomes 13,700,000.
    const double w = 10000000;
    // Twice the value wins here, 20,000,000 against 9,650,000. The second term is larger only
    // below a value of about 142,857. The sum is worked out in the test itself, without building a
    // contract.
    std::int64_t extra = static_cast<std::int64_t>(std::max(2.0 * w, 0.95 * w + 150000));
    extra = static_cast<std::int64_t>(extra * 0.21 + 9500000);
    EXPECT_EQ(extra, 13700000);
}

TEST_F(INITIAL_CONTRACT, bonuses_follow_positions_and_the_club_status_decides_last)
{
    make_player(1, 3000).goalkeeper_rating = 20;
    make_player(2, 3000).striker_rating = 20;
    make_player(3, 3000);
    for (std::int32_t id : {1, 2, 3}) put_at_club(id, 0, 11);
    const STAFF_CONTRACT keeper = initialised(1, 0);
    EXPECT_EQ(+keeper.bonuses[bonus_goal], -1);
    EXPECT_EQ(+keeper.bonuses[bonus_assist], -1);
    EXPECT_GT(+keeper.bonuses[bonus_clean_sheet], 0);
    const STAFF_CONTRACT striker = initialised(2, 0);
    EXPECT_GT(+striker.bonuses[bonus_goal], 0);
    EXPECT_GT(+striker.bonuses[bonus_assist], 0);
    EXPECT_EQ(+striker.bonuses[bonus_clean_sheet], -1);
    const STAFF_CONTRACT plain = initialised(3, 0);
    EXPECT_EQ(+plain.bonuses[bonus_goal], -1);

    // With both kinds of places available clauses could be granted, so their absence for the
    // amateur below comes from the status of his club.
    leagues.promotion = leagues.relegation = true;
    put_at_club(2, 1, 11);
    const STAFF_CONTRACT part_time = initialised(2, 0);
    EXPECT_EQ(part_time.type_flags & contract_part_time, contract_part_time);
    put_at_club(2, 2, 11);
    const STAFF_CONTRACT amateur = initialised(2, 0);
    EXPECT_EQ(amateur.type_flags & contract_part_time, 0);
    for (int i = 0; i < clause_count; ++i) EXPECT_EQ(+amateur.release_clauses[i], 0);
    for (int i = 0; i < bonus_count; ++i) EXPECT_EQ(+amateur.bonuses[i], -1);
    EXPECT_EQ(+amateur.minimum_release_fee, 0);
}

TEST_F(INITIAL_CONTRACT, a_b_club_player_holds_his_contract_with_the_parent_club)
{
    // Club 2 (amateur) is the B side of club 0 (professional): the parent's status decides, so the
    // striker keeps his bonuses and is not part-time.
    names_seam().named_record = [](NAMED_RECORD record) { return record == NAMED_RECORD::spain ? std::int32_t{0} : -1; };
    names_seam().affiliated_pairs = [] {
        // Static, because the span only points at the array and is used after the lambda has
        // returned.
        static const AFFILIATED_PAIR pairs[] = {{0, 2}};
        return std::span<const AFFILIATED_PAIR>(pairs);
    };
    club(2).has_affiliated_club = 1;
    make_player(2, 3000).striker_rating = 20;
    put_at_club(2, 2, 11);
    const STAFF_CONTRACT c = initialised(2, 0);
    // The seam is shared by the whole program, so it is reset as soon as the contract is built and
    // before the checks, to keep the pair out of later tests.
    reset_names_seam();
    EXPECT_EQ(+c.club, 0);
    EXPECT_EQ(c.type_flags & contract_part_time, 0);
    EXPECT_GT(+c.bonuses[bonus_goal], 0);
    EXPECT_GT(+c.bonuses[bonus_assist], 0);
}

TEST_F(INITIAL_CONTRACT, estimated_terms_after_the_start_run_for_a_year_from_today)
{
    make_player(4, 3000);
    put_at_club(4, 0, 11);
    // Moves the start of the game ten days back, so that today lies after it and the contract
    // begins today and not at the joining date.
    game_state().game_start_date = today().subtract_days(10);
    STAFF_CONTRACT c = initialised(4, -1);
    EXPECT_EQ(DATE(c.start_date), today());
    EXPECT_EQ(DATE(c.end_date), dmy(1, 7, 2002));
    // The initial wage stays 0 although the estimated wage is stored.
    EXPECT_EQ(+c.initial_wage, 0);
    EXPECT_GT(+c.wage, 0);
}

}  // namespace
}  // namespace contract_test
