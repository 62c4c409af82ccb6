// The Gaúcho state championship: 17 clubs meeting once each, the best 4 in a two-legged knock-out;
// 2 relegation places.
#include <iterator>

#include "code/comp/leagues/bra_reg_stems.h"

namespace {

constexpr std::int8_t We = 2, Su = 6;
constexpr std::int8_t pm = 1, ev = 2;

// clang-format off
constexpr CALENDAR_ROW rows[] = {
    {11, 2, 0, Su, pm, 0}, {18, 2, 0, Su, ev, 0}, {21, 2, 0, We, ev, 1}, {25, 2, 0, Su, pm, 0},
    {4, 3, 0, Su, pm, 0}, {11, 3, 0, Su, pm, 0}, {18, 3, 0, Su, pm, 0}, {25, 3, 0, Su, pm, 0}, {1, 4, 0, Su, pm, 0},
    {8, 4, 0, Su, pm, 0}, {15, 4, 0, Su, pm, 0}, {22, 4, 0, Su, pm, 0}, {25, 4, 0, Su, pm, 1},
    {29, 4, 0, Su, pm, 0}, {6, 5, 0, Su, pm, 0}, {13, 5, 0, Su, pm, 0}, {20, 5, 0, Su, pm, 1},
};
// clang-format on

}  // namespace

const BRA_STATE_VALUES bra_reg_gaucho::values = {"bra_reg_gaucho", 17, 1, 4, 2, 250000, 100000, rows, state_slot_lists()};

bra_reg_gaucho::bra_reg_gaucho(std::int16_t season_year, CLUB_COMP* record)
    : BRA_STATE_LEAGUE(season_year, record, values)
{
}
