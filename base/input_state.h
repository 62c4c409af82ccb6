// The keyboard and mouse state that the screens poll, and the message pump that records it.
//
// pump_messages takes every pending window event and applies it here the way the game's window
// procedure does; what it cannot do itself (redraw, scroll, shut down) it asks of the layers above
// through INPUT_HOOKS.
#pragma once

#include <cstdint>

namespace platform {
struct EVENT;
}

struct INPUT_STATE {
    std::int32_t mouse_x = 0;
    std::int32_t mouse_y = 0;
    std::int32_t left_button_down = 0;
    std::int32_t left_button_clicked = 0;  // latched press, cleared by its consumer
    std::int32_t right_button_down = 0;
    std::int32_t right_button_clicked = 0;
    std::int32_t last_key_code = 0;        // Windows virtual-key code of the last key pressed
    std::int32_t last_key_shifted = 0;     // Shift was held with it
    std::uint8_t last_character = 0;       // Windows-1252 byte of the last character typed
    std::int32_t input_block_count = 0;    // while non-zero, pointer, button and wheel input is ignored
    std::uint64_t clock_now = 0;           // clock ticks at the end of the last pump
};

extern INPUT_STATE input_state;
void reset_input_state();

// Scroll directions asked of the screen manager.
enum SCROLL_DIRECTION : int {
    SCROLL_DOWN = 0,       // Down key, wheel towards the user
    SCROLL_UP = 1,         // Up key, wheel away from the user
    SCROLL_PAGE_DOWN = 2,
    SCROLL_PAGE_UP = 3,
    SCROLL_TO_END = 4,
    SCROLL_TO_START = 5,
};

struct INPUT_HOOKS {
    // Redraws the local display whole; set once the game is initialised (null before: no redraw).
    void (*redraw_display)() = nullptr;
    // Asks the screen manager to scroll the current screen.
    void (*scroll)(int direction, int count) = nullptr;
    // Re-applies the cursor shape after the pointer moved.
    void (*update_cursor)() = nullptr;
    // Releases the game before the process ends (closed window, quit).
    void (*shutdown_game)() = nullptr;
    // Ends the process; must not return. Default: the platform's exit.
    void (*exit_process)(int code) = nullptr;
    // Asked when the window is closed: false keeps the game going (it has taken the close as a request to
    // leave); null or true ends it.
    bool (*close_ends_game)() = nullptr;
};
void set_input_hooks(const INPUT_HOOKS& hooks);
const INPUT_HOOKS& get_input_hooks();

// Applies one window event to the input state (the window procedure).
void apply_window_event(const platform::EVENT& event);

// Counts input blocking down, applies the pending events (the next key press after a key or a typed
// character waits, with what follows it, for the next pump), stores the clock in clock_now and returns it.
// Does not return when the window is closed or a quit arrives.
std::uint64_t pump_messages();

// For error boxes: the click that closed the box must not reach the screen below.
void clear_left_button_down();
