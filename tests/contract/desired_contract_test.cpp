// The contract a person asks for, what his contract is worth to him and how he takes it, a human club's asking
// price and the re-balanced wage of an edited offer, on the small contract world.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "code/contract/contract_context.h"
#include "code/contract/contract_manager.h"
#include "code/database/jobs.h"
#include "code/services/discipline.h"
#include "code/services/managers.h"
#include "code/services/matches.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "code/database/names/index_global_names.h"
#include "tests/contract/contract_world.h"

namespace contract_test {
namespace {

// The shortlists rate every person the same.
struct FIXED_RATING : SHORTLIST_RATING_CALLS {
    double rating = 3.5;
    double rate_player_for_club(const STAFF&, const CLUB&, int, int, int, std::int32_t* reasons) const override
    {
        // The out parameter may be null, so it is tested before the write; the rating is returned
        // either way.
        if (reasons) *reasons = 0x40;
        return rating;
    }
    double rate_staff_for_club(const STAFF&, const CLUB&, int, int, std::int32_t* reasons) const override
    {
        if (reasons) *reasons = 0;
        return rating;
    }
};

// Club 0 is run by a human manager.
struct HUMAN_CLUB_ZERO : MANAGER_SERVICES {
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 0; }
};

// Puts a real contract manager and a fixed club rating into the service slots. A test steers the
// rating by changing the member before it asks for a demand, because the installed object is read
// through its pointer.
class DESIRED_CONTRACT : public CONTRACT_WORLD {
protected:
    DESIRED_CONTRACT()
    {
        install_service<CONTRACT_MANAGER_SERVICES>(&contracts);
        install_service<SHORTLIST_RATING_CALLS>(&rating);
    }

    // A player of the reputation given holding a fixed-term contract at the club.
    STAFF_CONTRACT& signed_player(std::int32_t id, std::int32_t club_id, std::int16_t reputation, std::int32_t wage)
    {
        // The order matters: the person must exist before he is put at the club, and he is given
        // his club job before the contract is signed. The same job number, 11, goes into all three
        // calls.
        make_player(id, reputation);
        put_at_club(id, club_id, 11);
        add_staff_to_club_job(&club(club_id), &person(id), 11, nullptr, 1, 0);
        STAFF_CONTRACT c;
        c.person = id;
        c.club = club_id;
        c.wage = wage;
        c.start_date = today();
        c.end_date = dmy(30, 6, 2003);
        c.set_type(contract_fixed_term);
        c.set_squad_status(2);
        // A bonus of -1 means none is agreed, so the signed contract carries no bonuses unless a
        // test adds them.
        for (int i = 0; i < bonus_count; ++i) c.bonuses[i] = -1;
        EXPECT_EQ(contracts.sign_staff_contract(c, 11), 1);
        // Looked up again after signing because c is only a local. Tests write through this
        // reference, and later calls on the manager see those changes.
        return *contracts.get_contract(id);
    }
    // Fills out with what the player asks at the club given and returns the call's result. A null
    // club is passed on as it is, which means his own club if he has one. The job is fixed at 11,
    // and neither reasons nor rating are asked for.
    double demand(STAFF_CONTRACT& out, std::int32_t id, const CLUB* at, int status)
    {
        return out.set_to_desired_contract(person(id), at, -1, status, 11, nullptr, nullptr);
    }

    CONTRACT_MANAGER contracts;
    FIXED_RATING rating;
};

// ---- The demand ----

TEST_F(DESIRED_CONTRACT, a_young_player_renewing_asks_no_signing_on_fee)
{
    signed_player(1, 0, 3000, 1000);
    STAFF_CONTRACT asked;
    // At 25 the same renewal does bring a fee, which shows that the zero further down comes from
    // his age and not from the club, wage or status.
    person(1).age = 25;
    demand(asked, 1, &club(0), 2);
    EXPECT_GT(std::int32_t{asked.signing_on_fee}, 0);
    person(1).age = 17;
    demand(asked, 1, &club(0), 2);
    EXPECT_EQ(std::int32_t{asked.signing_on_fee}, 0);
    // Asked without a club, the demand is at his own club: a renewal again.
    demand(asked, 1, nullptr, 2);
    EXPECT_EQ(std::int32_t{asked.club}, 0);
    EXPECT_EQ(std::int32_t{asked.signing_on_fee}, 0);
}

TEST_F(DESIRED_CONTRACT, an_unhappy_player_renewing_takes_a_minimum_fee_clause_and_one_year)
{
    STAFF_CONTRACT& held = signed_player(1, 0, 3000, 1000);
    // Written into the signed record itself, since the demand for a renewal looks at the contract
    // he holds and not at the one being filled.
    held.grievances = 0x1;
    person(1).contract_end = today();
    STAFF_CONTRACT asked;
    demand(asked, 1, &club(0), 2);
    EXPECT_EQ(asked.release_clauses[clause_minimum_fee], clause_held);
    // The lower bound equals the extra fee for a value of 0 in the clause fee table below, so it
    // holds however little he is worth.
    EXPECT_GE(std::int32_t{asked.minimum_release_fee}, 150000);
    const DATE end = asked.end_date;
    // One contract year ends in the season-end month two calendar years on.
    EXPECT_EQ(end.year, today().year + 2);
    EXPECT_EQ(end.get_month(), get_season_end_month(club(0)));
}

TEST_F(DESIRED_CONTRACT, demands_no_club_would_pay_price_the_move_out)
{
    make_player(1, 3000);
    rating.rating = 1.0;  // a free agent the club is lukewarm about: 5,000 more, then 3.5 times
    const float youngster = STAFF_CONTRACT::estimate_wage_demand(person(1), &club(0), 0, 6, 11, 0);
    // Makes sure the raised demand is well past 8,250 before the pricing out is expected. Even an
    // estimate of 0 would give 5,000 * 3.5 = 17,500.
    ASSERT_GT((youngster + 5000) * 3.5, 8250.0);
    STAFF_CONTRACT asked;
    demand(asked, 1, &club(0), 6);
    // 250,000 is the wage written when a demand is priced out. It replaces the computed wage and
    // is not a result of the multiplication.
    EXPECT_EQ(std::int32_t{asked.wage}, 250000);
    // The same lukewarm club and the same player, but status 2 in place of 6: the demand stays
    // below the pricing-out wage, so the status asked for decides.
    demand(asked, 1, &club(0), 2);
    EXPECT_LT(std::int32_t{asked.wage}, 250000);
    EXPECT_EQ(asked.get_squad_status(), 2);
}

TEST_F(DESIRED_CONTRACT, a_move_to_a_smaller_club_keeps_at_least_half_his_wage)
{
    // The current club has twice the reputation of the new one, which makes this a step down.
    club(0).reputation = 8000;
    club(1).reputation = 4000;
    club(1).professional_status = 1;
    signed_player(1, 0, 2000, 20000);
    // The plain estimate has to lie under 10,000, half of the 20,000 he earns. Otherwise the check
    // below would pass without the lower limit having raised anything.
    ASSERT_LT(STAFF_CONTRACT::estimate_wage_demand(person(1), &club(1), 0, 2, 11, 0), 10000.0f);
    STAFF_CONTRACT asked;
    demand(asked, 1, &club(1), 2);
    EXPECT_GE(std::int32_t{asked.wage}, 10000);
    EXPECT_EQ(std::int32_t{asked.club}, 1);
}

TEST_F(DESIRED_CONTRACT, under_the_new_transfer_system_no_contract_runs_longer_than_five_years)
{
    make_player(1, 2000);
    rating.rating = 0.5;  // the club wants him badly: the wage puts no cap on the length
    STAFF_CONTRACT asked;
    demand(asked, 1, &club(0), 1);
    // Confirms that the wage is high enough not to shorten the contract, so the length seen next
    // depends on the transfer system alone.
    ASSERT_GE(std::int32_t{asked.wage}, 2000);
    const int today_year = today().year;
    // With the flag still off the same demand runs past five years. Without this check the five
    // years below could be his ordinary wish and not a cut.
    EXPECT_GT(DATE(asked.end_date).year - today_year, 5);
    new_fifa_rules_flag = 1;
    demand(asked, 1, &club(0), 1);
    EXPECT_EQ(DATE(asked.end_date).year - today_year, 5);
}

TEST_F(DESIRED_CONTRACT, the_extra_fee_of_a_clause_counts_a_fifth_of_its_excess)
{
    // The rows agree with the larger of twice the value and 0.95 of it plus 150,000: 100,000 gives
    // 245,000, and 1,000,000 gives 2,000,000. For 1,500,000 the doubled 3,000,000 is damped: the
    // 500,000 above 2,500,000 counts at 0.21, which is 105,000, making 2,605,000.
    const struct {
        double value, fee;
    } cases[] = {{0, 150000}, {100000, 245000}, {1500000, 2605000}, {1000000, 2000000}};
    for (const auto& c : cases) EXPECT_EQ(contract_detail::release_clause_extra_fee(c.value), c.fee) << c.value;
}

TEST_F(DESIRED_CONTRACT, a_staff_demand_without_a_club_is_not_capped_and_the_rating_comes_out)
{
    make_non_player(1, 6000);
    person(1).club_job = 8;
    STAFF_CONTRACT asked;
    std::int32_t reasons = 0;
    double rated = 0;
    // He has no club of his own, so a null club leaves the demand without one and the club field
    // stays at -1. A signed player asked the same way falls back to his own club.
    asked.set_to_desired_contract(person(1), nullptr, -1, -1, 8, &reasons, &rated);
    EXPECT_EQ(std::int32_t{asked.club}, -1);
    EXPECT_LT(std::int32_t{asked.wage}, 250000);
    for (int type = 0; type < bonus_count; ++type) EXPECT_EQ(std::int32_t{asked.bonuses[type]}, -1);
    // At a small club the same coach is priced out, and the club's rating is passed out.
    club(2).reputation = 100;
    // A rating of 0.5 stands for a club that wants him, so the pricing out below comes from the
    // club's small reputation. It also differs from the default 3.5, which makes the value passed
    // out recognisable.
    rating.rating = 0.5;
    asked.set_to_desired_contract(person(1), &club(2), -1, -1, 8, &reasons, &rated);
    EXPECT_EQ(std::int32_t{asked.wage}, 250000);
    EXPECT_EQ(rated, 0.5);
}

// ---- Worth and satisfaction ----

class CONTRACT_MOOD : public DESIRED_CONTRACT {
protected:
    // His contract made the demand's copy at `percent` of its wage, signed `days_ago` days ago.
    STAFF_CONTRACT& contract_at(int percent, int days_ago, int loyalty)
    {
        // The wage of 1 is overwritten below. The contract must be signed first because the demand
        // that follows is meant to be a renewal.
        STAFF_CONTRACT& held = signed_player(1, 0, 2500, 1);
        person(1).personal_89[0] = static_cast<std::int8_t>(loyalty);
        // The held status equals the status asked for in the demand, so a difference in status
        // does not enter the comparison.
        held.set_squad_status(3);
        STAFF_CONTRACT asked;
        demand(asked, 1, &club(0), 3);
        const std::int32_t wage = asked.wage;
        // Whole-number arithmetic: the product is taken first and the division cuts off the
        // fraction, so 40 percent of 1,001 becomes 400.
        held.wage = wage * percent / 100;
        held.signing_on_fee = 0;
        // Clauses, minimum fee and end date are taken over from the demand and the signing-on fee
        // is zeroed, so that the wage and the time since signing are what the cases vary.
        for (int type = 0; type < clause_count; ++type) held.release_clauses[type] = asked.release_clauses[type];
        held.minimum_release_fee = asked.minimum_release_fee;
        held.end_date = asked.end_date;
        // Set last, after the demand was made against a contract that starts today. The day count
        // goes through a 16-bit value, so days_ago has to stay within 32,767.
        held.start_date = today().add_days(static_cast<std::int16_t>(-days_ago));
        return held;
    }
};

TEST_F(CONTRACT_MOOD, how_a_player_takes_his_contract)
{
    // One row gives the wage as a percentage of his demand, the days since signing, his loyalty
    // and the mood expected. Rows one and two differ only in the days, which isolates the
    // honeymoon.
    struct CASE {
        int percent, days_ago, loyalty;
        std::uint8_t mood;
    };
    const CASE cases[] = {
        {40, 10, 10, 2},    // the honeymoon: 75 + 40 + 50 - 5
        {40, 400, 10, 1},   // long after signing, 40 % of his demand
        {60, 200, 1, 3},    // loyalty 1: the honeymoon is over after 115 days
        {100, 400, 10, 2},  // what he asks
    };
    for (const CASE& c : cases) {
        STAFF_CONTRACT& held = contract_at(c.percent, c.days_ago, c.loyalty);
        EXPECT_EQ(held.get_contract_satisfaction(&person(1)), c.mood) << c.percent << "% after " << c.days_ago;
        // Each round signs person 1 again, so the old contract is removed first. The reference
        // held belongs to this round and is not used after this call.
        contracts.remove_contract(person(1));
    }
    // Without a person there is no demand to weigh against. An empty contract then answers 1, the
    // same value as the 40 percent row long after signing.
    EXPECT_EQ(STAFF_CONTRACT().get_contract_satisfaction(nullptr), 1);
}

TEST_F(CONTRACT_MOOD, without_a_reference_a_contract_is_weighed_against_his_demand_at_its_club)
{
    STAFF_CONTRACT& held = contract_at(100, 400, 10);
    STAFF_CONTRACT asked;
    // Status -1 leaves the squad status open. This is the demand that the call without a reference
    // is expected to build for itself, hence the equality below.
    demand(asked, 1, &club(0), -1);
    EXPECT_EQ(held.get_contract_worth(person(1)), held.get_contract_worth(person(1), asked));
    // Six days from its end the contract is worth 0 to him, although its wage and clauses are
    // unchanged.
    held.end_date = today().add_days(6);
    EXPECT_EQ(held.get_contract_worth(person(1)), 0);
}

// ---- Asking price and the edited offer ----

TEST_F(DESIRED_CONTRACT, a_human_clubs_asking_price_blends_his_price_with_the_valuation)
{
    HUMAN_CLUB_ZERO humans;
    install_service<MANAGER_SERVICES>(&humans);
    STAFF_CONTRACT& held = signed_player(1, 0, 5000, 5000);
    person(1).value = 100000;
    held.listing_flags = contract_automatic_price;
    // Computes the valuation afresh at each call, since it depends on the squad status just set.
    // The lower limit of 100,000 is his own price.
    const auto valuation = [&] { return std::max(contracts.get_club_valuation(&club(0), &club(1), person(1), nullptr, 1, 1), 100000); };
    // Statuses 1 and 5 ask the full valuation, 2 and 3 the middle, 4 and 7 his own price. With a
    // valuation of 300,000 those are 300,000, 200,000 and 100,000.
    const struct {
        int status;
        int kind;  // 0 the valuation, 1 halfway, 2 his own price
    } cases[] = {{1, 0}, {5, 0}, {2, 1}, {3, 1}, {4, 2}, {7, 2}};
    for (const auto& c : cases) {
        held.set_squad_status(c.status);
        const std::int32_t val = valuation();
        // If the valuation were only 100,000 the three kinds would give the same price and the
        // table would prove nothing, so the test stops here.
        ASSERT_GT(val, 100000) << "status " << c.status;
        const std::int32_t price = c.kind == 0 ? val : c.kind == 1 ? (100000 + val) / 2 : 100000;
        EXPECT_EQ(contracts.get_asking_price(&club(0), &club(1), person(1)), price) << "status " << c.status;
    }
    // A price he set by hand stands; a minimum-fee clause caps it.
    held.set_squad_status(1);
    held.listing_flags = 0;
    EXPECT_EQ(contracts.get_asking_price(&club(0), &club(1), person(1)), 100000);
    held.release_clauses[clause_minimum_fee] = clause_held;
    held.minimum_release_fee = 60000;
    EXPECT_EQ(contracts.get_asking_price(&club(0), &club(1), person(1)), 60000);
    // The count must still be 0 here, so that the single report expected below can be traced to
    // the computer club.
    EXPECT_EQ(reports.error_count(), 0u);

    // A computer club's player: a report, and his stored price.
    signed_player(2, 1, 5000, 5000);
    person(2).value = 123456;
    EXPECT_EQ(contracts.get_asking_price(&club(1), &club(0), person(2)), 123456);
    EXPECT_EQ(reports.error_count(), 1u);
}

// The tests compare a standing offer with terms a user has edited. Both start from the same terms,
// so one added clause is the whole difference in worth between them.
class OFFER_WORTH : public DESIRED_CONTRACT {
protected:
    // A standing offer of club 0 to player 1 in the state given, carrying the clause given.
    STAFF_CONTRACT offer_with(std::uint8_t state, int clause)
    {
        // Value-initialised, so the fields not set here are zero when the record is added by
        // address and size.
        CONTRACT_OFFER offer{};
        offer.terms = edited_terms();
        offer.state = state;
        // A negative clause means the offer carries none. The returned terms let the caller weigh
        // the same offer the manager now holds.
        if (clause >= 0) offer.terms.release_clauses[clause] = clause_held;
        contracts.offers().add(&offer, static_cast<std::int16_t>(sizeof offer));
        return offer.terms;
    }
    // Builds fresh terms at each call, so a second call serves as the unchanged copy to compare
    // against.
    STAFF_CONTRACT edited_terms()
    {
        STAFF_CONTRACT c;
        c.person = 1;
        c.club = 0;
        c.wage = 10000;
        c.start_date = today();
        c.end_date = dmy(30, 6, 2003);
        c.set_type(contract_fixed_term);
        for (int i = 0; i < bonus_count; ++i) c.bonuses[i] = -1;
        return c;
    }
    // Signs person 1 at club 0 before each test, because the terms and offers above name these two
    // by number.
    void SetUp() override { signed_player(1, 0, 3000, 5000); }
};

TEST_F(OFFER_WORTH, an_offer_worth_more_lowers_the_wage_once)
{
    const STAFF_CONTRACT terms = offer_with(contract_offer_negotiating, clause_non_playing);
    STAFF_CONTRACT edited = edited_terms();
    // Both worths are taken before the match, because the call rewrites the edited terms and the
    // starting worth could not be had afterwards.
    const double w0 = edited.get_contract_worth(person(1));
    const double w1 = terms.get_contract_worth(person(1));
    ASSERT_GT(w1, w0);
    // The clause comes over from the standing offer and the wage moves the other way, to bring the
    // worth back towards what the edited terms had.
    contracts.match_offer_worth(edited);
    // Half the difference in worth is added to the wage once. With worths of 500 and 700 the step
    // is -100 and the wage 9,900. The detour through float repeats the rounding of the expected
    // result, so that truncation ends on the same whole number.
    const auto step = static_cast<float>((w0 - w1) * 0.5);
    EXPECT_EQ(std::int32_t{edited.wage}, static_cast<std::int32_t>(std::trunc(10000 + static_cast<double>(step))));
    EXPECT_EQ(edited.release_clauses[clause_non_playing], clause_held);
}

TEST_F(OFFER_WORTH, an_offer_worth_less_raises_the_wage_until_the_worth_is_kept)
{
    offer_with(contract_offer_negotiating, -1);
    STAFF_CONTRACT edited = edited_terms();
    // Here the edited terms hold a clause the offer lacks. Matching drops it, and the wage has to
    // make up for the loss.
    edited.release_clauses[clause_non_playing] = clause_held;
    const double w0 = edited.get_contract_worth(person(1));
    contracts.match_offer_worth(edited);
    EXPECT_EQ(edited.release_clauses[clause_non_playing], 0);
    EXPECT_GT(std::int32_t{edited.wage}, 10000);
    // The wage climbs until the old worth is about reached, so the result is compared as a ratio
    // with 3 percent of play and not exactly.
    EXPECT_NEAR(edited.get_contract_worth(person(1)) / w0, 1.0, 0.03);
}

TEST_F(OFFER_WORTH, nothing_moves_without_an_offer_under_negotiation_or_a_worth_to_keep)
{
    offer_with(0, clause_non_playing);
    STAFF_CONTRACT edited = edited_terms();
    contracts.match_offer_worth(edited);
    // The whole record is compared byte by byte, so a change in a field the test does not name
    // would show up as well.
    EXPECT_EQ(bytes_of(edited), bytes_of(edited_terms()));

    // Removes the offer in state 0, leaving the negotiated one as the only offer that can be
    // found.
    contracts.offers().clear();
    offer_with(contract_offer_negotiating, clause_non_playing);
    // With three days left the terms are worth 0, so there is nothing to keep even though an offer
    // is now under negotiation.
    edited.end_date = today().add_days(3);  // worth 0 to him
    const STAFF_CONTRACT before = edited;
    contracts.match_offer_worth(edited);
    EXPECT_EQ(bytes_of(edited), bytes_of(before));
}

// ---- Club valuation: holidays, absence and young talent ----

// A human manager (person 5) on holiday at club 0 with the first holiday setting on.
struct HOLIDAY_MANAGER : HUMAN_MANAGER_SERVICES {
    bool is_on_holiday(const STAFF& who) const override { return who.id == 5; }
    int get_holiday_setting(int index, const STAFF& who) const override { return index == 0 && who.id == 5 ? 1 : 0; }
};
struct JUDGED_AS : MATCH_SERVICES {
    std::int16_t ability = 0;
    std::int16_t get_judged_ability(const STAFF*, const STAFF&, const CLUB*, int, std::int16_t) const override { return ability; }
};
struct ABSENT : AWOL_CALLS {
    bool is_awol(const STAFF&) const override { return true; }
};

TEST_F(DESIRED_CONTRACT, a_manager_on_holiday_keeps_his_price_unless_it_is_set_automatically)
{
    HUMAN_CLUB_ZERO humans;
    HOLIDAY_MANAGER holiday;
    install_service<MANAGER_SERVICES>(&humans);
    install_service<HUMAN_MANAGER_SERVICES>(&holiday);
    club(0).manager = 5;
    STAFF_CONTRACT& held = signed_player(1, 0, 5000, 5000);
    // An odd and low price: the equality below can hardly be met by chance, and a computed
    // valuation lies above it.
    person(1).value = 4321;
    held.listing_flags = 0;
    EXPECT_EQ(contracts.get_club_valuation(&club(0), &club(1), person(1), nullptr, 1, 1), 4321);
    held.listing_flags = contract_automatic_price;
    EXPECT_GT(contracts.get_club_valuation(&club(0), &club(1), person(1), nullptr, 1, 1), 4321);
    // Person 6 is not on holiday in the stub, so the valuation is computed even with the automatic
    // flag cleared.
    club(0).manager = 6;  // a manager at home
    held.listing_flags = 0;
    EXPECT_GT(contracts.get_club_valuation(&club(0), &club(1), person(1), nullptr, 1, 1), 4321);
}

TEST_F(DESIRED_CONTRACT, an_absent_player_is_cheaper_under_a_strict_manager)
{
    ABSENT absent;
    install_service<AWOL_CALLS>(&absent);
    STAFF_CONTRACT& held = signed_player(1, 0, 5000, 5000);
    held.playing_time_satisfaction = 40;
    club(0).manager = 5;
    // Taken before person 5 is given his record and discipline, so the two valuations differ in
    // the manager alone.
    const std::int32_t lenient = contracts.get_club_valuation(&club(0), &club(1), person(1), nullptr, 1, 1);
    make_non_player(5, 5000).discipline = 20;
    const std::int32_t strict = contracts.get_club_valuation(&club(0), &club(1), person(1), nullptr, 1, 1);
    EXPECT_LT(strict, lenient);
}

TEST_F(DESIRED_CONTRACT, a_young_talent_carries_the_youth_premium_when_asked_for)
{
    JUDGED_AS judged;
    judged.ability = 170;
    install_service<MATCH_SERVICES>(&judged);
    STAFF_CONTRACT& held = signed_player(1, 0, 2000, 1000);
    held.set_squad_status(2);
    person(1).age = 19;
    PLAYER& p = t.players.records[1];
    p.pace = p.acceleration = 20;
    p.stamina = p.strength = p.teamwork = p.work_rate = p.jumping = 15;
    std::uint16_t with_reason = 0;
    std::uint16_t without_reason = 0;
    // The last argument asks for the youth premium and is the only input that differs from the
    // next call. Each call has its own reason word so the bits do not mix.
    const std::int32_t with_youth = contracts.get_club_valuation(&club(0), &club(1), person(1), &with_reason, 1, 1);
    const std::int32_t without = contracts.get_club_valuation(&club(0), &club(1), person(1), &without_reason, 1, 0);
    EXPECT_GT(with_youth, without);
    EXPECT_NE(with_reason & 0x2000, 0);
    // At 24 he is no longer young enough.
    person(1).age = 24;
    EXPECT_EQ(contracts.get_club_valuation(&club(0), &club(1), person(1), nullptr, 1, 1),
              contracts.get_club_valuation(&club(0), &club(1), person(1), nullptr, 1, 0));
}

// Club 0's plan has a place for player 1, held by the person given (-1 empty), or no place at all (-2).
struct PLAN_PLACE : SHORTLIST_PLAN_CALLS {
    std::int32_t holder = -2;
    bool find_player_place(const CLUB& club, const STAFF& person, std::int32_t* out) const override
    {
        // On failure the out value is left untouched and only the false result counts. An empty
        // place is a success that writes -1.
        if (holder == -2 || club.id != 0 || person.id != 1) return false;
        *out = holder;
        return true;
    }
};

TEST_F(DESIRED_CONTRACT, a_star_club_asks_more_for_the_player_its_plan_is_built_on)
{
    PLAN_PLACE plan;
    install_service<SHORTLIST_PLAN_CALLS>(&plan);
    // Club 0's nation is made England for the length of the test, which puts the club among the
    // star nations. Setting it to -1 near the end takes it out again.
    ENGLAND = 0;
    nation(0).standing = 13;
    STAFF_CONTRACT& held = signed_player(1, 0, 6000, 5000);
    held.set_squad_status(1);
    held.playing_time_satisfaction = 30;
    const auto price = [&](std::int32_t holder) {
        plan.holder = holder;
        return contracts.get_club_valuation(&club(0), &club(1), person(1), nullptr, 1, 0);
    };
    const std::int32_t no_place = price(-2);
    const std::int32_t other_holder = price(7);  // his place names another: the price as it stands
    const std::int32_t empty_place = price(-1);  // S2, a small seller: +250,000 or x1.25
    const std::int32_t his_place = price(1);     // S1: +750,000 or x1.75
    EXPECT_GT(other_holder, no_place);
    // The smaller increase applies, and the two meet at 1,000,000. A price of 400,000 becomes
    // 500,000 by the factor and not 650,000 by the sum.
    EXPECT_EQ(empty_place, std::min<std::int32_t>(other_holder + 250000, static_cast<std::int32_t>(other_holder * 1.25)));
    EXPECT_EQ(his_place, std::min<std::int32_t>(other_holder + 750000, static_cast<std::int32_t>(other_holder * 1.75)));
    // A discontented player on a short contract brings a small seller nothing more; nor does a club outside
    // the star nations.
    held.grievances = 0x2;
    held.contentment = -10;
    // The grievance and low contentment may move the price themselves, so the comparison price is
    // taken again under the same conditions.
    const std::int32_t grieved_other = price(7);
    EXPECT_EQ(price(1), grieved_other);
    // Both are put back first, so that the nation is the only thing that differs from the earlier
    // price.
    held.grievances = 0;
    held.contentment = 0;
    ENGLAND = -1;
    EXPECT_EQ(price(1), other_holder);
}

}  // namespace
}  // namespace contract_test
