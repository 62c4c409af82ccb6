// The base class's news: prize money, television money, forced moves and the league fate texts.
#include <gtest/gtest.h>

#include <string>

#include "base/comp_text.h"
#include "code/comp/news_answers.h"
#include "code/finance/finance_provider.h"
#include "code/news/news_store.h"
#include "code/news/news_text.h"
#include "code/services/managers.h"
#include "code/services/service_slot.h"
#include "tests/comp/league_world.h"
#include "tests/support/test_world.h"

namespace league_test {
namespace {

// Club 0 is run by a human manager.
class HUMAN_CLUB : public MANAGER_SERVICES {
public:
    // Depends on the club alone, so a manager made for another club does not count as human here.
    bool is_human_managed_club(const CLUB& club, int, int, const STAFF*, int) const override { return club.id == 0; }
};

// Two leagues of ten clubs, 0 to 9 and 10 to 19, each with one manager, so a test can see which
// division a news item reaches.
class COMP_NEWS : public LEAGUE_WORLD {
protected:
    void SetUp() override
    {
        LEAGUE_WORLD::SetUp();
        league = std::make_unique<TEST_LEAGUE>(0, range(0, 10));
        second = std::make_unique<TEST_LEAGUE>(1, range(10, 10));
        // The news texts look competitions up by number, so both leagues must be registered before
        // an item is rendered.
        set_comp_object(0, league.get());
        set_comp_object(1, second.get());
        manager = &test_support::make_human_manager(0, 0);
        other_manager = &test_support::make_human_manager(1, 10);
        install_service<MANAGER_SERVICES>(&humans);
        install_service<FINANCE_SERVICES>(&finance);
        register_comp_news_texts(news_text_registry());
    }
    void TearDown() override
    {
        // Texts, finance service and competition objects are let go before the world and before
        // the members they point to.
        news_text_registry().reset();
        install_service<FINANCE_SERVICES>(nullptr);
        reset_comp_objects();
        LEAGUE_WORLD::TearDown();
    }
    // Mode 0 gives the headline and mode 1 the body. An item that writes nothing comes back as an
    // empty string.
    std::string render(const NEWS_ITEM& item, int mode)
    {
        COMP_TEXT text;
        item.get_text(manager, &text, mode);
        return text.text() ? text.text() : "";
    }
    std::size_t items(const STAFF* person) { return get_news()->get_items(person, 0).size(); }

    HUMAN_CLUB humans;
    FINANCE_PROVIDER finance;
    std::unique_ptr<TEST_LEAGUE> league, second;
    const STAFF* manager = nullptr;
    const STAFF* other_manager = nullptr;
};

// The limit is 50 x 2000 = 100000. One less sends nothing and returns the limit itself; the exact
// amount sends the item and returns 1.
TEST_F(COMP_NEWS, prize_money_below_fifty_times_the_reputation_sends_nothing)
{
    club(0).reputation = 2000;
    // The qualified call runs the base class's version even if the league overrides it.
    EXPECT_EQ(league->COMP::add_prize_money_news(&club(0), 99999, 3, 0, nullptr, 0), 100000);
    EXPECT_EQ(items(manager), 0u);
    EXPECT_EQ(league->COMP::add_prize_money_news(&club(0), 100000, 3, 0, nullptr, 0), 1);
    const std::vector<NEWS_ITEM> got = get_news()->get_items(manager, 0);
    ASSERT_EQ(got.size(), 1u);
    const std::string body = render(got[0], 1);
    EXPECT_NE(body.find(" for finishing 3rd in the "), std::string::npos) << body;
}

// Without a reason for the prize the body stays empty, but the headline still names the club.
TEST_F(COMP_NEWS, a_prize_item_without_place_round_award_or_opponent_has_an_empty_body)
{
    NEWS_ITEM item(26);
    for (int f : {0, 2, 3, 4, 6, 7}) item.set_field(f, 0);
    item.set_field(1, 500000);
    item.set_field(5, -1);
    EXPECT_EQ(render(item, 1), "");
    EXPECT_EQ(render(item, 0).rfind(std::string(club(0).short_name) + " awarded ", 0), 0u);
}

TEST_F(COMP_NEWS, a_forced_move_without_another_competition_reaches_one_division)
{
    // Club 10 plays in the second division and club 0 in the first; only the manager in the second
    // gets the item.
    EXPECT_EQ(second->COMP::add_forced_move_news(nullptr, &club(10), &club(0), 1), 1);
    EXPECT_EQ(items(other_manager), 1u);
    EXPECT_EQ(items(manager), 0u);
    const NEWS_ITEM item = get_news()->get_items(other_manager, 0)[0];
    const std::string body = render(item, 1);
    EXPECT_NE(body.find(" have been relegated from the "), std::string::npos) << body;
    // With neither club given there is nothing to tell: the result is 0 and an error is reported.
    EXPECT_EQ(second->COMP::add_forced_move_news(nullptr, nullptr, nullptr, 1), 0);
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(COMP_NEWS, television_money_names_a_season_across_the_new_year)
{
    NEWS_ITEM item(31);
    item.set_field(0, 0);
    item.set_field(1, 0);
    item.set_field(2, 250000);
    // The item stores the starting year; the text adds the last digit of the next one, so 2000
    // becomes "2000/1".
    item.set_field(3, 2000);
    const std::string body = render(item, 1);
    EXPECT_NE(body.find("TV rights for the 2000/1 season."), std::string::npos) << body;
}

// Field 3 holds the fate: 5 is the title, 3 relegation, and 9 has no text, so the body says so.
TEST_F(COMP_NEWS, league_fates_and_an_unknown_fate)
{
    NEWS_ITEM item(12);
    item.set_field(0, 0);
    item.set_field(1, 0);
    item.set_field(3, 5);
    const std::string champion = render(item, 1);
    EXPECT_NE(champion.find(" championship."), std::string::npos) << champion;
    item.set_field(3, 3);
    EXPECT_EQ(render(item, 0), std::string(club(0).short_name) + " relegated");
    item.set_field(3, 9);
    EXPECT_EQ(render(item, 1).rfind("ERROR: No league fate yet for ", 0), 0u);
    item.set_field(1, 7);  // no competition object
    // Cleared so that the count covers just the render for the missing competition.
    reports.clear();
    EXPECT_EQ(render(item, 1), "");
    EXPECT_EQ(reports.error_count(), 1u);
}

}  // namespace
}  // namespace league_test
