// What `COMP::create_schedule` reports: a league's calendar of match days or a cup's round table, with the
// round code of the competition's (or stage's) own fixtures.
#pragma once

#include <cstdint>
#include <vector>

#include "code/comp/cup_round.h"
#include "code/comp/league_match_day.h"

struct COMP_SCHEDULE {
    bool match_days_kind = false;             // true: match_days holds a league calendar; false: rounds
    std::vector<LEAGUE_MATCH_DAY> match_days;
    std::vector<CUP_ROUND> rounds;
    std::int16_t round_code = 0;              // the round code of the schedule's fixtures

    // The rows of the kind in use.
    std::size_t row_count() const { return match_days_kind ? match_days.size() : rounds.size(); }
};
