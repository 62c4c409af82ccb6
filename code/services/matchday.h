// What today's match day offers. Installed by the shell while a match day exists.
#pragma once

#include <cstdint>

// Defaults: no match day exists, so nothing is being played and there is nothing to re-mark.
class MATCH_DAY_SERVICES {
public:
    virtual ~MATCH_DAY_SERVICES() = default;
    // Whether the fixture is being played now (today, this part of the day, past its pre-match screen).
    virtual bool is_being_played(std::int32_t /*fixture*/) const { return false; }
    // Re-marks today's matches that involve a human manager's club or a followed fixture.
    virtual void mark_human_matches() const {}
};
