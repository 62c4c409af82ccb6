// The super cups that stand in a club of the nation for a competition with no past winner: the league
// champion against the cup winner, the league's first club in the club table (and the first other club for the
// cup) when nothing is recorded, the named runner-up when one club won both.
#pragma once

#include "code/comp/cups/cup_shape.h"

class FALLBACK_TROPHY : public TWO_TEAM_TROPHY {
public:
    int set_teams() override;

protected:
    // The two competitions and the runner-up used when one club won both: true the cup's, false the league's.
    std::int32_t league_comp = -1, cup_comp = -1;
    bool cup_runner_up_on_double = true;
};
