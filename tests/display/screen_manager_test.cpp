// The screen manager's histories, variables, pop-ups and manager queries.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/display/scripted_page.h"

namespace {

namespace er = event_result;

void draw_plain() {}
void draw_other() {}
void draw_question() {}
void draw_second_question() {}
void draw_start_menu() {}
EVENT_RESULT ignore(std::int16_t) { return 0; }

int leaves;
void count_leave() { ++leaves; }

char storage_a, storage_b;
STAFF* const manager_a = reinterpret_cast<STAFF*>(&storage_a);
STAFF* const manager_b = reinterpret_cast<STAFF*>(&storage_b);

class SCREEN_HISTORY : public scripted_page::SCRIPTED_LOOP {
protected:
    void SetUp() override
    {
        SCRIPTED_LOOP::SetUp();
        leaves = 0;
        screen_manager().add_manager(0, manager_a);
    }
    // Opens a plain screen tagged with its number in variable 0.
    static int open(std::int32_t tag, SCREEN_CALLBACK draw = draw_plain, std::int32_t popup = 0)
    {
        const int opened = screen_manager().open_screen(draw, ignore, popup, count_leave, nullptr);
        if (opened) screen_manager().set_var(0, tag);
        return opened;
    }
    static SCREEN_PLAYER& me() { return screen_manager().player(); }
};

TEST_F(SCREEN_HISTORY, OpeningInTheMiddleDropsTheForwardScreens)
{
    for (int tag = 1; tag <= 4; ++tag) open(tag);
    me().current = me().first->next.get();  // back to screen 2
    EXPECT_EQ(screen_manager().at_last_screen(), 0);
    ASSERT_EQ(open(5), 1);
    EXPECT_EQ(me().screen_count, 3);
    EXPECT_EQ(screen_manager().at_last_screen(), 1);
    EXPECT_EQ(me().last, me().current);
    EXPECT_EQ(me().current->previous->variables[0].value, 2);
    EXPECT_EQ(leaves, 4);  // screens 1-3 when covered, screen 2 again: dropped screens are not left
}

TEST_F(SCREEN_HISTORY, TheHistoryKeepsTheNewest101Screens)
{
    for (int tag = 1; tag <= 101; ++tag) ASSERT_EQ(open(tag), 1);
    EXPECT_EQ(me().screen_count, 101);
    ASSERT_EQ(open(102), 1);
    EXPECT_EQ(me().screen_count, 101);
    EXPECT_EQ(me().first->variables[0].value, 2);
    EXPECT_EQ(me().first->previous, nullptr);

    // With a pop-up as the oldest screen the open is refused and nothing changes.
    screen_manager().free_history();
    open(1, draw_question, 1);
    for (int tag = 2; tag <= 101; ++tag) open(tag);
    EXPECT_EQ(open(102), 0);
    EXPECT_EQ(me().screen_count, 101);
    EXPECT_EQ(me().popup_count, 1);
    EXPECT_EQ(screen_manager().get_var(0), 101);
    EXPECT_EQ(reports.error_count(), 0u);
}

TEST_F(SCREEN_HISTORY, APopupAlreadyOpenIsNotOpenedAgain)
{
    SCREEN_MANAGER& sm = screen_manager();
    open(1);
    open(2, draw_question, 1);
    open(3, draw_second_question, 1);
    SCREEN* second_question = me().current;
    // Asked again for the first question: nothing opens and the newest pop-up stays current.
    EXPECT_EQ(open(4, draw_question, 1), 0);
    EXPECT_EQ(me().current, second_question);
    EXPECT_EQ(me().screen_count, 3);
    // Asked again for the newest question from further back: it becomes current again.
    me().current = me().first.get();
    EXPECT_EQ(open(5, draw_second_question, 1), 0);
    EXPECT_EQ(me().current, second_question);
    EXPECT_EQ(sm.count_popups(), 2);
    // A pop-up never offers Back.
    EXPECT_EQ(sm.at_first_screen(0), 1);
    EXPECT_EQ(sm.at_first_screen(1), 0);
    EXPECT_EQ(sm.is_popup(), 1);
}

TEST_F(SCREEN_HISTORY, OpeningAPopupUnfinishesTheManager)
{
    open(1);
    me().finished = 1;
    open(2);
    EXPECT_EQ(me().finished, 1);
    open(3, draw_question, 1);
    EXPECT_EQ(me().finished, 0);
    EXPECT_EQ(me().redraw, 1);
}

TEST_F(SCREEN_HISTORY, NullCallbacksAreRefusedWithAReport)
{
    EXPECT_EQ(screen_manager().open_screen(nullptr, ignore, 0), 0);
    EXPECT_EQ(screen_manager().open_screen(draw_plain, nullptr, 0), 0);
    EXPECT_EQ(reports.error_count(), 2u);
    EXPECT_EQ(me().screen_count, 0);
}

TEST_F(SCREEN_HISTORY, APcWithoutAManagerGetsTheDefaultScreen)
{
    static const std::int32_t defaults[] = {7, 8, 9};
    SCREEN_MANAGER& sm = screen_manager();
    sm.reset();
    sm.set_default_screen(draw_start_menu, ignore, 0, nullptr, nullptr, defaults, 3);
    ASSERT_EQ(sm.open_screen(draw_plain, ignore, 1), 1);
    EXPECT_EQ(me().current->draw, draw_start_menu);
    EXPECT_EQ(me().current->popup, 0);
    EXPECT_EQ(sm.get_var(0), 7);
    EXPECT_EQ(sm.get_var(2), 9);
    EXPECT_EQ(sm.get_var(3), 0);
    // With a history the asked screen opens.
    ASSERT_EQ(sm.open_screen(draw_other, ignore, 0), 1);
    EXPECT_EQ(me().current->draw, draw_other);
}

TEST_F(SCREEN_HISTORY, VariablesHoldValuesAndOwnedTextCopies)
{
    SCREEN_MANAGER& sm = screen_manager();
    open(1);
    char buffer[16] = "Arsenal";
    sm.set_var_text(5, buffer);
    std::strcpy(buffer, "Chelsea");
    EXPECT_STREQ(sm.get_var_text(5), "Arsenal");
    sm.set_var_text(5, "Fulham");
    EXPECT_STREQ(sm.get_var_text(5), "Fulham");
    sm.set_var(5, 12);
    EXPECT_EQ(sm.get_var_text(5), nullptr);
    EXPECT_EQ(sm.get_var(5), 12);
    sm.set_var_text(6, nullptr);
    EXPECT_EQ(sm.get_var(6), 0);
    int record = 3;
    sm.set_var_pointer(7, &record);
    EXPECT_EQ(sm.get_var_pointer(7), &record);
    EXPECT_EQ(sm.get_var(59), 0);

    sm.set_var(60, 1);
    EXPECT_EQ(sm.get_var(-1), 0);
    EXPECT_EQ(reports.error_count(), 2u);

    sm.set_background("club.rgn");
    EXPECT_STREQ(sm.get_background(), "club.rgn");
    sm.free_history();
    EXPECT_STREQ(sm.get_background(), "");
    EXPECT_THROW(sm.get_var(0), test_support::FATAL_ERROR_REACHED);
    EXPECT_THROW(sm.set_var(0, 1), test_support::FATAL_ERROR_REACHED);
    EXPECT_THROW(sm.at_last_screen(), test_support::FATAL_ERROR_REACHED);
}

// An object a screen owns is freed when its variable is set again and when the screen is dropped, whichever
// way it goes: a pop-up brought forward and the screens after it dropped, the history freed, a reset. None of
// these runs the dropped screen's leave callback.
TEST_F(SCREEN_HISTORY, AnOwnedObjectIsFreedWithItsVariableOrItsScreen)
{
    struct OWNED {
        int* alive;
        explicit OWNED(int* count) : alive(count) { ++*alive; }
        ~OWNED() { --*alive; }
    };
    SCREEN_MANAGER& sm = screen_manager();
    int alive = 0;
    open(1);
    OWNED* first = sm.set_var_owned(3, std::make_unique<OWNED>(&alive));
    EXPECT_EQ(sm.get_var_pointer(3), first);
    sm.set_var_owned(3, std::make_unique<OWNED>(&alive));
    EXPECT_EQ(alive, 1);
    sm.set_var(3, 0);
    EXPECT_EQ(alive, 0);

    // The question is asked again while a later screen holds an object: that screen is dropped unleft.
    open(2, draw_question, 1);
    open(3);
    sm.set_var_owned(3, std::make_unique<OWNED>(&alive));
    const int left = leaves;
    EXPECT_EQ(open(4, draw_question, 1), 0);
    open(5);
    EXPECT_EQ(leaves, left + 1);  // only the question, when covered again
    EXPECT_EQ(alive, 0);

    sm.set_var_owned(3, std::make_unique<OWNED>(&alive));
    sm.free_history();
    EXPECT_EQ(alive, 0);
    open(6);
    sm.set_var_owned(3, std::make_unique<OWNED>(&alive));
    sm.reset();
    EXPECT_EQ(alive, 0);
}

TEST_F(SCREEN_HISTORY, ANewScreenStartsWithNoBackgroundChosen)
{
    open(1);
    EXPECT_STREQ(screen_manager().get_background(), "\\");
    std::string long_name(400, 'x');
    screen_manager().set_background(long_name.c_str());
    EXPECT_EQ(std::strlen(screen_manager().get_background()), 259u);
}

TEST_F(SCREEN_HISTORY, ManagersAtOnePcAreFoundSwappedAndBroughtForward)
{
    SCREEN_MANAGER& sm = screen_manager();
    sm.add_manager(0, manager_b);
    sm.open_screen_for_managers(manager_b, draw_plain, ignore, 0, nullptr, nullptr);
    EXPECT_EQ(sm.player(0, 0).screen_count, 0);
    EXPECT_EQ(sm.player(0, 1).screen_count, 1);
    EXPECT_EQ(sm.count_managers(), 2);
    EXPECT_EQ(sm.get_manager_slot(manager_b), 0);
    EXPECT_EQ(sm.get_manager_slot(nullptr), -1);
    STAFF* managers[16];
    int count = 0;
    EXPECT_EQ(sm.get_slot_managers(managers, count, 0), 2);
    EXPECT_EQ(managers[1], manager_b);

    sm.bring_forward(manager_b);
    EXPECT_EQ(sm.player(0, 0).manager, manager_b);
    EXPECT_EQ(sm.player(0, 0).screen_count, 1);
    EXPECT_EQ(sm.player(0, 0).redraw, 1);

    EXPECT_EQ(sm.swap_managers(manager_a, manager_b), 1);
    EXPECT_EQ(sm.player(0, 0).manager, manager_a);
    EXPECT_EQ(sm.player(0, 0).screen_count, 1);  // the screens stay with the entries

    sm.set_manager_finished(manager_b, 1);
    int entry = -1;
    EXPECT_EQ(sm.is_manager_waiting(manager_b, &entry), 1);
    EXPECT_EQ(entry, 1);
    EXPECT_EQ(sm.count_playing_managers(), 1);
    sm.bring_forward(manager_b);  // a finished manager is not brought forward
    EXPECT_EQ(sm.player(0, 0).manager, manager_a);
    EXPECT_EQ(sm.is_connection_finished(0), 0);
    EXPECT_EQ(sm.is_manager_inactive(reinterpret_cast<STAFF*>(&leaves)), 1);
}

TEST_F(SCREEN_HISTORY, CloseAllScreensLeavesEachCurrentScreenOnce)
{
    SCREEN_MANAGER& sm = screen_manager();
    sm.add_manager(0, manager_b);
    sm.open_screen_for_managers(nullptr, draw_plain, ignore, 0, count_leave, nullptr);
    sm.open_screen_for_managers(nullptr, draw_other, ignore, 0, count_leave, nullptr);
    leaves = 0;
    sm.close_all_screens();
    EXPECT_EQ(leaves, 2);
    EXPECT_EQ(sm.player(0, 0).screen_count + sm.player(0, 1).screen_count, 0);
    EXPECT_EQ(sm.player(0, 1).first, nullptr);
}

}  // namespace
