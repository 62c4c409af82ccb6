// Releases: the pay-off, a person listed twice, the board's objection, loanees, the count per club, and the
// offers of a released player.
#include <algorithm>

#include "code/services/manager_tenure.h"
#include "code/services/transfers.h"
#include "tests/transfer/transfer_world.h"

namespace transfer_test {
namespace {

// The contract manager ends a contract by forgetting it.
struct TENURE : MANAGER_TENURE_CALLS {
    explicit TENURE(CONTRACTS& held) : held(held) {}
    CONTRACTS& held;
    void remove_contract(const STAFF& person) const override { held.main.erase(std::int32_t{person.id}); }
};

struct BOARD : DEAL_VERDICT_CALLS {
    int objection = 0;
    mutable int reported = 0;
    mutable int noted = 0;
    int check_release_objection(const STAFF&, const CLUB&) const override { return objection; }
    void report_release_objection(const STAFF&, const CLUB&, int) const override { ++reported; }
    void note_release(const STAFF&, const CLUB&) const override { ++noted; }
};

class RELEASE_TEST : public TRANSFER_TEST {
protected:
    // The releases of the next part of the day.
    void release() { manager->release_free_transfer_staff(); }

    TENURE tenure{contracts};
    BOARD board;
    SCOPED_SERVICE<MANAGER_TENURE_CALLS> s6{&tenure};
    SCOPED_SERVICE<DEAL_VERDICT_CALLS> s7{&board};
};

struct PAY_OFF_CASE {
    const char* name;
    int type;
    int days_left;
    std::int32_t wage;
    std::int32_t pay_off;  // as given
    std::int64_t expected;
};

TEST_F(RELEASE_TEST, a_release_pays_off_what_is_left_of_a_fixed_term_contract_and_never_less_than_nothing)
{
    const PAY_OFF_CASE cases[] = {
        {"70 days at 7,000", contract_fixed_term, 70, 7000, -1, 70000},
        {"a contract that has run out", contract_fixed_term, -10, 7000, -1, 0},
        {"a rolling contract", contract_rolling, 70, 7000, -1, 0},
        {"a pay-off given", contract_rolling, 70, 7000, 12345, 12345},
        {"a negative pay-off given", contract_fixed_term, 70, 7000, -20, 0},
    };
    int p = 0;
    for (const PAY_OFF_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t person = player(p++);
        STAFF_CONTRACT& contract = contracts.main[person];
        contract.set_type(c.type);
        contract.wage = c.wage;
        contract.end_date = game_state().today.add_days(static_cast<std::int16_t>(c.days_left));
        const std::int32_t club = contract.club;
        budgets.wages.clear();
        manager->add_free_transfer_staff(person, 1, c.pay_off);
        release();
        std::int64_t paid = 0;
        for (const auto& [payer, amount] : budgets.wages) {
            EXPECT_EQ(payer, club);
            paid += amount;
        }
        EXPECT_EQ(paid, c.expected);
        EXPECT_EQ(contracts.main.count(person), 0u);
        EXPECT_EQ(+database_tables().staff[person].value, 0);
        EXPECT_EQ(+database_tables().staff[person].club, no_link);
    }
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(RELEASE_TEST, a_person_listed_twice_is_released_once_and_recorded_once)
{
    const std::int32_t person = player(3);
    const std::int32_t club = contracts.main[person].club;
    manager->add_free_transfer_staff(person, 1, -1);
    manager->add_free_transfer_staff(person, 0, -1);
    EXPECT_TRUE(manager->is_free_transfer_staff(person));
    EXPECT_EQ(manager->count_free_transfer_staff(&database_tables().clubs[club]), 2);
    release();
    EXPECT_FALSE(manager->is_free_transfer_staff(person));
    ASSERT_EQ(manager->past_transfers().size(), 1u);
    const PAST_TRANSFER record = manager->past_transfers()[0];
    EXPECT_EQ(+record.person, person);
    EXPECT_EQ(+record.from_club, club);
    EXPECT_EQ(+record.to_club, -1);
    EXPECT_EQ(+record.fee, 0);
    EXPECT_EQ(+record.kind, past_transfer_released);
    EXPECT_EQ(budgets.wages.size(), 1u);

    // A player on loan is neither listed (reported) nor released.
    const std::int32_t loanee = player(5);
    contracts.loanees.insert(loanee);
    manager->add_free_transfer_staff(loanee, 1, -1);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_FALSE(manager->is_free_transfer_staff(loanee));
    manager->free_transfer_staff(loanee, contracts.main[loanee].club, 1, -1, 0);
    EXPECT_EQ(manager->past_transfers().size(), 1u);

    // Recording only: a past transfer of kind 5 and nothing else.
    const std::int32_t other = player(4);
    manager->free_transfer_staff(other, contracts.main[other].club, 0, -1, 1);
    EXPECT_EQ(+manager->past_transfers().back().kind, past_transfer_staff_move);
    EXPECT_EQ(contracts.main.count(other), 1u);
}

TEST_F(RELEASE_TEST, a_human_clubs_board_can_stop_a_release_which_is_then_dropped)
{
    const std::int32_t person = player(6);
    const std::int32_t club = contracts.main[person].club;
    humans.clubs.insert(club);
    board.objection = 512;
    manager->add_free_transfer_staff(person, 0, -1);
    release();
    EXPECT_EQ(+board.reported, 1);
    EXPECT_EQ(contracts.main.count(person), 1u);
    EXPECT_TRUE(manager->past_transfers().empty());
    EXPECT_FALSE(manager->is_free_transfer_staff(person));

    // Without an objection the board notes it; an immediate release never asks.
    board.objection = 0;
    manager->add_free_transfer_staff(person, 0, -1);
    release();
    EXPECT_EQ(+board.noted, 1);
    EXPECT_EQ(contracts.main.count(person), 0u);
    board.objection = 2048;
    const std::int32_t other = player(6 + 24);
    manager->add_free_transfer_staff(other, 1, -1);
    release();
    EXPECT_EQ(+board.reported, 1);
    EXPECT_EQ(contracts.main.count(other), 0u);
}

TEST_F(RELEASE_TEST, a_released_players_offers_are_cancelled_and_his_money_terms_end)
{
    const std::int32_t person = player(7);
    const TRANSFER_OFFER offer = bid(person, 2);
    manager->add_first_team_appearance_money(APPEARANCE_MONEY{person, 50000, 10, 3});
    manager->staff_info()[static_cast<std::size_t>(person)].flags |= staff_first_team_money;
    manager->add_free_transfer_staff(person, 1, -1);
    release();
    const TRANSFER_OFFER* cancelled = manager->get_offer_slot(offer.index);
    ASSERT_NE(cancelled, nullptr);
    EXPECT_EQ(+cancelled->state, 16);
    EXPECT_TRUE(std::find(contract_offers.removed.begin(), contract_offers.removed.end(), std::make_pair(person, std::int32_t{2})) !=
                contract_offers.removed.end());
    EXPECT_TRUE(manager->first_team_appearance_money().empty());
    EXPECT_EQ(manager->get_staff_info(person).flags & staff_first_team_money, 0);
}

}  // namespace
}  // namespace transfer_test
