// The Munster senior cup: sixteen clubs of the Munster senior league, joined in the quarter-finals by the
// four Munster clubs of the national divisions.
#include <algorithm>
#include <cstring>

#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/irish_cups.h"
#include "code/database/names/english_names.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

bool is_named_munster_club(const CLUB* club)
{
    const char* block = get_club_english_name_block(club);
    if (!block) return false;
    for (const char* name : {"Cork City", "Cobh Ramblers", "Waterford United", "Limerick F.C."})
        if (std::strcmp(block, name) == 0) return true;
    return false;
}

class IRE_MUNSTER_CUP : public NATIONAL_CUP {
public:
    IRE_MUNSTER_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        entrant_total = 20;
        pot = 100000;
        open(year, competition, irish_ruling_body_index, false);
    }

    int set_teams() override
    {
        std::vector<CLUB*> candidates, named;
        for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
            CLUB* club = club_at(c);
            if (!club) continue;
            if (club_in_division(*club, IRISH_MUNSTER_SENIOR_LEAGUE) && candidates.size() < 40) candidates.push_back(club);
            else if (plays_in_irish_national_division(*club) && named.size() < 4 && is_named_munster_club(club))
                named.push_back(club);
        }
        shuffle_top(candidates, 16);
        // A short senior league is topped up with the best Irish clubs not yet in, before the named clubs.
        ENTRY_LIST list(entrants, 16);
        list.add_clubs(candidates, 0, 16);
        const int found = list.size() + static_cast<int>(named.size());
        if (list.size() < 16) {
            std::vector<CLUB*> others;
            const std::int32_t ireland = record ? record->nation : -1;
            for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
                CLUB* club = club_at(c);
                if (club && club->nation == ireland && !list.contains(club->id) &&
                    std::find(named.begin(), named.end(), club) == named.end())
                    others.push_back(club);
            }
            std::stable_sort(others.begin(), others.end(),
                             [](const CLUB* a, const CLUB* b) { return compare_clubs_by_reputation(a, b) < 0; });
            note_short_list(found, list.add_clubs(others, 0));
        }
        entrants.resize(16, CUP_ENTRANT{-1, 0, 0});
        for (CLUB* club : named) entrants.push_back(CUP_ENTRANT{club->id, 0, 0});
        const bool full = static_cast<int>(entrants.size()) == entrant_total;
        entrants.resize(static_cast<std::size_t>(entrant_total), CUP_ENTRANT{-1, 0, 0});
        bool complete = full;
        for (const CUP_ENTRANT& e : entrants) complete = complete && e.team >= 0;
        return complete ? 1 : 0;
    }

    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const CUP_ROW_DATA rows[] = {
            {1, Aug, 0, Tu, 23, Aug, 0, We, evening, 0, 10, 0, 3, 0, 0, 4, 16, 8, 16, 0, 0, 1, 0, 0, -1, 0},
            {25, Aug, 0, Fr, 18, Oct, 0, We, evening, 0, 20, 0, 3, 0, 0, 4, 8, 4, 0, 20, 0, 1, 0, 0, -1, 0},
            {20, Oct, 0, Fr, 17, Jan, 1, We, evening, 0, 120, 0, 3, 0, 0, 4, 8, 4, 4, 16, 0, 1, 0, 0, -1, 0},
            {19, Jan, 1, Fr, 14, Mar, 1, We, evening, 0, 130, 0, 3, 0, 0, 4, 4, 2, 0, 0, 0, 1, 0, 0, -1, 0},
            {15, Mar, 1, Th, 9, May, 1, We, afternoon, 512, 150, 0, 3, 0, 0, 6, 2, 1, 0, 0, 0, 1, 0, 0, -1, 0},
        };
        // clang-format on
        return make_round_rows(rows, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_ire_munster_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<IRE_MUNSTER_CUP>(year, record);
}
