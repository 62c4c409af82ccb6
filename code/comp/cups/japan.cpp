// The Japanese cups.
#include <algorithm>

#include "base/random.h"
#include "base/report.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The Emperor's cup: 80 clubs. Forty-seven regional clubs, two university clubs and three of the third
// national level (each drawn among the best-reputed of its list) and the second division play from the first
// round; the first division, ordered by last season's place, joins in the third round. The final on 24 December.
int jap_emp_cup_entry(TABLE_CUP& cup)
{
    const std::int32_t japan = cup.record ? cup.record->nation : -1;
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
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    list.add_clubs(regional, 0, 47);
    list.add_clubs(university, 0, 2);
    list.add_clubs(third, 0, 3);
    if (!enough) debug_text("%s %d: the regional, university and third-level lists are short", cup.record ? cup.record->name : "?", cup.season_year);
    // The short lower lists are made up from the nation's best clubs outside the two divisions before
    // those enter, so the first division still joins in the third round.
    const int lower_wanted = 52;
    if (list.size() < lower_wanted) {
        for (CLUB* club : nation_clubs_not_entered(japan, cup.entrants)) {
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
    const int result = cup.close_list(list) && enough ? 1 : 0;
    sort_last_by_seed(cup.entrants, 16);
    return result;
}

// clang-format off
constexpr auto jap_emp_cup_rounds = knockout_rounds({.first_rules = 3}, {
    {.draw = {3, May, 0, We}, .match = {10, May, 0, We}, .teams = 64, .new_entrants = 64},
    {.draw = {15, May, 0, Mo}, .match = {17, May, 0, We}, .teams = 32},
    {.draw = {21, May, 0, Mo}, .match = {28, Jun, 0, We}, .teams = 32, .new_entrants = 16},
    {.draw = {3, Jul, 0, Mo}, .match = {19, Jul, 0, We}, .teams = 16},
    {.draw = {24, Jul, 0, Mo}, .match = {16, Aug, 0, We}, .kind = 6, .teams = 8},
    {.draw = {17, Aug, 0, Th}, .match = {25, Oct, 0, We}, .kind = 6, .teams = 4},
    {.draw = {30, Oct, 0, Mo}, .match = {24, Dec, 0, Su}, .part_of_day = afternoon, .venue = 4, .kind = 6,
     .teams = 2},
});
// clang-format on

// The Japanese league cup of the two professional divisions: 28 clubs. The second division and twelve of the
// first play the first round over two legs; the four first-division clubs with the lowest drawn seeds join in
// the second. Every round before the one-match final is two legs a week apart.
int jap_j_cup_entry(TABLE_CUP& cup)
{
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    list.add_division(JAPANESE_J_LEAGUE_2, 0);
    for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
        const CLUB* club = club_at(c);
        if (club && club_in_division(*club, JAPANESE_J_LEAGUE_1)) list.add(club, static_cast<std::int8_t>(random_number(20)));
    }
    const int result = cup.close_list(list);
    sort_last_by_seed(cup.entrants, 16);
    return result;
}

// clang-format off
constexpr auto jap_j_cup_rounds = knockout_rounds({.replay_rules = 3, .legs = 2, .gap = 7}, {
    {.draw = {10, Feb, 0, any_day}, .match = {12, Apr, 0, We}, .teams = 24, .new_entrants = 24},
    {.draw = {20, Apr, 0, Th}, .match = {5, Jul, 0, We}, .teams = 16, .new_entrants = 4},
    {.draw = {13, Jul, 0, Th}, .match = {30, Aug, 0, We}, .teams = 8},
    {.draw = {7, Sep, 0, Th}, .match = {11, Oct, 0, We}, .kind = 6, .teams = 4},
    {.draw = {19, Oct, 0, Th}, .match = {4, Nov, 0, Sa}, .part_of_day = afternoon, .venue = 4, .first_rules = 3,
     .replay_rules = 0, .kind = 6, .teams = 2, .legs = 1, .gap = 0},
});
// clang-format on

const CUP_ROW japan_cup_rows_table[] = {
    {.stem = "jap_emp_cup", .record = &JAPANESE_EMPEROR_S_CUP, .ruling_body = 20, .entrants = 80, .pot = 7000000,
     .rounds = jap_emp_cup_rounds, .set_teams = jap_emp_cup_entry},
    {.stem = "jap_j_cup", .record = &JAPANESE_LEAGUE_CUP, .ruling_body = 20, .entrants = 28, .pot = 2000000,
     .rounds = jap_j_cup_rounds, .set_teams = jap_j_cup_entry},
};

}  // namespace

std::span<const CUP_ROW> japan_cup_rows() { return japan_cup_rows_table; }
