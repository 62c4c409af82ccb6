// The German cup rows: the national cup and the league cup.
#include <algorithm>

#include "code/comp/cups/cup_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The German national cup: 28 amateur clubs (up to four of them relegated from the second division, the rest
// drawn among the best-reputed of the regional and lower leagues), the second and first divisions; six
// single-match rounds, the first three drawn seeded, the lower club at home up to the semi-finals.
constexpr int germany_cup_amateur_places = 28;
constexpr int relegated_places = 4;
constexpr std::size_t working_limit = 700;

bool professional(const CLUB* club)
{
    return club && club_in_any(*club, {GERMAN_FIRST_DIVISION, GERMAN_SECOND_DIVISION});
}

int ger_cup_entry(TABLE_CUP& cup)
{
    const std::int32_t germany = cup.record ? cup.record->nation : -1;
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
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
    shuffle_top(working, germany_cup_amateur_places - relegated_places);
    // The list is walked once: when it runs out, the amateur places left stay empty (their opponents get
    // walkovers) and are topped up from the nation's clubs at the end.
    list.add_clubs(working, 2, germany_cup_amateur_places - list.size());
    for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
        const CLUB* club = club_at(c);
        if (!club || !club_in_division(*club, GERMAN_SECOND_DIVISION)) continue;
        const std::int32_t last = club->last_division;
        const bool promoted = last >= 0 && last != GERMAN_SECOND_DIVISION && last != GERMAN_FIRST_DIVISION;
        list.add(club, promoted ? 2 : 1);
    }
    list.add_division(GERMAN_FIRST_DIVISION, 1);
    return cup.close_list(list, 2);
}

std::vector<CUP_ROUND> ger_cup_round_rows(TABLE_CUP& cup)
{
    const std::int8_t final_day = cup.season_year == 2001 ? 11 : 26;
    // clang-format off
    const auto data = knockout_rounds({.draw_flags = 1, .first_rules = 0x403}, {
        {.draw = {10, Jul, 0, Sa}, .match = {26, Aug, 0, Sa}, .part_of_day = afternoon, .teams = 64,
         .new_entrants = 64},
        {.draw = {27, Aug, 0, Su}, .match = {11, Oct, 0, We}, .teams = 32},
        {.draw = {12, Nov, 0, Su}, .match = {29, Nov, 0, We}, .code = 110, .teams = 16},
        {.draw = {30, Nov, 0, Th}, .match = {20, Dec, 0, We}, .first_rules = 3, .teams = 8},
        {.draw = {21, Dec, 0, Th}, .match = {7, Feb, 1, We}, .first_rules = 3, .kind = 6, .teams = 4},
        {.draw = {8, Feb, 1, Th}, .match = {final_day, May, 1, Sa}, .part_of_day = afternoon, .venue = 4,
         .draw_flags = 0, .first_rules = 3, .kind = 6, .teams = 2},
    });
    // clang-format on
    return make_round_rows(data, cup.season_year);
}

class GER_CUP : public TABLE_CUP {
public:
    GER_CUP(const CUP_ROW& row, std::int16_t year, CLUB_COMP* record) : TABLE_CUP(row) { open_row(year, record); }

    // The lower club hosts the professional one.
    const CLUB* better_seeded_team(const CLUB* home, const CLUB* away) override
    {
        const bool home_pro = professional(home), away_pro = professional(away);
        if (home_pro && !away_pro) return away;
        if (!home_pro && away_pro) return home;
        return nullptr;
    }
};

// The German league cup: the first division's best six of last season in the weeks before the new season.
// The clubs placed third to sixth play the first round, the champion and runner-up join in the semi-finals;
// every tie one match decided on the day, the final at the national stadium.
int ger_lge_cup_entry(TABLE_CUP& cup)
{
    // Last season's first division by final place; clubs of this season's first division that were not
    // there last season stand behind them.
    std::vector<CLUB*> clubs = collect_division(GERMAN_FIRST_DIVISION, 64);
    const auto rank = [](const CLUB* club) {
        const std::int32_t last = club->last_division;
        const int place = club->last_position;
        return last == GERMAN_FIRST_DIVISION && place > 0 ? place : 1000;
    };
    std::stable_sort(clubs.begin(), clubs.end(), [&](const CLUB* a, const CLUB* b) { return rank(a) < rank(b); });
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    // Entrants 0-3 the clubs placed third to sixth, 4 and 5 the champion and the runner-up.
    const std::size_t order[] = {2, 3, 4, 5, 0, 1};
    int placed = 0;
    cup.entrants.assign(6, CUP_ENTRANT{-1, 0, 0});
    for (int k = 0; k < 6; ++k)
        if (order[k] < clubs.size()) {
            cup.entrants[static_cast<std::size_t>(k)] = CUP_ENTRANT{clubs[order[k]]->id, 0, 0};
            ++placed;
        }
    if (placed == 6) return 1;
    // A short division: the empty places go to the nation's best clubs not yet in.
    std::vector<CLUB*> spare = nation_clubs_not_entered(cup.record ? cup.record->nation : -1, cup.entrants);
    std::size_t next = 0;
    for (CUP_ENTRANT& e : cup.entrants)
        if (e.team < 0 && next < spare.size()) e.team = spare[next++]->id;
    cup.note_short_list(placed, static_cast<int>(next));
    return 0;
}

// clang-format off
constexpr auto ger_lge_cup_rounds = knockout_rounds({.first_rules = 3, .kind = 6}, {
    {.draw = {1, Jul, 0, Sa}, .match = {21, Jul, 0, Sa}, .teams = 4, .new_entrants = 4},
    {.draw = {22, Jul, 0, Su}, .match = {25, Jul, 0, We}, .teams = 4, .new_entrants = 2},
    {.draw = {26, Jul, 0, Th}, .match = {28, Jul, 0, Sa}, .venue = 4, .teams = 2},
});
// clang-format on

// clang-format off
const CUP_ROW germany_cup_rows_table[] = {
    {.stem = "ger_cup", .record = &GERMAN_CUP, .ruling_body = 14, .entrants = 64, .pot = 1000000, .substitutes = 9,
     .substitutions = 5, .set_teams = ger_cup_entry, .round_rows = ger_cup_round_rows, .make = make_cup_class<GER_CUP>},
    {.stem = "ger_lge_cup", .record = &GERMAN_LEAGUE_CUP, .ruling_body = 14, .entrants = 6, .pot = 500000,
     .substitutes = 9, .substitutions = 5, .rounds = ger_lge_cup_rounds, .set_teams = ger_lge_cup_entry},
};
// clang-format on

}  // namespace

std::span<const CUP_ROW> germany_cup_rows() { return germany_cup_rows_table; }
