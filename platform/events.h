// Window and input events, read by the game's message pump one at a time.
//
// Keys are Windows virtual-key codes (VK_RETURN 0x0D, VK_ESCAPE 0x1B, VK_PRIOR 0x21 ... VK_DOWN 0x28,
// '0'-'9' and 'A'-'Z' as their upper-case ASCII codes, F1 0x70 ...); characters come as one
// Windows-1252 byte; the wheel in notches of 120 (positive: away from the user).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class EVENT_KIND : std::uint8_t {
    none,
    key_down,        // key = virtual-key code
    character,       // character = Windows-1252 byte
    mouse_move,      // x, y in frame pixels
    left_down, left_up, right_down, right_up,  // x, y
    wheel,           // delta, multiples of 120
    activate,        // active = 1 gained focus, 0 lost it
    paint,           // the window needs a full redraw
    close,           // the user closed the window
    quit,            // the process was asked to end; code = exit code
};

struct EVENT {
    EVENT_KIND kind = EVENT_KIND::none;
    int key = 0;
    int shift = 0;  // key_down: Shift was held
    std::uint8_t character = 0;
    int x = 0, y = 0;
    int delta = 0;
    int active = 0;
    int code = 0;
};

// Takes the next pending event without waiting; false when none is pending. Under the headless back-end
// every call also moves the virtual clock on by one step and releases the scripted events that are due.
bool poll_event(EVENT& event);

// Waits up to the given number of milliseconds for something to happen (the headless back-end moves
// its virtual clock instead); used by loops that would otherwise spin.
void wait_for_events(int milliseconds);

// False only when no input can come any more: under the headless back-end once the script is used up and
// nothing is pending. A loop that waits for the user (a modal box) then gives up instead of waiting for ever.
bool input_can_arrive();

// Scripted input for the headless back-end: each event is released when the virtual clock reaches its
// tick. Appends to the pending script.
struct SCRIPTED_EVENT {
    std::uint64_t at_tick = 0;
    EVENT event;
};
void script_events(const std::vector<SCRIPTED_EVENT>& events);
// Headless: parses a script file (the format of parse_event_script in the headless back-end's controls) and
// appends its events, timed from the virtual clock's present tick. On a bad line the result is false,
// nothing is appended and error names the line.
bool load_event_script(const std::string& path, std::string& error);
void clear_scripted_events();
// Headless: the page commands of a script ("shot <name>", "click_text <text>") are carried out by whoever
// knows the page (the display installs it). A command falls due once its tick is reached and every earlier
// input has been taken; without a hook it is reported on the error stream and dropped.
using SCRIPT_COMMAND_HOOK = void (*)(const std::string& command, const std::string& argument);
void set_script_command_hook(SCRIPT_COMMAND_HOOK hook);
// Headless: moves the virtual clock on (ticks at 4,000 a second).
void advance_virtual_clock(std::uint64_t ticks);
// Headless: how far one poll_event moves the virtual clock (default 4 ticks, 1 ms).
void set_virtual_clock_step(std::uint64_t ticks);

}  // namespace platform
