/*
 * Runs the contract manager's daily pass for chosen days and checks what it leaves in its tables.
 * The fixture gives three persons contracts at one club; the tests then set end dates, promises or
 * decision dates directly, call process_time_of_day and read the result back. Its second argument
 * is the time of day, 0 morning, 1 afternoon and 2 evening, and its third switches the pass over
 * persons. The last test needs no world and checks only a step count.
 */
#include <gtest/gtest.h>

#include "code/contract/contract_manager.h"
#include "tests/contract/contract_world.h"

namespace contract_test {
namespace {

class CONTRACT_DAY : public CONTRACT_WORLD {
protected:
    CONTRACT_DAY()
    {
        // The persons must be at their club before the contracts are initialised, as the tests
        // rely on each having one.
        for (std::int32_t id : {1, 2, 3}) put_at_club(id, 0, 11);
        m.initialise_all_staff_contracts();
    }
    void ends(std::int32_t id, const DATE& end, int type)
    {
        STAFF_CONTRACT* c = m.get_contract(id);
        // A failure here leaves only this helper; the test itself goes on.
        ASSERT_NE(c, nullptr);
        c->end_date = end;
        c->set_type(type);
    }
    int type_of(std::int32_t id) { return m.get_contract(id)->get_type(); }
    CONTRACT_MANAGER m;
};

TEST_F(CONTRACT_DAY, contracts_run_out_into_rolling_ones)
{
    struct CASE {
        bool game_proper;
        int days_from_today;
        int type_after;
    } cases[] = {
        // Before the game's start only the contracts ending that very day roll on.
        {false, 0, contract_rolling}, {false, -1, contract_fixed_term}, {false, 1, contract_fixed_term},
        {true, 0, contract_rolling},  {true, -5, contract_rolling},     {true, 1, contract_fixed_term},
    };
    for (const CASE& k : cases) {
        // (Past its first day: on that day a contract ending within a year only meets the twelve-month mark.)
        game_state().game_start_date = k.game_proper ? today().add_days(-1) : today().add_days(30);
        // Every case reuses person 1, so date and type are both set again after an earlier case
        // made his contract rolling.
        ends(1, today().add_days(static_cast<std::int16_t>(k.days_from_today)), contract_fixed_term);
        m.process_time_of_day(today(), 1, 1);  // the afternoon leaves contracts alone
        EXPECT_EQ(type_of(1), contract_fixed_term);
        m.process_time_of_day(today(), 2, 1);
        EXPECT_EQ(type_of(1), k.type_after) << k.game_proper << " " << k.days_from_today;
    }
    ends(1, today(), contract_fixed_term);
    m.process_time_of_day(today(), 2, 0);  // without the person pass
    EXPECT_EQ(type_of(1), contract_fixed_term);
}

TEST_F(CONTRACT_DAY, a_promise_lapses_after_twice_25_less_the_managers_loyalty_days)
{
    // Loyalty 20 gives 2 x (25 - 20) = 10 days and loyalty 1 gives 48; a promise still stands on
    // its last day and is gone the day after.
    person(5).personal_89[0] = 20;
    person(6).personal_89[0] = 1;
    const DATE made = today();
    SQUAD_STATUS_OFFER loyal{1, 0, 5, {}, 2};
    loyal.date = made;
    SQUAD_STATUS_OFFER fickle{2, 0, 6, {}, 1};
    fickle.date = made;
    // Stored out of order on purpose: day 10 expects player 1 in front.
    m.promises() = {fickle, loyal};
    struct CASE {
        int day;
        std::size_t left;
        std::int32_t first_player;
    } cases[] = {{10, 2, 1}, {11, 1, 2}, {48, 1, 2}, {49, 0, -1}};
    // The days must rise, because all cases work on the same list and a lapsed promise does not
    // return.
    for (const CASE& k : cases) {
        m.process_time_of_day(made.add_days(static_cast<std::int16_t>(k.day)), 2, 0);
        ASSERT_EQ(m.promises().size(), k.left) << k.day;
        if (k.left > 0) {
            EXPECT_EQ(+m.promises()[0].player, k.first_player) << k.day;  // sorted again
        }
    }
}

TEST_F(CONTRACT_DAY, mornings_move_the_horizon_and_days_36_and_200_compact_the_calendar)
{
    game_state().today = today().add_days(3);
    m.process_time_of_day(today(), 0, 1);
    EXPECT_EQ(m.horizon[0], today().add_days(7));
    EXPECT_EQ(m.horizon[9], today().add_days(1095));

    for (std::int32_t who : {1, 2, 3}) {
        DECISION_DATE d{who, {}, 0, 3};
        // Persons 1, 2 and 3 get dates 9, 8 and 7 days ahead, so the latest is added first.
        d.date = today().add_days(static_cast<std::int16_t>(10 - who));
        m.add_decision_date(d);
    }
    // Entry 0 now counts as dealt with. Day 35 sorts only the rest, giving 1, 3, 2; day 36 drops
    // the finished entry, leaving 3, 2 and the index at 0.
    m.set_current_decision_index(1);
    m.process_time_of_day(DATE::DATE_from_day_of_year(35, 2001), 2, 0);
    EXPECT_EQ(m.decisions().size(), 3u);
    EXPECT_EQ(+m.decisions()[1].person, 3);  // the pending part sorted by date
    m.process_time_of_day(DATE::DATE_from_day_of_year(36, 2001), 2, 0);
    ASSERT_EQ(m.decisions().size(), 2u);
    EXPECT_EQ(m.current_decision_index(), 0);
    EXPECT_EQ(+m.decisions()[0].person, 3);
    EXPECT_EQ(+m.decisions()[1].person, 2);
}

TEST(CONTRACT_YEAR_END, the_progress_line_counts_a_step_per_250_persons_and_at_least_one)
{
    // Whole division by 250: 499 gives 1, 500 gives 2, 100249 gives 400, and 0 is raised to 1.
    const int cases[][2] = {{0, 1}, {249, 1}, {499, 1}, {500, 2}, {100000, 400}, {100249, 400}};
    for (const auto& c : cases) EXPECT_EQ(year_end_progress_steps(c[0]), c[1]) << c[0];
}

}  // namespace
}  // namespace contract_test
