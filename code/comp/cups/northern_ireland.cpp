// The Northern Irish cup rows.
// The national cup: twelve lower-division clubs at home to the twenty clubs of the two national divisions, five
// rounds, every level match to extra time and penalties, the semi-finals moved for television.
#include <algorithm>

#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_rows.h"
#include "code/comp/cups/northern_irish_cups.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

int nir_cup_entry(TABLE_CUP& cup)
{
    std::vector<CLUB*> candidates, national;
    for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
        CLUB* club = club_at(c);
        if (!club) continue;
        if (club_in_division(*club, NORTHERN_IRELAND_LOWER_DIVISION)) {
            if (candidates.size() < 30) candidates.push_back(club);
        } else if ((club_in_division(*club, NORTHERN_IRELAND_PREMIER_DIVISION) ||
                    club_in_division(*club, NORTHERN_IRELAND_FIRST_DIVISION)) &&
                   national.size() < 20) {
            national.push_back(club);  // places 12-31 hold at most twenty
        }
    }
    shuffle_top(candidates, 12);
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    list.add_clubs(candidates, 2, 12);
    const int lower = list.size();
    if (lower < 12) {
        // The lower places go to the nation's best clubs of neither national division.
        std::vector<CLUB*> others = nation_clubs_not_entered(cup.record ? cup.record->nation : -1, cup.entrants);
        std::erase_if(others, [&national](CLUB* club) { return std::ranges::find(national, club) != national.end(); });
        cup.note_short_list(lower, list.add_clubs(others, 2, 12 - lower));
    }
    const int first_block = list.size();
    cup.entrants.resize(12, CUP_ENTRANT{-1, 2, 0});
    for (CLUB* club : national) cup.entrants.push_back(CUP_ENTRANT{club->id, 1, 0});
    const bool full = first_block == 12 && national.size() == 20;
    cup.entrants.resize(static_cast<std::size_t>(cup.entrant_total), CUP_ENTRANT{-1, 1, 0});
    return full ? 1 : 0;
}

// clang-format off
constexpr auto nir_cup_rounds =
    knockout_rounds({.part_of_day = afternoon, .draw_flags = 8, .first_rules = 3, .winner_prize = 0}, {
    {.draw = {10, Dec, 0, Su}, .match = {20, Jan, 1, Sa}, .code = 50, .teams = 32, .new_entrants = 32, .gap = 4},
    {.draw = {21, Jan, 1, Su}, .match = {17, Feb, 1, Sa}, .teams = 16, .loser_prize = 250},
    {.draw = {18, Feb, 1, Su}, .match = {10, Mar, 1, Sa}, .teams = 8, .loser_prize = 1500},
    {.draw = {11, Mar, 1, Su}, .match = {7, Apr, 1, Sa}, .venue = 1, .draw_flags = 0, .first_rules = 0x103,
     .teams = 4, .loser_prize = 3000},
    {.draw = {8, Apr, 1, Su}, .match = {5, May, 1, Sa}, .venue = 4, .draw_flags = 0, .teams = 2,
     .winner_prize = 10000, .loser_prize = 5500},
});
// clang-format on

// The semi-finals move for television.
std::vector<CUP_ROUND> nir_cup_round_rows(TABLE_CUP& cup)
{
    std::vector<CUP_ROUND> rows = make_round_rows(nir_cup_rounds, cup.season_year);
    set_round_tv_slot(rows, 3, 0, Fr, evening, 1, 64);
    set_round_tv_slot(rows, 3, 1, Sa, afternoon, 1, 128);
    set_round_tv_slot(rows, 3, 2, -1, -1, -1, 0);
    return rows;
}

// clang-format off
const CUP_ROW northern_ireland_cup_rows_table[] = {
    {.stem = "nir_cup", .record = &NORTHERN_IRISH_CUP, .ruling_body = northern_irish_ruling_body_index,
     .entrants = 32, .pot = 0, .substitutes = 3, .set_teams = nir_cup_entry, .round_rows = nir_cup_round_rows},
};
// clang-format on

}  // namespace

std::span<const CUP_ROW> northern_ireland_cup_rows() { return northern_ireland_cup_rows_table; }
