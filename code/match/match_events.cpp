/*
 * Turns the match clock into the minute an event shows, and keeps posted events in order for an
 * engine whose sink is the recorder. Posting also sets the engine's seen flag, and readers get the
 * list back through the engine's handler.
 */
#include "code/match/match_events.h"

#include "code/match/match_engine.h"

int posted_event_minute(const ZEV_MATCH_ENGINE& engine)
{
    if (engine.quick_mode) return engine.clock & 0xFF;
    // A first-half clock of 47 whole minutes is held at 44, while 30 stays 30; a period end not
    // listed below is never held.
    const int minute = engine.clock / ticks_per_minute;
    // Added time is told as the period's last minute.
    const int held = engine.period_end == first_half_end          ? 44
                     : engine.period_end == second_half_end        ? 89
                     : engine.period_end == extra_first_half_end   ? 104
                     : engine.period_end == extra_second_half_end  ? 119
                                                                   : minute;
    return minute > held ? held : minute;
}

void MATCH_EVENT_RECORDER::post_event(int id, ZEV_MATCH_ENGINE& engine, int first_player, int side, int second_player,
                                      int second_side, std::int32_t value)
{
    // Both values index event_seen below, so a bad id or side is dropped before anything is
    // stored.
    if (id < first_match_event || id > last_match_event || side < 0 || side > 1) return;
    POSTED_EVENT event;
    event.id = static_cast<std::int16_t>(id);
    event.minute = static_cast<std::int16_t>(engine.quick_mode ? engine.clock : posted_event_minute(engine));
    event.value = first_player;
    event.side = static_cast<std::int8_t>(side);
    event.second_value = second_player;
    event.small_value = second_side;
    event.long_value = value;
    events_.push_back(event);
    engine.event_seen[static_cast<std::size_t>(side)][static_cast<std::size_t>(id - first_match_event)] = 1;
}

const std::vector<POSTED_EVENT>& recorded_events(const ZEV_MATCH_ENGINE& engine)
{
    // Static, so the returned reference outlives the call; the cast gives null for a missing
    // handler or another sink.
    static const std::vector<POSTED_EVENT> none;
    const auto* recorder = dynamic_cast<const MATCH_EVENT_RECORDER*>(engine.handler);
    return recorder ? recorder->events() : none;
}
