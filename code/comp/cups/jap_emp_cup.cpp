// The Emperor's cup: 80 clubs. Forty-seven regional clubs, two university clubs and three of the third
// national level (each drawn among the best-reputed of its list) and the second division play from the first
// round; the first division, ordered by last season's place, joins in the third round. The final on 24 December.
#include <algorithm>

#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

class JAP_EMP_CUP : public NATIONAL_CUP {
public:
    JAP_EMP_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 5;
        substitutions = 3;
        entrant_total = 80;
        pot = 7000000;
        open(year, competition, 20, false);
    }

    int set_teams() override
    {
        const std::int32_t japan = record ? record->nation : -1;
        std::vector<CLUB*> regional, university, third, other;
        for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
            CLUB* club = club_at(c);
            if (!club || japan < 0 || club->nation != japan || club->division < 0) continue;
            if (club_in_division(*club, JAPANESE_ADMINISTRATIVE_DIVISION)) {
                if (regional.size() < 100) regional.push_back(club);
            } else if (club_in_division(*club, JAPANESE_UNIVERSITY_LEAGUE)) {
                if (university.size() < 30) university.push_back(club);
            } else if (club_in_division(*club, JAPANESE_FOOTBALL_LEAGUE)) {
                if (third.size() < 30) third.push_back(club);
            } else if (!club_in_any(*club, {JAPANESE_J_LEAGUE_1, JAPANESE_J_LEAGUE_2})) {
                if (other.size() < 6) other.push_back(club);
            }
        }
        // With no club anywhere else the last regional club is set aside and never enters.
        if (other.empty() && !regional.empty()) {
            other.push_back(regional.back());
            regional.pop_back();
        }
        const bool enough = regional.size() >= 47 && university.size() >= 2 && third.size() >= 3 && !other.empty();
        shuffle_top(regional, 47);
        shuffle_top(university, 2);
        shuffle_top(third, 3);
        ENTRY_LIST list(entrants, entrant_total);
        list.add_clubs(regional, 0, 47);
        list.add_clubs(university, 0, 2);
        list.add_clubs(third, 0, 3);
        if (!enough) debug_text("%s %d: the regional, university and third-level lists are short", record ? record->name : "?", season_year);
        // The short lower lists are made up from the nation's best clubs outside the two divisions before
        // those enter, so the first division still joins in the third round.
        const int lower_wanted = 52;
        if (list.size() < lower_wanted) {
            for (CLUB* club : nation_clubs_not_entered(japan, entrants)) {
                if (list.size() >= lower_wanted) break;
                if (!club_in_any(*club, {JAPANESE_J_LEAGUE_1, JAPANESE_J_LEAGUE_2}) &&
                    std::find(other.begin(), other.end(), club) == other.end())
                    list.add(club, 0);
            }
        }
        list.add_division(JAPANESE_J_LEAGUE_2, 0);
        const int first_division_start = list.size();
        for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
            const CLUB* club = club_at(c);
            if (club && club_in_division(*club, JAPANESE_J_LEAGUE_1)) list.add(club, club->last_position);
        }
        (void)first_division_start;
        const int result = close_list(list) && enough ? 1 : 0;
        sort_last_by_seed(entrants, 16);
        return result;
    }

    std::vector<CUP_ROUND> round_rows() override
    {
        // clang-format off
        const KNOCKOUT_ROW data[] = {
            {.draw = {3, May, 0, We}, .match = {10, May, 0, We}, .code = 10, .first_rules = 3, .teams = 64, .ties = 32,
             .new_entrants = 64},
            {.draw = {15, May, 0, Mo}, .match = {17, May, 0, We}, .code = 20, .first_rules = 3, .teams = 32, .ties = 16},
            {.draw = {21, May, 0, Mo}, .match = {28, Jun, 0, We}, .code = 30, .first_rules = 3, .teams = 32, .ties = 16,
             .new_entrants = 16, .first_new = 64},
            {.draw = {3, Jul, 0, Mo}, .match = {19, Jul, 0, We}, .code = 40, .first_rules = 3, .teams = 16, .ties = 8},
            {.draw = {24, Jul, 0, Mo}, .match = {16, Aug, 0, We}, .code = 120, .first_rules = 3, .kind = 6, .teams = 8,
             .ties = 4},
            {.draw = {17, Aug, 0, Th}, .match = {25, Oct, 0, We}, .code = 130, .first_rules = 3, .kind = 6, .teams = 4,
             .ties = 2},
            {.draw = {30, Oct, 0, Mo}, .match = {24, Dec, 0, Su}, .part_of_day = afternoon, .venue = 4, .code = 150,
             .first_rules = 3, .kind = 6, .teams = 2, .ties = 1},
        };
        // clang-format on
        return make_round_rows(data, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_jap_emp_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<JAP_EMP_CUP>(year, record);
}
