// What the human managers' records offer the match day about the matches they watch: the fixture each one
// follows (by the fixture ids of fixtures.h) and the speed of the commentary he reads it at. Installed by
// the shell while the human managers exist.
#pragma once

#include <cstdint>

struct STAFF;

// Commentary speeds, from very fast to very slow; a slower speed holds each stop longer.
inline constexpr std::int16_t commentary_very_fast = 20;
inline constexpr std::int16_t commentary_fast = 55;
inline constexpr std::int16_t commentary_medium = 90;
inline constexpr std::int16_t commentary_slow = 125;
inline constexpr std::int16_t commentary_very_slow = 150;

// Defaults: nobody follows a fixture, so there is nothing to drop; every manager reads at the slow speed
// (the speed of a new manager) and a speed he is given is not kept; nobody is brought back from holiday.
class MATCH_WATCHER_SERVICES {
public:
    virtual ~MATCH_WATCHER_SERVICES() = default;
    // Whether this human manager follows the fixture.
    virtual bool is_followed_fixture(std::int32_t /*fixture*/, const STAFF&) const { return false; }
    // Whether any active human manager follows the fixture.
    virtual bool any_follows_fixture(std::int32_t /*fixture*/) const { return false; }
    // Stops every followed fixture that can no longer be followed (played, or clashing with his own match).
    virtual void drop_invalid_followed_fixtures() const {}
    virtual std::int16_t get_commentary_speed(const STAFF&) const { return commentary_slow; }
    virtual void set_commentary_speed(std::int16_t /*speed*/, const STAFF&) const {}
    // Brings the manager back from holiday to watch the match he follows.
    virtual void end_holiday(const STAFF&) const {}
};
