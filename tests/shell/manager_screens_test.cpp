// The human-manager screens page by page: pages drawn into the local display and their event callbacks
// given the objects a person would click. "Enter Name" refuses blank names and unequal passwords and its
// Cancel frees the slot; "Take Control" refuses a club a human holds; "Manager Status" dims Finish while a
// manager waits to be resumed; "Disk Full" and "No Memory" show the text of each reason; the club screen shows
// the tabs and the squad view of the manager's own club, a computer club and a national side.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "code/comp/key_nation.h"
#include "code/database/national_sides.h"
#include "code/info/screens/club_screen.h"
#include "code/manager/human_manager.h"
#include "code/shell/game_members.h"
#include "code/shell/human_seats.h"
#include "code/shell/human_setup.h"
#include "code/shell/menubar.h"
#include "code/shell/message_screens.h"
#include "code/shell/screens/manager_screens.h"
#include "tests/shell/saved_game_fixture.h"
#include "tests/support/recording_reports.h"

namespace {

using namespace shell_test;

class MANAGER_SCREENS : public ENGLAND_GAME {
protected:
    MANAGER_SCREENS()
    {
        screen_manager().reset();
        screen_manager().set_current_slot(0);
    }
    ~MANAGER_SCREENS() override
    {
        screen_manager().reset();
        reset_setup_state();
    }
    // Rebuilds the current screen's page.
    static void draw()
    {
        SCREEN_MANAGER& screens = screen_manager();
        screens.local_display().clear(1);
        screens.set_current_slot(0);
        screens.player().current->draw();
    }
    static SCREEN_CALLBACK current() { return screen_manager().player().current->draw; }
    // The object with the action (and parameter), -1 when the page has none.
    static std::int16_t object_with(std::int32_t action, std::int32_t parameter = -1)
    {
        const DISPLAY& d = screen_manager().local_display();
        for (int i = 0; i < d.object_count; ++i)
            if (d.object(i).action == action && (parameter == -1 || d.object(i).parameter == parameter))
                return static_cast<std::int16_t>(i);
        return -1;
    }
    static bool page_shows(const std::string& text)
    {
        const DISPLAY& d = screen_manager().local_display();
        for (int i = 0; i < d.object_count; ++i)
            if (std::string(d.object(i).text).find(text) != std::string::npos) return true;
        return false;
    }
    // Clicks the object of the action on the current page.
    static std::int32_t press(std::int32_t action, std::int32_t parameter = -1)
    {
        draw();
        const std::int16_t object = object_with(action, parameter);
        EXPECT_GE(object, 0) << "no object for action " << action;
        return screen_manager().player().current->event(object);
    }
    static void set_name(std::int32_t link, RECORD_TABLE<PERSON_NAME>& names, const char* text)
    {
        std::snprintf(names.get(link)->text, 51, "%s", text);
    }
    // A tab of the page: its label and whether it acts (a dimmed tab carries no action).
    struct TAB {
        std::string label;
        bool live;
        bool operator==(const TAB&) const = default;
    };
    // The option tabs: the objects of the two strips across the page, at 80-115 and 510-545.
    static std::vector<TAB> tabs()
    {
        const DISPLAY& d = screen_manager().local_display();
        std::vector<TAB> found;
        for (int i = 0; i < d.object_count; ++i) {
            const GUIO& o = d.object(i);
            if (!d.valid_area(o.area)) continue;
            const AREA& a = d.area(o.area);
            if (a.x1 == 100 && a.x2 == 790 && ((a.y1 == 80 && a.y2 == 115) || (a.y1 == 510 && a.y2 == 545)))
                found.push_back({o.text, o.action != 0});
        }
        return found;
    }
    static int objects_with(std::int32_t action)
    {
        const DISPLAY& d = screen_manager().local_display();
        int count = 0;
        for (int i = 0; i < d.object_count; ++i) count += d.object(i).action == action ? 1 : 0;
        return count;
    }
};

TEST_F(MANAGER_SCREENS, enter_name_refuses_blank_names_and_unequal_passwords_and_cancel_frees_the_slot)
{
    start_new_game();
    SCREEN_MANAGER& screens = screen_manager();
    create_manager_status_screen();
    add_human_manager();
    STAFF* manager = screens.player().manager;
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(std::int32_t{manager->kind}, 5);
    ASSERT_EQ(current(), draw_enter_name);
    DATABASE_TABLES& t = database_tables();
    HUMAN_MANAGER& humans = *running_human_manager();

    struct CASE {
        const char* first;
        const char* second;
        const char* caption;
    };
    const CASE blanks[] = {{"", "Smith", "First Name Is Blank"},
                           {"Alan", "", "Second Name Is Blank"},
                           {"", "", "Names Are Blank"}};
    for (const CASE& c : blanks) {
        set_name(manager->first_name, t.first_names, c.first);
        set_name(manager->second_name, t.second_names, c.second);
        EXPECT_EQ(press(event_result::forward), event_result::new_screen);
        draw();
        EXPECT_TRUE(page_shows(c.caption)) << c.caption;
        EXPECT_EQ(press(message_answer::ok), event_result::close_popup);  // the message's Ok
        screens.close_all_screens();
        create_manager_status_screen();
        add_human_manager();
    }
    // A name longer than its limit is cut at 26 characters when the page is drawn.
    set_name(manager->first_name, t.first_names, "Bartholomew-Maximilian-Christopher");
    set_name(manager->second_name, t.second_names, "Smith");
    draw();
    EXPECT_EQ(std::strlen(t.first_names.get(manager->first_name)->text), manager_name_limit);

    // Passwords typed twice differently: both cleared, the focus on the password field, a message.
    std::snprintf(humans.get_new_password_entry(manager), 50, "%s", "one");
    std::snprintf(humans.get_password_entry(manager), 50, "%s", "two");
    EXPECT_EQ(press(event_result::forward), event_result::new_screen);
    draw();
    EXPECT_TRUE(page_shows("Passwords Don't Match"));
    EXPECT_EQ(press(message_answer::ok), event_result::close_popup);
    screens.close_all_screens();
    create_manager_status_screen();
    add_human_manager();
    screens.set_var(0, 2);
    EXPECT_EQ(humans.get_new_password_entry(manager)[0], '\0');
    EXPECT_EQ(humans.get_password_entry(manager)[0], '\0');
    // Equal: kept as a hash only, and on to "Select Nationality".
    std::snprintf(humans.get_new_password_entry(manager), 50, "%s", "same");
    std::snprintf(humans.get_password_entry(manager), 50, "%s", "same");
    EXPECT_EQ(press(event_result::forward), event_result::new_screen);
    EXPECT_EQ(current(), draw_select_nationality);
    EXPECT_EQ(humans.has_password(manager), 1);
    EXPECT_EQ(humans.check_password("same", manager), 1);
    EXPECT_EQ(humans.get_new_password_entry(manager)[0], '\0');
    // Choosing a nationality, then Next opens "Select Team" on the English clubs.
    draw();
    const NATION* scotland = t.nations.get(SCOTLAND);
    EXPECT_TRUE(page_shows("Scottish"));
    EXPECT_EQ(press(manager_action::nationality, scotland->id), event_result::rebuild);
    EXPECT_EQ(std::int32_t{manager->nation}, SCOTLAND);
    EXPECT_EQ(press(manager_action::all_nations), event_result::rebuild);
    EXPECT_EQ(screens.get_var(3), 1);
    EXPECT_EQ(press(event_result::forward), event_result::new_screen);
    ASSERT_EQ(current(), draw_select_team);
    draw();
    EXPECT_LT(object_with(manager_action::team_nation), 0);  // one foreground nation: no "Nation" menu

    // Cancel from a fresh "Enter Name": the slot is free again and the PC has no manager.
    screens.close_all_screens();
    create_manager_status_screen();
    add_human_manager();
    EXPECT_EQ(press(manager_action::cancel), event_result::close_popup);
    EXPECT_EQ(std::int32_t{manager->kind}, 0);
    EXPECT_EQ(screens.player().manager, nullptr);
    EXPECT_EQ(find_free_human_slot(), manager);
}

TEST_F(MANAGER_SCREENS, a_name_field_that_refuses_a_character_says_why_and_keeps_the_focus)
{
    start_new_game();
    SCREEN_MANAGER& screens = screen_manager();
    create_manager_status_screen();
    add_human_manager();
    ASSERT_EQ(current(), draw_enter_name);
    struct CASE {
        std::int32_t field;  // the action of the name field
        std::uint8_t refused;
        const char* caption;
        const char* text;
    };
    const CASE cases[] = {
        {manager_action::second_name, 0, "Name Too Long", "A name can hold at most 26 characters."},
        {manager_action::first_name, '<', "Character Not Allowed", "The character \"<\" cannot be used in a name."},
        {manager_action::first_name, '>', "Character Not Allowed", "The character \">\" cannot be used in a name."},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.caption);
        draw();
        EXPECT_EQ(screens.player().current->event(-1), event_result::handled) << "nothing refused: nothing said";
        DISPLAY& page = screens.local_display();
        page.refused_object = object_with(c.field);
        page.refused_character = c.refused;
        EXPECT_EQ(screens.player().current->event(-1), event_result::new_screen);
        draw();
        EXPECT_TRUE(page_shows(c.caption));
        EXPECT_TRUE(page_shows(c.text));
        EXPECT_EQ(press(message_answer::ok), event_result::close_popup);
        // Under the message, Enter Name keeps the refusing field's focus for when it is drawn again.
        SCREEN* below = screens.player().current->previous;
        ASSERT_NE(below, nullptr);
        ASSERT_EQ(below->draw, draw_enter_name);
        screens.close_all_screens();
        create_manager_status_screen();
        add_human_manager();
    }
}

// "Select Team" lists one foreground nation's clubs; its "Nation" menu holds every foreground nation, on one
// page up to 16 of them and on two sub-menus captioned by their letters above that.
TEST_F(MANAGER_SCREENS, the_nation_menu_of_select_team_splits_into_two_pages_above_sixteen_nations)
{
    start_new_game();
    SCREEN_MANAGER& screens = screen_manager();
    std::vector<NATION*> key;
    for (int k = 0; k < key_nation_total; ++k)
        if (const NATION* n = get_key_nation(k).nation) key.push_back(database_tables().nations.get(n->id));
    ASSERT_GT(key.size(), 17u);
    const auto count_items = [&] {
        const DISPLAY& d = screens.local_display();
        int items = 0;
        for (int i = 0; i < d.object_count; ++i) items += d.object(i).action == manager_action::team_nation ? 1 : 0;
        return items;
    };
    for (const std::size_t foreground : {std::size_t{2}, std::size_t{16}, std::size_t{17}, key.size()}) {
        SCOPED_TRACE(foreground);
        for (std::size_t i = 0; i < key.size(); ++i) key[i]->selection_flags = i < foreground ? 2 + 4 : 0;
        screens.close_all_screens();
        screens.open_screen(draw_select_team, select_team_event, 0);
        screens.set_var(0, key[0]->id);
        draw();
        EXPECT_EQ(count_items(), static_cast<int>(foreground));
        const bool two_pages = foreground > 16;
        EXPECT_EQ(page_shows("Nations A-"), two_pages);
        EXPECT_EQ(page_shows("-Z"), two_pages);
        // The nations lie in one menu, or in the two sub-menus of the pages.
        const DISPLAY& d = screens.local_display();
        std::vector<std::int16_t> menus;
        for (int i = 0; i < d.object_count; ++i)
            if (d.object(i).action == manager_action::team_nation &&
                std::find(menus.begin(), menus.end(), d.object(i).area) == menus.end())
                menus.push_back(d.object(i).area);
        EXPECT_EQ(menus.size(), two_pages ? 2u : 1u);
        // Choosing a nation of the last page shows its clubs.
        const NATION* last = key[foreground - 1];
        EXPECT_EQ(press(manager_action::team_nation, last->id), event_result::rebuild);
        EXPECT_EQ(screens.get_var(0), std::int32_t{last->id});
    }
}

TEST_F(MANAGER_SCREENS, take_control_refuses_a_club_a_human_holds_and_finish_waits_for_a_locked_manager)
{
    start_new_game();
    SCREEN_MANAGER& screens = screen_manager();
    DATABASE_TABLES& t = database_tables();
    CLUB* club = nullptr;
    for (CLUB& c : t.clubs.counted())
        if (std::int32_t{c.nation} == ENGLAND && !is_national_team(&c) && club_is_in_playable_league(&c)) {
            club = &c;
            break;
        }
    ASSERT_NE(club, nullptr);
    // A first manager takes the club through the pop-up and lands on Manager Status.
    create_manager_status_screen();
    add_human_manager();
    STAFF* first = screens.player().manager;
    set_name(first->first_name, t.first_names, "First");
    set_name(first->second_name, t.second_names, "Boss");
    open_take_control_screen(club);
    draw();
    EXPECT_TRUE(page_shows("Take control of"));
    EXPECT_EQ(press(manager_action::yes), event_result::new_screen);
    EXPECT_EQ(current(), draw_manager_status);
    EXPECT_EQ(std::int32_t{first->kind}, 1);
    EXPECT_EQ(std::int32_t{club->manager}, std::int32_t{first->id});
    draw();
    EXPECT_TRUE(page_shows("First Boss"));
    EXPECT_GE(object_with(manager_action::finish), 0);

    // A second manager of this PC trying the same club: "Already Controlled", nothing changes.
    screens.player().manager = nullptr;
    add_human_manager();
    STAFF* second = screens.player().manager;
    ASSERT_NE(second, first);
    open_take_control_screen(club);
    EXPECT_EQ(press(manager_action::yes), event_result::new_screen);
    draw();
    EXPECT_TRUE(page_shows("Already Controlled"));
    EXPECT_EQ(std::int32_t{second->kind}, 5);
    EXPECT_EQ(std::int32_t{club->manager}, std::int32_t{first->id});
    EXPECT_EQ(press(message_answer::ok), event_result::close_popup);
    // The Ok hands the return state to the screen under it, which goes back on its re-run.
    EXPECT_EQ(screens.popup_return_state, already_controlled_state);
    EXPECT_EQ(screens.popup_result, message_answer::ok);
    screens.close_all_screens();

    // The first manager is left not playing with a password: Finish is dimmed and his row offers resuming.
    second->kind = 0;
    screens.reset();
    HUMAN_MANAGER& humans = *running_human_manager();
    ASSERT_EQ(humans.set_password("key", first), 1);
    humans.set_not_playing(1, first);
    create_manager_status_screen();
    draw();
    EXPECT_TRUE(page_shows("Not Playing (locked)"));
    EXPECT_LT(object_with(manager_action::finish), 0);
    // The figures changed since the last draw: the event asks for a rebuild without a click.
    screens.set_var(2, 0);
    EXPECT_EQ(screens.player().current->event(-1), event_result::rebuild);
    EXPECT_EQ(press(manager_action::resume_row, first->id), event_result::new_screen);
    EXPECT_EQ(current(), draw_enter_password);
    std::snprintf(humans.get_password_entry(first), 50, "%s", "KEY");
    EXPECT_EQ(press(manager_action::password_ok), event_result::new_screen);
    draw();
    EXPECT_TRUE(page_shows("Incorrect Password"));
    EXPECT_EQ(press(message_answer::ok), event_result::close_popup);
    screens.close_all_screens();
    create_manager_status_screen();
    EXPECT_EQ(press(manager_action::resume_row, first->id), event_result::new_screen);
    std::snprintf(humans.get_password_entry(first), 50, "%s", "key");
    EXPECT_EQ(press(manager_action::password_ok), event_result::close_popup);
    EXPECT_EQ(humans.is_not_playing(first), 0);
    EXPECT_EQ(screens.player().manager, first);
}

TEST_F(MANAGER_SCREENS, with_no_manager_the_set_up_offers_demo_mode_and_finish_ends_the_turn)
{
    start_new_game();
    create_manager_status_screen();
    draw();
    EXPECT_TRUE(page_shows("run the game in demo mode"));
    // The "Add Manager" the text speaks of is the menu bar's, on this page.
    EXPECT_EQ(press(menu_action::add_manager), event_result::new_screen);
    EXPECT_EQ(current(), draw_enter_name);
    screen_manager().close_all_screens();
    for (int i = 0; i < human_manager_count; ++i)
        if (STAFF* slot = human_staff_slot(i)) slot->kind = 0;
    screen_manager().player().manager = nullptr;
    create_manager_status_screen();
    EXPECT_EQ(press(manager_action::finish), event_result::end_turn);
    setup_state().game_running = 1;
    draw();
    EXPECT_FALSE(page_shows("demo mode"));
    EXPECT_TRUE(page_shows("There are currently no human managers."));
}

TEST_F(MANAGER_SCREENS, disk_full_and_no_memory_show_the_text_of_each_reason_and_close_as_their_kind_asks)
{
    struct CASE {
        std::int32_t reason;
        const char* doing;
    };
    const CASE cases[] = {{0, "to create the game"}, {1, "to restore the game"}, {2, "to save the game"},
                          {3, "to continue the game"}, {9, "to continue the game"}};
    for (int running = 0; running < 2; ++running)
        for (const CASE& c : cases) {
            SCOPED_TRACE(testing::Message() << "reason " << c.reason << " running " << running);
            setup_state().game_running = running;
            screen_manager().close_all_screens();
            show_disk_full_screen(c.reason);
            draw();
            EXPECT_TRUE(page_shows("Disk Full"));
            EXPECT_TRUE(page_shows(std::string("There is not enough free disk space on Drive /")));
            EXPECT_TRUE(page_shows(c.doing));
            EXPECT_EQ(press(manager_action::disk_full_ok), running ? event_result::close_popup : event_result::end_turn);
            screen_manager().close_all_screens();
            show_no_memory_screen(c.reason);
            draw();
            EXPECT_TRUE(page_shows("No Memory"));
            EXPECT_TRUE(page_shows(std::string("There is not enough available system memory ") + c.doing));
            EXPECT_EQ(press(manager_action::no_memory_ok), running ? event_result::close_popup : event_result::end_turn);
        }
}

TEST_F(MANAGER_SCREENS, own_computer_and_national_sides_show_their_tabs_and_only_the_own_club_its_team_sheet)
{
    start_new_game();
    test_support::RECORDING_REPORTS reports;
    DATABASE_TABLES& t = database_tables();
    CLUB* own = nullptr;
    CLUB* computer = nullptr;
    for (CLUB& c : t.clubs.counted()) {
        if (std::int32_t{c.nation} != ENGLAND || is_national_team(&c) || !club_is_in_playable_league(&c)) continue;
        if (!own) own = &c;
        else if (!computer && std::int32_t{c.division} != std::int32_t{own->division}) computer = &c;
    }
    ASSERT_NE(own, nullptr);
    ASSERT_NE(computer, nullptr);
    CLUB* national = get_national_team(t.nations.get(ENGLAND));
    ASSERT_NE(national, nullptr);
    SCREEN_MANAGER& screens = screen_manager();
    create_manager_status_screen();
    add_human_manager();
    STAFF* manager = screens.player().manager;
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(appoint_human_manager(manager, own), 1);
    manager->kind = 1;

    const auto division_label = [&](const CLUB& club) {
        const CLUB_COMP* comp = t.comps.get(club.division);
        return std::string(std::strlen(comp->short_name) > 20 ? comp->abbreviation : comp->short_name);
    };
    // Until its screen exists, Last Match is dimmed; a national side has no Transfers view;
    // Training is live for the own club only; a side without a league shows "Division", dimmed.
    struct CASE {
        CLUB* club;
        std::vector<TAB> tabs;
        bool team_sheet;
    };
    const CASE cases[] = {
        {own,
         {{"Squad", true}, {"Transfers", true}, {"Next Match", true}, {"Fixtures", true}, {"Finances & Info", true},
          {"Tactics", true}, {"Training", true}, {"Last Match", false}, {division_label(*own), true}, {"History", true}},
         true},
        {computer,
         {{"Squad", true}, {"Transfers", true}, {"Next Match", true}, {"Fixtures", true}, {"General Info", true},
          {"Tactics", true}, {"Training", false}, {"Last Match", false}, {division_label(*computer), true}, {"History", true}},
         false},
        {national,
         {{"Squad", true}, {"Transfers", false}, {"Next Match", true}, {"Fixtures", true}, {"General Info", true},
          {"Tactics", true}, {"Training", false}, {"Last Match", false}, {"Division", false}, {"History", true}},
         false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.club->name);
        open_club_screen(c.club, 0, 0, 0, 0);
        draw();
        EXPECT_EQ(tabs(), c.tabs);
        EXPECT_TRUE(page_shows(c.club->name));
        // The own club's squad view: the twenty team-sheet boxes, Clear Squad and the Penalty Takers view.
        EXPECT_EQ(objects_with(10) >= 20, c.team_sheet) << "team-sheet boxes";
        EXPECT_EQ(page_shows("Clear Squad"), c.team_sheet);
        EXPECT_EQ(page_shows("Penalty Takers"), c.team_sheet);
        screens.close_all_screens();
    }
    EXPECT_TRUE(reports.boxes().empty());
}

}  // namespace
