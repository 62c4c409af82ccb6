// The match engine's own event recorder, for an engine that the commentary does not serve (no handler
// installed: the engine's tests), and the minute an event shows.
#pragma once

#include <cstdint>
#include <vector>

#include "code/services/match_events.h"

// An event as the recorder keeps it.
struct POSTED_EVENT {
    std::int16_t id = 0;
    std::int16_t minute = 0;
    std::int32_t value = -1;        // first player
    std::int8_t side = 0;
    std::int32_t second_value = -1; // second player
    std::int32_t small_value = -1;  // second side
    std::int32_t long_value = 0;    // the event's value
};

// The sink an engine gets while no commentary is installed (the engine's own tests): it keeps every valid
// event with its minute and marks the engine's seen flag, and says nothing.
class MATCH_EVENT_RECORDER final : public MATCH_EVENT_SINK {
public:
    void post_event(int id, ZEV_MATCH_ENGINE& engine, int first_player, int side, int second_player, int second_side,
                    std::int32_t value) override;
    const std::vector<POSTED_EVENT>& events() const { return events_; }

private:
    std::vector<POSTED_EVENT> events_;
};

// The minute an event posted now shows: the clock in minutes, held at the period's last minute through
// added time (the clock's low byte in quick mode).
int posted_event_minute(const ZEV_MATCH_ENGINE& engine);

// The events an engine's recorder holds (none when its sink is the commentary).
const std::vector<POSTED_EVENT>& recorded_events(const ZEV_MATCH_ENGINE& engine);
