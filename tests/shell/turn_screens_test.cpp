// The shell's opener of the Manager Status screen for a human turn, and the main loop's control check: the
// screen opens only while a person can answer it, so a run with nobody at the screen (-days, a headless run
// whose script is used up, a bare day-road test) never stops on it.
#include <gtest/gtest.h>

#include "base/display/message_box.h"
#include "base/display/screen_manager.h"
#include "code/manager/human_manager.h"
#include "code/news/screens/news_screen.h"
#include "code/services/screen_openers.h"
#include "code/services/service_slot.h"
#include "code/shell/day_road.h"
#include "code/shell/game_members.h"
#include "code/shell/human_seats.h"
#include "code/shell/screens/manager_screens.h"
#include "code/shell/turn_screens.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/shell/saved_game_fixture.h"

namespace {

using namespace shell_test;

class TURN_SCREENS : public ENGLAND_GAME {
protected:
    TURN_SCREENS()
    {
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        screen_manager().reset();
    }
    ~TURN_SCREENS() override
    {
        set_game_initialised(false);
        platform::clear_scripted_events();
        screen_manager().reset();
        reset_day_road_state();
    }
    // A key press still to come: somebody is at the screen.
    static void person_at_screen()
    {
        platform::EVENT key;
        key.kind = platform::EVENT_KIND::key_down;
        key.key = 'A';
        platform::script_events({{1'000'000'000, key}});
    }
    static bool status_open()
    {
        const SCREEN_PLAYER& p = screen_manager().player(0);
        return p.current && p.current->draw == draw_manager_status;
    }
};

TEST_F(TURN_SCREENS, manager_status_opens_for_a_turn_only_while_a_person_can_answer_it)
{
    struct CASE {
        const char* name;
        bool game_started, unattended, input_to_come, opens;
    };
    const CASE cases[] = {
        {"a person at the screen", true, false, true, true},
        {"-days run", true, true, true, false},
        {"script used up", true, false, false, false},
        {"day road without a game", false, false, true, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        screen_manager().reset();
        screen_manager().set_current_slot(0);
        platform::clear_scripted_events();
        if (c.input_to_come) person_at_screen();
        set_game_initialised(c.game_started);
        day_road_state().unattended = c.unattended ? 1 : 0;
        EXPECT_EQ(turn_has_a_person(), c.opens);
        service<TURN_SCREEN_OPENERS>().create_manager_status_screen();
        EXPECT_EQ(status_open(), c.opens);
    }
}

TEST_F(TURN_SCREENS, the_turn_opens_the_news_screen_only_while_a_person_can_read_it)
{
    start_new_game();
    STAFF* manager = find_free_human_slot();
    ASSERT_NE(manager, nullptr);
    manager->kind = 1;
    struct CASE {
        const char* name;
        bool attended, at_joined_pc, opens;
    };
    // A hosting PC left to run by itself still gives a manager at a joined PC his turn: somebody sits there.
    const CASE cases[] = {
        {"a person at the screen", true, false, true},
        {"-days run", false, false, false},
        {"-days run, the manager at a joined PC", false, true, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        SCREEN_MANAGER& screens = screen_manager();
        screens.reset();
        screens.set_current_slot(0);
        int slot = 0;
        if (c.at_joined_pc) {
            screens.hosting = 1;
            screens.player_joined(3);
            slot = 1;
            ASSERT_EQ(screens.player(slot).connection, 3);
            screens.player(slot).manager = manager;
        } else {
            ASSERT_EQ(screens.add_manager(0, manager), 1);
        }
        platform::clear_scripted_events();
        person_at_screen();
        set_game_initialised(true);
        day_road_state().unattended = c.attended ? 0 : 1;
        service<TURN_SCREEN_OPENERS>().open_news_screen(*manager, 0);
        const SCREEN_PLAYER& p = screens.player(slot);
        EXPECT_EQ(p.current && p.current->draw == draw_news_screen, c.opens);
        screens.hosting = 0;
    }
}

TEST_F(TURN_SCREENS, the_control_check_of_an_unattended_run_passes_a_manager_left_not_playing)
{
    start_new_game();
    STAFF* manager = find_free_human_slot();
    ASSERT_NE(manager, nullptr);
    manager->kind = 1;
    HUMAN_MANAGER& humans = *running_human_manager();
    humans.set_not_playing(1, manager);
    ASSERT_EQ(humans.not_playing_count(), 1);
    person_at_screen();
    set_game_initialised(true);
    day_road_state().unattended = 1;
    run_control_check();  // returns: nobody can resume him
    EXPECT_FALSE(status_open());
    EXPECT_EQ(humans.not_playing_count(), 1);
}

}  // namespace
