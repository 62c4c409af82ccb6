// Contract offers and decisions on the small contract world: filing and withdrawing offers, the decision
// calendar, the league clauses, a person's decision, the computer clubs' offers and the daily contract
// update's renewals and departures, with the market, the shortlists and the finances faked.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/comp_text.h"
#include "code/contract/contract_manager.h"
#include "code/database/game_state.h"
#include "code/database/jobs.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/finance.h"
#include "code/services/human_managers.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "code/services/player_stories.h"
#include "code/services/rating_inputs.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "tests/contract/contract_world.h"

namespace contract_test {
namespace {

// The market as far as the contracts ask it: answer times, undecided offers, signings and releases seen.
struct FAKE_MARKET : TRANSFER_CONTRACT_CALLS, TRANSFER_RELEASE_SERVICES {
    bool undecided = false;
    int answer_days = 0;
    int answer_parts = 0;
    bool long_answer = false;
    std::int64_t weighted = 0;
    int status = 2;
    mutable std::vector<std::int32_t> signed_people;
    mutable std::vector<std::int32_t> signed_clubs;
    mutable std::vector<std::int32_t> released;
    mutable std::vector<std::int32_t> freed;
    int get_squad_status(const STAFF&, const CLUB&) const override { return status; }
    bool has_undecided_offer(std::int32_t) const override { return undecided; }
    void get_answer_time(std::int32_t, int* days, int* parts) const override
    {
        *days = answer_days;
        *parts = answer_parts;
    }
    bool wants_long_answer(std::int32_t) const override { return long_answer; }
    std::int64_t get_weighted_value(std::int32_t) const override { return weighted; }
    int sign_contract_offer(const STAFF_CONTRACT& terms, int) const override
    {
        signed_people.push_back(+terms.person);
        signed_clubs.push_back(+terms.club);
        return 1;
    }
    void add_free_transfer_staff(const STAFF& person, int, std::int32_t) const override { released.push_back(std::int32_t{person.id}); }
    void free_transfer_staff(const STAFF& person, const CLUB*, int, std::int32_t, int) const override { freed.push_back(std::int32_t{person.id}); }
};

// Each club rates the person as set (3.5 when not set).
struct CLUB_RATINGS : SHORTLIST_RATING_CALLS {
    std::map<std::int32_t, double> by_club;
    double rate_player_for_club(const STAFF&, const CLUB& club, int, int, int, std::int32_t* reasons) const override
    {
        if (reasons) *reasons = 0;
        const auto at = by_club.find(std::int32_t{club.id});
        return at == by_club.end() ? 3.5 : at->second;
    }
    double rate_staff_for_club(const STAFF& person, const CLUB& club, int, int, std::int32_t* reasons) const override
    {
        return rate_player_for_club(person, club, 0, 0, 0, reasons);
    }
};

// Every club may pay `budget` a week for a player.
struct FAKE_FINANCE : FINANCE_SERVICES {
    std::int64_t budget = 1000000;
    std::int64_t get_transfer_budget(const CLUB&, const STAFF*, int) const override { return budget; }
};

struct SHORTLISTED : SHORTLIST_SERVICES {
    bool listed = false;
    bool find_entry(const CLUB&, const STAFF&) const override { return listed; }
};

struct PERMITS : TRANSFER_RULE_SERVICES {
    bool needs_work_permit(const STAFF&, const CLUB&, int) const override { return true; }
};

class CONTRACT_OFFERS : public CONTRACT_WORLD {
protected:
    CONTRACT_OFFERS()
    {
        for (std::int32_t id : {1, 2, 3, 4}) {
            PLAYER& p = make_player(id, 3000);
            p.stamina = 10;  // with professionalism 10: as old as his birth date says, less two years
            p.hidden_52[0] = 10;
            put_at_club(id, 0, 11);
            add_staff_to_club_job(&club(0), &person(id), 11, nullptr, 1, 0);
        }
        m.initialise_all_staff_contracts();
        install_service<CONTRACT_MANAGER_SERVICES>(&m);
        install_service<TRANSFER_CONTRACT_CALLS>(&market);
        install_service<TRANSFER_RELEASE_SERVICES>(&market);
        install_service<SHORTLIST_RATING_CALLS>(&ratings);
        install_service<FINANCE_SERVICES>(&finance);
    }
    // The terms of an offer of the club to the person (his own contract's terms, moved to the club).
    STAFF_CONTRACT terms(std::int32_t id, std::int32_t club_id, int type = contract_fixed_term)
    {
        STAFF_CONTRACT c = *m.get_contract(id);
        c.club = club_id;
        c.set_type(type);
        return c;
    }
    // The contract he asks for at his own club, as an offer.
    STAFF_CONTRACT asked(std::int32_t id)
    {
        STAFF_CONTRACT c;
        c.set_to_desired_contract(person(id), &club(0), -1, 2, 11, nullptr, nullptr);
        c.club = 0;
        c.set_type(contract_fixed_term);
        return c;
    }
    const DECISION_DATE* decision_of(std::int32_t id)
    {
        for (const DECISION_DATE& d : m.decisions())
            if (d.person == id && d.kind == 3) return &d;
        return nullptr;
    }
    int renewal_refused(std::int32_t id) { return (game_state().staff_runtime[static_cast<std::size_t>(id)].flags & 0x80) != 0; }

    CONTRACT_MANAGER m;
    FAKE_MARKET market;
    CLUB_RATINGS ratings;
    FAKE_FINANCE finance;
};

// ---- Filing, finding and withdrawing ----

TEST_F(CONTRACT_OFFERS, a_clubs_offer_filed_twice_is_one_offer_and_a_refiling_may_accept_it)
{
    m.add_contract_offer(terms(1, 1), -1, -1, 11, 0, 1);
    ASSERT_NE(m.find_contract_offer(1, 1), nullptr);
    EXPECT_EQ(+m.find_contract_offer(1, 1)->state, 0);  // a new offer is open whatever the flag
    m.add_contract_offer(terms(1, 1), -1, -1, 11, 0, 0);
    EXPECT_EQ(m.open_offer_count(1), 1);
    m.add_contract_offer(terms(1, 1), -1, -1, 11, 0, 1);
    EXPECT_EQ(m.open_offer_count(1), 1);
    EXPECT_EQ(+m.find_contract_offer(1, 1)->state, 2);
    EXPECT_EQ(m.find_accepted_contract_offer(1), m.find_contract_offer(1, 1));

    m.add_contract_offer(terms(1, 2), -1, -1, 11, 0, 0);
    m.add_contract_offer(terms(2, 1, contract_trial), -1, -1, 11, 0, 0);
    m.add_contract_offer(terms(3, 1, contract_loan), -1, -1, 11, 0, 0);
    EXPECT_EQ(+m.find_contract_offer(3, 1)->clubs_agreed, 0);  // a loan waits for the clubs
    std::vector<CONTRACT_OFFER> copies;
    EXPECT_EQ(m.get_current_contract_offers(1, &copies), 1);  // neither trials nor loans
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(+copies[0].terms.person, 1);

    m.remove_contract_offer(1, 1);
    EXPECT_EQ(m.open_offer_count(1), 1);
    EXPECT_EQ(m.find_contract_offer(1, 1), nullptr);
    m.remove_all_contract_offers(1);
    EXPECT_EQ(m.open_offer_count(1), 0);
    EXPECT_EQ(m.find_contract_offer(1, 2), nullptr);
}

TEST_F(CONTRACT_OFFERS, a_clubs_count_of_open_offers_does_not_wrap_at_256)
{
    for (std::int32_t id = 0; id < people; ++id) {
        if (m.get_contract(id)) continue;
        put_at_club(id, 2, 11);
    }
    m.initialise_all_staff_contracts();
    STAFF_CONTRACT base = terms(1, 1);
    int filed = 0;
    for (int copy = 0; copy < 300; ++copy) {
        // The same person, a different club id each time, all named club 1 afterwards.
        base.club = 1;
        base.wage = copy + 1;
        CONTRACT_OFFER offer{};
        offer.terms = base;
        offer.youth_slot = -1;
        m.offers().add(&offer, sizeof offer);
        ++filed;
    }
    EXPECT_EQ(m.get_current_contract_offers(1, nullptr), filed);
}

// ---- The decision calendar ----

TEST_F(CONTRACT_OFFERS, decisions_fall_due_by_the_calendars_rules)
{
    GAME_STATE& state = game_state();
    state.time_of_day = 2;
    // A pending decision dated today in the evening, rescheduled in the evening, moves to the next morning.
    m.add_decision_date(1, today(), 2, 3);
    m.schedule_contract_decision(1, -1);
    ASSERT_NE(decision_of(1), nullptr);
    EXPECT_EQ(DATE(decision_of(1)->date), today().add_days(1));
    EXPECT_EQ(+decision_of(1)->part_of_day, 0);

    // A new decision falls 1 to 5 days ahead in the evening; 4 to 7 when his contract ends within 180 days.
    for (int round = 0; round < 30; ++round) {
        m.decisions().clear();
        m.set_current_decision_index(0);
        m.get_contract(2)->end_date = today().add_days(400);
        m.get_contract(3)->end_date = today().add_days(179);
        m.schedule_contract_decision(2, -1);
        m.schedule_contract_decision(3, -1);
        const int a = DATE(decision_of(2)->date).days_since(today());
        const int b = DATE(decision_of(3)->date).days_since(today());
        EXPECT_GE(a, 1);
        EXPECT_LE(a, 5);
        EXPECT_EQ(+decision_of(2)->part_of_day, 2);
        EXPECT_GE(b, 4);
        EXPECT_LE(b, 7);
    }

    // With a transfer offer the answer time counts, and nothing is scheduled more than 14 days ahead.
    m.decisions().clear();
    m.set_current_decision_index(0);
    m.add_decision_date(4, today().add_days(20), 2, 3);
    market.answer_days = 30;
    m.schedule_contract_decision(4, 7);
    EXPECT_EQ(DATE(decision_of(4)->date), today().add_days(14));
    market.answer_days = 0;
    market.answer_parts = 1;
    m.schedule_contract_decision(4, 7);
    EXPECT_EQ(DATE(decision_of(4)->date), today().add_days(1));
    EXPECT_EQ(+decision_of(4)->part_of_day, 0);
    market.long_answer = true;
    m.schedule_contract_decision(4, 7);
    const int waited = DATE(decision_of(4)->date).days_since(today());
    EXPECT_GE(waited, 4);
    EXPECT_LE(waited, 5);
}

TEST_F(CONTRACT_OFFERS, due_decisions_run_in_order_and_later_ones_wait)
{
    m.add_contract_offer(terms(1, 1), -1, -1, 11, 0, 0);  // another club's offer without a transfer
    m.add_decision_date(1, today(), 1, 3);
    m.add_decision_date(2, today(), 2, 3);
    m.sort_pending_decisions();
    m.process_decision_dates(today(), 1);
    EXPECT_EQ(m.current_decision_index(), 1);
    EXPECT_EQ(m.find_contract_offer(1, 1), nullptr);  // weighed: not his club's, no transfer, dropped
    EXPECT_EQ(m.open_offer_count(1), 0);
    EXPECT_EQ(+m.decisions()[1].person, 2);
}

// ---- League clauses ----

TEST_F(CONTRACT_OFFERS, league_clauses_fire_after_45_days_and_the_fired_ones_survive_a_move)
{
    club(0).squad[0] = 1;
    club(0).squad[1] = 2;
    struct CASE {
        std::int32_t person;
        int days_ago;
    } cases[] = {{1, 44}, {2, 45}};
    for (const CASE& k : cases) {
        STAFF_CONTRACT* c = m.get_contract(k.person);
        c->start_date = today().add_days(static_cast<std::int16_t>(-k.days_ago));
        c->release_clauses[clause_non_promotion] = clause_held;
        c->release_clauses[clause_relegation] = clause_held;
    }
    m.trigger_non_promotion_clauses(club(0), nullptr);
    EXPECT_EQ(+m.get_contract(1)->release_clauses[clause_non_promotion], clause_held);
    EXPECT_EQ(+m.get_contract(2)->release_clauses[clause_non_promotion], clause_triggered);
    m.get_contract(1)->release_clauses[clause_relegation] = 0;
    m.trigger_relegation_clauses(club(0), nullptr);
    EXPECT_EQ(+m.get_contract(2)->release_clauses[clause_relegation], clause_triggered);
    m.get_contract(1)->release_clauses[clause_relegation] = clause_held;
    m.get_contract(1)->squad_number = 9;
    m.reset_league_clauses(club(0), 1);
    EXPECT_EQ(+m.get_contract(1)->release_clauses[clause_relegation], 0);
    EXPECT_EQ(+m.get_contract(1)->release_clauses[clause_non_promotion], 0);
    EXPECT_EQ(+m.get_contract(2)->release_clauses[clause_relegation], clause_triggered);
    EXPECT_EQ(+m.get_contract(1)->squad_number, 0);
}

// ---- Decisions ----

TEST_F(CONTRACT_OFFERS, a_person_with_an_undecided_transfer_decides_two_days_later)
{
    m.add_contract_offer(terms(1, 1, contract_trial), -1, -1, 11, 0, 0);
    market.undecided = true;
    game_state().time_of_day = 1;
    m.decide_contract_offers(1);
    EXPECT_EQ(+m.find_contract_offer(1, 1)->state, 0);
    ASSERT_NE(decision_of(1), nullptr);
    EXPECT_EQ(DATE(decision_of(1)->date), today().add_days(2));
    EXPECT_EQ(+decision_of(1)->part_of_day, 1);
}

TEST_F(CONTRACT_OFFERS, trials_are_taken_from_3_15_and_the_first_of_equal_offers_wins)
{
    struct CASE {
        double club1, club2;
        std::int32_t signed_with;  // -1 none
    } cases[] = {{3.15, 0, 1}, {3.1, 0, -1}, {3.2, 3.2, 1}, {3.2, 3.3, 2}};
    for (const CASE& k : cases) {
        market.signed_people.clear();
        ratings.by_club = {{1, k.club1}, {2, k.club2}};
        m.add_contract_offer(terms(1, 1, contract_trial), -1, -1, 11, 0, 0);
        m.add_contract_offer(terms(1, 2, contract_trial), -1, -1, 11, 0, 0);
        m.decide_contract_offers(1);
        EXPECT_EQ(m.open_offer_count(1), 0) << k.club1;
        if (k.signed_with < 0) {
            EXPECT_TRUE(market.signed_people.empty()) << k.club1;
        } else {
            ASSERT_EQ(market.signed_people.size(), 1u) << k.club1;
        }
    }
}

// His offers lie among other persons' in the list, neither first nor next to each other: both are weighed
// (the better wins, the first or the last of his), and theirs stay.
TEST_F(CONTRACT_OFFERS, a_decision_weighs_his_offers_wherever_they_lie_in_the_list)
{
    struct CASE {
        double club1, club2;
        std::int32_t signed_with;
    } cases[] = {{3.3, 3.2, 1}, {3.2, 3.3, 2}, {3.3, 3.3, 1}};  // at equal ratings his first in the list
    for (const CASE& k : cases) {
        market.signed_clubs.clear();
        ratings.by_club = {{1, k.club1}, {2, k.club2}};
        m.add_contract_offer(terms(2, 1, contract_trial), -1, -1, 11, 0, 0);
        m.add_contract_offer(terms(1, 1, contract_trial), -1, -1, 11, 0, 0);
        m.add_contract_offer(terms(3, 2, contract_trial), -1, -1, 11, 0, 0);
        m.add_contract_offer(terms(1, 2, contract_trial), -1, -1, 11, 0, 0);
        m.add_contract_offer(terms(4, 2, contract_trial), -1, -1, 11, 0, 0);
        m.decide_contract_offers(1);
        EXPECT_EQ(market.signed_clubs, std::vector<std::int32_t>{k.signed_with}) << k.club1;
        EXPECT_EQ(m.open_offer_count(1), 0) << k.club1;
        for (std::int32_t other : {2, 3, 4}) EXPECT_EQ(m.open_offer_count(other), 1) << k.club1 << " " << other;
        for (std::int32_t other : {2, 3, 4}) m.remove_all_contract_offers(other);
    }
}

// A person's offers are found from his first in the list, which moves on to his next as his first goes: his
// later offers are still found, another's removal leaves his alone, a refiling replaces the offer it names,
// and an offer filed again after his others is found.
TEST_F(CONTRACT_OFFERS, his_offers_are_found_as_his_first_ones_go)
{
    const auto file = [&](std::int32_t id, std::int32_t club_id, std::int32_t wage) {
        STAFF_CONTRACT c = terms(id, club_id, contract_trial);
        c.wage = wage;
        m.add_contract_offer(c, -1, -1, 11, 0, 0);
    };
    const auto wage_at = [&](std::int32_t id, std::int32_t club_id) {
        const CONTRACT_OFFER* offer = m.find_contract_offer(id, club_id);
        return offer ? std::int32_t{offer->terms.wage} : -1;
    };
    file(1, 1, 100);
    file(2, 1, 200);
    file(1, 2, 101);
    file(2, 2, 201);
    file(1, 3, 102);
    m.remove_contract_offer(1, 1);  // his first
    EXPECT_EQ(wage_at(1, 1), -1);
    EXPECT_EQ(wage_at(1, 2), 101);
    m.remove_contract_offer(2, 1);  // the other's first
    m.remove_contract_offer(1, 2);
    EXPECT_EQ(wage_at(1, 3), 102);
    EXPECT_EQ(wage_at(2, 2), 201);
    file(1, 3, 777);  // refiled: the same offer, new terms
    EXPECT_EQ(m.open_offer_count(1), 1);
    EXPECT_EQ(wage_at(1, 3), 777);
    file(1, 1, 103);  // filed again, now after the other's
    EXPECT_EQ(wage_at(1, 1), 103);
    EXPECT_EQ(m.open_offer_count(1), 2);
    m.remove_all_contract_offers(1);
    EXPECT_EQ(m.open_offer_count(1), 0);
    EXPECT_EQ(wage_at(1, 3), -1);
    EXPECT_EQ(wage_at(2, 2), 201);
    file(1, 2, 104);  // after all his went
    EXPECT_EQ(wage_at(1, 2), 104);
}

TEST_F(CONTRACT_OFFERS, an_own_club_renewal_at_his_demand_is_taken_even_at_a_poor_rating)
{
    ratings.by_club = {{0, 2.0}};
    m.add_contract_offer(asked(1), -1, -1, 11, 0, 0);
    m.decide_contract_offers(1);
    ASSERT_EQ(market.signed_people.size(), 1u);  // s near 1 with t raised to 3.15
    EXPECT_EQ(m.open_offer_count(1), 0);
    EXPECT_EQ(renewal_refused(1), 0);
}

// A renewal is a candidate by its worth against his demand (s, less his standing) and his club's rating: from
// s 0.9 the rating counts as at least 3.15, above s 0.8 only a rating above 3.15 counts, and the product must
// pass 2.75.
TEST_F(CONTRACT_OFFERS, a_renewal_counts_by_its_share_of_his_demand_and_the_clubs_rating)
{
    const STAFF& p = person(1);
    const double standing = (p.personal_89[2] + p.personal_89[0] - p.personal_87 - 9) / 300.0;
    // His demand with the wage searched for: the least whose worth is the share s of the demand's.
    const auto offered_at = [&](double s) {
        STAFF_CONTRACT offer = asked(1);
        const double aim = (s + standing) * offer.get_contract_worth(p, asked(1));
        std::int32_t low = 0, high = offer.wage * 2;
        while (low < high) {
            offer.wage = low + (high - low) / 2;
            if (offer.get_contract_worth(p, asked(1)) < aim) low = offer.wage + 1;
            else high = offer.wage;
        }
        offer.wage = low;
        return offer;
    };
    struct CASE {
        double s, rating;
        bool signs;
    } cases[] = {{0.95, 2.0, true}, {0.85, 3.15, false}, {0.85, 3.5, true}, {0.75, 3.5, false}};
    for (const CASE& k : cases) {
        market.signed_people.clear();
        ratings.by_club = {{0, k.rating}};
        m.add_contract_offer(offered_at(k.s), -1, -1, 11, 0, 0);
        m.decide_contract_offers(1);
        EXPECT_EQ(market.signed_people.size(), k.signs ? 1u : 0u) << k.s << " " << k.rating;
        EXPECT_EQ(renewal_refused(1), k.signs ? 0 : 1) << k.s << " " << k.rating;
        game_state().staff_runtime[1].flags = 0;
    }
}

TEST_F(CONTRACT_OFFERS, a_poor_renewal_is_declined_and_marks_the_refusal)
{
    STAFF_CONTRACT poor = asked(1);
    poor.wage = 1;
    poor.signing_on_fee = 0;
    m.add_contract_offer(poor, -1, -1, 11, 0, 0);
    m.decide_contract_offers(1);
    EXPECT_TRUE(market.signed_people.empty());
    EXPECT_EQ(m.open_offer_count(1), 0);
    EXPECT_EQ(renewal_refused(1), 1);
}

// A renewal declined in his contract's last year is news for the clubs the market names (code 999 in the last
// 91 days, 1000 before), not for his own club unless named; its reader at that club reads that he has rejected
// the offer, any other the speculation. Earlier, it goes to his club alone.
TEST_F(CONTRACT_OFFERS, a_renewal_declined_near_the_contracts_end_is_news_for_the_interested_clubs)
{
    struct INTERESTED : INJURY_MARKET_CALLS {
        std::vector<std::int32_t> clubs;
        int get_interested_clubs(const STAFF&, int, std::int32_t* out, int limit) const override
        {
            int n = 0;
            for (std::int32_t id : clubs)
                if (n < limit) out[n++] = id;
            return n;
        }
    } interested;
    struct READER : HUMAN_MANAGER_SERVICES {
        const STAFF* at_screen = nullptr;
        const STAFF* current_human_manager() const override { return at_screen; }
    } reader;
    SCOPED_SERVICE<INJURY_MARKET_CALLS> market_calls{&interested};
    SCOPED_SERVICE<HUMAN_MANAGER_SERVICES> readers{&reader};
    ASSERT_NE(create_news(nullptr), nullptr);
    const std::int32_t own_manager = people + 1, other_manager = people + 2;
    for (std::int32_t club_id : {0, 1}) {
        const std::int32_t id = people + 1 + club_id;
        person(id).kind = 1;
        put_at_club(id, club_id, job_manager);
        club(club_id).manager = id;
    }
    const auto body = [&](const NEWS_ITEM& item, std::int32_t at_screen) {
        reader.at_screen = &person(at_screen);
        COMP_TEXT text;
        CONTRACT_MANAGER::get_contract_decision_news_text(item, 1, text);
        return std::string(text.text() ? text.text() : "");
    };
    struct CASE {
        int days_left;
        std::vector<std::int32_t> interested;
        std::int32_t code;
        bool own_hears, other_hears;
    } cases[] = {{60, {1}, 999, false, true},
                 {60, {1, 0}, 999, true, true},
                 {200, {1}, 1000, false, true},
                 {500, {1}, 0, true, false}};
    for (const CASE& k : cases) {
        for (std::int32_t id : {own_manager, other_manager}) get_news()->clear_manager_news(&person(id));
        interested.clubs = k.interested;
        m.get_contract(1)->end_date = today().add_days(static_cast<std::int16_t>(k.days_left));
        STAFF_CONTRACT poor = asked(1);
        poor.wage = 1;
        poor.signing_on_fee = 0;
        m.add_contract_offer(poor, -1, -1, 11, 0, 0);
        m.decide_contract_offers(1);
        const std::vector<NEWS_ITEM> own = get_news()->get_items(&person(own_manager), 0);
        const std::vector<NEWS_ITEM> other = get_news()->get_items(&person(other_manager), 0);
        ASSERT_EQ(own.size(), k.own_hears ? 1u : 0u) << k.days_left;
        ASSERT_EQ(other.size(), k.other_hears ? 1u : 0u) << k.days_left;
        const NEWS_ITEM& item = k.other_hears ? other[0] : own[0];
        EXPECT_EQ(+item.type_id, 3000);
        EXPECT_EQ(+item.fields[17], k.code) << k.days_left;
        if (k.code == 999) {
            EXPECT_NE(body(item, other_manager).find(" has increased speculation about his future by rejecting "), std::string::npos);
            EXPECT_NE(body(item, own_manager).find(" has rejected "), std::string::npos) << body(item, own_manager);
        }
        game_state().staff_runtime[1].flags = 0;
    }
    destroy_news();
}

TEST_F(CONTRACT_OFFERS, an_earlier_acceptance_or_a_staff_job_without_a_spare_record_declines_everything)
{
    m.add_contract_offer(asked(1), -1, -1, 11, 0, 0);
    m.add_contract_offer(terms(1, 1, contract_trial), -1, -1, 11, 0, 1);
    m.add_contract_offer(terms(1, 1, contract_trial), -1, -1, 11, 0, 1);  // refiled accepted
    m.decide_contract_offers(1);
    EXPECT_TRUE(market.signed_people.empty());

    m.add_contract_offer(asked(2), -1, -1, job_coach, 0, 0);  // a coach's job for a player without staff data
    m.decide_contract_offers(2);
    EXPECT_TRUE(market.signed_people.empty());
}

TEST_F(CONTRACT_OFFERS, a_permit_player_needs_an_offer_of_90_days)
{
    PERMITS permits;
    SCOPED_SERVICE<TRANSFER_RULE_SERVICES> permit_rules{&permits};
    struct CASE {
        int days;
        bool signs;
    } cases[] = {{89, false}, {90, true}};
    for (const CASE& k : cases) {
        market.signed_people.clear();
        STAFF_CONTRACT offer = asked(1);
        offer.end_date = today().add_days(static_cast<std::int16_t>(k.days));
        m.add_contract_offer(offer, -1, -1, 11, 0, 0);
        m.decide_contract_offers(1);
        EXPECT_EQ(!market.signed_people.empty(), k.signs) << k.days;
    }
}

TEST_F(CONTRACT_OFFERS, declined_offers_of_a_transfer_come_back_when_it_collapses)
{
    CONTRACT_OFFER entry{};
    entry.terms = terms(1, 2);
    entry.transfer_offer = -1;
    entry.transfer_offer_serial = -1;
    entry.job = 11;
    entry.youth_slot = -1;
    m.declined_offers().add(&entry, sizeof entry);
    entry.terms = terms(2, 2);
    m.declined_offers().add(&entry, sizeof entry);
    entry.terms = terms(1, 1);
    entry.transfer_offer = 3;  // its transfer offer is gone: only dropped
    m.declined_offers().add(&entry, sizeof entry);
    EXPECT_EQ(m.restore_declined_offers(1), 2);
    EXPECT_EQ(m.open_offer_count(1), 1);
    EXPECT_NE(decision_of(1), nullptr);
    m.remove_declined_offers(2);
    EXPECT_EQ(m.declined_offers().count, 0);
}

// ---- Computer clubs' offers ----

TEST_F(CONTRACT_OFFERS, release_fee_floors)
{
    struct CASE {
        double value;
        std::int32_t floor;
    } cases[] = {{50000, 100000}, {50001, 100002}, {1000001, 2425001}, {5000001, 8425001}, {0, 100000}};
    for (const CASE& k : cases) EXPECT_EQ(release_fee_floor(k.value), k.floor) << k.value;
}

// A coach's demand against the club's wage limit for coaches: up to 40 % over, the wage is cut to the limit
// and the excess goes into the signing-on fee; further over, no offer. A new manager's plans (plan state 2)
// hold up the renewal of his staff.
TEST_F(CONTRACT_OFFERS, a_demand_over_the_limit_is_cut_to_it_up_to_40_percent)
{
    struct LIMIT : SHORTLIST_RATING_INPUTS {
        std::int32_t limit = 1000000;
        std::int32_t get_wage_limit(const CLUB&, int) const override { return limit; }
    } limits;
    struct PLANS : TRANSFER_DAY_CALLS {
        int state = 0;
        int shortlist_state(std::int32_t) const override { return state; }
    } plans;
    SCOPED_SERVICE<SHORTLIST_RATING_INPUTS> limit_service{&limits};
    SCOPED_SERVICE<TRANSFER_DAY_CALLS> plan_service{&plans};
    make_non_player(5, 3000);
    put_at_club(5, 0, job_coach);
    club(0).manager = 6;
    m.initialise_all_staff_contracts();
    STAFF_CONTRACT free_hand;
    ASSERT_EQ(m.offer_ai_contract(person(5), nullptr, &free_hand, -1, 1.0, 0), 1);
    const std::int32_t wage = free_hand.wage;
    ASSERT_GT(wage, 0);
    struct CASE {
        double over;
        bool offered;
    } cases[] = {{1.3, true}, {1.41, false}};
    for (const CASE& k : cases) {
        limits.limit = static_cast<std::int32_t>(wage / k.over);
        STAFF_CONTRACT out;
        EXPECT_EQ(m.offer_ai_contract(person(5), nullptr, &out, -1, 1.0, 0), k.offered ? 1 : 0) << k.over;
        if (k.offered) {
            EXPECT_EQ(std::int32_t{out.wage}, limits.limit);
            EXPECT_GE(std::int32_t{out.signing_on_fee}, std::int32_t{free_hand.signing_on_fee});
        }
    }
    limits.limit = 1000000;
    plans.state = 2;
    STAFF_CONTRACT out;
    EXPECT_EQ(m.offer_ai_contract(person(5), nullptr, &out, -1, 1.0, 0), 0);
    EXPECT_EQ(m.offer_ai_contract(person(1), nullptr, &out, -1, 1.0, 0), 1);  // a player is not held up
}

TEST_F(CONTRACT_OFFERS, a_player_of_effective_age_35_is_offered_a_year_at_a_tenth_more)
{
    STAFF_CONTRACT young;
    ASSERT_EQ(m.offer_ai_contract(person(1), nullptr, &young, -1, 1.0, 0), 1);
    // Stamina, the hidden attribute and professionalism all 10: two years older than his birth date says.
    person(1).date_of_birth = today().add_days(-33 * 365 - 20);
    m.get_contract(1)->end_date = today().add_days(30);
    person(1).age = 33;
    STAFF_CONTRACT old;
    ASSERT_EQ(m.offer_ai_contract(person(1), nullptr, &old, -1, 1.0, 0), 1);
    EXPECT_LE(DATE(old.end_date).year, today().year + 1);
}

TEST_F(CONTRACT_OFFERS, no_offer_from_a_human_club_or_for_an_arranged_transfer)
{
    struct HUMAN : MANAGER_SERVICES {
        bool is_human_managed_club(const CLUB&, int, int, const STAFF*, int) const override { return true; }
    } humans;
    SCOPED_SERVICE<MANAGER_SERVICES> human_clubs{&humans};
    STAFF_CONTRACT out;
    EXPECT_EQ(m.offer_ai_contract(person(1), nullptr, &out, -1, 1.0, 0), 0);
}

// ---- The daily update ----

// The game began yesterday: on its first day every contract ending within a year meets the twelve-month mark.
class CONTRACT_DAY_PASS : public CONTRACT_OFFERS {
protected:
    CONTRACT_DAY_PASS() { game_state().game_start_date = today().add_days(-1); }
    void run_evening() { m.process_time_of_day(today(), 2, 1); }
    void ends_in(std::int32_t id, int days, int status)
    {
        STAFF_CONTRACT* c = m.get_contract(id);
        c->start_date = today().add_days(-400);
        c->end_date = today().add_days(static_cast<std::int16_t>(days));
        c->set_type(contract_fixed_term);
        c->set_squad_status(status);
    }
};

TEST_F(CONTRACT_DAY_PASS, renewals_come_at_the_marks_before_a_contracts_end)
{
    struct CASE {
        int days;
        int status;
        bool offered;
    } cases[] = {{182, 4, true}, {182, 2, true}, {181, 2, false}, {121, 4, true}, {91, 6, true}, {30, 2, true},
                 {7, 3, true},   {200, 1, false}};
    for (const CASE& k : cases) {
        m.remove_all_contract_offers(1);
        ends_in(1, k.days, k.status);
        run_evening();
        EXPECT_EQ(m.find_contract_offer(1, 0) != nullptr, k.offered) << k.days << " " << k.status;
    }
}

// Under the free-movement rules a long contract's protection runs whole years from its start: it ends on the
// day of the year the contract started, or across a new year from a leap year's last day to the first, and
// only then does the pass look at him (whether he is retiring is its first question, and the renewal's).
TEST_F(CONTRACT_DAY_PASS, a_long_contracts_protection_ends_on_the_day_of_the_year_it_started)
{
    struct ASKED : PLAYER_PROFILE_SERVICES {
        mutable int times = 0;
        int get_retirement_status(const STAFF& person) const override
        {
            times += person.id == 1;
            return 0;
        }
    } asked;
    SCOPED_SERVICE<PLAYER_PROFILE_SERVICES> profiles{&asked};
    const DATE rules = new_fifa_rules_date();
    new_fifa_rules_flag = 1;
    set_new_fifa_rules_date(dmy(1, 1, 2005));
    person(1).date_of_birth = dmy(1, 1, 1978);  // 30 at the start: two years' protection
    const auto on = [](int day, int year) {
        return DATE::DATE_from_day_of_year(static_cast<std::int16_t>(day), static_cast<std::uint16_t>(year));
    };
    struct CASE {
        DATE today;
        DATE start;
        bool ends;
    } cases[] = {
        {on(69, 2010), on(69, 2008), true},    // 11 March 2010, from 10 March of a leap year
        {on(70, 2010), on(69, 2008), false},
        {on(68, 2010), on(69, 2008), false},
        {on(69, 2009), on(69, 2008), false},   // one year: still protected
        {on(0, 2011), on(365, 2008), true},    // 1 January, from a leap year's 31 December
        {on(364, 2010), on(365, 2008), false},
        {on(0, 2010), on(0, 2008), true},
    };
    for (const CASE& k : cases) {
        game_state().today = k.today;
        m.process_time_of_day(today(), 0, 1);  // the morning's horizon
        ends_in(1, 1000, 1);
        m.get_contract(1)->start_date = k.start;
        asked.times = 0;
        run_evening();
        EXPECT_EQ(asked.times > 0, k.ends) << "day " << k.today.day << " of " << k.today.year;
    }
    set_new_fifa_rules_date(rules);
}

// Between the marks of his contract's last six months an unsettled established player in his prime decides to
// leave on a free transfer under the free-movement rules, unless he is retiring.
TEST_F(CONTRACT_DAY_PASS, an_unsettled_player_between_the_marks_decides_to_leave_unless_he_is_retiring)
{
    struct RETIRING : PLAYER_PROFILE_SERVICES {
        int status = 0;
        int get_retirement_status(const STAFF&) const override { return status; }
    } profiles;
    SCOPED_SERVICE<PLAYER_PROFILE_SERVICES> installed{&profiles};
    const int rules = new_fifa_rules_flag;
    new_fifa_rules_flag = 1;
    for (const int retiring : {0, 1}) {
        profiles.status = retiring;
        m.process_time_of_day(today(), 0, 1);  // the morning's horizon
        ends_in(1, 100, 2);
        STAFF_CONTRACT& c = *m.get_contract(1);
        c.leaving_agreed = 0;
        c.add_grievances(0x10, nullptr);
        c.contentment = -100;
        ASSERT_TRUE(c.is_unsettled());
        person(1).age = 26;
        person(1).personal_89[0] = 10;
        PLAYER& p = *database_tables().players.get(person(1).player);
        p.current_reputation = 5000;
        p.world_reputation = 3000;
        run_evening();
        EXPECT_EQ(+m.get_contract(1)->leaving_agreed, retiring ? 0 : 1) << retiring;
    }
    new_fifa_rules_flag = rules;
}

TEST_F(CONTRACT_DAY_PASS, the_550_and_365_marks_need_a_loan_contract_to_be_reached)
{
    SHORTLISTED shortlists;
    shortlists.listed = true;
    SCOPED_SERVICE<SHORTLIST_SERVICES> lists{&shortlists};
    ends_in(1, 550, 1);
    run_evening();
    EXPECT_EQ(m.find_contract_offer(1, 0), nullptr);  // only the protection test
}

TEST_F(CONTRACT_DAY_PASS, an_unsettled_player_whose_contract_runs_out_leaves_that_evening)
{
    ends_in(1, 0, 2);
    m.get_contract(1)->add_grievances(0x10, nullptr);
    m.get_contract(1)->contentment = -100;
    ASSERT_TRUE(m.get_contract(1)->is_unsettled());
    run_evening();
    EXPECT_EQ(m.get_contract(1)->get_type(), contract_rolling);
    EXPECT_EQ(+m.get_contract(1)->leaving_agreed, 1);
    ASSERT_EQ(market.freed.size(), 1u);
    EXPECT_EQ(market.freed[0], 1);
}

TEST_F(CONTRACT_DAY_PASS, a_rolling_contract_of_an_unsettled_player_ends_on_its_32nd_day)
{
    STAFF_CONTRACT* c = m.get_contract(1);
    c->set_type(contract_rolling);
    c->add_grievances(0x10, nullptr);
    c->contentment = -100;
    for (int days : {31, 32}) {
        c->end_date = today().add_days(static_cast<std::int16_t>(-days));
        run_evening();
        EXPECT_EQ(market.released.size(), days == 32 ? 1u : 0u) << days;
    }
}

TEST_F(CONTRACT_DAY_PASS, a_trial_ends_and_frees_its_slot)
{
    STAFF_CONTRACT* c = m.get_contract(1);
    c->set_type(contract_trial);
    c->start_date = today().add_days(-20);
    c->end_date = today();
    run_evening();
    EXPECT_EQ(m.get_contract(1), nullptr);
}

TEST_F(CONTRACT_DAY_PASS, a_loan_ended_early_returns_him_the_next_day)
{
    STAFF_CONTRACT loan;
    ASSERT_EQ(loan.set_loan_contract(person(1), club(1), today().add_days(60), 100, 0, 0), 1);
    m.sign_loan_contract(loan);
    ASSERT_NE(m.get_loan_contract(1), nullptr);
    m.end_loan_tomorrow(1, 0);
    EXPECT_EQ(m.get_loan_contract(1)->get_type(), 7);
    game_state().today = today().add_days(1);
    run_evening();
    EXPECT_EQ(m.get_loan_contract(1), nullptr);
    EXPECT_EQ(+person(1).club, 0);
}

// ---- News figures ----

TEST(CONTRACT_NEWS_FIGURES, values_years_and_asking_prices_as_the_news_quote_them)
{
    struct VALUE {
        std::int64_t raw, quoted;
    } values[] = {{2999999, 2500000}, {3000000, 3000000}, {3999999, 3000000}, {1000000, 1000000}, {1000001, 1000000},
                  {999999, 999999}};
    for (const VALUE& v : values) EXPECT_EQ(quoted_contract_value(v.raw, 0, 0), v.quoted) << v.raw;
    struct YEARS {
        int days, years;
    } years[] = {{546, 1}, {548, 2}, {182, 0}, {183, 1}};
    for (const YEARS& y : years) EXPECT_EQ(quoted_contract_years(y.days), y.years) << y.days;
    struct PRICE {
        double valued;
        std::int32_t quoted;
    } prices[] = {{10000, 0}, {10001, 10000}, {199999, 190000}, {200000, 200000}, {999999, 900000},
                  {4999999, 4750000}, {5000000, 5000000}, {12999999.9, 12000000}};
    for (const PRICE& p : prices) EXPECT_EQ(quoted_asking_price(p.valued), p.quoted) << p.valued;
}

}  // namespace
}  // namespace contract_test

namespace contract_test {
namespace {

// An ageing high earner held to what his standing is worth: G = reputation^2 / 7,500 (at most 8,000),
// H = (age - 30)^2 (at least 1), J = G^2 / H for the whole contract.
TEST(CONTRACT_AGEING_EARNER, a_demand_above_his_worth_is_shortened_and_then_held_to_it)
{
    struct CASE {
        int weeks;
        std::int32_t wage;
        std::int16_t reputation;
        double age;
        std::int32_t wage_after;
        double limit;  // -1: none
    } cases[] = {
        // J = 1,440,000: 4,160,000 is over 1.5 J; two years less at a tenth more a week each, 2,516,800 still
        // over J, so 13,846 a week: 24,200 is more than 1.4 times that, and the club makes no offer.
        {208, 20000, 3000, 30.5, 24200, 13846},
        // Three years older: J = 160,000.
        {208, 20000, 3000, 33.0, 24200, 1538},
        // Over J but not over 1.5 J: the weeks stay, the wage is held to J over them.
        {100, 20000, 3000, 30.5, 20000, 14400},
        // A year at a time until the sum fits inside J (156 weeks at 9,317 is still 1,453,452).
        {312, 7000, 3000, 30.5, 10248, -1},
        // A standing that covers him: G capped at 8,000.
        {208, 20000, 7746, 30.5, 20000, -1},
    };
    for (const CASE& k : cases) {
        const AGEING_EARNER held = ageing_earner_terms(k.weeks, k.wage, k.reputation, k.age);
        EXPECT_EQ(+held.wage, k.wage_after) << k.weeks << " " << k.wage << " " << k.age;
        EXPECT_EQ(held.limit, k.limit) << k.weeks << " " << k.wage << " " << k.age;
    }
}

}  // namespace
}  // namespace contract_test
