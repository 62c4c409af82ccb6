// A person at the headless screen, clicking the objects of each page as drawn (scripted input), with a PNG
// of every page written to a folder of pages in the working folder:
// - looks at the game settings (Cancel) and the hall of fame (Back) from the start menu, then starts a game:
//   "Start New Game", the league selection's Next, "Enter Name" (typed), "Select Nationality", "Select
//   Team", "Take Control" and "Finish"; the first day is then played with that manager at his club;
// - starts a game of two nations: "Start New Game", Scotland chosen beside England, Next, "Select Start
//   Season", Next; the game is created and, past the new manager's pages, the Manager Status screen shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "base/blob_list.h"
#include "base/comp_text.h"
#include "base/display/bitmap_font.h"
#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "base/input_state.h"
#include "base/os.h"
#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_objects.h"
#include "code/comp/fix_man.h"
#include "code/comp/key_nation.h"
#include "code/comp/league.h"
#include "code/comp/reserves.h"
#include "code/contract/screens/contract_dialogs.h"
#include "code/database/game_state.h"
#include "code/database/names/index_globals.h"
#include "code/database/names/person_names.h"
#include "code/database/national_sides.h"
#include "code/database/records/club_squad.h"
#include "code/database/records/database_tables.h"
#include "code/finance/screens/discipline_dialogs.h"
#include "code/info/screens/club_screen.h"
#include "code/info/screens/squad_numbers.h"
#include "code/manager/human_manager.h"
#include "code/matchday/match_day.h"
#include "code/matchday/screens/match_screens.h"
#include "code/matchday/screens/team_check.h"
#include "code/media/media.h"
#include "code/media/screens/media_response_screen.h"
#include "code/news/news_item.h"
#include "code/news/news_store.h"
#include "code/news/screens/news_screen.h"
#include "code/services/fixtures.h"
#include "code/services/managers.h"
#include "code/services/match_stats_block.h"
#include "code/services/match_watchers.h"
#include "code/services/national_teams.h"
#include "code/services/people.h"
#include "code/services/screen_shell.h"
#include "code/services/service_slot.h"
#include "code/services/stories.h"
#include "code/services/tactics.h"
#include "code/shell/day_road.h"
#include "code/shell/file_selector.h"
#include "code/shell/game_config.h"
#include "code/shell/game_members.h"
#include "code/shell/game_session.h"
#include "code/shell/game_utilities.h"
#include "code/shell/human_seats.h"
#include "code/shell/human_turn.h"
#include "code/shell/league_selection.h"
#include "code/shell/main_loop.h"
#include "code/shell/menubar.h"
#include "code/shell/menubar_internal.h"
#include "code/shell/message_screens.h"
#include "code/shell/new_game.h"
#include "code/shell/screens/hall_of_fame_screen.h"
#include "code/shell/screens/manager_screens.h"
#include "code/shell/screens/settings_screen.h"
#include "code/shell/start_menu.h"
#include "code/shell/startup.h"
#include "code/shell/turn_screens.h"
#include "code/tactics/screens/tactics_screen.h"
#include "code/tactics/tactics.h"
#include "code/transfer/screens/transfer_list_screens.h"
#include "code/transfer/screens/transfer_screens.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/shell/screen_robot.h"
#include "tests/support/recording_reports.h"

namespace {

using screen_robot::click;
using screen_robot::follow;
using screen_robot::robot;
using screen_robot::robot_pass;
using screen_robot::STEP;
using screen_robot::type;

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
std::vector<platform::EVENT> page_down_twice(const DISPLAY&) { return screen_robot::keys({0x22, 0x22}); }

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

// The menu items of the page that look live but whose screen does not exist yet.
std::vector<std::string> dead_items(const DISPLAY& display)
{
    std::vector<std::string> dead;
    for (int i = 0; i < display.object_count; ++i) {
        const GUIO& o = display.object(i);
        const bool in_menu = display.valid_area(o.area) && display.area(o.area).is_menu();
        if (in_menu && o.action != 0 && !menubar_action_available(o.action)) dead.push_back(o.text);
    }
    return dead;
}

// Whether a menu item of the page reads the text (after the menu's indent).
bool menu_holds(const DISPLAY& display, const char* text)
{
    for (int i = 0; i < display.object_count; ++i) {
        const GUIO& o = display.object(i);
        const char* shown = o.text;
        while (*shown == ' ') ++shown;
        if (display.valid_area(o.area) && display.area(o.area).is_menu() && std::strcmp(shown, text) == 0) return true;
    }
    return false;
}

// A click on the object that opens the menu holding the action.
std::vector<platform::EVENT> open_menu_of(const DISPLAY& display, std::int32_t action)
{
    for (int i = 0; i < display.object_count; ++i) {
        const GUIO& o = display.object(i);
        if (o.action != action || !display.valid_area(o.area)) continue;
        const std::int16_t opener = display.area(o.area).owner_object;
        if (!display.valid_object(opener)) break;
        const GUIO& button = display.object(opener);
        return screen_robot::click_at((button.x1 + button.x2) / 2, (button.y1 + button.y2) / 2);
    }
    ADD_FAILURE() << "no menu holds action " << action;
    return {};
}

// The open drop-down menu of the page, if any: whether it lies within the screen in a filled box of its own
// (its top margin, above its first item, shows the menu's colour and not the page below).
struct OPEN_MENU {
    bool open = false, within_screen = false, boxed = false;
};
OPEN_MENU open_menu(const DISPLAY& display)
{
    OPEN_MENU seen_menu;
    if (!display.valid_area(display.open_menu_area)) return seen_menu;
    const AREA& a = display.area(display.open_menu_area);
    seen_menu.open = true;
    seen_menu.within_screen = a.x1 >= 0 && a.y1 >= 0 && a.x2 <= 799 && a.y2 <= 599;
    const platform::FRAME_BUFFER& frame = platform::back_buffer();
    const int x = (a.x1 + a.x2) / 2, y = a.y1 + 3;
    seen_menu.boxed = frame.pixels[static_cast<std::size_t>(y) * frame.pitch + x] == static_cast<std::uint16_t>(a.colour);
    return seen_menu;
}

// The texts of the page outside its menus wider than the object that holds them, or running under an
// object beside them (each line on its own).
std::vector<std::string> clipped_texts(const DISPLAY& display)
{
    std::vector<std::string> clipped;
    for (int i = 0; i < display.object_count; ++i) {
        const GUIO& o = display.object(i);
        if (display.valid_area(o.area) && display.area(o.area).is_menu()) continue;  // laid out when opened
        std::string line;
        for (const char* c = o.text;; ++c) {
            if (*c != '\n' && *c != '\0') {
                line += *c;
                continue;
            }
            const int width = font_text_width(o.font, line.c_str());
            if (width > o.x2 - o.x1 + 1) clipped.push_back(line);
            // A text written from the left must not run under an object beside it.
            if ((o.text_format & text_format::left) && !line.empty())
                for (int j = 0; j < display.object_count; ++j) {
                    const GUIO& p = display.object(j);
                    const bool beside = j != i && p.y1 < o.y2 && p.y2 > o.y1 && p.x1 > o.x1 && p.x1 < o.x1 + width;
                    if (beside && !(display.valid_area(p.area) && display.area(p.area).is_menu())) clipped.push_back(line);
                }
            line.clear();
            if (*c == '\0') break;
        }
    }
    return clipped;
}

// What the person saw on the pages of the game: dead items, pages without a screen, drop-downs.
struct SEEN {
    std::vector<std::string> clipped;  // on the settings page
    std::vector<std::string> dead;
    int blank_pages = 0;
    int menus_open = 0, menus_off_screen = 0, menus_unboxed = 0;
} seen;

void look_at_page(std::size_t)
{
    const SCREEN_PLAYER& p = screen_manager().player(0);
    if (p.current == nullptr) ++seen.blank_pages;
    const DISPLAY& display = screen_manager().local_display();
    for (const std::string& item : dead_items(display)) seen.dead.push_back(item);
    if (p.current != nullptr && p.current->draw == draw_game_settings)
        for (const std::string& text : clipped_texts(display)) seen.clipped.push_back(text);
    if (const OPEN_MENU menu = open_menu(display); menu.open) {
        ++seen.menus_open;
        seen.menus_off_screen += menu.within_screen ? 0 : 1;
        seen.menus_unboxed += menu.boxed ? 0 : 1;
    }
}

// The press's club stories as his news last showed them, one copy an item. His news keeps only his last 100
// items, so a story of the first day may be pushed out before the run ends; what he answered stays read here.
std::vector<NEWS_ITEM> club_stories_seen;
void keep_club_stories()
{
    const STAFF* manager = screen_manager().player(0).manager;
    const NEWS* news = get_news();
    if (!manager || !news) return;
    for (const NEWS_ITEM& item : news->get_items(manager, 0)) {
        if (item.type_id != news_press_club_story) continue;
        const std::int32_t id = item.item_id;
        auto kept = std::find_if(club_stories_seen.begin(), club_stories_seen.end(),
                                 [id](const NEWS_ITEM& other) { return other.item_id == id; });
        if (kept == club_stories_seen.end()) club_stories_seen.push_back(item);
        else *kept = item;
    }
}

// The k-th drop-down button ("...") of the settings page.
std::vector<platform::EVENT> settings_list(const DISPLAY& display, int k)
{
    for (int i = 0; i < display.object_count; ++i) {
        const GUIO& o = display.object(i);
        if (std::strcmp(o.text, "...") == 0 && k-- == 0) return screen_robot::click_at((o.x1 + o.x2) / 2, (o.y1 + o.y2) / 2);
    }
    ADD_FAILURE() << "no such list button";
    return {};
}
// A click on the title of the settings page, beside every object: an open list closes.
std::vector<platform::EVENT> click_aside(const DISPLAY&) { return screen_robot::click_at(250, 95); }

// The human turn runs the screens of the GUI loop; the days go on until the person's script is done (or,
// with a stop test, until it holds after a pass).
int run_screens() { return screen_manager().monitor(); }
void play_until_done(int most_days, bool (*stop)() = nullptr)
{
    TURN_PROBES probes;
    probes.run_screens = run_screens;
    set_turn_probes(probes);
    day_road_state().next_stop_date = game_state().today;
    send_opening_fixtures_news();  // as the main loop does once the start menu is done
    const DATE end = game_state().today.add_days(static_cast<std::int16_t>(most_days));
    screen_robot::keep_person_at_screen();
    while (robot.next < robot.steps.size() && game_state().today < end) {
        run_day_pass(true);
        if (stop && stop()) break;
    }
    platform::clear_scripted_events();
    set_turn_probes(TURN_PROBES{});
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
    // The start menu's pages walked by hand (one_nation_steps, their pictures in the folder); the manager
    // then at the screen, or null.
    static STAFF* start_game_by_hand(const char* folder)
    {
        follow(one_nation_steps, folder);
        screen_manager().set_pass_hook(robot_pass);
        set_watched_phase_outer_hook(robot_pass);
        EXPECT_EQ(run_start_menu(), 1);
        return screen_manager().player(0).manager;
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
    set_watched_phase_outer_hook(robot_pass);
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
    set_watched_phase_outer_hook(robot_pass);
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

namespace {

namespace ma = menu_action;

// Two seconds of the person's hand resting on the mouse: an event every ten milliseconds.
std::vector<platform::EVENT> rest_two_seconds(const DISPLAY&)
{
    std::vector<platform::EVENT> events(200);
    for (platform::EVENT& e : events) e.kind = platform::EVENT_KIND::mouse_move, e.x = 795, e.y = 5;
    return events;
}

// In the running game: the bar's menus hold no live item without a screen, Add Manager opens "Enter Name"
// for a new manager with empty names, and Cancel gives the PC back to the manager who was playing; the
// settings' drop-down lists open in boxes of their own within the screen.
// The news page is left alone for two seconds first.
const STEP add_and_cancel_steps[] = {
    {nullptr, "game_page", rest_two_seconds},
    {nullptr, nullptr, [](const DISPLAY& d) { return open_menu_of(d, ma::add_manager); }},
    {nullptr, "game_options", [](const DISPLAY& d) { return click(d, ma::add_manager); }},
    {draw_enter_name, "enter_name_of_a_new_manager", [](const DISPLAY& d) { return click(d, manager_action::cancel); }},
    {nullptr, "after_cancel", [](const DISPLAY& d) { return open_menu_of(d, ma::game_settings); }},
    {nullptr, nullptr, [](const DISPLAY& d) { return click(d, ma::game_settings); }},
    {draw_game_settings, "settings", [](const DISPLAY& d) { return settings_list(d, 0); }},
    {draw_game_settings, "settings_currency", click_aside},
    {draw_game_settings, nullptr, [](const DISPLAY& d) { return settings_list(d, 1); }},
    {draw_game_settings, "settings_fonts", click_aside},
    {draw_game_settings, nullptr, [](const DISPLAY& d) { return settings_list(d, 2); }},
    {draw_game_settings, "settings_auto_save", click_aside},
    {draw_game_settings, nullptr, [](const DISPLAY&) { return screen_robot::keys({0x1B}); }},  // Escape closes
    {nullptr, "news_again", [](const DISPLAY& d) { return click(d, ma::continue_game); }},
    // The new manager's two first items (the board's expectations, shown first, and the fixture list):
    // Continue shows the one still unread before it ends the turn.
    {nullptr, "unread_news", [](const DISPLAY& d) { return click(d, ma::continue_game); }},
};

TEST_F(ADD_MANAGER_RUN, add_manager_and_settings_in_a_running_game_leave_the_manager_at_his_screen_without_an_error)
{
    ASSERT_EQ(init_game("-seed 77 nomemcheck"), 1);
    test_support::RECORDING_REPORTS reports;
    STAFF* first = start_game_by_hand("running_add_manager_pages");
    ASSERT_NE(first, nullptr);

    seen = SEEN{};
    follow(add_and_cancel_steps, "running_add_manager_pages");
    robot.on_page = [](std::size_t step) {
        look_at_page(step);
        // An idle page waits on its input (about a pass each ten milliseconds) instead of spinning through
        // a pass at every millisecond of the clock.
        if (step == 1) {
            EXPECT_LT(robot.idle_passes, 400) << "passes of the idle news page in two seconds";
        }
        if (step == 0) {
            EXPECT_TRUE(menu_holds(screen_manager().local_display(), "European")) << "the continental entry";
        }
        if (step == 7) {
            EXPECT_TRUE(menu_holds(screen_manager().local_display(), "Won")) << "the won in this font's letters";
        }
        if (step == 3) {
            // Enter Name shows the new manager, not the one at work.
            STAFF* shown = current_pc_manager();
            EXPECT_EQ(std::int32_t{shown->kind}, 5);
            char name[160] = {};
            get_staff_name(shown, name, sizeof name, 1);
            EXPECT_STREQ(name, "");
        }
    };
    play_until_done(3);
    EXPECT_EQ(robot.next, std::size(add_and_cancel_steps)) << "stopped before step " << robot.next;
    EXPECT_EQ(seen.blank_pages, 0);
    EXPECT_EQ(seen.menus_open, 5) << "Game Options twice and the settings' three lists";
    EXPECT_TRUE(seen.clipped.empty()) << "texts cut on the settings page: " << ::testing::PrintToString(seen.clipped);
    EXPECT_EQ(seen.menus_off_screen, 0);
    EXPECT_EQ(seen.menus_unboxed, 0);
    EXPECT_TRUE(seen.dead.empty()) << "live items without a screen: " << ::testing::PrintToString(seen.dead);
    EXPECT_EQ(reports.boxes().size(), 0u) << reports.boxes().front().caption << ": " << reports.boxes().front().text;

    EXPECT_EQ(screen_manager().player(0).manager, first);
    EXPECT_EQ(std::int32_t{first->kind}, 1);
    char name[160] = {};
    get_staff_name(first, name, sizeof name, 1);
    EXPECT_STREQ(name, "Alex Ferris");
    EXPECT_EQ(count_human_managers(0), 1);
    EXPECT_EQ(screen_manager().slot_manager_count(0), 1);
    EXPECT_NE(find_free_human_slot(), nullptr);
}

}  // namespace

namespace {

// The match the person's manager is to watch today, and his side in it; null when he has none.
MATCH_DAY_MATCH* watched_match(const CLUB*& side)
{
    const STAFF* manager = screen_manager().player(0).manager;
    const HUMAN_SLOT_RECORD* record = manager ? service<SCREEN_SHELL_SERVICES>().get_human_slot_record(manager) : nullptr;
    side = record ? record->watched_side : nullptr;
    return record && side ? day_match(day_match_index(record->watched_match)) : nullptr;
}

// What a person does at a team selection check that blocks (a player injured, banned or away, a place of
// the eleven empty): he changes his side. Each player the check lists makes way for a squad player off the
// sheet, and an empty place of the eleven takes one, until the check passes (each player tried once).
// The team sheet's places the robot mended at the team selection check (a player who could not play).
std::vector<int> mended_slots;

void mend_blocked_sheet()
{
    const CLUB* side = nullptr;
    const MATCH_DAY_MATCH* match = watched_match(side);
    if (!match) return;
    const int second = (side->id == match->copy.home_id && match->copy.home_level == 0) ||
                       (side->id == match->copy.away_id && match->copy.away_level == 0);
    const TACTICS_SERVICES& sheet = service<TACTICS_SERVICES>();
    const DATABASE_TABLES& t = database_tables();
    std::vector<std::int32_t> tried;
    for (int round = 0; round < 60; ++round) {
        const TEAM_CHECK_RESULT check = review_team_sheet(*side, match->copy, second, get_current_match_day()->date());
        if (check.row == 10) return;
        int slot = -1;
        if (!check.names.empty()) {
            if (const STAFF* listed = t.staff.get(check.names.front().person)) slot = sheet.get_team_sheet_slot(*side, *listed, second);
        } else {
            for (int s = 0; s < 11 && slot < 0; ++s)
                if (!sheet.get_team_sheet_player(*side, s, second)) slot = s;
        }
        if (slot < 0 || slot >= 20) return;
        const STAFF* fresh = nullptr;
        for (std::int32_t id : squad_links(*side)) {
            const STAFF* person = t.staff.get(id);
            if (!person || !t.players.get(person->player) || sheet.get_team_sheet_slot(*side, *person, second) != 0xFF) continue;
            if (std::find(tried.begin(), tried.end(), id) != tried.end()) continue;
            fresh = person;
            break;
        }
        if (!fresh) return;
        tried.push_back(+fresh->id);
        mended_slots.push_back(slot);
        sheet.clear_team_sheet_slot(*side, slot, second);
        sheet.set_team_sheet_player(*side, slot, *fresh, second);
    }
}

// At his live match: Kick Off, Re-start after a break and Continue at the end on the control button; while
// it plays, the space bar until the commentary runs very fast, else he watches for a second.
std::vector<platform::EVENT> watch_match(const DISPLAY& d)
{
    const int phase = screen_manager().get_var(match_var::phase);
    int x = 0, y = 0;
    if (phase != 4 && phase != 1 && screen_robot::object_centre(d, 2, -1, x, y)) return screen_robot::click_at(x, y);
    const MATCH_DAY_MATCH* match = day_match(screen_manager().get_var(match_var::match));
    // Back from his tactics screen (opened for a player of his who was hurt) the match waits for him: Resume.
    const int slot = screen_manager().current_slot();
    if (phase == 4 && match && match->watch && slot >= 0 && slot < player_slots && match->watch->paused[slot] != 0 &&
        screen_robot::object_centre(d, 2, -1, x, y))
        return screen_robot::click_at(x, y);
    if (phase == 4 && match && match->watch && match->watch->commentary_speed != commentary_very_fast) {
        // The commentary speed drop-down opened, then its "Very Fast".
        for (int i = 0; i < d.object_count; ++i) {
            const GUIO& o = d.object(i);
            if (o.action != 12 || o.parameter != commentary_very_fast || !d.valid_area(o.area)) continue;
            if (d.open_menu_area == o.area) return screen_robot::click_at((o.x1 + o.x2) / 2, (o.y1 + o.y2) / 2);
            return open_menu_of(d, 12);
        }
    }
    // Every ten minutes of play he looks at the next tab (statistics, zones, report, ratings, tables...).
    static int looked_at = -1;
    if (phase == 4 && match && match->block && match->block->minute / 10 != looked_at) {
        looked_at = match->block->minute / 10;
        const int current = screen_manager().get_var(match_var::tab);
        int first = -1, after = -1;
        bool past = false;
        for (int i = 0; i < d.object_count; ++i) {
            const GUIO& o = d.object(i);
            if (o.action != 3) continue;
            if (first < 0) first = i;
            if (past && after < 0) after = i;
            if (o.parameter == current) past = true;
        }
        const int next = after >= 0 ? after : first;
        if (next >= 0) return screen_robot::click_at((d.object(next).x1 + d.object(next).x2) / 2, (d.object(next).y1 + d.object(next).y2) / 2);
    }
    std::vector<platform::EVENT> still(25);
    for (platform::EVENT& e : still) e.kind = platform::EVENT_KIND::mouse_move, e.x = 450, e.y = 300;
    return still;
}

// The team selection check's own button of the action and text (its answers share numbers with the bar's).
bool check_button(const DISPLAY& d, std::int32_t action, const char* text, int& x, int& y)
{
    for (int i = 0; i < d.object_count; ++i) {
        const GUIO& o = d.object(i);
        if (o.action != action || std::strcmp(o.text, text) != 0) continue;
        x = (o.x1 + o.x2) / 2, y = (o.y1 + o.y2) / 2;
        return true;
    }
    return false;
}

// A person plays on: the bar's Continue when it is offered, else Enter (a message's Ok, a question's Yes).
// At the team selection check he mends a blocked side before its Ok; his live match he watches to the end.
std::vector<platform::EVENT> press_on(const DISPLAY& d)
{
    int x = 0, y = 0;
    const SCREEN_CALLBACK shown = screen_robot::current_draw();
    if (shown == draw_match_screen) return watch_match(d);
    // His tactics screen opened from his live match (a player of his hurt): he leaves it as it is ("Ok").
    if (shown == draw_tactics_screen) {
        const CLUB* side = nullptr;
        const MATCH_DAY_MATCH* live = watched_match(side);
        if (live && live->engine && live->last_step != 2 && live->last_step != 8 && screen_robot::object_centre(d, 33, -1, x, y))
            return screen_robot::click_at(x, y);
    }
    // Leaving it asks first when his captain has left the pitch ("Return to the match ?", the best player left
    // named as captain): he answers "Yes".
    for (int i = 0; i < d.object_count; ++i)
        if (std::strncmp(d.object(i).text, "Return to the match", 19) == 0 && check_button(d, 2, "Yes", x, y))
            return screen_robot::click_at(x, y);
    if (shown == draw_team_selection_check) {
        if (check_button(d, 3, "Yes", x, y)) return screen_robot::click_at(x, y);
        mend_blocked_sheet();
        if (check_button(d, 1, "Ok", x, y)) return screen_robot::click_at(x, y);
    }
    // A press story that awaits his answer holds the day: he opens it and answers "No Comment" (the pop-up
    // opens on it) with Ok.
    if (screen_robot::object_centre(d, media_response_ok, -1, x, y)) return screen_robot::click_at(x, y);
    // A player's transfer request holds it the same way: he opens it and keeps the player ("No").
    if (shown == draw_transfer_request_dialog && screen_robot::object_centre(d, transfer_request_no, -1, x, y))
        return screen_robot::click_at(x, y);
    // A bid for one of his players ("Respond") is rejected with the reason offered; a bid he may not reject
    // (its release clause, or the board) is accepted. A bid of his own is withdrawn, an agreed move confirmed,
    // a delay accepted, and what became of a bid read.
    static bool may_not_refuse = false;
    auto press = [&](std::initializer_list<std::int32_t> actions) -> std::vector<platform::EVENT> {
        for (const std::int32_t action : actions)
            if (screen_robot::object_centre(d, action, -1, x, y)) return screen_robot::click_at(x, y);
        return {};
    };
    // The squad numbers (his news' request, or a player on the sheet without a number before his match) and a
    // European registration: filled automatically, every player still left out added, and submitted; he
    // answers the confirmation "Yes" (an Incomplete message "Ok", after which he fills them again).
    static bool filled = false, submitted = false;
    if (submitted && shown == draw_message_screen) {
        if (auto e = press({2, 3}); !e.empty()) {  // Yes, or an Incomplete message's Ok
            submitted = false;
            return e;
        }
    }
    if (shown == draw_squad_numbers_screen) {
        if (!filled) {
            filled = true;
            if (auto e = press({3}); !e.empty()) return e;
        }
        for (int i = 0; i < d.object_count; ++i) {
            const GUIO& o = d.object(i);
            if (o.action == 10 && !*o.text && o.y1 > 205 && o.y2 < 500)
                return screen_robot::click_at((o.x1 + o.x2) / 2, (o.y1 + o.y2) / 2);
        }
        if (auto e = press({12}); !e.empty()) {
            submitted = true;
            return e;
        }
    } else {
        filled = false;
        if (shown != draw_message_screen) submitted = false;
    }
    switch (transfer_screen_of(shown)) {
    case TRANSFER_SCREEN::bid:
        if (auto e = may_not_refuse ? press({29, 2, 33}) : press({27, 2, 33}); !e.empty()) return e;
        break;
    case TRANSFER_SCREEN::reject:
        may_not_refuse = false;
        if (auto e = press({2}); !e.empty()) return e;
        break;
    case TRANSFER_SCREEN::confirmation:
        if (auto e = press({3, 4, 2}); !e.empty()) return e;
        break;
    case TRANSFER_SCREEN::confirm:
        may_not_refuse = false;
        if (auto e = press({3}); !e.empty()) return e;
        break;
    case TRANSFER_SCREEN::restriction:
        may_not_refuse = true;
        if (auto e = press({1}); !e.empty()) return e;
        break;
    case TRANSFER_SCREEN::delay:
    case TRANSFER_SCREEN::outcome:
        if (auto e = press({3}); !e.empty()) return e;
        break;
    case TRANSFER_SCREEN::cannot_sign:
        if (auto e = press({1}); !e.empty()) return e;
        break;
    // A loan offer for his player is rejected (then confirmed), a counter-proposal to his own loan offer
    // cancelled; a loan confirmation or the end of a loan he did not ask for is answered "No".
    case TRANSFER_SCREEN::loan_bid:
        if (auto e = press({12, 15, 5}); !e.empty()) return e;
        break;
    case TRANSFER_SCREEN::loan_confirm:
    case TRANSFER_SCREEN::end_loan:
        if (auto e = press({1}); !e.empty()) return e;
        break;
    default: break;
    }
    // A player seeking assurances ("Respond"): he sets the player's status as it stands ("Set"), choosing a
    // squad status first when none is set.
    if (status_screen_of(shown) == STATUS_SCREEN::status)
        if (auto e = press({6, 7, 4}); !e.empty()) return e;
    // A ban on one of his players he may appeal (his news' "Appeal", which stays offered while he declines): he
    // appeals ("Yes"), and the news offers it no more.
    if (shown == appeal_dialog_draw && screen_robot::object_centre(d, appeal_dialog_yes, -1, x, y))
        return screen_robot::click_at(x, y);
    // A player's demand for a better contract he leaves unanswered: its "Offer Contract" may be left, the
    // demand does not hold the day, and he plays on.
    if (!check_button(d, news_action_respond, "Offer Contract", x, y) && screen_robot::object_centre(d, news_action_respond, -1, x, y))
        return screen_robot::click_at(x, y);
    if (screen_robot::object_centre(d, menu_action::continue_game, -1, x, y)) return screen_robot::click_at(x, y);
    return screen_robot::keys({13});
}

// The k-th menu of the bar: a click on its opener.
std::vector<platform::EVENT> open_bar_menu(const DISPLAY& d, int k)
{
    for (int i = 0; i < d.object_count; ++i) {
        const GUIO& o = d.object(i);
        const bool in_bar = d.valid_area(o.area) && !d.area(o.area).is_menu() && o.x2 < 90;
        if (in_bar && d.valid_area(o.menu_area) && k-- == 0) return screen_robot::click_at((o.x1 + o.x2) / 2, (o.y1 + o.y2) / 2);
    }
    ADD_FAILURE() << "the bar has no such menu";
    return {};
}
std::vector<platform::EVENT> click_title(const DISPLAY&) { return screen_robot::click_at(450, 40); }

TEST_F(ADD_MANAGER_RUN, eight_weeks_of_play_with_every_menu_opened_and_a_save_show_no_error_and_boxed_menus)
{
    ASSERT_EQ(init_game("-seed 77 nomemcheck"), 1);
    ::setenv("ZEV_PREFS", prefs.path().string().c_str(), 1);
    test_support::RECORDING_REPORTS reports;
    follow(one_nation_steps, "month_pages");
    screen_manager().set_pass_hook(robot_pass);
    set_watched_phase_outer_hook(robot_pass);
    ASSERT_EQ(run_start_menu(), 1);
    const DATE start = game_state().today;
    // A run that failed before leaves its save behind, and the save would stop at "File Exists".
    if (const GAME_CONFIG* leftover = game_config()) std::filesystem::remove(std::filesystem::path(leftover->save_folder) / "walk.sav");

    // The bar's five menus opened one by one, a save under a name, then Continue for eight weeks: through the
    // club's first three league match days.
    // The fixture list, still unread behind the board's expectations, is read first: Continue shows it.
    std::vector<STEP> steps = {{nullptr, nullptr, press_on}};
    static constexpr std::vector<platform::EVENT> (*menus[])(const DISPLAY&) = {
        [](const DISPLAY& d) { return open_bar_menu(d, 0); }, [](const DISPLAY& d) { return open_bar_menu(d, 1); },
        [](const DISPLAY& d) { return open_bar_menu(d, 2); }, [](const DISPLAY& d) { return open_bar_menu(d, 3); },
        [](const DISPLAY& d) { return open_bar_menu(d, 4); }};
    for (auto* open : menus) {
        steps.push_back({nullptr, nullptr, open});
        steps.push_back({nullptr, nullptr, click_title});
    }
    steps.push_back({nullptr, nullptr, [](const DISPLAY& d) { return open_menu_of(d, menu_action::save_game); }});
    steps.push_back({nullptr, nullptr, [](const DISPLAY& d) { return click(d, menu_action::save_game); }});
    steps.push_back({draw_file_selector, "save_selector", [](const DISPLAY&) { return type("walk"); }});
    steps.push_back({draw_file_selector, nullptr, [](const DISPLAY& d) { return click(d, 4); }});  // Ok
    // Once saved, the press tips his club for the drop, asked for through the stories' seam as the weekly review
    // asks: the story holds his day until he answers it.
    steps.push_back({nullptr, nullptr, [](const DISPLAY& d) {
                         const STAFF* manager = screen_manager().player(0).manager;
                         if (const CLUB* his = manager ? database_tables().clubs.get(manager->club) : nullptr)
                             service<STORY_CALLS>().create_club_story(*his, '?', nullptr, nullptr, -1);
                         return press_on(d);
                     }});
    // Room for every press of the eight weeks (about 1140 with whole professional staffs; a run that needs more
    // still fails as waiting in vain).
    for (int i = 0; i < 2000; ++i) steps.push_back({nullptr, i % 10 == 0 ? "playing" : nullptr, press_on});
    seen = SEEN{};
    club_stories_seen.clear();
    follow(steps, "month_pages");
    robot.on_page = [](std::size_t step) {
        look_at_page(step);
        keep_club_stories();
    };
    play_until_done(56);
    keep_club_stories();
    EXPECT_GE(robot.next, 16u) << "stopped before step " << robot.next;
    EXPECT_GE(game_state().today.days_since(start), 56);
    const STAFF* manager = screen_manager().player(0).manager;
    ASSERT_NE(manager, nullptr);
    const CLUB* club = database_tables().clubs.get(manager->club);
    ASSERT_NE(club, nullptr);
    const auto* league = dynamic_cast<const LEAGUE*>(get_comp_object(club->division));
    ASSERT_NE(league, nullptr);
    int played = 0;
    for (const LEAGUE_TABLE_ROW& row : league->table.rows)
        if (row.team == std::int32_t{club->id}) played = row.overall.played;
    EXPECT_GE(played, 3) << "league matches of the human's club";
    // Each of them reached his news as a result item of the first team.
    int results = 0;
    for (const NEWS_ITEM& item : get_news()->get_items(manager, 0))
        results += item.type_id == news_reserve_result && item.get_field(11) == 0 && item.get_field(12) == 0 ? 1 : 0;
    EXPECT_EQ(results, played) << "league results in the news";
    // Every press story about a club that reached his news reads, headline and body; one he answered ("No
    // Comment", the robot's answer) ends with his answer.
    int answered = 0;
    for (const NEWS_ITEM& item : club_stories_seen) {
        COMP_TEXT headline, body;
        MEDIA::compose_club_story_text(item, 0, headline);
        MEDIA::compose_club_story_text(item, 1, body);
        EXPECT_TRUE(headline.text() && headline.text()[0]) << "kind " << item.get_field(9);
        const std::string text = body.text() ? body.text() : "";
        EXPECT_GT(text.size(), 2u) << "kind " << item.get_field(9);
        const bool supporters = item.get_field(9) == '=' && item.get_field(4) % 3 == 0;
        if (item.get_field(4) == std::int32_t{club->id} && item.get_field(10) == 3 && !supporters) {
            EXPECT_TRUE(text.ends_with("You have decided to ignore this news report.")) << text;
            answered += item.get_field(9) == '?';
        }
    }
    EXPECT_EQ(answered, 1) << "the first day's club story, answered";
    EXPECT_EQ(seen.blank_pages, 0);
    EXPECT_EQ(seen.menus_open, 7) << "the bar's five menus, Game Options again for the save and the commentary speed at the first match";
    EXPECT_EQ(seen.menus_off_screen, 0);
    EXPECT_EQ(seen.menus_unboxed, 0);
    EXPECT_TRUE(seen.dead.empty()) << "live items without a screen: " << ::testing::PrintToString(seen.dead);
    for (const auto& box : reports.boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
    const GAME_CONFIG* config = game_config();
    ASSERT_NE(config, nullptr);
    const std::filesystem::path saved = std::filesystem::path(config->save_folder) / "walk.sav";
    EXPECT_TRUE(std::filesystem::exists(saved));
    std::filesystem::remove(saved);
}

}  // namespace

namespace {

struct LEFT_GAME {
    int code;
};
[[noreturn]] void leave_for_test(int code) { throw LEFT_GAME{code}; }

// The day and part of day of the page a step acts on.
struct SEEN_DAY {
    DATE day;
    int part = -1;
};
SEEN_DAY saved_on, first_turn;
std::size_t day_step = 0;
SEEN_DAY* day_seen = nullptr;
void note_day(std::size_t step)
{
    if (step == day_step && day_seen) *day_seen = {game_state().today, game_state().time_of_day};
}

// "Exit Game", Yes, and the offered "Save Game Before Exit" under a name; the process then ends.
const STEP exit_with_save_steps[] = {
    // The fixture list, still unread behind the board's expectations, is read first: Continue shows it.
    {nullptr, nullptr, press_on},
    {nullptr, nullptr, [](const DISPLAY& d) { return open_menu_of(d, menu_action::exit_game); }},
    {nullptr, nullptr, [](const DISPLAY& d) { return click(d, menu_action::exit_game); }},
    {draw_message_screen, "exit_question", [](const DISPLAY& d) { return click(d, 2); }},  // Yes
    {draw_file_selector, "save_before_exit", [](const DISPLAY&) { return type("leaving"); }},
    {draw_file_selector, nullptr, [](const DISPLAY& d) { return click(d, 4); }},  // Ok
};

// The loaded game (its manager has no password, so he is seated at once): Continue on the first turn page.
const STEP loaded_game_steps[] = {
    {nullptr, "loaded_first_turn", press_on},
};

TEST_F(ADD_MANAGER_RUN, a_game_saved_on_exit_stops_for_its_manager_on_the_day_it_was_saved_when_loaded)
{
    ASSERT_EQ(init_game("-seed 77 nomemcheck"), 1);
    follow(one_nation_steps, "exit_save_pages");
    screen_manager().set_pass_hook(robot_pass);
    set_watched_phase_outer_hook(robot_pass);
    ASSERT_EQ(run_start_menu(), 1);
    MENUBAR_PROBES leaving;
    leaving.end_game = leave_for_test;
    set_menubar_probes(leaving);
    follow(exit_with_save_steps, "exit_save_pages");
    const GAME_CONFIG* config = game_config();
    ASSERT_NE(config, nullptr);
    const std::string saved = (std::filesystem::path(config->save_folder) / "leaving.sav").string();
    std::filesystem::remove(saved);
    int left = -1;
    day_step = 1, day_seen = &saved_on;
    robot.on_page = note_day;
    try {
        play_until_done(3);
    } catch (const LEFT_GAME& l) {
        left = l.code;
    }
    set_menubar_probes({});
    ASSERT_EQ(left, 0) << "the game ends once saved";
    ASSERT_TRUE(std::filesystem::exists(saved));

    // A new process loads it ("-load") and goes through Manager Status to the main loop.
    screen_manager().set_pass_hook(nullptr);
    shutdown_game();
    screen_manager().reset();
    reset_setup_state();
    const std::string line = "-seed 77 nomemcheck -load " + saved;
    set_start_menu_command_line(line.c_str());
    ASSERT_EQ(init_game(line.c_str()), 1);
    first_turn = SEEN_DAY{};
    follow(loaded_game_steps, "exit_save_pages");
    day_step = 0, day_seen = &first_turn;
    robot.on_page = note_day;
    screen_manager().set_pass_hook(robot_pass);
    set_watched_phase_outer_hook(robot_pass);
    ASSERT_EQ(run_start_menu(), 1);
    EXPECT_EQ(count_human_managers(0), 1) << "the loaded game's manager is seated";
    play_until_done(14);
    EXPECT_EQ(robot.next, std::size(loaded_game_steps));
    EXPECT_EQ(first_turn.day, saved_on.day) << "the loaded game waits for Continue on its own day";
    EXPECT_EQ(first_turn.part, saved_on.part);
    std::filesystem::remove(saved);
}

}  // namespace

namespace {

// The squad view's actions on the manager's own club: a team-sheet box (its parameter the slot), a player's
// empty box (the person), and Clear Squad.
constexpr std::int32_t sheet_box = 10, pick_player = 11, clear_squad = 37;

// Whether a person can see the object: it belongs to no area, or to a shown row of a shown area that is not
// a closed menu.
bool on_show(const DISPLAY& d, std::int16_t index)
{
    const GUIO& o = d.object(index);
    if (o.x2 <= o.x1 || o.y2 <= o.y1) return false;
    if (!d.valid_area(o.area)) return true;
    const AREA& a = d.area(o.area);
    if (a.is_menu()) return d.open_menu_area == o.area;
    if (!a.visible) return false;
    const int end = a.visible_end();
    for (int at = a.first_visible < 0 ? 0 : a.first_visible; at < end; ++at)
        if (at < static_cast<int>(a.object_list.size()) && a.object_list[static_cast<std::size_t>(at)] == index) return true;
    return false;
}

// The shown objects with the action (and the parameter, when not -1), in page order.
std::vector<std::int16_t> shown_with(const DISPLAY& d, std::int32_t action, std::int32_t parameter = -1)
{
    std::vector<std::int16_t> found;
    for (int i = 0; i < d.object_count; ++i) {
        const GUIO& o = d.object(i);
        if (o.action == action && (parameter == -1 || o.parameter == parameter) && on_show(d, static_cast<std::int16_t>(i)))
            found.push_back(static_cast<std::int16_t>(i));
    }
    return found;
}

std::vector<platform::EVENT> click_object(const DISPLAY& d, std::int16_t index)
{
    const GUIO& o = d.object(index);
    return screen_robot::click_at((o.x1 + o.x2) / 2, (o.y1 + o.y2) / 2);
}

// A press on one object, the pointer carried to another and let go there.
std::vector<platform::EVENT> drag(const DISPLAY& d, std::int16_t from, std::int16_t to)
{
    const GUIO& a = d.object(from);
    const GUIO& b = d.object(to);
    const int x1 = (a.x1 + a.x2) / 2, y1 = (a.y1 + a.y2) / 2, x2 = (b.x1 + b.x2) / 2, y2 = (b.y1 + b.y2) / 2;
    std::vector<platform::EVENT> events(6);
    const platform::EVENT_KIND kinds[] = {platform::EVENT_KIND::mouse_move, platform::EVENT_KIND::left_down,
                                          platform::EVENT_KIND::mouse_move, platform::EVENT_KIND::mouse_move,
                                          platform::EVENT_KIND::mouse_move, platform::EVENT_KIND::left_up};
    for (std::size_t i = 0; i < events.size(); ++i) {
        events[i].kind = kinds[i];
        const int step = i < 2 ? 0 : (i >= 4 ? 2 : static_cast<int>(i) - 1);
        events[i].x = x1 + (x2 - x1) * step / 2;
        events[i].y = y1 + (y2 - y1) * step / 2;
    }
    return events;
}

// The manager's sidebar menu holding his club's squad: a click on its opener, then on the item.
std::int16_t squad_item(const DISPLAY& d)
{
    for (int i = 0; i < d.object_count; ++i) {
        const std::string text = d.object(i).text;
        const bool squad = text.size() > 6 && text.compare(text.size() - 6, 6, " Squad") == 0;
        if (squad && d.valid_area(d.object(i).area) && d.area(d.object(i).area).is_menu()) return static_cast<std::int16_t>(i);
    }
    ADD_FAILURE() << "no menu item opens the squad";
    return -1;
}
std::vector<platform::EVENT> open_squad_menu(const DISPLAY& d)
{
    const std::int16_t item = squad_item(d);
    if (item < 0) return {};
    return click_object(d, d.area(d.object(item).area).owner_object);
}
std::vector<platform::EVENT> open_squad(const DISPLAY& d)
{
    const std::int16_t item = squad_item(d);
    if (item < 0) return {};
    return click_object(d, item);
}

std::vector<platform::EVENT> click_first(const DISPLAY& d, std::int32_t action, std::int32_t parameter = -1)
{
    const auto found = shown_with(d, action, parameter);
    if (found.empty()) {
        ADD_FAILURE() << "nothing shown with action " << action << " and parameter " << parameter;
        return {};
    }
    return click_object(d, found.front());
}
// The shown player without a team-sheet place lowest in the list: the assistant's pick leaves such players
// out, so the side differs from his.
std::vector<platform::EVENT> pick_last_unpicked(const DISPLAY& d)
{
    const auto found = shown_with(d, pick_player);
    if (found.empty()) {
        ADD_FAILURE() << "no player left to pick";
        return {};
    }
    return click_object(d, found.back());
}
// The first strip box carrying the slot (the strip comes before the list's own boxes).
std::int16_t strip_box(const DISPLAY& d, int slot)
{
    const auto found = shown_with(d, sheet_box, slot);
    if (found.empty()) ADD_FAILURE() << "no team-sheet box for slot " << slot;
    return found.empty() ? std::int16_t{-1} : found.front();
}

// The team sheet of the manager's club after each step of the squad view.
struct SHEET {
    std::int32_t slot[20];
};
std::vector<SHEET> sheets;
const CLUB* picked_club = nullptr;
SHEET read_sheet()
{
    SHEET sheet;
    for (int s = 0; s < 20; ++s) {
        const STAFF* person = service<TACTICS_SERVICES>().get_team_sheet_player(*picked_club, s, 0);
        sheet.slot[s] = person ? std::int32_t{person->id} : -1;
    }
    return sheet;
}
std::int32_t dragged_in = -1;  // the player whose empty box received slot 2's box

std::vector<STEP> squad_pick_steps()
{
    std::vector<STEP> steps;
    steps.push_back({nullptr, nullptr, open_squad_menu});
    steps.push_back({nullptr, "squad_menu", open_squad});
    steps.push_back({draw_club_screen, "squad_view", [](const DISPLAY& d) { return click_first(d, clear_squad, 0); }});
    for (int k = 0; k < 16; ++k) steps.push_back({draw_club_screen, k == 0 ? "squad_cleared" : nullptr, pick_last_unpicked});
    // Slot 2's box dropped on the empty box of the shown player highest in the list that has none.
    steps.push_back({draw_club_screen, "squad_picked", [](const DISPLAY& d) {
                         const auto free = shown_with(d, pick_player);
                         const std::int16_t box = strip_box(d, 2);
                         if (free.empty() || box < 0) return std::vector<platform::EVENT>{};
                         dragged_in = d.object(free.front()).parameter;
                         return drag(d, box, free.front());
                     }});
    // Slot 0's box dropped on slot 5's: the two swap. Slot 7's box dropped on itself: slot 7 empties.
    steps.push_back({draw_club_screen, nullptr, [](const DISPLAY& d) { return drag(d, strip_box(d, 0), strip_box(d, 5)); }});
    steps.push_back({draw_club_screen, nullptr, [](const DISPLAY& d) { return drag(d, strip_box(d, 7), strip_box(d, 7)); }});
    // The emptied place is filled again by a click on a player, then play goes on to the first match.
    steps.push_back({draw_club_screen, "slot_7_empty", pick_last_unpicked});
    for (int i = 0; i < 1000; ++i) steps.push_back({nullptr, i == 0 ? "side_picked" : nullptr, press_on});
    return steps;
}
std::vector<STEP> pick_steps;
std::vector<std::uint8_t> last_match(match_stats_block_bytes);
bool last_match_played()
{
    auto* block = reinterpret_cast<MATCH_STATS_BLOCK*>(last_match.data());
    return service<FIXTURE_LIST_SERVICES>().read_last_match_stats(*picked_club, 0, game_state().today, block);
}
// Whether the club's last match was a match of its league (a fixture of its division on that day).
bool last_league_match_played()
{
    if (!last_match_played()) return false;
    const auto* block = reinterpret_cast<const MATCH_STATS_BLOCK*>(last_match.data());
    const DATE played = DATE::DATE_from_day_of_year(block->day, static_cast<std::uint16_t>(block->year));
    for (int part = 0; part < fixture_parts; ++part)
        for (int group = 0; group < std::max(key_nation_count(), 1); ++group) {
            BLOB_LIST* list = FIXTURE_MANAGER::get_day_fixture_list(played, part, group);
            for (const BLOB_NODE* node = list ? list->head : nullptr; node; node = node->next) {
                FIXTURE f;
                std::memcpy(&f, node->item(), sizeof f);
                if (f.comp_id == picked_club->division && f.stage_index == -1 &&
                    (f.home_id == picked_club->id || f.away_id == picked_club->id))
                    return true;
            }
        }
    return false;
}

TEST_F(ADD_MANAGER_RUN, the_side_picked_on_the_squad_view_by_clicks_and_drags_plays_the_next_match)
{
    ASSERT_EQ(init_game("-seed 77 nomemcheck"), 1);
    test_support::RECORDING_REPORTS reports;
    const STAFF* manager = start_game_by_hand("squad_pick_pages");
    ASSERT_NE(manager, nullptr);
    picked_club = database_tables().clubs.get(manager->club);
    ASSERT_NE(picked_club, nullptr);
    const DATE start = game_state().today;

    pick_steps = squad_pick_steps();
    sheets.clear();
    mended_slots.clear();
    follow(pick_steps, "squad_pick_pages");
    // Before each step acts, the sheet as the steps before it left it.
    robot.on_page = [](std::size_t step) {
        if (step < 25) sheets.push_back(read_sheet());
    };
    // Play goes on until the club has played a match since the side was picked.
    play_until_done(60, [] { return last_match_played(); });
    ASSERT_TRUE(last_match_played()) << "no match of the club by " << game_state().today.days_since(start) << " days";
    ASSERT_GE(sheets.size(), 24u) << "the squad view's steps were not all taken";

    // Clear Squad empties the sheet; each click on a player fills the next place.
    const SHEET& cleared = sheets[3];
    for (std::int32_t id : cleared.slot) EXPECT_EQ(id, -1);
    const SHEET& picked = sheets[19];  // after 16 clicks
    int filled = 0;
    for (std::int32_t id : picked.slot) filled += id >= 0 ? 1 : 0;
    EXPECT_EQ(filled, 16);
    // Slot 2's box dropped on a player: he takes the place, its holder leaves the sheet.
    const SHEET& dropped = sheets[20];
    EXPECT_EQ(dropped.slot[2], dragged_in);
    for (int s = 0; s < 20; ++s) {
        if (s != 2) {
            EXPECT_NE(dropped.slot[s], picked.slot[2]) << "slot " << s;
        }
    }
    // A box dropped on another swaps the two; on itself it empties its place.
    const SHEET& swapped = sheets[21];
    EXPECT_EQ(swapped.slot[0], dropped.slot[5]);
    EXPECT_EQ(swapped.slot[5], dropped.slot[0]);
    const SHEET& emptied = sheets[22];
    EXPECT_EQ(emptied.slot[7], -1);
    EXPECT_EQ(emptied.slot[0], swapped.slot[0]);
    const SHEET& final_sheet = sheets[23];
    EXPECT_GE(final_sheet.slot[7], 0) << "the click filled the emptied place";

    // The match's line-up is the team sheet: each of the eleven at his place, the named substitutes from it; a
    // place the team selection check made him fill again (its player could not play) holds his new choice.
    const SHEET played_sheet = read_sheet();
    const auto mended = [](int s) { return std::find(mended_slots.begin(), mended_slots.end(), s) != mended_slots.end(); };
    EXPECT_LE(mended_slots.size(), 3u) << "the check blocked most of the side picked";
    // A player sold meanwhile (a bid he could not refuse: with whole professional staffs the squad's least
    // players draw such bids) leaves the club and its sheet: his place is no longer his, and he does not play.
    const auto sold = [](int s) {
        const STAFF* person = database_tables().staff.get(sheets[23].slot[s]);
        return person && person->club != picked_club->id;
    };
    int sold_count = 0;
    for (int s = 0; s < 20; ++s)
        if (sold(s)) {
            ++sold_count;
            EXPECT_NE(played_sheet.slot[s], final_sheet.slot[s]) << "slot " << s << " kept a player who left";
        } else if (!mended(s)) {
            EXPECT_EQ(played_sheet.slot[s], final_sheet.slot[s]) << "slot " << s << " changed";
        }
    EXPECT_LE(sold_count, 2) << "most of the side picked left the club";
    const MATCH_STATS_VIEW view(*reinterpret_cast<const MATCH_STATS_BLOCK*>(last_match.data()));
    const int side = view.home_id() == std::int32_t{picked_club->id} ? 0 : 1;
    for (int line = 0; line < 11; ++line)
        EXPECT_EQ(view.line_staff(side, line), mended(line) || sold(line) ? played_sheet.slot[line] : final_sheet.slot[line]) << "place " << line;
    for (int line = 11; line < match_player_lines; ++line) {
        const std::int32_t id = view.line_staff(side, line);
        if (id >= 0) {
            EXPECT_EQ(id, mended(line) || sold(line) ? played_sheet.slot[line] : final_sheet.slot[line]) << "substitute " << line;
        }
    }
    for (const auto& box : reports.boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}


// A human's side is his own: the eleven and five substitutes he names without his best-rated player, a
// formation other than the one the club's sheet holds for the computer, and a captain, set through the
// operations the squad view and the tactics screen use, take the field in his next league match.
TEST_F(ADD_MANAGER_RUN, the_side_formation_and_captain_a_human_sets_play_his_next_league_match)
{
    ASSERT_EQ(init_game("-seed 77 nomemcheck"), 1);
    test_support::RECORDING_REPORTS reports;
    const STAFF* manager = start_game_by_hand("own_side_pages");
    ASSERT_NE(manager, nullptr);
    CLUB* club = database_tables().clubs.get(manager->club);
    ASSERT_NE(club, nullptr);
    picked_club = club;
    const TACTICS_SERVICES& sheet = service<TACTICS_SERVICES>();
    TACTICS* store = get_tactics();
    ASSERT_NE(store, nullptr);

    // Sixteen fit players of the squad who are not away with a national side for weeks, the best-rated left out.
    std::vector<STAFF*> squad;
    const INJURY_SERVICES& injuries = service<INJURY_SERVICES>();
    const auto at_home = [](const STAFF& person) {
        for (int d = 0; d < 40; ++d)
            if (service<NATIONAL_DUTY_ON_DATE_SERVICES>().get_duty_team(person, game_state().today.add_days(static_cast<std::int16_t>(d))) >= 0)
                return false;
        return true;
    };
    for (std::int32_t id : squad_links(*club)) {
        STAFF* person = database_tables().staff.get(id);
        if (person && database_tables().players.get(person->player) && injuries.get_injury_status(*person) == 0 &&
            at_home(*person))
            squad.push_back(person);
    }
    ASSERT_GE(squad.size(), 17u);
    const auto ability = [](const STAFF* p) { return std::int16_t{database_tables().players.get(p->player)->current_ability}; };
    std::sort(squad.begin(), squad.end(), [&](const STAFF* a, const STAFF* b) { return ability(a) > ability(b); });
    const STAFF* best = squad.front();
    ASSERT_EQ(sheet.clear_team_sheet(*club, 0, 0), 1);
    std::int32_t chosen[20];
    std::fill(std::begin(chosen), std::end(chosen), -1);
    for (int slot = 0; slot < 16; ++slot) {
        STAFF* person = squad[squad.size() - 1 - static_cast<std::size_t>(slot)];  // from the weakest up
        ASSERT_EQ(sheet.set_team_sheet_player(*club, slot, *person, 0), 1);
        chosen[slot] = person->id;
    }
    ASSERT_EQ(store->set_captain(club, 6, 0), 1);

    // A named formation whose places differ from those of the formation the club's sheet holds.
    const FORMATION* computer = store->get_club_formation(club, 0);
    FORMATION* own = service<HUMAN_TACTICS_SERVICES>().select_current_formation(*club, 0);
    ASSERT_NE(own, nullptr);
    const auto same_places = [](const FORMATION& a, const FORMATION& b) {
        for (int slot = 0; slot < 11; ++slot)
            if (a.get_position(slot, 0) != b.get_position(slot, 0)) return false;
        return true;
    };
    const FORMATION* other = nullptr;
    for (int k = 0; k < store->named_count() && !other; ++k) {
        const FORMATION* named = store->get_formation(k, 1);
        if (named && (!computer || !same_places(*named, *computer))) other = named;
    }
    ASSERT_NE(other, nullptr);
    *own = *other;

    std::vector<STEP> steps;
    for (int i = 0; i < 6000; ++i) steps.push_back({nullptr, i == 0 ? "own_side" : nullptr, press_on});
    pick_steps = steps;
    follow(pick_steps, "own_side_pages");
    // The pre-season friendlies come first: play goes on to his first league match. Each day the sheet is read
    // (a read that moves nothing); a chosen player who leaves his place is noted, and whether he was hurt then.
    static std::int32_t watched[16];
    static bool hurt_when_left[16];
    static const CLUB* watched_club;
    std::copy(std::begin(chosen), std::begin(chosen) + 16, std::begin(watched));
    std::fill(std::begin(hurt_when_left), std::end(hurt_when_left), false);
    watched_club = club;
    play_until_done(120, [] {
        for (int slot = 0; slot < 16; ++slot) {
            const STAFF* now = service<TACTICS_SERVICES>().get_team_sheet_player(*watched_club, slot, 0);
            const STAFF* person = database_tables().staff.get(watched[slot]);
            if (hurt_when_left[slot] || !person || (now && now->id == watched[slot])) continue;
            hurt_when_left[slot] = service<INJURY_SERVICES>().get_injury_status(*person) != 0;
        }
        return last_league_match_played();
    });
    ASSERT_TRUE(last_league_match_played()) << "no league match by " << game_state().today.day;

    const MATCH_STATS_VIEW view(*reinterpret_cast<const MATCH_STATS_BLOCK*>(last_match.data()));
    const int side = view.home_id() == std::int32_t{club->id} ? 0 : 1;
    // A chosen player hurt meanwhile (an international, say, or in a friendly, though fit again by the match)
    // leaves his place to the assistant; one sold meanwhile (a bid he could not refuse: with whole professional
    // staffs the squad's least players draw such bids) has left the club and its sheet.
    int sold_count = 0;
    for (int line = 0; line < 16; ++line) {
        const STAFF* person = database_tables().staff.get(chosen[line]);
        if (person && person->club != club->id) {
            ++sold_count;
            EXPECT_NE(view.line_staff(side, line), chosen[line]) << "place " << line << ": a player who left played";
            continue;
        }
        if (person && view.line_staff(side, line) != chosen[line] &&
            (hurt_when_left[line] || injuries.get_injury_status(*person) != 0))
            continue;
        EXPECT_EQ(view.line_staff(side, line), chosen[line]) << "place " << line;
    }
    EXPECT_LE(sold_count, 2) << "most of the side chosen left the club";
    // The best-rated player stays out, unless the assistant put him in the place of a chosen player who was hurt
    // or left.
    for (int line = 0; line < match_player_lines; ++line) {
        if (view.line_staff(side, line) != std::int32_t{best->id}) continue;
        const STAFF* person = line < 16 ? database_tables().staff.get(chosen[line]) : nullptr;
        const bool replaced = person && (person->club != club->id || hurt_when_left[line] || injuries.get_injury_status(*person) != 0);
        EXPECT_TRUE(replaced) << "place " << line << ": the best-rated player played where the human's choice stood";
    }
    for (int slot = 0; slot < 11; ++slot)
        EXPECT_EQ(static_cast<std::uint16_t>(view.position(side, slot)), other->get_position(slot, 0)) << "formation place " << slot;
    // The captain's row, unless the captain chosen was hurt meanwhile and left his place.
    if (view.line_staff(side, 6) == chosen[6]) {
        EXPECT_EQ(view.team_byte(side, 52), 6) << "the captain's row";
    }
    for (const auto& box : reports.boxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
