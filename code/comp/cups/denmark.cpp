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
constexpr auto den_cup_rounds = knockout_rounds({.draw_flags = 1, .first_rules = 3}, {
    {.draw = {1, Aug, 0, Fr}, .match = {12, Aug, 0, We}, .teams = 64, .new_entrants = 64},
    {.draw = {14, Aug, 0, Fr}, .match = {19, Aug, 0, We}, .teams = 40, .new_entrants = 8},
    {.draw = {21, Aug, 0, Fr}, .match = {26, Aug, 0, We}, .teams = 28, .new_entrants = 8},
    {.draw = {28, Aug, 0, Fr}, .match = {5, Sep, 0, We}, .teams = 20, .new_entrants = 6},
    {.draw = {7, Sep, 0, Fr}, .match = {12, Sep, 0, We}, .teams = 16, .new_entrants = 6},
    {.draw = {14, Sep, 0, Fr}, .match = {19, Sep, 0, We}, .kind = 6, .teams = 8},
    {.draw = {21, Sep, 0, Fr}, .match = {20, Mar, 1, We}, .draw_flags = 0, .first_rules = 0, .replay_rules = 3,
     .kind = 6, .teams = 4, .legs = 2, .gap = 7},
    {.draw = {29, Mar, 1, Fr}, .match = {1, Jun, 1, Th}, .venue = 4, .draw_flags = 0, .kind = 6, .teams = 2},
});
// clang-format on

const CUP_ROW denmark_cup_rows_table[] = {
    {.stem = "den_cup", .record = &DANISH_CUP, .ruling_body = 8, .entrants = 92, .pot = 800000, .substitutes = 4,
     .substitutions = 3, .entry = den_cup_entry, .rounds = den_cup_rounds},
};

}  // namespace

std::span<const CUP_ROW> denmark_cup_rows() { return denmark_cup_rows_table; }
