// What the screens of the subsystems ask of the game shell's menu bar: to draw it on their page, and to take
// the events they do not handle themselves (menu commands, then the linked names of the page). Installed by
// the shell.
#pragma once

#include <cstdint>

// Defaults: no menu bar is drawn and no event is handled (0).
class MENUBAR_CALLS {
public:
    virtual ~MENUBAR_CALLS() = default;
    // With `pending` set the bar shows that a response is waiting.
    virtual void draw_menubar(int /*pending*/) const {}
    virtual std::int32_t process_menubar_event(std::int16_t /*object*/) const { return 0; }
    virtual std::int32_t process_link_action(std::int16_t /*object*/) const { return 0; }
};
