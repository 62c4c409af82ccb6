// What the fixture manager offers the match engine and match day: the fixture being played and the crowd
// it draws. Installed by the shell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/date.h"

struct CLUB;
struct CLUB_COMP;
struct STADIUM;
struct FIXTURE;
struct MATCH_STATS_BLOCK;

// Rule flags of a fixture.
inline constexpr std::uint16_t fixture_quick_shootout = 0x0001;
inline constexpr std::uint16_t fixture_extra_time = 0x0002;
inline constexpr std::uint16_t fixture_no_away_goals = 0x0004;
inline constexpr std::uint16_t fixture_played_shootout = 0x0020;
inline constexpr std::uint16_t fixture_golden_goal = 0x0080;
inline constexpr std::uint16_t fixture_away_goals_in_extra_time = 0x4000;
// Competition ids of fixtures without a competition.
inline constexpr std::int32_t comp_simulated_stats = -2;
inline constexpr std::int32_t comp_none = -1;
inline constexpr std::uint8_t play_state_abandoned = 253;

// A match between two sides as the match engine reads and writes it (its own view of a calendar fixture).
struct MATCH_FIXTURE {
    std::int32_t comp_id = comp_none;
    const CLUB_COMP* comp = nullptr;
    STADIUM* stadium = nullptr;
    CLUB* home = nullptr;
    CLUB* away = nullptr;
    DATE date;
    std::int16_t referee = -1;          // officials index, negative none
    std::int16_t round = 0;
    std::int16_t caption = 0;           // the calendar fixture's caption code
    std::uint8_t flags = 0;             // 0x80 golden goal
    std::uint8_t kind = 0;              // 1 and 9 friendlies
    std::uint8_t home_first_team = 1;   // non-zero: the club's first team plays
    std::uint8_t away_first_team = 1;
    std::uint16_t rules = 0;            // fixture_... flags
    std::uint16_t squad = 0x35;         // bits 0-3 substitutes named, 4-7 substitutions allowed, 12-13 weather risk
    std::int8_t half_time[2] = {-1, -1};
    std::int8_t full_time[2] = {-1, -1};
    std::int8_t extra_time[2] = {-1, -1};
    std::int8_t earlier_legs[2] = {-1, -1};  // -1 for a single match; the aggregate once played
    std::int8_t shootout[2] = {-1, -1};
    std::uint8_t play_state = 0;
    std::uint8_t part_of_day = 0;       // 0 morning, 1 afternoon, 2 evening
    std::int8_t stage_index = -1;       // the competition's stage, -1 its top level
    const FIXTURE* calendar = nullptr;  // the calendar fixture it was made from, while that lives; null none

    int substitutes_named() const { return squad & 0xF; }
    int substitutions_allowed() const { return (squad >> 4) & 0xF; }
    bool two_legs() const { return earlier_legs[0] != -1; }
};

// The crowd of a fixture: total, home and away supporters.
struct MATCH_ATTENDANCE {
    std::int32_t total = 0;
    std::int32_t home = 0;
    std::int32_t away = 0;
};

// Default: no stadium figures are kept, so every match draws no crowd (the engine then counts 100
// spectators, 90 of them home supporters).
class STADIUM_SERVICES {
public:
    virtual ~STADIUM_SERVICES() = default;
    virtual MATCH_ATTENDANCE get_match_attendance(const MATCH_FIXTURE&) const { return {}; }
};

// The club's fixtures to come. Default: none is known, so no side is rested for a later match.
class FIXTURE_LIST_SERVICES {
public:
    virtual ~FIXTURE_LIST_SERVICES() = default;
    // The club's first fixture from one date to another (any competition, any state), or null.
    virtual const MATCH_FIXTURE* get_next_fixture(const CLUB&, const DATE& /*from*/, const DATE& /*to*/) const { return nullptr; }
    // The statistics of the club's most recent match played up to the date (by its first team, or by its
    // second team with `second_team` set) in `block`, while the statistics store still holds them; false
    // when the club has played no such match within a year or its statistics are gone.
    virtual bool read_last_match_stats(const CLUB&, int /*second_team*/, const DATE& /*until*/, MATCH_STATS_BLOCK*) const
    {
        return false;
    }
};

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
    // The id already given to the fixture a 79-byte record describes, without giving a new one; -1 none.
    virtual std::int32_t known_fixture_id(const std::uint8_t* /*record*/) const { return -1; }
};
