// The Polish league cup: 64 clubs in six single-match rounds. The first division's clubs outside last season's
// top seven, the second division and the third level fill the places first (in that order), last season's top
// seven of the first division the last ones; every club plays from the first round.
#include <algorithm>

#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// Builds a 64-club field with last season's best first division clubs behind the others, and dates
// its six rounds. set_teams uses two lists on the same entrants vector: a shortened one for the
// other clubs, then a full one that takes those clubs again and adds the best. The test below
// splits the first division for both steps, so no club falls into both groups. It needs the club
// in that division now and last season, placed 1 to 7; a promoted club therefore counts among the
// others.
bool top_seven(const CLUB& club)
{
    const std::int32_t last = club.last_division;
    const int place = club.last_position;
    return club_in_division(club, POLISH_FIRST_DIVISION) && last == POLISH_FIRST_DIVISION && place >= 1 && place < 8;
}

class POL_LGE_CUP : public NATIONAL_CUP {
public:
    POL_LGE_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 7;
        substitutions = 3;
        // Equals the new entrants of the first row; no later row brings in clubs, so six rounds
        // halve it: 64, 32, 16, 8, 4, 2.
        entrant_total = 64;
        pot = 400000;
        open(year, competition, 31, false);
    }

    int set_teams() override
    {
        std::vector<CLUB*> best;
        // The cap of 64 keeps the size of the early list from going below zero. With seven clubs
        // found, it has 57 places.
        for (std::int32_t c = 0; c < club_table_clubs() && best.size() < 64; ++c)
            if (CLUB* club = club_at(c); club && top_seven(*club)) best.push_back(club);
        // The earlier groups leave room for the top seven.
        ENTRY_LIST early(entrants, entrant_total - static_cast<int>(best.size()));
        for (std::int32_t c = 0; c < club_table_clubs() && !early.full(); ++c)
            if (const CLUB* club = club_at(c); club && club_in_division(*club, POLISH_FIRST_DIVISION) && !top_seven(*club))
                early.add(club, 0);
        // The order of these calls is the priority: if 9 clubs of the first division and 20 of the
        // second are in, 28 of the 57 places remain for the lower division.
        early.add_division(POLISH_SECOND_DIVISION, 0);
        early.add_division(POLISH_LOWER_DIVISION, 0, record ? record->nation : -1);
        // A copy is needed because the second list writes to the vector that the loop would
        // otherwise be reading.
        std::vector<CUP_ENTRANT> held = entrants;
        ENTRY_LIST list(entrants, entrant_total);
        for (const CUP_ENTRANT& e : held) list.add(club_at(e.team), 0);
        // Added last, into the places the early list left free.
        list.add_clubs(best, 0);
        return close_list(list);
    }

    // Only the first draw falls in the year the season starts; the matches and the later draws
    // have year offset 1. The prize is zero in each round but the final.
    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const KNOCKOUT_ROW data[] = {
            {.draw = {1, Nov, 0, Mo}, .match = {5, Jan, 1, Su}, .part_of_day = afternoon, .venue = 42, .code = 10,
             .first_rules = 3, .teams = 64, .ties = 32, .new_entrants = 64, .winner_prize = 0},
            {.draw = {6, Jan, 1, Mo}, .match = {12, Jan, 1, Su}, .part_of_day = afternoon, .venue = 42, .code = 20,
             .first_rules = 1, .teams = 32, .ties = 16, .winner_prize = 0},
            {.draw = {13, Jan, 1, Mo}, .match = {14, May, 1, Su}, .part_of_day = afternoon, .venue = 42, .code = 30,
             .first_rules = 1, .teams = 16, .ties = 8, .winner_prize = 0},
            {.draw = {15, May, 1, Mo}, .match = {21, May, 1, Su}, .part_of_day = afternoon, .venue = 42, .code = 120,
             .first_rules = 1, .teams = 8, .ties = 4, .winner_prize = 0},
            {.draw = {22, May, 1, Mo}, .match = {3, Jun, 1, Su}, .part_of_day = afternoon, .venue = 42, .code = 130,
             .first_rules = 1, .teams = 4, .ties = 2, .winner_prize = 0},
            {.draw = {3, Jun, 1, Mo}, .match = {10, Jun, 1, Su}, .part_of_day = afternoon, .venue = 1024, .code = 150,
             .first_rules = 3, .kind = 6, .teams = 2, .ties = 1, .winner_prize = 727000},
        };
        // clang-format on
        return make_round_rows(data, season_year);
    }
};

}  // namespace

// The constructor does the whole set-up, so the caller receives a cup that is already opened, and
// owns it.
std::unique_ptr<COMP> construct_pol_lge_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<POL_LGE_CUP>(year, record);
}
