// The GUI loop: draws the screens that need it, feeds them input one event a pass, and acts on the
// EVENT_RESULT each event callback answers with, until every PC's manager has ended his turn.
#include <chrono>
#include <thread>
#include <utility>

#include "base/display/screen_manager.h"
#include "base/display/screen_building.h"
#include "base/display/graphics.h"
#include "base/display/sound.h"
#include "base/input_state.h"
#include "base/langlib.h"
#include "base/network_fault.h"
#include "base/report.h"
#include "base/system_queries.h"
#include "platform/events.h"

namespace er = event_result;

namespace {
// How long an idle pass of the loop waits for input before it looks again (timers, blinking, countdowns).
constexpr int idle_wait_milliseconds = 10;
constexpr int network_wait_milliseconds = 1;

// Returns as soon as an event arrives or the time is up. Both monitor() calls pass network_ !=
// nullptr, so the short wait depends on the game having a network, not on messages being due.
void idle_wait(bool network_game)
{
    if (!network_game) {
        platform::wait_for_events(idle_wait_milliseconds);
        return;
    }
    // A network game polls its connections every millisecond, in real time also on a scripted PC.
    platform::wait_for_events(network_wait_milliseconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(network_wait_milliseconds));
}

}  // namespace

// A set redraw flag on an entry with a screen means both "wants to run" and "wants drawing".
// monitor() uses this as its start test, and again before it idles, so that a page waiting to be
// drawn is not held up by the wait.
bool SCREEN_MANAGER::anyone_to_run() const
{
    for (int s = 0; s < player_slot_count; ++s)
        for (int i = 0; i < manager_counts_[static_cast<std::size_t>(s)]; ++i) {
            const SCREEN_PLAYER& p = slots_[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)];
            if (p.redraw != 0 && p.current != nullptr) return true;
        }
    return false;
}

// Decides who plays in this run from the redraw flags set before it. Those left out are marked
// finished as well as inactive, so that all_finished() does not wait for them.
void SCREEN_MANAGER::take_part(std::int32_t start_time)
{
    for (int s = 0; s < player_slot_count; ++s)
        for (int i = 0; i < manager_counts_[static_cast<std::size_t>(s)]; ++i) {
            auto& entries = slots_[static_cast<std::size_t>(s)];
            SCREEN_PLAYER& p = entries[static_cast<std::size_t>(i)];
            // An entry without a screen (this PC's place when nobody sits at it) has nothing to run.
            if (p.redraw != 0 && p.current != nullptr) {
                p.inactive = 0;
                p.finished = 0;
                p.turn_start_time = start_time;
                // Entry 0 is the one the loop draws and feeds, so the first active entry has to
                // move there. With entries inactive, active, active, the second is swapped to the
                // front and the third stays, because entry 0 is active by then.
                if (entries[0].inactive != 0) swap_entries(s, 0, i);
            } else {
                p.inactive = 1;
                p.finished = 1;
            }
        }
}

// Builds the screen's objects into the display without showing them; the caller draws or sends the
// result. Both rebuilding flags are up only while draw() runs. A null screen leaves a cleared
// page.
void SCREEN_MANAGER::build_page(DISPLAY& display, SCREEN* screen)
{
    if (port_.clear) port_.clear(display, 1);
    if (port_.set_rebuilding) port_.set_rebuilding(display, 1);
    rebuilding_ = 1;
    if (screen != nullptr) screen->draw();
    rebuilding_ = 0;
    if (port_.set_rebuilding) port_.set_rebuilding(display, 0);
}

// Serves entry 0 of each slot and leaves the last slot current, so monitor() has to choose a slot
// again before it uses entry0().
void SCREEN_MANAGER::redraw_pass()
{
    for (int s = 0; s < player_slot_count; ++s) {
        set_current_slot(s);
        SCREEN_PLAYER& p = entry0();
        if (p.redraw == 0) continue;
        // Cleared before the page is built: a redraw asked for by the screen's own draw() then
        // stays set for the next pass instead of being lost.
        p.redraw = 0;
        if (manager_counts_[static_cast<std::size_t>(s)] <= 0 || p.display == nullptr) continue;
        // Slot 0 takes its input from this PC's mouse. A button still held from the old page must
        // not count as pressed on the new one.
        if (s == 0) {
            input_state.left_button_down = 0;
            input_state.right_button_down = 0;
        }
        DISPLAY& display = *p.display;
        build_page(display, p.current);
        if (port_.set_dimmed) port_.set_dimmed(display, 0);
        // Remote slots can share the mirror display, so the slot whose page it now holds is noted.
        // monitor() compares this before it applies a remote PC's input.
        if (&display == mirror_display_.get()) mirror_slot_ = static_cast<std::int16_t>(s);
        // Connection 0 is this PC, whose page is drawn here; any other page travels to its own PC.
        if (p.connection == 0) {
            if (port_.draw_page) port_.draw_page(display);
        } else if (network_ != nullptr) {
            network_->send_display(p.connection, display);
        }
    }
}

// Looks at entry 0 alone, which works because change_turn() swaps an active, unfinished entry to
// the front whenever the slot has one. Slots without managers do not count.
bool SCREEN_MANAGER::all_finished() const
{
    for (int s = 0; s < player_slot_count; ++s)
        if (manager_counts_[static_cast<std::size_t>(s)] > 0 && slots_[static_cast<std::size_t>(s)][0].finished == 0)
            return false;
    return true;
}

// Runs until all slots have finished or a callback answers leave_loop. Returns 1 only if the last
// code acted on was end_turn, as act_on() left it: an end of turn refused because of an open popup
// has become 0 by then, while closing a popup with no screen beneath it has become end_turn.
int SCREEN_MANAGER::monitor()
{
    // With no screen opened for anyone there is nothing to run: return at once.
    if (!anyone_to_run()) {
        debug_text("SCREEN_MANAGER::monitor() - no screen to run");
        return 0;
    }
    in_monitor_ = 1;
    const int rgb565 = is_565(screen_pixel_format()) ? 1 : 0;
    if (port_.set_server_rgb565) {
        port_.set_server_rgb565(*local_display_, rgb565);
        port_.set_server_rgb565(*mirror_display_, rgb565);
    }
    // The menu bar's countdown measures each turn from this start on the same clock.
    const auto start_time = static_cast<std::int32_t>(get_clock_seconds());
    if (port_.set_dimmed) port_.set_dimmed(*local_display_, 0);
    take_part(start_time);
    if (network_ != nullptr) {
        std::int16_t ignored = 0;
        // Messages already queued belong to pages from before this run, so they are read and
        // dropped without being applied.
        while (network_->receive(ignored)) {
        }
    }
    // The search for the next slot starts one above this, so the first quiet pass tries slot 1
    // upwards before slot 0.
    served_slot_ = 0;

    EVENT_RESULT code = 0;
    EVENT_RESULT last_acted = 0;
    bool finished = false;
    while (!finished && code != er::leave_loop) {
        // Drawing comes before input, so that a click is matched against the page the player sees.
        redraw_pass();
        pump_messages();

        std::int16_t clicked = -1;
        bool received = false;
        const char* source = "local player";
        if (joined_slot != -1) {
            const int slot = joined_slot;
            // Taken once: the new player's screen gets a single event call with no click, ahead of
            // messages and local input.
            joined_slot = -1;
            if (slot_manager_count(slot) <= 0) continue;
            set_current_slot(slot);
            source = "new player joined";
        } else if (std::int16_t from = 0; network_ != nullptr && network_->receive(from)) {
            source = "network msg";
            received = true;
            sender = from;
            int found = -1;
            for (int s = 0; s < player_slot_count && found < 0; ++s)
                if (manager_counts_[static_cast<std::size_t>(s)] > 0 &&
                    slots_[static_cast<std::size_t>(s)][0].connection == from)
                    found = s;
            if (found < 0) {
                // A PC that holds no slot acts for nobody.
                report_network_fault("Connection %d, which holds no player, sent a message: dropped", from);
                network_->close_connection(from);
                continue;
            }
            set_current_slot(found);
            SCREEN_PLAYER& p = entry0();
            // The mirror holds the page last built for any remote slot: the input is taken on this slot's own.
            if (p.display == mirror_display_.get() && mirror_slot_ != found && p.current != nullptr) {
                build_page(*mirror_display_, p.current);
                mirror_slot_ = static_cast<std::int16_t>(found);
            }
            // Input from a player who is not taking part is left unapplied, and clicked stays -1.
            if (p.inactive == 0 && p.display != nullptr)
                clicked = network_->apply_received(*p.display, static_cast<std::int16_t>(found));
            // A bad message dropped its PC, and the slot went with it.
            if (slot_manager_count(found) <= 0) continue;
        } else {
            // Slots take turns. With slots 0, 2 and 3 active the order is 2, 3, 0, 2 and so on;
            // when none is found above the last one served, slot 0 is taken even if inactive.
            // Remote slots reached this way get an event call with -1, which lets their screens do
            // timed work without input.
            int next = -1;
            for (int s = served_slot_ + 1; s < player_slot_count && next < 0; ++s)
                if (manager_counts_[static_cast<std::size_t>(s)] > 0 && slots_[static_cast<std::size_t>(s)][0].inactive == 0)
                    next = s;
            if (next < 0) next = 0;
            served_slot_ = static_cast<std::int16_t>(next);
            set_current_slot(next);
            SCREEN_PLAYER& p = entry0();
            if (p.inactive != 0 && p.current == nullptr) {
                // Nobody plays at this PC this time (a hosting PC left to run by itself): the pass only
                // waits for the joined PCs.
                idle_wait(network_ != nullptr);
                continue;
            }
            if (next == 0 && p.inactive == 0 && p.display != nullptr && port_.poll_input)
                clicked = port_.poll_input(*p.display);
        }

        if (slot_manager_count(current_slot_) <= 0 || entry0().current == nullptr) {
            debug_text("SCREEN_MANAGER::monitor() - invalid player (%s)", source);
            REPORT_ERROR();
            continue;
        }

        // Reset on each served pass, so that an inactive player's pass counts as "nothing
        // happened" and not as a repeat of the previous answer.
        code = 0;
        SCREEN_PLAYER& p = entry0();
        if (p.inactive == 0) {
            const std::int32_t action =
                (clicked >= 0 && p.display != nullptr && port_.object_action) ? port_.object_action(*p.display, clicked) : 0;
            // An object carrying the local action code never reaches the screen's event callback.
            // The hook runs in its place, and new_screen makes the page be drawn again afterwards.
            if (local_action_ != nullptr && action == local_action_code_) {
                local_action_(0);
                code = er::new_screen;
            } else {
                code = p.current->event(clicked);
            }
        }
        if (sound_ != nullptr) {
            const int done = sound_->find_finished();
            if (done >= 0) sound_->stop(done);
        }
        // act_on() may rewrite the code and swap another manager into entry 0, so the code is kept
        // only after it returns.
        act_on(code, clicked);
        last_acted = code;

        finished = all_finished();
        if (pass_hook_ != nullptr) pass_hook_();
        // A pass in which nothing happened and nothing waits to be drawn: sleep on the event source
        // rather than spin (a network game keeps polling its connections).
        if (!finished && clicked < 0 && code == 0 && joined_slot == -1 && !anyone_to_run()) {
            // After a network message the loop goes straight round again, so that a queue of
            // messages is worked off without a wait between them.
            if (network_ == nullptr || !received) idle_wait(network_ != nullptr);
        }
    }
    end_loop();
    return last_acted == er::end_turn ? 1 : 0;
}

// Turns a callback's answer into a move along the player's chain of screens, a change of turn or a
// redraw. The code is passed by reference because the turn and popup helpers may replace it, and
// monitor() then sees the replacement.
void SCREEN_MANAGER::act_on(EVENT_RESULT& code, std::int16_t clicked)
{
    SCREEN_PLAYER& p = entry0();
    if (code == er::drop_sender && network_ != nullptr) {
        DISPLAY_CHANGE drop;
        drop.kind = CHANGE_KIND::drop_pc;
        network_->send_change(sender, drop);
    }
    // Has to run before p.current moves, as it calls the leave callback of the screen being left.
    auto leave_current = [&p] {
        if (p.current != nullptr && p.current->leave != nullptr) p.current->leave();
    };
    switch (code) {
    case er::first_screen:
        leave_current();
        if (p.first != nullptr) p.current = p.first.get();
        p.redraw = 1;
        break;
    case er::back:
        leave_current();
        // A popup has no way back: it stays current and is only redrawn. It is closed through
        // close_popup or close_popups.
        if (p.current != nullptr && p.current->previous != nullptr && p.current->popup == 0)
            p.current = p.current->previous;
        p.redraw = 1;
        break;
    case er::forward:
        leave_current();
        if (p.current != nullptr && p.current->next != nullptr) p.current = p.current->next.get();
        p.redraw = 1;
        break;
    case er::new_screen:
    case er::rebuild:
        p.redraw = 1;
        break;
    case er::end_turn:
    case er::leave_for_good:
    case er::end_pc_turn:
    case er::end_turn_strict:
        change_turn(code);
        break;
    case er::close_popup:
        close_top_popup(code);
        break;
    case er::close_popups:
        close_popup_run(code);
        break;
    default:  // handled, leave the loop, drop the sender, unknown codes
        // A click that changed no screen still gets a light refresh, unless a full redraw is
        // already due.
        if (clicked != -1 && p.redraw == 0) redraw(0, 0);
        break;
    }
}

// Ends or resumes the turn of the manager in front, then lets another unfinished manager of the
// same slot take his place.
void SCREEN_MANAGER::change_turn(EVENT_RESULT& code)
{
    SCREEN_PLAYER& p = entry0();
    if (p.popup_count > 0) {
        // Searches from the newest screen back. A popup without a commit callback needs an answer
        // first, so it becomes current and the request is cancelled with code 0. With
        // end_turn_strict a popup that has a commit blocks too.
        for (SCREEN* s = p.last; s != nullptr; s = s->previous)
            if (s->popup != 0 && (code == er::end_turn_strict || s->commit == nullptr)) {
                p.current = s;
                p.redraw = 1;
                code = 0;
                return;
            }
    }
    if (code == er::leave_for_good) {
        p.finished = 1;
        p.inactive = 1;
    } else if (p.inactive == 0) {
        // A toggle: ending the turn a second time takes it back, so finished goes 0, 1, 0.
        p.finished = p.finished != 0 ? 0 : 1;
    }
    p.redraw = 1;
    const int count = manager_counts_[static_cast<std::size_t>(current_slot_)];
    auto& entries = slots_[static_cast<std::size_t>(current_slot_)];
    for (int i = 0; i < count; ++i) {
        SCREEN_PLAYER& e = entries[static_cast<std::size_t>(i)];
        // Ending the whole PC's turn copies the front entry's new state to the slot's other active
        // managers, so they finish or resume together.
        if (code == er::end_pc_turn && e.inactive == 0) {
            e.finished = entries[0].finished;
            e.redraw = 1;
        }
        // If A in front has just finished and B has not, B is swapped to the front and drawn. If A
        // has resumed, he is found first and stays.
        if (e.inactive == 0 && e.finished == 0) {
            swap_entries(current_slot_, 0, i);
            entries[0].redraw = 1;
            break;
        }
    }
    // Done last, so that a manager asked for by name of the pointer overrides the choice made
    // above, and cleared so that it happens once.
    if (pending_manager_ != nullptr) {
        bring_forward(pending_manager_);
        pending_manager_ = nullptr;
    }
}

// Removes screens from the end of the chain up to and including the nearest popup, so pages opened
// on top of it go too. From base, popup, page only base is left, and its event callback runs
// again.
void SCREEN_MANAGER::close_top_popup(EVENT_RESULT& code)
{
    SCREEN_PLAYER& p = entry0();
    if (p.current != nullptr && p.current->leave != nullptr) p.current->leave();
    for (;;) {
        SCREEN* last = p.last;
        // The bottom screen is never removed here; reaching it ends the turn instead. The popup
        // count is zeroed first, or change_turn() could find the popup and refuse.
        if (last == nullptr || last->previous == nullptr) {
            code = er::end_turn;
            p.popup_count = 0;
            change_turn(code);
            return;
        }
        const bool was_popup = last->popup != 0;
        remove_last_screen(p);
        if (was_popup) break;
    }
    re_run_below(code);
}

// Closes a whole stack of adjoining popups at once. With base, popup A, popup B the search stops
// at A, whose previous screen is no popup, and both are removed. Without a popup nothing is
// removed and the current screen is just run again.
void SCREEN_MANAGER::close_popup_run(EVENT_RESULT& code)
{
    SCREEN_PLAYER& p = entry0();
    if (p.current != nullptr && p.current->leave != nullptr) p.current->leave();
    SCREEN* start = nullptr;
    for (SCREEN* s = p.last; s != nullptr && start == nullptr; s = s->previous)
        if (s->popup != 0 && (s->previous == nullptr || s->previous->popup == 0)) start = s;
    if (start != nullptr) {
        if (start->previous == nullptr) {
            code = er::end_turn;
            p.popup_count = 0;
            change_turn(code);
            return;
        }
        // The run's first screen is freed with the run, so keep the one below it.
        const SCREEN* const below = start->previous;
        while (p.last != below) remove_last_screen(p);
    }
    re_run_below(code);
}

// Lets the uncovered screen react to what the popup did. Its event callback gets -1, with re_run_
// set for the length of the call. Its answer goes through act_on(), so one closing popup can close
// another; code 0 needs the redraw set here, since act_on() ignores a 0 without a click.
void SCREEN_MANAGER::re_run_below(EVENT_RESULT& code)
{
    SCREEN_PLAYER& p = entry0();
    if (p.current == nullptr) return;
    re_run_ = 1;
    code = p.current->event(-1);
    re_run_ = 0;
    if (code == 0)
        entry0().redraw = 1;
    else
        act_on(code, -1);
}

// Commits the whole chain from first to last, not just the current screen, then leaves and frees
// it. Both callers pass entry0(), and free_history() is told nothing of p, so keep it that way. An
// entry without a current screen commits nothing.
void SCREEN_MANAGER::commit_and_empty(SCREEN_PLAYER& p)
{
    if (p.current != nullptr) {
        for (SCREEN* s = p.first.get(); s != nullptr; s = s->next.get())
            if (s->commit != nullptr) s->commit();
        if (p.current->leave != nullptr) p.current->leave();
        if (p.display != nullptr && port_.clear) port_.clear(*p.display, 1);
        // Dropped before the history is freed, so that it does not point at a deleted screen.
        p.current = nullptr;
    }
    p.redraw = 0;
    free_history();
}

void SCREEN_MANAGER::end_loop()
{
    char text[128];
    format_message(text, "Processing, Please Wait ...");
    show_progress(text, 0, 0, -1);
    for (int s = 0; s < player_slot_count; ++s) {
        const int count = manager_counts_[static_cast<std::size_t>(s)];
        if (count <= 0) continue;
        set_current_slot(s);
        for (int i = 0; i < count; ++i) {
            // Each manager has to be in front while his screens commit. Earlier swaps touch only
            // positions below i, so with A, B, C the front holds A, then B, then C, each once.
            swap_entries(s, 0, i);
            commit_and_empty(entry0());
        }
    }
    set_current_slot(0);
    if (port_.set_dimmed) port_.set_dimmed(*local_display_, 1);
    in_monitor_ = 0;
}

// Closes the front manager's screens outside the turn logic. Returns 0, with the popup brought up,
// if one without a commit is still open; returns 1 once all is committed and freed.
int SCREEN_MANAGER::end_manager_screens()
{
    SCREEN_PLAYER& p = entry0();
    if (p.popup_count > 0)
        for (SCREEN* s = p.last; s != nullptr; s = s->previous)
            if (s->popup != 0 && s->commit == nullptr) {
                p.current = s;
                p.redraw = 1;
                return 0;
            }
    commit_and_empty(p);
    return 1;
}
