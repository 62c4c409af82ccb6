// A manager's requests to his board: the season's limit by the chairman's patience, the confidence bar, the
// stadium's and the transfer funds' rules, the extra time granted once, and the answer's news and text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/comp_text.h"
#include "base/random.h"
#include "code/database/jobs.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/services/comp_team_stats.h"
#include "code/services/competitions.h"
#include "code/services/finance.h"
#include "tests/contract/contract_world.h"
#include "tests/manager/board_fakes.h"
#include "tests/support/test_world.h"

namespace manager_test {
namespace {

using contract_test::CONTRACT_WORLD;

constexpr std::int32_t manager = 20;

using LEAGUE = BOARD_LEAGUE;
using MONEY = BOARD_MONEY;

// Club 0 (reputation 6000, division 0, ground 0 of 20,000 it owns) is managed by the human in slot 20
// (reputation 6000),
// in his job for 100 days; person 6 is its chairman (patience 10, ambition 10, business 10).
class BOARD_REQUESTS : public CONTRACT_WORLD {
protected:
    BOARD_REQUESTS() : league_installed(&league), money_installed(&money)
    {
        store = create_news(nullptr);
        test_support::allocate_with_ids(t.comps, 1);
        test_support::allocate_with_ids(t.stadiums, 1);
        t.stadiums.records[0].capacity = 20000;
        CLUB& k = club(0);
        test_support::set_text(k.name, "Juventus");
        k.division = 0;
        k.stadium = 0;
        k.owns_stadium = 1;
        k.average_attendance = 19000;
        k.training_facilities = 10;
        test_support::allocate_with_ids(t.non_players, contract_test::people + contract_test::human_slots);
        make_non_player(manager, 6000);
        put_at_club(manager, 0, job_manager);
        k.manager = manager;
        person(manager).club_joined = today().subtract_days(100);
        NON_PLAYER& chairman = make_non_player(6, 5000);
        chairman.hidden_28[1] = 10;  // patience
        chairman.hidden_14[0] = 10;  // business
        put_at_club(6, 0, 1);
        k.chairman = 6;
        m.clubs.assign(static_cast<std::size_t>(t.clubs.count), MANAGER_CONFIDENCE{});
        for (MANAGER_CONFIDENCE& c : m.clubs)
            for (int i = 0; i < 4; ++i) c.confidence[i] = 5000;
        league.line.position = 5;
    }
    ~BOARD_REQUESTS() override { destroy_news(); }
    // The answer code of the last news 6022 the manager received (-1 none).
    int last_answer()
    {
        const std::vector<NEWS_ITEM> items = store->get_items(&person(manager), 0);
        if (items.empty() || items.front().type_id != 6022) return -1;
        return items.front().get_field(2);  // the newest first
    }
    int ask(int kind)
    {
        m.process_board_request(&club(0), kind);
        return last_answer();
    }
    MANAGER_CONFIDENCE& c() { return m.clubs[0]; }
    LEAGUE league;
    MONEY money;
    SCOPED_SERVICE<COMPETITION_SERVICES> league_installed;
    SCOPED_SERVICE<FINANCE_SERVICES> money_installed;
    MANAGER_MANAGER m;
    NEWS* store = nullptr;
};

TEST_F(BOARD_REQUESTS, the_seasons_limit_follows_the_chairmans_patience_and_extra_time_is_never_limited)
{
    // Patience 20: the limit is 6; the 6th request is dismissed (12), the 7th and later too (10) for 250 each.
    t.non_players.records[6].hidden_28[1] = 20;
    c().board_request_count = 5;
    EXPECT_EQ(ask(4), 12);
    EXPECT_EQ(+c().confidence[0], 5000);
    EXPECT_EQ(ask(4), 10);
    EXPECT_EQ(ask(4), 10);
    EXPECT_EQ(+c().confidence[0], 4500);
    // Without a chairman the 3rd is the last.
    club(0).chairman = -1;
    c().board_request_count = 2;
    EXPECT_EQ(ask(1), 12);
    // Extra time is asked past the limit and below 3,500 confidence alike.
    c().confidence[0] = 3400;
    club(0).chairman = 6;
    EXPECT_EQ(ask(5), 0);
    EXPECT_EQ(+c().confidence[0], 4650);
    EXPECT_EQ(ask(5), 6) << "granted once a season";
}

TEST_F(BOARD_REQUESTS, extra_time_for_a_new_man_raises_the_confidence_by_1250)
{
    // 100 days in the job, patience 10: T = 100 - 100 < 180.
    c().confidence[0] = 4000;
    EXPECT_EQ(ask(5), 0);
    EXPECT_EQ(+c().confidence[0], 5250);
    EXPECT_EQ(c().board_request & 1, 1);
    EXPECT_EQ((c().board_request >> 1) & 0x0F, 5) << "the last request kind";
    // A settled manager has had his time: 400 days.
    c().board_request = 0;
    c().confidence[0] = 4000;
    person(manager).club_joined = today().subtract_days(400);
    EXPECT_EQ(ask(5), 9);
    c().confidence[0] = 4300;
    EXPECT_EQ(ask(5), 4) << "a board not displeased is surprised";
}

TEST_F(BOARD_REQUESTS, low_confidence_refuses_every_kind_but_extra_time)
{
    for (int kind = 1; kind <= 4; ++kind) {
        c() = MANAGER_CONFIDENCE{};
        c().confidence[0] = 3400;
        EXPECT_EQ(ask(kind), 5) << kind;
    }
}

TEST_F(BOARD_REQUESTS, the_stadiums_size_and_the_clubs_money_decide_an_expansion)
{
    struct CASE {
        std::int32_t capacity;
        std::int64_t balance;
        std::uint8_t owns;
        int answer;
    };
    const CASE cases[] = {{80000, 50000000, 1, 4}, {20000, 4000000, 1, 2}, {20000, 10000000, 0, 7}, {30000, 10000000, 1, 4}};
    for (const CASE& k : cases) {
        c() = MANAGER_CONFIDENCE{};
        c().confidence[0] = 5000;
        t.stadiums.records[0].capacity = k.capacity;
        club(0).owns_stadium = k.owns;
        money.balance = k.balance;
        EXPECT_EQ(ask(1), k.answer) << k.capacity << " " << k.balance;
    }
    // A reputation below 5,000 may not ask (11); one already agreed is reminded (6).
    c() = MANAGER_CONFIDENCE{};
    c().confidence[0] = 5000;
    t.non_players.records[manager].current_reputation = 4900;
    EXPECT_EQ(ask(1), 11);
    t.non_players.records[manager].current_reputation = 6000;
    c().flags = 0x40;
    EXPECT_EQ(ask(1), 6);
}

TEST_F(BOARD_REQUESTS, transfer_funds_outside_the_season_are_granted_after_a_favourable_draw)
{
    // Reputation 6000: W = 0.75 x 3,750,000 above the 1,000,000 available; the grant G = 3,750,000 is below the
    // balance of 4,000,000, so only the chairman's draw decides.
    money.balance = 4000000;
    bool granted = false;
    for (int seed = 1; seed <= 20 && !granted; ++seed) {
        seed_random_numbers(seed);
        c() = MANAGER_CONFIDENCE{};
        c().confidence[0] = 5000;
        const int answer = ask(3);
        ASSERT_TRUE(answer == 0 || answer == 4) << answer;
        if (answer == 0) {
            granted = true;
            EXPECT_EQ(+c().extra_funds, 3750000);
        }
    }
    EXPECT_TRUE(granted);
    EXPECT_EQ(ask(3), 6) << "funds already given";
    // Money spent beyond the season's baseline (8).
    c() = MANAGER_CONFIDENCE{};
    c().confidence[0] = 5000;
    c().transfer_balance = 100.0;
    c().reputation_baseline = 50.0;
    EXPECT_EQ(ask(3), 8);
}

TEST_F(BOARD_REQUESTS, the_wage_budget_rises_once_a_season)
{
    // A rich club (chance (10 - 10 + 15) x 0.75 outside the season) grants a rise after a favourable draw; the next
    // request is reminded of it (6) and the budget is not raised again.
    int answer = 4;
    for (int seed = 1; seed <= 40 && answer != 0; ++seed) {
        seed_random_numbers(seed);
        c() = MANAGER_CONFIDENCE{};
        c().confidence[0] = 5000;
        answer = ask(4);
        ASSERT_TRUE(answer == 0 || answer == 4) << answer;
    }
    ASSERT_EQ(answer, 0);
    EXPECT_EQ(money.wage_rises, 1);
    EXPECT_EQ(c().budget_rise, 5) << "ambition 10: 10 - 5";
    EXPECT_EQ(ask(4), 6);
    EXPECT_EQ(money.wage_rises, 1);
}

TEST_F(BOARD_REQUESTS, youth_development_is_not_offered_at_the_top_level_and_the_answer_reads_as_the_board)
{
    club(0).training_facilities = 20;
    EXPECT_FALSE(is_board_request_available(&club(0), 2));
    EXPECT_TRUE(is_board_request_available(&club(0), 1));
    club(0).training_facilities = 19;
    EXPECT_TRUE(is_board_request_available(&club(0), 2));

    c().confidence[0] = 4000;
    ASSERT_EQ(ask(5), 0);
    const NEWS_ITEM item = store->get_items(&person(manager), 0).front();
    EXPECT_EQ(item.get_field(0), 0);
    EXPECT_EQ(item.get_field(1), 5);
    EXPECT_EQ(item.get_field(3), 5250);
    COMP_TEXT text;
    m.get_board_answer_text(item, 0, text);
    EXPECT_STREQ(text.text(), "Board reaction to request for time to rebuild squad");
    m.get_board_answer_text(item, 1, text);
    EXPECT_STREQ(text.text(),
                 "The Juventus board indicate that they have faith in your ability as a manager and will give you time to turn the club around.");
    // A national side or a club without a division asks nothing.
    club(0).division = -1;
    const std::size_t before = store->get_items(&person(manager), 0).size();
    m.process_board_request(&club(0), 1);
    EXPECT_EQ(store->get_items(&person(manager), 0).size(), before);
}

}  // namespace
}  // namespace manager_test
