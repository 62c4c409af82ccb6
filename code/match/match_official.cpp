#include "code/match/match_official.h"

#include <cstring>

#include "base/random.h"
#include "code/database/records/database_tables.h"

namespace {

std::int8_t byte_at(const OFFICIAL& record, std::size_t offset)
{
    std::int8_t value = 0;
    std::memcpy(&value, reinterpret_cast<const std::uint8_t*>(&record) + offset, 1);
    return value;
}

}  // namespace

void MATCH_OFFICIAL::setup(ZEV_MATCH_ENGINE* match, const OFFICIAL* appointed)
{
    engine = match;
    official = appointed;
    performance = 5000;
    if (!official) return;
    const int s = official->rating;
    constexpr int bounds[5] = {350, 300, 250, 200, 150};
    constexpr std::int16_t marks[5] = {7750, 7250, 6750, 6250, 5750};
    performance = 5250;
    for (int n = 0; n < 5; ++n) {
        if (s > random_number(bounds[n])) {
            performance = marks[n];
            break;
        }
    }
}

MATCH_OFFICIAL::TRAITS MATCH_OFFICIAL::traits() const
{
    TRAITS t;
    if (!official) return t;
    t.standing = official->rating;
    t.leniency = byte_at(*official, 36);
    t.harshness = byte_at(*official, 37);
    t.tolerance = byte_at(*official, 39);
    t.foul_alertness = official->decision_factor;
    t.offside_alertness = byte_at(*official, 41);
    return t;
}
