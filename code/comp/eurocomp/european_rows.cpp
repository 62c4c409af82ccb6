// The cup rows of the European club competitions: their records, bodies, match rules and round tables; the
// classes add the rules of entry, the later phases and the moves between the cups.
#include "code/comp/cups/table_cup.h"
#include "code/comp/eurocomp/european_cups.h"
#include "code/database/names/index_global_names.h"

using namespace cup_dates;

namespace eurocomp {

namespace {

// The first Intertoto round joins this value with cup_rule_no_away_goals by a bitwise or, so the
// two must not share bits.
constexpr std::int16_t european_rows_second_leg_rules = 3;  // extra time, then penalties, when the tie is level

// The European Cup's own rounds: the three qualifying rounds.
constexpr KNOCKOUT_ROW qualifying_rows[] = {
    {.draw = {28, Jun, 0, We}, .match = {12, Jul, 0, We}, .code = 260, .draw_flags = cup_draw_nations_apart,
     .replay_rules = european_rows_second_leg_rules, .kind = 8, .teams = 18, .ties = 9, .new_entrants = 18, .first_new = 0, .legs = 2,
     .gap = 7, .winner_prize = 0},
    {.draw = {28, Jun, 0, We}, .match = {26, Jul, 0, We}, .code = 270, .draw_flags = cup_draw_nations_apart,
     .first_rules = round_rule_seeded_draw, .replay_rules = european_rows_second_leg_rules, .kind = 8, .teams = 28, .ties = 14,
     .new_entrants = 19, .first_new = 18, .legs = 2, .gap = 7, .winner_prize = 0},
    {.draw = {21, Jul, 0, Fr}, .match = {9, Aug, 0, We}, .code = 160, .draw_flags = cup_draw_nations_apart,
     .first_rules = round_rule_seeded_draw, .replay_rules = european_rows_second_leg_rules, .kind = 8, .teams = 32, .ties = 16,
     .new_entrants = 18, .first_new = 37, .legs = 2, .gap = 14, .winner_prize = 0},
};

// Each round's teams are the winners of the round before plus its new entrants, and first_new is
// where those start in the entrant list. The 20 first-round winners and 12 newcomers from position
// 40 make 32, then 16 winners and 8 from position 52 make 24. After that nobody joins: 12 teams,
// then 6, then three winners. A change to one round must be carried through the later ones.
constexpr KNOCKOUT_ROW intertoto_rows[] = {
    {.draw = {25, Jun, 0, Fr}, .match = {26, Jun, 0, Sa}, .part_of_day = afternoon, .code = 230,
     .first_rules = cup_rule_no_away_goals, .replay_rules = cup_rule_no_away_goals | european_rows_second_leg_rules, .kind = 7,
     .teams = 40, .ties = 20, .new_entrants = 40, .first_new = 0, .legs = 2, .gap = 4, .winner_prize = 0},
    {.draw = {1, Jul, 0, Th}, .match = {3, Jul, 0, Sa}, .part_of_day = afternoon, .code = 10,
     .replay_rules = european_rows_second_leg_rules, .kind = 7, .teams = 32, .ties = 16, .new_entrants = 12, .first_new = 40,
     .legs = 2, .gap = 7, .winner_prize = 0},
    {.draw = {11, Jul, 0, Su}, .match = {17, Jul, 0, Sa}, .part_of_day = afternoon, .code = 20,
     .replay_rules = european_rows_second_leg_rules, .kind = 7, .teams = 24, .ties = 12, .new_entrants = 8, .first_new = 52,
     .legs = 2, .gap = 7, .winner_prize = 0},
    {.draw = {25, Jul, 0, Su}, .match = {28, Jul, 0, We}, .code = 30, .replay_rules = european_rows_second_leg_rules, .kind = 8,
     .teams = 12, .ties = 6, .legs = 2, .gap = 7, .winner_prize = 0},
    {.draw = {5, Aug, 0, Th}, .match = {10, Aug, 0, Tu}, .code = 160, .replay_rules = european_rows_second_leg_rules, .kind = 8,
     .teams = 6, .ties = 3, .legs = 2, .gap = 14, .winner_prize = 0},
};

// The 55 European Cup entrants match its qualifying rounds, which take 18, 19 and 18 new clubs
// from list positions 0, 18 and 37. The record field holds the address of a global index, so a
// value assigned to that index later is still seen. The leading :: on UEFA_CUP picks the global
// index, since inside this namespace the plain name is the class.
const CUP_ROW european_rows_rows[] = {
    {.stem = "european_cup", .record = &EUROPEAN_CHAMPIONS_CUP, .ruling_body = 1, .entrants = 55, .substitutes = 7,
     .rounds = qualifying_rows, .make = make_cup_class<EUROPEAN_CUP>},
    {.stem = "uefa_cup", .record = &::UEFA_CUP, .ruling_body = 1, .entrants = uefa_cup_own_places + uefa_cup_transfer_places,
     .pot = 3000000, .substitutes = 7, .make = make_cup_class<UEFA_CUP>},
    {.stem = "intertoto_cup", .record = &INTER_TOTO_CUP, .ruling_body = 1, .entrants = intertoto_entrants,
     .substitutes = 7, .rounds = intertoto_rows, .make = make_cup_class<INTERTOTO_CUP>},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run, and its length follows the
// table when a row is added.
std::span<const CUP_ROW> european_cup_rows() { return european_rows_rows; }

}  // namespace eurocomp
