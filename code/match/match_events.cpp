#include "code/match/match_events.h"

#include "code/match/match_engine.h"

void MATCH_EVENT_HANDLER::post_event(int id, ZEV_MATCH_ENGINE& engine, std::int32_t value, int side,
                                     std::int32_t second_value, std::int32_t small_value, std::int32_t long_value)
{
    if (id < first_match_event || id > last_match_event || side < 0 || side > 1) return;
    MATCH_EVENT event;
    event.id = static_cast<std::int16_t>(id);
    if (engine.quick_mode) {
        event.minute = engine.clock;
    } else {
        int minute = engine.clock / ticks_per_minute;
        // Added time is told as the period's last minute.
        const int held = engine.period_end == first_half_end          ? 44
                         : engine.period_end == second_half_end        ? 89
                         : engine.period_end == extra_first_half_end   ? 104
                         : engine.period_end == extra_second_half_end  ? 119
                                                                       : minute;
        if (minute > held) minute = held;
        event.minute = static_cast<std::int16_t>(minute);
    }
    event.value = value;
    event.side = static_cast<std::int8_t>(side);
    event.second_value = second_value;
    event.small_value = small_value;
    event.long_value = long_value;
    events_.push_back(event);
    engine.event_seen[static_cast<std::size_t>(side)][static_cast<std::size_t>(id - first_match_event)] = 1;
}
