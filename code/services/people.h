// What the players-and-staff subsystem offers: season statistics, condition and injuries. Installed by the
// shell.
#pragma once

struct STAFF;
struct PLAYER;

// Default: no statistics are kept, so every statistic is the caller's fallback.
class PLAYER_STATS_SERVICES {
public:
    virtual ~PLAYER_STATS_SERVICES() = default;
    // A statistic of a player's PLAYER record in a scope; `fallback` for columns 18 and 20 when he has none.
    virtual double get_stat(const PLAYER&, int /*scope*/, int /*column*/, double fallback) const { return fallback; }
};
inline constexpr int stat_scope_senior_club = 6;
inline constexpr int stat_points_per_game = 20;

// Default: nobody is jaded or injured.
class INJURY_SERVICES {
public:
    virtual ~INJURY_SERVICES() = default;
    virtual int get_jadedness(const STAFF&) const { return 0; }
    // 2 while the person is injured.
    virtual int get_injury_status(const STAFF&) const { return 0; }
};

// What training and the tactics screens ask of the injury model. Default: a training workload is not kept
// anywhere and a person's condition is unknown (0).
class INJURY_LOAD_SERVICES {
public:
    virtual ~INJURY_LOAD_SERVICES() = default;
    // The person's training workload, 0 to 100.
    virtual void set_training_load(const STAFF&, int /*workload*/) const {}
    // The person's condition; with the percent flag 1 to 100.
    virtual int get_condition(const STAFF&, int /*percent*/) const { return 0; }
};
