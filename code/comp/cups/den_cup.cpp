// The Danish national cup: 92 clubs. Up to 48 lower-division clubs and the second division play the first
// round; the first division joins in the second and third rounds (eight each), the premier division in the
// fourth and fifth (six each). Two-legged semi-finals in March, the final on 1 June.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

class DEN_CUP : public NATIONAL_CUP {
public:
    DEN_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        entrant_total = 92;
        pot = 800000;
        open(year, competition, 8, false);
        substitutes = 4;
        substitutions = 3;
    }

    int setup_rules() override
    {
        const int result = NATIONAL_CUP::setup_rules();
        substitutes = 4;
        substitutions = 3;
        return result;
    }

    int set_teams() override
    {
        const std::int32_t denmark = record ? record->nation : -1;
        ENTRY_LIST list(entrants, entrant_total);
        int lower = 0;
        for (std::int32_t c = 0; c < club_table_clubs() && lower < 48; ++c) {
            const CLUB* club = club_at(c);
            if (club && denmark >= 0 && club->nation == denmark && club_in_division(*club, DANISH_KVALIFIKATIONSRAKKEN))
                lower += list.add(club, 0) ? 1 : 0;
        }
        list.add_division(DANISH_SECOND_DIVISION, 0, denmark);
        list.add_division(DANISH_FIRST_DIVISION, 0);
        list.add_division(DANISH_PREMIER_DIVISION, 0);
        return close_list(list);
    }

    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const CUP_ROW_DATA data[] = {
            { 1, Aug, 0, Fr, 12, Aug, 0, We, evening, 0,  10, 1, 3, 0, 0, 4, 64, 32, 64,  0, 0, 1, 0, 0, -1, 0},
            {14, Aug, 0, Fr, 19, Aug, 0, We, evening, 0,  20, 1, 3, 0, 0, 4, 40, 20,  8, 64, 0, 1, 0, 0, -1, 0},
            {21, Aug, 0, Fr, 26, Aug, 0, We, evening, 0,  30, 1, 3, 0, 0, 4, 28, 14,  8, 72, 0, 1, 0, 0, -1, 0},
            {28, Aug, 0, Fr,  5, Sep, 0, We, evening, 0,  40, 1, 3, 0, 0, 4, 20, 10,  6, 80, 0, 1, 0, 0, -1, 0},
            { 7, Sep, 0, Fr, 12, Sep, 0, We, evening, 0,  50, 1, 3, 0, 0, 4, 16,  8,  6, 86, 0, 1, 0, 0, -1, 0},
            {14, Sep, 0, Fr, 19, Sep, 0, We, evening, 0, 120, 1, 3, 0, 0, 6,  8,  4,  0,  0, 0, 1, 0, 0, -1, 0},
            {21, Sep, 0, Fr, 20, Mar, 1, We, evening, 0, 130, 0, 0, 3, 0, 6,  4,  2,  0,  0, 0, 2, 7, 0, -1, 0},
            {29, Mar, 1, Fr,  1, Jun, 1, Th, evening, 4, 150, 0, 3, 0, 0, 6,  2,  1,  0,  0, 0, 1, 0, 0, -1, 0},
        };
        // clang-format on
        return make_round_rows(data, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_den_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<DEN_CUP>(year, record);
}
