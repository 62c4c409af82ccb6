// The squad confirmation pop-up of a human national manager, drawn on the headless screen: "Squad Invalid"
// with the limits while the squad is short, the question once it is within them, and "Yes" confirming the
// squad and answering the request; the squad names of the pop-ups.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/graphics.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/national/national_teams.h"
#include "code/comp/screens/national_teams_screens.h"
#include "code/database/game_state.h"
#include "code/database/names/index_global_names.h"
#include "code/database/names/index_globals.h"
#include "code/database/records/database_tables.h"
#include "code/database/records/people_records.h"
#include "code/database/records/table_kinds.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/record_tables.h"
#include "tests/support/recording_reports.h"

namespace {

constexpr std::int32_t clubs = 4, nations = 3, people = 7 + 40 + 120;
constexpr std::int32_t senior(std::int32_t nation) { return clubs + nation; }
constexpr std::int32_t youth(std::int32_t nation) { return clubs + nations + nation; }

class NATIONAL_SQUAD_DIALOGS : public ::testing::Test {
protected:
    void SetUp() override
    {
        DATABASE_TABLES& t = database_tables();
        t.reset();
        reset_index_globals();
        using test_support::allocate_with_ids;
        allocate_with_ids(t.continents, 2);
        allocate_with_ids(t.nations, nations);
        allocate_with_ids(t.clubs, clubs + 2 * nations);
        t.nation_club_count = 2 * nations;
        allocate_with_ids(t.comps, 4);
        allocate_with_ids(t.staff, people + human_slot_total);
        allocate_with_ids(t.players, people);
        for (std::int32_t id = people; id < t.staff.count; ++id) {
            STAFF& slot = t.staff[id];  // the human managers' slots, none in use
            slot.nation = slot.second_nation = slot.national_side = slot.club = slot.player = -1;
            slot.preferences = slot.non_player = -1;
            slot.kind = 0;
        }
        for (std::int32_t c = 0; c < t.clubs.count; ++c) std::snprintf(t.clubs[c].short_name, sizeof t.clubs[c].short_name, "Side%d", c);
        std::snprintf(t.comps[1].name, sizeof t.comps[1].name, "World Cup");
        for (std::int32_t n = 0; n < nations; ++n) {
            t.nations[n].continent = 0;
            t.nations[n].selection_flags = 1;
        }
        for (std::int32_t c = 0; c < t.clubs.count; ++c) {
            CLUB& club = t.clubs[c];
            club.nation = c < clubs ? (c < 2 ? 1 : 2) : (c - clubs) % nations;
            club.division = c < clubs ? 3 : -1;
            club.reputation = 5000;
            for (RECORD_LINK& link : club.squad) link = no_link;
        }
        for (std::int32_t c = 0; c < 4; ++c) t.comps[c].nation = -1;
        FRIENDLY = 0;
        FIFA_WORLD_CUP = 1;
        FOOTBALL_TOURNAMENT_OF_THE_OLYMPIC_GAMES = 2;
        for (std::int32_t id = 0; id < people; ++id) {
            STAFF& p = t.staff[id];
            const int nation = id < 7 ? 0 : id < 47 ? 1 : 2;
            const int k = id < 7 ? id : id < 47 ? id - 7 : id - 47;  // rank within the nation
            p.nation = nation;
            p.second_nation = -1;
            p.national_side = -1;
            p.age = static_cast<std::int16_t>(19 + k % 14);
            p.club = nation == 0 ? -1 : nation == 1 ? k % 2 : 2 + k % 2;
            p.club_job = 11;
            p.player = id;
            p.preferences = -1;
            PLAYER& pl = t.players[id];
            pl.home_reputation = static_cast<std::int16_t>(9000 - 50 * k);
            pl.current_ability = static_cast<std::int16_t>(180 - k);
            const int position = k % 10;  // one goalkeeper, three defenders, three midfielders, three forwards
            pl.goalkeeper_rating = position == 0 ? 20 : 1;
            pl.defender_rating = position >= 1 && position <= 3 ? 20 : 5;
            pl.sweeper_rating = pl.defender_rating;
            pl.midfielder_rating = position >= 4 && position <= 6 ? 20 : 5;
            pl.defensive_midfielder_rating = pl.attacking_midfielder_rating = pl.midfielder_rating;
            pl.striker_rating = position >= 7 ? 20 : 5;
            pl.centre_rating = 20;
        }
        game_state().today = DATE::DATE_from_dmy(1, 5, 2002);  // 1 June
        ::setenv("ZEV_TEMP", folder.path().c_str(), 1);
        ASSERT_EQ(setup_key_nations(), 1);
        assign_key_nation_slots();
        reset_fixture_calendar();
        create_fixture_manager(2002);
        create_news(nullptr);
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        set_font_folder(TACTIVO_GAME_DATA);
        ASSERT_EQ(set_graphics_mode(800, 600, graphics_flag_back_buffer, -1, 0, "Tactivo"), 1);
        screen_manager().reset();
    }
    void TearDown() override
    {
        if (HasFailure()) platform::save_frame_png((test_support::artefact_folder() / "national_squad_dialog_failed.png").string());
        national_teams = nullptr;
        screen_manager().reset();
        close_graphics();
        set_font_folder("");
        reset_input_state();
        destroy_news();
        reset_fixture_calendar();
        reset_key_nations();
        database_tables().reset();
        ::unsetenv("ZEV_TEMP");
        reset_index_globals();
    }
    static FIXTURE fixture(std::int32_t home, std::int32_t away, const DATE& date)
    {
        FIXTURE f{};
        f.comp_id = 0;
        f.stadium_id = -1;
        f.home_id = home;
        f.away_id = away;
        f.year = date.year;
        f.day = static_cast<std::uint16_t>(date.day);
        f.home_level = f.away_level = 1;
        f.kind = 2;
        f.home_goals = f.away_goals = unplayed_goals;
        return f;
    }
    static DATE june(int day) { return DATE::DATE_from_dmy(static_cast<std::int16_t>(day), 5, 2002); }
    static DISPLAY& page() { return screen_manager().local_display(); }
    static void draw_current()
    {
        SCREEN_MANAGER& screens = screen_manager();
        screens.set_current_slot(0);
        page().clear(1);
        if (screens.player().current) screens.player().current->draw();
        page().draw();
    }
    static std::int16_t object_with_action(std::int32_t action)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (page().object(i).action == action) return static_cast<std::int16_t>(i);
        return -1;
    }
    static bool shows(const char* text)
    {
        for (int i = 0; i < page().object_count; ++i)
            if (std::string(page().object(i).text).find(text) != std::string::npos) return true;
        return false;
    }
    test_support::RECORDING_REPORTS reports;
    test_support::TEMP_FOLDER folder;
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
    STAFF& manager = t.staff[people];
    manager.kind = 1;
    manager.national_side = senior(2);
    manager.national_job = 5;
    t.clubs[senior(2)].manager = manager.id;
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
