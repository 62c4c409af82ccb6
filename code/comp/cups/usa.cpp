// The American cups.
#include "code/comp/cups/cup_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The United States open cup: ten clubs of each of the two lower competitions (drawn among the 30 best-reputed
// of each) and the league's clubs, 32 in five single-match rounds from June to October; the first round is
// drawn seeded.
constexpr int usa_cup_lower_places = 10;
constexpr int league_from = 20;

int usa_open_cup_entry(TABLE_CUP& cup)
{
    std::vector<CLUB*> a, b;
    for (std::int32_t c = 0; c < club_table_clubs() && (a.size() < 50 || b.size() < 50); ++c) {
        CLUB* club = club_at(c);
        if (!club) continue;
        if (club_in_division(*club, AMERICAN_A_LEAGUE) && a.size() < 50) a.push_back(club);
        else if (club_in_division(*club, AMERICAN_USISL) && b.size() < 50) b.push_back(club);
    }
    shuffle_top(a, usa_cup_lower_places);
    shuffle_top(b, usa_cup_lower_places);
    cup.clear_entrants(cup.entrant_total);
    int found = 0;
    for (std::size_t k = 0; k < a.size() && k < usa_cup_lower_places; ++k, ++found) cup.entrants[k] = CUP_ENTRANT{a[k]->id, 2, 0};
    for (std::size_t k = 0; k < b.size() && k < usa_cup_lower_places; ++k, ++found)
        cup.entrants[usa_cup_lower_places + k] = CUP_ENTRANT{b[k]->id, 2, 0};
    // The league's clubs from place 20 on, never beyond the array.
    std::size_t next = league_from;
    for (std::int32_t c = 0; c < club_table_clubs() && next < cup.entrants.size(); ++c) {
        const CLUB* club = club_at(c);
        if (club && club_in_division(*club, AMERICAN_MAJOR_LEAGUE)) {
            cup.entrants[next++] = CUP_ENTRANT{club->id, 1, 0};
            ++found;
        }
    }
    if (found < cup.entrant_total) {
        // The nation's best other clubs (not the all-star sides) take the empty places.
        std::vector<CLUB*> spare = nation_clubs_not_entered(cup.record ? cup.record->nation : -1, cup.entrants);
        std::size_t s = 0;
        for (CUP_ENTRANT& e : cup.entrants) {
            while (s < spare.size() && club_in_division(*spare[s], AMERICAN_MLS_ALL_STARS)) ++s;
            if (e.team < 0 && s < spare.size()) e = CUP_ENTRANT{spare[s++]->id, 2, 0};
        }
        cup.note_short_list(found, static_cast<int>(s));
    }
    return found >= cup.entrant_total ? 1 : 0;
}

// clang-format off
constexpr auto usa_open_cup_rounds = knockout_rounds({.first_rules = 3, .kind = 6}, {
    {.draw = {1, Jun, 0, Th}, .match = {14, Jun, 0, We}, .code = 40, .first_rules = 0x403, .kind = 4, .teams = 32,
     .new_entrants = 32},
    {.draw = {15, Jun, 0, Th}, .match = {25, Jun, 0, Su}, .part_of_day = afternoon, .code = 110, .kind = 4,
     .teams = 16},
    {.draw = {26, Jun, 0, Mo}, .match = {9, Aug, 0, We}, .teams = 8},
    {.draw = {10, Aug, 0, Th}, .match = {23, Aug, 0, We}, .teams = 4},
    {.draw = {24, Aug, 0, Th}, .match = {22, Oct, 0, Su}, .part_of_day = afternoon, .venue = 4, .teams = 2},
});
// clang-format on

const CUP_ROW usa_cup_rows_table[] = {
    {.stem = "usa_open_cup", .record = &US_OPEN_CUP, .ruling_body = 30, .entrants = 32, .pot = 1000000,
     .rounds = usa_open_cup_rounds, .set_teams = usa_open_cup_entry},
};

}  // namespace

std::span<const CUP_ROW> usa_cup_rows() { return usa_cup_rows_table; }
