// The Leinster senior cup: four clubs of the Leinster senior league and twelve national-division clubs based
// in Leinster, four rounds.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/irish_cups.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// Fills sixteen places in one pass over the club table and plays them down through four halving
// rounds. set_teams draws the senior league clubs at random but takes the national ones in table
// order, then tops up a short list from the nation. Places still empty are padded with -1, so the
// first round has its sixteen slots.
class IRE_LEINSTER_CUP : public NATIONAL_CUP {
public:
    IRE_LEINSTER_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        entrant_total = 16;
        pot = 100000;
        open(year, competition, irish_ruling_body_index, false);
    }

    int set_teams() override
    {
        std::vector<CLUB*> candidates, national;
        for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
            CLUB* club = club_at(c);
            if (!club) continue;
            // The cap is part of the condition, so a league club past the fortieth falls through
            // to the national test instead of being skipped outright.
            if (club_in_division(*club, IRISH_LEINSTER_SENIOR_LEAGUE) && candidates.size() < 40) candidates.push_back(club);
            else if (plays_in_irish_national_division(*club) && is_leinster_club(club) && national.size() < 12)
                national.push_back(club);
        }
        // Has to run before add_clubs, which is given a limit of four; otherwise the earliest
        // clubs of the table would be favoured.
        shuffle_top(candidates, 4);
        ENTRY_LIST list(entrants, entrant_total);
        list.add_clubs(candidates, 0, 4);
        list.add_clubs(national, 0);
        // Saved before the top-up changes the list, so the note receives the count of clubs
        // originally found: four league and nine national clubs give 13.
        const int found = list.size();
        if (found < entrant_total) note_short_list(found, list.top_up_from_nation(record ? record->nation : -1, 0));
        // Measured before the padding, so blank places cannot make a short list count as full.
        const bool full = list.size() == entrant_total;
        entrants.resize(static_cast<std::size_t>(entrant_total), CUP_ENTRANT{-1, 0, 0});
        return full ? 1 : 0;
    }

    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const KNOCKOUT_ROW rows[] = {
            {.draw = {1, Aug, 0, Tu}, .match = {23, Aug, 0, We}, .code = 40, .first_rules = 3, .teams = 16, .ties = 8,
             .new_entrants = 16},
            {.draw = {25, Aug, 0, Fr}, .match = {18, Oct, 0, We}, .code = 120, .first_rules = 3, .teams = 8, .ties = 4},
            {.draw = {20, Oct, 0, Fr}, .match = {17, Jan, 1, We}, .code = 130, .first_rules = 3, .teams = 4, .ties = 2},
            {.draw = {19, Jan, 1, We}, .match = {14, Mar, 1, We}, .code = 150, .first_rules = 3, .teams = 2, .ties = 1},
        };
        // clang-format on
        return make_round_rows(rows, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_ire_leinster_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<IRE_LEINSTER_CUP>(year, record);
}
