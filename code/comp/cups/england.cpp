// The English cup rows.
#include "base/report.h"
#include "code/comp/cups/cup_rows.h"
#include "code/comp/cups/english_levels.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/club_record.h"
#include "code/database/records/competition_records.h"

using namespace cup_dates;

namespace {

// The English non-league trophy: 32 clubs from below the league, five rounds with replays in the first three
// and two-legged semi-finals.
int eng_fa_trophy_entry(TABLE_CUP& cup)
{
    const ENGLISH_LEVELS lv = english_levels();
    const std::int32_t nation = cup.record ? cup.record->nation : -1;
    ENTRY_LIST list(cup.entrants, cup.entrant_total);
    std::vector<CLUB*> lower;
    for (std::int32_t c = 0; c < club_table_clubs() && lower.size() < 100; ++c) {
        CLUB* club = club_at(c);
        if (!club || club->nation != nation || club->division < 0) continue;
        if (plays_in_other_nations_league(club, nation)) continue;
        if (lv.is_league_or_fifth(club->division) || club->division == lv.placeholder) continue;
        lower.push_back(club);
    }
    shuffle_top(lower, 10);
    list.add_clubs(lower, 0, 10);
    list.add_division(lv.level[4], 0);
    const int found = list.size();
    if (found < cup.entrant_total) cup.note_short_list(found, list.top_up_from_nation(nation, 0));
    const bool full = list.size() == cup.entrant_total;
    cup.entrants.resize(static_cast<std::size_t>(cup.entrant_total), CUP_ENTRANT{-1, 0, 0});
    return full ? 1 : 0;
}

// clang-format off
const KNOCKOUT_ROW eng_fa_trophy_rounds[] = {
    {.draw = {17, Nov, 0, Su}, .match = {13, Jan, 1, Sa}, .part_of_day = afternoon, .code = 20,
     .replay_rules = 3, .second_replay_rules = 3, .teams = 32, .ties = 16, .new_entrants = 32, .replays = 1,
     .gap = 3, .winner_prize = 1750},
    {.draw = {14, Jan, 1, Su}, .match = {10, Feb, 1, Sa}, .part_of_day = afternoon, .code = 30,
     .replay_rules = 3, .second_replay_rules = 3, .teams = 16, .ties = 8, .replays = 1, .gap = 3,
     .winner_prize = 2000},
    {.draw = {12, Feb, 1, Mo}, .match = {3, Mar, 1, Sa}, .part_of_day = afternoon, .code = 40,
     .replay_rules = 3, .second_replay_rules = 3, .teams = 8, .ties = 4, .replays = 1, .gap = 3,
     .winner_prize = 2500},
    {.draw = {4, Mar, 1, Su}, .match = {21, Apr, 1, Sa}, .part_of_day = afternoon, .code = 130,
     .replay_rules = 7, .kind = 6, .teams = 4, .ties = 2, .legs = 2, .gap = 7, .winner_prize = 5000},
    {.draw = {30, Apr, 1, Mo}, .match = {20, May, 1, Su}, .part_of_day = afternoon, .venue = 0x4000,
     .code = 150, .first_rules = 3, .kind = 6, .teams = 2, .ties = 1, .winner_prize = 15000,
     .loser_prize = 7500},
};
// clang-format on

// clang-format off
const CUP_ROW rows[] = {
    {.stem = "eng_fa_trophy", .record = &ENGLISH_FA_TROPHY, .ruling_body = english_ruling_body_index, .entrants = 32,
     .pot = 300000, .rounds = eng_fa_trophy_rounds, .set_teams = eng_fa_trophy_entry},
};
// clang-format on

}  // namespace

std::span<const CUP_ROW> england_cup_rows() { return rows; }
