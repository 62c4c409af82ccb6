/*
 * Feeds scripted events to pump_messages() on the headless backend and checks what ends up in
 * input_state and which hooks run. A test builds events with event(), passes them to pump(), then
 * reads input_state and the counters that the hooks write. The state, the hooks and the backend
 * outlive a single test, so the fixture resets them before and after each one. The exit hook
 * throws, which hands control back to the tests that end the process.
 */
#include "base/input_state.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/recording_reports.h"

namespace {

struct PROCESS_ENDED {
    int code;
};

// The hook lambdas capture nothing, so what they record has to live at namespace scope; scrolls
// keeps (direction, count) pairs in call order.
std::vector<std::pair<int, int>> scrolls;
int redraws = 0;
int shutdowns = 0;
int cursor_updates = 0;

class MessagePump : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::force_backend(platform::BACKEND::headless);
        platform::reset_headless();
        reset_input_state();
        scrolls.clear();
        redraws = shutdowns = cursor_updates = 0;
        INPUT_HOOKS hooks;
        hooks.scroll = [](int direction, int count) { scrolls.emplace_back(direction, count); };
        hooks.redraw_display = [] { ++redraws; };
        hooks.shutdown_game = [] { ++shutdowns; };
        hooks.update_cursor = [] { ++cursor_updates; };
        hooks.exit_process = [](int code) { throw PROCESS_ENDED{code}; };
        set_input_hooks(hooks);
    }
    void TearDown() override
    {
        set_input_hooks(INPUT_HOOKS{});
        reset_input_state();
        platform::reset_headless();
    }

    // Scripts the events for the next pump and runs it.
    static void pump(std::vector<platform::EVENT> events)
    {
        // An empty list still runs one pass, which delivers events the previous pass held back.
        std::vector<platform::SCRIPTED_EVENT> script;
        for (auto& event : events) script.push_back({0, event});
        platform::script_events(script);
        pump_messages();
    }
    // The value a goes into every field but y, so callers need not know which one a kind reads.
    // Character keeps only the low 8 bits: 0xE9 survives, while a wheel delta of -360 would read
    // there as 152.
    static platform::EVENT event(platform::EVENT_KIND kind, int a = 0, int b = 0)
    {
        platform::EVENT e;
        e.kind = kind;
        e.key = e.delta = e.active = e.code = a;
        e.character = static_cast<std::uint8_t>(a);
        e.x = a;
        e.y = b;
        return e;
    }
};

using K = platform::EVENT_KIND;

}  // namespace

TEST_F(MessagePump, RecordsKeysCharactersPointerAndButtons)
{
    // The right press carries 1, 1, yet the pointer must stay at 120, 340, where the move put it.
    pump({event(K::mouse_move, 120, 340), event(K::left_down, 120, 340), event(K::left_up, 120, 340),
          event(K::right_down, 1, 1), event(K::key_down, 'Q'), event(K::character, 0xE9)});
    EXPECT_EQ(input_state.mouse_x, 120);
    EXPECT_EQ(input_state.mouse_y, 340);
    EXPECT_EQ(input_state.left_button_down, 0);
    EXPECT_EQ(input_state.left_button_clicked, 1);  // the press stays latched after the release
    EXPECT_EQ(input_state.right_button_down, 1);
    EXPECT_EQ(input_state.right_button_clicked, 1);
    EXPECT_EQ(input_state.last_key_code, 'Q');
    EXPECT_EQ(input_state.last_character, 0xE9);
    EXPECT_EQ(cursor_updates, 1);
    EXPECT_TRUE(scrolls.empty());
    EXPECT_EQ(input_state.clock_now, platform::clock_ticks());
    EXPECT_GT(input_state.clock_now, 0u);
}

TEST_F(MessagePump, KeysTypedFasterThanThePassesWaitTheirTurn)
{
    // A key and its character come in one pump; the next key press waits, with what follows it.
    pump({event(K::key_down, 'A'), event(K::character, 'a'), event(K::character, 'b'), event(K::key_down, 13),
          event(K::key_down, 'C'), event(K::character, 'c'), event(K::mouse_move, 9, 9)});
    EXPECT_EQ(input_state.last_key_code, 'A');
    EXPECT_EQ(input_state.last_character, 'a');
    // The four passes deliver A with a, then b alone, then 13 alone, then C with c and the mouse
    // move.
    pump({});
    EXPECT_EQ(input_state.last_character, 'b');
    EXPECT_EQ(input_state.last_key_code, 'A') << "Enter after the typed b waits";
    pump({});
    EXPECT_EQ(input_state.last_key_code, 13);
    EXPECT_EQ(input_state.mouse_x, 0) << "behind the waiting key";
    pump({});
    EXPECT_EQ(input_state.last_key_code, 'C');
    EXPECT_EQ(input_state.last_character, 'c');
    EXPECT_EQ(input_state.mouse_x, 9);
}

TEST_F(MessagePump, KeysAndWheelAskForScrolling)
{
    // The whole list is compared, so an empty one demands that the hook is not called, while {0,
    // 0} demands a call with a count of zero. Wheel counts are whole notches of 120: 240 gives 2
    // and -119 gives 0.
    struct CASE {
        platform::EVENT in;
        std::vector<std::pair<int, int>> scrolls;
    };
    const CASE cases[] = {
        {event(K::key_down, 0x28), {{0, 1}}},  // Down
        {event(K::key_down, 0x26), {{1, 1}}},  // Up
        {event(K::key_down, 0x22), {{2, 1}}},  // Page Down
        {event(K::key_down, 0x21), {{3, 1}}},  // Page Up
        {event(K::key_down, 0x23), {{4, 1}}},  // End
        {event(K::key_down, 0x24), {{5, 1}}},  // Home
        {event(K::key_down, 0x25), {}},        // Left only sets the key
        {event(K::wheel, 240), {{1, 2}}},      // two notches away from the user
        {event(K::wheel, -360), {{0, 3}}},
        {event(K::wheel, 100), {{0, 0}}},      // less than a notch: nothing, downwards
        {event(K::wheel, -119), {{0, 0}}},
    };
    for (const auto& c : cases) {
        scrolls.clear();
        pump({c.in});
        EXPECT_EQ(scrolls, c.scrolls) << "key " << c.in.key << " delta " << c.in.delta;
    }
    // The wheel cases run after Left and must not touch the key code.
    EXPECT_EQ(input_state.last_key_code, 0x25);
}

TEST_F(MessagePump, BlockedInputIgnoresPointerButtonsAndWheelButNotKeys)
{
    pump({event(K::mouse_move, 5, 6)});
    // A count of 2 blocks only one pass: the first pump lowers it to 1 and ignores the pointer,
    // the next lowers it to 0 and already accepts the move.
    input_state.input_block_count = 2;
    pump({event(K::mouse_move, 50, 60), event(K::left_down, 50, 60), event(K::wheel, 120), event(K::key_down, 'K'),
          event(K::character, 'k')});
    EXPECT_EQ(input_state.input_block_count, 1);
    EXPECT_EQ(input_state.mouse_x, 5);
    EXPECT_EQ(input_state.left_button_down, 0);
    EXPECT_EQ(input_state.left_button_clicked, 0);
    EXPECT_TRUE(scrolls.empty());
    EXPECT_EQ(input_state.last_key_code, 'K');
    EXPECT_EQ(input_state.last_character, 'k');

    // When the count runs out the held button is cleared and input flows again.
    input_state.left_button_down = 1;
    pump({event(K::mouse_move, 70, 80)});
    EXPECT_EQ(input_state.input_block_count, 0);
    EXPECT_EQ(input_state.left_button_down, 0);
    EXPECT_EQ(input_state.mouse_x, 70);
}

TEST_F(MessagePump, ActivateAndPaintRedrawAndClearTheButtons)
{
    pump({event(K::left_down), event(K::right_down), event(K::activate, 1)});
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(input_state.left_button_down, 0);
    EXPECT_EQ(input_state.right_button_down, 0);
    // Deactivation neither redraws nor clears, so this press is still held when the paint below
    // clears it.
    pump({event(K::left_down), event(K::activate, 0)});
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(input_state.left_button_down, 1);
    pump({event(K::paint)});
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(input_state.left_button_down, 0);

    // Before the game is initialised there is nothing to redraw.
    set_input_hooks(INPUT_HOOKS{});
    // Without the redraw hook the activation skips the clearing too, so the press survives.
    pump({event(K::left_down), event(K::activate, 1)});
    EXPECT_EQ(input_state.left_button_down, 1);
}

TEST_F(MessagePump, CloseShutsDownAndEndsWithZero)
{
    try {
        pump({event(K::close)});
        FAIL() << "the pump returned";
    } catch (const PROCESS_ENDED& ended) {
        EXPECT_EQ(ended.code, 0);
    }
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(MessagePump, QuitReportsShutsDownAndEndsWithItsCode)
{
    test_support::RECORDING_REPORTS reports;
    // The exit hook throws out of the pump, so the button must be cleared, and the shutdown
    // counted, before that hook is called.
    input_state.left_button_down = 1;
    try {
        pump({event(K::quit, 7)});
        FAIL() << "the pump returned";
    } catch (const PROCESS_ENDED& ended) {
        EXPECT_EQ(ended.code, 7);
    }
    EXPECT_EQ(reports.error_count(), 1u);
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(input_state.left_button_down, 0);
}
