// A human manager's career in the England game while he is away on holiday with "Apply for manager position at
// higher reputation clubs" on: his board sacks him (its queued departure, news 6000), he applies for the posts that
// open, an offer comes (6004), and his holiday settings take it: he is appointed at the offering club.
#include <algorithm>
#include <string>
#include <vector>

#include "code/manager/human_manager.h"
#include "code/manager/manager_manager.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/shell/game_members.h"
#include "code/shell/main_loop.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

using HUMAN_CAREER = AUTO_SETUP_GAME;

TEST_F(HUMAN_CAREER, a_sacked_manager_on_holiday_takes_the_offer_his_applications_bring)
{
    ASSERT_NO_FATAL_FAILURE(make_game("FOREGROUND_LEAGUES = ENG\nON_HOLIDAY = YES\n", 1236));
    DATABASE_TABLES& t = database_tables();
    const std::int32_t human = t.staff.count - 1;
    const auto me = [&]() -> STAFF& { return t.staff.records[static_cast<std::size_t>(human)]; };
    HUMAN_MANAGER* humans = running_human_manager();
    MANAGER_MANAGER* boards = running_manager_manager();
    ASSERT_NE(humans, nullptr);
    ASSERT_NE(boards, nullptr);
    ASSERT_EQ(humans->set_holiday_setting(1, 1, &me()), 1);
    run_game_days(40);  // into the season
    const std::int32_t sacked_from = me().club;
    CLUB* club = t.clubs.get(sacked_from);
    ASSERT_NE(club, nullptr);
    boards->queue_departure(*club, 1, 2);
    std::int32_t appointed_at = -1;
    for (int day = 0; day < 200 && appointed_at < 0; ++day) {
        run_game_days(1);
        if (me().club >= 0 && me().club != sacked_from) appointed_at = me().club;
    }
    ASSERT_GE(appointed_at, 0) << "never appointed again";
    const CLUB* new_club = t.clubs.get(appointed_at);
    ASSERT_NE(new_club, nullptr);
    EXPECT_EQ(+new_club->manager, human);
    const std::vector<NEWS_ITEM> items = get_news()->get_items(&me(), 0);  // newest first
    const auto of_type = [&](std::int32_t type) {
        return std::find_if(items.begin(), items.end(), [&](const NEWS_ITEM& item) { return item.type_id == type; });
    };
    ASSERT_NE(of_type(6000), items.end()) << "no news of his sacking";
    const auto offer = of_type(6004);
    ASSERT_NE(offer, items.end()) << "no offer";
    EXPECT_EQ(offer->get_field(0), appointed_at);
    EXPECT_EQ(offer->get_field(1), 1) << "the offer is taken";
    EXPECT_GT(std::find_if(items.begin(), items.end(), [](const NEWS_ITEM& item) { return item.type_id == 6000; }) - items.begin(),
              offer - items.begin())
        << "the offer comes after the sacking";
}

}  // namespace
