// The start menu's items besides a new game: the file selectors' answers (restore, delete, a cancelled
// choice), "Network Play" without a network, the dimmed items, the "Game Settings" pop-up on its edited
// copy, and the "Hall of Fame" screen over a small hall of fame built here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "code/services/hall_of_fame.h"
#include "code/services/network.h"
#include "code/services/service_slot.h"
#include "code/services/shell_screens.h"
#include "code/shell/records_members.h"
#include "code/shell/file_selector.h"
#include "code/shell/game_config.h"
#include "code/shell/message_screens.h"
#include "code/shell/new_game.h"
#include "code/shell/saved_game.h"
#include "code/shell/screens/hall_of_fame_screen.h"
#include "code/shell/screens/manager_screens.h"
#include "code/shell/screens/settings_screen.h"
#include "code/shell/start_menu.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

class START_MENU_ITEMS : public ENGLAND_GAME {
protected:
    START_MENU_ITEMS() : config(GAME_CONFIG::DEFAULTS_ONLY{})
    {
        ::setenv("ZEV_PREFS", prefs.path().string().c_str(), 1);
        std::snprintf(config.save_folder, sizeof config.save_folder, "%s", saves.path().string().c_str());
        config.set_option(option::sound_off);  // applying it must not start the sound of a game
        set_game_config(&config);
        screen_manager().reset();
        screen_manager().set_current_slot(0);
        set_start_menu_command_line("");
    }
    ~START_MENU_ITEMS() override
    {
        close_game_settings_copies();
        screen_manager().reset();
        set_game_config(nullptr);
        set_start_menu_command_line(nullptr);
        reset_setup_state();
        ::unsetenv("ZEV_PREFS");
    }
    static void draw()
    {
        SCREEN_MANAGER& screens = screen_manager();
        screens.local_display().clear(1);
        screens.set_current_slot(0);
        screens.player().current->draw();
    }
    static SCREEN_CALLBACK current() { return screen_manager().player().current->draw; }
    static std::int16_t object_with(std::int32_t action, std::int32_t parameter = -1)
    {
        const DISPLAY& d = screen_manager().local_display();
        for (int i = 0; i < d.object_count; ++i)
            if (d.object(i).action == action && (parameter == -1 || d.object(i).parameter == parameter))
                return static_cast<std::int16_t>(i);
        return -1;
    }
    static int objects_showing(const std::string& text)
    {
        const DISPLAY& d = screen_manager().local_display();
        int count = 0;
        for (int i = 0; i < d.object_count; ++i) count += std::string(d.object(i).text) == text ? 1 : 0;
        return count;
    }
    static bool page_shows(const std::string& text)
    {
        const DISPLAY& d = screen_manager().local_display();
        for (int i = 0; i < d.object_count; ++i)
            if (std::string(d.object(i).text).find(text) != std::string::npos) return true;
        return false;
    }
    static std::int32_t press(std::int32_t action, std::int32_t parameter = -1)
    {
        draw();
        const std::int16_t object = object_with(action, parameter);
        EXPECT_GE(object, 0) << "no object for action " << action;
        return screen_manager().player().current->event(object);
    }
    // The screen below a closed pop-up is re-run with the pop-up's answer.
    static std::int32_t answer(std::int32_t kind, const std::string& path)
    {
        SCREEN_MANAGER& screens = screen_manager();
        screens.popup_return_state = kind;
        screens.popup_result = path.empty() ? 0 : 1;
        screens.popup_path = path;
        return screens.player().current->event(-1);
    }
    static void open_menu() { screen_manager().open_screen(draw_start_menu, start_menu_event, 0); }

    GAME_CONFIG config;
    test_support::TEMP_FOLDER prefs;
};

// A network game as installed: whether its server starts, and what it was asked.
struct NETWORK : NETWORK_SERVER_SERVICES {
    int starts = 1;
    mutable int started = 0, stopped = 0, menus = 0;
    int start_server() const override { return ++started, starts; }
    void stop_server() const override { ++stopped; }
    int open_network_menu() const override { return ++menus, 1; }
};

TEST_F(START_MENU_ITEMS, dimmed_items_follow_network_play_and_the_screens_that_exist)
{
    struct CASE {
        bool network_allowed;
        bool network_installed;
        bool table;
        std::vector<int> live, dimmed;
    };
    const CASE cases[] = {
        {true, true, true, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}},
        {true, false, true, {1, 2, 3, 4, 6, 7, 8, 9}, {5}},  // no network game yet
        {false, true, true, {1, 2, 3, 4, 6, 7, 8, 9}, {5}},  // "-nonetwork"
        {true, true, false, {1, 2, 3, 4, 5, 6}, {7, 8, 9}},  // no screens: the hall of fame, credits and web sites
    };
    const NETWORK network;
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.network_allowed << c.network_installed << c.table);
        setup_state().network_allowed = c.network_allowed ? 1 : 0;
        const SHELL_SCREEN_OPENERS none;
        SCOPED_SERVICE<SHELL_SCREEN_OPENERS> table(c.table ? &service<SHELL_SCREEN_OPENERS>() : &none);
        SCOPED_SERVICE<NETWORK_SERVER_SERVICES> installed(c.network_installed ? &network : nullptr);
        screen_manager().reset();
        open_menu();
        draw();
        for (int item : c.live) EXPECT_GE(object_with(item), 0) << "item " << item;
        for (int item : c.dimmed) EXPECT_LT(object_with(item), 0) << "item " << item;
    }
}

TEST_F(START_MENU_ITEMS, network_play_opens_the_network_menu_only_after_its_server_started_and_stopped)
{
    setup_state().network_allowed = 1;
    NETWORK network;
    SCOPED_SERVICE<NETWORK_SERVER_SERVICES> installed(&network);
    screen_manager().reset();
    open_menu();
    EXPECT_EQ(press(5), event_result::new_screen);
    EXPECT_EQ(network.started, 1);
    EXPECT_EQ(network.stopped, 1);
    EXPECT_EQ(network.menus, 1);

    // A server that cannot start: the message, and the menu stays below it.
    network.starts = 0;
    screen_manager().reset();
    open_menu();
    EXPECT_EQ(press(5), event_result::new_screen);
    EXPECT_EQ(network.menus, 1);
    ASSERT_EQ(current(), draw_message_screen);
    EXPECT_STREQ(screen_manager().get_var_text(1), "Unable To Open Network");
}

TEST_F(START_MENU_ITEMS, the_file_selectors_answers_restore_delete_or_change_nothing)
{
    start_new_game();
    const std::string kept = (saves.path() / "kept.sav").string();
    ASSERT_EQ(save_game_data(kept.c_str(), 22), 1);
    const DATE saved_on = game_state().today;
    clean_up_game(0);

    // "Restore Saved Game" opens the selector over the save folder; a cancelled choice changes nothing.
    open_menu();
    EXPECT_EQ(press(3), event_result::new_screen);
    EXPECT_EQ(screen_manager().popup_return_state, 0);
    screen_manager().reset();
    open_menu();
    EXPECT_EQ(answer(5, ""), event_result::handled);
    EXPECT_EQ(current(), draw_start_menu);

    // Deleting a file that is not there: "Unable To Delete", the saved game stays.
    EXPECT_EQ(answer(6, (saves.path() / "missing.sav").string()), event_result::new_screen);
    ASSERT_EQ(current(), draw_message_screen);
    EXPECT_STREQ(screen_manager().get_var_text(1), "Unable To Delete");
    EXPECT_TRUE(std::filesystem::exists(kept));

    // Restoring the chosen game: it has no human manager, so Manager Status opens with "Enter Name" over it.
    screen_manager().reset();
    open_menu();
    EXPECT_EQ(answer(5, kept), event_result::new_screen);
    EXPECT_EQ(game_state().today, saved_on);
    EXPECT_EQ(setup_state().game_restored, 1);
    EXPECT_EQ(current(), draw_enter_name);
    clean_up_game(0);

    // Deleting it.
    screen_manager().reset();
    open_menu();
    EXPECT_EQ(answer(6, kept), event_result::handled);
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST_F(START_MENU_ITEMS, game_settings_edit_a_copy_that_only_ok_applies)
{
    config.option_flags &= ~(option::save_safely_yes | option::save_safely_no);  // "Yes" counts as chosen
    const std::uint32_t before = config.option_flags;
    const std::filesystem::path cfg = prefs.path() / "game.cfg";

    open_menu();
    EXPECT_EQ(press(6), event_result::new_screen);
    ASSERT_EQ(current(), draw_game_settings);
    draw();
    EXPECT_FALSE(page_shows(" Language"));  // one language (no language file): no row
    EXPECT_LT(object_with(settings_action::option, static_cast<std::int32_t>(option::save_safely_yes)), 0);
    EXPECT_GE(object_with(settings_action::option, static_cast<std::int32_t>(option::save_safely_no)), 0);
    // Changes go to the copy; Cancel leaves the live configuration as it was.
    EXPECT_EQ(press(settings_action::option, static_cast<std::int32_t>(option::wages_monthly)), event_result::rebuild);
    EXPECT_EQ(press(settings_action::auto_save, 90), event_result::rebuild);
    EXPECT_EQ(config.option_flags, before);
    EXPECT_EQ(press(settings_action::cancel), event_result::close_popup);
    EXPECT_EQ(config.option_flags, before);
    EXPECT_EQ(config.auto_save_days, 30);

    // Reset puts the defaults into the copy; Ok applies it and writes game.cfg.
    screen_manager().reset();
    open_game_settings(1);
    EXPECT_EQ(press(settings_action::option, static_cast<std::int32_t>(option::wages_yearly)), event_result::rebuild);
    EXPECT_EQ(press(settings_action::reset), event_result::rebuild);
    draw();
    EXPECT_LT(object_with(settings_action::option, static_cast<std::int32_t>(option::wages_weekly)), 0);  // chosen again
    EXPECT_EQ(press(settings_action::option, static_cast<std::int32_t>(option::wages_monthly)), event_result::rebuild);
    EXPECT_EQ(press(settings_action::auto_save, 90), event_result::rebuild);
    EXPECT_EQ(press(settings_action::ok), event_result::close_popup);
    EXPECT_TRUE(config.has_option(option::wages_monthly));
    EXPECT_EQ(config.auto_save_days, 90);
    EXPECT_TRUE(std::filesystem::exists(cfg));

    // In a running game the database size and the matches stored are shown but cannot change.
    screen_manager().reset();
    open_game_settings(2);
    draw();
    EXPECT_LT(object_with(settings_action::option, static_cast<std::int32_t>(option::database_minimum)), 0);
    EXPECT_LT(object_with(settings_action::option, static_cast<std::int32_t>(option::matches_stored_20000)), 0);
    EXPECT_GE(object_with(settings_action::option, static_cast<std::int32_t>(option::sound_off)), 0);
}

// A hall of fame with captions and `filled` entries in table 3; it records the files it was given.
struct SMALL_HALL : HALL_OF_FAME_SERVICES {
    int filled = 25;
    mutable std::vector<std::string> calls;
    int table_caption(int code, char* out, int length, int short_form) const override
    {
        std::snprintf(out, static_cast<std::size_t>(length), "%s %d", short_form ? "Table" : "The table", code);
        return 1;
    }
    int get_entry(int code, int rank, HALL_OF_FAME_ROW& out) const override
    {
        if (code != 3 || rank >= filled) return 0;
        std::snprintf(out.name, sizeof out.name, "Manager %d", rank + 1);
        std::snprintf(out.second, sizeof out.second, "Club");
        out.points = 1000 - rank;
        return 1;
    }
    int export_text(const char* path) const override { return calls.push_back(std::string("export ") + path), 1; }
    int merge_file(const char* path) const override { return calls.push_back(std::string("merge ") + path), 1; }
    int save_to_disk() const override { return calls.push_back("save"), 1; }
};

TEST_F(START_MENU_ITEMS, without_a_hall_of_fame_kept_its_file_items_are_dimmed_and_open_nothing)
{
    // Nothing keeps a hall of fame: "Save As Text" would write nothing and say nothing.
    close_hall_of_fame();
    open_menu();
    EXPECT_EQ(press(7), event_result::new_screen);
    ASSERT_EQ(current(), draw_hall_of_fame);
    draw();
    EXPECT_TRUE(page_shows("Save As Text"));
    EXPECT_LT(object_with(hall_action::save_as_text), 0);
    EXPECT_LT(object_with(hall_action::merge_in), 0);
    EXPECT_EQ(screen_manager().player().current->event(-1), event_result::handled);
    EXPECT_EQ(current(), draw_hall_of_fame);
}

TEST_F(START_MENU_ITEMS, the_hall_of_fame_shows_twenty_rows_at_least_and_merges_only_before_a_game)
{
    SMALL_HALL hall;
    SCOPED_SERVICE<HALL_OF_FAME_SERVICES> installed(&hall);
    open_menu();
    EXPECT_EQ(press(7), event_result::new_screen);
    ASSERT_EQ(current(), draw_hall_of_fame);
    draw();
    EXPECT_EQ(objects_showing("------"), 20);  // an empty table still shows 20 rows
    EXPECT_EQ(press(hall_action::view_table, 3), event_result::rebuild);
    draw();
    EXPECT_TRUE(page_shows("The table 3"));
    EXPECT_TRUE(page_shows("  Manager 25"));
    EXPECT_TRUE(page_shows("976"));
    EXPECT_EQ(objects_showing("------"), 0);  // 25 entries, and the rows stop at the first empty one after 20
    EXPECT_EQ(press(hall_action::view_table, 3), event_result::handled);  // already shown

    EXPECT_EQ(press(hall_action::save_as_text), event_result::new_screen);
    EXPECT_EQ(current(), draw_file_selector);
    // The selectors' answers, on the screen re-run after the pop-up closed; a cancelled one does nothing.
    screen_manager().reset();
    open_hall_of_fame_screen();
    EXPECT_EQ(answer(hall_answer::save_as_text, "/x/hall.txt"), event_result::rebuild);
    EXPECT_EQ(answer(hall_answer::merge_in, "/x/other.bin"), event_result::rebuild);
    EXPECT_EQ(answer(hall_answer::merge_in, ""), event_result::rebuild);
    EXPECT_EQ(hall.calls, (std::vector<std::string>{"export /x/hall.txt", "merge /x/other.bin", "save"}));
    // "Merge In" only before a game runs.
    draw();
    EXPECT_GE(object_with(hall_action::merge_in), 0);
    setup_state().game_running = 1;
    draw();
    EXPECT_LT(object_with(hall_action::merge_in), 0);
    EXPECT_EQ(screen_manager().player().current->event(-1), event_result::handled);
}

}  // namespace
