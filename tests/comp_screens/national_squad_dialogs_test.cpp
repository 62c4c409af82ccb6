// The squad confirmation pop-up of a human national manager, drawn on the headless screen: "Squad Invalid"
// with the limits while the squad is short, the question once it is within them, and "Yes" confirming the
// squad and answering the request; the squad names of the pop-ups.
#include <gtest/gtest.h>

#include <string>

#include "base/display/screen_manager.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/screens/national_teams_screens.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "tests/support/recording_reports.h"
#include "tests/comp/national_teams_world.h"
#include "tests/comp_screens/headless_page.h"

namespace {

using namespace national_world;

class NATIONAL_SQUAD_DIALOGS : public HEADLESS_PAGE<NATIONAL_TEAMS_WORLD> {
protected:
    NATIONAL_SQUAD_DIALOGS() : HEADLESS_PAGE("national_squad_dialog_failed.png") {}
    void SetUp() override
    {
        HEADLESS_PAGE::SetUp();
        create_news(nullptr);
    }
    void TearDown() override
    {
        national_teams = nullptr;
        destroy_news();
        HEADLESS_PAGE::TearDown();
    }
    static bool shows(const char* text) { return object_with_text(text) >= 0; }
};

TEST_F(NATIONAL_SQUAD_DIALOGS, squad_names_in_titles_and_questions)
{
    char name[40];
    const struct {
        int kind, under_23, lower;
        const char* expected;
    } cases[] = {{0, 0, 0, "Main"}, {1, 0, 0, "'B'"}, {2, 0, 0, "Under 21"}, {2, 1, 0, "Under 23"},
                 {0, 0, 1, "main"}, {2, 0, 1, "under 21"}, {2, 1, 1, "under 23"}, {0, 1, 0, "Main"}};
    for (const auto& c : cases) {
        ASSERT_EQ(NATIONAL_TEAMS::get_squad_name(c.kind, c.under_23, name, sizeof name, c.lower), 1);
        EXPECT_STREQ(name, c.expected) << c.kind << c.under_23 << c.lower;
    }
    EXPECT_EQ(NATIONAL_TEAMS::get_squad_name(0, 0, name, 19, 0), 0);  // a buffer under 20 bytes
    EXPECT_EQ(reports.error_count(), 1u);
}

TEST_F(NATIONAL_SQUAD_DIALOGS, a_short_squad_is_invalid_and_yes_confirms_a_full_one_and_answers_the_request)
{
    NATIONAL_TEAMS teams(game_state().today);
    national_teams = &teams;
    DATABASE_TABLES& t = database_tables();
    STAFF& manager = human_national_manager(2);
    FIXTURE match = fixture(senior(2), senior(1), june(10));
    teams.select_squad(2, squad_senior, game_state().today, &match, 0);
    std::vector<STAFF*> members;
    for (const RECORD_LINK link : t.clubs[senior(2)].squad)
        if (STAFF* p = t.staff.get(link)) members.push_back(p);
    ASSERT_GE(members.size(), 22u);
    NEWS_ITEM item(30, 0);
    const std::int32_t fields[] = {senior(2), 0, 0, 0, 1, 0, match.day, match.year, senior(1)};
    for (int k = 0; k < 9; ++k) item.set_field(k, fields[k]);
    ASSERT_EQ(get_news()->store_item(&item, &manager), 1);

    // 21 players: the limits are 22 and 26.
    while (members.size() > 21) {
        teams.remove_from_squad(2, squad_senior, *members.back());
        members.pop_back();
    }
    ASSERT_EQ(open_confirm_squad_dialog(manager, item.item_id), 1);
    draw_current();
    EXPECT_TRUE(shows("Squad Invalid"));
    EXPECT_TRUE(shows("must have between 22 and 26 players selected."));
    EXPECT_TRUE(shows("There are currently 21 players in the squad."));
    ASSERT_GE(object_with_action(national_dialog_ok), 0);
    EXPECT_EQ(object_with_action(national_dialog_yes), -1);
    EXPECT_EQ(confirm_squad_dialog_event(object_with_action(national_dialog_ok)), event_result::close_popup);
    screen_manager().reset();

    teams.select_squad(2, squad_senior, game_state().today, &match, 1);
    ASSERT_EQ(open_confirm_squad_dialog(manager, item.item_id), 1);
    draw_current();
    EXPECT_TRUE(shows("Confirm Squad Selection"));
    EXPECT_TRUE(shows("squad selection ?"));
    EXPECT_EQ(confirm_squad_dialog_event(object_with_action(national_dialog_yes)), event_result::close_popup);
    EXPECT_EQ(teams.is_squad_confirmed(2, squad_senior), 1);
    NEWS_ITEM answered{};
    ASSERT_EQ(get_news()->find_item(&manager, item.item_id, &answered), 1);
    EXPECT_EQ(answered.get_field(2), 1);
    EXPECT_EQ(reports.error_count(), 0u) << get_debug_text();
}

}  // namespace
