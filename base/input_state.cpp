/*
 * Turns window events into the polled state in input_state. A pump first counts input blocking
 * down, then applies the event held over from the previous pump, then drains the queue until it is
 * empty or a second key press or character turns up. Each event goes through apply_window_event,
 * which writes the shared state and calls whichever hooks are set for redrawing, scrolling, cursor
 * and shutdown. Close and quit events can end the process from inside the pump.
 */
#include "base/input_state.h"

#include "base/report.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/process.h"

INPUT_STATE input_state;

namespace {

// Kept apart from input_state, so reset_input_state leaves the hooks installed.
INPUT_HOOKS hooks;
platform::EVENT held_event;  // taken from the queue by the last pump, applied first by the next

constexpr int VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_UP = 0x26, VK_DOWN = 0x28;
constexpr int wheel_notch = 120;

void scroll(int direction, int count)
{
    if (hooks.scroll) hooks.scroll(direction, count);
}

[[noreturn]] void end_process(int code)
{
    // The hook takes an int and has no noreturn guarantee, so the platform exit below backs it up
    // if it is null or comes back.
    if (hooks.exit_process) hooks.exit_process(code);
    platform::exit_process(code);
}

void clear_buttons()
{
    // Only the held state is dropped; the clicked latches stay for their consumers.
    input_state.left_button_down = 0;
    input_state.right_button_down = 0;
}

}  // namespace

void reset_input_state()
{
    input_state = INPUT_STATE{};
    held_event = platform::EVENT{};
}

void set_input_hooks(const INPUT_HOOKS& new_hooks) { hooks = new_hooks; }
const INPUT_HOOKS& get_input_hooks() { return hooks; }

void clear_left_button_down() { input_state.left_button_down = 0; }

void apply_window_event(const platform::EVENT& event)
{
    using platform::EVENT_KIND;
    // Blocking covers pointer, button and wheel events only. Keys, characters and window events
    // are applied regardless.
    const bool blocked = input_state.input_block_count != 0;
    switch (event.kind) {
    case EVENT_KIND::activate:
        if (event.active && hooks.redraw_display) {
            hooks.redraw_display();
            clear_buttons();
        }
        break;
    case EVENT_KIND::paint:
        if (hooks.redraw_display) hooks.redraw_display();
        clear_buttons();
        break;
    case EVENT_KIND::close:
        if (hooks.close_ends_game && !hooks.close_ends_game()) break;
        if (hooks.shutdown_game) hooks.shutdown_game();
        // Does not return, so control cannot run on into the quit case.
        end_process(0);
    case EVENT_KIND::quit:
        REPORT_ERROR();
        input_state.left_button_down = 0;
        if (hooks.shutdown_game) hooks.shutdown_game();
        end_process(event.code);
    case EVENT_KIND::key_down:
        input_state.last_key_code = event.key;
        input_state.last_key_shifted = event.shift;
        switch (event.key) {
        case VK_PRIOR: scroll(SCROLL_PAGE_UP, 1); break;
        case VK_NEXT: scroll(SCROLL_PAGE_DOWN, 1); break;
        case VK_END: scroll(SCROLL_TO_END, 1); break;
        case VK_HOME: scroll(SCROLL_TO_START, 1); break;
        case VK_UP: scroll(SCROLL_UP, 1); break;
        case VK_DOWN: scroll(SCROLL_DOWN, 1); break;
        default: break;
        }
        break;
    case EVENT_KIND::character: input_state.last_character = event.character; break;
    case EVENT_KIND::mouse_move:
        if (blocked) break;
        input_state.mouse_x = event.x;
        input_state.mouse_y = event.y;
        if (hooks.update_cursor) hooks.update_cursor();
        break;
    case EVENT_KIND::left_down:
        // The latch outlives the release, so a press and release handled within one pump still
        // registers as a click.
        if (!blocked) input_state.left_button_down = input_state.left_button_clicked = 1;
        break;
    case EVENT_KIND::left_up:
        if (!blocked) input_state.left_button_down = 0;
        break;
    case EVENT_KIND::right_down:
        if (!blocked) input_state.right_button_down = input_state.right_button_clicked = 1;
        break;
    case EVENT_KIND::right_up:
        if (!blocked) input_state.right_button_down = 0;
        break;
    case EVENT_KIND::wheel: {
        if (blocked) break;
        // A delta of 240 gives 2 notches up and -360 gives 3 down.
        int notches = event.delta / wheel_notch;  // truncated towards zero
        if (notches > 0)
            scroll(SCROLL_UP, notches);
        else
            scroll(SCROLL_DOWN, -notches);
        break;
    }
    case EVENT_KIND::none: break;
    }
}

std::uint64_t pump_messages()
{
    // The pump that takes the count from 1 to 0 already accepts pointer input. The left button is
    // released first, so a press from before the block is not seen as still held.
    if (input_state.input_block_count != 0 && --input_state.input_block_count == 0) input_state.left_button_down = 0;
    platform::EVENT event;
    // The screens read one key and one typed character a pass: the next key press waits for the next pump
    // rather than overwrite this one.
    bool key = false, character = false;
    if (held_event.kind != platform::EVENT_KIND::none) {
        event = held_event;
        // Emptied before the event is applied, so a hook that pumped again would not apply it
        // twice.
        held_event = platform::EVENT{};
        key = event.kind == platform::EVENT_KIND::key_down;
        character = event.kind == platform::EVENT_KIND::character;
        apply_window_event(event);
    }
    while (platform::poll_event(event)) {
        const bool is_key = event.kind == platform::EVENT_KIND::key_down;
        const bool is_character = event.kind == platform::EVENT_KIND::character;
        // A key after a typed character is the next key press (a press sends its key, then its character).
        if ((is_key && (key || character)) || (is_character && character)) {
            // With key A, character a, key B, character b queued, this pump applies A and a and
            // holds B; the next applies B and b. Stopping here also keeps later events behind the
            // held one.
            held_event = event;
            break;
        }
        key = key || is_key;
        character = character || is_character;
        apply_window_event(event);
    }
    input_state.clock_now = platform::clock_ticks();
    return input_state.clock_now;
}
