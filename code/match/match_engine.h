// The match engine: one match on a grid of 9 x 12 cells, its 40 match players and two team managers, on a
// clock of 1/11-minute ticks.
#pragma once

#include <cstdint>

#include "code/match/match_manager.h"
#include "code/match/match_player.h"

inline constexpr int ticks_per_minute = 11;
inline constexpr int first_half_end = 495;

class ZEV_MATCH_ENGINE {
public:
    ZEV_MATCH_ENGINE();
    ~ZEV_MATCH_ENGINE();
    ZEV_MATCH_ENGINE(const ZEV_MATCH_ENGINE&) = delete;
    ZEV_MATCH_ENGINE& operator=(const ZEV_MATCH_ENGINE&) = delete;

    std::int16_t clock = 0;               // ticks since kick-off
    std::int16_t period_end = first_half_end;
    MATCH_PLAYER players[2 * squad_size];  // side 0 first
    MATCH_MANAGER managers[2];

    int minute() const { return clock / ticks_per_minute; }
    bool in_first_half() const { return period_end == first_half_end; }
};
