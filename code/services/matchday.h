// What match day offers the match engine: the weather of a match. Installed by the shell.
#pragma once

#include <cstdint>

struct FIXTURE;

// The weather of a match: byte 0 its severity 0..4.
struct MATCH_WEATHER {
    std::uint8_t severity = 0;
    std::uint8_t bytes[3] = {};
};

// Default: fine weather on a good ground (condition 0) and no risk of abandonment.
class WEATHER_SERVICES {
public:
    virtual ~WEATHER_SERVICES() = default;
    virtual MATCH_WEATHER get_fixture_weather(const FIXTURE&) const { return {}; }
    // The ground condition code 0, 1, 2, 4, 8, 16, 32 or 64.
    virtual int get_match_conditions(const FIXTURE&) const { return 0; }
    // The risk code 0..3 (bit 1: the match may be abandoned).
    virtual int get_match_risk(const FIXTURE&) const { return 0; }
};
