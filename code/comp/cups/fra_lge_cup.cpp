// The French league cup of the three national divisions: 58 clubs, seven single-match rounds decided on the
// day. The third division and the weaker half of the second (promoted last season, or placed below tenth) play
// the first round, the rest of the second division joins in the second and the first division in the third;
// the final at the nation's largest ground.
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/comp/cups/french_cups.h"
#include "code/comp/fix_man.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

class FRA_LGE_CUP : public NATIONAL_CUP {
public:
    FRA_LGE_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 9;
        substitutions = 5;
        entrant_total = 58;
        pot = 500000;
        open(year, competition, 12, false);
    }

    int set_teams() override
    {
        ENTRY_LIST list(entrants, entrant_total);
        list.add_division(FRENCH_NATIONAL, 0);
        for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
            const CLUB* club = club_at(c);
            if (!club || !club_in_division(*club, FRENCH_SECOND_DIVISION)) continue;
            const std::int32_t last = club->last_division;
            const int place = club->last_position;
            const bool promoted = FRENCH_NATIONAL >= 0 && last == FRENCH_NATIONAL;
            const bool weak = last != FRENCH_FIRST_DIVISION && place > 10;
            if (promoted || weak) list.add(club, 0);
        }
        // The rest of the second division; the clubs already taken are skipped.
        list.add_division(FRENCH_SECOND_DIVISION, 0);
        list.add_division(FRENCH_FIRST_DIVISION, 0);
        return close_list(list);
    }

    void apply_match_rules(FIXTURE& fixture) override { french_cup_match_rules(fixture, substitutes, substitutions); }

    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const KNOCKOUT_ROW data[] = {
            {.draw = {1, Sep, 0, Th}, .match = {5, Oct, 0, Tu}, .code = 10, .first_rules = 3, .teams = 28, .ties = 14,
             .new_entrants = 28, .winner_prize = 300000},
            {.draw = {6, Oct, 0, We}, .match = {16, Nov, 0, Tu}, .code = 20, .first_rules = 3, .teams = 24, .ties = 12,
             .new_entrants = 10, .first_new = 28, .winner_prize = 300000},
            {.draw = {17, Nov, 0, We}, .match = {8, Jan, 1, Sa}, .code = 30, .first_rules = 3, .teams = 32, .ties = 16,
             .new_entrants = 20, .first_new = 38, .winner_prize = 300000},
            {.draw = {9, Jan, 1, Su}, .match = {29, Jan, 1, Sa}, .code = 110, .first_rules = 3, .teams = 16, .ties = 8,
             .first_new = 38, .winner_prize = 300000},
            {.draw = {3, Feb, 1, Su}, .match = {19, Feb, 1, Sa}, .code = 120, .first_rules = 3, .teams = 8, .ties = 4,
             .winner_prize = 300000},
            {.draw = {4, Mar, 1, Fr}, .match = {1, Apr, 1, Sa}, .code = 130, .first_rules = 3, .kind = 6, .teams = 4,
             .ties = 2, .winner_prize = 300000},
            {.draw = {2, Apr, 1, Su}, .match = {22, Apr, 1, Sa}, .venue = 0x40, .code = 150, .first_rules = 3,
             .kind = 6, .teams = 2, .ties = 1, .winner_prize = 1500000},
        };
        // clang-format on
        return make_round_rows(data, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_fra_lge_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<FRA_LGE_CUP>(year, record);
}
