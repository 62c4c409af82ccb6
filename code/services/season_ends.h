// What the shell's season ends ask of the leagues' tables and of the subsystems that close a season: the
// statistics, the records, the discipline and the simulated match statistics. Installed by the shell as
// each of them lands.
#pragma once

#include <cstdint>
#include <vector>

struct KEY_NATION;

// A league's places and level, as the club season figures read them.
struct LEAGUE_PLACES {
    std::int16_t level = 0;         // higher is a higher level
    std::uint8_t promotion = 0;     // sides promoted
    std::uint8_t play_off = 0;      // sides in the play-offs
    std::uint8_t relegation = 0;    // sides relegated
    std::int32_t parent = -1;       // the competition above it in its chain (a stage's), -1 at the top
};

// One side's finish in a league's final standing.
struct LEAGUE_FINISH {
    std::int32_t club = -1;
    std::uint8_t position = 0;        // final position, 1 = top
    std::uint8_t outcome = 0;         // the first outcome code of the standing
    std::uint8_t home_matches = 0;
    std::int32_t home_attendance = 0; // total of the season's home matches
};

// Defaults: no league keeps a table, so a league has no places and no standing.
class LEAGUE_TABLE_SERVICES {
public:
    virtual ~LEAGUE_TABLE_SERVICES() = default;
    // The competition's places and level; false when it is not a league.
    virtual bool get_league_places(std::int32_t /*comp*/, LEAGUE_PLACES& /*places*/) const { return false; }
    // Up to `most` records of the standing, in standing order; empty without statistics.
    virtual void get_top_teams(std::int32_t /*comp*/, int /*most*/, std::vector<LEAGUE_FINISH>& finishes) const
    {
        finishes.clear();
    }
};

// The season closes of the other subsystems. Defaults: nothing is kept, so there is nothing to close.
class SEASON_CLOSE_SERVICES {
public:
    virtual ~SEASON_CLOSE_SERVICES() = default;
    // The day before a calendar's season change: the club records' and the staff records' season close for
    // the calendar, and the players' statistics of the calendar (its entry index) rolled over into the next
    // season.
    virtual void close_club_records(const KEY_NATION& /*calendar*/) const {}
    virtual void roll_over_player_stats(int /*calendar*/) const {}
    virtual void close_staff_records(const KEY_NATION& /*calendar*/) const {}
    // The discipline's season reset for a competition that starts its new season.
    virtual void reset_discipline_season(std::int32_t /*comp*/) const {}
    // Destroys the simulated match statistics and builds them afresh for the new seasons.
    virtual void rebuild_simulated_stats() const {}
};
