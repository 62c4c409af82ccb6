// What the fixtures offer the subsystems that keep a fixture by its id. Installed by the shell.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr std::size_t fixture_record_size = 79;

// A fixture's two sides and what each side byte says (both non-zero for a match to count).
struct FIXTURE_SIDES {
    std::int32_t home = -1;
    std::int32_t away = -1;
    std::uint8_t home_side = 0;
    std::uint8_t away_side = 0;
};

// Defaults: no fixture exists, so none can be found, followed or played.
class FIXTURE_SERVICES {
public:
    virtual ~FIXTURE_SERVICES() = default;
    // The fixture's 79-byte record as saved games hold it; false when there is no such fixture.
    virtual bool get_fixture_record(std::int32_t /*fixture*/, std::uint8_t* /*record*/) const { return false; }
    // The id of the fixture a saved 79-byte record describes (its record links rebuilt from its ids); -1 none.
    virtual std::int32_t find_fixture(const std::uint8_t* /*record*/) const { return -1; }
    // Whether the fixture is still to be played (postponed or unplayed).
    virtual bool is_unplayed(std::int32_t /*fixture*/) const { return false; }
    virtual FIXTURE_SIDES get_sides(std::int32_t /*fixture*/) const { return {}; }
    // Every fixture, of every group, played on the same date and part of the day as this one.
    virtual std::vector<std::int32_t> same_time_fixtures(std::int32_t /*fixture*/) const { return {}; }
};
