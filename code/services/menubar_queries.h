// What the menu bar asks of the match day, the match screens and the club and nation records beyond the
// database. Installed by the shell once the providers exist. Defaults: no match day is being played, no
// match is watched, no chat message waits and no award exists.
#pragma once

#include <cstdint>

struct STAFF;

class MENUBAR_QUERIES {
public:
    virtual ~MENUBAR_QUERIES() = default;
    // The share of this part of the day's matches already played while they are being played, else -1.
    virtual int updating_percentage() const { return -1; }
    // Whether today's match day has a current match that is neither finished nor abandoned.
    virtual bool has_current_match() const { return false; }
    // The short names of the sides of a watched match; false when they cannot be had.
    virtual bool watched_match_sides(const void* /*match*/, char* /*home*/, char* /*away*/, int /*size*/) const
    {
        return false;
    }
    virtual int watched_match_minute(const void* /*match*/) const { return 0; }
    // The match screens' own handling of a click on the bar; nonzero when they took it.
    virtual std::int32_t match_menu_event(std::int16_t /*object*/) const { return 0; }
    // Whether "Control All Teams" applies to the nation's sides.
    virtual bool national_control_applies(std::int32_t /*nation*/) const { return false; }
    virtual bool second_side_is_under_23(std::int32_t /*nation*/) const { return false; }
    virtual bool chat_message_waiting(const STAFF& /*manager*/) const { return false; }
    // The first award of a nation (-1 world, -2 international, -3 European, -4 none); -1 when there is none.
    virtual std::int32_t first_award(std::int32_t /*nation*/) const { return -1; }
};
