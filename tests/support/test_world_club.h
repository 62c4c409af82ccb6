// A world club competition for the tests (header only): a finished single-tie competition of the given clubs
// entered in the registry under the competition id, whose season year and teams the national cups read.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tests/support/test_cup.h"

namespace test_support {

inline std::unique_ptr<TEST_CUP> make_test_world_club(std::int32_t comp_id, std::int16_t year,
                                                      const std::vector<std::int32_t>& clubs)
{
    const DATE draw = DATE::DATE_from_dmy(1, 11, static_cast<std::uint16_t>(year));
    std::vector<CUP_ROUND> rows = knockout_rows(2, draw, year, 1, 0, 3, 0, 0);
    std::vector<std::int32_t> entrants = clubs;
    while (entrants.size() < 2) entrants.push_back(-1);
    return std::make_unique<TEST_CUP>(comp_id, year, entrants, rows);
}

}  // namespace test_support
