// The checks before a deal or a match: the nations' quotas and windows, approach codes, the squad room and the
// deal's go-ahead, compensation, the international windows, the squad rule of a match, and work permits.
//
// The test world has England, Scotland and Argentina; a test lends a nation record another nation's name by
// pointing that nation's index global at it (restored afterwards) and rebuilding the rules.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "code/database/names/index_global_names.h"
#include "code/database/names/nationality.h"
#include "code/database/names/person_names.h"
#include "code/services/calendar_calls.h"
#include "code/services/contract_lookups.h"
#include "code/services/discipline.h"
#include "code/services/finance.h"
#include "code/transfer/market_checks.h"
#include "code/services/fixtures.h"
#include "code/services/news_decisions.h"
#include "code/services/transfers.h"
#include "code/transfer/rules/transfer_rules.h"
#include "code/transfer/transfer_messages.h"
#include "tests/transfer/transfer_world.h"

namespace transfer_test {
namespace {

// Months count from 0 here, as in DATE_from_dmy: dmy(20, 11, 2001) is 20 December and dmy(1, 0,
// 1980) is 1 January. The casts only narrow the ints to the parameter types, so a test can write
// plain numbers.
DATE dmy(int day, int month, int year)
{
    return DATE::DATE_from_dmy(static_cast<std::int16_t>(day), static_cast<std::int8_t>(month), static_cast<std::uint16_t>(year));
}

// The contracts the checks read beyond the main ones: loans and accepted offers.
struct MORE_CONTRACTS : CONTRACTS {
    // Keyed by the person's staff id, like the main contracts. An entry here is what makes a
    // person a loanee, both for has_loan_contract below and for LOOKUPS, which reads the same map;
    // a test therefore adds a loan in one place.
    std::map<std::int32_t, STAFF_CONTRACT> loans;
    bool has_loan_contract(const STAFF& person) const override { return loans.count(std::int32_t{person.id}) > 0; }
};
struct LOOKUPS : CONTRACT_LOOKUP_CALLS {
    // Must point at the fixture's contracts before the first loan lookup, since get_loan_contract
    // reads through it without a test for null. CHECKS_TEST::SetUp does this.
    const MORE_CONTRACTS* contracts = nullptr;
    std::map<std::int32_t, std::int32_t> accepted;  // person -> club
    const STAFF_CONTRACT* get_loan_contract(const STAFF& person) const override
    {
        const auto at = contracts->loans.find(std::int32_t{person.id});
        // The pointer leads into the map, so a test that later edits more.loans changes what the
        // checks see on their next call. Null means he is not on loan.
        return at == contracts->loans.end() ? nullptr : &at->second;
    }
    std::int32_t find_accepted_contract_offer(const STAFF& person) const override
    {
        const auto at = accepted.find(std::int32_t{person.id});
        // -1 stands for no accepted offer, because club 0 is a real club.
        return at == accepted.end() ? -1 : at->second;
    }
};

// Both valuations give the value field of the person's own record, so a test sets what his club
// thinks he is worth by writing one number, with no valuation formula in between.
struct VALUES : CONTRACT_RESPONSE_CALLS {
    std::int32_t get_player_value(const STAFF& person) const override { return person.value; }
    std::int32_t get_club_valuation(const STAFF& person) const override { return person.value; }
};

// Gives the tests one object, more, for main and loan contracts, installs it together with the
// lookup and value services, and lets a test pass off a nation or competition record as another. A
// test that needs changed rules lends first, then calls rebuild, then fetches the nation's rules;
// the lent globals go back in TearDown.
class CHECKS_TEST : public TRANSFER_TEST {
protected:
    void SetUp() override
    {
        TRANSFER_TEST::SetUp();
        // A copy: the installed service points at more, so from here on a test changes a contract
        // in more.main. A change to contracts.main would not reach it.
        more.main = contracts.main;
        lookups.contracts = &more;
        DATABASE_TABLES& t = database_tables();
        // Nations 0 and 1, England and Scotland, count as EU and nation 2, Argentina, does not.
        // The non-EU quotas and the work permit tests rest on this split.
        t.nations[0].eu_status = 2;
        t.nations[1].eu_status = 2;
        t.nations[2].eu_status = 0;
    }
    void TearDown() override
    {
        // Goes backwards so that a global lent twice ends with its first saved value: the oldest
        // entry is written last. Going forwards would leave the value of the first loan in place
        // for the tests that follow.
        for (auto it = lent.rbegin(); it != lent.rend(); ++it) *it->first = it->second;
        TRANSFER_TEST::TearDown();
    }
    // The nation record `record` plays the nation of the global from now on.
    void lend(std::int32_t& global, std::int32_t record)
    {
        // The old value is saved before it is overwritten. A record of -1 leaves the nation
        // without any record, which tests use to stop one record from playing two nations at once.
        lent.emplace_back(&global, global);
        global = record;
    }
    // The nation rules are set up again from the globals as they now stand. Lending a nation after
    // this call does not change which rules find_nation_rules gives, so fetch the rules only after
    // rebuilding.
    void rebuild() { manager->setup_transfer_rules(); }
    CLUB& club(std::int32_t id) { return database_tables().clubs[id]; }
    STAFF& person(std::int32_t id) { return database_tables().staff[id]; }
    // Fills the club's squad places from `first` with the players given.
    void put_in_squad(std::int32_t c, std::initializer_list<std::int32_t> people)
    {
        // Only the club's squad places change. The player's own club field and contract stay with
        // his real club, so player 16 put in the squad of club 8 is still under contract to club
        // 16.
        CLUB& target = club(c);
        int place = 0;
        while (place < 50 && target.squad[place] >= 0) ++place;
        // New players go in after those already there, so repeated calls add up. The club needs as
        // many free places as there are people in the list.
        for (const std::int32_t p : people) target.squad[place++] = p;
    }

    // The address of each lent global with the value it had, in the order of lending.
    std::vector<std::pair<std::int32_t*, std::int32_t>> lent;
    MORE_CONTRACTS more;
    LOOKUPS lookups;
    VALUES values;
    // These three are declared after more, lookups and values, so they are destroyed before the
    // objects they point to. They also exist before SetUp runs, at which time more is still empty
    // and is then filled in place.
    SCOPED_SERVICE<CONTRACT_MANAGER_SERVICES> s5{&more};
    SCOPED_SERVICE<CONTRACT_RESPONSE_CALLS> s6{&values};
    SCOPED_SERVICE<CONTRACT_LOOKUP_CALLS> s7{&lookups};
};

// ---- the nations ----

TEST_F(CHECKS_TEST, spain_allows_four_non_eu_players_in_the_top_division_and_three_in_the_second)
{
    // The Scottish record plays Spain, and Scotland itself gets no record. Competitions 3 and 4,
    // where clubs 8 and 12 play, become the two Spanish divisions, so the two clubs fall under
    // different quotas.
    lend(SPAIN, 1);
    lend(SCOTLAND, -1);
    lend(SPANISH_FIRST_DIVISION, 3);
    lend(SPANISH_SECOND_DIVISION, 4);
    rebuild();
    TRANSFER_RULES& spain = *manager->find_nation_rules(1);
    // Argentine players (non-EU) 16..23 and 40..47 of the Argentine clubs.
    put_in_squad(8, {player(16), player(17), player(18)});   // top division: three
    put_in_squad(12, {player(19), player(20)});              // second division: two
    std::int16_t code = -1;
    const DATE today = game_state().today;
    // The signing itself counts: three held and one more makes four, which is still within the
    // limit. Once player 21 is in the squad, the next Argentine would be the fifth and is refused.
    EXPECT_EQ(spain.can_sign(club(8), &person(player(21)), nullptr, today, &code), 1);
    put_in_squad(8, {player(21)});
    EXPECT_EQ(spain.can_sign(club(8), &person(player(22)), nullptr, today, &code), 0);
    EXPECT_EQ(code, 21);
    EXPECT_EQ(spain.can_sign(club(8), &person(player(1)), nullptr, today, &code), 1) << "an English player is no non-EU player";
    // Club 12 holds two, so the third is allowed and, after player 22 joins, the fourth is
    // refused. The same code 21 covers both divisions.
    EXPECT_EQ(spain.can_sign(club(12), &person(player(22)), nullptr, today, &code), 1);
    put_in_squad(12, {player(22)});
    EXPECT_EQ(spain.can_sign(club(12), &person(player(23)), nullptr, today, &code), 0);
    EXPECT_EQ(code, 21);
    // Club 12 is still at its quota, which gave code 21 a moment ago. That the answer is now 9
    // shows that the window is looked at before the quota.
    EXPECT_EQ(spain.can_sign(club(12), &person(player(23)), nullptr, dmy(1, 9, 2001), &code), 0);
    EXPECT_EQ(code, 9) << "no window open in October";
}

// can_sign sees only the club and the player, while can_buy sees the whole offer and can set those
// who leave against the one who comes. Five foreigners and one more makes six, refused with 17;
// with player 5 going the other way it is 5 + 1 - 1 = 5, which is allowed.
TEST_F(CHECKS_TEST, japan_refuses_a_sixth_foreigner_unless_one_leaves_in_the_deal)
{
    lend(JAPAN, 2);
    lend(ARGENTINA, -1);
    rebuild();
    TRANSFER_RULES& japan = *manager->find_nation_rules(2);
    put_in_squad(16, {player(1), player(2), player(3), player(4), player(5)});
    std::int16_t code = -1;
    EXPECT_EQ(japan.can_sign(club(16), &person(player(6)), nullptr, game_state().today, &code), 0);
    EXPECT_EQ(code, 17);
    TRANSFER_OFFER offer;
    offer.init_transfer_offer(&person(player(6)), &club(16), 100000);
    EXPECT_EQ(japan.can_buy(offer, club(16), game_state().today, &code), 0);
    EXPECT_EQ(code, 17);
    offer.part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>();
    // The last number is the job in which he changes clubs: 11 is used for players in these tests,
    // and 8 for a coach further down.
    offer.part_exchange->push_back({player(5), 0, 0, 11});
    EXPECT_EQ(japan.can_buy(offer, club(16), game_state().today, &code), 1) << "one foreigner leaves in the deal";
    // An allowed answer writes 0 over the 17 left by the refusal before it, so a caller need not
    // clear the code between two asks.
    EXPECT_EQ(code, 0);
}

// Two counters are kept for each club, one for bought players and one for free signings, and each
// refuses with its own code. transfer_completed only counts the deal: the player does not move, so
// the same offer can be completed again as another kind of deal.
TEST_F(CHECKS_TEST, a_french_club_makes_one_transfer_and_one_free_signing_in_the_second_window)
{
    lend(FRANCE, 0);
    lend(ENGLAND, -1);
    rebuild();
    TRANSFER_RULES& france = *manager->find_nation_rules(0);
    ASSERT_EQ(france.window_count(), 3);
    const DATE winter = dmy(10, 11, 2001);
    std::int16_t code = -1;
    // Asked before anything has been counted, so that the refusals below come from the counters
    // and not from the date, 10 December.
    EXPECT_EQ(france.can_sign(club(1), &person(player(9)), &club(9), winter, &code), 1);
    // The counters start again the day before the second window opens.
    manager->club_info()[1].rule_counters[0] = 1;
    manager->club_info()[1].rule_counters[1] = 1;
    france.daily_update(dmy(30, 10, 2001));
    EXPECT_EQ(manager->club_info()[1].rule_counters[0], 0);
    EXPECT_EQ(manager->club_info()[1].rule_counters[1], 0);
    TRANSFER_OFFER bought;
    bought.init_transfer_offer(&person(player(9)), &club(1), 100000);
    france.transfer_completed(bought);
    EXPECT_EQ(france.can_sign(club(1), &person(player(10)), &club(10), winter, &code), 0);
    EXPECT_EQ(code, 16);
    // The club passed as the seller decides which counter applies, not the player's own club
    // field: player 10 still has a club, but a null seller makes this a free signing.
    EXPECT_EQ(france.can_sign(club(1), &person(player(10)), nullptr, winter, &code), 1) << "a free agent may still come";
    // contract_only turns the same offer into a signing without a transfer, so this second
    // completion raises the other counter. Both are now used up, and a free agent is refused with
    // 15.
    bought.contract_only = 1;
    france.transfer_completed(bought);
    EXPECT_EQ(france.can_sign(club(1), &person(player(10)), nullptr, winter, &code), 0);
    EXPECT_EQ(code, 15);
    // Both counters stand at one, yet 10 August is allowed: the limit holds in the second window
    // alone.
    EXPECT_EQ(france.can_sign(club(1), &person(player(10)), &club(10), dmy(10, 7, 2001), &code), 1) << "no count in the summer";
}

TEST_F(CHECKS_TEST, an_english_club_takes_nine_loans_a_season)
{
    TRANSFER_RULES& england = *manager->find_nation_rules(0);
    std::string message;
    std::int16_t code = -1;
    EXPECT_EQ(england.can_loan(club(1), person(player(9)), &message, &code), 1);
    TRANSFER_OFFER loan;
    loan.init_loan_offer(&person(player(9)), &club(1));
    // The same loan completed nine times counts as nine: the season's count goes by completed
    // loans and not by different players.
    for (int i = 0; i < 9; ++i) england.loan_completed(loan);
    EXPECT_EQ(england.can_loan(club(1), person(player(9)), &message, &code), 0);
    EXPECT_EQ(code, 30);
    EXPECT_NE(message.find("are not allowed to loan more than nine players in a season."), std::string::npos);
    england.daily_update(dmy(19, 5, 2002));
    EXPECT_EQ(england.can_loan(club(1), person(player(9)), &message, &code), 0) << "19 June: still counted";
    // Days of the year count from 0 here. 31 + 28 + 31 + 30 + 31 = 151 days come before June, so
    // day 170 is 20 June, the day after the update above, and the count starts again.
    england.daily_update(DATE::DATE_from_day_of_year(170, 2002));
    EXPECT_EQ(england.can_loan(club(1), person(player(9)), &message, &code), 1);
    // Within the top division: never.
    lend(ENGLISH_PREMIER_DIVISION, 0);
    // The season's count has just been cleared, so the refusal comes from the division alone:
    // clubs 1 and 2 both play in competition 0, which now stands for the top one.
    EXPECT_EQ(england.can_loan(club(1), person(player(2)), &message, &code), 0);
    EXPECT_EQ(code, 29);
    // Nine players on loan at once.
    for (int p : {10, 11, 12, 13, 14, 15, 16, 17, 18}) {
        // An empty contract is enough: a player in the squad counts as on loan because he has an
        // entry here. Club 5 has completed no loans this season, so this limit is apart from the
        // seasonal one and has its own code, 38.
        more.loans[player(p)] = STAFF_CONTRACT{};
        put_in_squad(5, {player(p)});
    }
    EXPECT_EQ(england.can_loan(club(5), person(player(20)), &message, &code), 0);
    EXPECT_EQ(code, 38);
}

TEST_F(CHECKS_TEST, a_finnish_club_cannot_recall_between_18_august_and_15_november)
{
    lend(FINLAND, 0);
    lend(ENGLAND, -1);
    rebuild();
    TRANSFER_RULES& finland = *manager->find_nation_rules(0);
    struct CASE {
        DATE date;
        int allowed;
    };
    // Both edges from each side: 17 and 18 August are allowed, 19 August is the first day refused,
    // 14 November the last, and 15 November is allowed again.
    const CASE cases[] = {{dmy(17, 7, 2001), 1}, {dmy(18, 7, 2001), 1}, {dmy(19, 7, 2001), 0}, {dmy(14, 10, 2001), 0}, {dmy(15, 10, 2001), 1}};
    for (const CASE& c : cases) {
        std::string message;
        EXPECT_EQ(finland.can_recall(club(2), person(player(1)), &message, &c.date, 0), c.allowed) << c.date.day;
        if (!c.allowed) {
            EXPECT_EQ(message, "This player cannot be recalled until 15th November");
        }
    }
    std::string message;
    const DATE september = dmy(1, 8, 2001);
    // Same player, another club asking: club 1 is player 1's own club and gets the wording for
    // sending him back, while club 2 above got the one for recalling him. The closed period is the
    // same for both.
    EXPECT_EQ(finland.can_recall(club(1), person(player(1)), &message, &september, 0), 0);
    EXPECT_EQ(message, "This player cannot be sent back until 15th November");
}

TEST_F(CHECKS_TEST, italy_signs_only_free_agents_in_its_third_window)
{
    lend(ITALY, 0);
    lend(ENGLAND, -1);
    rebuild();
    TRANSFER_RULES& italy = *manager->find_nation_rules(0);
    // 10 February, inside the third window. The same deal is tried again on 10 August at the end,
    // so only the date differs between the refusal and the permission.
    const DATE february = dmy(10, 1, 2002);
    STAFF& free_agent = person(player(30));
    // Made a real free agent in his record as well as by the null seller in the call below.
    free_agent.club = no_link;
    std::int16_t code = -1;
    EXPECT_EQ(italy.can_sign(club(1), &person(player(9)), &club(9), february, &code), 0);
    EXPECT_EQ(code, 9);
    EXPECT_EQ(italy.can_sign(club(1), &free_agent, nullptr, february, &code), 1);
    TRANSFER_OFFER offer;
    offer.init_transfer_offer(&person(player(9)), &club(1), 100000);
    EXPECT_EQ(italy.can_buy(offer, club(1), february, &code), 0);
    EXPECT_EQ(code, 9);
    // Player 9 still belongs to a club, but an offer for a contract alone counts as a free
    // signing, so can_buy lets it through the window that refused it with a fee.
    offer.contract_only = 1;
    EXPECT_EQ(italy.can_buy(offer, club(1), february, &code), 1);
    EXPECT_EQ(italy.can_sign(club(1), &person(player(9)), &club(9), dmy(10, 7, 2001), &code), 1) << "summer window";
}

TEST_F(CHECKS_TEST, nations_without_windows_never_refuse_for_the_date)
{
    lend(DENMARK, 0);
    lend(ENGLAND, -1);
    rebuild();
    // 1 January, 15 June and 31 December, days spread over the year. The code starts at -1 each
    // time, so the 0 expected below must have been written by the call.
    for (const DATE d : {dmy(1, 0, 2002), dmy(15, 5, 2002), dmy(31, 11, 2001)}) {
        std::int16_t code = -1;
        EXPECT_EQ(manager->find_nation_rules(0)->can_sign(club(1), &person(player(9)), &club(9), d, &code), 1);
        EXPECT_EQ(code, 0);
    }
    EXPECT_EQ(manager->get_rules(euro_rules)->window_count(), 0);
}

// ---- approach, signing and the deal ----

struct APPROACH_CASE {
    const char* name;
    int code;
};

TEST_F(CHECKS_TEST, approach_codes)
{
    DATABASE_TABLES& t = database_tables();
    std::int16_t code = -1;
    // Asks once and returns the code. It also holds the answer and the code together: 0 goes with
    // allowed, any other code with refused. The code is set back to -1 first so that a leftover
    // from the last ask cannot pass for a new one.
    const auto refused = [&](std::int32_t p, std::int32_t c) {
        code = -1;
        const int allowed = manager->can_approach_player(&person(p), &club(c), &code, 0);
        EXPECT_EQ(allowed, code == 0 ? 1 : 0);
        return code;
    };
    EXPECT_EQ(refused(player(1), 2), 0);

    // 39: a Saudi at a Saudi club, to a club abroad; another Saudi club may.
    lend(SAUDI_ARABIA, 2);
    // The lent nation is seen without a rebuild, so this check reads the global when asked. Player
    // 16 belongs to club 16, and clubs 16 and 17 share nation 2, which is why the second ask is
    // allowed.
    EXPECT_EQ(refused(player(16), 1), 39);
    EXPECT_EQ(refused(player(16), 17), 0);

    // 33, then the stale flag clears once the contract offer is gone.
    manager->set_accepted_contract_offer_flag(player(2));
    lookups.accepted[player(2)] = 5;
    EXPECT_EQ(refused(player(2), 3), 33);
    lookups.accepted.clear();
    EXPECT_EQ(refused(player(2), 3), 0);
    EXPECT_EQ(manager->get_staff_info(player(2)).flags & staff_accepted_contract_offer, 0);

    // 7: his club offers him in part exchange.
    TRANSFER_OFFER swap = bid(player(8), 3);
    // bid returns a copy of the offer. The manager works from the one in its slot, so that is the
    // one to edit.
    TRANSFER_OFFER* stored = manager->get_offer_slot(swap.index);
    stored->part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>();
    stored->part_exchange->push_back({player(3), 0, 0, 11});
    // The entry was put straight into the stored offer, so the player's count of part exchanges
    // has to be raised by hand to match it.
    manager->change_part_exchange_count(player(3), 1);
    EXPECT_EQ(refused(player(3), 4), 7);
    EXPECT_EQ(manager->can_approach_player(&person(player(3)), &club(4), &code, 1), 1) << "skipping the part-exchange test";

    // 1: on the free-transfer list.
    manager->free_transfer_staff().push_back({player(4), 0, -1});
    EXPECT_EQ(refused(player(4), 5), 1);

    // 18: his club negotiates (the offer is seen); 32: a move is agreed.
    TRANSFER_OFFER talks = bid(player(5), 6);
    // State 10 is talks under way and gives 18, state 19 below is an agreed move and gives 32.
    // Being refused for the talks also marks the stored offer as public, which the next lines
    // check.
    manager->get_offer_slot(talks.index)->state = 10;
    EXPECT_EQ(refused(player(5), 7), 18);
    EXPECT_EQ(+manager->get_offer_slot(talks.index)->made_public, 1);
    TRANSFER_OFFER agreed = bid(player(6), 7);
    manager->get_offer_slot(agreed.index)->state = 19;
    EXPECT_EQ(refused(player(6), 2), 32);

    // 25: a Basque-only club; 26: the two named clubs take no other Spaniards; 40: lower Turkish clubs.
    lend(SPAIN, 1);
    lend(SCOTLAND, -1);
    lend(ATHLETIC_CLUB_DE_BILBAO, 9);
    lend(REAL_SOCIEDAD_C_F_, 10);
    // Player 12 comes from record 1 and so counts as a Spaniard here. Club 9 refuses him with 25
    // and club 10 with 26, while the English player passes at club 10: its rule is about other
    // Spaniards and not about foreigners.
    EXPECT_EQ(refused(player(12), 9), 25);
    EXPECT_EQ(refused(player(12), 10), 26);
    EXPECT_EQ(refused(player(1), 10), 0) << "an English player";
    // Record 2 still plays Saudi Arabia as well, but player 1 is at an English club, so the Saudi
    // rule cannot answer in place of the Turkish one.
    lend(TURKEY, 2);
    lend(TURKISH_PREMIER_DIVISION, 6);
    EXPECT_EQ(refused(player(1), 20), 40) << "club 20 plays in the second division";
    EXPECT_EQ(refused(player(1), 16), 0);
    (void)t;
}

TEST_F(CHECKS_TEST, a_human_club_may_sign_beyond_the_foreign_quota)
{
    // Argentina's clubs may hold five foreign players.
    put_in_squad(16, {player(1), player(2), player(3), player(4), player(5)});
    std::int16_t code = -1;
    const DATE today = game_state().today;
    // The fifth argument asks for the human waiver. It is given here too, so the refusal shows
    // that it does nothing for a club that no human manages.
    EXPECT_EQ(manager->check_signing_rules(club(16), today, &person(player(6)), &club(6), 1, &code), 0);
    EXPECT_EQ(code, 20);
    humans.clubs.insert(16);
    EXPECT_EQ(manager->check_signing_rules(club(16), today, &person(player(6)), &club(6), 1, &code), 1);
    // The signing check must leave the person's record as it found it. Player 6 is English, nation
    // 0, and is read back here after the ask that went through.
    EXPECT_EQ(+person(player(6)).nation, 0) << "his nation is his own again";
    // The waiver needs both things, a human club and a caller who asks for it. With 0 the club is
    // held to its five foreigners like any other.
    EXPECT_EQ(manager->check_signing_rules(club(16), today, &person(player(6)), &club(6), 0, &code), 0) << "no waiver asked";
}

TEST_F(CHECKS_TEST, forced_sales_by_release_clause_and_by_finances)
{
    STAFF_CONTRACT& contract = more.main[player(3)];
    contract.release_clauses[clause_minimum_fee] = clause_held;
    // The clause is met by a fee equal to it: 2,000,000 forces the sale with code 27, and one
    // less, 1,999,999, leaves the club free to refuse.
    contract.minimum_release_fee = 2000000;
    TRANSFER_OFFER offer;
    offer.init_transfer_offer(&person(player(3)), &club(5), 2000000);
    std::int16_t code = -1;
    EXPECT_EQ(manager->must_accept_offer(offer, nullptr, &code), 1);
    EXPECT_EQ(code, 27);
    offer.fee = 1999999;
    EXPECT_EQ(manager->must_accept_offer(offer, nullptr, &code), 0);

    // Gives the same state for whichever club is asked about and no crisis, so the test changes
    // the finances by writing one field.
    struct STATES : FINANCE_SERVICES {
        int state = financial_state_insecure;
        bool get_financial_state(const CLUB&, int* s, int* crisis) const override
        {
            *s = state;
            *crisis = 0;
            return true;
        }
    } finances;
    SCOPED_SERVICE<FINANCE_SERVICES> installed{&finances};
    // With the clause gone, only the finances can force a sale in the asks that follow.
    contract.release_clauses[clause_minimum_fee] = 0;
    person(player(3)).value = 500000;
    club(3).reputation = 1000;
    offer.fee = 400000;  // the club values him at 500,000: under twice what it gets
    EXPECT_EQ(manager->must_accept_offer(offer, nullptr, &code), 1);
    EXPECT_EQ(code, 28);
    TRANSFER_OFFER rival;
    rival.init_transfer_offer(&person(player(3)), &club(6), 300000);
    // 1.3 times 300,000 is 390,000, which his value of 500,000 covers, so the rival's bid frees
    // the club from having to take this one.
    EXPECT_EQ(manager->must_accept_offer(offer, &rival, &code), 0) << "a rival bid the value covers 1.3 times";
    // Twice 240,000 is 480,000, below his value of 500,000, so the club may hold out. Twice
    // 400,000 is 800,000, above it, and that is why the larger bid has to be taken.
    offer.fee = 240000;
    EXPECT_EQ(manager->must_accept_offer(offer, nullptr, &code), 0) << "the value is twice the bid";
    offer.fee = 400000;
    finances.state = financial_state_bankrupt;
    EXPECT_EQ(manager->must_accept_offer(offer, nullptr, &code), 1);
    EXPECT_EQ(code, 28);
    finances.state = 0;
    EXPECT_EQ(manager->must_accept_offer(offer, nullptr, &code), 0);
    finances.state = 1;
    EXPECT_EQ(manager->must_accept_offer(offer, nullptr, &code), 0) << "a club whose finances are secure may refuse";
    finances.state = 2;
    EXPECT_EQ(manager->must_accept_offer(offer, nullptr, &code), 0) << "a rich club may refuse";
}

TEST_F(CHECKS_TEST, squad_room_refusals_change_nothing)
{
    // Club 4 has 50 players.
    CLUB& full = club(4);
    // Only 40 different players are used for the 50 places, so ten appear twice. The check counts
    // filled places and does not mind.
    for (int i = 0; i < 50; ++i) full.squad[i] = player(i % 40);
    const auto before = std::vector<std::int32_t>(full.squad, full.squad + 50);
    TRANSFER_OFFER offer;
    offer.init_transfer_offer(&person(player(9)), &full, 100000);
    std::int16_t code = -1;
    EXPECT_EQ(manager->check_squad_room(full, offer, 0, &code), 0);
    EXPECT_EQ(code, 4);
    EXPECT_EQ(std::vector<std::int32_t>(full.squad, full.squad + 50), before);
    EXPECT_TRUE(manager->free_transfer_staff().empty()) << "nobody is released by a check";

    // The seller receives a part-exchange player.
    TRANSFER_OFFER swap;
    // Here the full club is the seller. Player 4 leaves and two come in exchange, 50 - 1 + 2 = 51,
    // one more than fits. The seller's side has its own code, 5, apart from the buyer's 4.
    swap.init_transfer_offer(&person(player(4)), &club(9), 100000);
    swap.part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>();
    swap.part_exchange->push_back({player(9), 0, 0, 11});
    swap.part_exchange->push_back({player(33), 0, 0, 11});
    EXPECT_EQ(manager->check_squad_room(full, swap, 0, &code), 0);
    EXPECT_EQ(code, 5);

    // Five coaches already: no sixth; the seller gets a coach back in part exchange.
    CLUB& staffed = club(2);
    for (int i = 0; i < 5; ++i) staffed.coaches[i] = i;
    TRANSFER_OFFER coach;
    coach.init_transfer_offer(&person(6), &staffed, 10000);
    // Job 8 is a coach. The job in the offer chooses which limit applies, so the squad's 50 places
    // play no part in this refusal.
    coach.job = 8;
    EXPECT_EQ(manager->check_squad_room(staffed, coach, 0, &code), 0);
    EXPECT_EQ(code, 34);
    TRANSFER_OFFER back;
    back.init_transfer_offer(&person(player(2)), &club(7), 10000);
    back.part_exchange = std::make_unique<std::vector<PART_EXCHANGE_ENTRY>>();
    back.part_exchange->push_back({6, 0, 0, 8});
    EXPECT_EQ(manager->check_squad_room(staffed, back, 0, &code), 0);
    EXPECT_EQ(code, 35);
    EXPECT_EQ(manager->check_squad_room(club(7), offer, 0, &code), 1);

    // Each job counts against its own limit: with five coaches, three physios no more and an assistant manager,
    // a scout and a physio still find room; a second assistant manager and a fourth physio do not.
    staffed.assistant_manager = 7;
    for (int i = 0; i < 3; ++i) staffed.physios[i] = -1;
    // Two of the three physio places are taken, so one more finds room. Place 2 is filled further
    // down, and then the same job is refused.
    staffed.physios[0] = staffed.physios[1] = 8;
    // Job and expected answer: 9 is a scout, 10 a physio and 6 the assistant manager, whose single
    // place was taken above.
    const std::pair<int, int> cases[] = {{9, 1}, {10, 1}, {6, 0}};
    for (const auto& [job, room] : cases) {
        TRANSFER_OFFER wanted;
        wanted.init_transfer_offer(&person(6), &staffed, 10000);
        wanted.job = static_cast<std::uint8_t>(job);
        code = -1;
        EXPECT_EQ(manager->check_squad_room(staffed, wanted, 0, &code), room) << job;
    }
    staffed.physios[2] = 9;
    coach.job = 10;
    EXPECT_EQ(manager->check_squad_room(staffed, coach, 0, &code), 0);
    EXPECT_EQ(code, 34);
}

TEST_F(CHECKS_TEST, the_checker_names_a_club_above_its_squad_or_staff_limits)
{
    std::vector<std::string> found;
    check_squad_limits(found);
    // The world must start within its limits, or the one finding expected below would prove
    // nothing. The message is only built when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(found.empty()) << found.front();
    // Four physios by their club jobs at club 3, and its 50 squad places filled (not above the limit).
    for (std::int32_t id = 0; id < 4; ++id) {
        person(id).club = club(3).id;
        // The checker finds these four by the club and job in their own records; the club's physio
        // places are not touched. Staff ids 0 to 3 make four against a limit of three.
        person(id).club_job = 10;
    }
    for (int i = 0; i < 50; ++i) club(3).squad[i] = player(i % 40);
    check_squad_limits(found);
    // An assertion that stops the test, because found[0] is read next. A size of one also shows
    // that exactly 50 filled places are not reported.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "club 3 has 4 physios, more than 3");
}

TEST_F(CHECKS_TEST, a_deal_proceeds_waits_or_ends)
{
    // 20 December: Argentina's windows are shut, the international window is open.
    game_state().today = dmy(20, 11, 2001);
    TRANSFER_OFFER offer;
    offer.init_transfer_offer(&person(player(1)), &club(16), 100000);
    std::int16_t code = -1;
    // Three answers: 0 goes ahead, 1 is not now, and 2 ends the deal. A shut window ends an
    // ordinary deal, while a deal of kind 5 may go on at the same date.
    EXPECT_EQ(manager->check_transfer_can_proceed(offer, club(16), &code, 1), 2);
    EXPECT_EQ(code, 9);
    offer.deal_kind = 5;
    EXPECT_EQ(manager->check_transfer_can_proceed(offer, club(16), &code, 1), 0) << "waits for the international window";
    offer.deal_kind = 0;
    // 10 July, when the ordinary deal goes ahead. The date stays the same for the full squad
    // below, so the answer of 1 comes from the missing room alone.
    game_state().today = dmy(10, 6, 2001);
    EXPECT_EQ(manager->check_transfer_can_proceed(offer, club(16), &code, 1), 0);
    for (int i = 0; i < 50; ++i) club(16).squad[i] = player(i % 40);
    EXPECT_EQ(manager->check_transfer_can_proceed(offer, club(16), &code, 1), 1) << "no room: not now";
    EXPECT_EQ(code, 4);
}

// The buyer goes ahead on what it may spend, not on what it has in the bank: a club whose wages and running
// costs take most of a large balance waits with the deal (code 3) until its spending money covers the offer's
// value, a tenth of leeway allowed.
TEST_F(CHECKS_TEST, a_buyer_goes_ahead_on_what_it_may_spend_not_on_its_bank_balance)
{
    // The bank balance stays at 5,000,000 in all the cases, far above the offer. If the check read
    // it instead of the spending money, no case would be refused.
    struct MONEY : BUDGETS {
        std::int64_t available = 0;
        bool get_balance(const CLUB&, std::int64_t* balance) const override
        {
            *balance = 5000000;
            return true;
        }
        std::int64_t get_available_balance(const CLUB&, const STAFF*) const override { return available; }
    } money;
    SCOPED_SERVICE<FINANCE_SERVICES> installed{&money};
    game_state().today = dmy(10, 6, 2001);
    TRANSFER_OFFER offer;
    offer.init_transfer_offer(&person(player(1)), &club(16), 100000);
    struct CASE {
        std::int64_t available;
        bool human;
        int answer;
        std::int16_t code;
    };
    // The offer is worth 100,000. Spending money of 91,000 is within the leeway and 90,000 is not,
    // so the limit lies between these two. A human club is held to the same line, and a negative
    // amount is refused like a small one.
    const CASE cases[] = {
        {1000000, false, 0, 0}, {91000, false, 0, 0}, {90000, false, 1, 3}, {90000, true, 1, 3},
        {20000, false, 1, 3},   {-400000, false, 1, 3},
    };
    for (const CASE& c : cases) {
        money.available = c.available;
        // Club 16 is put in or taken out for each case, so a case does not inherit the human
        // manager of the one before.
        if (c.human) humans.clubs.insert(16);
        else humans.clubs.erase(16);
        std::int16_t code = -1;
        EXPECT_EQ(manager->check_transfer_can_proceed(offer, club(16), &code, 1), c.answer) << c.available << (c.human ? " human" : "");
        EXPECT_EQ(code, c.code) << c.available;
    }
}

// ---- compensation and dates ----

TEST_F(CHECKS_TEST, compensation)
{
    // Staff member 1 manages club 1 (a non-player).
    struct CASE {
        int days;
        std::int32_t wage;
        std::int32_t fee;
    };
    // The weeks left times the wage, kept between 1,000 and 1,000,000. 700 days are 100 weeks, and
    // 100 x 500 = 50,000. Three days at 100 fall below the floor. 3,000 days at 5,000 would pass
    // two million and are cut to the ceiling. A contract that ended 30 days ago still costs the
    // floor.
    const CASE staff_cases[] = {{700, 500, 50000}, {3, 100, 1000}, {3000, 5000, 1000000}, {-30, 500, 1000}};
    for (const CASE& c : staff_cases) {
        STAFF_CONTRACT& contract = more.main[1];
        contract.person = 1;
        contract.club = 1;
        contract.set_type(contract_fixed_term);
        contract.wage = c.wage;
        contract.end_date = game_state().today.add_days(static_cast<std::int16_t>(c.days));
        EXPECT_EQ(manager->get_compensation_fee(&person(1), &club(9), 0), c.fee) << c.days;
        EXPECT_EQ(manager->get_compensation_fee(&person(1), &contract, &club(9), 0), c.fee) << c.days << ", contract given";
    }
    // A caller that holds his main contract hands it over, and the fee is worked out from that contract alone.
    STAFF_CONTRACT held = more.main[1];
    held.end_date = game_state().today.add_days(700);
    held.wage = 1000;
    EXPECT_EQ(manager->get_compensation_fee(&person(1), &held, &club(9), 1), 100000);
    held.set_type(contract_rolling);
    EXPECT_EQ(manager->get_compensation_fee(&person(1), &held, &club(9), 1), 0) << "rolling";
    // The floor of 1,000 applies to a contract that is running or has run out. A rolling contract,
    // or none at all, costs nothing.
    EXPECT_EQ(manager->get_compensation_fee(&person(1), nullptr, &club(9), 1), 0) << "no contract";
    // Old system, English club to Scottish club: half his value under 24 at his contract's end.
    STAFF& young = person(player(3));
    young.value = 800000;
    // His age is taken at this date, 30 June 2003, and not today. Born on 1 January 1980 he is 23
    // and costs half of 800,000; born a year earlier he is 24 and costs nothing.
    more.main[player(3)].end_date = dmy(30, 5, 2003);
    young.date_of_birth = dmy(1, 0, 1980);  // 23 on 30 June 2003
    EXPECT_EQ(manager->get_compensation_fee(&young, &club(9), 0), 400000);
    young.date_of_birth = dmy(1, 0, 1979);  // 24
    EXPECT_EQ(manager->get_compensation_fee(&young, &club(9), 0), 0);
    EXPECT_EQ(manager->get_compensation_fee(&young, &club(17), 0), 0) << "to Argentina";
    // The new regulations everywhere: half of what is left of the contract and his value.
    new_fifa_rules_flag = 1;
    more.main[player(3)].wage = 7000;
    // 70 days are ten weeks, and 10 x 7,000 = 70,000, the first figure in the sum below. With his
    // value of 800,000 that makes a fee of 435,000.
    more.main[player(3)].end_date = game_state().today.add_days(70);
    EXPECT_EQ(manager->get_compensation_fee(&young, &club(9), 0), (70000 + 800000) / 2);
    EXPECT_EQ(manager->uses_new_transfer_rules(&person(player(16))), 1);
    new_fifa_rules_flag = 0;
    EXPECT_EQ(manager->uses_new_transfer_rules(&person(player(16))), 0) << "Argentina";
    EXPECT_EQ(manager->uses_new_transfer_rules(&person(player(1))), 1) << "England";
    // Asked by the club field alone, the answer is the person's; a place outside the club table has no nation.
    for (const int p : {player(1), player(16)})
        EXPECT_EQ(manager->uses_new_transfer_rules_at(person(p).club), manager->uses_new_transfer_rules(&person(p))) << p;
    // -1 and the table's count, one past the last club, are the places just outside either end.
    // Both answer 1, the same as for a club in England.
    EXPECT_EQ(manager->uses_new_transfer_rules_at(-1), 1);
    EXPECT_EQ(manager->uses_new_transfer_rules_at(database_tables().clubs.count), 1);
}

TEST_F(CHECKS_TEST, the_international_windows)
{
    struct CASE {
        DATE today;
        DATE start;
        DATE end;
    };
    // The windows run from 1 to 31 July and from 15 December to 15 January. Inside one the start
    // is today, outside it is the first day of the next; the last day still belongs to the window,
    // and 16 January already points to July.
    const CASE cases[] = {
        {dmy(20, 6, 2001), dmy(20, 6, 2001), dmy(31, 6, 2001)},
        {dmy(1, 7, 2001), dmy(15, 11, 2001), dmy(15, 0, 2002)},
        {dmy(20, 11, 2001), dmy(20, 11, 2001), dmy(15, 0, 2002)},
        {dmy(15, 0, 2002), dmy(15, 0, 2002), dmy(15, 0, 2002)},
        {dmy(16, 0, 2002), dmy(1, 6, 2002), dmy(31, 6, 2002)},
    };
    for (const CASE& c : cases) {
        game_state().today = c.today;
        DATE start, end;
        manager->get_international_window(&start, &end);
        EXPECT_EQ(start, c.start) << c.today.day;
        EXPECT_EQ(end, c.end) << c.today.day;
    }
    // A move at the end of his contract: the day after, or today once that has passed.
    game_state().today = dmy(1, 6, 2001);
    TRANSFER_OFFER offer;
    offer.init_transfer_offer(&person(player(3)), &club(5), 100000);
    offer.deal_kind = 3;
    // The contract ends on 30 June, so the day after is 1 July, which is today. The contract's end
    // sets the date, not a transfer window.
    more.main[player(3)].end_date = dmy(30, 5, 2001);
    DATE when;
    EXPECT_EQ(manager->get_move_date(offer, &when), 0);
    EXPECT_EQ(when, game_state().today);
}

// ---- who may play ----

struct FRIENDLIES : FRIENDLY_CALLS {
    std::int32_t friendly = -1;
    // The test for a negative number matters because friendly is -1 by default: without it, a
    // match with no competition would count as a friendly.
    bool is_friendly(std::int32_t comp) const override { return comp >= 0 && comp == friendly; }
};
struct CUP_TIES : CUP_TIE_CALLS {
    std::set<std::int32_t> tied;
    // Which competition is asked about is ignored, so a tied player is tied everywhere as far as
    // this service goes. The league case below thus shows that the caller keeps the rule to the
    // cup. The round may be null.
    bool played_for_other_club(const STAFF& person, std::int32_t, std::int16_t* round) const override
    {
        if (round) *round = 1;
        return tied.count(std::int32_t{person.id}) > 0;
    }
};

TEST_F(CHECKS_TEST, trialists_cup_tied_players_and_loanees_facing_their_parent_club_are_left_out)
{
    FRIENDLIES friendlies;
    friendlies.friendly = 1;  // the English First Division stands in for a friendly here
    CUP_TIES ties;
    SCOPED_SERVICE<FRIENDLY_CALLS> f{&friendlies};
    SCOPED_SERVICE<CUP_TIE_CALLS> c{&ties};
    // Player 1 (club 1) on trial; player 2 (club 2) cup-tied; player 3 on loan at club 3 from club 5;
    // player 9 on trial at a Scottish club, where trialists may play.
    more.main[player(1)].set_type(contract_trial);
    more.main[player(9)].set_type(contract_trial);
    ties.tied.insert(player(2));
    // His main contract names the parent club, 5, and the loan contract the club he plays for, 3.
    // The check tells the two apart by these two contracts.
    more.main[player(3)].club = 5;
    STAFF_CONTRACT loan;
    loan.club = 3;
    more.loans[player(3)] = loan;
    struct CASE {
        const char* name;
        std::int32_t person;
        std::int32_t comp;
        std::int32_t home;
        std::int32_t away;
        std::uint8_t cup_clause;
        std::uint8_t parent_clause;
        int code;
    };
    // Pairs of cases differ in one thing, such as the competition or one clause, so each code is
    // tied to its cause. The last case has both clauses off and is still allowed, because neither
    // of the loanee's clubs is in the match.
    const CASE cases[] = {
        {"trialist in the league", player(1), 0, 1, 2, 0, 0, 3},
        {"trialist in a friendly", player(1), 1, 1, 2, 0, 0, 0},
        {"Scottish trialist", player(9), 3, 9, 10, 0, 0, 0},
        {"cup-tied in the FA Cup", player(2), 2, 2, 3, 0, 0, 1},
        {"cup-tied player in the league", player(2), 0, 2, 3, 0, 0, 0},
        {"loanee against his parent club", player(3), 0, 3, 5, 1, 0, 11},
        {"loanee allowed against his parent club", player(3), 0, 3, 5, 1, 1, 0},
        {"loanee in the cup without the cup clause", player(3), 2, 3, 6, 0, 1, 10},
        {"loanee in the cup with it", player(3), 2, 3, 6, 1, 1, 0},
        {"loanee in another club's match", player(3), 0, 6, 7, 0, 0, 0},
    };
    // The competition's rules held from one ask to the next give the same answers, the competition changing
    // from case to case.
    ELIGIBILITY_RULES_HELD held;
    for (const CASE& k : cases) {
        SCOPED_TRACE(k.name);
        // On a loan contract the first two release clause places hold the permission to play in
        // the cup and the one to face the parent club. They change from case to case, so the held
        // rules must not keep anything of the loan itself.
        more.loans[player(3)].release_clauses[0] = k.cup_clause;
        more.loans[player(3)].release_clauses[1] = k.parent_clause;
        RULES_MATCH match;
        match.comp_id = k.comp;
        match.clubs[0] = &club(k.home);
        match.clubs[1] = &club(k.away);
        EXPECT_EQ(manager->check_player_eligibility(person(k.person), &match), k.code);
        EXPECT_EQ(manager->check_player_eligibility(person(k.person), &match, &held), k.code);
        // After each ask the held rules must belong to the competition just asked about, or the
        // next case could be answered by the wrong ones.
        EXPECT_EQ(held.comp, k.comp);
    }
}

class ONE_ABSENT : public AWOL_CALLS {
public:
    // One staff id at a time; -1 matches nobody, so by default no one is absent.
    std::int32_t absent = -1;
    bool is_awol(const STAFF& person) const override { return person.id == absent; }
};

TEST_F(CHECKS_TEST, an_absent_player_is_left_out_unless_the_caller_found_that_same_player_present)
{
    ONE_ABSENT awol;
    SCOPED_SERVICE<AWOL_CALLS> a{&awol};
    awol.absent = player(2);
    RULES_MATCH match;
    match.comp_id = 0;
    match.clubs[0] = &club(2);
    match.clubs[1] = &club(3);
    ELIGIBILITY_RULES_HELD held;
    EXPECT_EQ(manager->check_player_eligibility(person(player(2)), &match), 9);
    EXPECT_EQ(manager->check_player_eligibility(person(player(2)), &match, &held), 9);
    // The caller's finding counts for that one person only. It is compared with the player asked
    // about, so a finding left from the player before does not let an absent one through.
    held.present = &person(player(1));  // another player found present says nothing of him
    EXPECT_EQ(manager->check_player_eligibility(person(player(2)), &match, &held), 9);
    held.present = &person(player(2));
    // The absence service still names him, yet he may play: when the caller has found him present,
    // the service's answer no longer counts.
    EXPECT_EQ(manager->check_player_eligibility(person(player(2)), &match, &held), 0);
    awol.absent = -1;
    // With nobody absent and nothing found by the caller the answer is 0 as well, so the 9 above
    // came from the absence and from nothing else in the match.
    held.present = nullptr;
    EXPECT_EQ(manager->check_player_eligibility(person(player(2)), &match, &held), 0);
}

// ---- the squad rule of a match ----

TEST_F(CHECKS_TEST, selection_messages)
{
    struct CASE {
        // In order: the kind, the age limit, those in the starting side, the substitutes, the
        // total and the number allowed. Kind 1 is non-EU, 2 foreign and 3 over an age; the age is
        // 0 where it has no part.
        SQUAD_RULE rule;
        const char* text;
    };
    // The total chooses between one player and a number of them, and the number allowed between
    // none, one and more. The texts are compared to the letter, including the space that ends
    // those about age, so a change of wording has to be made here too.
    const CASE cases[] = {
        {{1, 0, 1, 0, 1, 0}, "You have selected a non-EU player in the squad. No non-EU players are allowed."},
        {{1, 0, 3, 1, 4, 3}, "You have selected 4 non-EU players in the squad. Only 3 non-EU players are allowed."},
        {{1, 0, 2, 0, 2, 1}, "You have selected 2 non-EU players in the squad. Only one non-EU player are allowed."},
        {{2, 0, 1, 1, 2, 0}, "You have selected 2 foreign players in the squad. No foreign players are allowed."},
        {{2, 0, 0, 1, 1, 0}, "You have selected a foreign player in the squad. No foreign players are allowed."},
        {{3, 21, 4, 0, 4, 3}, "You have selected 4 players who are over 21 years old. Only 3 players are allowed. "},
        {{3, 21, 1, 0, 1, 0}, "You have selected a player who is over 21 years old. No players over this age are allowed. "},
        {{3, 23, 2, 0, 2, 1}, "You have selected 2 players who are over 23 years old. Only 1 player is allowed. "},
    };
    for (const CASE& c : cases) EXPECT_EQ(describe_selection_breach(c.rule), c.text);
}

TEST_F(CHECKS_TEST, a_player_named_in_a_message_is_named_in_full_without_an_error_report)
{
    // A name asked in a format the names do not know is refused with an error report (every loan refusal's text,
    // so every summer's loans, reported one).
    const std::size_t errors = reports.error_count();
    const STAFF& p = person(first_player);
    char expected[120] = {};
    ASSERT_EQ(get_staff_name(&p, expected, sizeof expected, 1), 1);
    EXPECT_EQ(person_name(p), expected);
    EXPECT_EQ(reports.error_count(), errors);
}

// The limit for a match is tighter than the one for signing: this division lets a club hold four
// non-EU players but name only three for a match, starters and substitutes together.
TEST_F(CHECKS_TEST, a_spanish_top_division_side_with_four_non_eu_players_breaks_the_rule)
{
    lend(SPAIN, 1);
    lend(SCOTLAND, -1);
    lend(SPANISH_FIRST_DIVISION, 3);
    rebuild();
    RULES_MATCH match;
    match.comp_id = 3;
    match.clubs[0] = &club(8);
    match.clubs[1] = &club(9);
    match.substitutes = 5;
    // Eleven starters followed by five substitutes, to match the number set in the match. Places
    // left null are empty and are passed over.
    std::vector<STAFF*> side(16, nullptr);
    // Places 0 to 2 hold the Argentines 16 to 18 and place 3 holds player 8. Player 9 fills the
    // other seven, since only nationality matters to this rule.
    for (int i = 0; i < 11; ++i) side[static_cast<std::size_t>(i)] = &person(player(i < 3 ? 16 + i : i == 3 ? 8 : 9));
    // Place 12 is among the substitutes, so 3 starters and 1 substitute make 4 against 3 allowed.
    // Taking him out again is enough to satisfy the rule.
    side[12] = &person(player(19));
    std::string message;
    SQUAD_RULE rule;
    EXPECT_EQ(manager->check_squad_selection_rules(club(8), match, &message, side.data(), 16, &rule), 1);
    EXPECT_EQ(+rule.kind, 1);
    EXPECT_EQ(+rule.allowed, 3);
    EXPECT_EQ(+rule.starters, 3);
    EXPECT_EQ(+rule.substitutes, 1);
    EXPECT_EQ(+rule.total, 4);
    EXPECT_EQ(message, "You have selected 4 non-EU players in the squad. Only 3 non-EU players are allowed.");
    side[12] = nullptr;
    EXPECT_EQ(manager->check_squad_selection_rules(club(8), match, &message, side.data(), 16, &rule), 0);
    // England sets only its second foreign register: no match rule; the full record shows it.
    match.comp_id = 0;
    match.clubs[0] = &club(1);
    EXPECT_EQ(manager->check_squad_selection_rules(club(1), match, &message, side.data(), 16, &rule), 0);
    // When no rule is broken the kind is 0, so a caller can tell from the record alone that there
    // is nothing to describe.
    EXPECT_EQ(+rule.kind, 0);
    REGISTRATION_LIMITS limits;
    manager->get_registration_limits(&match, limits, 0);
    // The second register holds 3, and the first holds 255, the mark of a register that the nation
    // does not set.
    EXPECT_EQ(limits.bytes[1], 3);
    EXPECT_EQ(limits.bytes[0], 255);
}

// ---- work permits ----

class PERMIT_TEST : public CHECKS_TEST {
protected:
    void SetUp() override
    {
        CHECKS_TEST::SetUp();
        // Done after the base SetUp and only for nation 0, so Scottish clubs go on asking for no
        // permit and serve as the contrast in these tests.
        database_tables().nations[0].region = 14;  // England asks for permits
    }
};

TEST_F(PERMIT_TEST, who_needs_a_permit)
{
    STAFF& argentine = person(player(16));
    EXPECT_EQ(manager->needs_work_permit(&argentine, &club(1), 0), 1);
    EXPECT_EQ(manager->needs_work_permit(&argentine, &club(9), 0), 0) << "Scotland asks for none here";
    // Scotland, which the fixture made an EU nation. It is taken away again below so that the
    // permit alone is tested next.
    argentine.second_nation = 1;
    EXPECT_EQ(manager->needs_work_permit(&argentine, &club(1), 0), 0) << "EU status through his second nation";
    argentine.second_nation = no_link;
    manager->add_work_permit(argentine.id, 0, 2001, 1);
    EXPECT_EQ(manager->needs_work_permit(&argentine, &club(1), 0), 0) << "he holds one on a full contract";
    // With the last argument set, the permit he holds no longer counts and he needs one again.
    // Without a club, in the line after, there is no nation to ask for a permit.
    EXPECT_EQ(manager->needs_work_permit(&argentine, &club(1), 1), 1);
    EXPECT_EQ(manager->needs_work_permit(&argentine, nullptr, 0), 0);
}

TEST_F(PERMIT_TEST, the_grant_cases)
{
    DATABASE_TABLES& t = database_tables();
    STAFF& argentine = person(player(16));
    PLAYER& record = t.players[argentine.player];
    // The starting figures fail all the tests for a grant: too little reputation and potential,
    // too few caps, too old and too low a wage. Each step below raises what one test needs and
    // then puts it back, so a grant has a single cause.
    record.world_reputation = 6000;
    record.potential_ability = 150;
    argentine.international_caps = 4;
    argentine.date_of_birth = dmy(1, 0, 1976);  // 25
    // A copy of his contract used as the offer, so the terms can be changed without touching the
    // contract he has.
    STAFF_CONTRACT offer = more.main[argentine.id];
    offer.club = 1;
    offer.wage = 30000;
    offer.end_date = dmy(30, 5, 2006);
    EXPECT_EQ(manager->would_grant_work_permit(argentine, &t.nations[0], &offer, nullptr, 0), 0) << "four caps";
    offer.wage = 35000;
    EXPECT_EQ(manager->would_grant_work_permit(argentine, &t.nations[0], &offer, nullptr, 0), 1) << "the wage";
    offer.wage = 30000;
    record.world_reputation = 8600;
    EXPECT_EQ(manager->would_grant_work_permit(argentine, &t.nations[0], &offer, nullptr, 0), 1) << "world reputation";
    record.world_reputation = 6000;
    argentine.date_of_birth = dmy(1, 0, 1979);  // 22
    // Both the age and the potential are changed, since this test needs them together: at 22 with
    // 195 he is let in, with the wage and reputation back at the figures that failed.
    record.potential_ability = 195;
    EXPECT_EQ(manager->would_grant_work_permit(argentine, &t.nations[0], &offer, nullptr, 0), 1) << "young and gifted";
    argentine.date_of_birth = dmy(1, 0, 1976);
    record.potential_ability = 150;
    // A permit holder signing a longer contract keeps it while he plays enough.
    WORK_PERMIT permit{argentine.id, 30, 8, 2000, 0};
    EXPECT_EQ(manager->would_grant_work_permit(argentine, &t.nations[0], &offer, &permit, 0), 1);
    // 20 played and 18 missed is a little over half of 38, too few to keep the permit. He is then
    // judged like a newcomer, and with four caps and the low wage he fails.
    permit.played = 20;
    permit.missed = 18;
    EXPECT_EQ(manager->would_grant_work_permit(argentine, &t.nations[0], &offer, &permit, 0), 0) << "falls to the other tests";
    // Caps and the history of his nation's internationals.
    argentine.international_caps = 10;
    // One bit for each of the last sixteen internationals. Twelve set bits are three quarters and
    // pass, eleven are under 69 in a hundred and fail, with the same ten caps both times.
    manager->staff_info()[static_cast<std::size_t>(argentine.id)].appearance_history = 0x0FFF;  // 12 of 16
    EXPECT_EQ(manager->would_grant_work_permit(argentine, &t.nations[0], &offer, nullptr, 0), 1);
    manager->staff_info()[static_cast<std::size_t>(argentine.id)].appearance_history = 0x07FF;  // 11 of 16
    EXPECT_EQ(manager->would_grant_work_permit(argentine, &t.nations[0], &offer, nullptr, 0), 0);
}

TEST_F(PERMIT_TEST, the_history_moves_on_at_most_sixteen_places)
{
    const std::size_t id = static_cast<std::size_t>(player(16));
    // The figure goes from 10 to 12, so the bits move up two places: 0x00F0 becomes 0x03C0, and
    // the lowest bit is set for the newest match, giving 0x03C1.
    manager->staff_info()[id].appearance_history = 0x00F0;
    manager->staff_info()[id].history_figure = 10;
    manager->update_caps_history(player(16), 12);
    EXPECT_EQ(static_cast<std::uint16_t>(manager->staff_info()[id].appearance_history), 0x03C1);
    // The figure jumps by 988, far more than the field is wide. The move is held to sixteen
    // places, which empties the old history and leaves just the newest bit; the figure itself is
    // stored in full.
    manager->update_caps_history(player(16), 1000);
    EXPECT_EQ(static_cast<std::uint16_t>(manager->staff_info()[id].appearance_history), 0x0001);
    EXPECT_EQ(+manager->staff_info()[id].history_figure, 1000);
}

TEST_F(PERMIT_TEST, five_years_under_a_permit_make_a_national_and_the_review_repairs_the_flag)
{
    STAFF& old_hand = person(player(16));
    STAFF& newcomer = person(player(17));
    // Dated 1996, five years before the game's year, which is just enough: the review makes
    // England his second nation and drops the permit. The newcomer's permit of 2000 stays.
    manager->add_work_permit(old_hand.id, 0, 2001 - 5, 0);
    manager->add_work_permit(newcomer.id, 0, 2000, 1);
    // The newcomer's flag was lost; his other bits stay when the review sets it again.
    STAFF_TRANSFER_INFO& info = manager->staff_info()[static_cast<std::size_t>(newcomer.id)];
    // Overwrites the whole field, which removes the permit flag while the permit itself stays in
    // the list. The review has to set the flag again from the list without clearing the other bit.
    info.flags = staff_next_sale;
    manager->review_work_permits();
    EXPECT_EQ(+old_hand.second_nation, 0);
    EXPECT_EQ(manager->get_work_permit(old_hand.id), nullptr);
    ASSERT_EQ(manager->work_permits().size(), 1u);
    EXPECT_EQ(+info.flags, staff_next_sale | staff_work_permit);
    ASSERT_NE(manager->get_work_permit(newcomer.id), nullptr);
    // A move to a club that asks for none drops the permit; a move back grants a new one.
    manager->update_work_permit(newcomer, &club(9));
    EXPECT_EQ(manager->get_work_permit(newcomer.id), nullptr);
    EXPECT_TRUE(manager->work_permits().empty());
    manager->update_work_permit(newcomer, &club(2));
    ASSERT_NE(manager->get_work_permit(newcomer.id), nullptr);
    // The permit of 2000 was dropped by the move to Scotland, so the new one carries the present
    // year and his five years start again.
    EXPECT_EQ(+manager->get_work_permit(newcomer.id)->year, 2001);
}

TEST_F(PERMIT_TEST, a_new_game_gives_the_foreign_players_in_england_their_permits)
{
    // Two Argentines at English clubs: one since 1999, one who joined in 1995.
    STAFF& recent = person(player(16));
    STAFF& settled = person(player(17));
    // Moved by their own records only, as the start of a game would find them: the club and the
    // date of joining are what decide here.
    recent.club = 1;
    recent.club_joined = dmy(1, 6, 1999);
    settled.club = 2;
    settled.club_joined = dmy(1, 6, 1995);
    recent.international_caps = 14;
    settled.international_caps = 6;
    manager->initialise_work_permits();
    ASSERT_NE(manager->get_work_permit(recent.id), nullptr);
    // The permit is dated from the year he joined, so time already spent in England counts towards
    // the five years. The player who came in 1995 is past them and gets England as second nation
    // instead of a permit.
    EXPECT_EQ(+manager->get_work_permit(recent.id)->year, 1999);
    EXPECT_EQ(manager->get_work_permit(settled.id), nullptr);
    EXPECT_EQ(+settled.second_nation, 0);
    // The history is filled in from the caps, but not one bit for each: 14 caps give fourteen set
    // bits, and 6 caps give thirteen.
    EXPECT_EQ(+manager->staff_info()[static_cast<std::size_t>(recent.id)].appearance_history, 0x3FFF);
    EXPECT_EQ(+manager->staff_info()[static_cast<std::size_t>(settled.id)].appearance_history, 0x1FFF);
}

}  // namespace
}  // namespace transfer_test
