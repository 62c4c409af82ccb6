// The English non-league trophy: 32 clubs from below the league, five rounds with replays in the first three
// and two-legged semi-finals.
#include "base/report.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/english_levels.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

class ENG_FA_TROPHY : public NATIONAL_CUP {
public:
    ENG_FA_TROPHY(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 5;
        substitutions = 3;
        entrant_total = 32;
        pot = 300000;
        open(year, competition, english_ruling_body_index, false);
    }

    int set_teams() override
    {
        const ENGLISH_LEVELS lv = english_levels();
        const std::int32_t nation = record ? record->nation : -1;
        ENTRY_LIST list(entrants, entrant_total);
        std::vector<CLUB*> lower;
        for (std::int32_t c = 0; c < club_table_clubs() && lower.size() < 100; ++c) {
            CLUB* club = club_at(c);
            if (!club || club->nation != nation || club->division < 0) continue;
            if (plays_in_other_nations_league(club, nation)) continue;
            if (lv.is_league_or_fifth(club->division) || club->division == lv.placeholder) continue;
            lower.push_back(club);
        }
        shuffle_top(lower, 10);
        list.add_clubs(lower, 0, 10);
        list.add_division(lv.level[4], 0);
        const int found = list.size();
        if (found < entrant_total) note_short_list(found, list.top_up_from_nation(nation, 0));
        const bool full = list.size() == entrant_total;
        entrants.resize(static_cast<std::size_t>(entrant_total), CUP_ENTRANT{-1, 0, 0});
        return full ? 1 : 0;
    }

    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const CUP_ROW_DATA rows[] = {
            {17, Nov, 0, Su, 13, Jan, 1, Sa, afternoon, 0, 20, 0, 0, 3, 3, 4, 32, 16, 32, 0, 1, 1, 3, 0, 1750, 0},
            {14, Jan, 1, Su, 10, Feb, 1, Sa, afternoon, 0, 30, 0, 0, 3, 3, 4, 16, 8, 0, 0, 1, 1, 3, 0, 2000, 0},
            {12, Feb, 1, Mo, 3, Mar, 1, Sa, afternoon, 0, 40, 0, 0, 3, 3, 4, 8, 4, 0, 0, 1, 1, 3, 0, 2500, 0},
            {4, Mar, 1, Su, 21, Apr, 1, Sa, afternoon, 0, 130, 0, 0, 7, 0, 6, 4, 2, 0, 0, 0, 2, 7, 0, 5000, 0},
            {30, Apr, 1, Mo, 20, May, 1, Su, afternoon, 0x4000, 150, 0, 3, 0, 0, 6, 2, 1, 0, 0, 0, 1, 0, 0, 15000, 7500},
        };
        // clang-format on
        return make_round_rows(rows, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_eng_fa_trophy(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<ENG_FA_TROPHY>(year, record);
}
