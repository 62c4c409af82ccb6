// The German national cup: 28 amateur clubs (up to four of them relegated from the second division, the rest
// drawn among the best-reputed of the regional and lower leagues), the second and first divisions; six
// single-match rounds, the first three drawn seeded, the lower club at home up to the semi-finals.
#include <algorithm>

#include "code/comp/cups/cup_classes.h"
#include "code/comp/cups/cup_shape.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

constexpr int amateur_places = 28;
constexpr int relegated_places = 4;
constexpr std::size_t working_limit = 700;

bool professional(const CLUB* club)
{
    return club && club_in_any(*club, {GERMAN_FIRST_DIVISION, GERMAN_SECOND_DIVISION});
}

class GER_CUP : public NATIONAL_CUP {
public:
    GER_CUP(std::int16_t year, CLUB_COMP* competition)
    {
        walkover_empty_places = 1;
        substitutes = 9;
        substitutions = 5;
        entrant_total = 64;
        pot = 1000000;
        open(year, competition, 14, false);
    }

    int set_teams() override
    {
        const std::int32_t germany = record ? record->nation : -1;
        ENTRY_LIST list(entrants, entrant_total);
        std::vector<CLUB*> working;
        int relegated = 0;
        for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
            CLUB* club = club_at(c);
            if (!club || club->division < 0) continue;
            const bool regional = club->other_division >= 0 && club_in_division(*club, GERMAN_REGIONAL);
            const bool lower = germany >= 0 && club->nation == germany && club_in_division(*club, A_LOWER_DIVISION);
            if (!(regional || lower) || is_reserve_side(club)) continue;
            const std::int32_t last = club->last_division;
            if (GERMAN_SECOND_DIVISION >= 0 && last == GERMAN_SECOND_DIVISION && relegated < relegated_places) {
                relegated += list.add(club, 2) ? 1 : 0;
            } else if (working.size() < working_limit) {
                working.push_back(club);
            }
        }
        shuffle_top(working, amateur_places - relegated_places);
        // The list is walked once: when it runs out, the amateur places left stay empty (their opponents get
        // walkovers) and are topped up from the nation's clubs at the end.
        list.add_clubs(working, 2, amateur_places - list.size());
        const int amateurs = list.size();
        for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
            const CLUB* club = club_at(c);
            if (!club || !club_in_division(*club, GERMAN_SECOND_DIVISION)) continue;
            const std::int32_t last = club->last_division;
            const bool promoted = last >= 0 && last != GERMAN_SECOND_DIVISION && last != GERMAN_FIRST_DIVISION;
            list.add(club, promoted ? 2 : 1);
        }
        list.add_division(GERMAN_FIRST_DIVISION, 1);
        (void)amateurs;
        return close_list(list, 2);
    }

    const CLUB* better_seeded_team(const CLUB* home, const CLUB* away) override
    {
        const bool home_pro = professional(home), away_pro = professional(away);
        if (home_pro && !away_pro) return away;
        if (!home_pro && away_pro) return home;
        return nullptr;
    }

    std::vector<CUP_ROUND> round_rows() override
    {
        const std::int8_t final_day = season_year == 2001 ? 11 : 26;
        // clang-format off
        const KNOCKOUT_ROW data[] = {
            {.draw = {10, Jul, 0, Sa}, .match = {26, Aug, 0, Sa}, .part_of_day = afternoon, .code = 10, .draw_flags = 1,
             .first_rules = 0x403, .teams = 64, .ties = 32, .new_entrants = 64},
            {.draw = {27, Aug, 0, Su}, .match = {11, Oct, 0, We}, .code = 20, .draw_flags = 1, .first_rules = 0x403,
             .teams = 32, .ties = 16},
            {.draw = {12, Nov, 0, Su}, .match = {29, Nov, 0, We}, .code = 110, .draw_flags = 1, .first_rules = 0x403,
             .teams = 16, .ties = 8},
            {.draw = {30, Nov, 0, Th}, .match = {20, Dec, 0, We}, .code = 120, .draw_flags = 1, .first_rules = 3,
             .teams = 8, .ties = 4},
            {.draw = {21, Dec, 0, Th}, .match = {7, Feb, 1, We}, .code = 130, .draw_flags = 1, .first_rules = 3,
             .kind = 6, .teams = 4, .ties = 2},
            {.draw = {8, Feb, 1, Th}, .match = {final_day, May, 1, Sa}, .part_of_day = afternoon, .venue = 4,
             .code = 150, .first_rules = 3, .kind = 6, .teams = 2, .ties = 1},
        };
        // clang-format on
        return make_round_rows(data, season_year);
    }
};

}  // namespace

std::unique_ptr<COMP> construct_ger_cup(std::int16_t year, CLUB_COMP* record)
{
    return std::make_unique<GER_CUP>(year, record);
}
