// A team's three outcome codes (expected, best and worst final place) in a competition's statistics.
//
// The competition statistics do not keep outcome codes yet: until they do, no team is held, nothing is
// stored and nothing is read (the callers take that as "not known").
#include "code/comp/comp.h"

bool COMP::set_team_outcome_codes(const CLUB*, std::uint8_t, std::uint8_t, std::uint8_t) { return false; }

bool COMP::get_team_outcome_codes(const CLUB*, std::uint8_t codes[3]) const
{
    codes[0] = codes[1] = codes[2] = 0;
    return false;
}
