// A person at the headless screen, clicking the objects of each page as drawn (scripted input), with a PNG
// of every page written to a folder of pages in the working folder:
// - looks at the game settings (Cancel) and the hall of fame (Back) from the start menu, then starts a game:
//   "Start New Game", the league selection's Next, "Enter Name" (typed), "Select Nationality", "Select
//   Team", "Take Control" and "Finish"; the first day is then played with that manager at his club;
// - starts a game of two nations: "Start New Game", Scotland chosen beside England, Next, "Select Start
//   Season", Next; the game is created and, past the new manager's pages, the Manager Status screen shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "base/os.h"
#include "base/report.h"
#include "base/random.h"
#include "code/database/game_state.h"
#include "code/database/national_sides.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/person_names.h"
#include "code/database/records/database_tables.h"
#include "code/manager/human_manager.h"
#include "code/shell/game_members.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/human_seats.h"
#include "code/shell/league_selection.h"
#include "code/shell/main_loop.h"
#include "code/shell/new_game.h"
#include "code/shell/screens/hall_of_fame_screen.h"
#include "code/shell/screens/manager_screens.h"
#include "code/shell/screens/settings_screen.h"
#include "code/shell/start_menu.h"
#include "code/shell/startup.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/recording_reports.h"

namespace {

// One step of the person at the screen: on the page of `draw`, the events made by `act`.
struct STEP {
    SCREEN_CALLBACK draw;
    const char* page;
    std::vector<platform::EVENT> (*act)(const DISPLAY& display);
};

// The centre of the first object with the action (and the parameter, when not -1).
bool object_centre(const DISPLAY& display, std::int32_t action, std::int32_t parameter, int& x, int& y)
{
    for (int i = 0; i < display.object_count; ++i) {
        const GUIO& o = display.object(i);
        if (o.action != action || (parameter != -1 && o.parameter != parameter)) continue;
        if (o.x2 <= o.x1 || o.y2 <= o.y1) continue;
        x = (o.x1 + o.x2) / 2;
        y = (o.y1 + o.y2) / 2;
        return true;
    }
    return false;
}

std::vector<platform::EVENT> click(const DISPLAY& display, std::int32_t action, std::int32_t parameter = -1)
{
    int x = 0, y = 0;
    if (!object_centre(display, action, parameter, x, y)) {
        ADD_FAILURE() << "no object with action " << action;
        return {};
    }
    std::vector<platform::EVENT> events(3);
    events[0].kind = platform::EVENT_KIND::mouse_move;
    events[1].kind = platform::EVENT_KIND::left_down;
    events[2].kind = platform::EVENT_KIND::left_up;
    for (platform::EVENT& e : events) e.x = x, e.y = y;
    return events;
}

std::vector<platform::EVENT> type(const char* text)
{
    std::vector<platform::EVENT> events;
    for (const char* c = text; *c; ++c) {
        platform::EVENT e;
        e.kind = platform::EVENT_KIND::character;
        e.character = static_cast<std::uint8_t>(*c);
        events.push_back(e);
    }
    platform::EVENT enter;
    enter.kind = platform::EVENT_KIND::key_down;
    enter.key = 13;
    events.push_back(enter);
    return events;
}

const STEP one_nation_steps[] = {
    {draw_start_menu, "start_menu", [](const DISPLAY& d) { return click(d, 6); }},
    {draw_game_settings, "game_settings", [](const DISPLAY& d) { return click(d, settings_action::cancel); }},
    {draw_start_menu, nullptr, [](const DISPLAY& d) { return click(d, 7); }},
    {draw_hall_of_fame, "hall_of_fame", [](const DISPLAY& d) { return click(d, event_result::back); }},
    {draw_start_menu, nullptr, [](const DISPLAY& d) { return click(d, 1); }},
    {draw_league_selection, "league_selection", [](const DISPLAY& d) { return click(d, event_result::forward); }},
    {draw_enter_name, "enter_name", [](const DISPLAY&) { return type("Alex"); }},
    {draw_enter_name, "enter_name_typed", [](const DISPLAY&) { return type("Ferris"); }},
    {draw_enter_name, nullptr, [](const DISPLAY& d) { return click(d, event_result::forward); }},
    {draw_select_nationality, "select_nationality", [](const DISPLAY& d) { return click(d, event_result::forward); }},
    {draw_select_team, "select_team", [](const DISPLAY& d) { return click(d, manager_action::club_link); }},
    {draw_take_control, "take_control", [](const DISPLAY& d) { return click(d, manager_action::yes); }},
    {draw_manager_status, "manager_status", [](const DISPLAY& d) { return click(d, manager_action::finish); }},
};

// Page Down twice: the list shows its last rows.
std::vector<platform::EVENT> page_down_twice(const DISPLAY&)
{
    std::vector<platform::EVENT> events(2);
    for (platform::EVENT& e : events) {
        e.kind = platform::EVENT_KIND::key_down;
        e.key = 0x22;
    }
    return events;
}

std::int32_t nation_named(const char* name)
{
    for (const NATION& n : database_tables().nations.counted())
        if (std::strncmp(n.name, name, sizeof n.name) == 0) return n.id;
    return -1;
}

const STEP two_nation_steps[] = {
    {draw_start_menu, "start_menu", [](const DISPLAY& d) { return click(d, 1); }},
    {draw_league_selection, "league_selection", page_down_twice},
    {draw_league_selection, nullptr, [](const DISPLAY& d) { return click(d, 13, nation_named("Scotland")); }},
    {draw_league_selection, "league_selection_with_scotland", [](const DISPLAY& d) { return click(d, event_result::forward); }},
    {draw_start_season, "start_season", [](const DISPLAY& d) { return click(d, event_result::forward); }},
    {draw_enter_name, nullptr, [](const DISPLAY&) { return type("Alex"); }},
    {draw_enter_name, nullptr, [](const DISPLAY&) { return type("Ferris"); }},
    {draw_enter_name, nullptr, [](const DISPLAY& d) { return click(d, event_result::forward); }},
    {draw_select_nationality, nullptr, [](const DISPLAY& d) { return click(d, event_result::forward); }},
    {draw_select_team, nullptr, [](const DISPLAY& d) { return click(d, manager_action::club_link); }},
    {draw_take_control, nullptr, [](const DISPLAY& d) { return click(d, manager_action::yes); }},
    {draw_manager_status, "manager_status", [](const DISPLAY& d) { return click(d, manager_action::finish); }},
};

struct ROBOT {
    std::span<const STEP> steps;
    std::size_t next = 0;
    SCREEN_CALLBACK shown = nullptr;  // the page drawn at the start of this pass
    std::string folder;
    std::vector<std::string> pages;
    long idle_passes = 0;  // passes since the last step acted
} robot;

SCREEN_CALLBACK current_draw()
{
    const SCREEN_PLAYER& p = screen_manager().player(0);
    return p.current ? p.current->draw : nullptr;
}

// After every pass of the GUI loop: the page now current was drawn at the start of the pass (or will be at
// the next); once the script is used up, the next step whose page it is acts on it.
void robot_pass()
{
    // A page that never comes would keep the start menu running for ever: the run ends as failed instead.
    if (++robot.idle_passes > 20000) {
        ADD_FAILURE() << "the person waited in vain at step " << robot.next;
        std::fflush(nullptr);
        std::_Exit(1);
    }
    const SCREEN_CALLBACK draw = current_draw();
    if (draw != robot.shown) {
        robot.shown = draw;
        return;  // drawn at the next pass
    }
    if (robot.next >= robot.steps.size() || platform::scripted_input_remaining()) return;
    const STEP& step = robot.steps[robot.next];
    if (step.draw != draw) return;
    if (step.page) {
        const std::string path = robot.folder + "/" + std::to_string(robot.next) + "_" + step.page + ".png";
        if (platform::save_frame_png(path)) robot.pages.push_back(path);
    }
    std::vector<platform::SCRIPTED_EVENT> scripted;
    std::uint64_t tick = platform::clock_ticks();
    for (const platform::EVENT& e : step.act(screen_manager().local_display())) scripted.push_back({tick += 40, e});
    platform::script_events(scripted);
    ++robot.next;
    robot.idle_passes = 0;
}

class ADD_MANAGER_RUN : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        for (const char* key : {"ZEV_DATA", "KQ_DATA", "ZEV_TACTICS"}) ::setenv(key, TACTIVO_GAME_DATA, 1);
        ::setenv("ZEV_PREFS", prefs.path().string().c_str(), 1);
        ::setenv("ZEV_TEMP", temp.path().string().c_str(), 1);
        ::setenv("ZEV_QSTART", prefs.path().string().c_str(), 1);
        set_font_folder(TACTIVO_GAME_DATA);
        set_start_menu_command_line("-seed 77");
        set_wall_clock([] { return std::int64_t{1'000'000'000}; });
        saved_reports = get_error_report_hooks();
        robot = ROBOT{};
    }
    // The script the person follows, and the folder its pages go to.
    static void follow(std::span<const STEP> script, const char* folder)
    {
        robot.steps = script;
        robot.folder = (std::filesystem::current_path() / folder).string();
        std::filesystem::create_directories(robot.folder);
    }
    void TearDown() override
    {
        screen_manager().set_pass_hook(nullptr);
        shutdown_game();
        screen_manager().reset();
        set_input_hooks(INPUT_HOOKS{});
        set_error_report_hooks(saved_reports);
        set_command_line_copy("");
        set_font_folder("");
        set_start_menu_command_line(nullptr);
        set_wall_clock(nullptr);
        platform::clear_scripted_events();
        reset_setup_state();
        for (const char* key : {"ZEV_DATA", "KQ_DATA", "ZEV_TACTICS", "ZEV_PREFS", "ZEV_TEMP", "ZEV_QSTART"}) ::unsetenv(key);
    }
    test_support::TEMP_FOLDER prefs;
    test_support::TEMP_FOLDER temp;
    ERROR_REPORT_HOOKS saved_reports;
};

TEST_F(ADD_MANAGER_RUN, a_game_started_by_hand_seats_the_named_manager_at_the_club_he_took_and_plays_its_first_day)
{
    ASSERT_EQ(init_game("-seed 77 nomemcheck"), 1);  // the memory checks stay on, as in a plain start
    follow(one_nation_steps, "add_manager_pages");
    screen_manager().set_pass_hook(robot_pass);
    ASSERT_EQ(run_start_menu(), 1);
    EXPECT_EQ(robot.next, std::size(one_nation_steps)) << "stopped before step " << robot.next;
    EXPECT_EQ(robot.pages.size(), 10u);

    STAFF* manager = screen_manager().player(0).manager;
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(is_human_staff_slot(manager));
    EXPECT_EQ(std::int32_t{manager->kind}, 1);
    char name[160] = {};
    get_staff_name(manager, name, sizeof name, 1);
    EXPECT_STREQ(name, "Alex Ferris");
    const DATABASE_TABLES& t = database_tables();
    const CLUB* club = t.clubs.get(manager->club);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(std::int32_t{club->manager}, std::int32_t{manager->id});
    EXPECT_EQ(std::string(t.nations.get(club->nation)->name), "England");
    EXPECT_EQ(std::string(t.nations.get(manager->nation)->name), "England");  // the English default
    EXPECT_EQ(count_human_managers(0), 1);
    EXPECT_EQ(setup_state().game_running, 1);

    // The first day: the clock moves on with him at his club.
    screen_manager().set_pass_hook(nullptr);
    const DATE first = game_state().today;
    run_game_days(1);
    EXPECT_EQ(game_state().today, first.add_days(1));
    EXPECT_EQ(std::int32_t{club->manager}, std::int32_t{manager->id});
    EXPECT_EQ(screen_manager().player(0).manager, manager);
}

TEST_F(ADD_MANAGER_RUN, england_and_scotland_go_through_the_start_season_page_to_the_manager_status_screen)
{
    ASSERT_EQ(init_game("-seed 77 nomemcheck"), 1);
    follow(two_nation_steps, "start_season_pages");
    screen_manager().set_pass_hook(robot_pass);
    ASSERT_EQ(run_start_menu(), 1);
    EXPECT_EQ(robot.next, std::size(two_nation_steps)) << "stopped before step " << robot.next;
    EXPECT_EQ(robot.pages.size(), 5u);
    EXPECT_EQ(setup_state().game_running, 1);

    // Both nations are played in the foreground; England, chosen first, gives the season the game starts with.
    const DATABASE_TABLES& t = database_tables();
    const std::int32_t england = nation_named("England"), scotland = nation_named("Scotland");
    ASSERT_GE(england, 0);
    ASSERT_GE(scotland, 0);
    EXPECT_EQ(t.nations.get(england)->selection_flags & 2, 2);
    EXPECT_EQ(t.nations.get(scotland)->selection_flags & 2, 2);
    EXPECT_EQ(game_session().foreground_leagues_selected, 2);
    EXPECT_EQ(game_session().default_nation, england);
    bool scottish_league = false;
    for (const CLUB& club : t.clubs.counted())
        scottish_league = scottish_league || (club.nation == scotland && club.division >= 0);
    EXPECT_TRUE(scottish_league) << "the Scottish clubs were given their divisions";

    STAFF* manager = screen_manager().player(0).manager;
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(std::int32_t{manager->kind}, 1);
    ASSERT_NE(t.clubs.get(manager->club), nullptr);
    EXPECT_EQ(count_human_managers(0), 1);
}

}  // namespace
