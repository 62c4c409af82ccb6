// What the fixture manager offers the match engine and match day: the fixture being played and the crowd
// it draws. Installed by the shell.
#pragma once

#include <cstdint>

#include "base/date.h"

struct CLUB;
struct CLUB_COMP;
struct STADIUM;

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

// A match between two sides as the match engine reads and writes it.
struct FIXTURE {
    std::int32_t comp_id = comp_none;
    const CLUB_COMP* comp = nullptr;
    STADIUM* stadium = nullptr;
    CLUB* home = nullptr;
    CLUB* away = nullptr;
    DATE date;
    std::int16_t referee = -1;          // officials index, negative none
    std::int16_t round = 0;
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
    virtual MATCH_ATTENDANCE get_match_attendance(const FIXTURE&) const { return {}; }
};

// The club's fixtures to come. Default: none is known, so no side is rested for a later match.
class FIXTURE_LIST_SERVICES {
public:
    virtual ~FIXTURE_LIST_SERVICES() = default;
    // The club's first fixture from one date to another (any competition, any state), or null.
    virtual const FIXTURE* get_next_fixture(const CLUB&, const DATE& /*from*/, const DATE& /*to*/) const { return nullptr; }
};
