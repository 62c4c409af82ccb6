// The Scottish challenge cup of the three lower league divisions: 30 clubs, the last two in club-table order
// entering in the second round.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/scottish_levels.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

class SCO_CHAL_CUP : public NATIONAL_CUP {
public:
    SCO_CHAL_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        entrant_total = 30;
        pot = 200000;
        open(year, competition, scottish_ruling_body_index, false);
    }

    int set_teams() override
    {
        const SCOTTISH_LEVELS lv = scottish_levels();
        ENTRY_LIST list(entrants, entrant_total);
        for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
            const CLUB* club = club_at(c);
            if (club && lv.level_of(club->division) >= 1) list.add(club, 0);
        }
        const int found = list.size();
        if (found < entrant_total) note_short_list(found, list.top_up_from_nation(record ? record->nation : -1, 0));
        const bool full = list.size() == entrant_total;
        entrants.resize(static_cast<std::size_t>(entrant_total), CUP_ENTRANT{-1, 0, 0});
        return full ? 1 : 0;
    }

    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const CUP_ROW_DATA rows[] = {
            {28, Jun, 0, Su, 10, Aug, 0, Tu, evening, 0, 10, 0, 3, 0, 0, 4, 28, 14, 28, 0, 0, 1, 0, 0, -1, 0},
            {12, Aug, 0, Th, 17, Aug, 0, Tu, evening, 0, 20, 0, 3, 0, 0, 4, 16, 8, 2, 28, 0, 1, 0, 0, -1, 0},
            {19, Aug, 0, Th, 24, Aug, 0, Tu, afternoon, 0, 120, 0, 3, 0, 0, 6, 8, 4, 0, 0, 0, 1, 0, 0, -1, 0},
            {26, Aug, 0, Th, 31, Aug, 0, Tu, evening, 0, 130, 0, 3, 0, 0, 6, 4, 2, 0, 0, 0, 1, 0, 0, -1, 0},
            {2, Sep, 0, Th, 14, Oct, 0, Su, afternoon, 40, 150, 0, 3, 0, 0, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
        };
        // clang-format on
        return make_round_rows(rows, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_sco_chal_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<SCO_CHAL_CUP>(year, record);
}
