// The Welsh cups.
#include "code/comp/cups/cup_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The Welsh national cup: up to 14 clubs of the Welsh lower division and the league's clubs, 32 in all, five
// single-match rounds decided on the day.
constexpr std::uint8_t wales_cup_welsh_ruling_body_index = 40;

int wel_cup_entry(TABLE_CUP& cup)
{
    const std::int32_t wales = cup.record ? cup.record->nation : -1;
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    int lower = 0;
    for (std::int32_t c = 0; c < club_table_clubs() && lower < 14; ++c) {
        const CLUB* club = club_at(c);
        if (club && club->nation == wales && club_in_division(*club, WELSH_LOWER_DIVISION)) lower += list.add(club, 0) ? 1 : 0;
    }
    list.add_division(WELSH_PREMIER_DIVISION, 0);
    return cup.close_list(list, 0, true);
}

// clang-format off
constexpr auto wel_cup_rounds = knockout_rounds({.part_of_day = afternoon, .first_rules = 3}, {
    {.draw = {19, Oct, 0, Su}, .match = {18, Nov, 0, Sa}, .code = 30, .teams = 32, .new_entrants = 32},
    {.draw = {19, Nov, 0, Su}, .match = {10, Feb, 1, Sa}, .teams = 16},
    {.draw = {11, Feb, 1, Su}, .match = {10, Mar, 1, Sa}, .teams = 8},
    {.draw = {11, Mar, 1, Su}, .match = {7, Apr, 1, Sa}, .teams = 4},
    {.draw = {8, Apr, 1, Su}, .match = {6, May, 1, Su}, .kind = 6, .teams = 2},
});
// clang-format on

const CUP_ROW wales_cup_rows_table[] = {
    {.stem = "wel_cup", .record = &WELSH_CUP, .ruling_body = wales_cup_welsh_ruling_body_index, .entrants = 32, .pot = 50000,
     .rounds = wel_cup_rounds, .set_teams = wel_cup_entry},
};

}  // namespace

std::span<const CUP_ROW> wales_cup_rows() { return wales_cup_rows_table; }
