// The Portuguese cups.
#include <utility>

#include "base/random.h"
#include "code/comp/cups/cup_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The Portuguese national cup: 184 clubs. The third level's groups and the lower levels fill 148 places (no
// reserve side among them) and play the first round; the second division joins in the second round, the first
// division in the third. The last entrant changes places with one drawn up to 17 places before it.
constexpr int portugal_cup_lower_places = 148;

int por_cup_entry(TABLE_CUP& cup)
{
    const std::int32_t portugal = cup.record ? cup.record->nation : -1;
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    const auto walk = [&](auto&& wanted) {
        for (std::int32_t c = 0; c < club_table_clubs() && list.size() < portugal_cup_lower_places; ++c) {
            CLUB* club = club_at(c);
            if (club && wanted(*club) && !is_reserve_side(club)) list.add(club, 0);
        }
    };
    walk([](const CLUB& club) {
        return club_in_any(club, {PORTUGUESE_SECOND_DIVISION_B_NORTH, PORTUGUESE_SECOND_DIVISION_B_CENTRAL,
                                  PORTUGUESE_SECOND_DIVISION_B_SOUTH, PORTUGUESE_SECOND_DIVISION_B});
    });
    walk([portugal](const CLUB& club) {
        return club_in_division(club, PORTUGUESE_THIRD_DIVISION) ||
               (portugal >= 0 && club.nation == portugal && club_in_division(club, A_LOWER_DIVISION));
    });
    list.add_division(PORTUGUESE_SECOND_DIVISION, 0);
    list.add_division(PORTUGUESE_PREMIER_DIVISION, 0);
    const int result = cup.close_list(list);
    swap_last_entrant(cup.entrants, random_number(18));
    return result;
}

std::vector<CUP_ROUND> por_cup_rounds(TABLE_CUP& cup)
{
    // Row 2 (the third round) is one match decided on the day like its neighbours.
    // clang-format off
    constexpr auto data = knockout_rounds({.part_of_day = afternoon, .first_rules = 3, .gap = 7}, {
        {.draw = {10, Sep, 0, Fr}, .match = {19, Sep, 0, Su}, .teams = 148, .new_entrants = 148, .gap = 3},
        {.draw = {20, Sep, 0, Th}, .match = {5, Oct, 0, Tu}, .teams = 92, .new_entrants = 18, .gap = 8},
        {.draw = {6, Oct, 0, Mo}, .match = {14, Nov, 0, Su}, .teams = 64, .new_entrants = 18, .gap = 0},
        {.draw = {15, Nov, 0, Mo}, .match = {9, Jan, 1, Su}, .teams = 32, .gap = 0},
        {.draw = {10, Jan, 1, Mo}, .match = {26, Jan, 1, We}, .part_of_day = evening, .teams = 16},
        {.draw = {27, Jan, 1, Th}, .match = {9, Feb, 1, We}, .part_of_day = evening, .kind = 6, .teams = 8},
        {.draw = {1, Mar, 1, Mo}, .match = {12, Apr, 1, We}, .part_of_day = evening, .first_rules = 0, .replay_rules = 3,
         .kind = 6, .teams = 4, .legs = 2},
        {.draw = {20, Apr, 1, Th}, .match = {21, May, 1, Su}, .venue = 4, .kind = 6, .teams = 2, .gap = 4},
    });
    // clang-format on
    return make_round_rows(data, cup.season_year);
}

const CUP_ROW portugal_cup_rows_table[] = {
    {.stem = "por_cup", .record = &PORTUGUESE_CUP, .ruling_body = 23, .entrants = 184, .pot = 800000,
     .set_teams = por_cup_entry, .round_rows = por_cup_rounds},
};

}  // namespace

std::span<const CUP_ROW> portugal_cup_rows() { return portugal_cup_rows_table; }
