// The Central state championship: 15 clubs meeting once each, the best 8 in a two-legged knock-out;
// 3 relegation places.
#include <iterator>

#include "code/comp/leagues/bra_reg_stems.h"

namespace {

constexpr std::int8_t We = 2, Su = 6;
constexpr std::int8_t pm = 1, ev = 2;

// clang-format off
constexpr CALENDAR_ROW rows[] = {
    {11, 2, 0, Su, pm, 0}, {18, 2, 0, Su, ev, 0}, {25, 2, 0, Su, pm, 0}, {4, 3, 0, Su, pm, 0},
    {11, 3, 0, Su, pm, 0}, {18, 3, 0, Su, pm, 0}, {25, 3, 0, Su, pm, 0}, {1, 4, 0, Su, pm, 0}, {4, 4, 0, We, ev, 1},
    {8, 4, 0, Su, pm, 0}, {15, 4, 0, Su, pm, 0}, {22, 4, 0, Su, pm, 0}, {25, 4, 0, We, ev, 1},
    {29, 4, 0, Su, pm, 0}, {6, 5, 0, Su, pm, 0},
};
// clang-format on

}  // namespace

const BRA_STATE_VALUES bra_reg_central::values = {"bra_reg_central", 15, 1, 8, 3, 250000, 100000, rows, state_slot_lists()};

bra_reg_central::bra_reg_central(std::int16_t season_year, CLUB_COMP* record)
    : BRA_STATE_LEAGUE(season_year, record, values)
{
}
