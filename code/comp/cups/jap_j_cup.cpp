// The Japanese league cup of the two professional divisions: 28 clubs. The second division and twelve of the
// first play the first round over two legs; the four first-division clubs with the lowest drawn seeds join in
// the second. Every round before the one-match final is two legs a week apart.
#include "base/random.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

class JAP_J_CUP : public NATIONAL_CUP {
public:
    JAP_J_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 5;
        substitutions = 3;
        entrant_total = 28;
        pot = 2000000;
        open(year, competition, 20, false);
    }

    int set_teams() override
    {
        ENTRY_LIST list(entrants, entrant_total);
        list.add_division(JAPANESE_J_LEAGUE_2, 0);
        for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
            const CLUB* club = club_at(c);
            if (club && club_in_division(*club, JAPANESE_J_LEAGUE_1)) list.add(club, static_cast<std::int8_t>(random_number(20)));
        }
        const int result = close_list(list);
        sort_last_by_seed(entrants, 16);
        return result;
    }

    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const KNOCKOUT_ROW data[] = {
            {.draw = {10, Feb, 0, any_day}, .match = {12, Apr, 0, We}, .code = 10, .replay_rules = 3, .teams = 24,
             .ties = 12, .new_entrants = 24, .legs = 2, .gap = 7},
            {.draw = {20, Apr, 0, Th}, .match = {5, Jul, 0, We}, .code = 20, .replay_rules = 3, .teams = 16, .ties = 8,
             .new_entrants = 4, .first_new = 24, .legs = 2, .gap = 7},
            {.draw = {13, Jul, 0, Th}, .match = {30, Aug, 0, We}, .code = 120, .replay_rules = 3, .teams = 8, .ties = 4,
             .legs = 2, .gap = 7},
            {.draw = {7, Sep, 0, Th}, .match = {11, Oct, 0, We}, .code = 130, .replay_rules = 3, .kind = 6, .teams = 4,
             .ties = 2, .legs = 2, .gap = 7},
            {.draw = {19, Oct, 0, Th}, .match = {4, Nov, 0, Sa}, .part_of_day = afternoon, .venue = 4, .code = 150,
             .first_rules = 3, .kind = 6, .teams = 2, .ties = 1},
        };
        // clang-format on
        return make_round_rows(data, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_jap_j_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<JAP_J_CUP>(year, record);
}
