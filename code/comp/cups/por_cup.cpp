// The Portuguese national cup: 184 clubs. The third level's groups and the lower levels fill 148 places (no
// reserve side among them) and play the first round; the second division joins in the second round, the first
// division in the third. The last entrant changes places with one drawn up to 17 places before it.
#include <utility>

#include "base/random.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

constexpr int lower_places = 148;

class POR_CUP : public NATIONAL_CUP {
public:
    POR_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        entrant_total = 184;
        pot = 800000;
        open(year, competition, 23, false);
    }

    int set_teams() override
    {
        const std::int32_t portugal = record ? record->nation : -1;
        ENTRY_LIST list(entrants, entrant_total);
        const auto walk = [&](auto&& wanted) {
            for (std::int32_t c = 0; c < club_table_clubs() && list.size() < lower_places; ++c) {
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
        const int result = close_list(list);
        swap_last_entrant(entrants, random_number(18));
        return result;
    }

    std::vector<CUP_ROUND> round_rows() override
    {
        // Row 2 (the third round) is one match decided on the day like its neighbours.
        // clang-format off
        const CUP_ROW_DATA data[] = {
            {10, Sep, 0, Fr, 19, Sep, 0, Su, afternoon, 0,  10, 0, 3, 0, 0, 4, 148, 74, 148,   0, 0, 1, 3, 0, -1, 0},
            {20, Sep, 0, Th,  5, Oct, 0, Tu, afternoon, 0,  20, 0, 3, 0, 0, 4,  92, 46,  18, 148, 0, 1, 8, 0, -1, 0},
            { 6, Oct, 0, Mo, 14, Nov, 0, Su, afternoon, 0,  30, 0, 3, 0, 0, 4,  64, 32,  18, 166, 0, 1, 0, 0, -1, 0},
            {15, Nov, 0, Mo,  9, Jan, 1, Su, afternoon, 0,  40, 0, 3, 0, 0, 4,  32, 16,   0,   0, 0, 1, 0, 0, -1, 0},
            {10, Jan, 1, Mo, 26, Jan, 1, We, evening,   0,  50, 0, 3, 0, 0, 4,  16,  8,   0,   0, 0, 1, 7, 0, -1, 0},
            {27, Jan, 1, Th,  9, Feb, 1, We, evening,   0, 120, 0, 3, 0, 0, 6,   8,  4,   0,   0, 0, 1, 7, 0, -1, 0},
            { 1, Mar, 1, Mo, 12, Apr, 1, We, evening,   0, 130, 0, 0, 3, 0, 6,   4,  2,   0,   0, 0, 2, 7, 0, -1, 0},
            {20, Apr, 1, Th, 21, May, 1, Su, afternoon, 4, 150, 0, 3, 0, 0, 6,   2,  1,   0,   0, 0, 1, 4, 0, -1, 0},
        };
        // clang-format on
        return make_round_rows(data, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_por_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<POR_CUP>(year, record);
}
