// The Finnish national cup: 76 clubs. Forty-four lower clubs drawn among the best-reputed and the first
// division play from the third round; the premier division's clubs placed fifth or lower last season join in
// the fifth round, its top four in the sixth. Every tie one match decided on the day.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

class FIN_CUP : public NATIONAL_CUP {
public:
    FIN_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 7;
        substitutions = 3;
        entrant_total = 76;
        pot = 200000;
        open(year, competition, 11, false);
    }

    int set_teams() override
    {
        std::vector<CLUB*> lower;
        for (std::int32_t c = 0; c < club_table_clubs() && lower.size() < 80; ++c) {
            CLUB* club = club_at(c);
            if (club && club_in_any(*club, {FINNISH_SECOND_DIVISION_NORTH, FINNISH_SECOND_DIVISION_WEST,
                                            FINNISH_SECOND_DIVISION_SOUTH, FINNISH_SECOND_DIVISION_EAST,
                                            FINNISH_LOWER_DIVISION}))
                lower.push_back(club);
        }
        shuffle_top(lower, 44);
        ENTRY_LIST list(entrants, entrant_total);
        list.add_clubs(lower, 0, 44);
        const int found = list.size();
        if (found < 44) {
            // The nation's best clubs outside the two divisions make up the lower places.
            for (CLUB* club : nation_clubs_not_entered(record ? record->nation : -1, entrants)) {
                if (list.size() >= 44) break;
                if (!club_in_any(*club, {FINNISH_PREMIER_DIVISION, FINNISH_FIRST_DIVISION})) list.add(club, 0);
            }
            note_short_list(found, list.size() - found);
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
        return close_list(list) && found >= 44 ? 1 : 0;
    }

    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const CUP_ROW_DATA data[] = {
            {15, Apr, 0, Sa, 29, Apr, 0, Sa, afternoon, 0,  30, 0, 3, 0, 0, 4, 64, 32, 64,  0, 0, 1, 0, 0, -1, 0},
            { 3, May, 0, Th, 16, May, 0, We, evening,   0,  40, 0, 3, 0, 0, 4, 32, 16,  0,  0, 0, 1, 0, 0, -1, 0},
            { 5, Jun, 0, Tu, 21, Jun, 0, Th, evening,   0,  50, 0, 3, 0, 0, 4, 24, 12,  8, 64, 0, 1, 0, 0, -1, 0},
            {22, Jun, 0, Fr, 25, Jul, 0, We, evening,   0,  60, 0, 3, 0, 0, 4, 16,  8,  4, 72, 0, 1, 0, 0, -1, 0},
            {27, Jul, 0, Fr, 19, Sep, 0, We, evening,   0, 120, 0, 3, 0, 0, 6,  8,  4,  0,  0, 0, 1, 0, 0, -1, 0},
            {21, Sep, 0, Fr, 17, Oct, 0, We, evening,   0, 130, 0, 3, 0, 0, 6,  4,  2,  0,  0, 0, 1, 0, 0, -1, 0},
            {18, Oct, 0, Th, 10, Nov, 0, Sa, afternoon, 4, 150, 0, 3, 0, 0, 6,  2,  1,  0,  0, 0, 1, 0, 0, -1, 0},
        };
        // clang-format on
        return make_round_rows(data, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_fin_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<FIN_CUP>(year, record);
}
