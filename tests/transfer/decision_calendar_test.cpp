// The decision calendar: filing decisions on the ring, the daily driver's parts of a day, the weekly sweep of
// overdue offers, ticks out of order, and the residence nationality of day 100.
#include <algorithm>

#include "code/database/names/index_global_names.h"
#include "tests/transfer/transfer_world.h"

namespace {

using namespace transfer_test;

bool filed_in(const TRANSFER_MANAGER& m, int list, std::int32_t slot)
{
    const std::vector<std::int32_t>& items = m.decision_list(list);
    return std::find(items.begin(), items.end(), slot) != items.end();
}

bool moment_before(const DATE& a, int a_time, const DATE& b, int b_time)
{
    return a < b || (a == b && a_time < b_time);
}

// Moves the game and the market to a date and part of a day.
void play_until(TRANSFER_MANAGER& m, const DATE& date, std::uint8_t time_of_day)
{
    while (moment_before(m.current_date(), m.current_time_of_day(), date, time_of_day)) {
        game_state().today = m.current_date();
        game_state().time_of_day = m.current_time_of_day();
        m.process_time_of_day(game_state().today, game_state().time_of_day);
    }
    game_state().today = date;
    game_state().time_of_day = time_of_day;
}

class CALENDAR_TEST : public TRANSFER_TEST {
protected:
    // An offer in slot 0 whose next decision is left to the test.
    TRANSFER_OFFER& offer()
    {
        if (!manager->get_offer_slot(0)) {
            humans.clubs = {0};
            bid(player(0), 1);
        }
        return *manager->get_offer_slot(0);
    }
};

struct SCHEDULE_CASE {
    std::uint8_t time_of_day;
    int days;
    int extra;
    int ring_day;  // from the current ring day
    int list_time;
    int errors;
};

TEST_F(CALENDAR_TEST, decisions_are_filed_on_the_ring)
{
    const SCHEDULE_CASE cases[] = {
        {2, 0, 1, 1, 0, 0},    // the next part of the day is tomorrow morning
        {0, 0, 1, 0, 1, 0},    // this afternoon
        {1, 5, 2, 6, 0, 0},    // five days on, two parts later
        {0, 49, 0, 49, 0, 0},  // the list just behind today's
        {0, 50, 0, 10, 0, 1},  // too far: reported, ten days
    };
    for (const SCHEDULE_CASE& c : cases) {
        SCOPED_TRACE(c.days);
        reports.clear();
        game_state().time_of_day = c.time_of_day;
        TRANSFER_OFFER& o = offer();
        manager->schedule_decision(o, c.days, c.extra);
        const int ring_day = (manager->ring_index() + c.ring_day) % decision_ring_days;
        EXPECT_TRUE(filed_in(*manager, ring_day * 3 + c.list_time, 0));
        EXPECT_EQ(+o.decision_time_of_day, c.list_time);
        EXPECT_EQ(reports.error_count(), static_cast<std::size_t>(c.errors));
    }
}

TEST_F(CALENDAR_TEST, a_part_of_the_day_is_processed_once_and_the_day_moves_on_after_the_evening)
{
    const DATE today = game_state().today;
    manager->process_time_of_day(today, 0);
    EXPECT_EQ(manager->current_date(), today);
    EXPECT_EQ(manager->current_time_of_day(), 1);
    // The same tick again is reported and changes nothing.
    manager->process_time_of_day(today, 0);
    EXPECT_EQ(manager->current_time_of_day(), 1);
    EXPECT_EQ(reports.error_count(), 1u);
    manager->process_time_of_day(today, 1);
    manager->process_time_of_day(today, 2);
    EXPECT_EQ(manager->current_date(), today.add_days(1));
    EXPECT_EQ(manager->current_time_of_day(), 0);
    EXPECT_EQ(manager->ring_index(), 1);
    // A later tick is reported and catches up the parts between, day by day.
    reports.clear();
    manager->process_time_of_day(today.add_days(3), 1);
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(manager->current_date(), today.add_days(3));
    EXPECT_EQ(manager->current_time_of_day(), 2);
    EXPECT_EQ(manager->ring_index(), 3);
}

TEST_F(CALENDAR_TEST, a_processed_list_is_emptied_for_the_next_round_of_the_ring)
{
    TRANSFER_OFFER& o = offer();
    manager->schedule_decision(o, 3, 0);
    const int list = (manager->ring_index() + 3) % decision_ring_days * 3;
    ASSERT_TRUE(filed_in(*manager, list, 0));
    play_until(*manager, game_state().today.add_days(3), 1);
    EXPECT_TRUE(manager->decision_list(list).empty());
}

TEST_F(CALENDAR_TEST, decisions_across_the_end_of_a_leap_year_fall_on_their_day)
{
    // 20 December 2004 (a leap year) to 9 January 2005: 20 days, of which a 365-day count finds 19.
    game_state().today = DATE::DATE_from_dmy(20, 11, 2004);
    manager->process_time_of_day(game_state().today, 0);
    game_state().time_of_day = 1;
    TRANSFER_OFFER& o = offer();
    manager->schedule_decision(o, 20, 0);
    const DATE due = DATE::DATE_from_dmy(9, 0, 2005);
    EXPECT_EQ(DATE(o.decision_date), due);
    play_until(*manager, due, 1);
    EXPECT_EQ(manager->current_date(), due);
    EXPECT_TRUE(filed_in(*manager, manager->ring_index() * 3 + 1, 0));
}

struct SWEEP_CASE {
    std::uint8_t state;
    bool refiled;
};

TEST_F(CALENDAR_TEST, the_weekly_sweep_refiles_overdue_offers_that_nothing_else_decides)
{
    const SWEEP_CASE cases[] = {{9, true}, {0, true}, {10, true}, {7, false}, {8, false}, {19, false}};
    // 2 July 2001 is day 182 of the year, a multiple of 7.
    game_state().today = DATE::DATE_from_dmy(2, 6, 2001);
    manager->process_time_of_day(game_state().today.subtract_days(1), 2);
    for (int i = 0; i < 6; ++i) bid(player(i), 1 + i);
    for (int i = 0; i < 6; ++i) {
        TRANSFER_OFFER& o = *manager->get_offer_slot(i);
        o.state = cases[i].state;
        o.decision_date = DATE::DATE_from_dmy(20, 5, 2001);
    }
    manager->process_time_of_day(game_state().today, 0);
    const DATE tomorrow = game_state().today.add_days(1);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(int{cases[i].state});
        const TRANSFER_OFFER& o = *manager->get_offer_slot(i);
        EXPECT_EQ(DATE(o.decision_date) == tomorrow, cases[i].refiled);
        if (cases[i].refiled) {
            EXPECT_TRUE(filed_in(*manager, (manager->ring_index() + 1) % decision_ring_days * 3, i));
        }
    }
}

struct RESIDENCE_CASE {
    const char* name;
    std::int32_t* rule_nation;  // the index global the club's nation stands for, or null
    int player;                 // his club: p % 24 (0-7 England, 8-15 Scotland, 16-23 Argentina)
    std::int32_t nation;
    DATE joined;
    bool granted;
};

TEST_F(CALENDAR_TEST, residence_nationality_on_day_100)
{
    const RESIDENCE_CASE cases[] = {
        {"two years suffice in Portugal", &PORTUGAL, 8, 2, DATE::DATE_from_day_of_year(50, 2002), true},
        {"joined on day 100 two years ago", &PORTUGAL, 8, 2, DATE::DATE_from_day_of_year(100, 2003), false},
        {"Finland needs ten years", &FINLAND, 8, 2, DATE::DATE_from_day_of_year(50, 1996), false},
        {"more than ten years in Finland", &FINLAND, 8, 2, DATE::DATE_from_day_of_year(99, 1995), true},
        {"five years elsewhere in Europe", nullptr, 0, 2, DATE::DATE_from_day_of_year(99, 2000), true},
        {"four years elsewhere in Europe", nullptr, 0, 2, DATE::DATE_from_day_of_year(101, 2000), false},
        {"outside Europe", nullptr, 16, 1, DATE::DATE_from_day_of_year(0, 1990), false},
        {"an EU national", &PORTUGAL, 8, 0, DATE::DATE_from_day_of_year(0, 1990), false},
    };
    database_tables().nations[0].eu_status = 2;
    for (const RESIDENCE_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t saved = c.rule_nation ? *c.rule_nation : 0;
        if (c.rule_nation) *c.rule_nation = 1;
        STAFF& person = database_tables().staff[player(c.player)];
        person.nation = c.nation;
        person.second_nation = -1;
        person.club_joined = c.joined;
        manager->grant_residence_nationalities(DATE::DATE_from_day_of_year(100, 2005));
        EXPECT_EQ(+person.second_nation, c.granted ? database_tables().clubs[person.club].nation : -1);
        if (c.rule_nation) *c.rule_nation = saved;
    }
}

// The driver advances what falls due: a bid the human seller is handed and never answers leaves the market two
// weeks later.
TEST_F(CALENDAR_TEST, an_unanswered_bid_to_a_human_seller_is_removed_after_two_weeks)
{
    TRANSFER_OFFER& filed = offer();
    const DATE handed = DATE(filed.decision_date);
    const std::uint8_t time_of_day = filed.decision_time_of_day;
    play_until(*manager, handed.add_days(1), time_of_day);
    ASSERT_NE(manager->get_offer_slot(0), nullptr);
    EXPECT_EQ(manager->get_offer_slot(0)->state, 4);
    play_until(*manager, handed.add_days(15), time_of_day);
    EXPECT_EQ(manager->offer_count(), 0);
    EXPECT_FALSE(manager->get_staff_info(player(0)).offer_count);
}

}  // namespace
