// The match's event handler: receives the numbered events of a match for its commentary, stamps each with
// the minute and remembers which events each side has had.
#pragma once

#include <cstdint>
#include <vector>

class ZEV_MATCH_ENGINE;

inline constexpr int first_match_event = 8000;
inline constexpr int last_match_event = 8676;

struct MATCH_EVENT {
    std::int16_t id = 0;
    std::int16_t minute = 0;
    std::int32_t value = -1;
    std::int8_t side = 0;
    std::int32_t second_value = -1;
    std::int32_t small_value = -1;
    std::int32_t long_value = 0;
};

class MATCH_EVENT_HANDLER {
public:
    explicit MATCH_EVENT_HANDLER(bool watched) : watched_(watched) {}

    std::uint8_t own_handler = 0;  // 1 when the engine made it

    // Queues an event; an id outside 8000..8676 or a side other than 0 and 1 drops it. Marks the engine's
    // event_seen entry for (side, id).
    void post_event(int id, ZEV_MATCH_ENGINE& engine, std::int32_t value, int side, std::int32_t second_value,
                    std::int32_t small_value, std::int32_t long_value);
    const std::vector<MATCH_EVENT>& events() const { return events_; }
    bool watched() const { return watched_; }

private:
    bool watched_;
    std::vector<MATCH_EVENT> events_;
};
