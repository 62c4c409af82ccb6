// The board tests' stand-ins: a division whose one line is the club's, and money of a rich club (10,000,000 in
// the bank, 1,000,000 available, the best financial state) whose wage budget rises are counted.
#pragma once

#include <cstdint>

#include "code/services/comp_team_stats.h"
#include "code/services/competitions.h"
#include "code/services/finance.h"

namespace manager_test {

struct BOARD_LEAGUE : COMPETITION_SERVICES {
    COMP_TEAM_STATS line{};
    bool comp_exists(std::int32_t comp) const override { return comp == 0; }
    const COMP_TEAM_STATS* find_team_stats(std::int32_t comp, std::int32_t) const override { return comp == 0 ? &line : nullptr; }
};

struct BOARD_MONEY : FINANCE_SERVICES {
    std::int64_t balance = 10000000, available = 1000000;
    mutable int wage_rises = 0;
    bool get_financial_state(const CLUB&, int* state, int* crisis) const override
    {
        *state = 2;
        *crisis = 0;
        return true;
    }
    void scale_wage_budget(const CLUB&, int) const override { ++wage_rises; }
    bool get_balance(const CLUB&, std::int64_t* out) const override
    {
        *out = balance;
        return true;
    }
    std::int64_t get_available_balance(const CLUB&, const STAFF*) const override { return available; }
};

}  // namespace manager_test
