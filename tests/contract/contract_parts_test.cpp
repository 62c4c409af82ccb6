// Signing and removing contracts, player values, grievances, squad places and contract worth, on the small
// contract world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>

#include "code/contract/contract_answers.h"
#include "code/contract/contract_manager.h"
#include "code/database/jobs.h"
#include "code/database/names/index_global_names.h"
#include "code/services/managers.h"
#include "code/services/matches.h"
#include "code/services/service_slot.h"
#include "code/services/transfers.h"
#include "tests/contract/contract_world.h"

namespace contract_test {
namespace {

class CONTRACT_PARTS : public CONTRACT_WORLD {
protected:
    CONTRACT_PARTS() { install_service<CONTRACT_MANAGER_SERVICES>(&contracts); }

    // A fixed-term contract of the person at the club, ending on the date given.
    STAFF_CONTRACT terms(std::int32_t id, std::int32_t club_id, DATE end, std::int32_t wage = 1000)
    {
        STAFF_CONTRACT c;
        c.person = id;
        c.club = club_id;
        c.wage = wage;
        c.start_date = today();
        c.end_date = end;
        c.set_type(contract_fixed_term);
        c.set_squad_status(2);
        for (int i = 0; i < bonus_count; ++i) c.bonuses[i] = -1;
        return c;
    }
    // A player at club 0 holding a contract there.
    STAFF_CONTRACT& signed_player(std::int32_t id, std::int16_t reputation = 3000)
    {
        make_player(id, reputation);
        put_at_club(id, 0, 11);
        add_staff_to_club_job(&club(0), &person(id), 11, nullptr, 1, 0);
        EXPECT_EQ(contracts.sign_staff_contract(terms(id, 0, dmy(30, 6, 2003)), 11), 1);
        return *contracts.get_contract(id);
    }

    CONTRACT_MANAGER contracts;
};

// ---- Signing and ending contracts ----

TEST_F(CONTRACT_PARTS, a_player_with_only_a_loan_contract_has_no_contract_with_any_club)
{
    signed_player(1);
    const std::int32_t slot = contracts.main_slot(1);
    contracts.free_staff_contract(slot);
    EXPECT_EQ(contracts.get_contract_with_club(person(1), club(0)), nullptr);
    EXPECT_EQ(contracts.get_wage(person(1)), 0);
    EXPECT_EQ(contracts.remove_contract(person(1)), -1);
}

TEST_F(CONTRACT_PARTS, a_renewal_keeps_the_players_state_and_a_move_starts_afresh)
{
    STAFF_CONTRACT& held = signed_player(1);
    held.grievances = 0x10;
    held.playing_time_satisfaction = -20;
    STAFF_CONTRACT renewal = terms(1, 0, dmy(30, 6, 2005), 2500);
    renewal.set_squad_status(1);
    ASSERT_EQ(contracts.sign_staff_contract(renewal, 11), 1);
    const STAFF_CONTRACT* now = contracts.get_contract(1);
    EXPECT_EQ(std::int32_t{now->grievances}, 0x10);
    EXPECT_EQ(now->playing_time_satisfaction, -20);
    EXPECT_EQ(std::int32_t{now->wage}, 2500);
    EXPECT_EQ(std::int32_t{person(1).unnamed_78}, 2500);

    STAFF_CONTRACT move = terms(1, 1, dmy(30, 6, 2004), 800);
    move.set_squad_status(1);
    ASSERT_EQ(contracts.sign_staff_contract(move, 11), 1);
    now = contracts.get_contract(1);
    EXPECT_EQ(std::int32_t{now->grievances}, 0);
    EXPECT_EQ(now->playing_time_satisfaction, 75);
    EXPECT_EQ(now->listing_flags, contract_automatic_price);
}

TEST_F(CONTRACT_PARTS, a_trial_is_redated_to_start_on_signing_and_a_full_squad_takes_no_trialist)
{
    make_player(2, 2000);
    STAFF_CONTRACT trial = terms(2, 0, dmy(24, 6, 2001));
    trial.start_date = dmy(10, 6, 2001);
    trial.set_type(contract_trial);
    game_state().today = dmy(20, 6, 2001);
    ASSERT_EQ(contracts.sign_staff_contract(trial, 11), 1);
    const STAFF_CONTRACT* held = contracts.get_contract(2);
    EXPECT_EQ(DATE(held->start_date), dmy(20, 6, 2001));
    EXPECT_EQ(DATE(held->end_date), dmy(4, 7, 2001));
    EXPECT_EQ(held->get_squad_status(), 8);

    for (std::int32_t id = 3; id < people; ++id) make_player(id, 1000), put_at_club(id, 0, 11);
    for (int i = 0; i < 50; ++i) club(0).squad[i] = 3 + i % (people - 3);  // fifty places taken
    make_player(0, 2000);
    STAFF_CONTRACT second = terms(0, 0, dmy(10, 7, 2001));
    second.set_type(contract_trial);
    EXPECT_EQ(contracts.sign_staff_contract(second, 11), 0);
    EXPECT_EQ(contracts.get_contract(0), nullptr);
}

TEST_F(CONTRACT_PARTS, a_contract_ending_before_it_starts_runs_four_weeks_and_a_reused_slot_matches_an_appended_one)
{
    make_player(4, 2000);
    make_player(5, 2000);
    put_at_club(4, 0, 11);
    put_at_club(5, 0, 11);
    t.players.records[4].morale = t.players.records[5].morale = 5;
    STAFF_CONTRACT backwards = terms(4, 0, dmy(1, 1, 2001), 700);
    ASSERT_EQ(contracts.sign_staff_contract(backwards, 11), 1);  // appended
    EXPECT_EQ(DATE(contracts.get_contract(4)->end_date), today().add_weeks(4));
    contracts.free_staff_contract(contracts.main_slot(4));
    ASSERT_EQ(contracts.sign_staff_contract(terms(5, 0, dmy(30, 6, 2003), 700), 11), 1);  // reuses the freed slot
    EXPECT_EQ(contracts.main_slot(5), 0);
    EXPECT_EQ(std::int32_t{person(5).unnamed_78}, std::int32_t{person(4).unnamed_78});
    EXPECT_GT(t.players.records[4].morale, 5);  // the signing lifts morale either way
    EXPECT_GT(t.players.records[5].morale, 5);
}

// ---- Player value ----

class PLAYER_VALUE : public CONTRACT_PARTS {
protected:
    struct NEW_RULES : TRANSFER_CONTRACT_CALLS {
        bool uses_new_transfer_rules(const STAFF&) const override { return true; }
    } new_rules;
};

TEST_F(PLAYER_VALUE, the_age_curve_peaks_at_the_positions_peak_age)
{
    // A 33-year-old natural goalkeeper stands at index 10 (full value); an 18-year-old striker at index 19.
    PLAYER& keeper = make_player(1, 3000);
    keeper.goalkeeper_rating = 20;
    person(1).age = 33;
    PLAYER& striker = make_player(2, 3000);
    striker.striker_rating = 15;
    striker.flair = striker.pace = striker.influence = 15;
    person(2).age = 18;
    // At the same club with the same judged ability both have the same standing, so only the position base,
    // the age factor (1.25 for the striker) and the age table (100 % and 65 %) tell them apart.
    const std::int32_t keeper_value = contracts.get_player_value(person(1), &club(0), 1, 10, 0);
    const std::int32_t striker_value = contracts.get_player_value(person(2), &club(0), 1, 10, 0);
    const double keeper_raw = 6000000.0;
    const double striker_raw = 13000000.0 * 0.65;
    EXPECT_GT(keeper_value, 0);
    EXPECT_NEAR(static_cast<double>(striker_value) / keeper_value, striker_raw / keeper_raw, 0.001);
}

TEST_F(PLAYER_VALUE, a_free_agent_has_no_market_value_but_a_buyers_figure)
{
    make_player(1, 4000);
    EXPECT_EQ(contracts.get_player_value(person(1), &club(0), 0, 10, 0), 0);
    EXPECT_GT(contracts.get_player_value(person(1), &club(0), 1, 10, 0), 0);
}

TEST_F(PLAYER_VALUE, under_the_new_regulations_the_days_left_price_the_player)
{
    install_service<TRANSFER_CONTRACT_CALLS>(&new_rules);
    STAFF_CONTRACT& held = signed_player(1, 4000);
    const std::int32_t full = contracts.get_player_value(person(1), &club(0), 1, 10, 0);
    struct CASE {
        int days_left;
        double factor;  // of the mode 1 figure, before the excess rules
    };
    const CASE cases[] = {{0, 0.0}, {700, 1 / 1.5}, {2000, 1.0}, {175, 0.25}};
    for (const CASE& c : cases) {
        held.end_date = today().add_days(static_cast<std::int16_t>(c.days_left));
        held.playing_time_satisfaction = 0;
        const std::int32_t value = contracts.get_player_value(person(1), &club(0), 0, 10, 0);
        EXPECT_NEAR(value, static_cast<std::int32_t>(full * c.factor), 2) << c.days_left << " days left";
    }
}

TEST_F(PLAYER_VALUE, an_active_minimum_fee_clause_caps_the_value)
{
    STAFF_CONTRACT& held = signed_player(1, 9000);
    held.release_clauses[clause_minimum_fee] = clause_held;
    held.minimum_release_fee = 2000000;
    EXPECT_LE(contracts.get_player_value(person(1), &club(0), 1, 20, 0), 2000000);
    EXPECT_LE(contracts.get_player_value(person(1), &club(0), 0, 20, 0), 2000000);
    held.minimum_release_fee = 100;
    EXPECT_EQ(contracts.get_player_value(person(1), &club(0), 0, 20, 0), 100);
}

// Portuguese, French and South Korean clubs keep price customs of their own, whichever way the price is asked:
// worked out afresh, or kept with the club's view as the evening pass keeps it.
TEST_F(PLAYER_VALUE, a_clubs_nation_keeps_its_price_customs_in_a_fresh_and_a_kept_price)
{
    STAFF_CONTRACT& star = signed_player(1, 9500);
    STAFF_CONTRACT& squad = signed_player(2, 1500);
    t.players.get(person(1).player)->striker_rating = 16;
    nation(0).standing = 20;  // a club factor whose cap leaves a star's value above six million
    const auto fresh = [&](std::int32_t id) { return contracts.get_player_value(person(id), &club(0), 0, -1, 0); };
    const double big = fresh(1), small = fresh(2);
    ASSERT_GT(big, 6100000.0);  // above Portugal's line, and large enough for South Korea's halvings
    ASSERT_LT(small, 5900000.0);
    ASSERT_GT(small, 20000.0);
    const auto korean = [](double v) {
        v *= 0.25;
        if (v > 125000) v = 125000 + std::trunc((v - 125000) / 2);
        if (v > 250000) v = 250000 + std::trunc((v - 250000) / 2);
        return v;
    };
    struct CASE {
        const char* nation;
        std::int32_t* global;
        std::function<double(double)> price;
    };
    const CASE cases[] = {
        {"Portugal", &PORTUGAL, [](double v) { return v >= 6000000.0 ? v * 0.9 : std::max(5000.0, v * (v * 1e-7 + 0.3)); }},
        {"France", &FRANCE, [](double v) { return v * 0.8; }},
        {"South Korea", &SOUTH_KOREA, korean},
    };
    for (const CASE& c : cases) {
        *c.global = 0;  // club 0's nation
        for (const auto& [id, plain, held] : {std::tuple{1, big, &star}, std::tuple{2, small, &squad}}) {
            EXPECT_NEAR(fresh(id), c.price(plain), 2) << c.nation << ", player " << id;
            EXPECT_EQ(contracts.kept_player_value(person(id), club(0), held), fresh(id)) << c.nation << ", player " << id;
        }
        *c.global = 1;  // the other nation's customs leave club 0's prices alone
        EXPECT_NEAR(fresh(1), big, 1) << c.nation << " elsewhere";
        EXPECT_EQ(contracts.kept_player_value(person(1), club(0), &star), fresh(1)) << c.nation << " elsewhere";
        *c.global = -1;
    }
}

// The evening pass keeps part of each value between evenings: whatever it reads changes, the kept value
// follows it, and it always equals the value worked out afresh.
TEST_F(PLAYER_VALUE, a_kept_value_follows_every_change_of_what_it_is_worked_out_from)
{
    install_service<TRANSFER_CONTRACT_CALLS>(&new_rules);
    STAFF_CONTRACT& held = signed_player(1, 4000);
    make_non_player(5, 5000).judging_potential = 12;
    put_at_club(5, 0, 5);
    club(0).manager = 5;
    PLAYER& player = *t.players.get(person(1).player);
    const auto fresh = [&] { return contracts.get_player_value(person(1), &club(0), 0, -1, 0); };
    struct CHANGE {
        const char* what;
        std::function<void()> make;
    };
    const CHANGE changes[] = {
        {"nothing", [] {}},
        {"striker rating", [&] { player.striker_rating = 16; }},
        {"flair", [&] { player.flair = 18; }},
        {"pace", [&] { player.pace = 4; }},
        {"finishing", [&] { player.finishing = 19; }},
        {"creativity", [&] { player.creativity = 3; }},
        {"influence", [&] { player.influence = 17; }},
        {"hidden", [&] { player.hidden_44[1] = 9; }},
        {"home reputation", [&] { player.home_reputation = 9000; }},
        {"world reputation", [&] { player.world_reputation = 9500; }},
        {"current reputation", [&] { player.current_reputation = 7000; }},
        {"potential", [&] { player.potential_ability = 170; }},
        {"age", [&] { person(1).age = 31; }},
        {"caps", [&] { person(1).international_caps = 40; }},
        {"nation reputation", [&] { nation(0).reputation = 9000; }},
        {"club reputation", [&] { club(0).reputation = 8000; }},
        {"professional status", [&] { club(0).professional_status = 2; }},
        {"economy class", [&] { nation(0).economy_class = 1; }},
        {"judging", [&] { t.non_players.get(person(5).non_player)->judging_potential = 19; }},
        {"judge's ability", [&] { t.non_players.get(person(5).non_player)->current_ability = 190; }},
        {"no manager", [&] { club(0).manager = -1; }},
        {"keeper", [&] { player.goalkeeper_rating = 20; }},
        {"days left", [&] { held.end_date = today().add_days(400); }},
        {"release clause", [&] { held.release_clauses[clause_minimum_fee] = clause_held, held.minimum_release_fee = 1000; }},
    };
    for (const CHANGE& change : changes) {
        change.make();
        EXPECT_EQ(contracts.kept_player_value(person(1), club(0)), fresh()) << change.what;
        EXPECT_EQ(contracts.kept_player_value(person(1), club(0)), fresh()) << change.what << ", kept";
        // The evening pass hands over the main contract it holds.
        EXPECT_EQ(contracts.kept_player_value(person(1), club(0), &held), fresh()) << change.what << ", from the pass";
    }
}

// What the kept value keeps in short: the club's manager as a stamp of his club's view, the position ratings
// as the comparisons that decide something, the nation as its reputation. Each change below moves the value
// (a player below the world reputation's floor, so the manager's judgement counts), and the kept value
// follows it.
TEST_F(PLAYER_VALUE, a_kept_value_follows_what_it_keeps_in_short)
{
    // A judgement that reads what the game's own reads: the judge, the game and a keeper's 20, from his records
    // or from his figures given apart alike.
    struct JUDGED_BY : MATCH_SERVICES {
        static std::int16_t judged(std::int32_t judge, const STAFF& person, std::int16_t base)
        {
            const PLAYER* p = database_tables().players.get(person.player);
            const int keeper = p && p->goalkeeper_rating == 20 ? 6 : 0;
            return static_cast<std::int16_t>(judge * 9 + game_state().unique_game_id % 17 + keeper + base / 100);
        }
        std::int16_t get_judged_ability(const STAFF* judge, const STAFF& person, const CLUB*, int, std::int16_t base) const override
        {
            return judged(judge ? judge->id : 0, person, base);
        }
        std::int16_t get_judged_potential(const JUDGE_OF_POTENTIAL& judge, const STAFF& person, std::int16_t base) const override
        {
            return judged(static_cast<std::int32_t>(judge.id), person, base);
        }
    } judged;
    install_service<MATCH_SERVICES>(&judged);
    install_service<TRANSFER_CONTRACT_CALLS>(&new_rules);
    signed_player(1, 3000);
    for (std::int32_t judge : {5, 6}) {
        NON_PLAYER& figures = make_non_player(judge, 5000);
        figures.judging_potential = 20;
        put_at_club(judge, judge == 5 ? 0 : 1, 5);
    }
    club(0).manager = 5;
    club(1).manager = 6;
    person(1).international_caps = 30;
    nation(0).reputation = 6000;
    PLAYER& player = *t.players.get(person(1).player);
    player.flair = player.pace = player.influence = 12;
    player.home_reputation = 9000;
    const auto fresh = [&] { return contracts.get_player_value(person(1), &club(0), 0, -1, 0); };
    struct CHANGE {
        const char* what;
        std::function<void()> make;
    };
    const CHANGE changes[] = {
        {"another manager with the same figures", [&] { club(0).manager = 6; }},
        {"his own manager back", [&] { club(0).manager = 5; }},
        {"another game", [&] { ++game_state().unique_game_id; }},
        {"a keeper's 20", [&] { player.goalkeeper_rating = 20; }},
        {"a keeper's 15", [&] { player.goalkeeper_rating = 15; }},
        {"a keeper's 14", [&] { player.goalkeeper_rating = 14; }},
        {"a midfielder", [&] { player.midfielder_rating = 15; }},
        {"an attacking midfielder", [&] { player.attacking_midfielder_rating = 16; }},
        {"a striker", [&] { player.striker_rating = 17; }},
        {"capped without a nation", [&] { person(1).nation = -1; }},
    };
    std::int32_t before = fresh();
    EXPECT_EQ(contracts.kept_player_value(person(1), club(0)), before);
    for (const CHANGE& change : changes) {
        change.make();
        const std::int32_t now = fresh();
        EXPECT_NE(now, before) << change.what << " moves the value";
        EXPECT_EQ(contracts.kept_player_value(person(1), club(0)), now) << change.what;
        // Valued for the other club in between, his kept value follows the club too.
        EXPECT_EQ(contracts.kept_player_value(person(1), club(1)), contracts.get_player_value(person(1), &club(1), 0, -1, 0))
            << change.what << ", at the other club";
        EXPECT_EQ(contracts.kept_player_value(person(1), club(0)), now) << change.what << ", back at his club";
        before = now;
    }
}

// The evening pass keeps each club's human answer and its view for the prices of its players until a step of
// the pass moves a person: a manager whose trial ends early in the pass leaves his club, and its players
// after him are priced as a club without him prices them (a computer club's automatic price, worked out
// with no judge), whether a computer or a human ran it.
TEST_F(PLAYER_VALUE, a_manager_leaving_in_the_evening_pass_leaves_his_clubs_later_players_priced_without_him)
{
    struct HUMAN_IS : MANAGER_SERVICES {
        std::int32_t human = -1;
        bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override
        {
            return human >= 0 && club.manager == human;
        }
    };
    // A judgement that knows whether there is a judge.
    struct JUDGED : MATCH_SERVICES {
        std::int16_t get_judged_ability(const STAFF* judge, const STAFF&, const CLUB*, int, std::int16_t) const override
        {
            return judge ? 150 : 50;
        }
        std::int16_t get_judged_potential(const JUDGE_OF_POTENTIAL& judge, const STAFF&, std::int16_t) const override
        {
            return judge.id != 0 ? 150 : 50;
        }
    } judgement;
    const SCOPED_SERVICE<MATCH_SERVICES> judging(&judgement);
    for (const bool human : {false, true}) {
        HUMAN_IS managers;
        managers.human = human ? 1 : -1;
        const SCOPED_SERVICE<MANAGER_SERVICES> installed(&managers);
        install_service<TRANSFER_CONTRACT_CALLS>(&new_rules);
        // The manager (person 1, walked first) on a trial that ends today; the player (person 2) after him.
        make_non_player(1, 5000).judging_potential = 18;
        t.non_players.get(person(1).non_player)->current_ability = 180;
        put_at_club(1, 0, job_manager);
        add_staff_to_club_job(&club(0), &person(1), job_manager, nullptr, 1, 0);
        ASSERT_EQ(std::int32_t{club(0).manager}, 1);
        ASSERT_EQ(contracts.sign_staff_contract(terms(1, 0, dmy(30, 6, 2003)), job_manager), 1);
        contracts.get_contract(1)->set_type(contract_trial);
        contracts.get_contract(1)->end_date = today();
        STAFF_CONTRACT& held = signed_player(2, 2500);
        person(2).value = 12345;  // a human's price for him, kept while a human runs the club
        ASSERT_EQ(today().day % 2, 1);  // an odd day: the computer clubs' players are priced
        const std::int32_t judged = contracts.kept_player_value(person(2), club(0), &held);
        contracts.process_time_of_day(today(), 2, 1);
        ASSERT_EQ(std::int32_t{club(0).manager}, -1) << "human " << human;
        const std::int32_t unjudged = contracts.kept_player_value(person(2), club(0), contracts.get_contract(2));
        EXPECT_NE(unjudged, judged) << "human " << human;
        EXPECT_EQ(std::int32_t{person(2).value}, unjudged) << "human " << human;
        EXPECT_NE(contracts.get_contract(2)->listing_flags & contract_automatic_price, 0) << "human " << human;
        contracts.free_staff_contract(contracts.main_slot(2));
        remove_staff_from_club_job(&club(0), &person(2), nullptr, 1, 0);
    }
}

// ---- Club valuation ----

TEST_F(CONTRACT_PARTS, nothing_to_value_without_a_fixed_term_contract_he_means_to_keep)
{
    struct CASE {
        int type;
        std::uint8_t leaving;
        bool valued;
    };
    const CASE cases[] = {{contract_fixed_term, 0, true}, {contract_rolling, 0, false}, {contract_fixed_term, 1, false}};
    STAFF_CONTRACT& held = signed_player(1, 5000);
    for (const CASE& c : cases) {
        held.set_type(c.type);
        held.leaving_agreed = c.leaving;
        EXPECT_EQ(contracts.get_club_valuation(&club(0), nullptr, person(1), nullptr, 1, 1) > 0, c.valued)
            << "type " << c.type << " leaving " << int{c.leaving};
    }
    EXPECT_EQ(contracts.get_club_valuation(nullptr, nullptr, person(1), nullptr, 1, 1), 0);
    EXPECT_EQ(contracts.get_club_valuation(&club(3), nullptr, person(1), nullptr, 1, 1), 0);  // not his club
}

TEST_F(CONTRACT_PARTS, a_rival_pays_more_than_a_club_from_elsewhere_and_is_told_why)
{
    signed_player(1, 5000);
    club(0).rivals[0] = 3;
    std::uint16_t rival_reason = 0;
    std::uint16_t other_reason = 0;
    const std::int32_t to_rival = contracts.get_club_valuation(&club(0), &club(3), person(1), &rival_reason, 1, 1);
    const std::int32_t to_other = contracts.get_club_valuation(&club(0), &club(4), person(1), &other_reason, 1, 1);
    EXPECT_GT(to_rival, to_other);
    EXPECT_NE(rival_reason & 0x0800, 0);
    EXPECT_EQ(other_reason & 0x0800, 0);
    // The caller's own bits stay.
    std::uint16_t kept = 0x0001;
    contracts.get_club_valuation(&club(0), &club(4), person(1), &kept, 1, 1);
    EXPECT_NE(kept & 0x0001, 0);
}

// Outside the seller's division and its rivals the valuation reads of a buyer only whether its reputation lies
// more than 750 above the seller's: buyers of one key are valued alike, and those it reads more of have none.
TEST_F(CONTRACT_PARTS, buyers_of_one_valuation_key_are_valued_alike)
{
    signed_player(1, 5000);
    club(0).division = 1;
    club(0).rivals[0] = 3;
    struct CASE {
        std::int32_t club;
        std::int32_t division;
        std::int16_t reputation;
        int key;
    };
    const CASE cases[] = {{3, 2, 6000, -1}, {4, 1, 6000, -1}, {4, 2, 6750, 0}, {5, 3, 1000, 0},
                          {4, 2, 6751, 1},  {5, 3, 9000, 1},  {5, -1, 9500, 1}};
    std::int32_t valued[2] = {-1, -1};
    for (const CASE& c : cases) {
        club(c.club).division = c.division;
        club(c.club).reputation = c.reputation;
        const int key = CONTRACT_MANAGER::valuation_buyer_key(club(0), club(c.club));
        EXPECT_EQ(key, c.key) << c.club << " " << c.reputation;
        if (key < 0) continue;
        const std::int32_t v = contracts.get_club_valuation(&club(0), &club(c.club), person(1), nullptr, 1, 1);
        EXPECT_GT(v, 0);
        if (valued[key] < 0) valued[key] = v;
        EXPECT_EQ(v, valued[key]) << c.club << " " << c.reputation;
    }
}

TEST_F(CONTRACT_PARTS, a_veteran_is_never_sold_above_his_value_and_a_minimum_fee_caps_the_price)
{
    STAFF_CONTRACT& held = signed_player(1, 7000);
    const STAFF* manager = nullptr;
    const auto judged = [&] {
        const PLAYER& p = *t.players.get(person(1).player);
        const auto b = static_cast<std::int16_t>(static_cast<std::int16_t>(p.potential_ability * 25) +
                                                 p.current_reputation / 2);
        return service<MATCH_SERVICES>().get_judged_ability(manager, person(1), &club(0), 1, b);
    };
    for (int age : {38, 45}) {
        person(1).age = static_cast<std::int16_t>(age);
        const std::int32_t value = contracts.get_player_value(person(1), &club(0), 0, judged(), 0);
        EXPECT_GT(value, 0);
        EXPECT_LE(contracts.get_club_valuation(&club(0), &club(3), person(1), nullptr, 1, 1), value) << age;
    }
    person(1).age = 25;
    EXPECT_GT(contracts.get_club_valuation(&club(0), nullptr, person(1), nullptr, 1, 1), 1000);
    held.release_clauses[clause_minimum_fee] = clause_held;
    held.minimum_release_fee = 500;
    EXPECT_EQ(contracts.get_club_valuation(&club(0), nullptr, person(1), nullptr, 1, 1), 500);
}

TEST_F(CONTRACT_PARTS, a_transfer_request_is_answered_from_the_contract_at_his_own_club)
{
    const CONTRACT_ANSWERS answers(contracts);
    make_player(2, 5000);
    EXPECT_FALSE(answers.has_contract(person(2)));  // no club, no contract
    EXPECT_EQ(answers.get_club_valuation(person(2)), 0);
    STAFF_CONTRACT& held = signed_player(1, 5000);
    ASSERT_TRUE(answers.has_contract(person(1)));
    EXPECT_EQ(answers.get_club_valuation(person(1)),
              contracts.get_club_valuation(&club(0), nullptr, person(1), nullptr, 1, 1));
    EXPECT_GT(answers.get_club_valuation(person(1)), 0);
    held.listing_flags = contract_listed_for_loan | contract_automatic_price;
    answers.list_for_transfer(person(1));
    EXPECT_EQ(int{held.listing_flags}, contract_transfer_requested | contract_automatic_price);
    answers.set_mood(person(1), 130);
    EXPECT_EQ(answers.get_mood(person(1)), 100);
    answers.set_squad_status(person(1), 3);
    EXPECT_EQ(held.get_squad_status(), 3);
}

// ---- Grievances ----

TEST_F(CONTRACT_PARTS, who_is_unsettled)
{
    STAFF_CONTRACT& k = signed_player(1);
    struct CASE {
        std::int32_t grievances;
        int contentment;
        int ambition;
        bool unsettled;
    };
    // Loyalty, pressure and professionalism 10: the score is 1 + 30 (+2, +5 or +10 for contentment).
    const CASE cases[] = {
        {0, -100, 10, false},   // no grievance: settled whatever his mood
        {0x1, 100, 10, true},   // wants a bigger club: unsettled whatever his mood
        {0x4, 0, 15, false},    // left out, ambition 15: settled ...
        {0x4, -80, 15, false},  // ... unless contentment is below -70 - loyalty (-80 is the line)
        {0x4, -81, 15, true},
        {0x4, 0, 16, false},    // ambition 16 but professionalism 10
    };
    for (const CASE& c : cases) {
        k.grievances = c.grievances;
        k.contentment = static_cast<std::int8_t>(c.contentment);
        person(1).personal_87 = static_cast<std::int8_t>(c.ambition);
        EXPECT_EQ(k.is_unsettled(), c.unsettled) << std::hex << c.grievances << std::dec << " " << c.contentment;
    }
    club(0).manager = 1;
    k.grievances = 0x1;
    EXPECT_FALSE(k.is_unsettled());  // the club's manager, registered as a player
}

TEST_F(CONTRACT_PARTS, a_withdrawn_request_clears_its_reasons_but_keeps_the_others)
{
    STAFF_CONTRACT& k = signed_player(1);
    k.listing_flags = contract_transfer_requested;
    k.grievances = 0x1 | 0x20;  // bigger club, cannot adapt
    k.set_squad_status(7);
    k.remove_grievances(0x1);
    EXPECT_EQ(k.listing_flags, contract_transfer_requested) << "Not Needed: the request stands";
    k.set_squad_status(2);
    k.grievances = 0x1 | 0x20;
    k.remove_grievances(0x1);
    EXPECT_EQ(k.listing_flags, 0);
    EXPECT_EQ(std::int32_t{k.grievances}, 0x20);
    EXPECT_EQ(k.contentment, 10 + 10 + 5);
    EXPECT_GE(k.playing_time_satisfaction, 15);
}

TEST_F(CONTRACT_PARTS, upset_bits_above_4096_are_reported_and_kept_and_only_players_take_grievances)
{
    STAFF_CONTRACT& k = signed_player(1);
    k.add_upset_flags(8192);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(k.get_upset_flags(), 8192u);
    k.clear_upset_flags(8192);
    EXPECT_EQ(k.get_upset_flags(), 0u);
    person(1).club_job = 8;  // a coach
    k.add_grievances(0x2, nullptr);
    EXPECT_EQ(std::int32_t{k.grievances}, 0);
    person(1).club_job = 11;
    k.add_grievances(0x2, nullptr);
    EXPECT_EQ(std::int32_t{k.grievances}, 0x2);
}

// Contentment exactly 0 is enough for a new grievance to bring a transfer request, not for a new upset event;
// below 0 neither does, above 0 both do.
TEST_F(CONTRACT_PARTS, at_contentment_0_a_new_grievance_brings_a_request_and_a_new_upset_does_not)
{
    struct REQUESTS : CONTRACT_REQUEST_CALLS {
        mutable int made = 0;
        void request_transfer(STAFF_CONTRACT&) const override { ++made; }
    } requests;
    SCOPED_SERVICE<CONTRACT_REQUEST_CALLS> installed{&requests};
    STAFF_CONTRACT& k = signed_player(1);
    person(1).age = 25;
    struct CASE {
        bool grievance;  // else an upset event
        int contentment;
        bool requested;
    };
    const CASE cases[] = {{true, 0, true}, {false, 0, false}, {true, -1, false}, {false, -1, false}, {true, 1, true}, {false, 1, true}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.grievance ? "grievance" : "upset") << " at " << c.contentment);
        k.grievances = 0x1;  // wants a bigger club: unsettled whatever his mood
        k.upset_flags = 0;
        k.listing_flags = contract_automatic_price;
        k.contentment = static_cast<std::int8_t>(c.contentment);
        requests.made = 0;
        if (c.grievance) k.add_grievances(0x2, nullptr);
        else k.add_upset_flags(0x2);
        EXPECT_EQ(requests.made, c.requested ? 1 : 0);
    }
}

// ---- Squad places ----

TEST_F(CONTRACT_PARTS, promises_keep_the_first_and_go_all_at_once)
{
    const DATE first = today();
    contracts.add_squad_status_offer(1, 5, 0, 2);
    game_state().today = first.add_days(4);
    const SQUAD_STATUS_OFFER* again = contracts.add_squad_status_offer(1, 5, 0, 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->squad_status, 2);
    EXPECT_EQ(DATE(again->date), first);
    contracts.add_squad_status_offer(1, 6, 1, 3);
    contracts.add_squad_status_offer(2, 5, 0, 3);
    contracts.remove_squad_status_offers(1, -1, -1);
    EXPECT_EQ(contracts.find_squad_status_offer(1, 5, 0), nullptr);
    EXPECT_EQ(contracts.find_squad_status_offer(1, 6, 1), nullptr);
    EXPECT_NE(contracts.find_squad_status_offer(2, 5, 0), nullptr);
}

TEST_F(CONTRACT_PARTS, the_status_a_player_expects)
{
    STAFF_CONTRACT& k = signed_player(1);
    struct CASE {
        int status, satisfaction, age, expected;
    };
    const CASE cases[] = {
        {4, 70, 34, 2}, {4, 70, 30, 3}, {4, -30, 22, 5}, {4, -30, 30, 7}, {1, 46, 25, 1}, {1, 25, 25, 3},
        {0, 76, 22, 1}, {0, 0, 21, 6},  {7, 100, 25, 7}, {3, 56, 24, 2},  {3, 56, 23, 3},
    };
    for (const CASE& c : cases) {
        k.set_squad_status(c.status);
        k.playing_time_satisfaction = static_cast<std::int8_t>(c.satisfaction);
        person(1).age = static_cast<std::int16_t>(c.age);
        EXPECT_EQ(assess_squad_status(&person(1), &k), c.expected) << c.status << " " << c.satisfaction << " " << c.age;
    }
    EXPECT_EQ(assess_squad_status(&person(1), nullptr), 4);
    k.set_type(contract_trial);
    EXPECT_EQ(assess_squad_status(&person(1), &k), 8);
}

TEST_F(CONTRACT_PARTS, morale_words_and_jobs)
{
    make_player(1, 1000);
    make_player(2, 1000);
    struct CASE {
        int first, second;
        const char* word;
    };
    const CASE cases[] = {{13, 10, "Marginal"}, {10, 13, "Same"}, {19, 7, "Better"}, {20, 7, "Superior"}, {1, 15, "Superior"}};
    for (const CASE& c : cases) {
        t.players.records[1].morale = static_cast<std::int8_t>(c.first);
        t.players.records[2].morale = static_cast<std::int8_t>(c.second);
        char text[64] = {};
        get_morale_comparison(person(1), person(2), text, sizeof text);
        EXPECT_STREQ(text, c.word);
    }
    char text[64] = {};
    t.players.records[1].morale = 18;
    get_morale_description(person(1), text, sizeof text);
    EXPECT_STREQ(text, "Superb");

    put_at_club(1, 0, 12);  // player/manager
    EXPECT_EQ(contracts.get_team_assignment(person(1), club(0)), 0);
    EXPECT_EQ(CONTRACT_MANAGER::job_has_contract(14), 0);
    EXPECT_EQ(CONTRACT_MANAGER::job_has_contract(15), 1);
    EXPECT_EQ(contracts.can_do_job(11, person(1)), 1);
    EXPECT_EQ(contracts.can_do_job(9, person(1)), 0);
}

// ---- Contract worth ----

TEST_F(CONTRACT_PARTS, what_a_contract_is_worth)
{
    PLAYER& keeper = make_player(1, 3000);
    keeper.goalkeeper_rating = 20;
    person(1).age = 28;
    STAFF_CONTRACT k = terms(1, 0, dmy(30, 6, 2003), 10000);
    k.bonuses[bonus_clean_sheet] = 1000;
    const STAFF_CONTRACT reference = k;
    EXPECT_EQ(k.get_contract_worth(person(1), reference), 10800);
    keeper.world_reputation = 5000;
    EXPECT_EQ(k.get_contract_worth(person(1), reference), 5400);
    k.end_date = today().add_days(6);
    EXPECT_EQ(k.get_contract_worth(person(1), reference), 0);

    // One more year: worth 0.75 of the base against a reference with a minimum-fee clause, the same
    // without clauses for a player under his peak age.
    keeper.world_reputation = 3000;
    k.bonuses[bonus_clean_sheet] = -1;
    k.end_date = dmy(30, 6, 2004);
    STAFF_CONTRACT with_fee = reference;
    with_fee.release_clauses[clause_minimum_fee] = clause_held;
    EXPECT_EQ(k.get_contract_worth(person(1), with_fee), 7500);
    EXPECT_EQ(k.get_contract_worth(person(1), reference), 10000);
}

}  // namespace
}  // namespace contract_test
