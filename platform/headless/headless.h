// The headless back-end's own controls: what tests and scripted runs use besides the common interface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/events.h"

namespace platform {

// System message boxes are recorded (and echoed on the error stream) instead of blocking.
struct RECORDED_SYSTEM_BOX {
    std::string caption;
    std::string text;
};
const std::vector<RECORDED_SYSTEM_BOX>& recorded_system_boxes();
void clear_recorded_system_boxes();

// Reads an event script: one event per line, "<milliseconds> <event> [numbers]", '#' starts a comment.
// Events: key <vk>, char <byte>, move <x> <y>, left_down <x> <y>, left_up <x> <y>, right_down <x> <y>,
// right_up <x> <y>, wheel <delta>, activate <0|1>, paint, close, quit <code>. Numbers are decimal or 0x hex.
// On a bad line the result is false, nothing is appended and error names the line.
// The page commands "shot <name>" and "click_text <text>" (the text runs to the end of the line) are not
// input: they go to the script command hook (see below) and are kept in `commands`.
struct SCRIPTED_COMMAND {
    std::uint64_t at_tick = 0;
    std::string command;   // "shot" or "click_text"
    std::string argument;
};
bool parse_event_script(const std::string& text, std::vector<SCRIPTED_EVENT>& events, std::string& error,
                        std::vector<SCRIPTED_COMMAND>* commands = nullptr);

// True while scripted events are waiting for their tick or pending to be polled.
bool scripted_input_remaining();

// A run without a script: nothing but a signal can end it, so an idle wait (wait_for_events) sleeps for
// real besides moving the virtual clock. Off in a fresh process and after reset_headless.
void set_headless_idle_sleeps(bool sleeps);

// Back to the state of a fresh process: clock at 0, no script, no pending events, no recorded boxes,
// no presented frame.
void reset_headless();

}  // namespace platform
