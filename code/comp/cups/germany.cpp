// The German cup rows.
#include <algorithm>

#include "code/comp/cups/cup_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The German league cup: the first division's best six of last season in the weeks before the new season.
// The clubs placed third to sixth play the first round, the champion and runner-up join in the semi-finals;
// every tie one match decided on the day, the final at the national stadium.
int ger_lge_cup_entry(TABLE_CUP& cup)
{
    // Last season's first division by final place; clubs of this season's first division that were not
    // there last season stand behind them.
    std::vector<CLUB*> clubs = collect_division(GERMAN_FIRST_DIVISION, 64);
    const auto rank = [](const CLUB* club) {
        const std::int32_t last = club->last_division;
        const int place = club->last_position;
        return last == GERMAN_FIRST_DIVISION && place > 0 ? place : 1000;
    };
    std::stable_sort(clubs.begin(), clubs.end(), [&](const CLUB* a, const CLUB* b) { return rank(a) < rank(b); });
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    // Entrants 0-3 the clubs placed third to sixth, 4 and 5 the champion and the runner-up.
    const std::size_t order[] = {2, 3, 4, 5, 0, 1};
    int placed = 0;
    cup.entrants.assign(6, CUP_ENTRANT{-1, 0, 0});
    for (int k = 0; k < 6; ++k)
        if (order[k] < clubs.size()) {
            cup.entrants[static_cast<std::size_t>(k)] = CUP_ENTRANT{clubs[order[k]]->id, 0, 0};
            ++placed;
        }
    if (placed == 6) return 1;
    // A short division: the empty places go to the nation's best clubs not yet in.
    std::vector<CLUB*> spare = nation_clubs_not_entered(cup.record ? cup.record->nation : -1, cup.entrants);
    std::size_t next = 0;
    for (CUP_ENTRANT& e : cup.entrants)
        if (e.team < 0 && next < spare.size()) e.team = spare[next++]->id;
    cup.note_short_list(placed, static_cast<int>(next));
    return 0;
}

// clang-format off
const KNOCKOUT_ROW ger_lge_cup_rounds[] = {
    {.draw = {1, Jul, 0, Sa}, .match = {21, Jul, 0, Sa}, .code = 120, .first_rules = 3, .kind = 6, .teams = 4,
     .ties = 2, .new_entrants = 4},
    {.draw = {22, Jul, 0, Su}, .match = {25, Jul, 0, We}, .code = 130, .first_rules = 3, .kind = 6, .teams = 4,
     .ties = 2, .new_entrants = 2, .first_new = 4},
    {.draw = {26, Jul, 0, Th}, .match = {28, Jul, 0, Sa}, .venue = 4, .code = 150, .first_rules = 3, .kind = 6,
     .teams = 2, .ties = 1},
};
// clang-format on

// clang-format off
const CUP_ROW rows[] = {
    {.stem = "ger_lge_cup", .record = &GERMAN_LEAGUE_CUP, .ruling_body = 14, .entrants = 6, .pot = 500000,
     .substitutes = 9, .substitutions = 5, .rounds = ger_lge_cup_rounds, .set_teams = ger_lge_cup_entry},
};
// clang-format on

}  // namespace

std::span<const CUP_ROW> germany_cup_rows() { return rows; }
