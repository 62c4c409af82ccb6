// The GUI loop on real pages: screens built with buttons, clicked with the scripted mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/display/colours.h"
#include "base/display/display.h"
#include "base/display/screen_manager.h"
#include "tests/display/headless_screen.h"

namespace {

namespace er = event_result;
using platform::EVENT_KIND;

constexpr std::int32_t action_continue = 1, action_ask = 2, action_yes = 3;
// Page draws and popup answers in the order they happen; the test compares the whole sequence.
std::vector<std::string> loop_log;

// The managers matter only as two distinct addresses. They point at single chars, so nothing may
// read a STAFF through them.
char storage_a, storage_b;
STAFF* const manager_a = reinterpret_cast<STAFF*>(&storage_a);
STAFF* const manager_b = reinterpret_cast<STAFF*>(&storage_b);

// Anyone other than manager_a is reported as "b".
std::string who() { return screen_manager().player().manager == manager_a ? "a" : "b"; }

std::int32_t action_of(std::int16_t object) { return screen_manager().local_display().get_object_action(object); }

void draw_office()
{
    SCREEN_MANAGER& sm = screen_manager();
    sm.add_title(static_cast<std::int16_t>(colour_navy), static_cast<std::int16_t>(colour_white),
                 who() == "a" ? "MANAGER A" : "MANAGER B");
    sm.add_button(600, 540, 780, 580, 0x30, static_cast<std::int16_t>(colour_green), 12, 2, 0, "CONTINUE",
                  action_continue, 0);
    sm.add_button(20, 540, 200, 580, 0x30, static_cast<std::int16_t>(colour_grey), 12, 2, 0, "ASK", action_ask, 0);
    loop_log.push_back("office " + who());
}

void draw_question()
{
    screen_manager().add_button(300, 250, 500, 300, 0x30, static_cast<std::int16_t>(colour_red), 12, 2, 0, "YES",
                                action_yes, 0);
    loop_log.push_back("question " + who());
}

// The answer is stored before the popup closes, because the page below reads popup_result when it
// runs again.
EVENT_RESULT question_event(std::int16_t object)
{
    if (object < 0 || action_of(object) != action_yes) return 0;
    screen_manager().popup_result = 1;
    return er::close_popup;
}

EVENT_RESULT office_event(std::int16_t object)
{
    SCREEN_MANAGER& sm = screen_manager();
    // A negative object means that no button was hit. After a popup closes, re_run() is true on
    // such a call, and this is where its answer is picked up.
    if (object < 0) {
        if (sm.re_run()) loop_log.push_back("answered " + who() + " " + std::to_string(sm.popup_result));
        return 0;
    }
    switch (action_of(object)) {
    case action_continue: return er::end_turn;
    case action_ask:
        // The popup has to be opened before new_screen is returned to the loop.
        sm.open_screen(draw_question, question_event, 1);
        return er::new_screen;
    default: return 0;
    }
}

class GUI_LOOP_PAGE : public HEADLESS_SCREEN {
protected:
    void TearDown() override
    {
        // The managers and pages are cleared while the screen still exists, and none carry over
        // into the next test.
        screen_manager().reset();
        HEADLESS_SCREEN::TearDown();
    }
    static std::vector<platform::EVENT> click(int x, int y)
    {
        return {mouse(EVENT_KIND::mouse_move, x, y), mouse(EVENT_KIND::left_down, x, y),
                mouse(EVENT_KIND::left_up, x, y)};
    }
};

TEST_F(GUI_LOOP_PAGE, TwoManagersAtOnePcTakeTheirTurnsByClickingTheirPages)
{
    ASSERT_TRUE(open_screen());
    test_support::RECORDING_REPORTS reports;
    SCREEN_MANAGER& sm = screen_manager();
    sm.reset();
    loop_log.clear();
    sm.add_manager(0, manager_a);
    sm.add_manager(0, manager_b);
    sm.open_screen_for_managers(nullptr, draw_office, office_event, 0, nullptr, nullptr);

    std::vector<platform::EVENT> events;
    // The points hit CONTINUE for a, ASK for b, YES in the popup and CONTINUE for b.
    for (auto [x, y] : {std::pair{690, 560}, {100, 560}, {400, 275}, {690, 560}}) {
        const auto c = click(x, y);
        events.insert(events.end(), c.begin(), c.end());
    }
    // The clicks are queued first, since monitor() runs the loop that consumes them.
    script(events);
    EXPECT_EQ(sm.monitor(), 1);
    // Closing the popup first reports the answer to the office page and then draws that page
    // again, hence the second "office b".
    EXPECT_EQ(loop_log, (std::vector<std::string>{"office a", "office b", "question b", "answered b 1", "office b"}));
    EXPECT_EQ(reports.error_count(), 0u);
    // The last page drawn was b's office, its title box across the top (dimmed under the closing progress bar).
    EXPECT_NE(at(200, 20), 0);
    EXPECT_EQ(at(50, 20), 0);
}

}  // namespace
