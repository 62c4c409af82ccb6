// The Japanese league cup of the two professional divisions: 28 clubs. The second division and twelve of the
// first play the first round over two legs; the four first-division clubs with the lowest drawn seeds join in
// the second. Every round before the one-match final is two legs a week apart.
#include "base/random.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

class JAP_J_CUP : public NATIONAL_CUP {
public:
    JAP_J_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 5;
        substitutions = 3;
        entrant_total = 28;
        pot = 2000000;
        open(year, competition, 20, false);
    }

    int set_teams() override
    {
        ENTRY_LIST list(entrants, entrant_total);
        list.add_division(JAPANESE_J_LEAGUE_2, 0);
        for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
            const CLUB* club = club_at(c);
            if (club && club_in_division(*club, JAPANESE_J_LEAGUE_1)) list.add(club, static_cast<std::int8_t>(random_number(20)));
        }
        const int result = close_list(list);
        sort_last_by_seed(entrants, 16);
        return result;
    }

    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const CUP_ROW_DATA data[] = {
            {10, Feb, 0, any_day, 12, Apr, 0, We, evening, 0, 10, 0, 0, 3, 0, 4, 24, 12, 24, 0, 0, 2, 7, 0, -1, 0},
            {20, Apr, 0, Th, 5, Jul, 0, We, evening,    0,  20, 0, 0, 3, 0, 4, 16, 8, 4, 24, 0, 2, 7, 0, -1, 0},
            {13, Jul, 0, Th, 30, Aug, 0, We, evening,   0, 120, 0, 0, 3, 0, 4,  8, 4, 0,  0, 0, 2, 7, 0, -1, 0},
            { 7, Sep, 0, Th, 11, Oct, 0, We, evening,   0, 130, 0, 0, 3, 0, 6,  4, 2, 0,  0, 0, 2, 7, 0, -1, 0},
            {19, Oct, 0, Th,  4, Nov, 0, Sa, afternoon, 4, 150, 0, 3, 0, 0, 6,  2, 1, 0,  0, 0, 1, 0, 0, -1, 0},
        };
        // clang-format on
        return make_round_rows(data, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_jap_j_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<JAP_J_CUP>(year, record);
}
