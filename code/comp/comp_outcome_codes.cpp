// A team's three outcome codes (expected, best and worst final place) in a competition's statistics.
#include "code/comp/comp.h"
#include "code/comp/comp_stats.h"
#include "code/database/records/club_record.h"

bool COMP::set_team_outcome_codes(const CLUB* team, std::uint8_t expected, std::uint8_t best, std::uint8_t worst)
{
    if (!team || !stats) return false;
    COMP_TEAM_STATS* line = stats->find_team_stats(team->id);
    if (!line) return false;
    line->outcome[0] = expected;
    line->outcome[1] = best;
    line->outcome[2] = worst;
    return true;
}

bool COMP::get_team_outcome_codes(const CLUB* team, std::uint8_t codes[3]) const
{
    codes[0] = codes[1] = codes[2] = 0;
    if (!team || !stats) return false;
    const COMP_TEAM_STATS* line = stats->find_team_stats(team->id);
    if (!line) return false;
    codes[0] = line->outcome[0];
    codes[1] = line->outcome[1];
    codes[2] = line->outcome[2];
    return true;
}
