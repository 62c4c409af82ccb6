// The frame that the subsystems' pages share with the shell's: the menu bar with its handling of clicks,
// and the linked names. The shell installs it. Default: a page without a menu bar, whose clicks beyond its
// own nobody takes (0).
#pragma once

#include <cstdint>

class PAGE_FRAME_CALLS {
public:
    virtual ~PAGE_FRAME_CALLS() = default;
    virtual void add_menubar() const {}
    // The game's title across the top of the page, in the title colours.
    virtual void add_game_title() const {}
    // The menu bar's handling of a click, then the linked names'; an event result, 0 when neither took it.
    virtual std::int32_t frame_event(std::int16_t /*object*/) const { return 0; }
};
