// The competitions' answers to the database's questions, from the registry of competition objects. The
// shell installs one object of this class as the COMPETITION_SERVICES of the running game.
#pragma once

#include "code/services/competitions.h"

class COMP_OBJECT_SERVICES : public COMPETITION_SERVICES {
public:
    bool comp_exists(std::int32_t comp_id) const override;
    std::int16_t team_count(std::int32_t comp_id) const override;
    // The club's line in the competition's statistics; null without statistics or without a line.
    const COMP_TEAM_STATS* find_team_stats(std::int32_t comp_id, std::int32_t club_id) const override;
};

// A club's standing in a competition from its line in the competition's statistics (the counters of stat
// types 6 and 7 are its current winning and losing runs). The shell installs one object as the running
// game's STANDING_SERVICES.
class COMP_STANDINGS : public STANDING_SERVICES {
public:
    bool get_club_standing(std::int32_t comp_id, std::int32_t club_id, CLUB_STANDING* out) const override;
};

// A competition's kind and region byte from its object (the reserve competition by its global name, a club
// league by its table's clubs). The shell installs one object of this class as the running game's
// COMP_KIND_CALLS and STATS_SEASON_CALLS: a nation's season calendar is its playable-nation entry; the
// season year and the in-season test keep their defaults.
class COMP_KIND_ANSWERS : public COMP_KIND_CALLS, public STATS_SEASON_CALLS {
public:
    bool is_reserve_comp(std::int32_t comp) const override;
    bool is_club_league(std::int32_t comp) const override;
    int get_nation_calendar(std::int32_t nation) const override;
    int get_comp_region(std::int32_t comp) const override;
};
