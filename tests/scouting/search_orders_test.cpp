/*
 * Checks the comparison functions that sort search results, and the rule that picks one of them
 * from a search's sort bits. The fixture gives people ages, values, caps and contracts that often
 * tie, and random_list draws entries with ties of their own. One test runs each order over all
 * pairs and triples of such a list, a second compares the chosen function by pointer, and a third
 * works through single comparisons. A negative answer puts the first entry ahead; a null function
 * stands for no order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "code/scouting/search_orders.h"
#include "code/services/contracts.h"
#include "tests/scouting/scouting_fixture.h"

using namespace scouting_test;

namespace {

// Contracts for every third person, with wages and end dates that repeat.
struct SOME_CONTRACTS : CONTRACT_MANAGER_SERVICES {
    std::map<std::int32_t, STAFF_CONTRACT> deals;
    const STAFF_CONTRACT* get_contract(const STAFF& person) const override
    {
        const auto at = deals.find(+person.id);
        return at == deals.end() ? nullptr : &at->second;
    }
};

class SearchOrders : public SCOUTING_GAME_TEST {
protected:
    void SetUp() override
    {
        SCOUTING_GAME_TEST::SetUp();
        for (std::int32_t id = first_player; id < first_scout; id += 3) {
            STAFF_CONTRACT deal;
            deal.person = id;
            deal.club = staff(id).club;
            deal.wage = 1000 * (id % 4);
            deal.end_date = DATE::DATE_from_dmy(30, 5, 2002 + id % 3);
            contracts.deals[id] = deal;
        }
        install_service<CONTRACT_MANAGER_SERVICES>(&contracts);
        for (std::int32_t id = 0; id < first_human; ++id) {
            // Small remainders make ties: ages run from 18 to 37, values from 0 to 20,000 in steps
            // of 5,000, and caps from 0 to 2. An order that mishandles equal keys shows it only
            // when keys are equal.
            staff(id).age = static_cast<std::int16_t>(18 + id % 20);
            staff(id).value = 5000 * (id % 5);
            staff(id).international_caps = static_cast<std::uint8_t>(id % 3);
        }
        staff(first_player + 5).club = no_link;  // a person without a club
        staff(first_player + 6).nation = no_link;  // nor a nation
    }
    void TearDown() override
    {
        install_service<CONTRACT_MANAGER_SERVICES>(nullptr);
        SCOUTING_GAME_TEST::TearDown();
    }

    // People are drawn with repeats, so one person can hold several entries. count must be at
    // least 1, because the last entry is copied from the first; the list returned holds count + 1.
    std::vector<SEARCH_RESULT> random_list(std::mt19937& random, int count)
    {
        std::vector<SEARCH_RESULT> list;
        for (int i = 0; i < count; ++i) {
            const std::int32_t id = static_cast<std::int32_t>(random() % first_human);
            SEARCH_RESULT entry = make_search_result(staff(id), first_human);
            entry.current_estimate = static_cast<std::int32_t>(random() % 5) * 1250;
            entry.current_grade = static_cast<std::uint8_t>(random() % 6);
            entry.future_grade = static_cast<std::uint8_t>(random() % 6);
            entry.status_key = static_cast<std::uint8_t>(random() % 4);
            entry.note_key = random() % 3 == 0 ? 255 : static_cast<std::uint8_t>(random() % 5);
            list.push_back(entry);
        }
        // One entry whose person is gone.
        SEARCH_RESULT gone = list.front();
        // No person has this id, so each order has to place an entry it can't look up, and do so
        // consistently against the others.
        gone.name.staff_id = 100000;
        list.push_back(gone);
        return list;
    }

    SOME_CONTRACTS contracts;
};

// The orders may answer any positive or negative number; reducing it to -1, 0 or 1 lets a
// comparison be checked against its reverse by plain negation.
int sign(int value) { return (value > 0) - (value < 0); }

TEST_F(SearchOrders, EveryOrderIsAStrictWeakOrder)
{
    const std::vector<SEARCH_RESULT_ORDER> orders = {
        compare_results_by_name, compare_results_by_best_rating, compare_results_by_current_rating,
        compare_results_by_potential_rating, compare_results_by_status, compare_results_by_note,
        compare_results_by_international_status, compare_results_by_club, compare_results_by_club_or_nation,
        compare_results_by_based, compare_results_by_position, compare_results_by_job, compare_results_by_value,
        compare_results_by_reputation, compare_results_by_statistic, compare_results_by_player_attribute,
        compare_results_by_staff_attribute, compare_results_by_nationality, compare_results_by_age,
        compare_results_by_caps, compare_results_by_international_goals, compare_results_by_form,
        compare_results_by_morale, compare_results_by_condition, compare_results_by_wage,
        compare_results_by_contract_expiry, compare_results_by_release_clause, compare_results_by_matches_watched,
        compare_results_by_report_goals, compare_results_by_report_assists, compare_results_by_report_conceded,
        compare_results_by_report_rating, compare_results_by_last_match};
    ASSERT_EQ(orders.size(), 33u);
    std::mt19937 random(17);
    SEARCH_SORT_CONTEXT context;
    context.viewer = &human();
    context.stat_column = 2;
    context.sort_attribute = 21;
    for (std::size_t o = 0; o < orders.size(); ++o) {
        SCOPED_TRACE(::testing::Message() << "order " << o);
        const std::vector<SEARCH_RESULT> list = random_list(random, 24);
        const auto cmp = [&](std::size_t a, std::size_t b) { return sign(orders[o](list[a], list[b], context)); };
        for (std::size_t a = 0; a < list.size(); ++a) {
            ASSERT_EQ(cmp(a, a), 0);
            for (std::size_t b = 0; b < list.size(); ++b) {
                ASSERT_EQ(cmp(a, b), -cmp(b, a)) << a << " " << b;
                // Sorting needs both rules: less-than must carry through a third entry, and so
                // must equality. Two entries tied with a common third but not with each other
                // would break the second rule. With 25 entries this makes 15,625 triples for each
                // order.
                for (std::size_t c = 0; c < list.size(); ++c) {
                    if (cmp(a, b) < 0 && cmp(b, c) < 0) {
                        ASSERT_LT(cmp(a, c), 0);
                    }
                    if (cmp(a, b) == 0 && cmp(b, c) == 0) {
                        ASSERT_EQ(cmp(a, c), 0);
                    }
                }
            }
        }
    }
}

TEST_F(SearchOrders, TheRuleOfTheSortBits)
{
    struct CASE {
        std::int32_t sort_bits;
        std::uint32_t high;
        bool staff;
        SEARCH_RESULT_ORDER order;
    };
    // Priority doesn't follow bit size: 0x400 wins over the higher 0x20000000, while 0x10000000
    // wins over the lower 0x4. Bit 0x1 needs a grade bit in high to choose an order, 0x800 is
    // settled by the staff flag, and a bit without an order gives null.
    const CASE cases[] = {
        {0x1, 0x800000, false, compare_results_by_best_rating},
        {0x1, 0x1000000, false, compare_results_by_current_rating},
        {0x1, 0x2000000, false, compare_results_by_potential_rating},
        {0x1, 0, false, nullptr},
        {0x4, 0, false, compare_results_by_name},
        {0x400 | 0x20000000, 0, false, compare_results_by_statistic},
        {0x800, 0, true, compare_results_by_staff_attribute},
        {0x800, 0, false, compare_results_by_player_attribute},
        {0x10000000 | 0x4, 0, false, compare_results_by_last_match},
        {0x20000000, 0, false, compare_results_by_note},
        {0x400000, 0, false, compare_results_by_release_clause},
        {0x40000000, 0, false, nullptr},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(choose_result_order(c.sort_bits, c.high, c.staff), c.order) << std::hex << c.sort_bits << " " << c.high;
}

TEST_F(SearchOrders, ReputationStepContractsAndTheStarColumn)
{
    SEARCH_SORT_CONTEXT context;
    context.viewer = &human();
    SEARCH_RESULT young = make_search_result(staff(1), first_human), exact = make_search_result(staff(2), first_human),
                  old = make_search_result(staff(3), first_human);
    // The higher counted value goes first. The 20-year-old's 3,000 counts as 3,750, which loses to
    // the 40-year-old's 3,750 counted as 3,751 but beats 3,749.
    staff(1).age = 20, staff(2).age = 40, staff(3).age = 40;
    young.current_estimate = 3000, exact.current_estimate = 3750, old.current_estimate = 3749;
    EXPECT_GT(compare_results_by_reputation(young, exact, context), 0) << "3,750 counts as 3,751";
    EXPECT_LT(compare_results_by_reputation(young, old, context), 0) << "a young 3,000 counts as 3,750";

    // Two persons without a contract are equal at once under the contract orders; those without go first.
    const SEARCH_RESULT none_a = make_search_result(staff(first_player + 1), first_human);
    const SEARCH_RESULT none_b = make_search_result(staff(first_player + 2), first_human);
    // first_player has a deal from the fixture and the two after him have none, since deals go to
    // every third person.
    const SEARCH_RESULT with = make_search_result(staff(first_player), first_human);
    EXPECT_EQ(compare_results_by_wage(none_a, none_b, context), 0);
    EXPECT_EQ(compare_results_by_contract_expiry(none_a, none_b, context), 0);
    EXPECT_LT(compare_results_by_wage(none_a, with, context), 0);

    // The star column by the grade option.
    SEARCH_RESULT a = with, b = none_a;
    // The entry a has grades 2 now and 5 later, b has 4 and 1. The higher of both gives 5 against
    // 4 and a leads; current gives 2 against 4 and b leads; future gives 5 against 1 and a leads
    // again.
    a.current_grade = 2, a.future_grade = 5;
    b.current_grade = 4, b.future_grade = 1;
    EXPECT_LT(choose_result_order(1, 0x800000, false)(a, b, context), 0) << "any: the higher of both";
    EXPECT_GT(choose_result_order(1, 0x1000000, false)(a, b, context), 0) << "current";
    EXPECT_LT(choose_result_order(1, 0x2000000, false)(a, b, context), 0) << "future";
}

}  // namespace
