// A manager's ultimatum to his board: a first outburst excused or brushed aside by his reputation, a second one
// soon after decided by its kind, the departure and confidence it costs, and the news that reports it.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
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

// Club 0 (reputation 6000, division 0, a ground of 20,000) is managed by person 20 (reputation 6000), 300
// days in the job; person 6 is its chairman (patience 10). The game began a year ago.
class ULTIMATUMS : public CONTRACT_WORLD {
protected:
    ULTIMATUMS() : league_installed(&league), money_installed(&money)
    {
        store = create_news(nullptr);
        test_support::allocate_with_ids(t.comps, 1);
        test_support::allocate_with_ids(t.stadiums, 1);
        t.stadiums.records[0].capacity = 20000;
        CLUB& k = club(0);
        test_support::set_text(k.name, "Juventus");
        test_support::set_text(k.short_name, "Juventus");
        k.division = 0;
        k.stadium = 0;
        k.reputation = 6000;
        k.training_facilities = 10;
        test_support::allocate_with_ids(t.non_players, contract_test::people + contract_test::human_slots);
        make_non_player(manager, 6000);
        put_at_club(manager, 0, job_manager);
        k.manager = manager;
        person(manager).club_joined = today().subtract_days(300);
        NON_PLAYER& chairman = make_non_player(6, 5000);
        chairman.hidden_28[1] = 10;
        put_at_club(6, 0, 1);
        k.chairman = 6;
        game_state().game_start_date = today().subtract_days(365);
        m.clubs.assign(static_cast<std::size_t>(t.clubs.count), MANAGER_CONFIDENCE{});
        for (MANAGER_CONFIDENCE& c : m.clubs) {
            for (int i = 0; i < 4; ++i) c.confidence[i] = 5000;
            c.arrogance_date = never_arrogant_date();
        }
        league.line.position = 5;
        c().target_position = 5;
    }
    ~ULTIMATUMS() override { destroy_news(); }
    MANAGER_CONFIDENCE& c() { return m.clubs[0]; }
    int reputation(int value)
    {
        t.non_players.records[manager].current_reputation = static_cast<std::int16_t>(value);
        return value;
    }
    // The outcome of the newest stage-3 item, -1 without one.
    int outcome()
    {
        for (const NEWS_ITEM& item : store->get_items(&person(manager), 0))
            if (item.type_id == 6031 && item.get_field(6) == 3) return item.get_field(7);
        return -1;
    }
    int issue(int kind)
    {
        store->clear_manager_news(&person(manager));
        m.issue_ultimatum(&person(manager), &club(0), kind);
        return outcome();
    }
    LEAGUE league;
    MONEY money;
    SCOPED_SERVICE<COMPETITION_SERVICES> league_installed;
    SCOPED_SERVICE<FINANCE_SERVICES> money_installed;
    MANAGER_MANAGER m;
    NEWS* store = nullptr;
};

TEST_F(ULTIMATUMS, a_first_ultimatum_is_brushed_aside_by_reputation_whatever_its_kind)
{
    for (int kind = 1; kind <= 4; ++kind) {
        for (const auto& [rep, expected, cost] : {std::tuple{6000, 3, 1250}, std::tuple{5000, 4, 500}}) {
            reputation(rep);
            c().arrogance_date = never_arrogant_date();
            c().confidence[0] = 5000;
            EXPECT_EQ(issue(kind), expected) << kind << " " << rep;
            EXPECT_EQ(+c().confidence[0], 5000 - cost);
            EXPECT_TRUE(m.departures.empty());
            EXPECT_EQ(DATE(c().arrogance_date), today()) << "the outburst is remembered";
        }
    }
    // Less than 180 days into the game, even a well-known manager is only excused.
    game_state().game_start_date = today().subtract_days(100);
    reputation(6000);
    c().arrogance_date = never_arrogant_date();
    EXPECT_EQ(issue(3), 4);
}

TEST_F(ULTIMATUMS, a_second_ultimatum_soon_after_is_decided_by_its_kind)
{
    reputation(6000);
    // Ten days after the first, 300 days in the job: irritation 250 + 750 = 1,000.
    // Stadium: confidence 4,000 below 4,250 and reputation below Q + M + 750: he goes, as a known name (12).
    c().arrogance_date = today().subtract_days(10);
    c().confidence[0] = 4000;
    EXPECT_EQ(issue(1), 2);
    ASSERT_EQ(m.departures.size(), 1u);
    EXPECT_EQ(m.departures[0].departure_type, 1);
    EXPECT_EQ(m.departures[0].reason, 12);
    EXPECT_EQ(+c().confidence[0], 4000) << "a departure costs no confidence";
    m.departures.clear();
    // Training facilities (at the top level already) with a board that trusts him (8,000): refused but kept
    // whatever the draw.
    club(0).training_facilities = 20;
    for (int seed = 1; seed <= 5; ++seed) {
        seed_random_numbers(seed);
        c().arrogance_date = today().subtract_days(10);
        c().confidence[0] = 8000;
        EXPECT_EQ(issue(2), 3) << seed;
        EXPECT_EQ(+c().confidence[0], 6750);
    }
    // A lesser name at a club he is below: wages refused, and he leaves (13: not a name, not long in the job).
    reputation(4900);
    c().arrogance_date = today().subtract_days(10);
    person(manager).club_joined = today().subtract_days(200);
    EXPECT_EQ(issue(4), 2);
    ASSERT_EQ(m.departures.size(), 1u);
    EXPECT_EQ(m.departures[0].reason, 13);
}

TEST_F(ULTIMATUMS, the_news_tells_the_rumour_and_the_outcome)
{
    // A famous manager's ultimatum always leaks: the rumour comes first, then the answer that says so.
    reputation(7000);
    c().arrogance_date = never_arrogant_date();
    m.issue_ultimatum(&person(manager), &club(0), 3);
    const std::vector<NEWS_ITEM> items = store->get_items(&person(manager), 0);
    ASSERT_EQ(items.size(), 2u);
    const NEWS_ITEM& answer = items[0];
    const NEWS_ITEM& rumour = items[1];
    EXPECT_EQ(rumour.get_field(6), 1);
    EXPECT_EQ(rumour.get_field(8), 0);
    EXPECT_EQ(answer.get_field(6), 3);
    EXPECT_EQ(answer.get_field(8), 1) << "the rumour was sent";
    EXPECT_EQ(answer.get_field(5), 3);
    COMP_TEXT text;
    m.ultimatum_news_text(rumour, 0, text);
    EXPECT_STREQ(text.text(), "Juventus fans respond to speculation");
    m.ultimatum_news_text(answer, 0, text);
    EXPECT_STREQ(text.text(), "Board refuse to make more money available for transfers");
    m.ultimatum_news_text(answer, 1, text);
    EXPECT_EQ(std::string(text.text()).rfind("In a private meeting with you the Juventus board indicated that there is simply no more money", 0), 0u)
        << text.text();
    // Every kind, reaction and outcome has its words.
    NEWS_ITEM item = answer;
    for (int kind = 1; kind <= 4; ++kind)
        for (int stage : {1, 3})
            for (int value = 1; value <= (stage == 1 ? 2 : 4); ++value)
                for (int flags = 0; flags <= 1; ++flags) {
                    item.set_field(5, kind);
                    item.set_field(6, stage);
                    item.set_field(7, value);
                    item.set_field(9, flags);
                    item.set_field(10, flags);
                    m.ultimatum_news_text(item, 1, text);
                    EXPECT_GT(std::string(text.text()).size(), 80u) << kind << " " << stage << " " << value;
                    EXPECT_EQ(std::string(text.text()).find('%'), std::string::npos) << text.text();
                }
}

}  // namespace
}  // namespace manager_test
