// The Scottish cup rows: the national cup and the challenge cup of the lower divisions, and the league levels the
// cups choose their clubs from.
#include "base/random.h"
#include "code/comp/comp_util.h"
#include "code/comp/cups/cup_rows.h"
#include "code/comp/cups/scottish_levels.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

SCOTTISH_LEVELS scottish_levels()
{
    return SCOTTISH_LEVELS{
        {SCOTTISH_PREMIER_DIVISION, SCOTTISH_FIRST_DIVISION, SCOTTISH_SECOND_DIVISION, SCOTTISH_THIRD_DIVISION}};
}

namespace {

// The Scottish national cup: 50 clubs from below the league up to the premier division, replays up to the
// quarter-finals.
int sco_fa_cup_entry(TABLE_CUP& cup)
{
    const SCOTTISH_LEVELS lv = scottish_levels();
    const std::int32_t scotland = cup.record ? cup.record->nation : -1;
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    // Up to 8 clubs from below the league, then the third and second divisions up to 30 lower clubs in all.
    // With fewer than 8 clubs below the league, more league clubs take their places.
    std::vector<CLUB*> lower;
    for (std::int32_t c = 0; c < club_table_clubs() && lower.size() < 30; ++c) {
        CLUB* club = club_at(c);
        if (club && club->nation == scotland && club->division >= 0 && lv.level_of(club->division) < 0)
            lower.push_back(club);
    }
    shuffle_top(lower, 8);
    if (lower.size() > 8) lower.resize(8);
    for (std::int32_t c = 0; c < club_table_clubs() && lower.size() < 30; ++c) {
        CLUB* club = club_at(c);
        if (club && (club_in_division(*club, lv.level[3]) || club_in_division(*club, lv.level[2])))
            lower.push_back(club);
    }
    randomize_array(lower.data(), static_cast<std::int16_t>(lower.size()));
    list.add_clubs(lower, 0);
    list.add_division(lv.level[1], 0);
    const int placed = list.size();
    if (placed >= 10)
        for (int k = 0; k < 20; ++k)
            std::swap(cup.entrants[static_cast<std::size_t>(placed - 10 + random_number(10))],
                      cup.entrants[static_cast<std::size_t>(placed - 10 + random_number(10))]);
    list.add_division(lv.level[0], 0);
    const int found = list.size();
    if (found < cup.entrant_total) cup.note_short_list(found, list.top_up_from_nation(scotland, 0));
    const bool full = list.size() == cup.entrant_total;
    cup.entrants.resize(static_cast<std::size_t>(cup.entrant_total), CUP_ENTRANT{-1, 0, 0});
    return full ? 1 : 0;
}

// clang-format off
const KNOCKOUT_ROW sco_fa_cup_rounds[] = {
    {.draw = {8, Nov, 0, Su}, .match = {5, Dec, 0, Sa}, .part_of_day = afternoon, .code = 20, .replay_rules = 3,
     .teams = 16, .ties = 8, .new_entrants = 16, .replays = 1, .winner_prize = 3000},
    {.draw = {6, Dec, 0, Su}, .match = {2, Jan, 1, Sa}, .part_of_day = afternoon, .code = 30, .replay_rules = 3,
     .teams = 20, .ties = 10, .new_entrants = 12, .first_new = 16, .replays = 1},
    {.draw = {3, Jan, 1, Su}, .match = {29, Jan, 1, Sa}, .part_of_day = afternoon, .code = 40,
     .replay_rules = 3, .teams = 32, .ties = 16, .new_entrants = 22, .first_new = 28, .replays = 1,
     .winner_prize = 6000},
    {.draw = {30, Jan, 1, Su}, .match = {19, Feb, 1, Sa}, .part_of_day = afternoon, .code = 50,
     .replay_rules = 3, .teams = 16, .ties = 8, .replays = 1, .winner_prize = 10000},
    {.draw = {20, Feb, 1, Su}, .match = {11, Mar, 1, Sa}, .part_of_day = afternoon, .code = 120,
     .replay_rules = 3, .kind = 6, .teams = 8, .ties = 4, .replays = 1, .winner_prize = 20000},
    {.draw = {12, Mar, 1, Su}, .match = {8, Apr, 1, Sa}, .part_of_day = afternoon, .venue = 4, .code = 130,
     .first_rules = 3, .kind = 6, .teams = 4, .ties = 2, .winner_prize = 70000},
    {.draw = {9, Apr, 1, Su}, .match = {27, May, 1, Sa}, .part_of_day = afternoon, .venue = 4, .code = 150,
     .first_rules = 3, .kind = 6, .teams = 2, .ties = 1, .winner_prize = 150000},
};
// clang-format on

// The Scottish challenge cup of the three lower league divisions: 30 clubs, the last two in club-table order
// entering in the second round.
int sco_chal_cup_entry(TABLE_CUP& cup)
{
    const SCOTTISH_LEVELS lv = scottish_levels();
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    for (std::int32_t c = 0; c < club_table_clubs() && !list.full(); ++c) {
        const CLUB* club = club_at(c);
        if (club && lv.level_of(club->division) >= 1) list.add(club, 0);
    }
    const int found = list.size();
    if (found < cup.entrant_total)
        cup.note_short_list(found, list.top_up_from_nation(cup.record ? cup.record->nation : -1, 0));
    const bool full = list.size() == cup.entrant_total;
    cup.entrants.resize(static_cast<std::size_t>(cup.entrant_total), CUP_ENTRANT{-1, 0, 0});
    return full ? 1 : 0;
}

// clang-format off
const KNOCKOUT_ROW sco_chal_cup_rounds[] = {
    {.draw = {28, Jun, 0, Su}, .match = {10, Aug, 0, Tu}, .code = 10, .first_rules = 3, .teams = 28, .ties = 14,
     .new_entrants = 28},
    {.draw = {12, Aug, 0, Th}, .match = {17, Aug, 0, Tu}, .code = 20, .first_rules = 3, .teams = 16, .ties = 8,
     .new_entrants = 2, .first_new = 28},
    {.draw = {19, Aug, 0, Th}, .match = {24, Aug, 0, Tu}, .part_of_day = afternoon, .code = 120,
     .first_rules = 3, .kind = 6, .teams = 8, .ties = 4},
    {.draw = {26, Aug, 0, Th}, .match = {31, Aug, 0, Tu}, .code = 130, .first_rules = 3, .kind = 6, .teams = 4,
     .ties = 2},
    {.draw = {2, Sep, 0, Th}, .match = {14, Oct, 0, Su}, .part_of_day = afternoon, .venue = 40, .code = 150,
     .first_rules = 3, .kind = 6, .teams = 2, .ties = 1},
};
// clang-format on

// clang-format off
const CUP_ROW rows[] = {
    {.stem = "sco_fa_cup", .record = &SCOTTISH_CUP, .ruling_body = scottish_ruling_body_index, .entrants = 50,
     .pot = 1000000, .rounds = sco_fa_cup_rounds, .set_teams = sco_fa_cup_entry},
    {.stem = "sco_chal_cup", .record = &SCOTTISH_LEAGUE_CHALLENGE_CUP, .ruling_body = scottish_ruling_body_index,
     .entrants = 30, .pot = 200000, .rounds = sco_chal_cup_rounds, .set_teams = sco_chal_cup_entry},
};
// clang-format on

}  // namespace

std::span<const CUP_ROW> scotland_cup_rows() { return rows; }
