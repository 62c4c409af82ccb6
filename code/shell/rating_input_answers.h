// What the shortlists' ratings read of the running game (rating_inputs.h): the boards' confidence records,
// the contracts' team assignments and wage demands, and the finances' wage limits.
#pragma once

#include "code/services/rating_inputs.h"

class RATING_INPUT_ANSWERS : public SHORTLIST_RATING_INPUTS {
public:
    bool get_manager_confidence(const CLUB& club, std::int16_t* values3) const override;
    int get_team_assignment(const STAFF& person, const CLUB& club) const override;
    double estimate_wage_demand(const STAFF& person, const CLUB& club, int squad_status, int job) const override;
    std::int32_t get_wage_limit(const CLUB& club, int job) const override;
};
