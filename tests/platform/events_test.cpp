/*
 * Scripted input is played back against a virtual clock: polling moves the clock on and hands out
 * what has fallen due, so the tests can compare exact tick counts without real waiting. Some tests
 * queue events directly or load them from a script file and then poll in a loop, while others look
 * just at what the script parser returns. Script text gives times in milliseconds and the clock
 * counts ticks, four to the millisecond. Clock and queue belong to the process, so the fixture
 * resets them around each test.
 */
#include "platform/events.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/clock.h"
#include "platform/headless/headless.h"
#include "platform/process.h"
#include "platform/video.h"
#include "tests/support/recording_reports.h"

namespace {

class HeadlessEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::force_backend(platform::BACKEND::headless);
        // The tests compare absolute tick counts, so the clock has to start from zero here.
        platform::reset_headless();
    }
    void TearDown() override { platform::reset_headless(); }
};

// The tick is taken as it stands, unlike the times in script text, which are milliseconds and get
// multiplied by four.
platform::SCRIPTED_EVENT at(std::uint64_t tick, platform::EVENT_KIND kind, int key = 0)
{
    platform::SCRIPTED_EVENT scripted;
    scripted.at_tick = tick;
    scripted.event.kind = kind;
    scripted.event.key = key;
    return scripted;
}

}  // namespace

TEST_F(HeadlessEvents, ScriptedEventsArriveInOrderWhenTheVirtualClockReachesThem)
{
    using platform::EVENT_KIND;
    // Given out of order on purpose: A is due before B, and B and C share tick 100, where the
    // order of the list decides.
    platform::script_events({at(100, EVENT_KIND::key_down, 'B'), at(20, EVENT_KIND::key_down, 'A'),
                             at(100, EVENT_KIND::key_down, 'C')});
    platform::EVENT event;
    std::string keys;
    std::uint64_t first_seen = 0;
    // Each poll moves the clock first and then looks for a due event, so A comes with the fifth
    // poll (5 x 4 = 20) and B with the 25th. C needs a poll of its own after that, since one call
    // fills one event.
    for (int i = 0; i < 100; ++i) {
        if (platform::poll_event(event)) {
            if (keys.empty()) first_seen = platform::clock_ticks();
            keys += static_cast<char>(event.key);
        }
    }
    EXPECT_EQ(keys, "ABC");
    EXPECT_EQ(first_seen, 20u);  // the default step is 4 ticks a poll
    EXPECT_EQ(platform::clock_ticks(), 400u);
}

TEST_F(HeadlessEvents, ClockMovesByTheStepAndByWaiting)
{
    platform::set_virtual_clock_step(40);
    platform::EVENT event;
    EXPECT_FALSE(platform::poll_event(event));
    EXPECT_EQ(platform::clock_ticks(), 40u);
    // Waiting adds its own time and no poll step: 40 + 250 x 4 = 1040.
    platform::wait_for_events(250);  // a quarter of a second: 1,000 ticks
    EXPECT_EQ(platform::clock_ticks(), 1040u);
    platform::advance_virtual_clock(5);
    EXPECT_EQ(platform::clock_ticks(), 1045u);
}

TEST_F(HeadlessEvents, ScriptFilesParseEveryEventAndRefuseBadLines)
{
    std::vector<platform::SCRIPTED_EVENT> events;
    std::string error;
    ASSERT_TRUE(platform::parse_event_script("# start\n"
                                             "0 move 10 20\n"
                                             "250 left_down 10 20   # press\n"
                                             "\n"
                                             "1000 key 0x1B\n"
                                             "1000 char 233\n"
                                             "1500 wheel -240\n"
                                             "2000 quit 3\n",
                                             events, error))
        << error;
    // The comment line and the blank line yield no event, which leaves six.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].event.kind, platform::EVENT_KIND::mouse_move);
    EXPECT_EQ(events[0].event.y, 20);
    // 250 milliseconds in the script are 1,000 ticks.
    EXPECT_EQ(events[1].at_tick, 1000u);
    EXPECT_EQ(events[2].event.key, 0x1B);
    // A character above 127 must come back as 233, not as the negative number a signed char would
    // make of it.
    EXPECT_EQ(events[3].event.character, 233);
    EXPECT_EQ(events[4].event.delta, -240);
    EXPECT_EQ(events[5].event.code, 3);

    // In turn: a time that is no number, an unknown word, a missing coordinate, a character beyond
    // one byte, an argument too many and a negative time.
    for (const char* bad : {"x close\n", "10 explode\n", "10 move 1\n", "10 char 256\n", "10 close 1\n", "-5 close\n"}) {
        std::vector<platform::SCRIPTED_EVENT> none;
        EXPECT_FALSE(platform::parse_event_script(std::string("0 paint\n") + bad, none, error)) << bad;
        // The first line, "0 paint", is valid, yet its event is not handed over either: a script
        // is taken whole or not at all.
        EXPECT_TRUE(none.empty());
        EXPECT_NE(error.find("line 2"), std::string::npos);
    }
}

TEST_F(HeadlessEvents, PageCommandsGoToTheHookOnceEarlierInputIsTaken)
{
    std::vector<platform::SCRIPTED_EVENT> events;
    std::vector<platform::SCRIPTED_COMMAND> commands;
    std::string error;
    ASSERT_TRUE(platform::parse_event_script("10 shot club_squad\n20 click_text  Include Reserves  \n30 close\n", events,
                                             error, &commands))
        << error;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].command, "shot");
    EXPECT_EQ(commands[0].argument, "club_squad");
    // Spaces around the text are dropped and the one inside it is kept.
    EXPECT_EQ(commands[1].argument, "Include Reserves");
    EXPECT_EQ(commands[1].at_tick, 80u);
    EXPECT_EQ(events.size(), 1u);
    // A shot takes exactly one plain name, so a path or a second word is refused; click_text needs
    // some text.
    for (const char* bad : {"10 shot\n", "10 shot ../x\n", "10 shot a b\n", "10 click_text\n"}) {
        std::vector<platform::SCRIPTED_COMMAND> none;
        EXPECT_FALSE(platform::parse_event_script(bad, events, error, &none)) << bad;
        EXPECT_TRUE(none.empty());
    }
    // Without a place for them, page commands are refused.
    EXPECT_FALSE(platform::parse_event_script("10 shot a\n", events, error));

    // A command waits for the input scripted before it.
    static std::vector<std::string> carried_out;
    // The list is static so that the lambda can reach it without a capture, and it therefore has
    // to be emptied by hand when the test is repeated in one process.
    carried_out.clear();
    platform::set_script_command_hook([](const std::string& command, const std::string& argument) {
        carried_out.push_back(command + ":" + argument);
    });
    const std::string path = testing::TempDir() + "page_commands.txt";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // script is loaded.
    std::ofstream(path) << "5 key 65\n5 shot after_key\n";
    ASSERT_TRUE(platform::load_event_script(path, error)) << error;
    platform::EVENT event;
    bool key_taken = false;
    // Forty polls reach tick 160, well past tick 20 where both lines are due.
    for (int i = 0; i < 40; ++i) {
        if (platform::poll_event(event) && event.kind == platform::EVENT_KIND::key_down) {
            key_taken = true;
            // Key and command share one time, so this shows that the command is still held back
            // when the key is handed out.
            EXPECT_TRUE(carried_out.empty());
        }
    }
    EXPECT_TRUE(key_taken);
    EXPECT_EQ(carried_out, std::vector<std::string>({"shot:after_key"}));
    EXPECT_FALSE(platform::scripted_input_remaining());
    platform::set_script_command_hook(nullptr);
}

TEST_F(HeadlessEvents, SystemMessageBoxIsRecordedNotShown)
{
    platform::system_message_box("Already Running", "Tactivo 2001/02 is already running on this machine.");
    // The exact count holds only if no box from an earlier test is left in the record.
    ASSERT_EQ(platform::recorded_system_boxes().size(), 1u);
    EXPECT_EQ(platform::recorded_system_boxes()[0].caption, "Already Running");
}
