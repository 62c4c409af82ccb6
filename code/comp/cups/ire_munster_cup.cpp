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

// The match is exact and case-sensitive against the club's English name, so a club renamed in the
// database no longer counts. A club without a name block is not a match.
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
        // Sixteen senior league places plus four for the named clubs; set_teams fills the list in
        // that order and pads it to this total.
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
            // The else keeps a club out of the second list once it is in the first, so it cannot
            // be entered twice.
            if (club_in_division(*club, IRISH_MUNSTER_SENIOR_LEAGUE) && candidates.size() < 40) candidates.push_back(club);
            else if (plays_in_irish_national_division(*club) && named.size() < 4 && is_named_munster_club(club))
                named.push_back(club);
        }
        shuffle_top(candidates, 16);
        // A short senior league is topped up with the best Irish clubs not yet in, before the named clubs.
        ENTRY_LIST list(entrants, 16);
        list.add_clubs(candidates, 0, 16);
        // Counted before the top-up, so the note on a short list tells how many clubs came in by
        // right: 12 from the league and 4 named give 16.
        const int found = list.size() + static_cast<int>(named.size());
        if (list.size() < 16) {
            std::vector<CLUB*> others;
            const std::int32_t ireland = record ? record->nation : -1;
            for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
                CLUB* club = club_at(c);
                // The named clubs are not in the list yet, so they are excluded separately;
                // otherwise one could be taken here and added again below.
                if (club && club->nation == ireland && !list.contains(club->id) &&
                    std::find(named.begin(), named.end(), club) == named.end())
                    others.push_back(club);
            }
            std::stable_sort(others.begin(), others.end(),
                             [](const CLUB* a, const CLUB* b) { return compare_clubs_by_reputation(a, b) < 0; });
            note_short_list(found, list.add_clubs(others, 0));
        }
        // Padding to exactly 16 keeps the named clubs in slots 16-19, where the third round looks
        // for its four new entrants (first_new = 16). With 15 clubs and no padding, the first
        // named club would land in slot 15 and start in the first round.
        entrants.resize(16, CUP_ENTRANT{-1, 0, 0});
        for (CLUB* club : named) entrants.push_back(CUP_ENTRANT{club->id, 0, 0});
        // Taken before the list is padded to 20. Three named clubs give 19 entries and a false
        // here; 14 league clubs with four named give 20 and a true, but the two empty places among
        // the first 16 are caught by the loop below, and the result is 0.
        const bool full = static_cast<int>(entrants.size()) == entrant_total;
        entrants.resize(static_cast<std::size_t>(entrant_total), CUP_ENTRANT{-1, 0, 0});
        bool complete = full;
        for (const CUP_ENTRANT& e : entrants) complete = complete && e.team >= 0;
        return complete ? 1 : 0;
    }

    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const KNOCKOUT_ROW rows[] = {
            {.draw = {1, Aug, 0, Tu}, .match = {23, Aug, 0, We}, .code = 10, .first_rules = 3, .teams = 16, .ties = 8,
             .new_entrants = 16},
            {.draw = {25, Aug, 0, Fr}, .match = {18, Oct, 0, We}, .code = 20, .first_rules = 3, .teams = 8, .ties = 4,
             .first_new = 20},
            {.draw = {20, Oct, 0, Fr}, .match = {17, Jan, 1, We}, .code = 120, .first_rules = 3, .teams = 8, .ties = 4,
             .new_entrants = 4, .first_new = 16},
            {.draw = {19, Jan, 1, Fr}, .match = {14, Mar, 1, We}, .code = 130, .first_rules = 3, .teams = 4, .ties = 2},
            {.draw = {15, Mar, 1, Th}, .match = {9, May, 1, We}, .part_of_day = afternoon, .venue = 512, .code = 150,
             .first_rules = 3, .kind = 6, .teams = 2, .ties = 1},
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
