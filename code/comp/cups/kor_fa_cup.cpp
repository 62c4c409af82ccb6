// The Korean national cup: twenty-two clubs from outside the league, drawn among the best-reputed, and the
// league's ten clubs; five single-match rounds in October and November decided on the day.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

class KOR_FA_CUP : public NATIONAL_CUP {
public:
    KOR_FA_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        entrant_total = 32;
        pot = 200000;
        open(year, competition, 42, false);
    }

    int set_teams() override
    {
        const std::int32_t korea = record ? record->nation : -1;
        std::vector<CLUB*> others;
        for (std::int32_t c = 0; c < club_table_clubs() && others.size() < 100; ++c) {
            CLUB* club = club_at(c);
            if (club && korea >= 0 && club->nation == korea && !club_in_division(*club, SOUTH_KOREA_LEAGUE))
                others.push_back(club);
        }
        shuffle_top(others, 22);
        ENTRY_LIST list(entrants, entrant_total);
        list.add_clubs(others, 0, 22);
        list.add_division(SOUTH_KOREA_LEAGUE, 0);
        return close_list(list);
    }

    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const CUP_ROW_DATA data[] = {
            {21, Oct, 0, Mo, 30, Oct, 0, We, evening,   0, 100, 0, 3, 0, 0, 4, 32, 16, 32, 0, 0, 1, 3, 0, -1, 0},
            {31, Oct, 0, Th,  3, Nov, 0, Sa, afternoon, 0, 110, 0, 3, 0, 0, 4, 16,  8,  0, 0, 0, 1, 8, 0, -1, 0},
            { 4, Nov, 0, Su,  7, Nov, 0, We, evening,   0, 120, 0, 3, 3, 0, 6,  8,  4,  0, 0, 0, 1, 0, 0, -1, 0},
            { 8, Nov, 0, Th, 17, Nov, 0, Sa, afternoon, 0, 130, 0, 3, 3, 0, 6,  4,  2,  0, 0, 0, 1, 0, 0, -1, 0},
            {18, Nov, 0, Su, 25, Nov, 0, Su, afternoon, 4, 150, 0, 3, 0, 0, 6,  2,  1,  0, 0, 0, 1, 7, 0, -1, 0},
        };
        // clang-format on
        return make_round_rows(data, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_kor_fa_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<KOR_FA_CUP>(year, record);
}
