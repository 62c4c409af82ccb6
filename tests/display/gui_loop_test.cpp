// The GUI loop driven by typed keys on the headless clock: each key chooses the object of its digit on the
// scripted page, and the test screens answer with the event result the test gives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/display/scripted_page.h"

namespace {

using scripted_page::page_log;
namespace er = event_result;

// The four codes from here to answer_popup are instructions to act(), which carries them out and
// turns them into a real event result. Any other code goes back to the loop unchanged.
constexpr EVENT_RESULT open_plain = 1000;  // the screen opens a plain screen over itself
constexpr EVENT_RESULT open_popup = 1001;
constexpr EVENT_RESULT open_second_popup = 1002;
constexpr EVENT_RESULT answer_popup = 1003;  // the pop-up stores 42 as its answer and closes (-9)

// What the screens answer and what they record, shared by the whole file because the draw and
// event functions carry no data of their own. A digit without an entry keeps code 0. SetUp
// replaces the whole struct, so nothing carries over between tests.
struct SCRIPT {
    std::array<EVENT_RESULT, 10> codes{};        // what a plain screen answers for objects 0-9
    std::array<EVENT_RESULT, 10> popup_codes{};  // what a pop-up answers
    bool popup_commits = false;
    int events = 0;
    std::vector<std::string> log;
};
SCRIPT script;

// Only the addresses of these bytes matter: they give three distinct manager pointers. There is no
// STAFF behind them, so code run by these tests must compare the pointers and not read through
// them.
char storage_a, storage_b, storage_c;
STAFF* const manager_a = reinterpret_cast<STAFF*>(&storage_a);
STAFF* const manager_b = reinterpret_cast<STAFF*>(&storage_b);
STAFF* const manager_c = reinterpret_cast<STAFF*>(&storage_c);

// Names the manager of the current player for the log. A null or unknown manager gives "?", so a
// wrong hand-over shows up as a log mismatch.
std::string who()
{
    const STAFF* m = screen_manager().player().manager;
    return m == manager_a ? "a" : m == manager_b ? "b" : m == manager_c ? "c" : "?";
}

void note(const std::string& text) { script.log.push_back(text); }
void commit_screen() { note("commit " + who()); }
void leave_screen() { note("leave " + who()); }
// Logs the screen's own variable 0, used here as its depth in the history, and the player's
// finished flag: "draw a d2 f0" is manager a's second screen with his turn still running.
void plain_draw()
{
    note("draw " + who() + " d" + std::to_string(screen_manager().get_var(0)) + " f" +
         std::to_string(screen_manager().player().finished));
}
void popup_draw() { note("popup " + who()); }
void second_popup_draw() { note("popup2 " + who()); }
EVENT_RESULT popup_event(std::int16_t object);

EVENT_RESULT act(EVENT_RESULT code)
{
    SCREEN_MANAGER& sm = screen_manager();
    if (code == open_plain || code == open_popup || code == open_second_popup) {
        // The depth is read before opening because variable 0 belongs to the current screen, and
        // open_screen makes the new one current. Read afterwards, it would no longer be the depth
        // of the screen below.
        const std::int32_t depth = sm.get_var(0);
        if (code == open_plain) {
            // A screen opened by a key gets no leave function, unlike the one seat() opens, so
            // "leave a" in a log always comes from the first screen. This handler also records no
            // re-run.
            sm.open_screen(plain_draw, [](std::int16_t o) -> EVENT_RESULT {
                if (++script.events > 2000) return er::leave_loop;
                return o < 0 ? 0 : act(script.codes[static_cast<std::size_t>(o)]);
            }, 0, nullptr, commit_screen);
        } else {
            // A pop-up gets a commit function only when the test asks for one. Without it, the
            // pop-up has to be answered before the turn can end.
            sm.open_screen(code == open_popup ? popup_draw : second_popup_draw, popup_event, 1, nullptr,
                           script.popup_commits ? commit_screen : nullptr);
        }
        sm.set_var(0, depth + 1);
        return er::new_screen;
    }
    if (code == answer_popup) {
        // The answer is stored before the close is returned, so it is in place when the screen
        // below is re-run and reads it.
        sm.popup_result = 42;
        return er::close_popup;
    }
    return code;
}

EVENT_RESULT plain_event(std::int16_t object)
{
    if (++script.events > 2000) return er::leave_loop;  // a runaway test ends instead of hanging
    SCREEN_MANAGER& sm = screen_manager();
    // A negative object means that nothing was chosen. The screen uses that call to pick up a
    // pop-up's answer, and sets popup_result back to 0 so that a later re-run cannot log the same
    // answer again.
    if (object < 0) {
        if (sm.re_run() != 0) {
            note("rerun " + who() + " " + std::to_string(sm.popup_result));
            sm.popup_result = 0;
        }
        return 0;
    }
    return act(script.codes[static_cast<std::size_t>(object)]);
}

EVENT_RESULT popup_event(std::int16_t object)
{
    if (++script.events > 2000) return er::leave_loop;
    return object < 0 ? 0 : act(script.popup_codes[static_cast<std::size_t>(object)]);
}

// Gives every test the same keys. On a plain screen 0 opens a pop-up, 1 ends the turn, 7 leaves
// the loop and 8 opens another plain screen; on a pop-up 0 answers it and 8 opens a second one.
// Tests add further digits before they type.
class GUI_LOOP : public scripted_page::SCRIPTED_LOOP {
protected:
    void SetUp() override
    {
        SCRIPTED_LOOP::SetUp();
        script = SCRIPT{};
        script.codes[0] = open_popup;
        script.codes[1] = er::end_turn;
        script.codes[7] = er::leave_loop;
        script.codes[8] = open_plain;
        script.popup_codes[0] = answer_popup;
        script.popup_codes[8] = open_second_popup;
    }
    void TearDown() override
    {
        // Past 2000 calls the handlers answer leave_loop, so a runaway loop does end, and this
        // check then turns it into a failure.
        EXPECT_LE(script.events, 2000) << "the loop ran away";
        SCRIPTED_LOOP::TearDown();
    }
    // Seats managers at slot 0 and opens the plain screen for all of them (depth 1).
    static void seat(std::vector<STAFF*> managers, std::int32_t popup = 0)
    {
        SCREEN_MANAGER& sm = screen_manager();
        for (STAFF* m : managers) sm.add_manager(0, m);
        // A null manager stands for all seated managers. With popup set, the pop-up itself becomes
        // the first screen, and it does have a commit function.
        sm.open_screen_for_managers(nullptr, popup ? popup_draw : plain_draw, popup ? popup_event : plain_event,
                                    popup, leave_screen, commit_screen);
        sm.set_var_for_managers(nullptr, 0, 1);
    }
    using LOG = std::vector<std::string>;
};

TEST_F(GUI_LOOP, HotSeatManagersTakeTurnsAndTheLoopEndsWhenBothHaveFinished)
{
    seat({manager_a, manager_b});
    type("11");
    EXPECT_EQ(screen_manager().monitor(), 1);
    // The first 1 ends a's turn and brings up b's page, the second ends b's. Only then are the
    // screens committed and left, the last manager's first.
    EXPECT_EQ(script.log, (LOG{"draw a d1 f0", "draw b d1 f0", "commit b", "leave b", "commit a", "leave a"}));
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(screen_manager().in_monitor(), 0);
    EXPECT_EQ(screen_manager().player().current, nullptr);
    EXPECT_EQ(screen_manager().player(0, 1).screen_count, 0);
    EXPECT_EQ(page_log().pages_drawn, 2);
}

TEST_F(GUI_LOOP, AManagerWithoutAScreenSitsTheLoopOut)
{
    SCREEN_MANAGER& sm = screen_manager();
    sm.add_manager(0, manager_a);
    sm.add_manager(0, manager_b);
    sm.player(0, 0).redraw = 0;  // a's last turn is over
    // Only b gets a screen, without leave and commit functions, so b's single draw is all that can
    // appear in the log.
    sm.open_screen_for_managers(manager_b, plain_draw, plain_event, 0, nullptr, nullptr);
    sm.set_var_for_managers(manager_b, 0, 1);
    type("1");
    EXPECT_EQ(sm.monitor(), 1);
    EXPECT_EQ(script.log, (LOG{"draw b d1 f0"}));
}

TEST_F(GUI_LOOP, ContinuePressedTwiceResumesTheTurn)
{
    seat({manager_a});
    // A second PC keeps the loop running while a's turn is over.
    SCREEN_MANAGER& sm = screen_manager();
    sm.add_manager(1, manager_c);
    // open_screen and set_var work on the current slot, so slot 1 is selected while c's screen is
    // set up and slot 0 is put back before the loop starts.
    sm.set_current_slot(1);
    sm.open_screen(plain_draw, plain_event, 0);
    sm.set_var(0, 1);
    sm.set_current_slot(0);
    type("117");
    EXPECT_EQ(sm.monitor(), 0);
    // The first 1 finishes a's turn, so c's page is drawn and then a's with f1. The second 1 takes
    // the finish back (f0), and 7 leaves the loop with result 0. c's screen has no commit or leave
    // function, so only a's appear at the end.
    EXPECT_EQ(script.log, (LOG{"draw a d1 f0", "draw c d1 f0", "draw a d1 f1", "draw a d1 f0", "commit a",
                               "leave a"}));
}

TEST_F(GUI_LOOP, LeavingForGoodMakesTheManagerInactiveAndHandsOver)
{
    script.codes[4] = er::leave_for_good;
    seat({manager_a, manager_b});
    type("41");
    EXPECT_EQ(screen_manager().monitor(), 1);
    EXPECT_EQ(screen_manager().is_manager_inactive(manager_a), 1);
    EXPECT_EQ(screen_manager().is_manager_inactive(manager_b), 0);
    // Key 4 hands over to b at once, and b's single 1 is then enough for the loop to return 1: a
    // manager who left for good is not waited for.
    EXPECT_EQ(script.log[1], "draw b d1 f0");
}

TEST_F(GUI_LOOP, EndingThePcTurnEndsEveryManagerAtIt)
{
    script.codes[5] = er::end_pc_turn;
    seat({manager_a, manager_b});
    type("5");
    EXPECT_EQ(screen_manager().monitor(), 0);
    EXPECT_EQ(script.log.front(), "draw a d1 f0");
    // One key closes both turns, so b's page must never have been drawn.
    EXPECT_EQ(std::count(script.log.begin(), script.log.end(), "draw b d1 f0"), 0);
}

TEST_F(GUI_LOOP, ClosingAPopupReRunsTheScreenBelowWithItsAnswer)
{
    seat({manager_a});
    type("001");  // open the pop-up, answer it, end the turn
    EXPECT_EQ(screen_manager().monitor(), 1);
    // The first 0 is read by the plain screen and opens the pop-up, which leaves the screen below.
    // The second 0 is read by the pop-up, which stores 42 and closes. The screen below is then
    // re-run before it is drawn again, and 1 ends the turn.
    EXPECT_EQ(script.log, (LOG{"draw a d1 f0", "leave a", "popup a", "rerun a 42", "draw a d1 f0", "commit a",
                               "leave a"}));
    EXPECT_EQ(screen_manager().re_run(), 0);
}

TEST_F(GUI_LOOP, ClosingThePopupRunClosesEveryPopupOfIt)
{
    script.popup_codes[2] = er::close_popups;
    seat({manager_a});
    type("0821");
    EXPECT_EQ(screen_manager().monitor(), 1);
    // Key 2 closes both pop-ups in one step: the first one is not drawn again in between. No
    // answer was stored, so the re-run sees 0.
    EXPECT_EQ(script.log, (LOG{"draw a d1 f0", "leave a", "popup a", "popup2 a", "rerun a 0", "draw a d1 f0",
                               "commit a", "leave a"}));
}

TEST_F(GUI_LOOP, ClosingThePopupThatIsTheWholeHistoryEndsTheTurn)
{
    // With no screen below to go back to, closing one pop-up and closing the run of them must come
    // to the same log and the same result.
    for (EVENT_RESULT code : {er::close_popup, er::close_popups}) {
        SCOPED_TRACE(code);
        restart();
        script.log.clear();
        script.popup_codes[3] = code;
        seat({manager_a}, 1);
        type("3");
        EXPECT_EQ(screen_manager().monitor(), 1);
        EXPECT_EQ(script.log, (LOG{"popup a", "leave a", "commit a", "leave a"}));
    }
}

TEST_F(GUI_LOOP, AnOpenPopupBlocksTheEndOfTheTurnAsItsKindSays)
{
    struct CASE {
        bool popup_commits;
        EVENT_RESULT code;
        bool blocks;
    };
    // A pop-up without a commit function blocks end_turn, end_turn_strict and leave_for_good. One
    // with a commit function lets end_turn and end_pc_turn through, but still blocks the strict
    // form.
    const CASE cases[] = {
        {false, er::end_turn, true},        {true, er::end_turn, false},   {false, er::end_turn_strict, true},
        {true, er::end_turn_strict, true},  {false, er::leave_for_good, true}, {true, er::end_pc_turn, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.popup_commits ? " with commit" : " without commit"));
        restart();
        // When the turn is not blocked the loop ends after two of the four keys. The unread ones
        // have to go, or the next case would start with them.
        platform::clear_scripted_events();
        script.log.clear();
        script.popup_commits = c.popup_commits;
        script.popup_codes[1] = c.code;
        seat({manager_a});
        type("0101");  // open the pop-up, try to end the turn in it, answer it, end the turn
        screen_manager().monitor();
        // If the second key is refused, the pop-up is still there for the third key to answer,
        // which leaves exactly one "rerun a 42". If the turn ended, nobody reads that key.
        const bool blocked = std::count(script.log.begin(), script.log.end(), "rerun a 42") == 1;
        EXPECT_EQ(blocked, c.blocks);
        if (c.blocks) {
            EXPECT_EQ(script.log[3], "popup a");  // shown again, still current
        }
    }
}

TEST_F(GUI_LOOP, BackAndNextWalkTheHistoryAndOpeningDropsTheForwardScreens)
{
    script.codes[2] = er::first_screen;
    script.codes[9] = er::back;
    script.codes[6] = er::forward;
    seat({manager_a});
    // 8 and 8 open depths 2 and 3; 9, 6, 9, 6 step back and forward between them; 2 jumps to depth
    // 1. The last 8 opens a new depth 2 in place of both forward screens, and 1 ends the turn.
    type("889696281");
    EXPECT_EQ(screen_manager().monitor(), 1);
    EXPECT_EQ(script.log, (LOG{"draw a d1 f0", "leave a", "draw a d2 f0", "draw a d3 f0", "draw a d2 f0",
                               "draw a d3 f0", "draw a d2 f0", "draw a d3 f0", "draw a d1 f0", "leave a", "draw a d2 f0",
                               "commit a", "commit a"}));  // two screens left: the forward ones were dropped
}

TEST_F(GUI_LOOP, HandledClicksShowChangedObjectsAndLeaveLoopReturnsZero)
{
    script.codes[4] = 5;
    seat({manager_a});
    type("47");
    EXPECT_EQ(screen_manager().monitor(), 0);
    EXPECT_EQ(page_log().change_draws, 2);  // one for each handled click
    // The positive result 5 redraws only what changed, so the page is built just once.
    EXPECT_EQ(page_log().pages_drawn, 1);
}

TEST_F(GUI_LOOP, TheLocalActionHookTakesItsActionBeforeTheScreen)
{
    static int hook_calls;
    // The counter is static so that the hook, which captures nothing, can reach it. It outlives
    // the test body, so it is set to 0 for repeated runs.
    hook_calls = 0;
    // A call with any place other than 0 adds 100, so the single check for 1 below covers both the
    // number of calls and the argument.
    screen_manager().set_local_action_hook([](std::int32_t where) { hook_calls += where == 0 ? 1 : 100; }, 103, 0);
    script.codes[3] = er::end_turn;  // would end the turn if the screen saw it
    seat({manager_a});
    type("31");
    EXPECT_EQ(screen_manager().monitor(), 1);
    EXPECT_EQ(hook_calls, 1);
    EXPECT_EQ(script.log[1], "draw a d1 f0");  // the hook's -4 rebuilt the page
}

TEST_F(GUI_LOOP, APcThatJoinsDuringTheLoopGetsAPassOfItsOwn)
{
    seat({manager_a});
    screen_manager().set_pass_hook([] {
        SCREEN_MANAGER& sm = screen_manager();
        // The hook runs again on later passes; this check lets c join only once.
        if (sm.slot_manager_count(2) > 0) return;
        sm.add_manager(2, manager_c);
        sm.set_current_slot(2);
        sm.open_screen(plain_draw, [](std::int16_t object) -> EVENT_RESULT {
            // c ends his turn on the first call that brings no object, so he needs no key. The
            // finished check matters because a second end_turn would resume the turn.
            if (object != -1 || screen_manager().player().finished) return 0;
            note("joined " + who());
            return er::end_turn;
        }, 0);
        sm.set_var(0, 1);
        sm.joined_slot = 2;
    });
    type("1");
    EXPECT_EQ(screen_manager().monitor(), 1);
    EXPECT_EQ(script.log, (LOG{"draw a d1 f0", "draw c d1 f0", "joined c", "draw c d1 f1", "commit a", "leave a"}));
}

TEST_F(GUI_LOOP, StartedWithNoScreenItReturnsAtOnce)
{
    EXPECT_EQ(screen_manager().monitor(), 0);
    EXPECT_EQ(reports.error_count(), 0u);
    EXPECT_EQ(page_log().pages_drawn, 0);
    // The flag must be down on this early way out too, not just after a normal run.
    EXPECT_EQ(screen_manager().in_monitor(), 0);
}

TEST_F(GUI_LOOP, EndManagerScreensWaitsForAPopupThatMustBeAnswered)
{
    seat({manager_a});
    SCREEN_MANAGER& sm = screen_manager();
    sm.open_screen(popup_draw, popup_event, 1, nullptr, nullptr);
    SCREEN* popup = sm.player().current;
    // Steps back to the first screen, so that the unanswered pop-up is no longer the current one.
    // end_manager_screens must still find it, refuse, and make it current again.
    sm.player().current = sm.player().first.get();
    EXPECT_EQ(sm.end_manager_screens(), 0);
    EXPECT_EQ(sm.player().current, popup);
    sm.player().last->commit = commit_screen;
    EXPECT_EQ(sm.end_manager_screens(), 1);
    // "leave a" dates from opening the pop-up over the first screen. The two commits are the
    // pop-up's, now that it has a commit function, and the first screen's.
    EXPECT_EQ(script.log, (LOG{"leave a", "commit a", "commit a"}));
    EXPECT_EQ(sm.player().screen_count, 0);
}

}  // namespace
