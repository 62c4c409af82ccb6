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
#include "code/tactics/tactics.h"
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

// His own team sheet (the reserves' sheet of a human-managed club) is kept for him, not for the club, so it comes
// with him when he moves: the club he takes fields none of his last club's players from it, nor gives them a role.
TEST_F(HUMAN_CAREER, a_manager_who_changes_clubs_finds_no_player_of_his_last_club_on_his_own_team_sheet)
{
    ASSERT_NO_FATAL_FAILURE(make_game("FOREGROUND_LEAGUES = ENG\n", 1236));
    DATABASE_TABLES& t = database_tables();
    const std::int32_t human = t.staff.count - 1;
    STAFF& me = t.staff.records[static_cast<std::size_t>(human)];
    MANAGER_MANAGER* boards = running_manager_manager();
    TACTICS* tactics = get_tactics();
    ASSERT_NE(boards, nullptr);
    ASSERT_NE(tactics, nullptr);
    CLUB* old_club = t.clubs.get(me.club);
    ASSERT_NE(old_club, nullptr);
    const std::int32_t old_id = old_club->id;
    std::vector<const STAFF*> picked;
    for (int i = 0; i < 50 && picked.size() < 3; ++i)
        if (const STAFF* player = t.staff.get(old_club->squad[i]); player && player->player >= 0) picked.push_back(player);
    ASSERT_EQ(picked.size(), 3u);
    for (int place = 0; place < 3; ++place)
        ASSERT_EQ(tactics->set_team_sheet_player(old_club, place, picked[static_cast<std::size_t>(place)], 1), 1);
    ASSERT_EQ(tactics->set_playmaker(old_club, 0, picked[0], 1), 1);
    // A club of the same nation with no human manager, and not the one he leaves.
    CLUB* new_club = nullptr;
    for (CLUB& club : t.clubs.counted())
        if (club.id != old_id && club.nation == old_club->nation && club.manager >= 0 && club.manager != human &&
            club.squad[0] >= 0) {
            new_club = &club;
            break;
        }
    ASSERT_NE(new_club, nullptr);
    boards->end_manager_tenure(old_club, 2, 0, 0);
    boards->appoint_manager(new_club, &me);
    ASSERT_EQ(+me.club, +new_club->id);
    ASSERT_EQ(+new_club->manager, human);
    const std::int32_t new_id = new_club->id;
    for (const int own_sheet : {1, 0}) {
        SCOPED_TRACE(own_sheet ? "his own sheet" : "the club's sheet");
        TEAM_SHEET sheet = new_team_sheet();
        ASSERT_EQ(tactics->get_team_sheet(new_club, &sheet, own_sheet), 1);
        for (int place = 0; place < 20; ++place) {
            const STAFF* named = t.staff.get(std::int32_t{sheet.places[place]});
            EXPECT_TRUE(!named || named->club == new_id) << "place " << place << " names person " << std::int32_t{named->id};
        }
        for (int choice = 0; choice < 2; ++choice)
            EXPECT_EQ(tactics->get_playmaker(new_club, choice, own_sheet), nullptr);
    }
    for (const STAFF* player : picked) EXPECT_EQ(+player->club, old_id) << "the players stay where they were";
}

}  // namespace
