// The Korean national cup: twenty-two clubs from outside the league, drawn among the best-reputed, and the
// league's ten clubs; five single-match rounds in October and November decided on the day.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// Builds a 32-place entry list, outside clubs first and the league division after them, and
// describes a bracket that halves from 32 teams to 2. The constructor sets the entry total that
// set_teams uses as the list's limit, and the rows of round_rows have to agree with that total.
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
        // Without a competition record the nation is -1, and the korea >= 0 test below then
        // rejects every club, including those whose own nation is negative.
        const std::int32_t korea = record ? record->nation : -1;
        std::vector<CLUB*> others;
        // The scan stops at 100 collected clubs, so clubs later in the table are not considered.
        for (std::int32_t c = 0; c < club_table_clubs() && others.size() < 100; ++c) {
            CLUB* club = club_at(c);
            if (club && korea >= 0 && club->nation == korea && !club_in_division(*club, SOUTH_KOREA_LEAGUE))
                others.push_back(club);
        }
        // This must come before add_clubs, which is asked for 22 clubs: 22 outsiders and ten
        // league clubs make 32.
        shuffle_top(others, 22);
        ENTRY_LIST list(entrants, entrant_total);
        list.add_clubs(others, 0, 22);
        list.add_division(SOUTH_KOREA_LEAGUE, 0);
        return close_list(list);
    }

    // Only the first row brings in new entrants, all 32, so each later row's teams equal the ties
    // before it: 16 ties leave 16 teams, then 8, 4 and 2.
    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const KNOCKOUT_ROW data[] = {
            {.draw = {21, Oct, 0, Mo}, .match = {30, Oct, 0, We}, .code = 100, .first_rules = 3, .teams = 32,
             .ties = 16, .new_entrants = 32, .gap = 3},
            {.draw = {31, Oct, 0, Th}, .match = {3, Nov, 0, Sa}, .part_of_day = afternoon, .code = 110,
             .first_rules = 3, .teams = 16, .ties = 8, .gap = 8},
            {.draw = {4, Nov, 0, Su}, .match = {7, Nov, 0, We}, .code = 120, .first_rules = 3, .replay_rules = 3,
             .kind = 6, .teams = 8, .ties = 4},
            {.draw = {8, Nov, 0, Th}, .match = {17, Nov, 0, Sa}, .part_of_day = afternoon, .code = 130,
             .first_rules = 3, .replay_rules = 3, .kind = 6, .teams = 4, .ties = 2},
            {.draw = {18, Nov, 0, Su}, .match = {25, Nov, 0, Su}, .part_of_day = afternoon, .venue = 4, .code = 150,
             .first_rules = 3, .kind = 6, .teams = 2, .ties = 1, .gap = 7},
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
