// The referee of one match: the appointed official (none in a simulated-statistics match) and his running
// performance score, from which his mark is made at the final whistle.
#pragma once

#include <cstdint>

struct OFFICIAL;
class ZEV_MATCH_ENGINE;

class MATCH_OFFICIAL {
public:
    // The figures of the official's record that the refereeing reads (zero without an official).
    struct TRAITS {
        std::int16_t standing = 0;        // the higher, the better he is expected to referee
        std::int8_t leniency = 0;
        std::int8_t harshness = 0;        // 0..20
        std::int8_t tolerance = 0;        // team fouls he accepts, and how little the crowd sways him
        std::int8_t foul_alertness = 0;
        std::int8_t offside_alertness = 0;
    };

    // Keeps the match and the official (or none) and draws the starting performance: 5000 without an
    // official; with one, 7750, 7250, 6750, 6250 or 5750 by the first of the draws against his standing
    // that he passes, else 5250.
    void setup(ZEV_MATCH_ENGINE* match, const OFFICIAL* appointed);
    TRAITS traits() const;

    ZEV_MATCH_ENGINE* engine = nullptr;
    const OFFICIAL* official = nullptr;
    std::int16_t performance = 5000;  // thousandths of a mark
};
