// The lower French amateur level's groups: two groups of 18 from the clubs of fra_third (second teams) and
// up to 20 unmarked amateur clubs; see fra_cfa.h.
#pragma once

#include "code/comp/leagues/fra_cfa.h"

class fra_lower : public FRENCH_AMATEUR_GROUPS {
public:
    explicit fra_lower(std::int16_t season_year);
    bool create_schedule(int stage, COMP_SCHEDULE& schedule) override;
};
