// The Belgian cup rows.
#include <algorithm>

#include "code/comp/comp_util.h"
#include "code/comp/cups/belgian_cups.h"
#include "code/comp/cups/cup_rows.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The Belgian national cup: 112 clubs from the four regional fourth divisions up to the first division, eight
// rounds, seeded draws in the first three.

bool in_named_league(const CLUB& club)
{
    // The fourth divisions are not in this list, so a club of theirs does not count as being in a
    // named league.
    for (std::int32_t division : {BELGIAN_FIRST_DIVISION, BELGIAN_SECOND_DIVISION, BELGIAN_THIRD_DIVISION,
                                  BELGIAN_THIRD_DIVISION_A, BELGIAN_THIRD_DIVISION_B})
        if (club_in_division(club, division)) return true;
    return false;
}

// Fills the entrants from the lowest level up, because the order has to match the new entrants of
// the rounds: 76 in the first row (44 regional places and 32 for the third division), 18 in the
// second and 18 in the fourth, 112 in all. The rows then add up: 76 clubs leave 38, with 18 more
// 56, then 28, then 14, and with the last 18 there are 32. Seeds run from 3 for the regional clubs
// to 0 for the first division.
int bel_fa_cup_entry(TABLE_CUP& cup)
{
    const std::int32_t belgium = cup.record ? cup.record->nation : -1;
    const std::int32_t fourth[4] = {BELGIAN_FOURTH_DIVISION_A, BELGIAN_FOURTH_DIVISION_B, BELGIAN_FOURTH_DIVISION_C,
                                    BELGIAN_FOURTH_DIVISION_D};
    std::vector<CLUB*> regional;
    // The limit is tested once for each club of the table, and collecting ends when 150 have been
    // gathered.
    for (std::int32_t c = 0; c < club_table_clubs() && regional.size() < 150; ++c) {
        CLUB* club = club_at(c);
        if (!club || club->nation != belgium) continue;
        for (std::int32_t division : fourth)
            if (club_in_division(*club, division)) regional.push_back(club);
    }
    shuffle_top(regional, 44);
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    list.add_clubs(regional, 3, 44);
    const int found_regional = list.size();
    if (found_regional < 44) {
        // The fourth-level places left go to the best Belgian clubs of no league named here.
        std::vector<CLUB*> others = nation_clubs_not_entered(belgium, cup.entrants);
        std::erase_if(others, [](const CLUB* club) { return in_named_league(*club); });
        // The top-up asks only for the places still open: with 40 regional clubs found, 4 more are
        // wanted.
        cup.note_short_list(found_regional, list.add_clubs(others, 3, 44 - found_regional));
    }
    // Taken before the padding, so it counts real clubs, top-ups included.
    const int regional_block = list.size();
    // Empty places with seed 3 keep the regional block 44 long, so that a short block does not
    // pull the third division into its places.
    cup.entrants.resize(44, CUP_ENTRANT{-1, 3, 0});
    // A copy is needed because the loop below appends to cup.entrants, which would invalidate
    // iterators into that same vector.
    std::vector<CUP_ENTRANT> head = cup.entrants;
    ENTRY_LIST rest(cup.entrants, cup.entrant_total);
    for (const CUP_ENTRANT& e : head) {
        // Empty places have no club to look up, so they are put back directly, with their seed.
        if (e.team >= 0)
            rest.add(club_at(e.team), e.seed);
        else
            cup.entrants.push_back(e);
    }
    // Third division (either group), second, first: the division alone decides, whatever the nation.
    for (std::int32_t c = 0; c < club_table_clubs() && !rest.full(); ++c) {
        const CLUB* club = club_at(c);
        if (club &&
            (club_in_division(*club, BELGIAN_THIRD_DIVISION) || club_in_division(*club, BELGIAN_THIRD_DIVISION_A) ||
             club_in_division(*club, BELGIAN_THIRD_DIVISION_B)))
            rest.add(club, 2);
    }
    // The second division goes in before the first, which leaves the first division's clubs at the
    // end for the latest entry round.
    rest.add_division(BELGIAN_SECOND_DIVISION, 1);
    rest.add_division(BELGIAN_FIRST_DIVISION, 0);
    // Judged before the resize below, which brings the vector to its full length whether or not
    // the places were filled. Both tests must hold, so a regional block with gaps gives 0.
    const bool full = rest.size() == cup.entrant_total && regional_block == 44;
    cup.entrants.resize(static_cast<std::size_t>(cup.entrant_total), CUP_ENTRANT{-1, 0, 0});
    return full ? 1 : 0;
}

// clang-format off
constexpr auto bel_fa_cup_rounds = knockout_rounds({.first_rules = 3}, {
    {.draw = {6, Aug, 0, Su}, .match = {12, Aug, 0, Sa}, .code = 30, .first_rules = 0x401, .teams = 76,
     .new_entrants = 76, .winner_prize = 0},
    {.draw = {13, Aug, 0, Su}, .match = {19, Aug, 0, Sa}, .first_rules = 0x403, .teams = 56, .new_entrants = 18,
     .winner_prize = 0},
    {.draw = {20, Aug, 0, Su}, .match = {26, Aug, 0, Sa}, .first_rules = 0x403, .teams = 28, .winner_prize = 0},
    {.draw = {15, Sep, 0, Su}, .match = {5, Nov, 0, Su}, .teams = 32, .new_entrants = 18},
    {.draw = {6, Nov, 0, Mo}, .match = {29, Nov, 0, We}, .teams = 16},
    {.draw = {30, Nov, 0, Th}, .match = {24, Jan, 1, We}, .kind = 6, .teams = 8},
    {.draw = {25, Jan, 1, Th}, .match = {28, Mar, 1, We}, .first_rules = 0, .replay_rules = 3, .kind = 6, .teams = 4,
     .legs = 2, .gap = 14},
    {.draw = {12, Apr, 1, Th}, .match = {27, May, 1, Su}, .venue = 4, .kind = 6, .teams = 2},
});
// clang-format on

// clang-format off
const CUP_ROW belgium_cup_rows_table[] = {
    {.stem = "bel_fa_cup", .record = &BELGIAN_CUP, .ruling_body = belgian_ruling_body_index, .entrants = 112,
     .pot = 800000, .go_on_short = true, .rounds = bel_fa_cup_rounds, .set_teams = bel_fa_cup_entry},
};
// clang-format on

}  // namespace

// The span points into a table with static storage, so callers may keep it.
std::span<const CUP_ROW> belgium_cup_rows() { return belgium_cup_rows_table; }
