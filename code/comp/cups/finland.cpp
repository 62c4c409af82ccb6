// The Finnish cups.
#include "code/comp/cups/cup_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The Finnish national cup: 76 clubs. Forty-four lower clubs drawn among the best-reputed and the first
// division play from the third round; the premier division's clubs placed fifth or lower last season join in
// the fifth round, its top four in the sixth. Every tie one match decided on the day.
int fin_cup_entry(TABLE_CUP& cup)
{
    std::vector<CLUB*> lower = clubs_where(80, [](const CLUB& club) {
        return club_in_any(club, {FINNISH_SECOND_DIVISION_NORTH, FINNISH_SECOND_DIVISION_WEST,
                                  FINNISH_SECOND_DIVISION_SOUTH, FINNISH_SECOND_DIVISION_EAST, FINNISH_LOWER_DIVISION});
    });
    shuffle_top(lower, 44);
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    list.add_clubs(lower, 0, 44);
    const int found = list.size();
    if (found < 44) {
        // The nation's best clubs outside the two divisions make up the lower places.
        for (CLUB* club : nation_clubs_not_entered(cup.record ? cup.record->nation : -1, cup.entrants)) {
            if (list.size() >= 44) break;
            if (!club_in_any(*club, {FINNISH_PREMIER_DIVISION, FINNISH_FIRST_DIVISION})) list.add(club, 0);
        }
        cup.note_short_list(found, list.size() - found);
    }
    list.add_division(FINNISH_FIRST_DIVISION, 0);
    const auto premier = [&](bool top_four) {
        for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
            const CLUB* club = club_at(c);
            if (!club || !club_in_division(*club, FINNISH_PREMIER_DIVISION)) continue;
            const int place = club->last_position;
            if ((place >= 1 && place <= 4) == top_four) list.add(club, 1);
        }
    };
    premier(false);
    premier(true);
    return cup.close_list(list) && found >= 44 ? 1 : 0;
}

// clang-format off
constexpr auto fin_cup_rounds = knockout_rounds({.first_rules = 3}, {
    {.draw = {15, Apr, 0, Sa}, .match = {29, Apr, 0, Sa}, .part_of_day = afternoon, .code = 30, .teams = 64,
     .new_entrants = 64},
    {.draw = {3, May, 0, Th}, .match = {16, May, 0, We}, .teams = 32},
    {.draw = {5, Jun, 0, Tu}, .match = {21, Jun, 0, Th}, .teams = 24, .new_entrants = 8},
    {.draw = {22, Jun, 0, Fr}, .match = {25, Jul, 0, We}, .teams = 16, .new_entrants = 4},
    {.draw = {27, Jul, 0, Fr}, .match = {19, Sep, 0, We}, .kind = 6, .teams = 8},
    {.draw = {21, Sep, 0, Fr}, .match = {17, Oct, 0, We}, .kind = 6, .teams = 4},
    {.draw = {18, Oct, 0, Th}, .match = {10, Nov, 0, Sa}, .part_of_day = afternoon, .venue = 4, .kind = 6,
     .teams = 2},
});
// clang-format on

const CUP_ROW finland_cup_rows_table[] = {
    {.stem = "fin_cup", .record = &FINNISH_CUP, .ruling_body = 11, .entrants = 76, .pot = 200000, .substitutes = 7,
     .rounds = fin_cup_rounds, .set_teams = fin_cup_entry},
};

}  // namespace

std::span<const CUP_ROW> finland_cup_rows() { return finland_cup_rows_table; }
