/*
 * Follows a scout report request through its life: asked for, advanced by reports, then dropped in
 * the evening once finished or lapsed. Requests sit in one list kept in order of person and club;
 * player screens read it to decide what they may offer, and process_day clears it, but only at the
 * evening time of day. Small services installed for the tests decide which clubs humans manage,
 * who is injured and what a club has in its account.
 */
#include <gtest/gtest.h>

#include <set>

#include "code/scouting/player_search.h"
#include "code/scouting/scout_manager.h"
#include "code/services/contracts.h"
#include "code/services/finance.h"
#include "code/services/managers.h"
#include "code/services/people.h"
#include "tests/scouting/scouting_fixture.h"
#include "tests/scouting/scouting_world.h"

using namespace scouting_test;

namespace {

// Only club 0 belongs to a human unless a test adds more, so a request made for another club
// lapses in the evening.
struct HUMAN_CLUBS : MANAGER_SERVICES {
    std::set<std::int32_t> clubs{0};
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override
    {
        return clubs.count(+club.id) != 0;
    }
};

struct INJURED : INJURY_SERVICES {
    std::set<std::int32_t> people;
    int get_injury_status(const STAFF& person) const override { return people.count(+person.id) ? 2 : 0; }
};

struct BALANCES : FINANCE_SERVICES {
    std::int64_t balance = 0;
    bool get_balance(const CLUB&, std::int64_t* out) const override
    {
        *out = balance;
        return true;
    }
};

class Requests : public SCOUTING_GAME_TEST {
protected:
    void SetUp() override
    {
        SCOUTING_GAME_TEST::SetUp();
        // Months count from 0, so this is 1 March 2002.
        game_state().today = DATE::DATE_from_dmy(1, 2, 2002);
        game_state().time_of_day = 2;
    }
    void TearDown() override
    {
        // The game state is shared between tests, so the evening set above is taken back.
        game_state().time_of_day = 0;
        SCOUTING_GAME_TEST::TearDown();
    }
    const CLUB* own_club() { return &database_tables().clubs[0]; }
    // The human's slot 3 with the first scout of club 0.
    PLAYER_SEARCH& scout_search()
    {
        PLAYER_SEARCH& search = *manager->get_search(3, nullptr);
        search.set_scout(&staff(first_scout));
        return search;
    }

    HUMAN_CLUBS humans;
    // Declared after the service it installs: members are destroyed in reverse order, so the
    // service is uninstalled before the object goes.
    SCOPED_SERVICE<MANAGER_SERVICES> humans_installed{&humans};
};

// A null club stands for the human's own club 0. The requests are added out of order on purpose:
// person comes first in the order and club second, giving b for club 0, b for club 3, then a.
TEST_F(Requests, RequestsStaySortedAndAdvanceToTheirEnd)
{
    const std::int32_t a = first_player + 5, b = first_player + 2;
    ASSERT_EQ(manager->add_scout_report_request(&staff(a), nullptr), 1);
    ASSERT_EQ(manager->add_scout_report_request(&staff(b), &database_tables().clubs[3]), 1);
    ASSERT_EQ(manager->add_scout_report_request(&staff(b), nullptr), 1);
    const auto& r = manager->requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(std::int32_t{r[0].person}, b);
    EXPECT_EQ(std::int32_t{r[0].club}, 0);
    EXPECT_EQ(std::int32_t{r[1].club}, 3);
    EXPECT_EQ(std::int32_t{r[2].person}, a);
    EXPECT_EQ(manager->has_scout_report(a, 0, 0), 1);
    // Due only once its date lies before today.
    EXPECT_EQ(manager->has_scout_report(a, 0, 1), 0);
    std::vector<STAFF> asked;
    EXPECT_EQ(manager->get_requested_players(nullptr, &asked), 1);
    // Three requests exist, but the one made for club 3 does not count for this human.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(+asked[0].id, b);
    // Three reports end it.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager->advance_scout_report_request(&staff(a), nullptr), 1);
    // A finished request no longer counts as a report under way, yet it stays in the list: the
    // size of 2 below is this one and b's for club 3.
    EXPECT_EQ(manager->has_scout_report(a, 0, 0), 0);
    EXPECT_EQ(manager->remove_scout_report_request(&staff(b), own_club()), 1);
    // The second removal finds nothing and must not fall back on the request that club 3 has for
    // the same person.
    EXPECT_EQ(manager->remove_scout_report_request(&staff(b), own_club()), 0);
    EXPECT_EQ(manager->requests().size(), 2u);
    // Without a human at the screen and no club there is nothing to ask for.
    screen.at_screen = nullptr;
    EXPECT_EQ(manager->add_scout_report_request(&staff(a), nullptr), 0);
    EXPECT_GE(reports.error_count(), 1u);
}

TEST_F(Requests, TheEveningDropsLapsedRequests)
{
    INJURED injured;
    SCOPED_SERVICE<INJURY_SERVICES> injuries(&injured);
    const DATE today = game_state().today;
    struct CASE {
        const char* what;
        std::int32_t person;
        std::int32_t club;
        int days_old;
        int progress;
        bool injured;
        bool kept;
    };
    // An injured player's request survives day 30 and goes on day 31. The persons stand in
    // ascending order because the loop below appends them without the sorting that
    // add_scout_report_request does.
    const CASE cases[] = {
        {"fresh", first_player + 5, 0, 0, 0, false, true},
        {"injured within the month", first_player + 6, 0, 30, 0, true, true},
        {"injured after the month", first_player + 7, 0, 31, 0, true, false},
        // Past its month with no match of his club in sight: answered at once, then dropped.
        {"a year old", first_player + 9, 0, 365, 0, false, false},
        {"older than a year", first_player + 10, 0, 366, 0, false, false},
        {"three reports made", first_player + 11, 0, 1, 3, false, false},
        {"his club is no longer a human's", first_player + 12, 5, 1, 0, false, false},
        {"he joined the asking club", first_player + 24, 0, 1, 0, false, false},
    };
    for (const CASE& c : cases) {
        SCOUT_REPORT_REQUEST request{};
        request.club = c.club;
        request.person = c.person;
        request.date = today.subtract_days(static_cast<std::int16_t>(c.days_old));
        request.progress = static_cast<std::uint8_t>(c.progress);
        manager->requests().push_back(request);
        if (c.injured) injured.people.insert(c.person);
    }
    game_state().time_of_day = 1;
    // At another time of day process_day returns 0 and leaves the whole list alone, lapsed
    // requests included.
    EXPECT_EQ(manager->process_day(), 0);
    EXPECT_EQ(manager->requests().size(), std::size(cases));
    game_state().time_of_day = 2;
    EXPECT_EQ(manager->process_day(), 1);
    for (const CASE& c : cases) EXPECT_EQ(manager->has_scout_report(c.person, c.club, 0) == 1, c.kept && c.progress < 3) << c.what;
    std::set<std::int32_t> left;
    for (const SCOUT_REPORT_REQUEST& r : manager->requests()) left.insert(+r.person);
    for (const CASE& c : cases) EXPECT_EQ(left.count(c.person) == 1, c.kept) << c.what;
    EXPECT_TRUE(std::is_sorted(manager->requests().begin(), manager->requests().end(),
                               [](const SCOUT_REPORT_REQUEST& a, const SCOUT_REPORT_REQUEST& b) {
                                   return std::int32_t{a.person} < std::int32_t{b.person};
                               }));
}

// The answers of can_scout_player seen here: 0 a scout covers him already, 1 one could be sent, 2
// no scout or no place to look, 3 asked for already, 4 the trip is too dear.
TEST_F(Requests, WhatThePlayerScreensMayOffer)
{
    BALANCES money;
    SCOPED_SERVICE<FINANCE_SERVICES> finances(&money);
    const std::int32_t scottish = first_player + 8, english = first_player + 4;
    // No scout at work yet.
    EXPECT_EQ(manager->can_scout_player(&staff(scottish), nullptr), 2);
    PLAYER_SEARCH& search = scout_search();
    // A scout without a target covers nations of his own region (every nation of this world is region 0).
    EXPECT_EQ(manager->can_scout_player(&staff(scottish), nullptr), 0);
    // Sent to England he no longer covers Scotland; the club can afford to send one there, or cannot.
    search.target_nation = 0;
    EXPECT_EQ(manager->can_scout_player(&staff(english), nullptr), 0);
    EXPECT_EQ(manager->can_scout_player(&staff(scottish), nullptr), 1);
    // While both nations shared region 0, the trip could be afforded with an empty account. Moving
    // Scotland to region 3 makes it cost more than the balance of 0, until a million is put in.
    database_tables().nations[1].region = 3;
    EXPECT_EQ(manager->can_afford_scouting(1, nullptr), 0);
    EXPECT_EQ(manager->can_scout_player(&staff(scottish), nullptr), 4);
    money.balance = 1000000;
    EXPECT_EQ(manager->can_scout_player(&staff(scottish), nullptr), 1);
    // A region target covers its nations.
    search.target_nation = -1;
    search.target_region = 3;
    EXPECT_EQ(manager->can_scout_player(&staff(scottish), nullptr), 0);
    // Asked already; nowhere to scout.
    manager->add_scout_report_request(&staff(scottish), nullptr);
    EXPECT_EQ(manager->can_scout_player(&staff(scottish), nullptr), 3);
    // With neither club nor nation there is no place to send a scout to, so the answer is 2
    // although a scout is at work.
    STAFF& stateless = staff(english);
    stateless.club = no_link;
    stateless.nation = no_link;
    EXPECT_EQ(manager->can_scout_player(&stateless, nullptr), 2);
}

}  // namespace
