// The Turkish cups.
#include <algorithm>

#include "code/comp/cups/cup_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The Turkish national cup: 64 clubs. Twenty-six clubs of the second division's category B (best placed of the
// best division last season first) and ten of category A play the third round; the other ten of category A join
// in the fourth round, the first division's eighteen in the fifth. Two-legged ties from the fifth round to the
// semi-finals, the quarter-final legs three weeks apart.
constexpr int category_b_places = 26;
// Follows the 26 category B and 20 category A places: 26 + 20 = 46.
constexpr int first_division_from = 46;  // places 46-63

// A division without a record ranks 0.
int division_ranking(std::int32_t division)
{
    const CLUB_COMP* comp = comp_record(division);
    return comp ? static_cast<std::int16_t>(comp->reputation) : 0;
}

// Lays the places out in the order of entry: 0-25 category B (collected in a), 26-45 category A
// (in b), 46-63 the first division. The rounds take 36, 10 and 18 new clubs: 36 play for 18
// places, 18 + 10 = 28 play for 14, and 14 + 18 make 32.
int tur_cup_entry(TABLE_CUP& cup)
{
    cup.clear_entrants(cup.entrant_total);
    std::vector<CLUB*> a, b;
    int next_top = cup.entrant_total - 1;
    int found = 0;
    for (std::int32_t c = 0; c < club_table_clubs(); ++c) {
        CLUB* club = club_at(c);
        if (!club) continue;
        if (club_in_any(*club, {TURKISH_2__DIVISION_CATEGORY_B, TURKISH_2__DIVISION_CATEGORY_B_G1,
                                TURKISH_2__DIVISION_CATEGORY_B_G2, TURKISH_2__DIVISION_CATEGORY_B_G3,
                                TURKISH_2__DIVISION_CATEGORY_B_G4, TURKISH_2__DIVISION_CATEGORY_B_G5})) {
            // The first 30 in club-table order are kept, and the sort below picks 26 among these.
            if (a.size() < 30) a.push_back(club);
        } else if (club_in_division(*club, TURKISH_2__DIVISION_CATEGORY_A)) {
            if (b.size() < 20) b.push_back(club);
        } else if (club_in_division(*club, TURKISH_PREMIER_DIVISION) && next_top >= first_division_from) {
            // Filled from place 63 down to 46, so at most 18 clubs enter; found counts those
            // written.
            cup.entrants[static_cast<std::size_t>(next_top--)] = CUP_ENTRANT{club->id, 1, 0};
            ++found;
        }
    }
    // Clubs with a last division come first, then the higher reputation, then the better last
    // position. Equal reputations are split by division id, so that positions from different
    // divisions are not compared: second in a division goes before fifth in the same one.
    std::stable_sort(a.begin(), a.end(), [](const CLUB* x, const CLUB* y) {
        const std::int32_t dx = x->last_division, dy = y->last_division;
        if ((dx >= 0) != (dy >= 0)) return dx >= 0;
        if (division_ranking(dx) != division_ranking(dy)) return division_ranking(dx) > division_ranking(dy);
        if (dx != dy) return dx > dy;
        const int px = x->last_position, py = y->last_position;
        return px < py;
    });
    const int from_a = std::min<int>(category_b_places, static_cast<int>(a.size()));
    // Written backwards: of 26 clubs the best goes to place 25 and the last to 0. With 20 clubs,
    // places 20-25 stay empty for fill_empty_places.
    for (int k = 0; k < from_a; ++k) cup.entrants[static_cast<std::size_t>(k)] = CUP_ENTRANT{a[static_cast<std::size_t>(from_a - 1 - k)]->id, 1, 0};
    // Also backwards: of 20 clubs, b[19] goes to place 26 and b[0] to 45.
    for (std::size_t k = 0; k < b.size() && category_b_places + static_cast<int>(k) < first_division_from; ++k)
        cup.entrants[category_b_places + k] = CUP_ENTRANT{b[b.size() - 1 - k]->id, 1, 0};
    // The same caps as the writes above, so found equals the number of places filled.
    found += from_a + std::min<int>(static_cast<int>(b.size()), first_division_from - category_b_places);
    return cup.fill_empty_places(found, 1);
}

// clang-format off
constexpr auto tur_cup_rounds = knockout_rounds({.replay_rules = 3, .legs = 2}, {
    {.draw = {19, Sep, 0, Tu}, .match = {28, Sep, 0, We}, .code = 30, .first_rules = 3, .replay_rules = 0,
     .teams = 36, .new_entrants = 36, .legs = 1, .gap = 4},
    {.draw = {29, Sep, 0, Th}, .match = {25, Oct, 0, We}, .first_rules = 3, .replay_rules = 0, .teams = 28,
     .new_entrants = 10, .legs = 1},
    {.draw = {26, Oct, 0, Th}, .match = {29, Nov, 0, We}, .teams = 32, .new_entrants = 18, .gap = 14},
    {.draw = {14, Dec, 0, Th}, .match = {17, Jan, 1, We}, .code = 110, .teams = 16, .gap = 7, .winner_prize = 0,
     .loser_prize = 3000},
    {.draw = {29, Jan, 1, Mo}, .match = {7, Feb, 1, We}, .kind = 6, .teams = 8, .gap = 21},
    {.draw = {1, Mar, 1, Th}, .match = {11, Apr, 1, We}, .kind = 6, .teams = 4, .gap = 14},
    {.draw = {26, Apr, 1, Th}, .match = {16, May, 1, We}, .venue = 4, .first_rules = 3, .replay_rules = 0, .kind = 6,
     .teams = 2, .legs = 1},
});
// clang-format on

const CUP_ROW turkey_cup_rows_table[] = {
    {.stem = "tur_cup", .record = &TURKISH_CUP, .ruling_body = 38, .entrants = 64, .pot = 600000, .substitutes = 9,
     .rounds = tur_cup_rounds, .set_teams = tur_cup_entry},
};

}  // namespace

std::span<const CUP_ROW> turkey_cup_rows() { return turkey_cup_rows_table; }
