// The Danish cup: 92 clubs. Up to 48 lower-division clubs and the second division play the first round; the
// first division joins in the second and third rounds (eight each), the premier division in the fourth and
// fifth (six each). Two-legged semi-finals in March, the final on 1 June.
#include "code/comp/cups/cup_rows.h"
#include "code/database/names/index_global_names.h"

using namespace cup_dates;

namespace {

const ENTRY_ROW den_cup_entry[] = {
    {.division = &DANISH_KVALIFIKATIONSRAKKEN, .limit = 48, .own_nation = true},
    {.division = &DANISH_SECOND_DIVISION, .own_nation = true},
    {.division = &DANISH_FIRST_DIVISION},
    {.division = &DANISH_PREMIER_DIVISION},
};

// clang-format off
const KNOCKOUT_ROW den_cup_rounds[] = {
    {.draw = {1, Aug, 0, Fr}, .match = {12, Aug, 0, We}, .code = 10, .draw_flags = 1, .first_rules = 3,
     .teams = 64, .ties = 32, .new_entrants = 64},
    {.draw = {14, Aug, 0, Fr}, .match = {19, Aug, 0, We}, .code = 20, .draw_flags = 1, .first_rules = 3,
     .teams = 40, .ties = 20, .new_entrants = 8, .first_new = 64},
    {.draw = {21, Aug, 0, Fr}, .match = {26, Aug, 0, We}, .code = 30, .draw_flags = 1, .first_rules = 3,
     .teams = 28, .ties = 14, .new_entrants = 8, .first_new = 72},
    {.draw = {28, Aug, 0, Fr}, .match = {5, Sep, 0, We}, .code = 40, .draw_flags = 1, .first_rules = 3,
     .teams = 20, .ties = 10, .new_entrants = 6, .first_new = 80},
    {.draw = {7, Sep, 0, Fr}, .match = {12, Sep, 0, We}, .code = 50, .draw_flags = 1, .first_rules = 3,
     .teams = 16, .ties = 8, .new_entrants = 6, .first_new = 86},
    {.draw = {14, Sep, 0, Fr}, .match = {19, Sep, 0, We}, .code = 120, .draw_flags = 1, .first_rules = 3,
     .kind = 6, .teams = 8, .ties = 4},
    {.draw = {21, Sep, 0, Fr}, .match = {20, Mar, 1, We}, .code = 130, .replay_rules = 3, .kind = 6, .teams = 4,
     .ties = 2, .legs = 2, .gap = 7},
    {.draw = {29, Mar, 1, Fr}, .match = {1, Jun, 1, Th}, .venue = 4, .code = 150, .first_rules = 3, .kind = 6,
     .teams = 2, .ties = 1},
};
// clang-format on

const CUP_ROW rows[] = {
    {.stem = "den_cup", .record = &DANISH_CUP, .ruling_body = 8, .entrants = 92, .pot = 800000, .substitutes = 4,
     .substitutions = 3, .entry = den_cup_entry, .rounds = den_cup_rounds},
};

}  // namespace

std::span<const CUP_ROW> denmark_cup_rows() { return rows; }
