// The São Paulo state championship: 16 clubs meeting once each, the best 4 in a two-legged knock-out;
// 2 relegation places.
#include <iterator>

#include "code/comp/leagues/bra_reg_stems.h"

namespace {

constexpr std::int8_t Su = 6;
constexpr std::int8_t pm = 1, ev = 2;

// clang-format off
constexpr CALENDAR_ROW rows[] = {
    {18, 2, 0, Su, ev, 0}, {25, 2, 0, Su, pm, 0}, {4, 3, 0, Su, pm, 0}, {11, 3, 0, Su, pm, 0},
    {18, 3, 0, Su, pm, 0}, {25, 3, 0, Su, pm, 0}, {1, 4, 0, Su, pm, 0}, {8, 4, 0, Su, pm, 0}, {15, 4, 0, Su, pm, 0},
    {22, 4, 0, Su, pm, 0}, {25, 4, 0, Su, pm, 1}, {29, 4, 0, Su, pm, 0}, {6, 5, 0, Su, pm, 0},
    {13, 5, 0, Su, pm, 0}, {20, 5, 0, Su, pm, 1},
};
// clang-format on

}  // namespace

const BRA_STATE_VALUES bra_reg_sp::values = {"bra_reg_sp", 16, 1, 4, 2, 675000, 175000, rows, state_slot_lists()};

bra_reg_sp::bra_reg_sp(std::int16_t season_year, CLUB_COMP* record)
    : BRA_STATE_LEAGUE(season_year, record, values)
{
}
