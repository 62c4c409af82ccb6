// The South Korean cups.
#include "code/comp/cups/cup_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The Korean national cup: twenty-two clubs from outside the league, drawn among the best-reputed, and the
// league's ten clubs; five single-match rounds in October and November decided on the day.
int kor_fa_cup_entry(TABLE_CUP& cup)
{
    const std::int32_t korea = cup.record ? cup.record->nation : -1;
    std::vector<CLUB*> others = clubs_where(100, [korea](const CLUB& club) {
        return korea >= 0 && club.nation == korea && !club_in_division(club, SOUTH_KOREA_LEAGUE);
    });
    shuffle_top(others, 22);
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    list.add_clubs(others, 0, 22);
    list.add_division(SOUTH_KOREA_LEAGUE, 0);
    return cup.close_list(list);
}

// clang-format off
constexpr auto kor_fa_cup_rounds = knockout_rounds({.part_of_day = afternoon, .first_rules = 3, .kind = 6}, {
    {.draw = {21, Oct, 0, Mo}, .match = {30, Oct, 0, We}, .part_of_day = evening, .code = 100, .kind = 4, .teams = 32,
     .new_entrants = 32, .gap = 3},
    {.draw = {31, Oct, 0, Th}, .match = {3, Nov, 0, Sa}, .kind = 4, .teams = 16, .gap = 8},
    {.draw = {4, Nov, 0, Su}, .match = {7, Nov, 0, We}, .part_of_day = evening, .replay_rules = 3, .teams = 8},
    {.draw = {8, Nov, 0, Th}, .match = {17, Nov, 0, Sa}, .replay_rules = 3, .teams = 4},
    {.draw = {18, Nov, 0, Su}, .match = {25, Nov, 0, Su}, .venue = 4, .teams = 2, .gap = 7},
});
// clang-format on

const CUP_ROW korea_cup_rows_table[] = {
    {.stem = "kor_fa_cup", .record = &SOUTH_KOREA_FA_CUP, .ruling_body = 42, .entrants = 32, .pot = 200000,
     .rounds = kor_fa_cup_rounds, .set_teams = kor_fa_cup_entry},
};

}  // namespace

std::span<const CUP_ROW> korea_cup_rows() { return korea_cup_rows_table; }
