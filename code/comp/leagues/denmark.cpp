// The Danish divisions: the premier division of 12 clubs meeting three times, two levels of 16 below it, and
// the fourth level that no league object plays, whose clubs the premier division's season change exchanges
// with the third level's.
#include "code/comp/leagues/division_rows.h"

#include <algorithm>
#include <vector>

#include "code/comp/comp_util.h"
#include "code/comp/leagues/league_tools.h"
#include "code/database/names/index_global_names.h"
#include "code/database/records/database_tables.h"

namespace {

// Describes the three divisions as data rows, linked above and below by the addresses of their
// competition indexes, so an index is looked up through the row when it is needed. Only the top
// row carries a season change, danish_season_change, which moves clubs between the levels and then
// starts the new season for all three leagues. The fourth level has no row and is reached only
// through the exchange with den_second.
constexpr std::uint8_t danish_ruling_body = 8;

constexpr std::array<std::uint8_t, 4> danish_tie_breaks = {tie_break_goal_difference, tie_break_goals_for, 0, 0};

// Up to four fourth-level clubs into den_second and as many of its relegated clubs down; its other relegated
// clubs stay.
void denmark_exchange_with_fourth_level()
{
    DATABASE_TABLES& tables = database_tables();
    LEAGUE* second = league_object(DANISH_SECOND_DIVISION);
    const std::int32_t fourth = DANISH_KVALIFIKATIONSRAKKEN;
    // Without a built den_second or a valid fourth level there is nothing to exchange, and a
    // negative index must not go on to the club comparison or the competition lookup below.
    if (!second || fourth < 0) return;
    std::vector<CLUB*> candidates;
    // The scan stops short of the last nation_club_count entries of the club table.
    const std::int32_t clubs = tables.clubs.count - tables.nation_club_count;
    for (std::int32_t c = 0; c < clubs; ++c) {
        CLUB* club = tables.clubs.get(c);
        // The test of DENMARK itself keeps a negative nation index from matching a club that holds
        // the same negative value.
        if (club && club->division != no_link && club->division == fourth && DENMARK >= 0 && club->nation == DENMARK)
            candidates.push_back(club);
    }
    if (candidates.empty()) return;
    const std::int16_t count = static_cast<std::int16_t>(candidates.size());
    shuffle_top_entries(candidates.data(), count, 4);
    // Sets the size of the exchange in both directions: six candidates give 4, two give 2. The
    // clubs moved up are the first ones in the list after the shuffle.
    const int up = std::min<int>(count, 4);
    for (int i = 0; i < up; ++i) second->move_club_to_league(candidates[static_cast<std::size_t>(i)], second->record, 1);
    int down = up;
    // Walks from the bottom row upwards, so the lowest relegated clubs go first. The index is
    // tested before it is lowered, which lets the unsigned value stop cleanly after row 0.
    for (std::size_t r = second->table.size(); r-- > 0;) {
        LEAGUE_TABLE_ROW& row = second->table[r];
        if (row.fate != fate_relegated) continue;
        // All places are used up, so a relegated club higher in the table stays. With two clubs up
        // and relegated rows 13 to 16, rows 16 and 15 go down while 14 and 13 become safe.
        if (down == 0) {
            row.fate = fate_safe;
            continue;
        }
        --down;
        // The target is the fourth level's competition record, since no league object exists for
        // it.
        LEAGUE::move_club_to_other_level(tables.clubs.get(row.team), tables.comps.get(fourth));
    }
}

// Everything that works on the finished season stands before renew_season, which frees the top
// division's table and moves its season_year on by one. The exchange likewise needs den_second's
// old fate marks, so it must precede that league's own start_new_season.
void danish_season_change(TABLE_LEAGUE& top)
{
    top.season_closed = 0;
    top.promote_and_relegate(1);
    denmark_exchange_with_fourth_level();
    if (LEAGUE* first = league_object(DANISH_FIRST_DIVISION)) first->limit_club_status(1, fate_relegated, -3, 1);
    top.limit_club_status(1, fate_relegated, -3, 1);
    if (LEAGUE* second = league_object(DANISH_SECOND_DIVISION)) second->limit_club_status(2, -3, fate_relegated, 0);
    top.drop_stages();
    // A failed renewal leaves the two lower leagues unstarted and skips the closing step for
    // managers and officials.
    if (!top.renew_season()) return;
    if (LEAGUE* first = league_object(DANISH_FIRST_DIVISION)) first->start_new_season();
    if (LEAGUE* second = league_object(DANISH_SECOND_DIVISION)) second->start_new_season();
    top.finish_season_change();
}

// clang-format off
const DIVISION_ROW denmark_league_rows[] = {
    {.stem = "den_prm", .record = &DANISH_PREMIER_DIVISION, .below = &DANISH_FIRST_DIVISION,
     .ruling_body = danish_ruling_body, .clubs = 12, .meetings = 3, .down = 2, .tie_breaks = danish_tie_breaks,
     .substitutes = 7, .merit_per_place = 50000, .tv_money = 100000, .shortage = CLUB_SHORTAGE::fails,
     .calendar_defaults = "Su pm [Su ev 1, Mo ev 1]",
     .calendar = "27/7, 3/8, 10/8, 17/8, 24/8, 31/8, 7/9, 14/9, 21/9, 28/9, 5/10, 12/10, 19/10, 26/10, 2/11, 9/11, "
                 "16/11, 23/11",
     .calendar_even = "15/3+1, 22/3+1, 29/3+1, 5/4+1, 12/4+1, 19/4+1, 26/4+1, 3/5+1, 10/5+1, 17/5+1, 24/5+1, "
                      "28/5+1 We ev [], 31/5+1, 7/6+1, 14/6+1 []",
     .calendar_odd = "1/3+1, 4/3+1 We ev [], 8/3+1, 11/3+1 We ev [], 15/3+1, 22/3+1, 29/3+1, 5/4+1, 12/4+1, 19/4+1, "
                     "26/4+1, 3/5+1, 10/5+1, 17/5+1, 24/5+1 []",
     .separate_days = false, .season_change = danish_season_change},
    {.stem = "den_first", .record = &DANISH_FIRST_DIVISION, .above = &DANISH_PREMIER_DIVISION,
     .below = &DANISH_SECOND_DIVISION, .ruling_body = danish_ruling_body, .clubs = 16, .up = 2, .down = 3,
     .tie_breaks = danish_tie_breaks, .substitutes = 4, .merit_per_place = 10000, .shortage = CLUB_SHORTAGE::fails,
     .calendar = "3/8, 10/8, 17/8, 24/8, 31/8, 7/9, 14/9, 21/9, 28/9, 5/10, 12/10, 19/10, 26/10, 2/11, 9/11",
     .calendar_even = "15/3+1, 22/3+1, 25/3+1 We ev, 29/3+1, 5/4+1, 8/4+1 We ev, 12/4+1, 19/4+1, 26/4+1, 3/5+1, "
                      "10/5+1, 17/5+1, 24/5+1, 31/5+1, 7/6+1",
     .calendar_odd = "4/3+1 We ev, 8/3+1, 15/3+1, 22/3+1, 25/3+1 We ev, 29/3+1, 5/4+1, 8/4+1 We ev, 12/4+1, 19/4+1, "
                     "26/4+1, 3/5+1, 10/5+1, 17/5+1, 24/5+1",
     .separate_days = false},
    {.stem = "den_second", .record = &DANISH_SECOND_DIVISION, .above = &DANISH_FIRST_DIVISION,
     .ruling_body = danish_ruling_body, .clubs = 16, .up = 3, .down = 4, .tie_breaks = danish_tie_breaks,
     .substitutes = 4, .merit_per_place = 5000, .shortage = CLUB_SHORTAGE::fails,
     .calendar = "2/8, 9/8, 16/8, 23/8, 30/8, 6/9, 13/9, 20/9, 27/9, 4/10, 11/10, 18/10, 25/10, 1/11, 8/11",
     .calendar_even = "29/3+1, 1/4+1 We ev, 5/4+1, 12/4+1, 15/4+1 We ev, 19/4+1, 26/4+1, 3/5+1, 10/5+1, "
                      "13/5+1 We ev, 17/5+1, 24/5+1, 31/5+1, 7/6+1, 14/6+1",
     .calendar_odd = "15/3+1, 22/3+1, 29/3+1, 1/4+1 We ev, 5/4+1, 12/4+1, 15/4+1 We ev, 19/4+1, 26/4+1, 3/5+1, "
                     "10/5+1, 13/5+1 We ev, 17/5+1, 24/5+1, 31/5+1",
     .separate_days = false},
};
// clang-format on

}  // namespace

// The span views a constant array that lives as long as the program, so callers may keep it and
// pointers to its rows.
std::span<const DIVISION_ROW> danish_divisions() { return denmark_league_rows; }
